#pragma once
// One entry of the sound table: a name the game plays and the clip behind it.
#include <memory>
#include <string>

namespace engine::audio {
class AudioClip;
}

namespace game::Sound {

struct SoundData {
    std::string Name;
    std::string ClipFile; // the clip's file, relative to the sounds' folder of the build ("sounds/Click.wav")
    std::shared_ptr<engine::audio::AudioClip> Clip;
};

} // namespace game::Sound
