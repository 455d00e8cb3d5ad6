#pragma once
// Runs the program for parsed options: save folder, log file, backend, the runtime systems, the loop,
// and a closing line saying what happened.
#include "app/AppOptions.h"

#include <iosfwd>
#include <memory>

namespace engine::platform {
class IPlatformBackend;
class SdlWindowBackend;
} // namespace engine::platform

namespace app {

class AppRunner {
public:
    explicit AppRunner(AppOptions options);
    // Returns the process exit code. `out` gets the closing summary line.
    int Run(std::ostream& out, std::ostream& err);

private:
    std::unique_ptr<engine::platform::IPlatformBackend> MakeBackend();

    AppOptions _options;
    engine::platform::SdlWindowBackend* _window = nullptr; // owned by the Application; null when headless
};

} // namespace app
