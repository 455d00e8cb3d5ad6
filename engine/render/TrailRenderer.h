#pragma once
// A ribbon behind a moving object: the object's positions of the last `time` seconds, drawn as a
// camera-facing strip from `startWidth` at the object to `endWidth` at the tail, colour fading from
// `startColor` to `endColor`. Display colours, drawn unlit and blended.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"

#include <deque>
#include <vector>

namespace engine::render {

class Renderer;

class TrailRenderer : public scene::Component {
public:
    ~TrailRenderer() override;

    float time = 0.5f; // seconds a point stays
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;

    bool Emitting() const { return _emitting; }
    void SetEmitting(bool on) { _emitting = on; }
    void Clear() { _points.clear(); }
    int PointCount() const { return int(_points.size()); }

    // Records the object's position (LateUpdate calls it after the frame's movement).
    void Sample(const Vec3& position, float dt);
    void AppendVertices(std::vector<EffectVertex>& out, const Vec3& cameraPosition) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class Renderer;
    struct Point {
        Vec3 position;
        float age;
    };
    std::deque<Point> _points; // newest first
    bool _emitting = true;
    Renderer* _renderer = nullptr; // set while listed there; the renderer outlives every scene
    size_t _renderSlot = 0;
};

} // namespace engine::render
