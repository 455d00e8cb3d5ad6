/*
 * Builds the one-line error text, with `<text>` for an empty file name and no empty field part.
 */
#include "engine/assets/AssetError.h"

namespace engine::assets {

std::string AssetError::Message() const {
    std::string where = file.empty() ? std::string("<text>") : file;
    if (!field.empty())
        where += ": " + field;
    return where + ": expected " + expected;
}

} // namespace engine::assets
