/*
 * Pages a row of card containers by sliding all of them together, one slot at a time. Step is the
 * only place that changes the current page: it takes the _isMoving lock, starts a slide on each
 * live page and lets the first page's callback release the lock. SlideTo finds the page of a card
 * and has SlideSteps repeat Step on a timer. SetParts must come first, then KeepPages where the
 * tab needs fewer pages, then Init, which spaces out what is left.
 */
#include "game/Customization/Shop/ContainerMover.h"

#include "engine/core/Log.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Customization/Shop/MovableUIContainer.h"
#include "game/Customization/Shop/SkinUI.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace game::Customization {

void ContainerMover::SetParts(engine::ui::Text* counter, const std::vector<MovableUIContainer*>& pages) {
    _currentContainerId = counter;
    _skinContainers.assign(pages.begin(), pages.end());
}

std::vector<MovableUIContainer*> ContainerMover::SkinContainers() const {
    std::vector<MovableUIContainer*> pages;
    for (const auto& page : _skinContainers)
        if (auto* p = page.Get())
            pages.push_back(p);
    return pages;
}

MovableUIContainer* ContainerMover::CurrentContainer() const {
    if (_currentId < 0 || _currentId >= int(_skinContainers.size()))
        return nullptr;
    return _skinContainers[size_t(_currentId)].Get();
}

// Pages go from the back, so the indices of those kept don't change. A count at or above the
// present number removes nothing.
void ContainerMover::KeepPages(size_t count) {
    while (_skinContainers.size() > count) {
        if (auto* page = _skinContainers.back().Get())
            GetWorld().Destroy(page->GetGameObject());
        _skinContainers.pop_back();
    }
}

void ContainerMover::Init() {
    UpdateContainer();
    if (auto* current = CurrentContainer())
        current->IsMain = true;
    auto pages = SkinContainers();
    if (pages.empty() || !pages.front()->RectTransform())
        return;
    // The first page's position is the origin of the row: with an offset of 700, three pages stand
    // at x, x + 700 and x + 1400.
    const engine::Vec2 first = pages.front()->RectTransform()->AnchoredPosition();
    for (size_t i = 0; i < pages.size(); ++i)
        if (auto* rect = pages[i]->RectTransform())
            rect->SetAnchoredPosition(first + engine::Vec2(_offsetX * float(i), 0));
}

void ContainerMover::UpdateContainer() {
    const int pages = int(_skinContainers.size());
    // The id is zero-based, so id 1 of 3 pages reads "2/3". The inner max keeps the clamp's upper
    // bound from falling below 1, which std::clamp doesn't allow; an empty pager reads "1/0".
    if (auto* counter = _currentContainerId.Get())
        counter->SetText(std::to_string(std::clamp(_currentId + 1, 1, std::max(1, pages))) + "/" +
                         std::to_string(pages));
}

void ContainerMover::Step(int direction) {
    if (_isMoving)
        return;
    const int pages = int(_skinContainers.size());
    const int target = _currentId + direction;
    if (target < 0 || target >= pages)
        return;
    // Set before the slides start, because MoveHorizontal may call back at once when it can't
    // tween; set afterwards, the flag would never be cleared.
    _isMoving = true;
    _currentId = target;
    const bool isRight = direction < 0;
    auto all = SkinContainers();
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->IsMain = int(i) == _currentId;
        // the first page reports the end of the slide: all pages move together
        all[i]->MoveHorizontal(isRight, _offsetX,
                               i == 0 ? std::function<void()>([this] { _isMoving = false; })
                                      : std::function<void()>(),
                               _moveTime);
    }
    // With no live page there is no callback to release the lock, so it is released here.
    if (all.empty())
        _isMoving = false;
    UpdateContainer();
}

void ContainerMover::SlideTo(int skinIndex) {
    int tab = 0;
    auto pages = SkinContainers();
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto& cards = pages[p]->SkinUIs();
        if (std::any_of(cards.begin(), cards.end(),
                        [&](const auto& c) { return c.Get() && c.Get()->Id() == skinIndex; })) {
            tab = int(p);
            break;
        }
    }
    const int steps = std::abs(_currentId - tab);
    engine::log::Info("Slides to skin {0}", steps);
    // Cancels the rest of an earlier slide. SlideSteps replaces the timer only when it has a step
    // to make, so with 0 steps the old chain would otherwise run on.
    _slide.Dispose();
    SlideSteps(steps, _currentId < tab ? +1 : -1);
}

// Makes one step now and leaves the rest to a timer. From page 0 to page 2 it steps at once, again
// after 0.06 s, and the last call finds 0 remaining and stops.
void ContainerMover::SlideSteps(int remaining, int direction) {
    if (remaining <= 0)
        return;
    Step(direction);
    auto* scheduler = GetWorld().Systems().Get<engine::rx::FrameScheduler>();
    if (!scheduler)
        return;
    // The extra 0.01 s lets the slide finish and clear _isMoving first; a step made while the flag
    // is set is dropped but still counted off.
    _slide = scheduler->Timer(_moveTime + 0.01,
                              [this, remaining, direction] { SlideSteps(remaining - 1, direction); });
}

} // namespace game::Customization
