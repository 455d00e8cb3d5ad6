#pragma once
// How a catalogue item is had: bought (Default, Legendary, the dearer ones with a special finish) or
// owned from the start (VIP). Stored as its int value in the catalogue.
namespace game::Customization {

enum class SkinType { Default = 0, Legendary = 1, VIP = 2 };

} // namespace game::Customization
