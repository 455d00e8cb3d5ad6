/*
 * Stateless camera mathematics: builds view and projection matrices and converts between world
 * points and lower-left-origin pixels.
 */
#include "engine/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render {

Mat4 CameraMath::View(const Vec3& position, const Quat& rotation) {
    Mat4 worldToCamera = glm::inverse(math::TRS(position, rotation, math::One));
    // The camera looks along its local +Z, but glm::perspective expects -Z ahead: a point 5 units
    // in front goes from z 5 to -5.
    Mat4 flipZ = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    return flipZ * worldToCamera;
}

Mat4 CameraMath::Projection(float fieldOfView, float aspect, float nearClip, float farClip) {
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    float n = std::max(nearClip, 1e-4f);
    // Keeps far beyond near, as equal planes would divide by zero in the projection.
    float f = std::max(farClip, n + 1e-3f);
    if (!(aspect > 0) || !std::isfinite(aspect))
        aspect = 1.0f;
    return glm::perspective(fov * math::Deg2Rad, aspect, n, f);
}

Vec3 CameraMath::WorldToScreen(const Mat4& viewProj, const Vec3& cameraPos, const Vec3& cameraForward,
                               const Vec3& world, int width, int height) {
    Vec4 clip = viewProj * Vec4(world, 1.0f);
    float w = clip.w;
    // A point level with the camera has w near 0; the nudge keeps its sign and avoids dividing by
    // zero.
    if (std::fabs(w) < 1e-12f)
        w = w < 0 ? -1e-12f : 1e-12f;
    float x = (clip.x / w * 0.5f + 0.5f) * float(width);
    float y = (clip.y / w * 0.5f + 0.5f) * float(height);
    // Distance along the view direction, not buffer depth; it is negative behind the camera, where
    // x and y come out mirrored.
    float depth = math::Dot(world - cameraPos, cameraForward);
    return {x, y, depth};
}

Ray CameraMath::ScreenPointToRay(const Mat4& viewProj, const Vec3& screen, int width, int height) {
    float w = float(std::max(width, 1)), h = float(std::max(height, 1));
    Vec2 ndc{screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f};
    Mat4 inv = glm::inverse(viewProj);
    // Unprojects the pixel on the near (-1) and far (1) planes; `screen.z` is ignored, and the ray
    // starts on the near plane.
    Vec4 nearP = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farP = inv * Vec4(ndc, 1.0f, 1.0f);
    Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
    return {a, math::Normalize(b - a)};
}

} // namespace engine::render
