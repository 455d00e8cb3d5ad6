#pragma once
// One floor tile: a renderer, the tagged trigger `_collider` that the cars' tile triggers see, and the
// kinematic body that every movement goes through. Two looks (white, red) and two transitions:
//   MakeRed      collider off at once, colour to red over colorSwitchSpeed (then the red material and
//                onEnd), sinking to height -2 over fallSpeed starting fallDelay after the call;
//   MakeDefault  rise to the start height over liftSpeed and colour to white (then the white material and,
//                0.1 s later, the collider back on and onEnd).
// Each call cancels the transition that was running (pending sink, move and colour tweens; no completion
// actions run). The 0.1 s collider timer of MakeDefault is not cancelled by a later call.
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/Grid/HexData.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::render {
class MeshRenderer;
}
namespace engine::physics {
class Collider;
class Rigidbody;
} // namespace engine::physics

namespace game::Grid {

class GridPart : public engine::scene::Component {
public:
    static constexpr const char* Tag = "GridPart";
    static constexpr float SunkHeight = -2.0f;
    static constexpr float ColliderReturnDelay = 0.1f;
    static const engine::Color Red;
    static const engine::Color White;

    // The parts a tile is made of (the arena builder passes them; without a call Awake finds them on the
    // tile's own object).
    void SetParts(engine::render::MeshRenderer* renderer, engine::physics::Collider* collider,
                  engine::physics::Rigidbody* rigidbody);

    void Init(engine::render::MaterialPtr redMaterial, engine::render::MaterialPtr whiteMaterial);
    void MakeRed(float colorSwitchSpeed, float fallDelay, float fallSpeed, std::function<void()> onEnd);
    void MakeDefault(float colorSwitchSpeed, float liftSpeed, std::function<void()> onEnd);

    void SetupEditor(const HexData& hexData) { _hexDataEditor = hexData; }
    HexData& GetHexData() { return _hexDataEditor; }
    const HexData& GetHexData() const { return _hexDataEditor; }
    const HexData& HexDataEditor() const { return _hexDataEditor; }

    engine::render::MeshRenderer* Renderer() const { return _renderer; }
    engine::physics::Collider* Collider() const { return _collider; }
    engine::physics::Rigidbody* Rigidbody() const { return _rigidbody; }
    engine::Vec3 OriginPos() const { return _originPos; }
    // The colour drawn now (the property block's, else the material's).
    engine::Color CurrentColor() const;
    bool IsColorTweening() const { return _colorTween.IsActive(); }
    bool IsMoving() const { return _moveTween.IsActive(); }
    bool HasPendingSink() const { return _compositeDisposable.Count() > 0; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindParts();
    void Cancel();
    engine::Color MaterialColor() const;
    engine::tween::Tween TweenColor(const engine::Color& to, float duration);
    void WriteColor(const engine::Color& color);

    // the tile's own components, on the same object and never removed apart from it
    engine::render::MeshRenderer* _renderer = nullptr;
    engine::physics::Collider* _collider = nullptr;
    engine::physics::Rigidbody* _rigidbody = nullptr;
    engine::render::MaterialPtr _redMaterial, _whiteMaterial;
    engine::Vec3 _originPos{0, 0, 0};
    bool _originKnown = false;
    HexData _hexDataEditor;
    engine::tween::Tween _colorTween;
    engine::tween::Tween _moveTween;
    engine::rx::CompositeDisposable _compositeDisposable; // the pending sink of MakeRed
    // MakeDefault's collider timers: nothing cancels them but the tile's end; fired ones are dropped
    struct ColliderTimer {
        engine::rx::Disposable handle;
        bool fired = false;
    };
    std::vector<std::shared_ptr<ColliderTimer>> _colliderTimers;
    engine::render::PropertyBlock _materialPropertyBlock;
    static int ColorId();
};

} // namespace game::Grid
