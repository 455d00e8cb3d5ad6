#include "game/UI/SoundSwitcher.h"

#include "engine/di/Scope.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Sound/AudioPlayer.h"

namespace game::UI {

void SoundSwitcher::Inject(engine::di::Resolver& resolver) {
    Init(resolver.TryResolve<game::Infrastructure::ISaveDataService>());
}

void SoundSwitcher::Start() {
    _clicks = Clicked().Subscribe([this] { Toggle(); });
}

void SoundSwitcher::Toggle() {
    bool isOn = !IsOn();
    Handle(isOn);
    // Unmuting never starts a loop that is not playing, and with sound off since the start the engine
    // loop never began: start it as a start with sound on does, so the next stage is heard.
    if (auto* player = game::Sound::AudioPlayer::Instance();
        player && isOn && !player->IsEngineSoundPlaying())
        player->ToggleEngineSound(true);
    // players expect the switch to stay where they left it
    if (_saveDataService)
        _saveDataService->PreSaveGameData([isOn](auto& data) { data.IsSoundOn = isOn; });
}

void SoundSwitcher::OnDestroy() {
    _clicks.Dispose();
    SwitcherDefaultReactiveButton::OnDestroy();
}

void SoundSwitcher::Handle(bool isOn) {
    if (auto* player = game::Sound::AudioPlayer::Instance()) {
        player->ToggleAdditionalVolume(!isOn);
        player->ToggleEngineVolume(!isOn);
    }
    SwitcherDefaultReactiveButton::Handle(isOn);
}

void SoundSwitcher::PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) {
    Handle(gamePlayerData.IsSoundOn);
    if (auto* player = game::Sound::AudioPlayer::Instance())
        player->ToggleEngineSound(gamePlayerData.IsSoundOn);
}

} // namespace game::UI
