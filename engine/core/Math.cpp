/*
 * Scalar, vector and quaternion arithmetic written as free functions that keep no state, so calls
 * may come in any order. Angles go in and out in degrees and become radians only around the
 * trigonometry. The larger rotation builders rest on the small helpers: directions pass through
 * Normalize, which turns a too-short vector into exact zero, and the builders test for that zero
 * and fall back to the identity. Interpolation between rotations first picks the nearer of the two
 * quaternion signs and ends in NormalizeQ, so rounding does not build up over repeated calls.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat Identity() {
    return Quat(1, 0, 0, 0);
}

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Also works with a above b: a=10, b=0, v=4 gives -6 / -10 = 0.6.
float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t² - 2t³ is flat at both ends; t = 0.25 becomes 0.1875 - 0.03125 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length <= 0.0f)
        return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// From 350 to 10 the raw difference is -340, which Repeat wraps to 20; from 10 to 350 it wraps to
// 340, and the subtraction makes it -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

float WrapAngle360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must fold back to 0.
    if (r >= 360.0f)
        r -= 360.0f;
    return r;
}

float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand; the tiny constant keeps it above zero, so that
    // 0 compared with 0 passes the strict test.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8.0f);
}

float Magnitude(const Vec3& v) {
    return std::sqrt(SqrMagnitude(v));
}
float SqrMagnitude(const Vec3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

Vec3 Normalize(const Vec3& v) {
    float m = Magnitude(v);
    return m > Epsilon ? v / m : Vec3(0.0f);
}

Vec2 Normalize(const Vec2& v) {
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    return m > Epsilon ? v / m : Vec2(0.0f);
}

float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}
float Distance(const Vec3& a, const Vec3& b) {
    return Magnitude(a - b);
}

float Angle(const Vec3& from, const Vec3& to) {
    double denom = std::sqrt(double(SqrMagnitude(from)) * double(SqrMagnitude(to)));
    if (denom < 1e-15)
        return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    double c = std::clamp(double(Dot(from, to)) / denom, -1.0, 1.0);
    return float(std::acos(c)) * Rad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float unsignedAngle = Angle(from, to);
    Vec3 c = Cross(from, to);
    // Parallel or opposite vectors have a zero cross product, and Sign(0) is 1, so their angle
    // comes out positive.
    return unsignedAngle * Sign(Dot(axis, c));
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

// Dividing by the squared length lets n have any length. For a near-zero n this returns v whole
// while Project returns zero, so the two parts still add up to v.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
    float sqr = SqrMagnitude(n);
    if (sqr < 1e-12f)
        return v;
    return v - n * (Dot(v, n) / sqr);
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    float sqr = SqrMagnitude(onNormal);
    if (sqr < 1e-12f)
        return Vec3(0.0f);
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float sqr = SqrMagnitude(v);
    if (sqr > maxLength * maxLength && sqr > 0.0f)
        return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float m = Magnitude(d);
    // The zero test matters when maxDelta is negative: the first test then fails even at the
    // target, and d / m would divide by zero.
    if (m <= maxDelta || m == 0.0f)
        return target;
    return current + d / m * maxDelta;
}

Vec3 Scale(const Vec3& a, const Vec3& b) {
    return a * b;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalize(axis);
    if (SqrMagnitude(n) == 0.0f)
        return Identity();
    float half = degrees * Deg2Rad * 0.5f;
    float s = std::sin(half);
    return Quat(std::cos(half), n.x * s, n.y * s, n.z * s);
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward);
}
Quat Euler(const Vec3& d) {
    return Euler(d.x, d.y, d.z);
}

Vec3 EulerAngles(const Quat& q) {
    Vec3 f = ForwardOf(q), r = RightOf(q), u = UpOf(q);
    float x, y, z;
    float fy = Clamp(f.y, -1.0f, 1.0f);
    x = -std::asin(fy) * Rad2Deg;
    // Looking almost straight up or down, yaw and roll turn about the same axis, so roll is set to
    // 0 and the right vector gives the whole turn as yaw.
    if (std::fabs(f.y) > 0.99999f) {
        z = 0.0f;
        y = std::atan2(-r.z, r.x) * Rad2Deg;
    } else {
        y = std::atan2(f.x, f.z) * Rad2Deg;
        z = std::atan2(r.y, u.y) * Rad2Deg;
    }
    return {WrapAngle360(x), WrapAngle360(y), WrapAngle360(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalize(forward);
    if (SqrMagnitude(f) == 0.0f)
        return Identity();
    Vec3 r = Cross(up, f);
    if (SqrMagnitude(r) < 1e-10f) {
        // forward parallel to up: any right axis perpendicular to forward will do
        Vec3 alt = std::fabs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
        r = Cross(alt, f);
    }
    r = Normalize(r);
    Vec3 u = Cross(f, r);
    // Left-handed basis: columns right, up, forward.
    glm::mat3 m(r, u, f);
    return Canonical(NormalizeQ(glm::quat_cast(m)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalize(from), b = Normalize(to);
    if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f)
        return Identity();
    float d = Dot(a, b);
    if (d > 0.999999f)
        return Identity();
    // For opposite directions 1 + d and the cross product both vanish, so a half turn about some
    // axis perpendicular to a is used; the second try covers a lying along X.
    if (d < -0.999999f) {
        Vec3 axis = Cross(Vec3(1, 0, 0), a);
        if (SqrMagnitude(axis) < 1e-6f)
            axis = Cross(Vec3(0, 1, 0), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Cross(a, b);
    // Normalising (1 + cos, cross) yields the half-angle quaternion without trigonometry: at 90
    // degrees w is 1 / sqrt(2), the cosine of 45.
    return NormalizeQ(Quat(1.0f + d, c.x, c.y, c.z));
}

float Dot(const Quat& a, const Quat& b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

Quat NormalizeQ(const Quat& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f)
        return Identity();
    return Quat(q.w / m, q.x / m, q.y / m, q.z / m);
}

Quat Canonical(const Quat& q) {
    return q.w < 0.0f ? Quat(-q.w, -q.x, -q.y, -q.z) : q;
}

Quat Slerp(const Quat& a, const Quat& b0, float t) {
    t = Clamp01(t);
    Quat b = b0;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = Quat(-b.w, -b.x, -b.y, -b.z);
        cosTheta = -cosTheta;
    }
    // Near-equal rotations make sin(theta) too small to divide by well, and the straight blend is
    // practically the same there.
    if (cosTheta > 0.9995f)
        return Lerp(a, b, t);
    float theta = std::acos(Clamp(cosTheta, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return NormalizeQ(
        Quat(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb));
}

Quat Lerp(const Quat& a, const Quat& b0, float t) {
    t = Clamp01(t);
    Quat b = Dot(a, b0) < 0.0f ? Quat(-b0.w, -b0.x, -b0.y, -b0.z) : b0;
    return NormalizeQ(
        Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // q and -q are the same rotation, hence the absolute value. The cutoff reports rotations
    // within about 0.16 degrees as equal, which makes RotateTowards snap to its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Inverse(const Quat& q) {
    return glm::inverse(q);
}
Vec3 Rotate(const Quat& q, const Vec3& v) {
    return q * v;
}
Vec3 ForwardOf(const Quat& q) {
    return q * Forward;
}
Vec3 RightOf(const Quat& q) {
    return q * Right;
}
Vec3 UpOf(const Quat& q) {
    return q * Up;
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 r = glm::mat4_cast(rotation);
    // Scaling the columns equals rotation times scale, so a point is scaled along its local axes
    // before it is rotated and moved.
    r[0] *= scale.x;
    r[1] *= scale.y;
    r[2] *= scale.z;
    r[3] = Vec4(position, 1.0f);
    return r;
}

} // namespace engine::math
