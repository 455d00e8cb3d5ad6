#pragma once
// A real frame loop at 60 frames a second with the every-frame stream the counters run on.
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/rx/FrameScheduler.h"

#include <gtest/gtest.h>

namespace game::Core::test {

struct TimerFixture : ::testing::Test {
    engine::Time time;
    engine::FrameLoop loop{time};
    engine::rx::FrameScheduler scheduler{loop, time};

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loop.RunFrame(1.0 / 60.0);
    }
};

} // namespace game::Core::test
