#pragma once
// A real frame loop at 60 frames a second with a tween manager in its Tweens phase.
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace engine::tween::test {

struct TweenFixture : ::testing::Test {
    Time time;
    FrameLoop loop{time};
    TweenManager tweens{loop, time};
    float x = 0;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loop.RunFrame(1.0 / 60.0);
    }
    Tween TweenX(float end, float duration) {
        return tweens.To([this] { return x; }, [this](const float& v) { x = v; }, end, duration);
    }
};

} // namespace engine::tween::test
