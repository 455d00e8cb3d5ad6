/*
 * Picks and creates the folder for saves, and moves a store left in an older place into it.
 * Resolve uses the flag's folder or else UserDataFolder, and hands back only a path that exists as
 * a directory. TakeOverEarlierStore expects such a folder, plus candidates like those from
 * EarlierUserDataFolders. Nothing is cached: each call reads the environment and the disk again,
 * and file system errors come back as codes or log lines.
 */
#include "engine/platform/SaveFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

// HOME wins over the password database, so a user can redirect it; an empty string counts as
// missing in both.
std::optional<fs::path> Home() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home);
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return fs::path(pw->pw_dir);
    return std::nullopt;
}

// $XDG_DATA_HOME when it is set to an absolute path; unset, empty and relative values all mean "not set"
std::optional<fs::path> XdgDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return fs::path(xdg);
    return std::nullopt;
}

// The backup alone counts as a store, so progress is still recognised when the main file is gone.
// A file that cannot be examined counts as absent.
bool HasStore(const fs::path& folder, std::string_view storeName) {
    std::error_code ec;
    fs::path main = folder / storeName;
    fs::path backup = main;
    backup += ".bak";
    return fs::is_regular_file(main, ec) || fs::is_regular_file(backup, ec);
}

// stat follows symbolic links, so the owner tested is that of the target; a folder that cannot be
// examined is not ours.
bool OwnedByUs(const fs::path& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && st.st_uid == ::getuid();
}

} // namespace

std::optional<fs::path> SaveFolder::UserDataFolder() {
#ifdef __linux__
    std::optional<fs::path> base = XdgDataHome();
    if (!base) {
        if (auto home = Home())
            base = *home / ".local" / "share";
    }
    if (base)
        return *base / "HexDerby" / "HexDerby";
    return std::nullopt;
#else
    // SDL_GetPrefPath needs no SDL_Init; it creates the folder itself
    if (char* pref = SDL_GetPrefPath("HexDerby", "HexDerby")) {
        fs::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::nullopt;
#endif
}

// The order matters: TakeOverEarlierStore stops at the first folder that qualifies. The lower-case
// "hexderby" is a different folder from "HexDerby" on a case-sensitive file system.
std::vector<fs::path> SaveFolder::EarlierUserDataFolders() {
    std::vector<fs::path> earlier;
#ifdef __linux__
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        earlier.push_back(fs::path(xdg) / "hexderby");
    else if (xdg)
        earlier.push_back(fs::path("/HexDerby/HexDerby")); // an empty value read as the filesystem root
    if (auto home = Home())
        earlier.push_back(*home / ".local" / "share" / "hexderby");
#endif
    return earlier;
}

std::optional<fs::path> SaveFolder::TakeOverEarlierStore(const fs::path& folder,
                                                         const std::vector<fs::path>& earlier,
                                                         std::string_view storeName) {
    // A store already in place wins, even if only its backup is there, so after a successful move
    // later starts stop here.
    if (HasStore(folder, storeName))
        return std::nullopt;
    std::error_code ec;
    for (const fs::path& old : earlier) {
        // The same directory can be reached by two paths, through a link for example; it must not
        // be taken as its own predecessor.
        if (fs::equivalent(old, folder, ec) || !HasStore(old, storeName) || !OwnedByUs(old))
            continue;
        int moved = 0, kept = 0;
        for (const auto& entry : fs::directory_iterator(old, ec)) {
            // Only the top level moves; subfolders stay where they are.
            if (!entry.is_regular_file(ec))
                continue;
            fs::path to = folder / entry.path().filename();
            // rename would silently replace an existing target on POSIX systems, so this test is
            // what keeps the new folder's files.
            if (fs::exists(to, ec)) {
                ++kept;
                continue;
            }
            fs::rename(entry.path(), to, ec);
            if (ec) { // another file system: copy, then remove the original
                ec.clear();
                // The original is removed only after the copy succeeded, so a full disk does not
                // cost the file.
                if (fs::copy_file(entry.path(), to, ec))
                    fs::remove(entry.path(), ec);
            }
            if (ec) {
                log::Warning("Save folder: could not move {0} into {1}: {2}", entry.path().string(),
                             folder.string(), ec.message());
                ec.clear();
                continue;
            }
            ++moved;
        }
        // Success means the store arrived, not that every file did: one stuck screenshot only
        // gives a warning above. Without the store the search ends here, and later candidates are
        // not tried.
        if (!HasStore(folder, storeName)) {
            log::Error("Save folder: the progress in {0} could not be moved into {1}; it is left there",
                       old.string(), folder.string());
            return std::nullopt;
        }
        log::Info("Save folder: took over the progress saved in {0} by an earlier version ({1} files moved "
                  "into {2}{3})",
                  old.string(), moved, folder.string(),
                  kept ? ", " + std::to_string(kept) + " left there as the new folder had them"
                       : std::string());
        return old;
    }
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
    // An already existing folder is no error here, so `ec` and the directory test decide, not the
    // return value.
    fs::create_directories(*folder, ec);
    if (ec || !fs::is_directory(*folder, ec)) {
        error = "cannot use save folder " + folder->string() + (ec ? ": " + ec.message() : ": not a folder");
        return std::nullopt;
    }
    return folder;
}

} // namespace engine::platform
