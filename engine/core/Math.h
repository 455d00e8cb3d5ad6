#pragma once
// Vector and rotation helpers with the game's conventions: +X right, +Y up, +Z forward (left-handed),
// angles in degrees, Euler rotations applied z, then x, then y. Quaternions use the Hamilton product,
// so rotating (0,0,1) by +90 degrees about +Y gives (1,0,0): positive yaw turns right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat; // glm stores (w, x, y, z); construct with Quat(w, x, y, z)
using Mat4 = glm::mat4;

namespace math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-5f;

inline const Vec3 Zero{0, 0, 0};
inline const Vec3 One{1, 1, 1};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Down{0, -1, 0};
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Left{-1, 0, 0};
inline const Vec3 Forward{0, 0, 1};
inline const Vec3 Back{0, 0, -1};

Quat Identity();

// --- scalars ---
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t); // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);    // clamped; 0 when a == b
float SmoothStep(float from, float to, float t); // Hermite ease between from and to, t clamped
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);           // t wrapped into [0, length)
float DeltaAngle(float current, float target); // shortest signed difference in degrees, -180..180
float WrapAngle360(float degrees);             // into [0, 360)
float Sign(float v);                           // 1 for v >= 0, else -1
bool Approximately(float a, float b);

// --- vectors ---
float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
Vec3 Normalize(const Vec3& v); // zero when the length is <= 0.00001
Vec2 Normalize(const Vec2& v);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
float Distance(const Vec3& a, const Vec3& b);
float Angle(const Vec3& from, const Vec3& to); // degrees, 0 when either is (near) zero
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t); // t clamped
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 Project(const Vec3& v, const Vec3& onNormal);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 Scale(const Vec3& a, const Vec3& b);

// --- rotations ---
Quat AngleAxis(float degrees, const Vec3& axis);
Quat Euler(float x, float y, float z); // AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q); // each angle wrapped into [0, 360)
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3{0, 1, 0});
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t); // t clamped, shortest path
Quat Lerp(const Quat& a, const Quat& b, float t);  // normalised linear, t clamped, shortest path
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat Inverse(const Quat& q);
Quat NormalizeQ(const Quat& q);
Quat Canonical(const Quat& q); // w >= 0 (negate all four otherwise): what a transform reports
float Angle(const Quat& a, const Quat& b);
float Dot(const Quat& a, const Quat& b);
Vec3 Rotate(const Quat& q, const Vec3& v);
Vec3 ForwardOf(const Quat& q);
Vec3 RightOf(const Quat& q);
Vec3 UpOf(const Quat& q);

// Translation-rotation-scale matrix (column vectors, world = M * local).
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

} // namespace math
} // namespace engine
