#pragma once
// The missiles' part of the scene "Main" on the bots' test world: the arena and bots (BotsTestWorld), the
// missile and effect templates, the effects manager, a game camera looking down at the middle, a carrier
// with launch places, and the launcher and the player's missile controller wired as the installers wire
// them (in a child scope of the bots' scene scope). Settings are the shipped file's.
#include "engine/render/Camera.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/Core/Effect.h"
#include "game/Core/FxContainer.h"
#include "game/Core/FxManager.h"
#include "game/Missiles/IMissileCarrier.h"
#include "game/Missiles/Missile.h"
#include "game/Missiles/MissileIFactory.h"
#include "game/Missiles/MissileLaunchPlace.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/Missiles/MissileTemplates.h"
#include "game/PlayerLogic/PlayerMissileLauncherController.h"
#include "tests/game/Bots/BotsTestWorld.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tests::missiles {

inline std::string ShippedSettingsText() {
    std::ifstream in(std::string(HD_ASSETS_SOURCE_DIR) + "/GameSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A car body stand-in: an object with launch places in a row; a new body replaces them.
class TestCarrier : public game::Missiles::IMissileCarrier {
public:
    explicit TestCarrier(engine::scene::World& world) : _world(world) {}

    // A fresh "body" at `position` with `count` places (the old body, if any, is destroyed).
    void NewBody(int count, const engine::Vec3& position = {0, 1, -6}) {
        if (auto* old = _body.Get())
            _world.Destroy(*old);
        auto& body = _world.CreateObject("Body");
        body.GetTransform().SetPosition(position);
        _body = &body;
        _places.clear();
        for (int i = 0; i < count; ++i) {
            auto& place = _world.CreateObject("Place" + std::to_string(i), &body.GetTransform());
            place.GetTransform().SetLocalPosition({0.3f * float(i), 0, 0});
            _places.emplace_back(&place.AddComponent<game::Missiles::MissileLaunchPlace>());
        }
    }
    std::vector<game::Missiles::MissileLaunchPlace*> MissileLaunchPlaces() const override {
        std::vector<game::Missiles::MissileLaunchPlace*> out;
        for (const auto& p : _places)
            if (auto* place = p.Get())
                out.push_back(place);
        return out;
    }
    engine::scene::GameObject* Body() const { return _body.Get(); }

private:
    engine::scene::World& _world;
    engine::scene::Handle<engine::scene::GameObject> _body;
    std::vector<engine::scene::Handle<game::Missiles::MissileLaunchPlace>> _places;
};

class MissilesTestWorld {
public:
    explicit MissilesTestWorld(int places = 3)
        : bots({.settingsJson = ShippedSettingsText()}), carrier(bots.tw.World()),
          effects({{"MissileHit", game::Missiles::MissileTemplates::HitName},
                   {"MissileDisappear", game::Missiles::MissileTemplates::DisappearName}}) {
        auto& world = bots.tw.World();
        bots.composer->ToggleTriggers(false); // the tiles stay up under standing bots
        game::Missiles::MissileTemplates::Register(world.Templates());
        fx = std::make_unique<game::Core::FxManager>(effects, world, Scheduler());
        carrier.NewBody(places);

        auto& holder = world.CreateObject("GameCamera");
        holder.GetTransform().SetPosition({0, 14, -14});
        holder.GetTransform().SetRotation(engine::math::Euler(45, 0, 0));
        auto& cameraObject = world.CreateObject("Camera", &holder.GetTransform());
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        camera->SetEnabled(false); // a pose to project with, not a drawing camera
        cameraContainer = &holder.AddComponent<game::CameraLogic::CameraContainer>();
        cameraContainer->Setup(*camera);

        scope = &bots.scene->CreateChild("Missiles");
        scope->BindInstance(*cameraContainer);
        scope->Bind<game::Missiles::MissileSpawner, game::Missiles::MissileIFactory>().FromFactory(
            [](engine::di::Resolver& r) { return std::make_unique<game::Missiles::MissileIFactory>(r); });
        scope->Bind<game::Missiles::MissileLauncher>().FromFactory([](engine::di::Resolver& r) {
            return std::make_unique<game::Missiles::MissileLauncher>(
                r.Resolve<game::Missiles::MissileSpawner>(), game::Missiles::MissileTemplates::MissileName,
                r.Resolve<game::Core::GameSettings>());
        });
        scope->Bind<game::PlayerLogic::PlayerMissileLauncherController>().FromFactory(
            [this](engine::di::Resolver& r) {
                return std::make_unique<game::PlayerLogic::PlayerMissileLauncherController>(
                    r.Resolve<game::Bots::BotsSpawnService>(), carrier,
                    r.Resolve<game::Missiles::MissileLauncher>(), r.Resolve<game::Core::GameSettings>(),
                    r.TryResolve<game::CameraLogic::CameraContainer>()->Camera(), r.Resolve<engine::Random>(),
                    r.Resolve<engine::rx::FrameScheduler>());
            });
        scope->Initialize();
        launcher = &scope->Resolve<game::Missiles::MissileLauncher>();
        controller = &scope->Resolve<game::PlayerLogic::PlayerMissileLauncherController>();
    }

    engine::rx::FrameScheduler& Scheduler() {
        return *bots.tw.World().Systems().Get<engine::rx::FrameScheduler>();
    }
    tests::support::TestWorld& Tw() { return bots.tw; }
    game::Core::GameSettings& Settings() { return bots.settings; }
    std::vector<game::Missiles::MissileLaunchPlace*> Places() const { return carrier.MissileLaunchPlaces(); }

    // A plain target object (no body) at `position`.
    engine::scene::GameObject& Target(const engine::Vec3& position) {
        auto& t = bots.tw.World().CreateObject("Target");
        t.GetTransform().SetPosition(position);
        return t;
    }
    // Effects of this name alive in the world.
    int EffectCount(const std::string& templateName) {
        int n = 0;
        for (auto* e : bots.tw.World().FindObjectsOfType<game::Core::Effect>())
            if (e->GetGameObject().Name() == templateName)
                ++n;
        return n;
    }
    int MissileCount() {
        return int(bots.tw.World().FindObjectsOfType<game::Missiles::Missile>(true).size());
    }

    tests::bots::BotsTestWorld bots;
    TestCarrier carrier;
    game::Core::FxContainer effects;
    std::unique_ptr<game::Core::FxManager> fx;
    engine::render::Camera* camera = nullptr;
    game::CameraLogic::CameraContainer* cameraContainer = nullptr;
    engine::di::Scope* scope = nullptr;
    game::Missiles::MissileLauncher* launcher = nullptr;
    game::PlayerLogic::PlayerMissileLauncherController* controller = nullptr;
};

} // namespace tests::missiles
