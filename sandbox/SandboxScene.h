#pragma once
// What the sandbox shows: a lit arena of hex tiles over water, a ball to roll (tiles it touches light
// up through their property blocks), cars circling with trails, a fountain of particles, and a UI panel
// with text, a fading canvas group and a button with a click sound.
#include "engine/core/FrameLoop.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/rx/Disposable.h"
#include "sandbox/SandboxOptions.h"

#include <string>
#include <vector>

namespace engine::scene {
class World;
class GameObject;
} // namespace engine::scene
namespace engine::render {
class Renderer;
}
namespace engine::ui {
class UiSystem;
class Text;
class RectTransform;
} // namespace engine::ui
namespace engine::audio {
class AudioSource;
}

namespace sandbox {

class BallController;
class TileLook;

class SandboxScene {
public:
    SandboxScene(engine::scene::World& world, engine::render::Renderer& renderer, engine::ui::UiSystem& ui,
                 const SandboxOptions& options);
    ~SandboxScene();

    void Build();
    void ResetTiles();

    // "tile X Y" lines for tiles drawn in the open and "ui X Y R G B" for an opaque UI swatch, in
    // pixels with the origin at the top-left (as in the PNG). The visual test reads them.
    bool WriteProbes(const std::string& path) const;
    // Draw calls spent on the tiles in the last frame (the main pass and the shadow pass).
    int TileDrawCalls() const;
    void DrawDevPanel(const engine::render::RenderStats& stats);

    // A file generated or copied into the build's assets folder at build time.
    static std::string AssetPath(const std::string& relative);

private:
    void BuildArena();
    void BuildBall();
    void BuildCars();
    void BuildFountain();
    void BuildUi();
    void RefreshStatus();

    engine::scene::World& _world;
    engine::render::Renderer& _renderer;
    engine::ui::UiSystem& _ui;
    SandboxOptions _options;
    engine::render::MeshPtr _tileMesh;
    std::vector<TileLook*> _tiles;
    engine::scene::GameObject* _ball = nullptr;
    BallController* _ballController = nullptr;
    engine::ui::Text* _status = nullptr;
    engine::ui::RectTransform* _swatch = nullptr;
    engine::audio::AudioSource* _click = nullptr;
    engine::rx::Disposable _clickSubscription;
    engine::FrameHook _statusHook;
    int _shownCount = -1;
};

} // namespace sandbox
