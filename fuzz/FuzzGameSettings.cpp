// Any settings text must load or be refused with a message, never crash; a refused text leaves the
// record as it was.
#include "game/Core/GameSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::Core::GameSettings settings;
    auto error = game::Core::GameSettings::LoadFromText(text, "GameSettings.json", settings);
    if (error) {
        if (error->empty() || settings.ChanceOfFalseChoosingDirection() != 50)
            std::abort();
        return 0;
    }
    // what the game relies on after a good load
    int chance = settings.ChanceOfFalseChoosingDirection();
    if (chance < 1 || chance > 100 || settings.MovementSettings().InputSpeedFunction().Empty() ||
        settings.TimeToFall() < 0)
        std::abort();
    (void)settings.MovementSettings().InputSpeedFunction().Evaluate(0.5f);
    return 0;
}
