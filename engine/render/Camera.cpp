/*
 * Joins a scene object's transform and lens settings to the CameraMath functions, and lists the
 * camera with the Renderer while it is enabled. Matrices are computed anew on each call, so
 * changed fields take effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine::render {

// Covers a camera destroyed while still listed, which would leave the renderer with a dangling
// entry.
Camera::~Camera() {
    if (_renderer)
        _renderer->Unregister(*this);
}

int Camera::PixelWidth() const {
    // The renderer that lists this camera comes first, then the world's, so a disabled camera
    // still gets the real screen size.
    if (Renderer* r = _renderer ? _renderer : GetWorld().Systems().Get<Renderer>())
        return r->ScreenWidth();
    return _fallbackWidth;
}

int Camera::PixelHeight() const {
    if (Renderer* r = _renderer ? _renderer : GetWorld().Systems().Get<Renderer>())
        return r->ScreenHeight();
    return _fallbackHeight;
}

void Camera::SetFallbackPixelSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    _fallbackWidth = width;
    _fallbackHeight = height;
}

Mat4 Camera::ViewMatrix() const {
    const scene::Transform& t = GetTransform();
    return CameraMath::View(t.Position(), t.Rotation());
}

Mat4 Camera::ProjectionMatrix() const {
    return CameraMath::Projection(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const scene::Transform& t = GetTransform();
    // The view matrix stands on the right, so it is applied to the point first.
    return CameraMath::WorldToScreen(ProjectionMatrix() * ViewMatrix(), t.Position(), t.Forward(), world,
                                     PixelWidth(), PixelHeight());
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    return CameraMath::ScreenPointToRay(ProjectionMatrix() * ViewMatrix(), screen, PixelWidth(),
                                        PixelHeight());
}

void Camera::OnEnable() {
    if (Renderer* r = GetWorld().Systems().Get<Renderer>())
        r->Register(*this);
}

void Camera::OnDisable() {
    // Uses the stored pointer and not a fresh lookup, so the camera leaves the renderer that
    // listed it.
    if (_renderer)
        _renderer->Unregister(*this);
}

} // namespace engine::render
