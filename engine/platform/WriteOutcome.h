#pragma once
// How the file steps of one save ended.
#include <string>

namespace engine::platform {

struct WriteOutcome {
    enum class Kind {
        Written,  // the new file is in place
        Stopped,  // a test's crash point stopped it, as a crash there would
        DiskFull, // on the writer thread: the main thread, which may make room, tries again
        Failed,
    };
    Kind kind = Kind::Written;
    std::string problem; // DiskFull and Failed: what went wrong, in the system's words

    static WriteOutcome Of(Kind kind, std::string problem = {}) { return {kind, std::move(problem)}; }
};

} // namespace engine::platform
