#pragma once
// The sound on/off button of the menu. On at start as the save says; each click flips it (the click
// sound plays before the switch, so switching off is heard and switching on is silent) and writes the
// new state into the saved record, stored at the next save moment. Switching on starts the engine loop
// when it is not playing (the game began with sound off).
#include "engine/di/IInjectable.h"
#include "engine/rx/Disposable.h"
#include "game/Infrastructure/IPlayerDataInitializeListener.h"
#include "game/UI/SwitcherDefaultReactiveButton.h"

namespace game::Infrastructure {
class ISaveDataService;
}

namespace game::UI {

class SoundSwitcher : public SwitcherDefaultReactiveButton,
                      public game::Infrastructure::IPlayerDataInitializeListener,
                      public engine::di::IInjectable {
public:
    void Inject(engine::di::Resolver& resolver) override;
    void Init(game::Infrastructure::ISaveDataService* saveDataService) { _saveDataService = saveDataService; }

    void Handle(bool isOn) override;
    // What a click does (the pause panel's sound row calls it too).
    void Toggle();
    void PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) override;

    void Start() override;
    void OnDestroy() override;

private:
    game::Infrastructure::ISaveDataService* _saveDataService = nullptr; // a project service
    engine::rx::Disposable _clicks;
};

} // namespace game::UI
