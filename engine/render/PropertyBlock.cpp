/*
 * Maps property names to small ids for the whole process and keeps each block's colours in a short
 * list searched from the front.
 */
#include "engine/render/PropertyBlock.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine::render {

int PropertyBlock::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard<std::mutex> lock(mutex);
    // The size is read before the insertion, so ids start at 1. A known name keeps its first id.
    auto [it, added] = ids.try_emplace(std::string(name), int(ids.size()) + 1);
    return it->second;
}

int PropertyBlock::ColorId() {
    // Looked up once, so later calls skip the lock and the hashing.
    static const int id = PropertyToID("_Color");
    return id;
}

void PropertyBlock::SetColor(int id, const Color& color) {
    // Replacing in place keeps one entry per id.
    for (auto& [key, value] : _colors)
        if (key == id) {
            value = color;
            return;
        }
    _colors.emplace_back(id, color);
}

bool PropertyBlock::HasColor(int id) const {
    for (auto& [key, value] : _colors)
        if (key == id)
            return true;
    return false;
}

Color PropertyBlock::GetColor(int id, const Color& fallback) const {
    for (auto& [key, value] : _colors)
        if (key == id)
            return value;
    return fallback;
}

} // namespace engine::render
