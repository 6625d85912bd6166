/*
 * Converts between the framework's day-count values and civil dates, times and text. Dates pass
 * through a days-since-1970 calendar algorithm shifted by kUnixEpochDay, and the time of day is
 * the fraction of a day in milliseconds. FormatDateTime walks a format string letter by letter,
 * carrying lastWasHour so that m after an hour means minutes. DateTimeToStr and its partners feed
 * it the pinned formats, and TryStrToDateTime reads that same day/month/year text back. Now,
 * GetTickCount and CalendarSeconds use the system clock unless a vclock setter has stored a value,
 * which stays until an empty optional clears it.
 */
#include "platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/Exception.h"

namespace {

// While one of these holds a value, the matching clock function returns it unchanged.
std::optional<TDateTime> g_fixedNow;
std::optional<uint32_t> g_fixedTicks;
std::optional<uint32_t> g_fixedSeconds;

// Days from 1 Jan 1 (day 1) of the proleptic Gregorian calendar; the
// framework's day 0 (30 Dec 1899) is day 693594.
constexpr int64_t kDelta = 693594;

// Counts days from 1970-01-01 using years that start in March, so the leap day falls last and doy
// needs no leap test. Example for 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and
// 4*146097+135080-719468 = 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Floor division, so negative years land in the right 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;  // days since 1970-01-01
}

// Inverse of DaysFromCivil. For z=0: doe=135080, yoe=369, doy=306, mp=10, giving d=1, m=1 and
// y=1969+1=1970.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap-day corrections so that dividing by 365 gives the year within the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// 1970-01-01 is framework day 25569.
constexpr int64_t kUnixEpochDay = 25569;

// Non-finite or far out-of-range values give day 0 rather than an overflowing cast. Truncation
// cuts toward zero, so -0.5 gives day 0.
int64_t WholeDay(TDateTime v) {
    double d = v.Val;
    if (!std::isfinite(d) || d > kMaxDateTime + 1 || d < kMinDateTime - 1) return 0;
    return static_cast<int64_t>(std::trunc(d));
}

// Milliseconds of the time of day, rounded to the nearest millisecond.
int64_t TimeMs(TDateTime v) {
    // The fraction is taken as an absolute value, so -1.25 reads as 06:00.
    double d = v.Val;
    if (!std::isfinite(d)) return 0;
    double frac = std::fabs(d - std::trunc(d));
    // Rounding a fraction just under 1 can reach 86,400,000, which is clamped so the hour never
    // becomes 24.
    int64_t ms = static_cast<int64_t>(std::llround(frac * 86400000.0));
    if (ms >= 86400000) ms = 86399999;
    return ms;
}

// Indexed by DayOfWeek()-1 (0 = Sunday) and by month-1.
const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Longer values are kept whole: Pad(12345, 4) gives "12345".
std::string Pad(int value, int width) {
    std::string s = std::to_string(value);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

// Only the text is lower-cased, so word must be given in lower case. The check fails when the text
// ends before the word does.
bool StartsWithCI(const std::string& s, size_t i, const char* word) {
    for (size_t k = 0; word[k]; ++k) {
        if (i + k >= s.size()) return false;
        char a = s[i + k];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != word[k]) return false;
    }
    return true;
}

}  // namespace

TDateTime TDateTime::DatePart() const { return TDateTime(static_cast<double>(WholeDay(*this))); }
// For a negative value such as -1.25 the parts are -1 and 0.25.
TDateTime TDateTime::TimePart() const { return TDateTime(std::fabs(Val - std::trunc(Val))); }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    // Checks the real month length first, so DaysFromCivil only ever sees a valid date.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    // Shifts from 1970 to framework days: 1970-01-01 becomes 0+25569, and 1899-12-30 becomes 0.
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDay;
    result = TDateTime(static_cast<double>(days));
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    // 12:00:00.000 gives 43,200,000/86,400,000 = 0.5.
    result = TDateTime((hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0);
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime r;
    if (!TryEncodeTime(hour, minute, second, millisecond, r)) throw EConvertError("Invalid argument to time encode");
    return r;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    CivilFromDays(WholeDay(value) - kUnixEpochDay, year, month, day);
}

// 0.75 gives 64,800,000 ms, which splits into 18:00:00.000.
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    int64_t ms = TimeMs(value);
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    millisecond = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime value) {
    // Day 0 (30 Dec 1899) was a Saturday.
    int64_t d = WholeDay(value);
    // d%7 is negative before day 0, so adding 7 brings it into range, and 6 because day 0 is a
    // Saturday. d=0 gives 7, d=1 gives 1 (Sunday), d=-1 gives 6 (Friday).
    int64_t r = ((d % 7) + 7 + 6) % 7;  // 0 = Sunday
    return static_cast<int>(r) + 1;
}

TDateTime Now() {
    if (g_fixedNow) return *g_fixedNow;
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The sub-second part of the epoch count is the same in local time.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    TDateTime date = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // During a leap second tm_sec can be 60, which EncodeTime would reject with an exception.
    TDateTime time = EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, ms);
    return TDateTime(date.Val + time.Val);
}

TDateTime Date() { return Now().DatePart(); }
TDateTime Time() { return Now().TimePart(); }

uint32_t GetTickCount() {
    if (g_fixedTicks) return *g_fixedTicks;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Truncated to 32 bits, so the count wraps after 2^32 ms (about 49.7 days).
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

uint32_t CalendarSeconds() {
    if (g_fixedSeconds) return *g_fixedSeconds;
    return static_cast<uint32_t>(std::time(nullptr));
}

namespace vclock {
// Passing std::nullopt returns to the real clock.
void SetFixedNow(std::optional<TDateTime> now) { g_fixedNow = now; }
void SetFixedTicks(std::optional<uint32_t> ticks) { g_fixedTicks = ticks; }
void SetFixedCalendarSeconds(std::optional<uint32_t> seconds) { g_fixedSeconds = seconds; }
}  // namespace vclock

// TryStrToDateTime reads exactly the day/month/year order these formats produce.
AnsiString ShortDateFormat() { return "dd/mm/yyyy"; }
AnsiString LongTimeFormat() { return "hh:nn:ss"; }

AnsiString FormatDateTime(const AnsiString& format, TDateTime value) {
    const std::string& f = format.str();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, ms);
    const int dow = DayOfWeek(value) - 1;

    // Whether an am/pm marker appears anywhere: hours then count 1..12.
    bool twelveHour = false;
    // Scans the whole format first, so an h that comes before the marker already uses 12-hour
    // values.
    for (size_t k = 0; k < f.size(); ++k)
        if (StartsWithCI(f, k, "am/pm") || StartsWithCI(f, k, "a/p") || StartsWithCI(f, k, "ampm")) twelveHour = true;

    std::string out;
    bool lastWasHour = false;
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        // Counts case-insensitive repeats of the letter from i. The count is at least 1, since i
        // is on that letter.
        auto run = [&](char letter) {
            size_t n = 0;
            while (i + n < f.size()) {
                char x = f[i + n];
                char lx = (x >= 'A' && x <= 'Z') ? static_cast<char>(x - 'A' + 'a') : x;
                if (lx != letter) break;
                ++n;
            }
            return n;
        };
        if (c == '\'' || c == '"') {
            // An unclosed quote takes the rest of the format as literal text.
            size_t end = f.find(c, i + 1);
            if (end == std::string::npos) end = f.size();
            out.append(f, i + 1, end - i - 1);
            i = end < f.size() ? end + 1 : end;
            continue;
        }
        if (StartsWithCI(f, i, "am/pm")) {
            out += hour < 12 ? "am" : "pm";
            // The result follows the case of the first letter only: "AM/PM" and "Am/pm" give "AM",
            // while "am/pm" gives "am".
            if (f[i] == 'A') out = out.substr(0, out.size() - 2) + (hour < 12 ? "AM" : "PM");
            i += 5;
            continue;
        }
        if (StartsWithCI(f, i, "a/p")) {
            out += hour < 12 ? (f[i] == 'A' ? "A" : "a") : (f[i] == 'A' ? "P" : "p");
            i += 3;
            continue;
        }
        // This form is always upper case.
        if (StartsWithCI(f, i, "ampm")) {
            out += hour < 12 ? "AM" : "PM";
            i += 4;
            continue;
        }
        switch (lc) {
            case 'd': {
                size_t n = run('d');
                // One d is unpadded, two are zero-padded, three give the short name and four or
                // more the long name.
                if (n == 1) out += std::to_string(day);
                else if (n == 2) out += Pad(day, 2);
                else if (n == 3) out += kShortDays[dow];
                else out += kLongDays[dow];
                i += n;
                lastWasHour = false;
                continue;
            }
            case 'm': {
                size_t n = run('m');
                // One or two m after an hour give minutes. The default case keeps lastWasHour
                // across ':' and ' ', so "hh:mm" at 9:05 gives "09:05". mmm and mmmm stay month
                // names.
                if (lastWasHour && n <= 2) {
                    out += n == 1 ? std::to_string(minute) : Pad(minute, 2);
                } else if (n == 1) out += std::to_string(month);
                else if (n == 2) out += Pad(month, 2);
                else if (n == 3) out += kShortMonths[month - 1];
                else out += kLongMonths[month - 1];
                i += n;
                lastWasHour = false;
                continue;
            }
            case 'y': {
                size_t n = run('y');
                // One or two y give the last two digits (2024 gives "24"); three or more give four
                // digits.
                if (n <= 2) out += Pad(year % 100, 2);
                else out += Pad(year, 4);
                i += n;
                lastWasHour = false;
                continue;
            }
            case 'h': {
                size_t n = run('h');
                int h = hour;
                if (twelveHour) {
                    // 0 becomes 12 and 13 becomes 1.
                    h = hour % 12;
                    if (h == 0) h = 12;
                }
                out += n == 1 ? std::to_string(h) : Pad(h, 2);
                i += n;
                lastWasHour = true;
                continue;
            }
            case 'n': {
                size_t n = run('n');
                out += n == 1 ? std::to_string(minute) : Pad(minute, 2);
                i += n;
                lastWasHour = false;
                continue;
            }
            case 's': {
                size_t n = run('s');
                out += n == 1 ? std::to_string(second) : Pad(second, 2);
                i += n;
                lastWasHour = false;
                continue;
            }
            case 'z': {
                size_t n = run('z');
                // Padding happens only at three or more z: 7 ms gives "7" for z or zz and "007"
                // for zzz.
                out += n >= 3 ? Pad(ms, 3) : std::to_string(ms);
                i += n;
                lastWasHour = false;
                continue;
            }
            case 'c': {
                // Shows the date alone at exact midnight.
                out += DateTimeToStr(value).str();
                ++i;
                lastWasHour = false;
                continue;
            }
            default:
                out += c;
                ++i;
                // Separators between hour and minutes keep the minute reading.
                if (c != ':' && c != ' ') lastWasHour = false;
                continue;
        }
    }
    return AnsiString(std::move(out));
}

AnsiString DateToStr(TDateTime value) { return FormatDateTime(ShortDateFormat(), value); }
AnsiString TimeToStr(TDateTime value) { return FormatDateTime(LongTimeFormat(), value); }

AnsiString DateTimeToStr(TDateTime value) {
    // Exact midnight to the rounded millisecond gives "05/03/2024"; otherwise the text is
    // "05/03/2024 14:30:00".
    if (TimeMs(value) == 0) return DateToStr(value);
    return DateToStr(value) + " " + TimeToStr(value);
}

bool TryStrToDateTime(const AnsiString& text, TDateTime& value) {
    // Leading and trailing blanks are trimmed. Day and month take one or two digits, the year one
    // to four.
    const std::string s = text.Trim().str();
    size_t i = 0;
    // Stops at maxDigits, so an extra digit becomes the next character and fails the separator
    // check. Returns the number of digits read, or 0 when none.
    auto number = [&](int& out, int maxDigits) {
        size_t start = i;
        int v = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < maxDigits) {
            v = v * 10 + (s[i] - '0');
            ++i;
        }
        out = v;
        return i > start ? static_cast<int>(i - start) : 0;
    };
    int day = 0, month = 0, year = 0;
    if (!number(day, 2) || i >= s.size() || s[i] != '/') return false;
    ++i;
    if (!number(month, 2) || i >= s.size() || s[i] != '/') return false;
    ++i;
    int yearDigits = number(year, 4);
    if (yearDigits == 0) return false;
    // 49 becomes 2049 and 50 becomes 1950, and "5" becomes 2005. A three-digit year is kept as it
    // stands.
    if (yearDigits <= 2) year += year < 50 ? 2000 : 1900;
    TDateTime date;
    // The date is checked before any time is read, so "31/02/2024" fails.
    if (!TryEncodeDate(year, month, day, date)) return false;
    while (i < s.size() && s[i] == ' ') ++i;
    // A date alone is accepted as midnight.
    if (i == s.size()) {
        value = date;
        return true;
    }
    int hour = 0, minute = 0, second = 0;
    if (!number(hour, 2) || i >= s.size() || s[i] != ':') return false;
    ++i;
    if (!number(minute, 2)) return false;
    // Seconds are optional.
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!number(second, 2)) return false;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size()) {
        bool pm = StartsWithCI(s, i, "pm");
        bool am = StartsWithCI(s, i, "am");
        if (!pm && !am) return false;
        // After am or pm the hour must be 1..12. 12 am becomes 0, 12 pm stays 12 and 3 pm becomes
        // 15. Anything after the marker fails the parse.
        if (hour < 1 || hour > 12) return false;
        if (pm && hour != 12) hour += 12;
        if (am && hour == 12) hour = 0;
        i += 2;
        if (i != s.size()) return false;
    }
    TDateTime time;
    // Milliseconds are always 0 here. TryEncodeTime also rejects minutes or seconds above 59.
    if (!TryEncodeTime(hour, minute, second, 0, time)) return false;
    value = TDateTime(date.Val + time.Val);
    return true;
}

TDateTime StrToDateTime(const AnsiString& text) {
    TDateTime value;
    if (!TryStrToDateTime(text, value)) throw EConvertError("'" + text + "' is not a valid date and time");
    return value;
}

TDateTime StrToDate(const AnsiString& text) {
    TDateTime value;
    // A time part of 0 still passes, so "05/03/2024 00:00" is read as a date.
    if (!TryStrToDateTime(text, value) || value.TimePart().Val != 0.0)
        throw EConvertError("'" + text + "' is not a valid date");
    return value;
}
