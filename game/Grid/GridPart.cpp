/*
 * Runs a tile's two transitions as independent pieces: a body tween for height, a colour tween
 * written through a property block, and timers for the delayed sink and the collider's return.
 * MakeRed and MakeDefault first call Cancel, so a new transition takes over from wherever the tile
 * stands. Callbacks reach the tile through a handle and check it, since they may fire after the
 * tile is gone.
 */
#include "game/Grid/GridPart.h"

#include "engine/core/Log.h"
#include "engine/physics/BodyTweens.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace game::Grid {

using namespace engine;

const Color GridPart::Red{1, 0, 0, 1};
const Color GridPart::White{1, 1, 1, 1};

int GridPart::ColorId() {
    static const int id = render::PropertyBlock::PropertyToID("_Color");
    return id;
}

void GridPart::SetParts(render::MeshRenderer* renderer, physics::Collider* collider,
                        physics::Rigidbody* rigidbody) {
    _renderer = renderer;
    _collider = collider;
    _rigidbody = rigidbody;
}

void GridPart::Awake() {
    FindParts();
}

// Fills just the pointers that are still null, so parts given through SetParts are kept and
// repeated calls are harmless.
void GridPart::FindParts() {
    scene::GameObject& go = GetGameObject();
    if (!_renderer)
        _renderer = go.GetComponent<render::MeshRenderer>();
    if (!_collider)
        _collider = go.GetComponent<physics::Collider>();
    if (!_rigidbody)
        _rigidbody = go.GetComponent<physics::Rigidbody>();
}

void GridPart::Init(render::MaterialPtr redMaterial, render::MaterialPtr whiteMaterial) {
    _redMaterial = std::move(redMaterial);
    _whiteMaterial = std::move(whiteMaterial);
    FindParts(); // the grid may init its tiles before their own Awake
    // the arena holds hundreds of tiles: the cheapest solver setting for each
    if (_rigidbody) {
        _rigidbody->SetSolverIterations(1);
        _rigidbody->SetSolverVelocityIterations(1);
    }
}

void GridPart::Start() {
    // Taken once, as the height MakeDefault returns to. Start must therefore run before the first
    // rise, and before anything has moved the tile.
    if (!_originKnown) {
        _originPos = GetTransform().Position();
        _originKnown = true;
    }
    _materialPropertyBlock.Clear();
}

void GridPart::OnDestroy() {
    Cancel();
    // Cancel leaves these timers alone, so the tile's end has to drop them separately.
    _colliderTimers.clear();
}

void GridPart::Cancel() {
    _compositeDisposable.Clear();
    _moveTween.Kill(false);
    _colorTween.Kill(false);
}

Color GridPart::MaterialColor() const {
    if (_renderer && _renderer->SharedMaterial())
        return _renderer->SharedMaterial()->color;
    return White;
}

Color GridPart::CurrentColor() const {
    return _renderer ? _renderer->DrawColor() : White;
}

// Writes to this renderer's property block because the material is shared: changing its colour
// would recolour every tile that uses it.
void GridPart::WriteColor(const Color& color) {
    if (!_renderer)
        return;
    _materialPropertyBlock.SetColor(ColorId(), color);
    _renderer->SetPropertyBlock(_materialPropertyBlock);
}

tween::Tween GridPart::TweenColor(const Color& to, float duration) {
    auto* tweens = GetWorld().Systems().Get<tween::TweenManager>();
    if (!tweens) {
        log::Error("GridPart {0}: no tween manager in this world", GetGameObject().Name());
        return {};
    }
    scene::Handle<GridPart> self(this);
    // The start value is the shared material's colour, not the one drawn now. A red transition cut
    // off before its material swap therefore gives white as the start of the next tween.
    tween::Tween t = tweens->To<Color>([self]() -> Color { return self ? self->MaterialColor() : White; },
                                       [self](const Color& c) {
                                           if (GridPart* p = self.Get())
                                               p->WriteColor(c);
                                       },
                                       to, duration);
    // Ties the tween to the tile's life, in addition to the checks inside the two callbacks.
    t.SetTarget([self] { return self.IsAlive(); });
    return t;
}

// onEnd follows the colour, not the sink. With colorSwitchSpeed 0.5, fallDelay 1 and fallSpeed 2,
// onEnd runs after 0.5 s and the tile reaches SunkHeight after about 3 s. A cancelled transition
// never calls it.
void GridPart::MakeRed(float colorSwitchSpeed, float fallDelay, float fallSpeed,
                       std::function<void()> onEnd) {
    Cancel();
    if (_collider)
        _collider->SetEnabled(false);

    auto* scheduler = GetWorld().Systems().Get<rx::FrameScheduler>();
    auto* tweens = GetWorld().Systems().Get<tween::TweenManager>();
    scene::Handle<GridPart> self(this);
    if (scheduler && tweens) {
        // Kept in the disposable so that Cancel can stop a sink that has not begun; once it
        // begins, _moveTween is what Cancel kills.
        _compositeDisposable.Add(scheduler->Timer(fallDelay, [self, tweens, fallSpeed] {
            GridPart* p = self.Get();
            if (!p || !p->_rigidbody)
                return;
            p->_moveTween = physics::BodyTweens::DoMoveY(*tweens, *p->_rigidbody, SunkHeight, fallSpeed);
            p->_moveTween.OnComplete([self] {
                if (GridPart* q = self.Get())
                    q->_hexDataEditor.IsLiftedUp = false;
            });
        }));
    }
    _colorTween = TweenColor(Red, colorSwitchSpeed);
    _colorTween.OnComplete([self, onEnd = std::move(onEnd)] {
        GridPart* p = self.Get();
        if (!p)
            return;
        // Besides the look, this makes MaterialColor return red, the right start for a later fade
        // to white.
        if (p->_renderer && p->_redMaterial)
            p->_renderer->SetSharedMaterial(p->_redMaterial);
        if (onEnd)
            onEnd();
    });
}

// The collider's return is timed from the end of the colour tween and does not wait for the rise.
// With colorSwitchSpeed 0.5 and liftSpeed 1, it comes back after about 0.6 s, while the tile is
// still moving.
void GridPart::MakeDefault(float colorSwitchSpeed, float liftSpeed, std::function<void()> onEnd) {
    Cancel();
    auto* scheduler = GetWorld().Systems().Get<rx::FrameScheduler>();
    auto* tweens = GetWorld().Systems().Get<tween::TweenManager>();
    scene::Handle<GridPart> self(this);
    if (_rigidbody && tweens) {
        _moveTween = physics::BodyTweens::DoMoveY(*tweens, *_rigidbody, _originPos.y, liftSpeed);
        _moveTween.OnComplete([self] {
            if (GridPart* p = self.Get())
                p->_hexDataEditor.IsLiftedUp = true;
        });
    }
    _colorTween = TweenColor(White, colorSwitchSpeed);
    _colorTween.OnComplete([self, scheduler, onEnd = std::move(onEnd)] {
        GridPart* p = self.Get();
        if (!p)
            return;
        if (p->_renderer && p->_whiteMaterial)
            p->_renderer->SetSharedMaterial(p->_whiteMaterial);
        if (!scheduler)
            return;
        // Clears out finished timers before adding one, so the list does not grow with every rise.
        std::erase_if(p->_colliderTimers, [](const auto& t) { return t->fired; });
        auto timer = std::make_shared<ColliderTimer>();
        // The callback is held by the timer's own handle, so a shared pointer here would form a
        // cycle and keep the timer alive for good.
        std::weak_ptr<ColliderTimer> weak = timer;
        timer->handle = scheduler->Timer(ColliderReturnDelay, [self, weak, onEnd] {
            if (auto t = weak.lock())
                t->fired = true; // the list drops it at the next rise
            GridPart* q = self.Get();
            if (!q)
                return;
            if (q->_collider)
                q->_collider->SetEnabled(true);
            if (onEnd)
                onEnd();
        });
        p->_colliderTimers.push_back(std::move(timer));
    });
}

} // namespace game::Grid
