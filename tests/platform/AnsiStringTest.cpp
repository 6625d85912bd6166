/*
 * Checks the AnsiString byte string and the TStringList built on it. AnsiString indexing is
 * 1-based and throws range errors, substring edits clip instead of failing, and comparison goes by
 * unsigned byte. ToInt parses only strict decimals, and Windows-1252 text converts to and from
 * UTF-8 and QString. Lists write every item with a CR LF break and split text at any kind of
 * break. Table-driven tests wrap each row in SCOPED_TRACE so a failure names its input.
 */
#include <gtest/gtest.h>

#include <QString>

#include "platform/AnsiString.h"
#include "platform/Exception.h"
#include "platform/StringList.h"
#include "tests/support/TestSupport.h"

TEST(AnsiString, IndexesFromOneAndRefusesOutOfRange) {
    AnsiString s("abc");
    // Position 1 is the first byte and Length() the last, so 0 and Length()+1 both lie outside the
    // string.
    EXPECT_EQ(s[1], 'a');
    EXPECT_EQ(s[3], 'c');
    EXPECT_THROW(s[0], ERangeError);
    EXPECT_THROW(s[4], ERangeError);
    // The index operator gives a writable reference, so assigning through it changes the string in
    // place: position 3 of "abc" becomes '.'.
    s[s.Length()] = '.';  // replacing the last character, as the report writers do
    EXPECT_EQ(s, AnsiString("ab."));
}

TEST(AnsiString, SubStringPosDeleteInsertClipInsteadOfFailing) {
    AnsiString s("Hello world");
    EXPECT_EQ(s.SubString(1, 5), AnsiString("Hello"));
    EXPECT_EQ(s.SubString(7, 100), AnsiString("world"));
    // A start below 1 is clipped and the count shrinks with it: SubString(0, 3) covers positions 0
    // to 2, of which only 1 and 2 exist, giving "He".
    EXPECT_EQ(s.SubString(0, 3), AnsiString("He"));
    // A start past the end gives an empty string rather than an error.
    EXPECT_EQ(s.SubString(20, 3), AnsiString(""));
    EXPECT_EQ(s.Pos("world"), 7);
    // Pos returns a 1-based position, which leaves 0 free to mean not found.
    EXPECT_EQ(s.Pos("xyz"), 0);
    // Delete works on a temporary built from s: removing 6 bytes from position 6 drops " world"
    // and leaves "Hello".
    EXPECT_EQ(AnsiString(s).Delete(6, 6), AnsiString("Hello"));
    EXPECT_EQ(AnsiString("ac").Insert("b", 2), AnsiString("abc"));
    // An insert position past the end appends instead of failing.
    EXPECT_EQ(AnsiString("ac").Insert("b", 99), AnsiString("acb"));
}

TEST(AnsiString, KeepsZeroBytesAndCountsThem) {
    // The constructor taking a length keeps embedded zero bytes, so Length() counts all 3 and s[2]
    // is the zero byte itself.
    AnsiString s("a\0b", 3);
    EXPECT_EQ(s.Length(), 3);
    EXPECT_EQ(s[2], '\0');
}

TEST(AnsiString, TrimRemovesBlanksAndControlCharacters) {
    EXPECT_EQ(AnsiString(" \t\r\n name \r\n").Trim(), AnsiString("name"));
    // Trim strips control bytes such as 0x01 and 0x1F from both ends, not only spaces, tabs and
    // line breaks.
    EXPECT_EQ(AnsiString("\x01x\x1f").Trim(), AnsiString("x"));
    // A string of blanks alone trims to empty.
    EXPECT_EQ(AnsiString("  ").Trim(), AnsiString(""));
}

TEST(AnsiString, OrdersByUnsignedBytes) {
    // "£" (0xA3) sorts after every ASCII letter.
    EXPECT_LT(AnsiString("z"), AnsiString("\xA3"));
    // A proper prefix sorts before the longer string.
    EXPECT_LT(AnsiString("ab"), AnsiString("abc"));
    // Comparison is by byte and case-sensitive: 'B' (0x42) lies below 'a' (0x61).
    EXPECT_LT(AnsiString("B"), AnsiString("a"));  // case-sensitive, byte order
    EXPECT_NE(AnsiString("a"), AnsiString("A"));
}

TEST(AnsiString, ToIntAcceptsOnlyDecimalNumbers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},     {" -7 ", true, -7},          {"+3", true, 3},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"0x1A", false, 0},      {"$1A", false, 0},
        {"", false, 0},       {"-", false, 0},             {"1 2", false, 0},
        {"99999999999999999999", false, 0},
    };
    // Each row either parses to its value or fails both ways: ToInt throws EConvertError and
    // ToIntDef returns the given default, -99. The accepted range ends exactly at the 32-bit int
    // limits. Blanks around the number and one sign are allowed. Hex forms, empty text, a lone
    // sign and inner blanks are refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.ok) {
            EXPECT_EQ(AnsiString(c.text).ToInt(), c.value);
        } else {
            EXPECT_THROW(AnsiString(c.text).ToInt(), EConvertError);
            EXPECT_EQ(AnsiString(c.text).ToIntDef(-99), -99);
        }
    }
}

TEST(AnsiString, ConvertsWindows1252AtTheEdges) {
    // Pound, euro, and a byte Windows leaves undefined all survive a round trip.
    AnsiString bytes("\xA3\x80\x81\x9F\xFF");
    // The expected UTF-8 and the two reverse conversions below require every one of these bytes to
    // come back unchanged, the undefined one included, rather than being turned into '?'.
    std::string utf8 = bytes.ToUtf8();
    EXPECT_EQ(utf8, "\xC2\xA3\xE2\x82\xAC\xC2\x81\xC5\xB8\xC3\xBF");
    EXPECT_EQ(AnsiString::FromUtf8(utf8), bytes);
    EXPECT_EQ(AnsiString::FromQString(bytes.ToQString()), bytes);
    // A character with no Windows-1252 byte becomes '?'; broken UTF-8 too.
    EXPECT_EQ(AnsiString::FromUtf8("a\xE2\x82\xB9z"), AnsiString("a?z"));  // rupee sign
    // A multi-byte sequence cut off at the end becomes a single '?' in place of the missing
    // character.
    EXPECT_EQ(AnsiString::FromUtf8("a\xC3"), AnsiString("a?"));
    // A four-byte UTF-8 character, which QString holds as two 16-bit units, becomes one '?', not
    // two.
    EXPECT_EQ(AnsiString::FromQString(QString::fromUtf8("\xF0\x9F\x98\x80")), AnsiString("?"));
}

TEST(AnsiString, DecimalForms) {
    EXPECT_EQ(IntToStr(-12), AnsiString("-12"));
    // 4294967295 is the largest unsigned 32-bit value, and UIntToStr prints it in full.
    EXPECT_EQ(UIntToStr(4294967295u), AnsiString("4294967295"));
}

// ---- string lists ----

TEST(StringList, TextEndsEveryItemWithCrLf) {
    TStringList list;
    // An empty list gives empty text. Otherwise every item, empty ones included, is followed by CR
    // LF, so three items give three breaks.
    EXPECT_EQ(list.Text(), AnsiString(""));
    list.Add("a");
    list.Add("");
    list.Add("c");
    EXPECT_EQ(list.Text(), AnsiString("a\r\n\r\nc\r\n"));
}

TEST(StringList, SettingTextSplitsAtEveryKindOfBreak) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},        // a final break adds no empty item
        {"\r\n\r\n\r\n", {"", "", ""}},    // n breaks give n empty items
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},        // LF then CR are two breaks
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    // SetText counts CR LF as one break and a lone CR or LF as one break each. Text after the last
    // break becomes a final item, while a trailing break adds nothing. So "a\n\rb" is LF then CR,
    // two breaks, with an empty item between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList list;
        list.SetText(c.text);
        ASSERT_EQ(list.Count(), static_cast<int>(c.items.size()));
        for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(list[static_cast<int>(i)].str(), c.items[i]);
    }
}

TEST(StringList, TenEmptyDetailsRoundTripAsTenLines) {
    TStringList list;
    for (int i = 0; i < 10; ++i) list.Add("");
    TStringList back;
    // Ten empty items give ten CR LF pairs. Because a final break adds no item, reading the text
    // back yields exactly ten items, not eleven.
    back.SetText(list.Text());
    EXPECT_EQ(back.Count(), 10);
}

TEST(StringList, OutOfRangeIsAListError) {
    TStringList list;
    // List indexes are 0-based, unlike AnsiString positions, so an empty list has no item 0. With
    // one item, Delete(1) and Insert(2, ...) are both out of range.
    EXPECT_THROW(list[0], EListError);
    list.Add("x");
    EXPECT_THROW(list.Delete(1), EListError);
    EXPECT_THROW(list.Insert(2, "y"), EListError);
    // DeleteRange clips the count to the items that exist instead of throwing, so removing 5 items
    // from a 1-item list empties it.
    list.DeleteRange(0, 5);  // clipped
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, LoadsFilesDroppingAByteOrderMark) {
    vorntest::TempDir dir;
    // The file starts with a UTF-8 byte order mark and mixes a CR LF break with a bare LF break.
    // Loading must drop the mark and give exactly two items.
    vorntest::WriteFileBytes(dir.File("list.txt"), {0xEF, 0xBB, 0xBF, '1', '\r', '\n', '2', '\n'});
    TStringList list;
    list.LoadFromFile(AnsiString::FromUtf8(dir.File("list.txt")));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], AnsiString("1"));
    // A file that does not exist throws EFOpenError.
    EXPECT_THROW(list.LoadFromFile(AnsiString::FromUtf8(dir.File("missing.txt"))), EFOpenError);
}
