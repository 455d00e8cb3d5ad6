#include "engine/platform/SaveFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine::platform;
namespace fs = std::filesystem;

TEST(SaveFolder, FlagFolderIsCreatedAndUsed) {
    fs::path dir = fs::temp_directory_path() / ("hd_save_" + std::to_string(::getpid())) / "nested";
    fs::remove_all(dir.parent_path());
    std::string error;
    auto folder = SaveFolder::Resolve(dir.string(), error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, dir);
    EXPECT_TRUE(fs::is_directory(dir));

    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(SaveFolder::Resolve((dir / "file").string(), error));
    EXPECT_NE(error.find("cannot use save folder"), std::string::npos);
    fs::remove_all(dir.parent_path());
}
