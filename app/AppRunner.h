#pragma once
// Runs the program for parsed options: save folder, log file, the engine runtime (every engine system,
// window or headless), the loop, and a closing line saying what happened.
#include "app/AppOptions.h"

#include <cstdint>
#include <iosfwd>

namespace app {

class AppRunner {
public:
    explicit AppRunner(AppOptions options);
    // Returns the process exit code. `out` gets the closing summary line, `err` start-up errors.
    int Run(std::ostream& out, std::ostream& err);

    // A run asked for a window but got none: it is bounded to this many frames unless --frames says.
    static constexpr int64_t FallbackFrames = 600;

private:
    AppOptions _options;
};

} // namespace app
