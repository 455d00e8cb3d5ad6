#pragma once
// An item the player has just unlocked in the shop: a car body or a wheel kind, by its catalogue id.
namespace game::Core {

struct CustomizationUnlockContext {
    int Id = 0;
    bool IsWheels = false;
};

} // namespace game::Core
