#pragma once
// What the page build adds to the engine's run in a browser tab (built into the page build only):
//  - a hidden page gets no frames, so the moment it is hidden is reported at once as the application's
//    suspension (the game saves then, outside any frame), and every held key and touch is let go;
//  - each flush of the preference store is copied to the browser's persistent storage (IndexedDB);
//  - the page's safe-area insets (a phone's notch and rounded corners, re-read on every resize and
//    rotation) become the UI's safe area.
// The page's script (web/page.js) holds the other half: the storage copy and the insets.
#include "engine/core/FrameLoop.h"

namespace engine::input {
class Input;
}
namespace engine::platform {
class Application;
class PreferenceStore;
} // namespace engine::platform
namespace engine::ui {
class UiSystem;
}

namespace engine::runtime {

class WebPage {
public:
    WebPage(platform::Application& app, ui::UiSystem& ui, input::Input& input,
            platform::PreferenceStore* prefs);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    void PageHidden();
    // Reads the page's current insets (pixels of the canvas) and passes a change to the UI.
    void ReadSafeArea();

private:
    platform::Application& _app;
    ui::UiSystem& _ui;
    input::Input& _input;
    platform::PreferenceStore* _prefs; // the engine's, which outlives the page hooks
    int _insets[4] = {-1, -1, -1, -1};
    FrameHook _safeAreaHook;
};

} // namespace engine::runtime
