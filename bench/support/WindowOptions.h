#pragma once
// The engine options of a benchmark that runs the real game in a hidden window: the given size and seed,
// vsync off, and its store in the given folder.
#include "engine/runtime/Engine.h"

#include <cstdint>
#include <filesystem>

namespace bench {

inline engine::runtime::EngineOptions HiddenWindowOptions(int width, int height, uint64_t seed,
                                                          const std::filesystem::path& saveDir) {
    engine::runtime::EngineOptions o;
    o.headless = false;
    o.hiddenWindow = true;
    o.vsync = false;
    o.width = width;
    o.height = height;
    o.seed = seed;
    o.saveDir = saveDir;
    return o;
}

} // namespace bench
