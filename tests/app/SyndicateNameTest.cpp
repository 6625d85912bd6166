// A syndicate's name never makes a path.
#include <gtest/gtest.h>

#include <string>

#include "app/SyndicateName.h"

namespace {

// Separators, reserved and control characters are removed anywhere; leading dots and blanks are
// stripped repeatedly (" . .club" gives "club"); inner and trailing dots and trailing blanks stay;
// characters outside Windows-1252 are dropped.
TEST(SyndicateNameTest, CleaningRemovesEverythingThatWouldMakeAPath) {
    const std::pair<QString, QString> cases[] = {
        {"Lucky Seven", "Lucky Seven"},
        {"a/b\\c", "abc"},
        {"<>:\"/\\|*", ""},
        {"../../etc/passwd", "etcpasswd"},
        {"..", ""},
        {".", ""},
        {".hidden", "hidden"},
        {" . .club", "club"},
        {"club.", "club."},
        {"in.side", "in.side"},
        {QString("a") + QChar(0) + "b", "ab"},
        {"tab\there\nnew", "tabherenew"},
        {"   leading", "leading"},
        {"trailing  ", "trailing  "},
        {QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC")},
        {QString::fromUtf8("\xE4\xB8\xAD"), ""},  // no Windows-1252 character
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CleanSyndicateName(in), out) << in.toStdString();
}

// The count covers only the characters removed before the caret: in "  x/y" with the caret at 5,
// the two blanks and the slash all lie before it, giving 3.
TEST(SyndicateNameTest, CleaningReportsHowFarTheCaretMoves) {
    int removed = -1;
    // "ab:c" with the caret after the colon: the colon goes, the caret steps back one.
    EXPECT_EQ(CleanSyndicateName("ab:c", 3, &removed), "abc");
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(CleanSyndicateName("ab:c", 2, &removed), "abc");
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(CleanSyndicateName("  x/y", 5, &removed), "xy");
    EXPECT_EQ(removed, 3);
}

// The folder gets exactly one separator whether or not it ends with one. Each refused name leaves
// the output path empty, and an empty folder or an extension holding path parts also fails.
TEST(SyndicateNameTest, PathStaysDirectlyInTheFolder) {
    AnsiString path;
    ASSERT_TRUE(BuildSyndicateFilePath("/data/Syndicates/", "Club Two", ".syn", path));
    EXPECT_EQ(path, AnsiString("/data/Syndicates/Club Two.syn"));
    ASSERT_TRUE(BuildSyndicateFilePath("/data/Syndicates", "Club", ".bu5", path));
    EXPECT_EQ(path, AnsiString("/data/Syndicates/Club.bu5"));
    const char* refused[] = {"", ".", "..", "../x", "a/b", "a\\b", ".hidden", " lead", "x\x01y", "st*r"};
    for (const char* name : refused) {
        EXPECT_FALSE(BuildSyndicateFilePath("/data/Syndicates/", name, ".syn", path)) << name;
        EXPECT_TRUE(path.IsEmpty()) << name;
    }
    EXPECT_FALSE(BuildSyndicateFilePath("", "Club", ".syn", path));
    EXPECT_FALSE(BuildSyndicateFilePath("/data/", "Club", "/../x.syn", path));
}

// The limit counts bytes of the name: 251 'n' plus ".syn" passes and 252 fails, and 126 pound
// signs take 252 bytes, so they fail too.
TEST(SyndicateNameTest, NameTooLongForItsBackupFilesIsRefused) {
    AnsiString path;
    EXPECT_TRUE(BuildSyndicateFilePath("/d/", AnsiString(std::string(251, 'n')), ".syn", path));
    EXPECT_FALSE(BuildSyndicateFilePath("/d/", AnsiString(std::string(252, 'n')), ".syn", path));
    // "£" is two bytes in a file name.
    EXPECT_FALSE(BuildSyndicateFilePath("/d/", AnsiString(std::string(126, '\xA3')), ".syn", path));
}

}  // namespace
