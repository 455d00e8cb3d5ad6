#pragma once
// Pausing a stage: Escape, the small pause button in the corner during play, or the window losing focus
// during play (just after the 0.1-s save that the loss starts) stop the game's clock (time scale 0) and
// show the pause panel: RESUME, the sound switch (the menu's own switch does the work, so the saved state
// and the engine loop follow it) and any rows added later (AddButton). Escape or RESUME go on where the
// stage stood. The engine loop is silent while paused. The panel fades on unscaled time. Outside play (menus,
// the finish) nothing pauses.
//
// Built by PausePanelBuilder; the scene's injection gives it the application, the clock and the player.
#include "engine/di/IInjectable.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>

namespace engine {
class Time;
}
namespace engine::platform {
class Application;
}
namespace engine::input {
class Input;
}
namespace engine::rx {
class FrameScheduler;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace game::PlayerLogic {
class Player;
}

namespace game::UI {

class DefaultReactiveButton;
class DefaultTextReactiveButton;
class SoundSwitcher;

class PausePanel : public engine::scene::Component, public engine::di::IInjectable {
public:
    static constexpr float FadeSeconds = 0.2f;
    // after the focus-loss save of the level state (0.1 s), so the save is of the running game
    static constexpr double FocusPauseDelay = 0.11;

    struct Parts {
        engine::ui::CanvasGroup* panel = nullptr;     // the dimmed screen with the card
        engine::ui::RectTransform* card = nullptr;    // grows with the rows
        engine::scene::Transform* rows = nullptr;     // the card's buttons, top to bottom
        DefaultReactiveButton* pauseButton = nullptr; // the corner button shown in play
        DefaultTextReactiveButton* resume = nullptr;
        DefaultTextReactiveButton* sound = nullptr;
    };
    void SetParts(const Parts& parts);

    void Inject(engine::di::Resolver& resolver) override;
    void Init(engine::platform::Application& app, engine::Time& time, engine::input::Input& input,
              engine::rx::FrameScheduler& scheduler, game::PlayerLogic::Player& player,
              SoundSwitcher* soundSwitcher);

    // A further row of the card, under the ones there (e.g. a graphics-quality choice): a text button of
    // the panel's look; its clicks are the caller's to handle.
    DefaultTextReactiveButton& AddButton(const std::string& name, const std::string& label);

    void Pause();
    void Resume();
    bool IsPaused() const { return _paused; }
    // A stage is being played: the player's car is out and steerable.
    bool InPlay() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSoundState();
    void Relayout();

    // engine systems: made before and destroyed after every scene
    engine::platform::Application* _app = nullptr;
    engine::Time* _time = nullptr;
    engine::input::Input* _input = nullptr;
    engine::rx::FrameScheduler* _scheduler = nullptr;
    engine::scene::Handle<game::PlayerLogic::Player> _player;
    engine::scene::Handle<SoundSwitcher> _soundSwitcher;
    engine::scene::Handle<engine::ui::CanvasGroup> _panel;
    engine::scene::Handle<engine::scene::GameObject> _rows;
    engine::scene::Handle<engine::ui::RectTransform> _card;
    engine::scene::Handle<DefaultReactiveButton> _pauseButton;
    engine::scene::Handle<DefaultTextReactiveButton> _resume, _sound;
    bool _paused = false;
    float _scaleBefore = 1;
    uint64_t _focusListener = 0;
    engine::rx::Disposable _focusPause;
    engine::rx::CompositeDisposable _clicks;
};

} // namespace game::UI
