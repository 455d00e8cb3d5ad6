#pragma once
// The local date and time as the save writes it: "yyyy-MM-ddTHH:mm:ss", no zone, whatever the locale
// (the free missile loads' last renewal). A time is held as the seconds its wall-clock fields would be as
// UTC, so whole days between two of them are their difference / 86 400, truncated, as the player's
// calendar counts them (a clock change does not shift them).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::Infrastructure {

class LocalDateTime {
public:
    static constexpr int64_t SecondsPerDay = 86400;

    // Exactly "yyyy-MM-ddTHH:mm:ss" with a real calendar date and a time of day; anything else: nullopt.
    static std::optional<int64_t> Parse(std::string_view text);
    static std::string Format(int64_t wallSeconds);
    // The machine's local wall clock now.
    static int64_t Now();
    static int64_t WholeDaysBetween(int64_t later, int64_t earlier) {
        return (later - earlier) / SecondsPerDay;
    }
};

} // namespace game::Infrastructure
