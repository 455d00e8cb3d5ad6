#pragma once
// The game's log: ordinary and error lines with "{0}"-style placeholders. Bools print True/False,
// integers plain, floats as the shortest text that round-trips the value. A malformed format string
// never throws: the raw text is logged instead.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

namespace detail {
template <class T>
decltype(auto) Arg(const T& v) {
    if constexpr (std::is_same_v<std::decay_t<T>, bool>)
        return std::string_view(v ? "True" : "False");
    else
        return (v);
}
void Write(Level level, std::string_view text);
} // namespace detail

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return std::string(format);
    } else {
        try {
            return fmt::vformat(format, fmt::make_format_args(detail::Arg(args)...));
        } catch (const std::exception&) {
            return std::string(format);
        }
    }
}

template <class... A>
void Debug(std::string_view format, const A&... args) {
    detail::Write(Level::Debug, Format(format, args...));
}
template <class... A>
void Info(std::string_view format, const A&... args) {
    detail::Write(Level::Info, Format(format, args...));
}
template <class... A>
void Warning(std::string_view format, const A&... args) {
    detail::Write(Level::Warning, Format(format, args...));
}
template <class... A>
void Error(std::string_view format, const A&... args) {
    detail::Write(Level::Error, Format(format, args...));
}

// Console always; a log file too when a path is given. The previous run's file is kept as "<path>.1"
// (one generation) and this run's starts empty. Safe to call again (replaces the sinks; the same path is
// then appended to, not rotated again).
void Init(const std::string& logFilePath = {}, bool console = true);
void SetMinLevel(Level level);
// Empties and stops the log file (and removes the previous run's), so a save can have its space. True
// when any space was given back.
bool GiveUpFileSpace();

struct Line {
    Level level;
    std::string text;
};

// Collects every line written while it is alive (tests assert the game's log lines with it).
class CaptureSink {
public:
    CaptureSink();
    ~CaptureSink();
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    friend void detail::Write(Level, std::string_view);
    std::vector<Line> _lines;
};

} // namespace engine::log
