#pragma once
// A bot's side of a trampoline throw, on the bot's root (the object of its hull, the collider that meets
// the throw volume). A throw: "Force bot"; the driving state marked IsOnTrampoline for OnTrampolineTime s
// after the latest throw, with the steering centred for as long (no hole, wall, wander or drift decisions
// meanwhile) and the drift counter back at 0; and twice the force on the bot's body as an impulse (a bot
// is heavier than the player's sphere, and must fly as far).
#include "engine/rx/Disposable.h"
#include "game/Levels/TrampolineAffectedUnitBase.h"

namespace game::Bots {
class Bot;
}

namespace game::Levels {

class BotTrampolineAffected : public TrampolineAffectedUnitBase {
public:
    static constexpr float OnTrampolineTime = 1.5f; // s
    static constexpr float ForceFactor = 2.0f;

    void Init(game::Bots::Bot& bot) { _bot = &bot; }
    void ForceByTrampoline(const engine::Vec3& force) override;
    void OnDestroy() override { _clear.Dispose(); }

private:
    // the bot component on the same object: it goes with this one
    game::Bots::Bot* _bot = nullptr;
    engine::rx::Disposable _clear;
};

} // namespace game::Levels
