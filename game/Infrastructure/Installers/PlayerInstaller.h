#pragma once
// Scene scope: the player's car and everything around it (money, skins, missiles, input, the linker).
#include "game/Infrastructure/Installers/SceneContext.h"

namespace engine::di {
class Scope;
}

namespace game::Infrastructure::Installers {

class PlayerInstaller {
public:
    static void InstallBindings(engine::di::Scope& scope, const SceneContext& context);
};

} // namespace game::Infrastructure::Installers
