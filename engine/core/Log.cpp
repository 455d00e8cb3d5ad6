#include "engine/core/Log.h"

#include "engine/core/CappedFileSink.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

namespace engine::log {
namespace {

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("hexderby", sink);
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

std::weak_ptr<CappedFileSink>& FileSink() {
    static std::weak_ptr<CappedFileSink> sink;
    return sink;
}

std::vector<CaptureSink*>& Captures() {
    static std::vector<CaptureSink*> captures;
    return captures;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
    case Level::Debug:
        return spdlog::level::debug;
    case Level::Info:
        return spdlog::level::info;
    case Level::Warning:
        return spdlog::level::warn;
    case Level::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

// The previous run's log becomes "<name>.1" (replacing an older one) before this run's file is opened,
// once per path in a process: a second Init with the same path keeps appending to this run's file.
// Returns the problem when the rotation failed, else an empty string.
std::string RotateOnce(const std::string& path, bool& rotatedBefore) {
    static std::set<std::string> rotated;
    rotatedBefore = !rotated.insert(path).second;
    if (rotatedBefore)
        return {};
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return {};
    std::filesystem::rename(path, path + ".1", ec);
    return ec ? "Cannot keep the previous log as " + path + ".1: " + ec.message() : std::string();
}

} // namespace

namespace detail {
void Write(Level level, std::string_view text) {
    for (CaptureSink* c : Captures())
        c->_lines.push_back({level, std::string(text)});
    Logger()->log(ToSpd(level), "{}", text);
    if (level == Level::Error)
        Logger()->flush();
}
} // namespace detail

void Init(const std::string& logFilePath, bool console) {
    std::vector<spdlog::sink_ptr> sinks;
    if (console)
        sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    std::string rotateProblem;
    if (!logFilePath.empty()) {
        try {
            bool sameRun = false;
            rotateProblem = RotateOnce(logFilePath, sameRun);
            // a fresh file for this run (truncated when the rename failed), appended to on a re-init
            auto file = std::make_shared<CappedFileSink>(logFilePath, !sameRun);
            FileSink() = file;
            sinks.push_back(std::move(file));
        } catch (const std::exception& e) {
            // the game runs on without a log file; say so on the console
            if (!sinks.empty())
                sinks.front()->log(spdlog::details::log_msg(
                    "hexderby", spdlog::level::err, std::string("Cannot open log file: ") + e.what()));
        }
    }
    auto level = Logger()->level();
    auto l = std::make_shared<spdlog::logger>("hexderby", sinks.begin(), sinks.end());
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(level);
    l->flush_on(spdlog::level::warn);
    // Ordinary lines reach the file within a second, so a crash or a kill keeps the story of the run:
    // spdlog's flusher thread flushes every registered logger once a second.
    spdlog::drop("hexderby");
    spdlog::register_logger(l);
#ifdef __EMSCRIPTEN__
    l->flush_on(spdlog::level::trace); // the page has no threads: each line goes to its file at once
#else
    spdlog::flush_every(std::chrono::seconds(1));
#endif
    Logger() = l;
    if (!rotateProblem.empty())
        Warning("{0}", rotateProblem);
}

bool GiveUpFileSpace() {
    auto sink = FileSink().lock();
    return sink && sink->GiveUpSpace();
}

void SetMinLevel(Level level) {
    Logger()->set_level(ToSpd(level));
}

CaptureSink::CaptureSink() {
    Captures().push_back(this);
}
CaptureSink::~CaptureSink() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool CaptureSink::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool CaptureSink::ContainsError(std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.level == Level::Error && l.text == text; });
}

int CaptureSink::Count(std::string_view text) const {
    return int(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; }));
}

} // namespace engine::log
