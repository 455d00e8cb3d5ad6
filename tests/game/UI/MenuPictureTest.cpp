// The menu and the tutorial as the real game draws them offscreen (SDL's offscreen driver on Mesa), on a
// phone-shaped and a desktop-shaped window: the bold yellow STAGE title on its dark panel at the top,
// the green start button at the bottom; after start, the tutorial card in the middle with its green next
// button; after the lost stage, the finish board, and the test ad once its roulette is stopped.
// HD_MENU_PICTURE_DIR=DIR keeps the PNGs. Skipped when no GL window can be opened.
#include "app/GameRunner.h"
#include "engine/di/Scope.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Integrations/TestAdCard.h"
#include "game/Levels/LevelFinishTrackService.h"
#include "game/TutorialLogic/TutorialService.h"
#include "game/UI/CameraPlacementService.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/FinishLevelPopUp.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/PopUpService.h"
#include "game/UI/RewardRoulette.h"
#include "tests/visual/arena/OffscreenGameOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Pixels of a kind in a band of rows, as fractions of the height from the top.
struct Band {
    int yellow = 0, green = 0, panel = 0;
};

Band Count(const engine::render::Image& img, float fromTop, float toTop) {
    Band b;
    for (int y = int(fromTop * img.height); y < int(toTop * img.height); ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            int r = p[0], g = p[1], bl = p[2];
            if (r > 200 && g > 170 && bl < 110)
                ++b.yellow; // the titles
            else if (g > 160 && r < 110 && bl < 140)
                ++b.green; // start and next
            else if (r < 70 && g < 80 && bl > r + 15 && bl < 120)
                ++b.panel; // the dark blue panels and the card
        }
    return b;
}

// Pixels of the player's car paint in the middle of the picture, where the menu shows the car.
int CarPixels(const engine::render::Image& img) {
    int n = 0;
    for (int y = img.height / 5; y < img.height * 9 / 10; ++y)
        for (int x = img.width / 6; x < img.width * 5 / 6; ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            if (p[2] > 150 && p[0] < 90 && p[1] > 90 && p[1] < 200)
                ++n;
        }
    return n;
}

class MenuPicture : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        engine::runtime::EngineOptions o =
            tests::visual::OffscreenGameOptions("menu-picture", GetParam().first, GetParam().second);
        dir = o.saveDir;
        engine.emplace(o);
        if (engine->IsHeadless())
            GTEST_SKIP() << "no GL window on this machine";
        std::ostringstream err;
        startup = app::StartGame(*engine, err);
        ASSERT_NE(startup, nullptr) << err.str();
    }
    void TearDown() override {
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            engine->RunFrame();
        }
        return done();
    }
    engine::render::Image Shoot(const std::string& name) {
        std::string file =
            name + "-" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second) + ".png";
        const char* keep = std::getenv("HD_MENU_PICTURE_DIR");
        fs::path path = (keep ? fs::path(keep) : dir) / file;
        engine::render::Image img;
        EXPECT_TRUE(engine->Renderer().SaveScreenshot(path.string()));
        EXPECT_TRUE(engine::render::PngFile::Read(path.string(), img));
        return img;
    }

    fs::path dir;
    std::optional<engine::runtime::Engine> engine;
    game::Infrastructure::GameStartup* startup = nullptr;
};

TEST_P(MenuPicture, TheMenuThenTheTutorialAreDrawnWhereTheyBelong) {
    game::UI::MainMenuUIPopUp* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return startup->SceneScope() != nullptr; }));
    ASSERT_TRUE(startup->SceneScope()->Resolve<game::UI::PopUpService>().TryGetPopUp(menu));
    auto& tutorial = startup->SceneScope()->Resolve<game::TutorialLogic::TutorialService>();
    ASSERT_TRUE(RunUntil([&] { return menu->GetCanvasGroup()->Alpha() >= 1; }));

    engine::render::Image shot = Shoot("menu");
    Band top = Count(shot, 0, 0.3f), bottom = Count(shot, 0.7f, 1);
    int row = shot.width;
    EXPECT_GT(top.yellow, row) << "the STAGE title";
    EXPECT_GT(top.panel, 20 * row) << "the stage panel";
    EXPECT_GT(bottom.green, 20 * row) << "the start button";
    EXPECT_LT(top.green, row);

    ASSERT_TRUE(engine->Ui().Events().SimulateClick(*menu->ProceedButton()->GetButton()));
    ASSERT_TRUE(
        RunUntil([&] { return tutorial.Main()->Alpha() >= 1 && menu->GetCanvasGroup()->Alpha() <= 0; }));
    engine::render::Image card = Shoot("tutorial");
    Band middle = Count(card, 0.3f, 0.7f), all = Count(card, 0, 1);
    EXPECT_GT(middle.panel, 100 * row) << "the tutorial card";
    EXPECT_GT(all.yellow, row / 2) << "the slide's title";
    EXPECT_GT(all.green, 10 * row) << "the next button";
}

// The menu of the next stage frames the player's car just as the first one does, although the car was last
// seen far away (it drove off the arena into the water).
TEST_P(MenuPicture, TheSecondStagesMenuShowsThePlayersCar) {
    game::UI::MainMenuUIPopUp* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return startup->SceneScope() != nullptr; }));
    engine::di::Scope& scene = *startup->SceneScope();
    ASSERT_TRUE(scene.Resolve<game::UI::PopUpService>().TryGetPopUp(menu));
    auto& tutorial = scene.Resolve<game::TutorialLogic::TutorialService>();
    auto& finish = scene.Resolve<game::Levels::LevelFinishTrackService>();
    auto& cameras = scene.Resolve<game::UI::CameraPlacementService>();
    auto menuShown = [&] {
        return menu->GetCanvasGroup()->Alpha() >= 1 && !cameras.IsBlending() && !finish.IsAlreadyFinished();
    };
    ASSERT_TRUE(RunUntil(menuShown));
    const int firstMenuCar = CarPixels(Shoot("menu-stage1"));
    EXPECT_GT(firstMenuCar, 1000) << "the first stage's menu shows the car";

    ASSERT_TRUE(engine->Ui().Events().SimulateClick(*menu->ProceedButton()->GetButton()));
    for (int slide = 0; slide < tutorial.SlideCount(); ++slide) {
        ASSERT_TRUE(RunUntil([&] { return tutorial.NextButton() && tutorial.Main()->Alpha() >= 1; }));
        RunUntil([] { return false; }, 5);
        ASSERT_TRUE(engine->Ui().Events().SimulateClick(*tutorial.NextButton()->GetButton()));
    }
    // nobody steers: the car drives off the edge and the stage is lost
    ASSERT_TRUE(RunUntil([&] { return finish.IsAlreadyFinished(); }, 60 * 30));
    // the finish board: "YOU LOST!" in yellow over the places, the roulette; continue after 2 s
    game::UI::FinishLevelPopUp* board = nullptr;
    ASSERT_TRUE(scene.Resolve<game::UI::PopUpService>().TryGetPopUp(board));
    ASSERT_TRUE(
        RunUntil([&] { return board->ProceedButton()->GetGameObject().ActiveInHierarchy(); }, 60 * 5));
    EXPECT_GT(Count(Shoot("finish-board"), 0.05f, 0.6f).yellow, 2000) << "the board's header and rewards";
    // the roulette stopped: the local test ad's card covers everything; watched, it continues by itself
    ASSERT_TRUE(engine->Ui().Events().SimulateClick(*board->Roulette()->StopButton()->GetButton()));
    auto* card = engine->World().FindObjectOfType<game::Integrations::TestAdCard>(true);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->IsShowing());
    RunUntil([] { return false; }, 3);
    EXPECT_GT(Count(Shoot("test-ad"), 0.05f, 0.45f).yellow, 2000) << "the card's yellow band";
    ASSERT_TRUE(RunUntil([&] { return !card->IsShowing(); }, 60 * 20));
    ASSERT_TRUE(RunUntil(menuShown, 60 * 20));
    EXPECT_GT(CarPixels(Shoot("menu-stage2")), firstMenuCar / 2) << "the second stage's menu shows the car";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, MenuPicture,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1280, 720}));

} // namespace
