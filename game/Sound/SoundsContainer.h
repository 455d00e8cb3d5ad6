#pragma once
// The sound table (assets/SoundsContainer.json): names the game plays and their synthesised clips.
//
//   { "SoundDatas": [ { "Name": "Click", "Clip": "sounds/Click.wav" }, ... ] }
//
// Loading reads every clip and checks that each name the game plays (RequiredNames) is in the table; a
// missing name, a bad entry or an unreadable clip is an error naming the file, the field and what was
// expected, so a broken table stops the start, never a sound in the middle of a stage.
#include "game/Sound/SoundData.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Sound {

class SoundsContainer {
public:
    static constexpr std::array<const char*, 8> RequiredNames = {
        "Engine", "Click", "SkinSelect", "SkinBuy", "PlayerJump", "CarCollision", "WaterFall", "MissileHit"};

    // nullopt on success (the entries replace `out`'s); otherwise the message and `out` untouched.
    // Clip files are read relative to `clipsRoot`.
    static std::optional<std::string> LoadFromText(std::string_view text, const std::string& fileName,
                                                   const std::filesystem::path& clipsRoot,
                                                   SoundsContainer& out);
    static std::optional<std::string> LoadFromFile(const std::filesystem::path& path,
                                                   const std::filesystem::path& clipsRoot,
                                                   SoundsContainer& out);

    // The clip of the first entry whose Name equals `name` exactly (case-sensitive). An unknown name gives
    // nullptr and one log line per name for the run.
    std::shared_ptr<engine::audio::AudioClip> GetClipByName(std::string_view name) const;

    void Add(SoundData data) { _soundDatas.push_back(std::move(data)); } // tests and generated tables
    const std::vector<SoundData>& SoundDatas() const { return _soundDatas; }

private:
    std::vector<SoundData> _soundDatas;
    mutable std::vector<std::string> _reportedUnknown;
};

} // namespace game::Sound
