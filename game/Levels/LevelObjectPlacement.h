#pragma once
// One object a level places: a registered template (a LevelObjectTemplates name), put on the floor at
// Position (x, z) turned by Yaw degrees, or where the template puts itself when no position is given;
// a trampoline's throw may be set per placement (Force, an impulse; Pitch, degrees above the floor).
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace game::Levels {

struct LevelObjectPlacement {
    std::string Template;
    std::optional<engine::Vec2> Position;
    float Yaw = 0;
    std::optional<float> Force;
    std::optional<float> Pitch;

    LevelObjectPlacement() = default;
    LevelObjectPlacement(std::string templateName)
        : Template(std::move(templateName)) {} // NOLINT: a bare name
    bool operator==(const LevelObjectPlacement&) const = default;
};

} // namespace game::Levels
