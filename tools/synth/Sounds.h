#pragma once
// The game's sound clips, each a pure function of a fixed seed (the build gives the same files every time).
#include "tools/synth/Dsp.h"

#include <string>
#include <vector>

namespace tools::synth {

struct Sound {
    std::string name; // file name without ".wav"; the names the game's sound table uses
    Buffer samples;
};

Buffer MakeEngine();       // seamless loop, warm at pitch 1.0..1.5
Buffer MakeClick();        // soft UI click
Buffer MakeSkinSelect();   // bright blip
Buffer MakeSkinBuy();      // coin-like chime
Buffer MakePlayerJump();   // springy whoosh
Buffer MakeCarCollision(); // crunchy thud
Buffer MakeWaterFall();    // splash into the water
Buffer MakeCoinPickUp();   // bright two-step ding
Buffer MakeTrampoline();   // springy thwump
Buffer MakeMissileHit();   // a rocket going off: crack, boom and a rumbling tail

std::vector<Sound> AllSounds();

} // namespace tools::synth
