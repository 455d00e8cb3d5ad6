#pragma once
// Where saves, settings overrides, logs and screenshots go: the --save-dir folder when given, else the
// user's data folder, $XDG_DATA_HOME/HexDerby/HexDerby/ on Linux (~/.local/share when XDG_DATA_HOME is
// unset, empty or not an absolute path, as the XDG rules say), SDL's pref path for "HexDerby" elsewhere.
// The folder is created.
//
// Earlier builds could end up elsewhere (an empty XDG_DATA_HOME put the folder at the filesystem root,
// or under ~/.local/share/hexderby); TakeOverEarlierStore moves such a store into the right folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class SaveFolder {
public:
    // nullopt with `error` set when no folder can be created.
    static std::optional<std::filesystem::path> Resolve(const std::string& saveDirFlag, std::string& error);
    static std::optional<std::filesystem::path> UserDataFolder();
    // The folders earlier builds used in place of UserDataFolder(), for this environment.
    static std::vector<std::filesystem::path> EarlierUserDataFolders();
    // When `folder` holds no store ("<storeName>" or its backup) and one of `earlier` does (a folder of
    // this user's), that folder's files move into `folder` (none is overwritten) and a log line says so.
    // Returns the folder taken over from.
    static std::optional<std::filesystem::path>
    TakeOverEarlierStore(const std::filesystem::path& folder,
                         const std::vector<std::filesystem::path>& earlier,
                         std::string_view storeName = "prefs.json");
};

} // namespace engine::platform
