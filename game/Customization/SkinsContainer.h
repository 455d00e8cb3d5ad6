#pragma once
// The catalogue of car bodies and wheel kinds (assets/SkinsContainer.json):
//   {"Skins":  [{"Id": 0, "Price": 0, "Icon": "BodyRoadster", "SkinType": 0, "SkinPrefab": "BodyRoadster"},
//   ...],
//    "Wheels": [{"Id": 0, "Price": 0, "Icon": "WheelClassic", "SkinType": 0, "SkinPrefab": "WheelClassic"},
//    ...], "BotSkinDatas": [{"Id": 3}, ...], "BotPaints": ["#ff6b35", ...]}
// An item's identity is its position in its list, and saved choices refer to it, so entries may only be
// appended. Loading checks that (an Id that is not its position is an error, never renumbered), that every
// template is known, that there is at least one body, one wheel kind and one bot body, and that every bot
// body names a body; each error names the file, the entry and the field. BotPaints are the opponents'
// paint colours (bodies on bots are repainted in one of them so they read as opponents).
#include "engine/core/Color.h"
#include "game/Customization/BotSkinData.h"
#include "game/Customization/CustomizationStaticData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

namespace game::Customization {

class SkinsContainer {
public:
    // Names the loader accepts as templates and icons; empty lists accept any non-empty name.
    struct KnownTemplates {
        std::vector<std::string> bodies;
        std::vector<std::string> wheels;
    };

    SkinsContainer() = default;
    SkinsContainer(std::vector<SkinStaticData> skins, std::vector<WheelStaticData> wheels,
                   std::vector<BotSkinData> botSkinDatas, std::vector<engine::Color> botPaints = {});

    const std::vector<SkinStaticData>& Skins() const { return _skins; }
    const std::vector<WheelStaticData>& Wheels() const { return _wheels; }
    const std::vector<BotSkinData>& BotSkinDatas() const { return _botSkinDatas; }
    const std::vector<engine::Color>& BotPaints() const { return _botPaints; }

    // The entry at position `id`, or nullptr (with an error line) outside the list.
    const SkinStaticData* GetSkinDataById(int id) const;
    const WheelStaticData* GetWheelDataById(int id) const;
    // The body of a uniformly drawn bot entry; nullptr when that entry names no body or there is none.
    const SkinStaticData* GetRandomBotSkinData(engine::Random& random) const;

    // nullopt on success (`out` filled, bot entries named); otherwise every problem, one per line, and
    // `out` untouched.
    static std::optional<std::string> LoadFromText(std::string_view text, const std::string& fileName,
                                                   SkinsContainer& out, const KnownTemplates& known = {});
    static std::optional<std::string> LoadFromFile(const std::filesystem::path& path, SkinsContainer& out,
                                                   const KnownTemplates& known = {});

private:
    std::vector<SkinStaticData> _skins;
    std::vector<WheelStaticData> _wheels;
    std::vector<BotSkinData> _botSkinDatas;
    std::vector<engine::Color> _botPaints;
};

} // namespace game::Customization
