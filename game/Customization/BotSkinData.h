#pragma once
// A body that bots may wear: `Id` is the position of a body in the catalogue's bodies list; `Name` is that
// body's template name, filled when the catalogue loads.
#include <string>

namespace game::Customization {

struct BotSkinData {
    std::string Name;
    int Id = 0;
};

} // namespace game::Customization
