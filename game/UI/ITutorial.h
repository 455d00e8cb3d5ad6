#pragma once
// The tutorial as the main menu sees it: shown on the first start press, reporting its end. The tutorial
// (game/TutorialLogic) is built from this library's widgets and answers this interface; the menu finds
// it in the scene scope, so the menu does not depend on the tutorial.
#include "engine/rx/Subject.h"

namespace game::UI {

class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual void ShowTutorial() = 0;
    virtual engine::rx::Subject<void>& TutorialFinished() = 0;
};

} // namespace game::UI
