#pragma once
// The UI's per-frame driver. In the input phase (after the input update) it lays the canvases out and
// routes this frame's touches; in the render phase (before the renderer draws) it lays out again and
// builds the draw list: Images and Texts become vertices for the UI shader (analytic shapes and SDF text,
// crisp at any window size), batched per image and clip. A canvas is laid out only when something in
// its hierarchy changed since its last pass (Transform::TreeVersion: objects added, removed, reordered,
// shown or hidden; rectangles resized; layout settings) or the screen, the safe area or the dpi did.
// It registers itself in the World's systems; canvases join it when they are enabled (so the UI never
// scans the whole scene).
#include "engine/core/FrameLoop.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEventSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::input {
class Input;
}
namespace engine::scene {
class World;
}

namespace engine::ui {

class Canvas;
class Font;

class UiSystem {
public:
    UiSystem(scene::World& world, input::Input* input);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void Attach(FrameLoop& loop);
    void Detach();

    // Drawable size in pixels. A 0 x 0 (minimised) window keeps the last valid size and skips layout.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }
    // Insets in pixels from the left, top, right and bottom edges (a phone's notch and corners), for every
    // canvas from the next layout on (until then a canvas keeps what it was given itself).
    void SetSafeArea(float left, float top, float right, float bottom);
    void SetDpi(float dpi);
    float Dpi() const { return _dpi; }

    void SetDefaultFont(std::shared_ptr<Font> font) { _font = std::move(font); }
    Font* DefaultFont() const { return _font.get(); }
    // Loads the default font; false and a log line when it cannot.
    bool LoadDefaultFont(const std::string& path);

    // Lays out every canvas that changed: canvas sizes, safe areas, anchored positions, layout groups (top
    // down). A canvas with nothing new is left as it is.
    void Layout();
    // Canvas layout passes run so far (one per canvas laid out), for tests and benchmarks.
    int64_t CanvasLayouts() const { return _canvasLayouts; }
    const render::UiDrawList& BuildDrawList();
    // Without a window the render phase neither lays out nor builds the draw list; the layout still
    // runs whenever a pointer (real or simulated) needs it.
    void SetDrawing(bool drawing) { _drawing = drawing; }
    const render::UiDrawList& DrawList() const { return _drawList; }

    UiEventSystem& Events() { return _events; }

    // Canvas components join when first enabled; destroyed ones drop out by themselves.
    void Register(Canvas& canvas);
    // The enabled root canvases in drawing order.
    std::vector<Canvas*> RootCanvases() const;

    // Logs one line per active button smaller than 48 dp on screen; returns how many there are.
    int CheckTouchTargets() const;

private:
    // What every canvas's layout depends on from outside its hierarchy.
    struct Screen {
        int width = 0, height = 0;
        float insets[4] = {0, 0, 0, 0};
        bool safeAreaSet = false;
        float dpi = 0;
        bool operator==(const Screen&) const = default;
    };
    struct LaidOut {
        scene::Handle<Canvas> canvas;
        uint64_t tree = 0; // the hierarchy's TreeVersion when the pass started
    };

    scene::World& _world;
    input::Input* _input; // an engine system made before this one
    UiEventSystem _events;
    render::UiDrawList _drawList;
    std::vector<scene::Handle<Canvas>> _canvases;
    std::shared_ptr<Font> _font;
    int _width = 1080, _height = 1920;
    float _insets[4] = {0, 0, 0, 0};
    bool _safeAreaSet = false;
    bool _drawing = true;
    float _dpi = 160;
    Screen _laidScreen;
    std::vector<LaidOut> _laidOut;
    int64_t _canvasLayouts = 0;
    FrameLoop* _loop = nullptr; // the application's loop, which outlives every system
    FrameHook _hooks[2];
};

} // namespace engine::ui
