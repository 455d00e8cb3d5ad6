#include "engine/render/DevOverlay.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>

#if HD_DEV_TOOLS
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#endif

namespace engine::render {

DevOverlay::~DevOverlay() {
#if HD_DEV_TOOLS
    if (_ready) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
#endif
}

bool DevOverlay::Init(SDL_Window* window, void* glContext) {
#if HD_DEV_TOOLS
    if (_ready || !window || !glContext)
        return _ready;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no imgui.ini next to the player's files
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        log::Warning("Developer overlay unavailable: ImGui did not start");
        ImGui::DestroyContext();
        return false;
    }
    _window = window;
    _ready = true;
    return true;
#else
    return false;
#endif
}

void DevOverlay::HandleEvent(const SDL_Event& event) {
#if HD_DEV_TOOLS
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
        _visible = !_visible;
        return;
    }
    if (_ready && _visible)
        ImGui_ImplSDL2_ProcessEvent(&event);
#endif
}

DevOverlay::Slot DevOverlay::PanelSlot(int index, float displayWidth, float displayHeight) {
    const float step = PanelWidth + Margin;
    const int columns = std::max(1, int((displayWidth - Margin) / step));
    const int row = std::max(index, 0) / columns, column = std::max(index, 0) % columns;
    Slot slot;
    slot.width = std::min(PanelWidth, std::max(displayWidth - 2 * Margin, 100.0f));
    slot.height = std::min(PanelHeight, std::max(displayHeight - 2 * Margin, 100.0f));
    slot.x = Margin + float(column) * step;
    // rows past the display's height start over at the top, a little to the right
    const int rowsThatFit = std::max(1, int((displayHeight - Margin) / (PanelHeight + Margin)));
    const int pass = row / rowsThatFit; // how many times the rows have started over
    slot.y = Margin + float(row % rowsThatFit) * (PanelHeight + Margin);
    slot.x += float(pass) * 30.0f;
    return slot;
}

void DevOverlay::AddPanel(std::string name, std::function<void()> draw) {
    RemovePanel(name);
    _panels.push_back({std::move(name), std::move(draw)});
}

void DevOverlay::RemovePanel(const std::string& name) {
    std::erase_if(_panels, [&](const Panel& p) { return p.name == name; });
}

void DevOverlay::Draw() {
#if HD_DEV_TOOLS
    if (!_ready || !_visible)
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    auto panels = _panels; // a panel may add or remove panels
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    for (size_t i = 0; i < panels.size(); ++i) {
        Panel& p = panels[i];
        // each opens in its own place the first time (ImGui stacks new windows on one spot); moved by
        // hand, it stays where it was put
        const Slot slot = PanelSlot(int(i), display.x, display.y);
        ImGui::SetNextWindowPos({slot.x, slot.y}, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize({slot.width, slot.height}, ImGuiCond_FirstUseEver);
        if (ImGui::Begin(p.name.c_str()))
            p.draw();
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
#endif
}

} // namespace engine::render
