/*
 * Stops and restarts the stage's clock and runs the pause panel. Pause and Resume change the
 * paused flag, the time scale and the engine sound at once; Update then follows the flag every
 * frame, fading the panel and switching the corner button. InPlay decides whether a pause may
 * begin and also ends one whose stage has gone. SetParts and Init must both have run before the
 * panel can work, and until Init has given it the clock and the input, Update returns early.
 */
#include "game/UI/PausePanel.h"

#include "engine/core/Time.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/platform/Application.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/Sound/AudioPlayer.h"
#include "game/UI/DefaultTextReactiveButton.h"
#include "game/UI/SoundSwitcher.h"
#include "game/UI/UiStyle.h"

#include <algorithm>

namespace game::UI {

namespace {
constexpr engine::Vec2 RowSize{560, 150};
// Centre to centre: rows 150 tall leave a gap of 40.
constexpr float RowStep = 190;
constexpr float TitleRoom = 300; // the card's height besides its rows: the title and the margins
} // namespace

// The rows and the card have to be stored before Relayout, which works on both.
void PausePanel::SetParts(const Parts& parts) {
    _panel = parts.panel;
    _rows = parts.rows ? &parts.rows->GetGameObject() : nullptr;
    _pauseButton = parts.pauseButton;
    _resume = parts.resume;
    _sound = parts.sound;
    _card = parts.card;
    Relayout();
}

// The sound switch is optional; without it the panel still pauses, and its sound button toggles
// nothing.
void PausePanel::Inject(engine::di::Resolver& resolver) {
    Init(resolver.Resolve<engine::platform::Application>(), resolver.Resolve<engine::Time>(),
         resolver.Resolve<engine::input::Input>(), resolver.Resolve<engine::rx::FrameScheduler>(),
         resolver.Resolve<game::PlayerLogic::Player>(), resolver.TryResolve<SoundSwitcher>());
}

void PausePanel::Init(engine::platform::Application& app, engine::Time& time, engine::input::Input& input,
                      engine::rx::FrameScheduler& scheduler, game::PlayerLogic::Player& player,
                      SoundSwitcher* soundSwitcher) {
    _app = &app;
    _time = &time;
    _input = &input;
    _scheduler = &scheduler;
    _player = player;
    _soundSwitcher = soundSwitcher;
    _focusListener = app.OnFocusChanged([this](bool focused) {
        // InPlay is tested here and again by Pause when the timer fires, so a stage that ends
        // within the delay is not paused.
        if (focused || !InPlay())
            return;
        // unscaled, like the save it follows
        _focusPause = _scheduler->Timer(
            FocusPauseDelay, [this] { Pause(); }, true);
    });
}

void PausePanel::Start() {
    if (auto* b = _pauseButton.Get())
        _clicks.Add(b->Clicked().Subscribe([this] { Pause(); }));
    if (auto* b = _resume.Get())
        _clicks.Add(b->Clicked().Subscribe([this] { Resume(); }));
    if (auto* b = _sound.Get())
        _clicks.Add(b->Clicked().Subscribe([this] {
            if (SoundSwitcher* s = _soundSwitcher.Get())
                s->Toggle();
            // switched on here, the engine loop starts with the stage again, not under the panel
            if (auto* audio = game::Sound::AudioPlayer::Instance(); audio && _paused)
                audio->HoldEngineSound(true);
            ShowSoundState();
        }));
    // Starts hidden. Pause activates the object and Update brings its alpha up.
    if (auto* panel = _panel.Get()) {
        panel->SetAlpha(0);
        panel->GetGameObject().SetActive(false);
    }
}

// The focus listener and the timer both call into this object, so they are dropped before it goes.
void PausePanel::OnDestroy() {
    _clicks.Dispose();
    _focusPause.Dispose();
    if (_app && _focusListener)
        _app->RemoveListener(_focusListener);
    _focusListener = 0;
    if (_paused && _time)
        _time->SetTimeScale(_scaleBefore); // the clock is never left stopped
}

// A missing player or controller counts as not in play, as do a dead player, an inactive car and
// blocked input.
bool PausePanel::InPlay() const {
    game::PlayerLogic::Player* player = _player.Get();
    if (!player || player->IsDead || !player->GetGameObject().ActiveInHierarchy())
        return false;
    game::PlayerLogic::PlayerController* controller = player->GetPlayerController();
    return controller && controller->IsInputAllowed;
}

// The new button becomes the last child, and Relayout makes room for it. Without a rows object it
// is added under this component's own object and is not laid out.
DefaultTextReactiveButton& PausePanel::AddButton(const std::string& name, const std::string& label) {
    engine::scene::GameObject* rows = _rows.Get();
    engine::scene::Transform& parent = rows ? rows->GetTransform() : GetTransform();
    DefaultTextReactiveButton& button =
        UiStyle::TextButton(GetWorld(), name, parent, RowSize, label, UiStyle::Accent);
    Relayout();
    return button;
}

// Centres the rows around the middle of their holder in child order, first on top. Two rows sit at
// 95 and -95 in a card 680 tall; a third gives 190, 0 and -190 and a height of 870. A child
// without a RectTransform is not moved but still takes up a slot.
void PausePanel::Relayout() {
    engine::scene::GameObject* rows = _rows.Get();
    if (!rows)
        return;
    const int n = rows->GetTransform().ChildCount();
    for (int i = 0; i < n; ++i)
        if (auto* rect =
                rows->GetTransform().GetChild(i)->GetGameObject().GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({0, (float(n - 1) * 0.5f - float(i)) * RowStep});
    // the rows sit below the title, the card as tall as they need
    const float height = TitleRoom + float(n) * RowStep;
    if (engine::ui::RectTransform* card = _card.Get())
        card->SetSizeDelta({card->SizeDelta().x, height});
    if (auto* rect = rows->GetComponent<engine::ui::RectTransform>()) {
        rect->SetSizeDelta({RowSize.x, float(n) * RowStep});
        rect->SetAnchoredPosition({0, -70}); // under the title (its 200 units at the card's top)
    }
}

void PausePanel::Pause() {
    if (_paused || !_time || !InPlay())
        return;
    // Drops a waiting focus-loss timer, which could otherwise pause the game again just after a
    // quick resume.
    _focusPause.Dispose();
    _paused = true;
    // Must be read before the scale is set to 0. A slowed clock of 0.5 comes back as 0.5, while
    // one that already stands at 0 is stored as 1, so Resume can't leave the game stuck.
    _scaleBefore = _time->TimeScale() > 0 ? _time->TimeScale() : 1.0f;
    _time->SetTimeScale(0);
    if (auto* audio = game::Sound::AudioPlayer::Instance())
        audio->HoldEngineSound(true); // the engine falls silent with the stopped car
    // The sound may have been switched in the menu since the panel was last shown.
    ShowSoundState();
    if (auto* panel = _panel.Get())
        panel->GetGameObject().SetActive(true);
}

// Restarts the clock at once and leaves the panel's object active, so that Update can fade it out
// over the running game.
void PausePanel::Resume() {
    if (!_paused)
        return;
    _paused = false;
    if (_time)
        _time->SetTimeScale(_scaleBefore);
    if (auto* audio = game::Sound::AudioPlayer::Instance())
        audio->HoldEngineSound(false);
}

void PausePanel::ShowSoundState() {
    SoundSwitcher* switcher = _soundSwitcher.Get();
    // Reads ON when there is no switch to ask.
    if (DefaultTextReactiveButton* sound = _sound.Get())
        sound->SetText(!switcher || switcher->IsOn() ? "SOUND: ON" : "SOUND: OFF");
}

void PausePanel::Update() {
    if (!_time || !_input)
        return;
    if (_input->GetKeyDown(engine::input::Key::Escape)) {
        if (_paused)
            Resume();
        else
            Pause();
    }
    if (_paused && !InPlay())
        Resume(); // the stage ended under the panel (a quit, a reload): the clock runs again
    if (auto* button = _pauseButton.Get()) {
        const bool show = InPlay() && !_paused;
        if (button->GetGameObject().ActiveSelf() != show)
            button->GetGameObject().SetActive(show);
    }
    engine::ui::CanvasGroup* panel = _panel.Get();
    if (!panel)
        return;
    // the fade runs on unscaled time: the game's clock is stopped while the panel shows
    const float target = _paused ? 1.0f : 0.0f;
    // The share of the fade for this frame: 0.02 s of 0.2 s is 0.1, so ten such frames make a full
    // fade. The min and max below stop it at the target.
    const float step = _time->UnscaledDeltaTime() / FadeSeconds;
    const float alpha = panel->Alpha() < target ? std::min(panel->Alpha() + step, target)
                                                : std::max(panel->Alpha() - step, target);
    panel->SetAlpha(alpha);
    // Input follows the flag, not the alpha, so a panel that is fading out no longer takes
    // touches.
    panel->SetInteractable(_paused);
    panel->SetBlocksRaycasts(_paused);
    // Switched off only when fully faded, or the fade-out would be cut short.
    if (!_paused && alpha <= 0 && panel->GetGameObject().ActiveSelf())
        panel->GetGameObject().SetActive(false);
}

} // namespace game::UI
