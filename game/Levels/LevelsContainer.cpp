/*
 * Turns the catalogue's JSON text into numbered levels, and refuses it as a whole if anything in
 * it is wrong. LoadFromFile reads the text and hands it to LoadFromText, which walks it with an
 * AssetReader: ReadLevel takes a level, ReadBot and ReadObject its entries, and CheckPlace tests
 * where an object would stand. These helpers return nothing: problems gather in the reader, and
 * reading goes on so that one load can report several. Once loaded, MapLevelId turns a saved level
 * number into a configured one, and Level looks that up.
 */
#include "game/Levels/LevelsContainer.h"

#include "engine/assets/AssetReader.h"
#include "game/Bots/BotTemplates.h"
#include "game/Grid/ArenaBuilder.h"
#include "game/Levels/LevelObjectTemplates.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game::Levels {

using engine::assets::AssetReader;

LevelsContainer::LevelsContainer(std::vector<LevelStaticData> levelDatas)
    : _levelDatas(std::move(levelDatas)) {
    // An Id already present in an entry is overwritten, because Level finds an entry by position
    // as id - 1 and the two must agree.
    for (size_t i = 0; i < _levelDatas.size(); ++i)
        _levelDatas[i].Id = int(i) + 1;
}

const LevelStaticData* LevelsContainer::Level(int id) const {
    if (id < 1 || id > LevelCount())
        return nullptr;
    return &_levelDatas[size_t(id - 1)];
}

int LevelsContainer::MapLevelId(int levelId) const {
    const int n = LevelCount();
    // Handling n <= 1 here also keeps the remainder below from dividing by zero when n is 1. An
    // empty catalogue gives 1 too, for which Level returns nullptr.
    if (levelId < 1 || n <= 1)
        return 1;
    if (levelId <= n)
        return levelId;
    // The n - 1 levels after the first repeat. With n = 3, number 4 gives 2 + 0 % 2 = 2, 5 gives 2
    // + 1 % 2 = 3, and 6 gives 2 + 2 % 2 = 2 again.
    return 2 + (levelId - n - 1) % (n - 1);
}

LevelObjectRules LevelsContainer::ShippedObjectRules() {
    // Static because the returned rules hold only a pointer to it: the layout must outlive this
    // call.
    static const game::Grid::ArenaLayout arena;
    return {&LevelObjectTemplates::All(), &arena};
}

std::vector<std::string> LevelsContainer::BotTemplateNames() {
    std::vector<std::string> names = game::Bots::BotTemplates::Looks();
    names.push_back(game::Bots::BotTemplates::RandomLook);
    return names;
}

namespace {

// An empty `known` list switches the name check off, so any non-empty name passes. The amount is
// checked even when the name is wrong, so both problems can be reported together.
void ReadBot(AssetReader& r, game::Bots::BotStaticData& bot, const std::vector<std::string>& known) {
    if (r.Require("BotPrefab", bot.BotPrefab)) {
        if (bot.BotPrefab.empty())
            r.Error("BotPrefab", "the name of a bot template (it is empty)");
        else if (!known.empty() && std::find(known.begin(), known.end(), bot.BotPrefab) == known.end()) {
            std::string names;
            for (const auto& name : known)
                names += (names.empty() ? "" : ", ") + name;
            r.Error("BotPrefab", "one of the bot templates " + names + " (got \"" + bot.BotPrefab + "\")");
        }
    }
    r.Range("AmountToSpawn", bot.AmountToSpawn, 1, LevelsContainer::MaxBotsPerLevel);
}

// The gap kept between a placed object's footprint and a marker point: a car placed there must not start
// on a pad or a coin (a spawn point), nor a held-back bot come in on one (a corner).
constexpr float MarkerClearance = 1.0f;
// An object's footprint stays this far inside the floor's outer edge.
constexpr float EdgeMargin = 0.3f;

std::string Names(const std::vector<LevelObjectTemplateInfo>& templates) {
    std::string names;
    for (const auto& info : templates)
        names += (names.empty() ? "" : ", ") + info.Name;
    return names;
}

// Tests each footprint circle against the floor's edge and then the marker points, and stops at
// the first conflict, so an object gets at most one placement error.
void CheckPlace(AssetReader& r, const LevelObjectPlacement& object, const LevelObjectTemplateInfo& info,
                const game::Grid::ArenaLayout& arena) {
    // An object without a Position is tested at the origin, and the error is then put on Template,
    // since there is no Position field to point at.
    const engine::Vec2 at = object.Position.value_or(engine::Vec2(0));
    const std::string field = object.Position ? "Position" : "Template";
    const engine::Quat turn = engine::math::Euler(0, object.Yaw, 0);
    const std::vector<engine::Vec3> spawns = arena.SpawnPositions(), corners = arena.CornerPositions();
    for (const FootprintCircle& circle : info.Footprint) {
        // Footprint circles are given relative to the object, so they are turned by its yaw first
        // and moved to its place second. With Yaw 180 at x 2, z -1, a circle at (1, 0) ends up
        // centred on x 1, z -1.
        const engine::Vec3 c =
            engine::math::Rotate(turn, {circle.At.x, 0, circle.At.y}) + engine::Vec3(at.x, 0, at.y);
        const float maxX = arena.HalfWidth() - EdgeMargin, maxZ = arena.HalfDepth() - EdgeMargin;
        // The whole circle must fit, not just its centre. If maxX were 4.7, a centre at x 4 would
        // fit with radius 0.5 (4.5) but not with 0.8 (4.8).
        if (std::abs(c.x) + circle.Radius > maxX || std::abs(c.z) + circle.Radius > maxZ) {
            r.Error(field,
                    fmt::format("a place where all of {0} lies on the arena's floor (within x +-{1:.1f}, "
                                "z +-{2:.1f}; at x {3}, z {4} a part reaches x {5:.2f}, z {6:.2f})",
                                info.Name, maxX, maxZ, at.x, at.y, c.x, c.z));
            return;
        }
        // Pointers to the two lists let one loop serve both, and comparing the pointer later picks
        // the word "spawn" or "corner" for the message.
        for (const auto* points : {&spawns, &corners})
            for (size_t i = 0; i < points->size(); ++i) {
                const engine::Vec3& p = (*points)[i];
                const float dx = p.x - c.x, dz = p.z - c.z;
                // Heights are left out: the distance is measured on the floor plane. A circle of
                // radius 0.5 needs its centre at least 1.5 from the point; at 1.2 it is refused,
                // and the message gives the gap from its rim, 0.7.
                if (std::sqrt(dx * dx + dz * dz) < circle.Radius + MarkerClearance) {
                    r.Error(field,
                            fmt::format("a place clear of the {0} point {1} at x {2:.2f}, z {3:.2f} ({4} at "
                                        "x {5}, z {6} comes within {7:.2f} of it)",
                                        points == &spawns ? "spawn" : "corner", i, p.x, p.z, info.Name, at.x,
                                        at.y, std::sqrt(dx * dx + dz * dz) - circle.Radius));
                    return;
                }
            }
    }
}

void ReadObject(AssetReader& r, LevelObjectPlacement& object, const LevelObjectRules& rules) {
    // The short form, a bare string such as "Coin", sets only the template and leaves the other
    // settings at their defaults.
    if (r.Value().is_string()) {
        object.Template = r.Value().get<std::string>();
    } else if (!r.IsObject()) {
        r.Error("",
                "the name of an object template, or an object with Template, Position, Yaw, Force and Pitch");
        return;
    } else {
        r.Require("Template", object.Template);
        if (r.Has("Position")) {
            AssetReader position = r.Object("Position");
            engine::Vec2 at{0};
            if (position.IsObject() && position.Require("x", at.x) && position.Require("z", at.y))
                object.Position = at;
            else if (!position.IsObject())
                r.Error("Position", "an object {\"x\", \"z\"} (a point on the floor)");
        }
        r.Range("Yaw", object.Yaw, -360.0f, 360.0f, 0.0f);
        // Force and Pitch go through a local so that they stay unset when the field is absent; the
        // trampoline check below depends on telling "not given" from a value.
        float value = 0;
        if (r.Has("Force") && r.Range("Force", value, 1.0f, 30.0f, LevelObjectTemplates::DefaultForce))
            object.Force = value;
        if (r.Has("Pitch") && r.Range("Pitch", value, 10.0f, 80.0f, LevelObjectTemplates::DefaultPitch))
            object.Pitch = value;
    }
    if (object.Template.empty()) {
        // A bare string has no Template field, so its error is reported on the element itself.
        r.Error(r.IsObject() ? "Template" : "", "the name of an object template");
        return;
    }
    // The footprint comes from the template, so without a template list neither the name nor the
    // place is checked, even if an arena is given.
    if (!rules.templates)
        return;
    const LevelObjectTemplateInfo* info = nullptr;
    // The search does not stop at a match, so if two templates shared a name the later one would
    // be used.
    for (const auto& known : *rules.templates)
        if (known.Name == object.Template)
            info = &known;
    if (!info) {
        r.Error(r.IsObject() ? "Template" : "", "one of the level object templates " +
                                                    Names(*rules.templates) + " (got \"" + object.Template +
                                                    "\")");
        return;
    }
    // When both settings are given to an object that cannot throw, only Force is named.
    if (!info->IsTrampoline && (object.Force || object.Pitch))
        r.Error(object.Force ? "Force" : "Pitch",
                "no throw settings: only a trampoline throws (" + info->Name + ")");
    if (rules.arena)
        CheckPlace(r, object, *info, *rules.arena);
}

void ReadObjects(AssetReader& r, std::string_view field, std::vector<LevelObjectPlacement>& objects,
                 const LevelObjectRules& rules) {
    // An object that failed its checks is still added. That does no harm, as LoadFromText drops
    // the whole list when the reader holds an error.
    r.Array(field, [&](AssetReader& element, size_t) {
        LevelObjectPlacement object;
        ReadObject(element, object, rules);
        objects.push_back(std::move(object));
    });
}

void ReadLevel(AssetReader& r, LevelStaticData& level, const std::vector<std::string>& known,
               const LevelObjectRules& rules) {
    if (!r.IsObject()) {
        r.Error("", "an object with Bots, LevelObjects and BonusLevelObjects");
        return;
    }
    size_t entries = r.Array(
        "Bots",
        [&](AssetReader& bot, size_t) {
            game::Bots::BotStaticData data;
            if (!bot.IsObject())
                bot.Error("", "an object with BotPrefab and AmountToSpawn");
            else
                ReadBot(bot, data, known);
            level.BotDatas.push_back(data);
        },
        true);
    // The Has test limits this message to a Bots field that is present but empty.
    if (entries == 0 && r.Has("Bots"))
        r.Error("Bots", "at least one bot entry (a stage is won when its bots have fallen)");
    if (entries > size_t(LevelsContainer::MaxBotEntries))
        r.Error("Bots", "at most " + std::to_string(LevelsContainer::MaxBotEntries) + " bot entries (got " +
                            std::to_string(entries) + ")");
    // Each entry may be in range while the sum is not: 2 + 3 passes, 3 + 3 = 6 is refused.
    if (level.BotsAmount() > LevelsContainer::MaxBotsPerLevel)
        r.Error("Bots", "at most " + std::to_string(LevelsContainer::MaxBotsPerLevel) +
                            " bots in all (AmountToSpawn adds up to " + std::to_string(level.BotsAmount()) +
                            ")");
    ReadObjects(r, "LevelObjects", level.LevelObjects, rules);
    ReadObjects(r, "BonusLevelObjects", level.BonusLevelObjects, rules);
}

} // namespace

std::optional<std::string> LevelsContainer::LoadFromText(std::string_view text, const std::string& fileName,
                                                         LevelsContainer& out,
                                                         const std::vector<std::string>& knownBotTemplates,
                                                         const LevelObjectRules& objectRules) {
    nlohmann::json json;
    if (auto error =
            engine::assets::ParseAssetObject(text, fileName, "an object with a list of Levels", json))
        return error;
    AssetReader reader(json, fileName);
    std::vector<LevelStaticData> levels;
    size_t count = reader.Array(
        "Levels",
        [&](AssetReader& r, size_t) {
            LevelStaticData level;
            ReadLevel(r, level, knownBotTemplates, objectRules);
            levels.push_back(std::move(level));
        },
        true);
    // Added only when nothing else was reported, so a Levels field already found faulty is not
    // also called empty.
    if (count == 0 && reader.Ok())
        reader.Error("Levels", "at least one level (the list is empty)");
    if (!reader.Ok())
        return reader.Message();
    // `out` is assigned only after every check has passed, which keeps a previously loaded
    // catalogue intact on failure. The constructor numbers the entries.
    out = LevelsContainer(std::move(levels));
    return std::nullopt;
}

std::optional<std::string> LevelsContainer::LoadFromFile(const std::filesystem::path& path,
                                                         LevelsContainer& out,
                                                         const std::vector<std::string>& knownBotTemplates,
                                                         const LevelObjectRules& objectRules) {
    std::string text;
    if (auto error = engine::assets::ReadAssetFile(path.string(), text))
        return error;
    // Messages carry the bare file name, without its folders.
    return LoadFromText(text, path.filename().string(), out, knownBotTemplates, objectRules);
}

} // namespace game::Levels
