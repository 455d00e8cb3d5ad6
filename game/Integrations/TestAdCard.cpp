/*
 * Runs a test ad as a modal card that counts down and reports once whether it was watched to the
 * end. Present() opens it, UpdateCountdown() refreshes it on each update, and both the end of the
 * countdown and the close button lead to Close(). SetParts() and Init() must come first, since
 * Present() refuses without a screen, scheduler or clock. _showing allows one ad at a time and
 * makes clicks on a closed card do nothing.
 */
#include "game/Integrations/TestAdCard.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace game::Integrations {

void TestAdCard::SetParts(const Parts& parts) {
    _screen = parts.screen;
    _countdown = parts.countdown;
    _placement = parts.placement;
    _progress = parts.progress;
    _closeButton = parts.closeButton;
    if (auto* screen = _screen.Get())
        screen->SetActive(false);
    // Drops the subscription to an earlier button, so a repeated SetParts() leaves just the new
    // one able to close the card.
    _closeClicks.Dispose();
    if (auto* close = _closeButton.Get())
        _closeClicks = close->OnClick().Subscribe([this] {
            if (_showing)
                Close(false); // before the end: the reward is not earned
        });
}

// Input may be null: the card then works without going modal.
void TestAdCard::Init(engine::input::Input* input, engine::rx::FrameScheduler* scheduler,
                      const engine::Time* time) {
    _input = input;
    _scheduler = scheduler;
    _time = time;
}

void TestAdCard::Inject(engine::di::Resolver& resolver) {
    Init(resolver.TryResolve<engine::input::Input>(), resolver.TryResolve<engine::rx::FrameScheduler>(),
         resolver.TryResolve<engine::Time>());
}

engine::ui::Button* TestAdCard::CloseButton() const {
    return _closeButton.Get();
}

void TestAdCard::OnDestroy() {
    _closeClicks.Dispose();
    _frames.Dispose();
    // Modal input is released only while this card is showing, so a mode set elsewhere is left
    // alone.
    if (_showing && _input)
        _input->SetModal(false);
    _showing = false;
    _onClosed = {}; // the scene is going: nobody is left to pay
}

bool TestAdCard::Present(const std::string& placement, double seconds, std::function<void(bool)> onClosed) {
    // On false the callback is not kept and will not run, so the caller must deal with the refusal
    // itself.
    if (_showing || !_scheduler || !_time || !_screen.Get()) {
        engine::log::Warning("Test ad: cannot show an ad for {0} now", placement);
        return false;
    }
    _showing = true;
    _onClosed = std::move(onClosed);
    // Unscaled time lets the countdown run while the game is paused.
    _startedAt = _time->UnscaledTime();
    _seconds = seconds;
    if (auto* label = _placement.Get())
        label->SetText(placement);
    _screen.Get()->SetActive(true);
    if (_input)
        _input->SetModal(true);
    UpdateCountdown();
    _frames = _scheduler->EveryUpdate([this] { UpdateCountdown(); });
    engine::log::Info("Test ad: showing {0} for {1} s", placement, seconds);
    return true;
}

double TestAdCard::RemainingSeconds() const {
    if (!_showing || !_time)
        return 0;
    return std::max(0.0, _seconds - (_time->UnscaledTime() - _startedAt));
}

void TestAdCard::UpdateCountdown() {
    double remaining = RemainingSeconds();
    // With 5 s in all and 1.2 s gone, 3.8 s remain: the label says "Reward in 4" and the bar
    // stands at 1 - 3.8 / 5 = 0.24. Rounding up keeps the label from showing 0 before the reward
    // is due.
    if (auto* label = _countdown.Get())
        label->SetText(remaining > 0 ? "Reward in " + std::to_string(int(std::ceil(remaining)))
                                     : std::string("Reward earned"));
    if (auto* bar = _progress.Get())
        bar->SetFillAmount(_seconds > 0 ? float(1 - remaining / _seconds) : 1.0f);
    if (remaining <= 0)
        Close(true);
}

void TestAdCard::Close(bool earned) {
    _frames.Dispose();
    _showing = false;
    if (auto* screen = _screen.Get())
        screen->SetActive(false);
    if (_input)
        _input->SetModal(false);
    engine::log::Info("Test ad: closed, {0}", earned ? "watched to the end" : "closed early");
    // The callback is moved out, and the card already reset, before the call, so it may present
    // the next ad without its new callback being wiped.
    if (auto onClosed = std::move(_onClosed)) {
        _onClosed = {};
        onClosed(earned);
    }
}

} // namespace game::Integrations
