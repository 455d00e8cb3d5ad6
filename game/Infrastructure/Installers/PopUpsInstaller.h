#pragma once
// Scene scope: the tutorial and the pop-up service.
#include "game/Infrastructure/Installers/SceneContext.h"

namespace engine::di {
class Scope;
}

namespace game::Infrastructure::Installers {

class PopUpsInstaller {
public:
    static void InstallBindings(engine::di::Scope& scope, const SceneContext& context);
};

} // namespace game::Infrastructure::Installers
