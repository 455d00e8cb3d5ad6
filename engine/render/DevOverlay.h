#pragma once
// Developer overlay (Dear ImGui on SDL2 + OpenGL 3): F1 shows or hides it; game code adds panels with
// AddPanel. Built only with HD_DEV_TOOLS (the release preset turns it off): there every call does nothing,
// so callers need no #ifs. Never the player's UI.
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine::render {

class DevOverlay {
public:
    DevOverlay() = default;
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // False when developer tools are compiled out or ImGui cannot start.
    bool Init(SDL_Window* window, void* glContext);
    static constexpr bool CompiledIn() {
#if HD_DEV_TOOLS
        return true;
#else
        return false;
#endif
    }

    // F1 toggles; while visible, ImGui also gets the event.
    void HandleEvent(const SDL_Event& event);
    void AddPanel(std::string name, std::function<void()> draw);
    void RemovePanel(const std::string& name);
    size_t PanelCount() const {
        return _panels.size();
    }

    bool Visible() const {
        return _visible;
    }
    void SetVisible(bool visible) {
        _visible = visible;
    }
    // Draws the panels over the frame (call after the scene and the UI, before the swap).
    void Draw();

    // Where panel `index` first opens on a display of that size: side by side from the top-left corner,
    // in columns of PanelWidth, a new row of them when the display's width is used up.
    struct Slot {
        float x = 0, y = 0, width = 0, height = 0;
    };
    static constexpr float PanelWidth = 340, PanelHeight = 320, Margin = 10;
    static Slot PanelSlot(int index, float displayWidth, float displayHeight);

private:
    struct Panel {
        std::string name;
        std::function<void()> draw;
    };
    std::vector<Panel> _panels;
    bool _ready = false;
    bool _visible = false;
    SDL_Window* _window = nullptr;
};

} // namespace engine::render
