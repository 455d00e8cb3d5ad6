/*
 * When a level is prepared, each spawned bot gets a random body in its slot, a random paint where
 * possible, and wheel physics carried over to that body. Dress works in a fixed order: old body
 * out, new one in, paint, then wheels, because the wheel copy measures from where the new body
 * stands. CopyWheel moves one collider's settings to another, and the bot is handed the new
 * colliders only once all four exist. Failures are logged and reported as false.
 */
#include "game/Customization/Services/BotSkinsApplyService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotWheelVisual.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Bots/SkinSlot.h"
#include "game/Customization/Skin.h"
#include "game/Customization/SkinsContainer.h"
#include "game/Customization/WheelDesigns.h"
#include "game/Customization/WheelSkin.h"
#include "game/Utils/Extensions.h"

#include <array>

namespace game::Customization {

using engine::physics::WheelCollider;

BotSkinsApplyService::BotSkinsApplyService(game::Bots::BotsSpawnService& botsSpawnService,
                                           const SkinsContainer& skinsContainer, engine::scene::World& world,
                                           engine::Random& random)
    : _botsSpawnService(botsSpawnService), _skinsContainer(skinsContainer), _world(world), _random(random) {}

// The result of Dress is ignored here, so a bot that cannot be dressed does not stop the ones
// after it.
void BotSkinsApplyService::OnLevelPrepared(const game::Infrastructure::LevelData&) {
    for (game::Bots::Bot* bot : _botsSpawnService.SpawnedBots())
        Dress(*bot);
}

namespace {

// Needs both colliders' objects in their final place, as the centre goes through world space. For
// example, a centre at world height 0.5 becomes local y 0.2 on an unrotated, unscaled holder at
// height 0.3. The other values are copied as they are, whatever the holder's scale.
void CopyWheel(const WheelCollider& from, WheelCollider& to) {
    to.SetMass(from.Mass());
    to.SetRadius(from.Radius());
    to.SetWheelDampingRate(from.WheelDampingRate());
    to.SetSuspensionDistance(from.SuspensionDistance());
    to.SetForwardFriction(from.ForwardFriction()); // extremum and asymptote, and our stiffness
    to.SetSidewaysFriction(from.SidewaysFriction());
    to.SetSuspensionSpring(from.SuspensionSpring()); // our spring and damper: the defaults would undo them
    // the same suspension top, expressed in the new collider's object
    to.SetCenter(to.GetTransform().InverseTransformPoint(from.GetTransform().TransformPoint(from.Center())));
}

} // namespace

bool BotSkinsApplyService::Dress(game::Bots::Bot& bot) {
    game::Bots::SkinSlot* slot = bot.GetSkinSlot();
    if (!slot) {
        engine::log::Error("Bot {0} has no skin slot: it keeps its template's body",
                           bot.GetGameObject().Name());
        return false;
    }
    if (Skin* placeholder = slot->GetGameObject().GetComponentInChildren<Skin>(true))
        _world.Destroy(placeholder->GetGameObject());
    const SkinStaticData* data = _skinsContainer.GetRandomBotSkinData(_random);
    engine::scene::GameObject* instance = data ? _world.Instantiate(data->SkinPrefab) : nullptr;
    Skin* skin = instance ? instance->GetComponent<Skin>() : nullptr;
    if (!skin) {
        engine::log::Error("No bot body to dress bot {0} in", bot.GetGameObject().Name());
        // An instance without a Skin on its root is removed again, or it would stay in the world
        // unworn.
        if (instance)
            _world.Destroy(*instance);
        return false;
    }
    slot->SetSkin(*skin);
    // The random pick needs a non-empty list. Without paints, or without a paintable renderer, the
    // body keeps the look of its template.
    if (skin->Paint() && !_skinsContainer.BotPaints().empty()) {
        engine::render::PropertyBlock block;
        block.SetColor(engine::render::PropertyBlock::ColorId(),
                       game::Utils::Extensions::GetRandom(_random, _skinsContainer.BotPaints()));
        skin->Paint()->SetPropertyBlock(block);
    }

    const std::array<WheelCollider*, 4> builtIn = {bot.FrontLeftWheelInstance(),
                                                   bot.FrontRightWheelInstance(), bot.BackLeftWheelInstance(),
                                                   bot.BackRightWheelInstance()};
    const std::vector<WheelSkin*> models = skin->GetGameObject().GetComponentsInChildren<WheelSkin>(true);
    // Colliders and models are paired by index below, so the counts must match. The new body and
    // its paint stay on when they do not.
    if (models.size() != builtIn.size()) {
        engine::log::Error("Bot body {0} has {1} wheel models, not 4: bot {2} keeps its wheels",
                           data->SkinPrefab, models.size(), bot.GetGameObject().Name());
        return false;
    }
    // Collected once, before the loop adds visuals of its own; the ones to hide are found by the
    // collider they follow.
    const auto visuals = bot.GetGameObject().GetComponentsInChildren<game::Bots::BotWheelVisual>(true);
    std::vector<WheelCollider*> colliders;
    for (size_t i = 0; i < models.size(); ++i) {
        WheelCollider* from = builtIn[i];
        engine::scene::Transform* holder = models[i]->GetTransform().Parent();
        if (!from || !holder) {
            engine::log::Error("Bot {0} lacks a built-in wheel collider or a wheel holder",
                               bot.GetGameObject().Name());
            return false;
        }
        // on the holder, which does not spin: the wheel's frame is its object's rotation
        holder->GetGameObject().SetLayer(from->GetGameObject().Layer());
        auto& wheel = holder->GetGameObject().AddComponent<WheelCollider>();
        CopyWheel(*from, wheel);
        colliders.push_back(&wheel);
        // the visible wheel stands in the body's arch (the holder's place) on the ground
        const engine::Vec3 top = wheel.Center();
        const float scale = holder->LossyScale().y;
        // Difference between the visible wheel's world radius and the collider's. Dividing by the
        // holder's scale turns it into holder units: a model radius of 0.36 on a collider of 0.30
        // at scale 1.2 gives 0.06 / 1.2 = 0.05. The negated x and z cancel the collider's sideways
        // and lengthwise offset from the holder.
        const float lift = WheelDesign::Radius * scale - from->Radius();
        models[i]->GetGameObject().AddComponent<game::Bots::BotWheelVisual>(
            &wheel, engine::Vec3(-top.x, scale > 0 ? lift / scale : 0, -top.z));
        from->SetEnabled(false); // else the bot would run on eight wheels
        for (auto* visual : visuals)
            if (visual->Wheel() == from)
                visual->GetGameObject().SetActive(false);
    }
    // Same order as builtIn: front-left, front-right, back-left, back-right.
    bot.SetWheelColliders(colliders);
    return true;
}

} // namespace game::Customization
