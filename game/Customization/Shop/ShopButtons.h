#pragma once
// The shop's buttons with their own click sounds: a card plays the skin-select sound, the buy button the
// skin-buy sound.
#include "game/Sound/AudioPlayer.h"
#include "game/UI/DefaultTextReactiveButton.h"

namespace game::Customization {

class SkinUiReactiveButton : public game::UI::DefaultTextReactiveButton {
public:
    void PlayClickSound() override {
        if (auto* audio = game::Sound::AudioPlayer::Instance())
            audio->PlaySkinSelect();
    }
};

class SkinBuyButton : public game::UI::DefaultTextReactiveButton {
public:
    void PlayClickSound() override {
        if (auto* audio = game::Sound::AudioPlayer::Instance())
            audio->PlaySkinBuy();
    }
};

} // namespace game::Customization
