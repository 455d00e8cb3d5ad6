#pragma once
// The page build's read-out for the browser test and for anyone looking at the page's console: each
// frame it puts the player's car (position and heading), the frame's time and the finish board (how far
// it has faded in, won or lost, whether its continue button is up) into the page's Module.hdProbe, so a
// test can see that a drag steered the car and that the stage ended on its board without reading pixels.
// Only the page build makes one.
#include "engine/core/FrameLoop.h"

namespace engine::runtime {
class Engine;
}
namespace game::Infrastructure {
class GameStartup;
}

namespace app {

class WebProbe {
public:
    WebProbe(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup);
    WebProbe(const WebProbe&) = delete;
    WebProbe& operator=(const WebProbe&) = delete;

private:
    void Publish();

    engine::runtime::Engine& _engine;
    game::Infrastructure::GameStartup& _startup;
    engine::FrameHook _hook;
};

} // namespace app
