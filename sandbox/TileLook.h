#pragma once
// A sandbox tile: touched by the ball it flashes warm red through its renderer's property block and
// fades back to white over a few seconds. Its shared material never changes.
#include "engine/core/Color.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine::render {
class MeshRenderer;
}

namespace sandbox {

class TileLook : public engine::scene::Component {
public:
    static constexpr float FadeSeconds = 3.0f;
    static inline const engine::Color Touched = engine::Color::FromHex(0xf0452e);
    static inline const engine::Color Resting = engine::Color::FromHex(0xf4f5f7);

    void Touch();
    void ResetLook();
    bool IsTouched() const { return _fade < FadeSeconds; }

    void Awake() override;
    void Update() override;

private:
    void Write(const engine::Color& c);
    engine::render::MeshRenderer* _renderer = nullptr;
    engine::render::PropertyBlock _block;
    float _fade = FadeSeconds;
};

} // namespace sandbox
