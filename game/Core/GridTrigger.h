#pragma once
// The tile trigger every car carries on its physics body: reports each floor tile (an object tagged
// "GridPart" with a GridPart component) that enters one of its trigger volumes. The container's
// injection registers it with the scene's GridTriggerComposer; the registration ends with the trigger.
#include "engine/di/IInjectable.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"

namespace game::Grid {
class GridPart;
}

namespace game::Core {

class GridTriggerComposer;

class GridTrigger : public engine::scene::Component,
                    public engine::physics::ITriggerListener,
                    public engine::di::IInjectable {
public:
    void Init(GridTriggerComposer& gridTriggerComposer);
    void Inject(engine::di::Resolver& resolver) override;

    engine::rx::Subject<game::Grid::GridPart*>& Triggered() { return _triggered; }

    void OnTriggerEnter(engine::physics::Collider& other) override;

private:
    engine::rx::Subject<game::Grid::GridPart*> _triggered;
    engine::rx::Disposable _registration; // after the subject: ends first
};

} // namespace game::Core
