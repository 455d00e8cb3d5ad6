/*
 * Copies the state of the car and the finish board into a page object after each rendered frame.
 * The constructor hooks Publish into the render phase; Publish looks the objects up afresh,
 * gathers plain values and hands them to JavaScript in one call. Without Emscripten its body is
 * compiled out and the hook does nothing.
 */
#include "app/WebProbe.h"

#include "engine/di/Scope.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/PlayerLogic/Player.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/FinishLevelPopUp.h"
#include "game/UI/PopUpService.h"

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

// Whatever is not found keeps its default, so the car flag tells a missing car from one standing
// at the origin.
void WebProbe::Publish() {
#ifdef __EMSCRIPTEN__
    auto& app = _engine.App();
    bool car = false;
    float x = 0, y = 0, z = 0, heading = 0, board = 0;
    bool won = false, boardButton = false;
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
        game::UI::FinishLevelPopUp* finish = nullptr;
        auto* popUps = scope->TryResolve<game::UI::PopUpService>();
        // The order matters: finish is read only after the lookup has succeeded.
        if (popUps && popUps->TryGetPopUp(finish) && finish->GetCanvasGroup()) {
            board = finish->GetCanvasGroup()->Alpha();
            won = finish->IsFinishSuccess();
            auto* proceed = finish->ProceedButton();
            boardButton = proceed && proceed->GetGameObject().ActiveInHierarchy();
        }
    }
    // Flags cross as 1 or 0 and become booleans again on the page. The object is new each frame
    // and assigned last, so a reference kept by a script stays an unchanged snapshot.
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
            p.board = $7;
            p.won = $8 != 0;
            p.boardButton = $9 != 0;
            Module.hdProbe = p;
        },
        double(app.FramesRun()), app.GetTime().TimeSinceStart(), car ? 1 : 0, x, y, z, heading, board,
        won ? 1 : 0, boardButton ? 1 : 0);
#endif
}

} // namespace app
