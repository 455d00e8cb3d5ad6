// The real game drawn offscreen (SDL's offscreen driver on Mesa) with the player's missiles: loaded on the
// roof, a missile in flight with its bright exhaust, and a hit's fire and flash. HD_MISSILE_PICTURE_DIR=DIR
// keeps the PNGs; HD_QUALITY=low|medium|high draws at that graphics level (auto without it), HD_LANDSCAPE=1
// in a 1280 x 720 window. Skipped when no GL window can be opened.
#include "app/GameRunner.h"
#include "engine/di/Scope.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementController.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/Effect.h"
#include "game/Core/GridTrigger.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Missiles/Missile.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/PlayerLogic/PlayerMissileLauncherController.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/MissileGetRewardButton.h"
#include "game/UI/MissileRewardPopUp.h"
#include "game/UI/PopUpService.h"
#include "game/Utils/Layers.h"
#include "game/Vehicle/VehicleBehaviour.h"
#include "tests/visual/arena/OffscreenGameOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Bright yellow-orange pixels within `radius` pixels of a screen point (origin at the lower left, as the
// camera gives it): the exhaust trail and flame, the hit's fire and flash -- not the white tiles, the red
// ones or a bot's orange paint. Only near the missile, so coins elsewhere on screen do not count.
int FieryNear(const engine::render::Image& img, const engine::Vec3& screen, int radius) {
    int n = 0;
    const int cx = int(screen.x), cy = img.height - 1 - int(screen.y);
    for (int y = std::max(0, cy - radius); y < std::min(img.height, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x < std::min(img.width, cx + radius); ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            int r = p[0], g = p[1], b = p[2];
            n += r > 220 && g > 150 && b * 10 < g * 6;
        }
    return n;
}

class MissilePicture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::runtime::EngineOptions o = tests::visual::OffscreenGameOptions("missile-picture", 720, 1280);
        dir = o.saveDir;
        o.seed = std::getenv("HD_SEED") ? std::strtoull(std::getenv("HD_SEED"), nullptr, 10) : 7;
        if (const char* quality = std::getenv("HD_QUALITY")) // low, medium, high: the look at a level
            o.quality = quality;
        if (std::getenv("HD_LANDSCAPE"))
            std::swap(o.width, o.height);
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
    // Windowed frames take real time, a tenth of a second or more on a loaded machine: once `steady`,
    // the time scale makes every frame about 1/60 s of game time, so trails and short particles look as
    // they do at 60 frames a second.
    void Frame() {
        if (steady) {
            const float real = engine->GetTime().UnscaledDeltaTime();
            engine->GetTime().SetTimeScale(real > 1.0f / 60 ? (1.0f / 60) / real : 1.0f);
        }
        engine->RunFrame();
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    engine::render::Image Shoot(const std::string& name) {
        const char* keep = std::getenv("HD_MISSILE_PICTURE_DIR");
        fs::path path = (keep ? fs::path(keep) : dir) / (name + ".png");
        engine::render::Image img;
        EXPECT_TRUE(engine->Renderer().SaveScreenshot(path.string()));
        EXPECT_TRUE(engine::render::PngFile::Read(path.string(), img));
        return img;
    }
    int Effects(const char* name) {
        int n = 0;
        for (auto* e : engine->World().FindObjectsOfType<game::Core::Effect>())
            n += e->GetGameObject().Name() == name;
        return n;
    }

    fs::path dir;
    std::optional<engine::runtime::Engine> engine;
    game::Infrastructure::GameStartup* startup = nullptr;
    bool steady = false;
};

TEST_F(MissilePicture, LoadedInFlightAndGoingOff) {
    game::UI::MainMenuUIPopUp* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return startup->SceneScope() != nullptr; }));
    auto& scene = *startup->SceneScope();
    scene.Resolve<game::Infrastructure::SaveLoadDataService>().PreSaveGameData(
        [](auto& data) { data.IsTutorialShown = true; });
    ASSERT_TRUE(scene.Resolve<game::UI::PopUpService>().TryGetPopUp(menu));
    ASSERT_TRUE(RunUntil([&] { return menu->GetCanvasGroup()->Alpha() >= 1; }));
    // loaded in the menu through the missile panel, as a player would
    auto& launcher = scene.Resolve<game::Missiles::MissileLauncher>();
    menu->Show();
    ASSERT_TRUE(RunUntil([&] { return menu->MissilesRewardButton()->GetGameObject().ActiveInHierarchy(); }));
    ASSERT_TRUE(engine->Ui().Events().SimulateClick(*menu->MissilesRewardButton()->GetButton()));
    game::UI::MissileRewardPopUp* panel = nullptr;
    ASSERT_TRUE(scene.Resolve<game::UI::PopUpService>().TryGetPopUp(panel));
    ASSERT_TRUE(RunUntil([&] { return panel->GetCanvasGroup()->Alpha() >= 1; }));
    Shoot("missile-panel");
    ASSERT_TRUE(engine->Ui().Events().SimulateClick(*panel->GetButton()->GetButton()));
    ASSERT_TRUE(RunUntil([&] { return launcher.LoadedCount() > 0; }));
    ASSERT_TRUE(engine->Ui().Events().SimulateClick(*menu->ProceedButton()->GetButton()));
    auto& player = scene.Resolve<game::PlayerLogic::PlayerController>();
    ASSERT_TRUE(RunUntil([&] { return player.IsInputAllowed; }));
    // the car holds still where it starts (its tiles stay up) and fires by hand, not on its timer
    auto& car = scene.Resolve<game::PlayerLogic::Player>();
    player.IsInputAllowed = false;
    steady = true;
    car.GridTrigger()->SetEnabled(false);
    Run(20);
    Shoot("missiles-loaded");

    // a bot placed 6 to 9 units ahead of the car, standing, where the floor is up
    auto bots = scene.Resolve<game::Bots::BotsSpawnService>().SpawnedBots();
    ASSERT_FALSE(bots.empty());
    const engine::scene::Transform& root = car.VehicleBehaviour()->GetTransform();
    std::optional<engine::Vec3> ahead;
    for (float d = 6; d <= 9 && !ahead; d += 0.5f) {
        engine::Vec3 at = root.Position() + root.Forward() * d;
        auto floor = engine->Physics().Raycast({at.x, 3, at.z}, {0, -1, 0}, 4, game::Utils::Layers::FloorMask,
                                               engine::physics::QueryTriggers::Ignore);
        if (floor && floor->point.y > -0.05f)
            ahead = engine::Vec3(at.x, 0.3f, at.z);
    }
    ASSERT_TRUE(ahead) << "no standing floor ahead of the car";
    bots[0]->Rigidbody()->SetPosition(*ahead);
    bots[0]->Rigidbody()->SetVelocity({0, 0, 0});
    bots[0]->MovementController()->AllowToMove = false; // it waits there for the missile
    bots[0]->GridTrigger()->SetEnabled(false);          // on tiles that stay up
    Run(2);
    // wait for states, not for frame counts
    engine::scene::Handle<game::Missiles::Missile> missile(
        launcher.Launch(bots[0]->GetGameObject(), startup->Settings().MissileVelocity(),
                        startup->Settings().ExplosionCooldown()));
    ASSERT_TRUE(missile.IsAlive());
    ASSERT_TRUE(RunUntil(
        [&] {
            return !missile.IsAlive() || engine::math::Distance(missile->GetTransform().Position(),
                                                                bots[0]->GetTransform().Position()) < 5;
        },
        120));
    ASSERT_TRUE(missile.IsAlive()) << "it went off before the picture";
    auto* camera = engine->Renderer().MainCamera();
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 tail = camera->WorldToScreenPoint(missile->GetTransform().Position() -
                                                         missile->GetTransform().Forward() * 0.4f);
    const int flight = FieryNear(Shoot("missile-flight"), tail, 50);
    EXPECT_GT(flight, 40) << "the exhaust of the missile in flight";

    ASSERT_TRUE(RunUntil([&] { return Effects("Fx/MissileHit") > 0 || !missile.IsAlive(); }, 240));
    ASSERT_GT(Effects("Fx/MissileHit"), 0) << "the missile vanished without reaching the bot";
    engine::Vec3 at{0};
    for (auto* e : engine->World().FindObjectsOfType<game::Core::Effect>())
        at = e->GetTransform().Position();
    const int hit = FieryNear(Shoot("missile-hit"), camera->WorldToScreenPoint(at), 120);
    EXPECT_GT(hit, 400) << "the hit's fire and flash";
    std::cout << "yellow-orange pixels near the missile: in flight " << flight << ", at the hit " << hit
              << "\n";
}

} // namespace
