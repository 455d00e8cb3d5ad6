/*
 * Reads the sound table from text, loads its clips and finds them by name. Loading goes in stages:
 * parse the entries, check that the required names are there, then load each WAV file. An error in
 * one stage keeps the next from running, and the target container is changed only when all have
 * passed. Errors come back as one text; std::nullopt means success.
 */
#include "game/Sound/SoundsContainer.h"

#include "engine/assets/AssetReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game::Sound {

// found by argument-dependent lookup, so it lives in SoundData's own namespace
void ReadAsset(engine::assets::AssetReader& r, SoundData& d);
void ReadAsset(engine::assets::AssetReader& r, SoundData& d) {
    // The test for empty text runs only if Require succeeded, so a field that failed there does
    // not get a second error. The "Clip" field fills ClipFile; the Clip pointer is set later, by
    // LoadFromText.
    if (r.Require("Name", d.Name) && d.Name.empty())
        r.Error("Name", "a sound name (not empty)");
    if (r.Require("Clip", d.ClipFile) && d.ClipFile.empty())
        r.Error("Clip", "a clip file name (not empty)");
}

namespace {

struct Table {
    std::vector<SoundData> entries;
};

void ReadAsset(engine::assets::AssetReader& r, Table& t) {
    r.Require("SoundDatas", t.entries);
}

} // namespace

std::optional<std::string> SoundsContainer::LoadFromText(std::string_view text, const std::string& fileName,
                                                         const std::filesystem::path& clipsRoot,
                                                         SoundsContainer& out) {
    Table table;
    std::vector<engine::assets::AssetError> errors;
    engine::assets::ReadAssetText(text, fileName, table, errors);
    // Names are checked only in a table that parsed without errors, since a partly read one could
    // report entries as missing that the text does hold. Every missing name is reported, not just
    // the first.
    if (errors.empty()) {
        for (const char* name : RequiredNames) {
            bool found = std::any_of(table.entries.begin(), table.entries.end(),
                                     [&](const SoundData& d) { return d.Name == name; });
            if (!found)
                errors.push_back({fileName, "SoundDatas", std::string("an entry named \"") + name + "\""});
        }
    }
    // The errors.empty() condition ends the loop at the first bad clip, so at most one clip
    // problem is reported per load.
    for (size_t i = 0; errors.empty() && i < table.entries.size(); ++i) {
        SoundData& d = table.entries[i];
        std::string problem;
        // A clip names a file inside the sounds folder: no absolute paths, no way out with "..".
        std::filesystem::path clipPath(d.ClipFile);
        // has_root_name also refuses a Windows path such as "C:a.wav", which counts as relative.
        // The loop below compares whole path parts: "x/../a.wav" is refused, "a..b.wav" is
        // accepted.
        bool inside = !d.ClipFile.empty() && clipPath.is_relative() && !clipPath.has_root_name();
        for (const auto& part : clipPath)
            inside = inside && part != "..";
        if (!inside) {
            errors.push_back({fileName, "SoundDatas[" + std::to_string(i) + "].Clip",
                              "a file name inside the sounds folder"});
            continue;
        }
        d.Clip = engine::audio::AudioClip::LoadWav((clipsRoot / clipPath).string(), problem);
        if (!d.Clip)
            errors.push_back({fileName, "SoundDatas[" + std::to_string(i) + "].Clip",
                              "a readable WAV file (" + problem + ")"});
    }
    if (!errors.empty()) {
        std::string message;
        for (const auto& e : errors) {
            if (!message.empty())
                message += '\n';
            message += e.Message();
        }
        return message;
    }
    // The first change to the container: a failed load returns above and leaves its earlier table
    // in use. Clearing the reported names lets a name missing from the new table be logged again.
    out._soundDatas = std::move(table.entries);
    out._reportedUnknown.clear();
    return std::nullopt;
}

std::optional<std::string> SoundsContainer::LoadFromFile(const std::filesystem::path& path,
                                                         const std::filesystem::path& clipsRoot,
                                                         SoundsContainer& out) {
    std::string text;
    // A file that cannot be read returns here, before the container is touched. Below, only the
    // file's name without its folders is passed on, for the error messages.
    if (auto error = engine::assets::ReadAssetFile(path.string(), text))
        return error;
    return LoadFromText(text, path.filename().string(), clipsRoot, out);
}

// Searches in table order with an exact match, so the first of two entries with the same name
// wins. Unknown names are remembered, so an effect requested again and again logs one error.
std::shared_ptr<engine::audio::AudioClip> SoundsContainer::GetClipByName(std::string_view name) const {
    for (const SoundData& d : _soundDatas)
        if (d.Name == name)
            return d.Clip;
    if (std::find(_reportedUnknown.begin(), _reportedUnknown.end(), name) == _reportedUnknown.end()) {
        _reportedUnknown.emplace_back(name);
        engine::log::Error("No sound named {0} in the sound table", name);
    }
    return nullptr;
}

} // namespace game::Sound
