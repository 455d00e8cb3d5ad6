#pragma once
// ExpectVec: a vector equal to another within `eps` on every axis (one failure line per axis that is off).
#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace tests::support {

inline void ExpectVec(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace tests::support
