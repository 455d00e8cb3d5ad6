#pragma once
// The scene the game starts in, before "Main": the loading curtain and the audio sources, which both
// outlive every scene load (the project scope gets them as given instances), and the boot scene's own root
// object, which goes when "Main" replaces it. There is no camera: the opaque curtain covers the screen, so
// the frames of the load draw only the UI.
namespace engine::scene {
class World;
}
namespace engine::tween {
class TweenManager;
}
namespace game::Sound {
class AudioSourcesContainer;
}

namespace game::Infrastructure {

class Curtain;

class BootScene {
public:
    static constexpr const char* RootName = "Boot";
    static constexpr int CurtainSortingOrder = 1000; // above every other canvas

    struct Objects {
        Curtain& curtain;
        game::Sound::AudioSourcesContainer& audioSources;
    };
    static Objects Build(engine::scene::World& world, engine::tween::TweenManager& tweens);
    // The curtain alone: a full-screen cover (visible, blocking input) with the title and a progress bar.
    static Curtain& BuildCurtain(engine::scene::World& world, engine::tween::TweenManager& tweens);
};

} // namespace game::Infrastructure
