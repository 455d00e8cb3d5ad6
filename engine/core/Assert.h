#pragma once
// Misuse checks. Every failed assertion goes through one handler: it logs an error line, and in debug
// builds the default handler aborts. Tests install a handler that turns it into a test failure.
// In release builds the check still runs and the caller returns safely.
#include <functional>
#include <string>

namespace engine {

using AssertHandler =
    std::function<void(const char* expr, const char* file, int line, const std::string& msg)>;

void SetAssertHandler(AssertHandler handler); // empty restores the default
void AssertFailed(const char* expr, const char* file, int line, const std::string& msg);

} // namespace engine

// HD_CHECK(cond, msg): evaluates to cond; reports through the handler when it is false.
#define HD_CHECK(cond, msg)                                                                                  \
    ((cond) ? true : (::engine::AssertFailed(#cond, __FILE__, __LINE__, (msg)), false))
