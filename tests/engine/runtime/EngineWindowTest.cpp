// The Engine with a window: SDL's offscreen video driver and Mesa's software GL, no display needed.
#include "engine/runtime/Engine.h"

#include "engine/core/FileWrite.h"
#include "engine/render/IRenderBackend.h"
#include "engine/ui/NoticeBoard.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using engine::runtime::Engine;
using engine::runtime::EngineOptions;

namespace {
// Takes the same arguments as the POSIX write call and fails as a full disk does, with -1 and
// errno ENOSPC, so nothing reaches the file.
ssize_t DiskFull(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}
} // namespace

// Mesa's GL driver keeps allocations until the process ends; leak reports of this executable under the
// sanitizer preset would only list those (the headless Engine tests keep leak checking on).
extern "C" int __lsan_is_turned_off() {
    // LeakSanitizer looks this hook up by its unmangled name, hence the C linkage; a non-zero
    // result switches leak checking off for the whole process.
    return 1;
}

TEST(Engine, WindowedRunGetsAWindowAndGlOrFallsBackToHeadless) {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before the Engine exists, because SDL reads it when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EngineOptions o;
    o.headless = false;
    o.hiddenWindow = true;
    o.vsync = false;
    o.width = 320;
    o.height = 240;
    Engine engine(o);
    if (engine.IsHeadless()) {
        // no window on this machine: the same run goes on headless
        EXPECT_EQ(engine.Window(), nullptr);
        EXPECT_TRUE(engine.RenderBackend().IsHeadless());
        GTEST_SKIP() << "no offscreen window here; checked the headless fallback only";
    }
    ASSERT_NE(engine.Window(), nullptr);
    EXPECT_EQ(engine.ScriptedInput(), nullptr);
    EXPECT_TRUE(engine.RunFrame());
    EXPECT_GT(engine.Ui().ScreenWidth(), 0);
}

TEST(Engine, F12SavesATimestampedPictureInTheSaveFolderOrSaysItCouldNot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto dir = std::filesystem::temp_directory_path() / ("hd_f12_window_" + std::to_string(::getpid()));
    for (bool diskFull : {false, true}) {
        // Each pass starts from an empty folder, otherwise the picture saved by the first pass
        // would be counted in the disk-full pass.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        EngineOptions o;
        o.headless = false;
        o.hiddenWindow = true;
        o.vsync = false;
        o.width = 64;
        o.height = 48;
        o.saveDir = dir;
        std::string notice;
        {
            Engine engine(o);
            if (engine.IsHeadless())
                GTEST_SKIP() << "no offscreen window here";
            engine.RunFrame();
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = SDL_SCANCODE_F12;
            e.key.keysym.sym = SDLK_F12;
            SDL_PushEvent(&e);
            // The write function is set outside the engine object, so it is swapped only around
            // the frame that handles F12 and put back straight after; nullptr means normal
            // writing, as the first pass shows.
            engine::files::SetWriteFunctionForTests(diskFull ? &DiskFull : nullptr);
            engine.RunFrame();
            engine::files::SetWriteFunctionForTests(nullptr);
            // The text is copied out while the engine is alive; the folder is inspected only after
            // the engine has been destroyed.
            notice = engine.Notices().CurrentText();
        }
        int pictures = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 can match only at the start, which makes it a prefix test; the
            // size check keeps an empty file from passing as a picture.
            if (name.rfind("screenshot-", 0) == 0 && entry.path().extension() == ".png" &&
                entry.file_size() > 0)
                ++pictures;
        }
        EXPECT_EQ(pictures, diskFull ? 0 : 1);
        EXPECT_EQ(notice.rfind(diskFull ? "Screenshot not saved" : "Screenshot saved screenshot-", 0), 0u)
            << notice;
    }
    std::filesystem::remove_all(dir);
}
