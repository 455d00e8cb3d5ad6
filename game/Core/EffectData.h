#pragma once
// One entry of the effects table: the name the game plays and the effect template it instantiates.
#include <string>

namespace game::Core {

struct EffectData {
    std::string Name;
    std::string Prefab; // a registered template name
};

} // namespace game::Core
