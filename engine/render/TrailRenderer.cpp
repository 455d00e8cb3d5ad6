#include "engine/render/TrailRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine::render {

TrailRenderer::~TrailRenderer() {
    if (_renderer)
        _renderer->Unregister(*this);
}

void TrailRenderer::OnEnable() {
    if (Renderer* r = GetWorld().Systems().Get<Renderer>())
        r->Register(*this);
}

void TrailRenderer::OnDisable() {
    if (_renderer)
        _renderer->Unregister(*this);
    _points.clear(); // a re-enabled trail does not draw a line from where it was
}

void TrailRenderer::LateUpdate() {
    Sample(GetTransform().Position(), GetWorld().GetTime().DeltaTime());
}

void TrailRenderer::Sample(const Vec3& position, float dt) {
    for (Point& p : _points)
        p.age += std::max(dt, 0.0f);
    while (!_points.empty() && _points.back().age > time)
        _points.pop_back();
    if (!_emitting)
        return;
    // a frame in which the object did not move (no physics step since the last frame) adds nothing: two
    // points on one spot give the strip no direction there, its quads fold to nothing and the trail shows
    // gaps
    if (!_points.empty() && math::Distance(_points.front().position, position) < 1e-4f)
        return;
    // the head follows the object; a new point is kept once the head moved far enough
    if (_points.size() >= 2 && math::Distance(_points[1].position, position) < minVertexDistance) {
        _points.front() = {position, 0.0f};
        return;
    }
    _points.push_front({position, 0.0f});
    if (_points.size() > 512)
        _points.pop_back();
}

void TrailRenderer::AppendVertices(std::vector<EffectVertex>& out, const Vec3& cameraPosition) const {
    if (_points.size() < 2)
        return;
    float life = std::max(time, 1e-3f);
    auto edge = [&](size_t i, EffectVertex& left, EffectVertex& right) {
        const Vec3& p = _points[i].position;
        Vec3 along = i + 1 < _points.size() ? _points[i].position - _points[i + 1].position
                                            : _points[i - 1].position - _points[i].position;
        Vec3 side = math::Normalize(glm::cross(along, cameraPosition - p));
        float t = std::clamp(_points[i].age / life, 0.0f, 1.0f);
        float half = math::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, t);
        left = {p - side * half, {0.0f, 0.5f}, c};
        right = {p + side * half, {1.0f, 0.5f}, c};
    };
    EffectVertex l0, r0, l1, r1;
    edge(0, l0, r0);
    for (size_t i = 1; i < _points.size(); ++i) {
        edge(i, l1, r1);
        out.insert(out.end(), {l0, r0, r1, l0, r1, l1});
        l0 = l1;
        r0 = r1;
    }
}

} // namespace engine::render
