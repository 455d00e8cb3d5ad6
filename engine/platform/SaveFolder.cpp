#include "engine/platform/SaveFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace engine::platform {
namespace fs = std::filesystem;

std::optional<fs::path> SaveFolder::UserDataFolder() {
    // SDL_GetPrefPath needs no SDL_Init; it creates the folder itself
    if (char* pref = SDL_GetPrefPath("HexDerby", "HexDerby")) {
        fs::path p(pref);
        SDL_free(pref);
        return p;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "hexderby";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "hexderby";
    return std::nullopt;
}

std::optional<fs::path> SaveFolder::Resolve(const std::string& saveDirFlag, std::string& error) {
    std::optional<fs::path> folder;
    if (!saveDirFlag.empty())
        folder = fs::path(saveDirFlag);
    else
        folder = UserDataFolder();
    if (!folder) {
        error = "no save folder: give one with --save-dir DIR";
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(*folder, ec);
    if (ec || !fs::is_directory(*folder, ec)) {
        error = "cannot use save folder " + folder->string() + (ec ? ": " + ec.message() : ": not a folder");
        return std::nullopt;
    }
    return folder;
}

} // namespace engine::platform
