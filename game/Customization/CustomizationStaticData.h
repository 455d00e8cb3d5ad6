#pragma once
// One catalogue entry: a car body (SkinStaticData) or a wheel kind (WheelStaticData). `SkinPrefab` names
// the template that is instantiated to wear the item; `Icon` names the template whose model is drawn on
// the item's shop card (usually its own). `Id` is the entry's position in its list: saved choices and shop
// cards refer to items by it.
#include "game/Customization/SkinType.h"

#include <string>

namespace game::Customization {

struct CustomizationStaticData {
    int Id = 0;
    int Price = 0;
    std::string Icon;
    Customization::SkinType SkinType = Customization::SkinType::Default;
    std::string SkinPrefab;
};

struct SkinStaticData : CustomizationStaticData {};
struct WheelStaticData : CustomizationStaticData {};

} // namespace game::Customization
