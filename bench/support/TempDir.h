#pragma once
// A folder of its own for one benchmark run (a fresh store, its log), removed when the run ends.
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bench {

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const char* name) {
        path = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

} // namespace bench
