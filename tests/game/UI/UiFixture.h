/*
 * Builds a headless TestWorld, then the sounds, the pool of audio sources, the player over both
 * and one canvas, and runs a frame before the test body starts. A test puts widgets under Root,
 * presses them through Click and reads from Playing which effect clips are sounding. The raw
 * pointers refer to things created in the world of tw.
 */
#pragma once
// A headless world with an audio player (so clicks can be heard or not) and a canvas to put widgets on.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/Sound/AudioPlayer.h"
#include "game/Sound/AudioSourcesContainer.h"
#include "game/Sound/MyAudioSource.h"
#include "game/Sound/SoundsContainer.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <optional>
#include <string>

namespace uitest {

class UiFixture {
public:
    explicit UiFixture(tests::support::TestWorldOptions options = {}) : tw(options) {
        // Every required name gets a clip: 2000 samples at a rate of 8000 last 0.25 s, so Playing
        // has to be asked soon after a click.
        for (const char* name : game::Sound::SoundsContainer::RequiredNames)
            sounds.Add({name, "",
                        engine::audio::AudioClip::FromSamples(name, 8000, std::vector<float>(2000, 0.1f))});
        sources = &game::Sound::AudioSourcesContainer::Create(tw.World(), 3, 0.8f);
        player.emplace(sounds, *sources, tw.Engine().Tweens());
        canvas = &engine::ui::UiFactory::CreateCanvas(tw.World(), "Canvas");
        tw.Step();
    }
    // How many effect sources play a clip of this name.
    int Playing(const std::string& clip) const {
        const auto& pool = sources->AdditionalAudioSources();
        // Counts sources, not clips: one clip on two sources gives 2. The clip is tested for null
        // before its name is read.
        return int(std::count_if(pool.begin(), pool.end(), [&](game::Sound::MyAudioSource* s) {
            return s->IsPlaying() && s->Source()->Clip() && s->Source()->Clip()->Name() == clip;
        }));
    }
    bool Click(engine::ui::Button& button) { return tw.Engine().Ui().Events().SimulateClick(button); }
    engine::scene::Transform& Root() { return canvas->GetTransform(); }

    // Declared first and so destroyed last, after the player that was given its tweens.
    tests::support::TestWorld tw;
    game::Sound::SoundsContainer sounds;
    game::Sound::AudioSourcesContainer* sources = nullptr;
    // Optional because it needs the sources, which exist only once the constructor body has
    // created them.
    std::optional<game::Sound::AudioPlayer> player;
    engine::ui::Canvas* canvas = nullptr;
};

} // namespace uitest
