#pragma once
// Where saves, settings overrides, logs and screenshots go: the --save-dir folder when given, else the
// user's data folder (SDL's pref path for "HexDerby", which is $XDG_DATA_HOME/HexDerby/HexDerby/ on
// Linux), else $XDG_DATA_HOME/hexderby or ~/.local/share/hexderby. The folder is created.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::platform {

class SaveFolder {
public:
    // nullopt with `error` set when no folder can be created.
    static std::optional<std::filesystem::path> Resolve(const std::string& saveDirFlag, std::string& error);
    static std::optional<std::filesystem::path> UserDataFolder();
};

} // namespace engine::platform
