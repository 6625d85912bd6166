/*
 * Checks TDateTime, a double counting days from 30 December 1899 with the time of day as its
 * fraction. The tests cover encoding and decoding, weekday numbers, format patterns, and the
 * day/month/year text form and its parser. They also cover negative values and the vclock
 * overrides that fix Now, Date, Time, GetTickCount and CalendarSeconds. The clock test clears each
 * override with std::nullopt before it ends, so the real clock applies again.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/DateTime.h"
#include "platform/Exception.h"

TEST(DateTime, DayZeroIsThe30thOfDecember1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30).Val, 0.0);
    // 1 Jan 1900 is 2, not 1, because 31 Dec 1899 is day 1.
    EXPECT_EQ(EncodeDate(1900, 1, 1).Val, 2.0);
    EXPECT_EQ(EncodeDate(2024, 1, 1).Val, 45292.0);
    // Dates before day zero are negative.
    EXPECT_EQ(EncodeDate(1899, 12, 29).Val, -1.0);
    EXPECT_EQ(EncodeDate(2069, 9, 10).Val, 61981.0);
    int y, m, d;
    // 45296.75 is 5 Jan 2024 (45292 + 4) plus three quarters of a day, which is 18:00.
    DecodeDate(TDateTime(45296.75), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240105);
    int h, n, s, ms;
    DecodeTime(TDateTime(45296.75), h, n, s, ms);
    EXPECT_EQ(h * 10000 + n * 100 + s, 180000);
    // 2023 is not a leap year, so 29 Feb is refused with EConvertError while 2024 accepts it. Hour
    // 24 is also outside the valid range.
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(DateTime, DayOfWeekCountsFromSunday) {
    // DayOfWeek runs from 1 for Sunday to 7 for Saturday, so day zero gives 7 and the day before
    // it gives 6.
    EXPECT_EQ(DayOfWeek(TDateTime(0.0)), 7);           // Saturday 30 Dec 1899
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 7)), 1);    // a Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(1994, 11, 19)), 7);  // a Saturday
    EXPECT_EQ(DayOfWeek(TDateTime(-1.0)), 6);
}

TEST(DateTime, FormatTable) {
    // A date and a time add as a day count plus a fraction: 9 Mar 2024 plus 07:05:03.
    const TDateTime t = EncodeDate(2024, 3, 9).Val + EncodeTime(7, 5, 3, 0).Val;  // Saturday
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"ddd d/m/yyyy 'at' hh:nn:ss", "Sat 9/3/2024 at 07:05:03"},
        {"hh:nn:ss' on 'dddd d/m/yy", "07:05:03 on Saturday 9/3/24"},
        {"ddd d/m/yy", "Sat 9/3/24"},
        {"ddd d mmm yyyy", "Sat 9 Mar 2024"},
        {"ddd d mmm yyyy, hh:nn", "Sat 9 Mar 2024, 07:05"},
        {"ddd d mmm yyyy, 'at' hh:nn", "Sat 9 Mar 2024, at 07:05"},
        {"h:mm 'on' ddd d mmm yyyy", "7:05 on Sat 9 Mar 2024"},  // m after h means minutes
        {"dd/mm/yyyy", "09/03/2024"},
        {"mmmm", "March"},
        {"h:nn am/pm", "7:05 am"},
        {"ddd d mmm yyyy\r\n", "Sat 9 Mar 2024\r\n"},
    };
    // d and dd give the day, ddd and dddd the weekday name, m to mmmm the month, yy and yyyy the
    // year, h and hh the hour, nn the minutes and ss the seconds. am/pm switches to a 12-hour
    // clock. Quoted text is copied, as are blanks, commas, slashes, colons and CR LF. An m
    // straight after an h means minutes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(c.format, t), AnsiString(c.text));
    }
    EXPECT_EQ(FormatDateTime("ddd d/m/yyyy 'at' hh:nn:ss", TDateTime(0.0)), AnsiString("Sat 30/12/1899 at 00:00:00"));
    // Noon shows as 12 pm, not 0 pm.
    EXPECT_EQ(FormatDateTime("h:nn am/pm", TDateTime(0.5)), AnsiString("12:00 pm"));
}

TEST(DateTime, TextFormsRoundTrip) {
    const TDateTime t = EncodeDate(2024, 3, 9).Val + EncodeTime(17, 5, 3, 0).Val;
    // The plain text form is dd/mm/yyyy hh:nn:ss on a 24-hour clock. A value with no time part
    // shows the date alone.
    EXPECT_EQ(DateTimeToStr(t), AnsiString("09/03/2024 17:05:03"));
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 9)), AnsiString("09/03/2024"));  // midnight: the date alone
    TDateTime back = StrToDateTime(DateTimeToStr(t));
    // The text keeps whole seconds only, so the round trip is checked to within 1e-9 of a day.
    EXPECT_NEAR(back.Val, t.Val, 1e-9);
    // A two-digit year "24" is read as 2024.
    EXPECT_EQ(StrToDateTime("9/3/24").Val, EncodeDate(2024, 3, 9).Val);
    // The parser also accepts h:nn followed by am or pm.
    EXPECT_NEAR(StrToDateTime("9/3/2024 5:05 pm").Val, EncodeDate(2024, 3, 9).Val + EncodeTime(17, 5, 0, 0).Val, 1e-9);
    // Each bad text fails both ways: TryStrToDateTime returns false and StrToDateTime throws
    // EConvertError.
    for (const char* bad : {"", "31/2/2024", "9-3-2024", "9/3/2024 25:00", "9/3/2024 x", "Invalid"}) {
        SCOPED_TRACE(bad);
        TDateTime v;
        EXPECT_FALSE(TryStrToDateTime(bad, v));
        EXPECT_THROW(StrToDateTime(bad), EConvertError);
    }
    // StrToDate takes a date alone, so a time part makes it fail.
    EXPECT_THROW(StrToDate("9/3/2024 10:00"), EConvertError);
}

// The expected 29 Dec shows the day part is not floored: flooring -1.5 would give day -2, which is
// 28 Dec.
TEST(DateTime, NegativeValuesKeepDayAndTimeApart) {
    // 29 Dec 1899 12:00 is -1.5: day -1, half a day.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", TDateTime(-1.5)), AnsiString("29/12/1899 12:00"));
}

TEST(DateTime, TheClockCanBeFixed) {
    // While the clock is fixed, Now returns this value exactly, and Date and Time split it into
    // the whole day and the fraction.
    vclock::SetFixedNow(TDateTime(45296.5));
    vclock::SetFixedTicks(1234u);
    vclock::SetFixedCalendarSeconds(1700000000u);
    EXPECT_EQ(Now().Val, 45296.5);
    EXPECT_EQ(Date().Val, 45296.0);
    EXPECT_EQ(Time().Val, 0.5);
    EXPECT_EQ(GetTickCount(), 1234u);
    EXPECT_EQ(CalendarSeconds(), 1700000000u);
    vclock::SetFixedNow(std::nullopt);
    vclock::SetFixedTicks(std::nullopt);
    vclock::SetFixedCalendarSeconds(std::nullopt);
    // With the overrides cleared, Now comes from the real clock, so it is checked only loosely as
    // being above 45000.
    EXPECT_GT(Now().Val, 45000.0);
}

TEST(DateTime, GarbageValuesNeverCrashTheFormatter) {
    // Values far outside any date, NaN and infinity must format without throwing; the text
    // produced is not checked.
    for (double v : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_NO_THROW(FormatDateTime("dddd d mmmm yyyy hh:nn:ss", TDateTime(v)));
    }
}
