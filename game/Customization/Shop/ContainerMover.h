#pragma once
// The pager of one shop tab: its pages stand in a row OffsetX apart; MoveLeft shows the next page,
// MoveRight the previous one, each a slide of MoveTime s during which further steps are dropped (not
// queued), and steps past either end are dropped too. The counter reads "{page}/{pages}" at once.
// SlideTo(id) steps to the page holding the card with that id (the first page when none has it), one
// step every MoveTime + 0.01 s, with the log line "Slides to skin {steps}".
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace game::Customization {

class MovableUIContainer;

class ContainerMover : public engine::scene::Component {
public:
    static constexpr float DefaultOffsetX = 700;
    static constexpr float DefaultMoveTime = 0.05f;

    // Scene data.
    void SetParts(engine::ui::Text* counter, const std::vector<MovableUIContainer*>& pages);

    // Keeps the first `count` pages (those the tab's cards fill) and destroys the rest.
    void KeepPages(size_t count);
    void Init();
    void UpdateContainer();
    void MoveLeft() { Step(+1); }
    void MoveRight() { Step(-1); }
    void SlideTo(int skinIndex);

    MovableUIContainer* CurrentContainer() const;
    std::vector<MovableUIContainer*> SkinContainers() const;
    int CurrentId() const { return _currentId; }
    bool IsMoving() const { return _isMoving; }
    float OffsetX() const { return _offsetX; }

    void OnDestroy() override { _slide.Dispose(); }

private:
    void Step(int direction);
    void SlideSteps(int remaining, int direction);

    engine::scene::Handle<engine::ui::Text> _currentContainerId;
    std::vector<engine::scene::Handle<MovableUIContainer>> _skinContainers;
    float _offsetX = DefaultOffsetX;
    float _moveTime = DefaultMoveTime;
    int _currentId = 0;
    bool _isMoving = false;
    engine::rx::Disposable _slide;
};

} // namespace game::Customization
