/*
 * Logs a failed check, then hands it to the installed handler; with none installed, it aborts
 * unless NDEBUG is defined.
 */
#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {
namespace {
AssertHandler& Handler() {
    // Built on first use, so checks made during static initialization find it ready.
    static AssertHandler handler;
    return handler;
}
} // namespace

void SetAssertHandler(AssertHandler handler) {
    Handler() = std::move(handler);
}

void AssertFailed(const char* expr, const char* file, int line, const std::string& msg) {
    log::Error("Assertion failed: {0} ({1}) at {2}:{3}", msg, expr, file, line);
    if (Handler()) {
        Handler()(expr, file, line, msg);
        return;
    }
#ifndef NDEBUG
    std::abort();
#endif
}

} // namespace engine
