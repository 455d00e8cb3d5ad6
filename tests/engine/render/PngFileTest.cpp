// A picture is reported saved only when it is on disk whole.
#include "engine/render/PngFile.h"
#include "engine/core/FileWrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::render::Image;
using engine::render::PngFile;

namespace {
// Fails the way a write call does on a full disk: -1 with the reason in errno.
ssize_t DiskFull(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}
} // namespace

TEST(PngFileTest, AFailedWriteIsReportedAndKeepsThePreviousPicture) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("hd_png_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    Image image;
    image.width = image.height = 4;
    image.rgba.assign(4 * 4 * 4, 200);
    ASSERT_TRUE(PngFile::Write(path, image));

    EXPECT_FALSE(PngFile::Write("/dev/full", image)); // a device that takes nothing
    // A directory already holds this name, so no picture can be put there.
    fs::create_directories(dir / "folder.png");
    EXPECT_FALSE(PngFile::Write((dir / "folder.png").string(), image));
    engine::files::SetWriteFunctionForTests(&DiskFull);
    // A different fill value lets the read-back below tell the old picture (200) from the rejected
    // one (10).
    image.rgba.assign(4 * 4 * 4, 10);
    EXPECT_FALSE(PngFile::Write(path, image));
    // Without this reset, later writes in the same process would keep failing.
    engine::files::SetWriteFunctionForTests(nullptr);

    Image back;
    ASSERT_TRUE(PngFile::Read(path, back));
    EXPECT_EQ(back.rgba[0], 200);
    // The two entries are shot.png and folder.png.
    EXPECT_EQ(size_t(std::distance(fs::directory_iterator(dir), {})), 2u); // no temp file left
    fs::remove_all(dir);
}
