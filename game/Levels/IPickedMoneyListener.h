#pragma once
// Told of every money pick-up the player collects on a placed level object (the score keeps the count
// for the stage's reward). Implemented above the levels area, so the preparation reaches it through
// this interface.
namespace game::Levels {

class IPickedMoneyListener {
public:
    virtual ~IPickedMoneyListener() = default;
    virtual void AddPickedMoney() = 0;
};

} // namespace game::Levels
