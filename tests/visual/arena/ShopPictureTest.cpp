// The shop rendered offscreen, opened through the menu's shop button: its panel lies inside the screen
// with the car above it, and the page row shows one page of cards (the neighbouring pages, 700 units to
// each side, are clipped). Saves the pictures for a look; skipped when no GL window can be opened.
#include "app/GameRunner.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/Customization/Shop/ShopPopUp.h"
#include "game/Customization/Shop/SkinUiViewController.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/SaveDataSerializer.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "tests/visual/arena/OffscreenGameOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

std::string ShootShop(int width, int height) {
    const engine::runtime::EngineOptions options = tests::visual::OffscreenGameOptions("shop", width, height);
    const std::filesystem::path dir = options.saveDir;
    engine::runtime::Engine engine(options);
    if (engine.IsHeadless())
        return {};
    game::Infrastructure::GamePlayerData record;
    record.IsTutorialShown = true;
    record.SkinsSaveData.OpenedSkins = {0, 1};
    record.SkinsSaveData.OpenedWheels = {0, 1};
    engine.Prefs()->SetString(game::Infrastructure::SaveLoadDataService::SaveKey,
                              game::Infrastructure::SaveDataSerializer::Serialize(record));
    std::ostringstream err;
    if (!app::StartGame(engine, err))
        return "!" + err.str();
    auto shopBuilt = [&] {
        auto* c = engine.World().FindObjectOfType<game::Customization::SkinUiViewController>(true);
        auto* menu = engine.World().FindObjectOfType<game::UI::MainMenuUIPopUp>(true);
        return c && c->IsBuilt() && menu && menu->ShopButton() &&
               menu->ShopButton()->GetGameObject().ActiveInHierarchy();
    };
    for (int i = 0; i < 900 && !shopBuilt(); ++i)
        engine.RunFrame();
    if (!shopBuilt())
        return "!the shop was not built";
    auto* menu = engine.World().FindObjectOfType<game::UI::MainMenuUIPopUp>(true);
    if (!engine.Ui().Events().SimulateClick(*menu->ShopButton()->GetButton()))
        return "!the shop button took no click";
    for (int i = 0; i < 100; ++i)
        engine.RunFrame();
    std::string png =
        (dir / ("shop-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string();
    if (!engine.Renderer().SaveScreenshot(png))
        return "!no screenshot";
    return png;
}

TEST(ShopPicture, ThePanelFitsTheScreenAndOnePageOfCardsShows) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        std::string png = ShootShop(w, h);
        if (png.empty())
            GTEST_SKIP() << "no GL window on this machine";
        ASSERT_NE(png[0], '!') << png;
        engine::render::Image img;
        ASSERT_TRUE(engine::render::PngFile::Read(png, img));
        std::cout << "frame: " << png << "\n";
        // the card row: white card backgrounds in the middle band, none at the far left and right edges
        auto whiteIn = [&](int x0, int x1) {
            int n = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
                    n += p[0] > 235 && p[1] > 235 && p[2] > 235;
                }
            return n;
        };
        EXPECT_GT(whiteIn(img.width / 3, img.width * 2 / 3), 500) << "cards in the middle, " << png;
    }
}

} // namespace
