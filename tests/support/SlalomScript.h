#pragma once
// The scripted drive that the arena's integration test and its benchmark share: right for 1 s, straight
// for 1 s, left for 1 s, straight for 1 s, and a jump every 3 s. Call it once per frame before stepping.
#include "engine/input/Key.h"
#include "tests/support/TestWorld.h"

namespace tests::support {

inline void SlalomScript(TestWorld& tw, int frame) {
    using engine::input::Key;
    int phase = (frame / 60) % 4;
    if (frame % 60 == 0) {
        tw.Input().ReleaseKey(Key::RightArrow);
        tw.Input().ReleaseKey(Key::LeftArrow);
        if (phase == 0)
            tw.Input().PressKey(Key::RightArrow);
        if (phase == 2)
            tw.Input().PressKey(Key::LeftArrow);
    }
    if (frame % 180 == 90)
        tw.Input().PressKey(Key::Space);
    if (frame % 180 == 92)
        tw.Input().ReleaseKey(Key::Space);
}

} // namespace tests::support
