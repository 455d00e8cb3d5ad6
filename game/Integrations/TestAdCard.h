#pragma once
// The local test ad network's "ad": a full-screen card in the game's own UI that says plainly it is a
// test ad, counts down WatchSeconds of unscaled time (so a paused game still gets to the end) and has a
// close button. Closing it before the end reports not earned; at the end it closes itself, earned.
//
// While the card is up it owns the input: its screen-wide backdrop takes every pointer (its canvas is
// above every game screen) and the input is modal, so no key or tap reaches the game under it. A
// continue pressed under the card and then the watched report would start the next stage twice.
#include "engine/di/IInjectable.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class Time;
}
namespace engine::input {
class Input;
}
namespace engine::rx {
class FrameScheduler;
}
namespace engine::scene {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace game::Integrations {

class TestAdCard : public engine::scene::Component, public engine::di::IInjectable {
public:
    // The card's pieces (made by TestAdCardBuilder); `screen` is the object shown while the ad is up
    // (hidden from here on).
    struct Parts {
        engine::scene::GameObject* screen = nullptr;
        engine::ui::Text* countdown = nullptr;
        engine::ui::Text* placement = nullptr;
        engine::ui::Image* progress = nullptr;
        engine::ui::Button* closeButton = nullptr;
    };
    void SetParts(const Parts& parts);
    void Init(engine::input::Input* input, engine::rx::FrameScheduler* scheduler, const engine::Time* time);
    void Inject(engine::di::Resolver& resolver) override;

    // Shows the card for `seconds`; false (and nothing shown) while another ad is up or before Init.
    bool Present(const std::string& placement, double seconds, std::function<void(bool earned)> onClosed);
    bool IsShowing() const { return _showing; }
    double RemainingSeconds() const;
    engine::ui::Button* CloseButton() const;

    void OnDestroy() override;

private:
    void UpdateCountdown();
    void Close(bool earned);

    engine::scene::Handle<engine::scene::GameObject> _screen;
    engine::scene::Handle<engine::ui::Text> _countdown;
    engine::scene::Handle<engine::ui::Text> _placement;
    engine::scene::Handle<engine::ui::Image> _progress;
    engine::scene::Handle<engine::ui::Button> _closeButton;
    // engine systems: made before and destroyed after every scene
    engine::input::Input* _input = nullptr;
    engine::rx::FrameScheduler* _scheduler = nullptr;
    const engine::Time* _time = nullptr;
    bool _showing = false;
    double _startedAt = 0, _seconds = 0;
    std::function<void(bool)> _onClosed;
    engine::rx::Disposable _frames;
    engine::rx::Disposable _closeClicks;
};

} // namespace game::Integrations
