#pragma once
// Scene scope: the bots (skins, names, factory, spawning, controller).
#include "game/Infrastructure/Installers/SceneContext.h"

namespace engine::di {
class Scope;
}

namespace game::Infrastructure::Installers {

class AllBotsInstaller {
public:
    static void InstallBindings(engine::di::Scope& scope, const SceneContext& context);
};

} // namespace game::Infrastructure::Installers
