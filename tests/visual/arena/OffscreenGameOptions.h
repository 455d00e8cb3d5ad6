#pragma once
// The engine options of a picture test that runs the real game in a hidden window (SDL's offscreen driver
// on Mesa): the given size, vsync off, seed 7, and a save folder of the test's own under the temp folder.
#include "engine/runtime/Engine.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tests::visual {

inline engine::runtime::EngineOptions OffscreenGameOptions(const std::string& name, int width, int height) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("hd-" + name + "-visual-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return engine::runtime::EngineOptions::HiddenWindow(width, height, 7, dir);
}

} // namespace tests::visual
