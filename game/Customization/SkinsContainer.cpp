/*
 * Reads the catalogue of bodies and wheel kinds from JSON and answers lookups by position.
 * LoadFromFile reads the text and passes it to LoadFromText, which parses it, reads the bodies
 * before the bot entries that refer to them, and gathers the problems in one AssetReader. Only
 * when the reader has no errors is a new container moved into `out`. The lookups return pointers
 * into the container's own lists, so assigning to or destroying the container ends their validity.
 */
#include "game/Customization/SkinsContainer.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Utils/Extensions.h"

#include <algorithm>

namespace game::Customization {

using engine::assets::AssetReader;

SkinsContainer::SkinsContainer(std::vector<SkinStaticData> skins, std::vector<WheelStaticData> wheels,
                               std::vector<BotSkinData> botSkinDatas, std::vector<engine::Color> botPaints)
    : _skins(std::move(skins)), _wheels(std::move(wheels)), _botSkinDatas(std::move(botSkinDatas)),
      _botPaints(std::move(botPaints)) {}

const SkinStaticData* SkinsContainer::GetSkinDataById(int id) const {
    if (id < 0 || id >= int(_skins.size())) {
        engine::log::Error("No car body {0} in the catalogue ({1} bodies)", id, _skins.size());
        return nullptr;
    }
    return &_skins[size_t(id)];
}

const WheelStaticData* SkinsContainer::GetWheelDataById(int id) const {
    if (id < 0 || id >= int(_wheels.size())) {
        engine::log::Error("No wheel kind {0} in the catalogue ({1} wheel kinds)", id, _wheels.size());
        return nullptr;
    }
    return &_wheels[size_t(id)];
}

const SkinStaticData* SkinsContainer::GetRandomBotSkinData(engine::Random& random) const {
    if (_botSkinDatas.empty()) {
        engine::log::Error("The catalogue lists no bot bodies");
        return nullptr;
    }
    const BotSkinData data = game::Utils::Extensions::GetRandom(random, _botSkinDatas);
    // Searches for the Id instead of indexing, so bot data handed straight to the constructor may
    // name a body that is not there; the result is then nullptr, without an error line.
    auto it =
        std::find_if(_skins.begin(), _skins.end(), [&](const SkinStaticData& s) { return s.Id == data.Id; });
    return it == _skins.end() ? nullptr : &*it;
}

namespace {

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

void ReadTemplateName(AssetReader& r, std::string_view field, std::string& out,
                      const std::vector<std::string>& known, const char* what) {
    if (!r.Require(field, out))
        return;
    // An empty name is refused even when `known` is empty; an empty `known` only turns the
    // membership check off.
    if (out.empty())
        r.Error(field, std::string("the name of a ") + what + " (it is empty)");
    else if (!known.empty() && std::find(known.begin(), known.end(), out) == known.end())
        r.Error(field, std::string("one of the ") + what + "s " + NameList(known) + " (got \"" + out + "\")");
}

// One entry of Skins or Wheels, at position `index`. The icon may show a body or a wheel kind.
void ReadEntry(AssetReader& r, size_t index, CustomizationStaticData& entry,
               const std::vector<std::string>& known, const std::vector<std::string>& knownIcons,
               const char* what) {
    if (!r.IsObject()) {
        r.Error("", "an object with Id, Price, Icon, SkinType and SkinPrefab");
        return;
    }
    // The comparison runs only if an Id was read, so a missing one is not also called misplaced.
    // The third entry has index 2: with Id 3 the message asks for 2 and says it got 3.
    if (r.Require("Id", entry.Id) && entry.Id != int(index))
        r.Error("Id", std::to_string(index) + ", the entry's position in its list (got " +
                          std::to_string(entry.Id) +
                          "; saved choices refer to items by position, so entries "
                          "may only be appended)");
    r.Range("Price", entry.Price, 0, 1000000);
    // Read as a plain int first, so that a number outside 0..2 never becomes a SkinType.
    int type = 0;
    if (r.Range("SkinType", type, 0, 2))
        entry.SkinType = Customization::SkinType(type);
    ReadTemplateName(r, "Icon", entry.Icon, knownIcons, "template to draw on the card (body or wheel kind)");
    ReadTemplateName(r, "SkinPrefab", entry.SkinPrefab, known, what);
}

template <class T>
std::vector<T> ReadEntries(AssetReader& reader, std::string_view field, const std::vector<std::string>& known,
                           const std::vector<std::string>& knownIcons, const char* what) {
    std::vector<T> entries;
    size_t count = reader.Array(
        field,
        [&](AssetReader& r, size_t i) {
            T entry;
            ReadEntry(r, i, entry, known, knownIcons, what);
            // A faulty entry is kept as well, so the later ones hold their positions and the bot
            // Ids are checked against the full length of the list.
            entries.push_back(std::move(entry));
        },
        true);
    // The Has check keeps an absent list from being called empty.
    if (count == 0 && reader.Has(field))
        reader.Error(field, std::string("at least one ") + what + " (the list is empty)");
    return entries;
}

} // namespace

std::optional<std::string> SkinsContainer::LoadFromText(std::string_view text, const std::string& fileName,
                                                        SkinsContainer& out, const KnownTemplates& known) {
    nlohmann::json json;
    if (auto error = engine::assets::ParseAssetObject(
            text, fileName, "an object with the lists Skins, Wheels and BotSkinDatas", json))
        return error;
    AssetReader reader(json, fileName);
    std::vector<std::string> icons = known.bodies;
    // Icons may come from either list, so they are checked only when both are known. With the
    // bodies alone, a card showing WheelClassic would be refused by mistake.
    if (!icons.empty() && !known.wheels.empty())
        icons.insert(icons.end(), known.wheels.begin(), known.wheels.end());
    else
        icons.clear();
    auto skins = ReadEntries<SkinStaticData>(reader, "Skins", known.bodies, icons, "body template");
    auto wheels = ReadEntries<WheelStaticData>(reader, "Wheels", known.wheels, icons, "wheel template");

    std::vector<BotSkinData> bots;
    size_t botCount = reader.Array(
        "BotSkinDatas",
        [&](AssetReader& r, size_t) {
            BotSkinData bot;
            if (!r.IsObject())
                r.Error("", "an object with the Id of a body");
            else if (r.Range("Id", bot.Id, 0, 1 << 20)) {
                // The range above only rules out negative and absurdly large numbers; the length
                // of Skins is the real limit. With 8 bodies, 7 passes and 8 is refused.
                if (bot.Id >= int(skins.size()))
                    r.Error("Id", "the position of a body in Skins (0.." + std::to_string(skins.size()) +
                                      " exclusive; got " + std::to_string(bot.Id) + ")");
                else
                    bot.Name = skins[size_t(bot.Id)].SkinPrefab;
            }
            bots.push_back(std::move(bot));
        },
        true);
    if (botCount == 0 && reader.Has("BotSkinDatas"))
        reader.Error("BotSkinDatas", "at least one bot body (bots are dressed in one at every level)");

    std::vector<engine::Color> paints;
    reader.Field("BotPaints", paints);
    // The list is optional: left out, it gives no paints and no error here, but an empty one is
    // refused.
    if (paints.empty() && reader.Has("BotPaints"))
        reader.Error("BotPaints", "at least one colour (or leave the list out)");

    // The checks of all four lists have run by now, so a single load reports their problems
    // together.
    if (!reader.Ok())
        return reader.Message();
    out = SkinsContainer(std::move(skins), std::move(wheels), std::move(bots), std::move(paints));
    return std::nullopt;
}

std::optional<std::string> SkinsContainer::LoadFromFile(const std::filesystem::path& path,
                                                        SkinsContainer& out, const KnownTemplates& known) {
    std::string text;
    if (auto error = engine::assets::ReadAssetFile(path.string(), text))
        return error;
    // Messages about the content name the bare file, without its folder.
    return LoadFromText(text, path.filename().string(), out, known);
}

} // namespace game::Customization
