// The shop as a player opens it: a 1080 x 1920 window (SDL's offscreen driver without a display), vsync
// off, the real game on the menu. For --runs openings: the wall time of every frame from the click on the
// menu's shop button for one second (the fade-in, the camera moving to the shop view), then of every frame
// of a page slide to the next page and back (0.1 s), and, as the reference, the menu's frames just before.
// Reports the median and the worst of each against the 16.7-ms budget. Flags: --runs=N (5).
#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/Customization/Shop/ContainerMover.h"
#include "game/Customization/Shop/ShopPopUp.h"
#include "game/Customization/Shop/SkinUiViewController.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/SaveDataSerializer.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/UI/MainMenuUIPopUp.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double FrameMs(engine::runtime::Engine& engine) {
    auto start = Clock::now();
    engine.RunFrame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(const char* what, std::vector<double> ms) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    std::printf("  %-34s %4zu frames, median %6.2f ms (%5.1f%% of 16.7), worst %6.2f ms (%5.1f%%)\n", what,
                ms.size(), ms[ms.size() / 2], ms[ms.size() / 2] / 16.7 * 100, ms.back(),
                ms.back() / 16.7 * 100);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
    engine::log::Init();
    engine::log::SetMinLevel(engine::log::Level::Warning);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto store = std::filesystem::temp_directory_path() / ("hexderby-bench-shop-" + std::to_string(getpid()));
    std::filesystem::create_directories(store);
    const engine::runtime::EngineOptions o =
        engine::runtime::EngineOptions::HiddenWindow(1080, 1920, 7, store);
    int code = 0;
    {
        engine::runtime::Engine engine(o);
        if (engine.IsHeadless()) {
            std::fprintf(stderr, "bench_shop_open: no GL window could be opened\n");
            return 1;
        }
        game::Infrastructure::GamePlayerData record;
        record.IsTutorialShown = true;
        record.SkinsSaveData.OpenedSkins = {0, 1};
        record.SkinsSaveData.OpenedWheels = {0, 1};
        engine.Prefs()->SetString(game::Infrastructure::SaveLoadDataService::SaveKey,
                                  game::Infrastructure::SaveDataSerializer::Serialize(record));
        std::ostringstream err;
        if (!app::StartGame(engine, err)) {
            std::fprintf(stderr, "%s", err.str().c_str());
            return 1;
        }
        auto& world = engine.World();
        auto ready = [&] {
            auto* c = world.FindObjectOfType<game::Customization::SkinUiViewController>(true);
            auto* m = world.FindObjectOfType<game::UI::MainMenuUIPopUp>(true);
            return c && c->IsBuilt() && m && m->ShopButton() &&
                   m->ShopButton()->GetGameObject().ActiveInHierarchy();
        };
        for (int i = 0; i < 2000 && !ready(); ++i)
            engine.RunFrame();
        if (!ready()) {
            std::fprintf(stderr, "bench_shop_open: the shop was not built\n");
            return 1;
        }
        auto* menu = world.FindObjectOfType<game::UI::MainMenuUIPopUp>(true);
        auto* shop = world.FindObjectOfType<game::Customization::ShopPopUp>(true);
        auto* controller = world.FindObjectOfType<game::Customization::SkinUiViewController>(true);
        std::vector<double> menuMs, openMs, slideMs;
        for (int run = 0; run < runs; ++run) {
            for (int i = 0; i < 30; ++i)
                menuMs.push_back(FrameMs(engine));
            engine.Ui().Events().SimulateClick(*menu->ShopButton()->GetButton());
            for (int i = 0; i < 60; ++i)
                openMs.push_back(FrameMs(engine));
            controller->Mover(false)->MoveLeft();
            for (int i = 0; i < 6; ++i)
                slideMs.push_back(FrameMs(engine));
            controller->Mover(false)->MoveRight();
            for (int i = 0; i < 6; ++i)
                slideMs.push_back(FrameMs(engine));
            engine.Ui().Events().SimulateClick(*shop->ProceedButton()->GetButton());
            for (int i = 0; i < 70; ++i)
                engine.RunFrame(); // the menu back, its fade done
        }
        std::printf("shop in a 1080x1920 window, %d openings:\n", runs);
        Report("menu before opening", menuMs);
        Report("first second of the open shop", openMs);
        Report("page slides (next and back)", slideMs);
    }
    std::filesystem::remove_all(store);
    return code;
}
