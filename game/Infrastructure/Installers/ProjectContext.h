#pragma once
// The given instances of the project scope: the settings asset, the sound and effects tables (loaded at
// start), the boot scene's objects that outlive every scene load (the curtain, the audio sources), and the
// size of the body and wheel catalogue for the save's repairs.
#include "game/Infrastructure/SaveDataSerializer.h"

namespace game::Core {
class FxContainer;
class GameSettings;
} // namespace game::Core
namespace game::Sound {
class AudioSourcesContainer;
class SoundsContainer;
} // namespace game::Sound
namespace game::Infrastructure {
class Curtain;
}

namespace game::Infrastructure::Installers {

struct ProjectContext {
    game::Core::GameSettings& gameSettings;
    game::Sound::SoundsContainer& soundsContainer;
    game::Sound::AudioSourcesContainer& audioSourcesContainer;
    Curtain& curtain;
    game::Core::FxContainer& fxContainer;
    // the body and wheel catalogue's size: saved item ids are repaired against it
    SaveDataSerializer::CatalogueSize catalogue{};
};

} // namespace game::Infrastructure::Installers
