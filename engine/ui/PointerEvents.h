#pragma once
// Pointer events of the UI. Components implement these interfaces; the UI event system finds them on the
// object under the pointer or its nearest ancestor that has one.
#include "engine/core/Math.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;        // the touch's finger id (the mouse is 0)
    Vec2 position{0, 0};      // screen pixels, origin lower-left
    Vec2 delta{0, 0};         // movement since the pointer's previous event
    Vec2 pressPosition{0, 0}; // where it went down
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

} // namespace engine::ui
