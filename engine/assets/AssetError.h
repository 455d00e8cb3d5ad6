#pragma once
// A data asset that does not parse or validate: which file, which field (a path such as
// "Levels[3].Bots[0].AmountToSpawn"; empty for the text as a whole) and what was expected there.
#include <string>

namespace engine::assets {

struct AssetError {
    std::string file;
    std::string field;
    std::string expected;

    // "<file>: <field>: expected <expected>"
    std::string Message() const;
};

} // namespace engine::assets
