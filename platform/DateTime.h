// TDateTime: days since 30 December 1899 as a double; the fraction is the
// time of day. The short date and long time formats are pinned
// ("dd/mm/yyyy", "hh:nn:ss") so every stored date text parses back.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/AnsiString.h"

struct TDateTime {
    double Val = 0.0;

    constexpr TDateTime() = default;
    constexpr TDateTime(double value) : Val(value) {}
    constexpr operator double() const { return Val; }

    // The whole day (cut toward zero) and the time of day.
    TDateTime DatePart() const;
    TDateTime TimePart() const;
};
static_assert(sizeof(TDateTime) == 8, "TDateTime crosses the plug-in boundary as 8 raw bytes");

// The framework's date limits: 1/1/1 to 31/12/9999.
constexpr double kMinDateTime = -693593.0;
constexpr double kMaxDateTime = 2958465.99999999;

// Civil conversions. Encode raises EConvertError for an impossible date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The clock. Tests set a fixed "now"; the tick count and calendar seconds
// feed the random generator.
TDateTime Now();
TDateTime Date();  // today at midnight
TDateTime Time();  // the time of day
uint32_t GetTickCount();     // milliseconds, wrapping at 32 bits
uint32_t CalendarSeconds();  // seconds since 1 January 1970, 32 bits
namespace vclock {
void SetFixedNow(std::optional<TDateTime> now);
void SetFixedTicks(std::optional<uint32_t> ticks);
void SetFixedCalendarSeconds(std::optional<uint32_t> seconds);
}  // namespace vclock

// Format letters: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
// am/pm a/p ampm, c (short date and long time), text in '...' or "...";
// m or mm directly after h or hh means minutes. Names are English.
AnsiString FormatDateTime(const AnsiString& format, TDateTime value);
AnsiString ShortDateFormat();  // "dd/mm/yyyy"
AnsiString LongTimeFormat();   // "hh:nn:ss"
// Short date, a blank, long time; the date alone at exactly midnight.
AnsiString DateTimeToStr(TDateTime value);
AnsiString DateToStr(TDateTime value);
AnsiString TimeToStr(TDateTime value);
// Reads "d/m/y", optionally followed by "h:n" or "h:n:s" (and am/pm);
// a two-digit year is taken within 1950..2049. Raises EConvertError.
TDateTime StrToDateTime(const AnsiString& text);
TDateTime StrToDate(const AnsiString& text);
bool TryStrToDateTime(const AnsiString& text, TDateTime& value);
