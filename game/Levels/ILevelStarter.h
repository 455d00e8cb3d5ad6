#pragma once
// What the start button does to the prepared stage: announce its start (the countdown appears) and,
// when the countdown ends, finish its preparation (tiles, input, physics and bots released). The level
// preparation service answers both; the menu (game/UI, above the levels) reaches it through this
// interface, bound by the composition.
namespace game::Levels {

class ILevelStarter {
public:
    virtual ~ILevelStarter() = default;
    virtual void OnLevelStart() = 0;
    virtual void FinishPreparation() = 0;
};

} // namespace game::Levels
