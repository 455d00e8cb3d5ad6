#include "engine/runtime/WebPage.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/UiSystem.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine::runtime {

namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    if (event->hidden)
        static_cast<WebPage*>(self)->PageHidden();
    return EM_FALSE;
}

} // namespace

WebPage::WebPage(platform::Application& app, ui::UiSystem& ui, input::Input& input,
                 platform::PreferenceStore* prefs)
    : _app(app), _ui(ui), _input(input), _prefs(prefs) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    if (_prefs) {
        // The page's script copies the save folder to IndexedDB in one transaction, so a copy cut off by
        // the tab closing leaves the previous copy whole (the files' own temp/backup rules hold inside it).
        _prefs->SetOnWritten([] {
            EM_ASM({
                if (Module.hdPersist)
                    Module.hdPersist();
            });
        });
    }
    // first in the input phase, before the screen size is applied and the UI lays out
    _safeAreaHook = _app.Loop().Add(
        FramePhase::Input, [this] { ReadSafeArea(); }, -101);
}

WebPage::~WebPage() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (_prefs)
        _prefs->SetOnWritten({});
}

void WebPage::PageHidden() {
    log::Info("The page is hidden: saving now");
    _input.ReleaseAll();
    _app.ReportSuspending();
}

void WebPage::ReadSafeArea() {
    int now[4];
    for (int i = 0; i < 4; ++i)
        now[i] = EM_ASM_INT(
            {
                var a = Module.hdSafeArea;
                return a && a.length == 4 ? Math.max(0, Math.round(a[$0])) : 0;
            },
            i);
    if (now[0] == _insets[0] && now[1] == _insets[1] && now[2] == _insets[2] && now[3] == _insets[3])
        return;
    for (int i = 0; i < 4; ++i)
        _insets[i] = now[i];
    _ui.SetSafeArea(float(now[0]), float(now[1]), float(now[2]), float(now[3]));
}

} // namespace engine::runtime
