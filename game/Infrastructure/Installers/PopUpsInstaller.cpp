#include "game/Infrastructure/Installers/PopUpsInstaller.h"

#include "engine/di/Scope.h"

namespace game::Infrastructure::Installers {

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void PopUpsInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    // TutorialService: given instance
    // PopUpService: single, with interfaces (every PopUp under the pop-ups parent, inactive ones included,
    //   then the separately listed pop-ups, and the pop-ups parent; player-data, level-prepared,
    //   level-finish)
    (void)scope;
    (void)context;
}

} // namespace game::Infrastructure::Installers
