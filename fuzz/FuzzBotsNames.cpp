// Any bot-names text must load or be refused with a message, never crash; a refused text leaves the
// list as it was, an accepted one holds only non-empty names.
#include "game/Bots/BotsNameContainer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::Bots::BotsNameContainer names({"Before"});
    auto error = game::Bots::BotsNameContainer::LoadFromText(text, "BotsNameContainer.json", names);
    if (error) {
        if (error->empty() || names.Names().size() != 1 || names.Names()[0] != "Before")
            std::abort();
        return 0;
    }
    if (names.Names().empty())
        std::abort();
    for (const auto& name : names.Names())
        if (name.empty())
            std::abort();
    return 0;
}
