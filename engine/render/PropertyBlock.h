#pragma once
// Per-renderer overrides of material properties, by property id. The renderer draws "_Color" from
// its block when the block has it, else the material's colour. Writing a block never touches the
// shared material, so it changes one renderer only.
#include "engine/core/Color.h"

#include <string_view>
#include <utility>
#include <vector>

namespace engine::render {

class PropertyBlock {
public:
    // Same id for the same name for the whole run ("_Color" is ColorId()).
    static int PropertyToID(std::string_view name);
    static int ColorId();

    void SetColor(int id, const Color& color);
    void SetColor(std::string_view name, const Color& color) { SetColor(PropertyToID(name), color); }
    bool HasColor(int id) const;
    // The stored colour, or `fallback` when the block has none under that id.
    Color GetColor(int id, const Color& fallback = Color::White()) const;
    void Clear() { _colors.clear(); }
    bool IsEmpty() const { return _colors.empty(); }

private:
    std::vector<std::pair<int, Color>> _colors;
};

} // namespace engine::render
