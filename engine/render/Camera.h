#pragma once
// The scene's eye. Field of view is vertical, in degrees; aspect = drawable width / height. Screen
// points are pixels with the origin at the lower-left corner. The pixel size comes from the Renderer
// (the window's drawable size); without one it is the camera's own fallback size.
#include "engine/core/Color.h"
#include "engine/render/CameraMath.h"
#include "engine/scene/Component.h"
#include "engine/scene/IScreenCamera.h"

namespace engine::render {

class Renderer;

class Camera : public scene::Component, public scene::IScreenCamera {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int depth = 0; // the enabled camera with the lowest depth draws the frame

    Vec3 WorldToScreenPoint(const Vec3& world) const override;
    Ray ScreenPointToRay(const Vec3& screen) const;
    int PixelWidth() const override;
    int PixelHeight() const override;
    float Aspect() const { return CameraMath::Aspect(PixelWidth(), PixelHeight()); }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // Used when no Renderer is set in the world's systems (tests, tools). 0 x 0 keeps the last size.
    void SetFallbackPixelSize(int width, int height);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    Renderer* _renderer = nullptr; // set while listed there; the renderer outlives every scene
    size_t _renderSlot = 0;
    int _fallbackWidth = 1080;
    int _fallbackHeight = 1920;
};

} // namespace engine::render
