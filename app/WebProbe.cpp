#include "app/WebProbe.h"

#include "engine/di/Scope.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/PlayerLogic/Player.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

WebProbe::WebProbe(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup)
    : _engine(engine), _startup(startup) {
    // after the frame is drawn: what it shows
    _hook = engine.Loop().Add(
        engine::FramePhase::Render, [this] { Publish(); }, engine::FrameOrder::AfterRender, "page probe");
}

void WebProbe::Publish() {
#ifdef __EMSCRIPTEN__
    auto& app = _engine.App();
    bool car = false;
    float x = 0, y = 0, z = 0, heading = 0;
    if (engine::di::Scope* scope = _startup.SceneScope()) {
        auto* player = scope->TryResolve<game::PlayerLogic::Player>();
        if (player && player->Transform()) {
            const auto position = player->Transform()->Position();
            x = position.x;
            y = position.y;
            z = position.z;
            heading = player->Transform()->EulerAngles().y;
            car = true;
        }
    }
    EM_ASM(
        {
            var p = {};
            p.frame = $0;
            p.time = $1;
            p.car = $2 != 0;
            p.x = $3;
            p.y = $4;
            p.z = $5;
            p.heading = $6;
            Module.hdProbe = p;
        },
        double(app.FramesRun()), app.GetTime().TimeSinceStart(), car ? 1 : 0, x, y, z, heading);
#endif
}

} // namespace app
