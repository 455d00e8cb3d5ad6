#pragma once
// The effects table (assets/FxContainer.json): names the game plays and their effect templates.
//
//   { "Effect": [ { "Name": "MissileHit", "Prefab": "Fx/MissileHit" }, ... ] }
//
// Loading checks that every name the game plays (RequiredNames) is in the table and that every Prefab is
// one of the registered effect templates, so a broken table stops the start, never a hit in mid-stage.
#include "game/Core/EffectData.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Core {

class FxContainer {
public:
    static constexpr const char* MissileHit = "MissileHit";
    static constexpr const char* MissileDisappear = "MissileDisappear";
    static constexpr std::array<const char*, 2> RequiredNames = {MissileHit, MissileDisappear};

    FxContainer() = default;
    explicit FxContainer(std::vector<EffectData> effects) : _effect(std::move(effects)) {}

    // nullopt on success (the entries replace `out`'s); otherwise a message naming the file, the field and
    // what was expected, and `out` untouched. `knownTemplates` empty: any non-empty Prefab is accepted.
    static std::optional<std::string> LoadFromText(std::string_view text, const std::string& fileName,
                                                   const std::vector<std::string>& knownTemplates,
                                                   FxContainer& out);
    static std::optional<std::string> LoadFromFile(const std::filesystem::path& path,
                                                   const std::vector<std::string>& knownTemplates,
                                                   FxContainer& out);

    // The first entry with this name, or nullptr.
    const EffectData* Find(std::string_view name) const;
    const std::vector<EffectData>& Effects() const { return _effect; }

private:
    std::vector<EffectData> _effect;
};

} // namespace game::Core
