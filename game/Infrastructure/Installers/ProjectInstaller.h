#pragma once
// The project scope: built once when the application starts, before any level scene; lives for the run.
// The engine's systems are already bound in it (Engine::BindSystems).
#include "game/Infrastructure/Installers/ProjectContext.h"

namespace engine::di {
class Scope;
}

namespace game::Infrastructure::Installers {

class ProjectInstaller {
public:
    static void InstallBindings(engine::di::Scope& scope, const ProjectContext& context);
};

} // namespace game::Infrastructure::Installers
