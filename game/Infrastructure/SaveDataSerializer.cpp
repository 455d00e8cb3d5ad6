#include "game/Infrastructure/SaveDataSerializer.h"

#include "engine/assets/AssetReader.h"
#include "engine/assets/FloatText.h"
#include "engine/assets/JsonText.h"
#include "game/Core/LevelNumbers.h"
#include "game/Infrastructure/LocalDateTime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace game::Infrastructure::SaveDataSerializer {
namespace {

using Json = nlohmann::ordered_json; // writing keeps the field order
using engine::assets::AssetReader;

// The save's rules on the shared asset reader: a key that is missing takes its first-launch value and is
// listed as a repair; a value of the wrong type (null included) is an error of the reader, and any error
// refuses the whole text (ParseSave).
class SaveReader {
public:
    SaveReader(AssetReader reader, std::vector<SaveRepair>& repairs)
        : _r(std::move(reader)), _repairs(repairs) {}

    template <class T>
    void Field(const char* key, T& out, const T& first) {
        out = first;
        if (Present(key))
            _r.Field(key, out);
    }

    // A nested record: `read(reader, out, first)` fills it from the object at `key`.
    template <class T, class Read>
    void Record(const char* key, T& out, const T& first, Read read) {
        out = first;
        if (!Present(key))
            return;
        AssetReader child = _r.Object(key);
        if (!child.IsObject())
            return; // not an object: the reader's error refuses the text
        SaveReader inner(std::move(child), _repairs);
        read(inner, out, first);
    }

private:
    bool Present(const char* key) {
        if (_r.Has(key))
            return true;
        _repairs.push_back({_r.Path(key), "missing"});
        return false;
    }

    AssetReader _r;
    std::vector<SaveRepair>& _repairs;
};

void ReadDifficulty(SaveReader& r, DifficultySaveData& out, const DifficultySaveData& first) {
    r.Field("WinRate", out.WinRate, first.WinRate);
    r.Field("SessionRecords", out.SessionRecords, first.SessionRecords);
}

void ReadSkins(SaveReader& r, SkinsSaveData& out, const SkinsSaveData& first) {
    r.Field("CurrentSkinId", out.CurrentSkinId, first.CurrentSkinId);
    r.Field("CurrentWheelId", out.CurrentWheelId, first.CurrentWheelId);
    r.Field("SkinsTabId", out.SkinsTabId, first.SkinsTabId);
    r.Field("TrailsTabId", out.TrailsTabId, first.TrailsTabId);
    r.Field("OpenedSkins", out.OpenedSkins, first.OpenedSkins);
    r.Field("OpenedWheels", out.OpenedWheels, first.OpenedWheels);
}

void ReadFreeMissiles(SaveReader& r, FreeMissilesSaveData& out, const FreeMissilesSaveData& first) {
    r.Field("FreeMissilesToday", out.FreeMissilesToday, first.FreeMissilesToday);
    r.Field("LastFreeMissilesRenewal", out.LastFreeMissilesRenewal, first.LastFreeMissilesRenewal);
}

void ReadLevel(SaveReader& r, LevelData& out, const LevelData& first) {
    r.Field("Id", out.Id, first.Id);
    r.Field("SubLevelId", out.SubLevelId, first.SubLevelId);
    r.Field("IsBonus", out.IsBonus, first.IsBonus);
    r.Field("RawLevelId", out.RawLevelId, first.RawLevelId);
}

// The repairs of values that read but are impossible.
class Repairs {
public:
    explicit Repairs(std::vector<SaveRepair>& list) : _list(list) {}
    void Repair(std::string field, std::string reason) {
        _list.push_back({std::move(field), std::move(reason)});
    }
    void Repair(std::string field, std::string reason, std::string outcome) {
        _list.push_back({std::move(field), std::move(reason), std::move(outcome)});
    }

private:
    std::vector<SaveRepair>& _list;
};

std::string Show(const std::vector<int>& v) {
    return fmt::format("[{}]", fmt::join(v, ","));
}

// Owned items are what the player bought: every id that can be one (0 or more, and below the catalogue's
// size when it is known) is kept, and the first-launch items (ids 0 and 1) are always owned. A chosen id
// that names no item or is not owned goes back to its first-launch value; the list never loses a bought
// id for it.
void RepairOwned(Repairs& r, const char* listName, std::vector<int>& list, const std::vector<int>& firstList,
                 const char* currentName, int& current, int firstCurrent, int catalogueSize) {
    auto names = [&](int id) { return id >= 0 && (catalogueSize < 0 || id < catalogueSize); };
    const std::string listField = std::string("SkinsSaveData.") + listName;
    const std::string currentField = std::string("SkinsSaveData.") + currentName;
    std::vector<int> kept;
    for (int id : list)
        if (names(id) && std::find(kept.begin(), kept.end(), id) == kept.end())
            kept.push_back(id);
    const bool dropped = kept.size() != list.size();
    bool added = false;
    for (int id : firstList)
        if (std::find(kept.begin(), kept.end(), id) == kept.end()) {
            kept.push_back(id);
            added = true;
        }
    if (dropped || added) {
        r.Repair(listField, list.empty() ? std::string("was empty")
                                         : fmt::format("was {}, kept as {}", Show(list), Show(kept)));
        list = std::move(kept);
    }
    if (!names(current)) {
        r.Repair(currentField, fmt::format("was {}, which names no item of the catalogue ({} items)", current,
                                           catalogueSize));
        current = firstCurrent;
    } else if (std::find(list.begin(), list.end(), current) == list.end()) {
        r.Repair(currentField, fmt::format("was {}, not owned", current));
        current = firstCurrent;
    }
}

void RepairImpossible(Repairs& r, GamePlayerData& d, const GamePlayerData& first,
                      const CatalogueSize& catalogue) {
    if (d.Money < 0) {
        r.Repair("Money", fmt::format("was {}, expected 0 or more", d.Money));
        d.Money = first.Money;
    }
    auto& records = d.DifficultySaveData.SessionRecords;
    if (records.size() != 10) {
        r.Repair("DifficultySaveData.SessionRecords",
                 fmt::format("had {} entries, expected 10", records.size()));
        records = first.DifficultySaveData.SessionRecords;
    }
    auto& s = d.SkinsSaveData;
    const auto& fs = first.SkinsSaveData;
    RepairOwned(r, "OpenedSkins", s.OpenedSkins, fs.OpenedSkins, "CurrentSkinId", s.CurrentSkinId,
                fs.CurrentSkinId, catalogue.Skins);
    RepairOwned(r, "OpenedWheels", s.OpenedWheels, fs.OpenedWheels, "CurrentWheelId", s.CurrentWheelId,
                fs.CurrentWheelId, catalogue.Wheels);
    if (d.FreeMissilesSaveData.FreeMissilesToday < 0) {
        r.Repair("FreeMissilesSaveData.FreeMissilesToday",
                 fmt::format("was {}, expected 0 or more", d.FreeMissilesSaveData.FreeMissilesToday));
        d.FreeMissilesSaveData.FreeMissilesToday = first.FreeMissilesSaveData.FreeMissilesToday;
    }
    // a renewal time that does not read would never renew the free loads again: it restarts from now
    if (!LocalDateTime::Parse(d.FreeMissilesSaveData.LastFreeMissilesRenewal)) {
        r.Repair("FreeMissilesSaveData.LastFreeMissilesRenewal",
                 fmt::format("was \"{}\", expected a local date and time yyyy-MM-ddTHH:mm:ss",
                             d.FreeMissilesSaveData.LastFreeMissilesRenewal));
        d.FreeMissilesSaveData.LastFreeMissilesRenewal = first.FreeMissilesSaveData.LastFreeMissilesRenewal;
    }
    using game::Core::MaxLevelId;
    using game::Core::SubLevelsPerLevel;
    if (d.LevelData.Id < 1) {
        r.Repair("LevelData.Id", fmt::format("was {}, expected 1..{}", d.LevelData.Id, MaxLevelId));
        d.LevelData.Id = first.LevelData.Id;
    } else if (d.LevelData.Id > MaxLevelId) { // the furthest the game counts to keeps the most progress
        r.Repair("LevelData.Id", fmt::format("was {}, expected 1..{}", d.LevelData.Id, MaxLevelId),
                 fmt::format("it is kept at {}", MaxLevelId));
        d.LevelData.Id = MaxLevelId;
    }
    if (d.LevelData.SubLevelId < 1 || d.LevelData.SubLevelId > SubLevelsPerLevel) {
        // the level read fine: only the stage is lost
        r.Repair("LevelData.SubLevelId",
                 fmt::format("was {}, expected 1..{}", d.LevelData.SubLevelId, SubLevelsPerLevel),
                 fmt::format("level {} starts again at its first stage", d.LevelData.Id));
        d.LevelData.SubLevelId = 1;
    }
}

Json Number(float value) {
    return Json(engine::assets::FloatJson(value).get<double>()); // DumpJson writes it shortest
}

} // namespace

std::string FloatText(float value) {
    return engine::assets::FloatToJson(value);
}

std::string Serialize(const GamePlayerData& d) {
    Json root;
    root["Money"] = d.Money;
    Json& diff = root["DifficultySaveData"] = Json::object();
    diff["WinRate"] = Number(d.DifficultySaveData.WinRate);
    diff["SessionRecords"] = Json::array();
    for (bool b : d.DifficultySaveData.SessionRecords)
        diff["SessionRecords"].push_back(b);
    Json& skins = root["SkinsSaveData"] = Json::object();
    skins["CurrentSkinId"] = d.SkinsSaveData.CurrentSkinId;
    skins["CurrentWheelId"] = d.SkinsSaveData.CurrentWheelId;
    skins["SkinsTabId"] = d.SkinsSaveData.SkinsTabId;
    skins["TrailsTabId"] = d.SkinsSaveData.TrailsTabId;
    skins["OpenedSkins"] = d.SkinsSaveData.OpenedSkins;
    skins["OpenedWheels"] = d.SkinsSaveData.OpenedWheels;
    Json& missiles = root["FreeMissilesSaveData"] = Json::object();
    missiles["FreeMissilesToday"] = d.FreeMissilesSaveData.FreeMissilesToday;
    missiles["LastFreeMissilesRenewal"] = d.FreeMissilesSaveData.LastFreeMissilesRenewal;
    Json& level = root["LevelData"] = Json::object();
    level["Id"] = d.LevelData.Id;
    level["SubLevelId"] = d.LevelData.SubLevelId;
    level["IsBonus"] = d.LevelData.IsBonus;
    level["RawLevelId"] = d.LevelData.RawLevelId;
    root["IsTutorialShown"] = d.IsTutorialShown;
    root["IsSoundOn"] = d.IsSoundOn;
    // shortest floats; bad UTF-8 (a string the player never types) is replaced, never thrown
    return engine::assets::DumpJson(root);
}

SaveParseResult ParseSave(std::string_view text, const GamePlayerData& first,
                          const CatalogueSize& catalogue) {
    SaveParseResult result;
    engine::assets::AssetError error;
    auto parsed = engine::assets::ParseJson(text, "MAIN_SAVE", error, {MaxTextSize, MaxDepth});
    if (!parsed) {
        result.Error = error.Message();
        return result;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        result.Error = "MAIN_SAVE: expected an object at the top";
        return result;
    }

    AssetReader reader(root, "MAIN_SAVE", AssetReader::Null::IsAValue);
    SaveReader r(reader, result.Repairs);
    GamePlayerData& d = result.Record;
    r.Field("Money", d.Money, first.Money);
    r.Record("DifficultySaveData", d.DifficultySaveData, first.DifficultySaveData, ReadDifficulty);
    r.Record("SkinsSaveData", d.SkinsSaveData, first.SkinsSaveData, ReadSkins);
    r.Record("FreeMissilesSaveData", d.FreeMissilesSaveData, first.FreeMissilesSaveData, ReadFreeMissiles);
    r.Record("LevelData", d.LevelData, first.LevelData, ReadLevel);
    r.Field("IsTutorialShown", d.IsTutorialShown, first.IsTutorialShown);
    r.Field("IsSoundOn", d.IsSoundOn, first.IsSoundOn);
    if (!reader.Ok()) {
        result.Error = reader.Errors().front().Message(); // the first problem is enough to refuse it
        result.Record = GamePlayerData{};
        result.Repairs.clear();
        return result;
    }
    Repairs repairs(result.Repairs);
    RepairImpossible(repairs, d, first, catalogue);
    result.Ok = true;
    return result;
}

} // namespace game::Infrastructure::SaveDataSerializer
