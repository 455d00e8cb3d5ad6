#include "game/Infrastructure/SaveDataSerializer.h"

#include "engine/assets/FloatText.h"
#include "engine/assets/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace game::Infrastructure::SaveDataSerializer {
namespace {

using Json = nlohmann::ordered_json; // writing keeps the field order
using InJson = nlohmann::json;       // reading looks keys up by name

const char* TypeName(const InJson& v) {
    switch (v.type()) {
    case InJson::value_t::null:
        return "null";
    case InJson::value_t::object:
        return "an object";
    case InJson::value_t::array:
        return "an array";
    case InJson::value_t::string:
        return "a string";
    case InJson::value_t::boolean:
        return "a boolean";
    case InJson::value_t::number_integer:
    case InJson::value_t::number_unsigned:
        return "an integer";
    case InJson::value_t::number_float:
        return "a number with a fraction";
    default:
        return "an unsupported value";
    }
}

// Reads one record's fields. A wrong type anywhere makes the whole text unreadable (the first one is
// reported); a missing key takes the first-launch value and is listed as a repair.
class Reader {
public:
    explicit Reader(SaveParseResult& result) : _result(result) {}

    bool Failed() const { return !_error.empty(); }
    const std::string& ErrorText() const { return _error; }

    // nullptr when missing (repair listed) or not an object (error)
    const InJson* Object(const InJson& parent, const std::string& path, const char* key) {
        const InJson* v = Find(parent, path, key);
        if (v && !v->is_object()) {
            Fail(Join(path, key), "an object", *v);
            return nullptr;
        }
        return v;
    }

    void Int(const InJson& obj, const std::string& path, const char* key, int& out, int fallback) {
        const InJson* v = Find(obj, path, key);
        if (!v) {
            out = fallback;
            return;
        }
        if (auto i = AsInt(*v))
            out = *i;
        else
            Fail(Join(path, key), "a 32-bit integer", *v);
    }

    void Float(const InJson& obj, const std::string& path, const char* key, float& out, float fallback) {
        const InJson* v = Find(obj, path, key);
        if (!v) {
            out = fallback;
            return;
        }
        if (v->is_number()) {
            double d = v->get<double>();
            if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max())) {
                out = float(d);
                return;
            }
        }
        Fail(Join(path, key), "a 32-bit float", *v);
    }

    void Bool(const InJson& obj, const std::string& path, const char* key, bool& out, bool fallback) {
        const InJson* v = Find(obj, path, key);
        if (!v) {
            out = fallback;
            return;
        }
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Fail(Join(path, key), "true or false", *v);
    }

    void String(const InJson& obj, const std::string& path, const char* key, std::string& out,
                const std::string& fallback) {
        const InJson* v = Find(obj, path, key);
        if (!v) {
            out = fallback;
            return;
        }
        if (v->is_string())
            out = v->get<std::string>();
        else
            Fail(Join(path, key), "a string", *v);
    }

    void BoolList(const InJson& obj, const std::string& path, const char* key, std::vector<bool>& out,
                  const std::vector<bool>& fallback) {
        List(obj, path, key, out, fallback, "true or false", [](const InJson& e) -> std::optional<bool> {
            if (e.is_boolean())
                return e.get<bool>();
            return std::nullopt;
        });
    }

    void IntList(const InJson& obj, const std::string& path, const char* key, std::vector<int>& out,
                 const std::vector<int>& fallback) {
        List(obj, path, key, out, fallback, "a 32-bit integer", [](const InJson& e) { return AsInt(e); });
    }

    void Repair(std::string field, std::string reason) {
        _result.Repairs.push_back({std::move(field), std::move(reason)});
    }

    static std::string Join(const std::string& path, const char* key) {
        return path.empty() ? std::string(key) : path + "." + key;
    }

private:
    static std::optional<int> AsInt(const InJson& v) {
        constexpr auto lo = double(std::numeric_limits<int>::min());
        constexpr auto hi = double(std::numeric_limits<int>::max());
        if (v.is_number_integer() || v.is_number_unsigned() || v.is_number_float()) {
            // integer and float tokens alike, as long as the value is a whole 32-bit number
            if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
                return std::nullopt;
            double d = v.is_number_float() ? v.get<double>() : double(v.get<int64_t>());
            if (std::isfinite(d) && d >= lo && d <= hi && std::floor(d) == d)
                return int(d);
        }
        return std::nullopt;
    }

    template <class T, class Convert>
    void List(const InJson& obj, const std::string& path, const char* key, std::vector<T>& out,
              const std::vector<T>& fallback, const char* expected, Convert convert) {
        const InJson* v = Find(obj, path, key);
        if (!v) {
            out = fallback;
            return;
        }
        std::string field = Join(path, key);
        if (!v->is_array()) {
            Fail(field, "an array", *v);
            return;
        }
        std::vector<T> values;
        values.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            auto e = convert((*v)[i]);
            if (!e) {
                Fail(fmt::format("{}[{}]", field, i), expected, (*v)[i]);
                return;
            }
            values.push_back(*e);
        }
        out = std::move(values);
    }

    const InJson* Find(const InJson& obj, const std::string& path, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            Repair(Join(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    void Fail(const std::string& field, const char* expected, const InJson& found) {
        if (_error.empty())
            _error = fmt::format("{}: expected {}, found {}", field, expected, TypeName(found));
    }

    SaveParseResult& _result;
    std::string _error;
};

void ReadDifficulty(Reader& r, const InJson* obj, DifficultySaveData& out, const DifficultySaveData& first) {
    if (!obj) {
        out = first;
        return;
    }
    const std::string p = "DifficultySaveData";
    r.Float(*obj, p, "WinRate", out.WinRate, first.WinRate);
    r.BoolList(*obj, p, "SessionRecords", out.SessionRecords, first.SessionRecords);
}

void ReadSkins(Reader& r, const InJson* obj, SkinsSaveData& out, const SkinsSaveData& first) {
    if (!obj) {
        out = first;
        return;
    }
    const std::string p = "SkinsSaveData";
    r.Int(*obj, p, "CurrentSkinId", out.CurrentSkinId, first.CurrentSkinId);
    r.Int(*obj, p, "CurrentWheelId", out.CurrentWheelId, first.CurrentWheelId);
    r.Int(*obj, p, "SkinsTabId", out.SkinsTabId, first.SkinsTabId);
    r.Int(*obj, p, "TrailsTabId", out.TrailsTabId, first.TrailsTabId);
    r.IntList(*obj, p, "OpenedSkins", out.OpenedSkins, first.OpenedSkins);
    r.IntList(*obj, p, "OpenedWheels", out.OpenedWheels, first.OpenedWheels);
}

void ReadFreeMissiles(Reader& r, const InJson* obj, FreeMissilesSaveData& out,
                      const FreeMissilesSaveData& first) {
    if (!obj) {
        out = first;
        return;
    }
    const std::string p = "FreeMissilesSaveData";
    r.Int(*obj, p, "FreeMissilesToday", out.FreeMissilesToday, first.FreeMissilesToday);
    r.String(*obj, p, "LastFreeMissilesRenewal", out.LastFreeMissilesRenewal, first.LastFreeMissilesRenewal);
}

void ReadLevel(Reader& r, const InJson* obj, LevelData& out, const LevelData& first) {
    if (!obj) {
        out = first;
        return;
    }
    const std::string p = "LevelData";
    r.Int(*obj, p, "Id", out.Id, first.Id);
    r.Int(*obj, p, "SubLevelId", out.SubLevelId, first.SubLevelId);
    r.Bool(*obj, p, "IsBonus", out.IsBonus, first.IsBonus);
    r.Int(*obj, p, "RawLevelId", out.RawLevelId, first.RawLevelId);
}

std::string Show(const std::vector<int>& v) {
    return fmt::format("[{}]", fmt::join(v, ","));
}

// The owned list must hold the chosen id; otherwise the list (and, if still needed, the chosen id) take
// their first-launch values.
void RepairOwned(Reader& r, const char* listName, std::vector<int>& list, const std::vector<int>& firstList,
                 const char* currentName, int& current, int firstCurrent) {
    const std::string listField = std::string("SkinsSaveData.") + listName;
    const std::string currentField = std::string("SkinsSaveData.") + currentName;
    if (list.empty()) {
        r.Repair(listField, "was empty");
        list = firstList;
    } else if (std::find(list.begin(), list.end(), current) == list.end()) {
        r.Repair(listField, fmt::format("was {}, without {} {}", Show(list), currentName, current));
        list = firstList;
    }
    if (std::find(list.begin(), list.end(), current) == list.end()) {
        r.Repair(currentField, fmt::format("was {}, not owned", current));
        current = firstCurrent;
    }
}

void RepairImpossible(Reader& r, GamePlayerData& d, const GamePlayerData& first) {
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
                fs.CurrentSkinId);
    RepairOwned(r, "OpenedWheels", s.OpenedWheels, fs.OpenedWheels, "CurrentWheelId", s.CurrentWheelId,
                fs.CurrentWheelId);
    if (d.FreeMissilesSaveData.FreeMissilesToday < 0) {
        r.Repair("FreeMissilesSaveData.FreeMissilesToday",
                 fmt::format("was {}, expected 0 or more", d.FreeMissilesSaveData.FreeMissilesToday));
        d.FreeMissilesSaveData.FreeMissilesToday = first.FreeMissilesSaveData.FreeMissilesToday;
    }
    if (d.LevelData.Id < 1) {
        r.Repair("LevelData.Id", fmt::format("was {}, expected 1 or more", d.LevelData.Id));
        d.LevelData.Id = first.LevelData.Id;
    }
    if (d.LevelData.SubLevelId < 1 || d.LevelData.SubLevelId > 10) {
        r.Repair("LevelData.SubLevelId", fmt::format("was {}, expected 1..10", d.LevelData.SubLevelId));
        d.LevelData.SubLevelId = first.LevelData.SubLevelId;
    }
}

Json Number(float value) {
    return Json(engine::assets::FloatJson(value).get<double>());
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
    // replace: a string the player never types, but never let bad UTF-8 throw
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SaveParseResult ParseSave(std::string_view text, const GamePlayerData& first) {
    SaveParseResult result;
    engine::assets::AssetError error;
    auto parsed = engine::assets::ParseJson(text, "MAIN_SAVE", error, {MaxTextSize, MaxDepth});
    if (!parsed) {
        result.Error = error.Message();
        return result;
    }
    const InJson& root = *parsed;
    if (!root.is_object()) {
        result.Error = fmt::format("expected an object at the top, found {}", TypeName(root));
        return result;
    }

    Reader r(result);
    GamePlayerData& d = result.Record;
    r.Int(root, "", "Money", d.Money, first.Money);
    ReadDifficulty(r, r.Object(root, "", "DifficultySaveData"), d.DifficultySaveData,
                   first.DifficultySaveData);
    ReadSkins(r, r.Object(root, "", "SkinsSaveData"), d.SkinsSaveData, first.SkinsSaveData);
    ReadFreeMissiles(r, r.Object(root, "", "FreeMissilesSaveData"), d.FreeMissilesSaveData,
                     first.FreeMissilesSaveData);
    ReadLevel(r, r.Object(root, "", "LevelData"), d.LevelData, first.LevelData);
    r.Bool(root, "", "IsTutorialShown", d.IsTutorialShown, first.IsTutorialShown);
    r.Bool(root, "", "IsSoundOn", d.IsSoundOn, first.IsSoundOn);
    if (r.Failed()) {
        result.Error = r.ErrorText();
        result.Record = GamePlayerData{};
        result.Repairs.clear();
        return result;
    }
    RepairImpossible(r, d, first);
    result.Ok = true;
    return result;
}

} // namespace game::Infrastructure::SaveDataSerializer
