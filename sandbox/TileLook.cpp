/*
 * Runs the fade on one timer, _fade: Touch zeroes it, Update advances it to FadeSeconds and then
 * stops writing, and Write sends every colour to the renderer found in Awake.
 */
#include "sandbox/TileLook.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace sandbox {

using namespace engine;

void TileLook::Awake() {
    _renderer = GetGameObject().GetComponent<render::MeshRenderer>();
}

void TileLook::Write(const Color& c) {
    if (!_renderer)
        return;
    _block.SetColor(render::PropertyBlock::ColorId(), c);
    _renderer->SetPropertyBlock(_block);
}

void TileLook::Touch() {
    _fade = 0;
    Write(Touched);
}

void TileLook::ResetLook() {
    _fade = FadeSeconds;
    Write(Resting);
}

void TileLook::Update() {
    if (_fade >= FadeSeconds)
        return;
    _fade += GetWorld().GetTime().DeltaTime();
    float t = _fade / FadeSeconds;
    // Squaring holds the red longer: at 1.5 s t is 0.5, yet the blend is only 0.25.
    Write(Color::Lerp(Touched, Resting, t * t));
}

} // namespace sandbox
