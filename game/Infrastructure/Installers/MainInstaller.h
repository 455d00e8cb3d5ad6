#pragma once
// Scene scope: the menu-side services, audio, analytics, ads, camera, score board and grid.
#include "game/Infrastructure/Installers/SceneContext.h"

namespace engine::di {
class Scope;
}

namespace game::Infrastructure::Installers {

class MainInstaller {
public:
    static void InstallBindings(engine::di::Scope& scope, const SceneContext& context);
};

} // namespace game::Infrastructure::Installers
