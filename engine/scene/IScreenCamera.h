#pragma once
// What game code needs from a camera to place things on screen. The renderer's Camera implements it.
#include "engine/core/Math.h"

namespace engine::scene {

class IScreenCamera {
public:
    virtual ~IScreenCamera() = default;
    // Pixels, origin at the lower-left corner; z = depth. No clipping: a point behind the camera gives
    // the mirrored projection.
    virtual Vec3 WorldToScreenPoint(const Vec3& world) const = 0;
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
};

} // namespace engine::scene
