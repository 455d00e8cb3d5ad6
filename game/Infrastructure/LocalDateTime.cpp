/*
 * Converts between date-and-time text, the machine's wall clock and a count of seconds that takes
 * the wall-clock fields as if they were UTC. Parse and Now both build that count on DaysFromCivil,
 * and Format turns it back into text, so for four-digit years Parse reads back the same number
 * that Format wrote.
 */
#include "game/Infrastructure/LocalDateTime.h"

#include <fmt/format.h>

#include <ctime>

namespace game::Infrastructure {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), H. Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // March 1 gives day 0 and January 1 day 306. For 1970-01-01, era is 4, yoe 369 and doe 135080,
    // and 584388 + 135080 - 719468 is 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

// Does no bounds check of its own: Parse has fixed the length at 19 before calling it.
bool Digits(std::string_view s, size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

} // namespace

std::optional<int64_t> LocalDateTime::Parse(std::string_view s) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, se;
    if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) || !Digits(s, 11, 2, h) ||
        !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
        return std::nullopt;
    // The month is tested before the day because DaysInMonth indexes its table with it.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || se > 59)
        return std::nullopt;
    return DaysFromCivil(y, unsigned(mo), unsigned(d)) * SecondsPerDay + h * 3600 + mi * 60 + se;
}

std::string LocalDateTime::Format(int64_t wallSeconds) {
    std::time_t t = std::time_t(wallSeconds);
    std::tm fields{};
    gmtime_r(&t, &fields); // the wall-clock fields were stored as if UTC
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", fields.tm_year + 1900, fields.tm_mon + 1,
                       fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
}

int64_t LocalDateTime::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DaysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday)) *
               SecondsPerDay +
           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

} // namespace game::Infrastructure
