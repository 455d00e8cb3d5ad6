#pragma once
// What the start button does to the prepared stage: announce its start (the countdown appears) and,
// when the countdown ends, finish its preparation (tiles, input, physics and bots released). The level
// preparation service answers both; the composition binds it here, so the menu does not depend on the
// level library (which itself shows the menu).
namespace game::UI {

class ILevelStarter {
public:
    virtual ~ILevelStarter() = default;
    virtual void OnLevelStart() = 0;
    virtual void FinishPreparation() = 0;
};

} // namespace game::UI
