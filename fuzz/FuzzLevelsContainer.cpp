// Any levels text must load or be refused with a message, never crash; an accepted catalogue keeps the
// limits every stage relies on (numbered levels, bot counts within the caps, known templates).
#include "game/Levels/LevelsContainer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using game::Levels::LevelsContainer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> known = LevelsContainer::BotTemplateNames();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelsContainer levels;
    auto error = LevelsContainer::LoadFromText(text, "LevelsContainer.json", levels, known,
                                               LevelsContainer::ShippedObjectRules());
    if (error) {
        if (error->empty() || levels.LevelCount() != 0)
            std::abort();
        return 0;
    }
    if (levels.LevelCount() < 1)
        std::abort();
    for (int id = 1; id <= levels.LevelCount(); ++id) {
        const auto* level = levels.Level(id);
        if (!level || level->Id != id || int(level->BotDatas.size()) > LevelsContainer::MaxBotEntries ||
            level->BotsAmount() > LevelsContainer::MaxBotsPerLevel)
            std::abort();
        for (const auto& bot : level->BotDatas)
            if (bot.AmountToSpawn < 1 || std::find(known.begin(), known.end(), bot.BotPrefab) == known.end())
                std::abort();
    }
    int mapped = levels.MapLevelId(int(size) * 7 + 1);
    if (mapped < 1 || mapped > levels.LevelCount())
        std::abort();
    return 0;
}
