#pragma once
// Scene scope: the level lifecycle (difficulty, finish tracking, the level dispatchers, preparation).
#include "game/Infrastructure/Installers/SceneContext.h"

namespace engine::di {
class Scope;
}

namespace game::Infrastructure::Installers {

class LevelsInstaller {
public:
    static void InstallBindings(engine::di::Scope& scope, const SceneContext& context);
};

} // namespace game::Infrastructure::Installers
