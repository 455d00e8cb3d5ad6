#pragma once
// Camera formulas shared by the Camera component and tests. Our world is left-handed (+Z forward); GL's
// is right-handed, so the view matrix flips Z once and nothing else knows about it.
#include "engine/core/Math.h"

namespace engine::render {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1}; // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class CameraMath {
public:
    // World -> GL view space: the inverse of the camera's pose, then Z flipped.
    static Mat4 View(const Vec3& position, const Quat& rotation);
    // Vertical field of view in degrees; aspect = width / height (1 when the size is not valid).
    static Mat4 Projection(float fieldOfView, float aspect, float nearClip, float farClip);
    static float Aspect(int width, int height) {
        return width > 0 && height > 0 ? float(width) / float(height) : 1.0f;
    }
    // Pixels with the origin at the lower-left corner, z = distance along the camera's forward axis.
    // No clipping: a point behind the camera gives the mirrored projection (clip.w < 0 divides through).
    static Vec3 WorldToScreen(const Mat4& viewProj, const Vec3& cameraPos, const Vec3& cameraForward,
                              const Vec3& world, int width, int height);
    // The ray from the camera through a pixel (lower-left origin; z of the point is ignored), starting
    // on the near plane.
    static Ray ScreenPointToRay(const Mat4& viewProj, const Vec3& screen, int width, int height);
};

} // namespace engine::render
