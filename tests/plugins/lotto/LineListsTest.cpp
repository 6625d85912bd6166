// The line editor's values: lists with their sets, each filter at its
// boundary, random and bulk lines, merging with scripted answers, the
// keep-or-remove walk, the schedule rules, template files to the byte and
// damaged ones, and text lists.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "plugin-api/RandGen.h"
#include "plugins/lotto/LineLists.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace lotto;

// Wraps a brace list of balls in a TLine so the tables below can write each line inline.
TLine Line(TBalls balls) { return TLine(balls); }

// A generator that answers the picks it is given, in turn, then 0.
class TScriptedPicks : public vorn::TRandGen {
public:
    // The base generator is built with range 49, and every Pick checks that Range is still 49.
    explicit TScriptedPicks(std::deque<int32_t> picks) : TRandGen(49), picks_(std::move(picks)) {}
    int32_t Pick() override {
        // Every call is counted, including those made after the script has run out. This lets a
        // test bound how many draws a search made.
        ++calls;
        EXPECT_EQ(Range, 49);
        // An exhausted script answers 0, which is ball 1 under PicksOf. So it behaves as a
        // generator stuck on one ball.
        if (picks_.empty()) return 0;
        const int32_t pick = picks_.front();
        picks_.pop_front();
        return pick;
    }
    // Holds the number of Pick calls so far, read by the tests after the search returns.
    int calls = 0;

private:
    // Holds the remaining scripted answers, consumed front first.
    std::deque<int32_t> picks_;
};

// The picks that draw these balls.
std::deque<int32_t> PicksOf(std::initializer_list<int> balls) {
    std::deque<int32_t> picks;
    // Picks are zero-based: ball 1 is pick 0 and ball 49 is pick 48, which fits the range of 49.
    for (int ball : balls) picks.push_back(ball - 1);
    return picks;
}

TEST(LineListTest, TheSetFollowsEveryChangeOfTheList) {
    TLineList list;
    // The three lines share no ball, so each Contains check below can only be answered by its own
    // line.
    const TLine a = Line({1, 2, 3, 4, 5, 6}), b = Line({7, 8, 9, 10, 11, 12}), c = Line({13, 14, 15, 16, 17, 18});
    list.Append(a);
    list.Append(b);
    // The list now holds a, b, a, c, with a at positions 0 and 2.
    list.Append(a);
    list.Append(c);
    EXPECT_TRUE(list.Contains(a));
    // One copy of a leaves with b; the other stays.
    const std::vector<TLine> taken = list.Extract({1, 0});
    // The indices were passed as 1 then 0, yet a comes back before b. So the extracted lines come
    // back in list order.
    EXPECT_EQ(taken, (std::vector<TLine>{a, b}));
    EXPECT_EQ(list.Lines(), (std::vector<TLine>{a, c}));
    // a must stay present because its copy at the old position 2 is still in the list. Removing
    // one copy cannot drop a from the set.
    EXPECT_TRUE(list.Contains(a));
    EXPECT_FALSE(list.Contains(b));
    // Assign replaces the whole contents, so a and c, present a moment ago, must leave the set as
    // well.
    list.Assign({b});
    EXPECT_FALSE(list.Contains(a));
    EXPECT_FALSE(list.Contains(c));
    EXPECT_TRUE(list.Contains(b));
    // Lines that share five balls are other lines.
    EXPECT_FALSE(list.Contains(Line({7, 8, 9, 10, 11, 13})));
}

TEST(LineFilterTest, EachFilterAtItsBoundary) {
    struct Case {
        // Holds the bits given to both Options and FiltersOn.
        uint16_t options;
        TBalls balls;
        // Holds the expected answer of Passes for the balls.
        bool passes;
    };
    using namespace FilterBits;
    // Each pair sits on either side of one boundary. With Below32, a top ball of 31 fails and 32
    // passes. With Range15, a spread of 15 (10 to 25) fails and 16 passes. With Patterns, the
    // evenly spaced line fails and the other passes.
    const Case cases[] = {
        {On | Below32, {1, 2, 3, 4, 5, 31}, false},     {On | Below32, {1, 2, 3, 4, 5, 32}, true},
        {On | Range15, {10, 12, 14, 16, 18, 25}, false}, {On | Range15, {10, 12, 14, 16, 18, 26}, true},
        {On | Patterns, {5, 10, 15, 20, 25, 30}, false}, {On | Patterns, {2, 11, 19, 30, 37, 48}, true},
        // Filters off: the other bits wait for the next time.
        {Below32 | Range15 | Patterns, {1, 2, 3, 4, 5, 6}, true},
    };
    for (const Case& c : cases) {
        TLineFilter filter;
        filter.Options = c.options;
        // FiltersOn is kept in step with the On bit, so the last case turns both off together.
        filter.FiltersOn = (c.options & On) != 0;
        // On failure, the options are printed in hex next to the line's text.
        EXPECT_EQ(filter.Passes(Line(c.balls)), c.passes) << std::hex << c.options << " " << Line(c.balls).ToText().ToUtf8();
    }
    // The play-slip patterns answer as the line says.
    const TLine bunched = Line({1, 2, 11, 12, 21, 22});
    // Each expected answer comes from the line's own bunching check. Whatever that check says for
    // 1, 2, 11, 12, 21, 22, the filter with that bit must pass exactly when the check is false.
    for (auto [bit, pattern] : {std::pair{Style1Slip, bunched.IsBunchedByTens()},
                                std::pair{Style2Slip, bunched.IsBunchedByTwelves()}}) {
        // The braces set the first two members and leave the third member empty.
        TLineFilter filter{true, static_cast<uint16_t>(On | bit), {}};
        EXPECT_EQ(filter.Passes(bunched), !pattern);
    }
}

TEST(LineFilterTest, TheHistoryIsAskedOnlyForTheResultFiltersAndOnlyLast) {
    using namespace FilterBits;
    // Counts the calls to the Wins callback.
    int asked = 0;
    // Captured by reference, so the loops below can change what the callback returns between
    // calls.
    TLottoWinTypeCount wins;
    TLineFilter filter;
    filter.FiltersOn = true;
    filter.Wins = [&](const TLine&) {
        ++asked;
        return wins;
    };
    const TLine line = Line({3, 9, 17, 25, 33, 41});
    // Neither bit needs results, so Wins must not be called even though filtering is on.
    filter.Options = On | Below32 | Range15;
    EXPECT_TRUE(filter.Passes(line));
    EXPECT_EQ(asked, 0);
    // A cheap filter that rejects leaves the history alone.
    filter.Options = On | Below32 | SixMatch;
    EXPECT_FALSE(filter.Passes(Line({1, 2, 3, 4, 5, 31})));
    EXPECT_EQ(asked, 0);

    // Pairs a filter bit with a pointer to the win count that bit reads.
    struct Case {
        uint16_t bit;
        uint32_t TLottoWinTypeCount::*tier;
    };
    const Case cases[] = {{SixMatch, &TLottoWinTypeCount::Six},
                          {FiveAndBonus, &TLottoWinTypeCount::FiveAndBonus},
                          {FiveMatch, &TLottoWinTypeCount::Five}};
    // Runs a 3 by 3 grid. A chosen bit rejects the line only when its own tier has a win; a win in
    // any other tier lets it pass.
    for (const Case& chosen : cases) {
        for (const Case& won : cases) {
            // The counts are reset each time, so exactly one tier holds a win.
            wins = TLottoWinTypeCount();
            wins.*(won.tier) = 1;
            filter.Options = On | chosen.bit;
            EXPECT_EQ(filter.Passes(line), chosen.bit != won.bit) << chosen.bit << " " << won.bit;
        }
    }
    // Four balls won never filter.
    wins = TLottoWinTypeCount();
    // Three four-ball wins are set, more than the single win that rejects a line in the tiers
    // above.
    wins.Four = 3;
    // With the Results bit, four-ball wins alone still let the line pass.
    filter.Options = On | Results;
    EXPECT_TRUE(filter.Passes(line));
}

TEST(RandomLineTest, RefusesLinesOfEitherListAndGivesUpAfter25Candidates) {
    TLineSelection selection;
    selection.LottoOnly.Append(Line({1, 2, 3, 4, 5, 6}));
    selection.PlayBoth.Append(Line({7, 8, 9, 10, 11, 12}));
    // Repeated balls are drawn again; the two known lines are refused.
    TScriptedPicks picks(PicksOf({6, 5, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7, 40, 30, 20, 10, 45, 30, 1}));
    // Trace: the picks give 6, 5, a repeated 5 that is drawn again, then 4, 3, 2, 1, which is the
    // LottoOnly line and is refused. Next, 12 down to 7 is the PlayBoth line and is also refused.
    // The third candidate is 40, 30, 20, 10, 45, 1, with the repeated 30 skipped, and it compares
    // equal to the ascending list.
    const std::optional<TLine> line = selection.RandomLine(picks, TLineFilter());
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, Line({1, 10, 20, 30, 40, 45}));

    // Every candidate is the same known line: 25 candidates, then none.
    std::deque<int32_t> same;
    // Queues 25 candidates of six picks each, all giving the LottoOnly line.
    for (int i = 0; i < 25; ++i)
        for (int ball : {1, 2, 3, 4, 5, 6}) same.push_back(ball - 1);
    TScriptedPicks known(same);
    EXPECT_FALSE(selection.RandomLine(known, TLineFilter()));
    // Exactly 150 picks means no 26th candidate was started and no ball had to be drawn again.
    EXPECT_EQ(known.calls, 25 * 6);
}

TEST(RandomLineTest, AGeneratorStuckOnOneBallNeverHangs) {
    // An empty script answers ball 1 forever, so no candidate ever reaches six different balls.
    TScriptedPicks stuck({});
    TLineSelection selection;
    EXPECT_FALSE(selection.RandomLine(stuck, TLineFilter()));
    // More than 25 calls were made, yet the search still returned with no line.
    EXPECT_GT(stuck.calls, 25);
}

TEST(RandomLineTest, BulkGenerationGivesDistinctNewLinesAndStopsWhenNoneIsLeft) {
    TLineSelection selection;
    // Uses a real generator over 49 balls rather than a scripted one.
    vorn::TRandGen generator(49);
    // The second batch goes into the other list, so it must also avoid the 2000 lines already held
    // in PlayBoth.
    const int first = selection.GenerateInto(selection.PlayBoth, 2000, generator, TLineFilter());
    const int second = selection.GenerateInto(selection.LottoOnly, kMostLinesPerGeneration, generator, TLineFilter());
    EXPECT_EQ(first, 2000);
    EXPECT_EQ(second, kMostLinesPerGeneration);
    // Collects LineKey values to count distinct lines across both lists.
    std::set<uint64_t> keys;
    for (const TLineList* list : {&selection.LottoOnly, &selection.PlayBoth})
        for (const TLine& line : list->Lines()) {
            EXPECT_TRUE(line.IsValid());
            keys.insert(LineKey(line));
        }
    // There are 7000 distinct keys, which equals the lines from both batches only if no line
    // repeats within a list or across the two.
    EXPECT_EQ(keys.size(), 7000u);

    // Filters that refuse every line: nothing is added.
    TLineFilter refuseAll;
    refuseAll.FiltersOn = true;
    // These two bits alone still pass some lines, so they cannot refuse everything.
    refuseAll.Options = FilterBits::On | FilterBits::Range15 | FilterBits::Below32;
    // Every line is reported as a six-ball winner, so the SixMatch bit added below refuses each
    // line that gets that far.
    refuseAll.Wins = [](const TLine&) {
        TLottoWinTypeCount wins;
        wins.Six = 1;
        return wins;
    };
    refuseAll.Options |= FilterBits::SixMatch;
    TLineSelection empty;
    // Nothing passes, so the call returns 0 and leaves the target list untouched.
    EXPECT_EQ(empty.GenerateInto(empty.LottoOnly, 10, generator, refuseAll), 0);
    EXPECT_TRUE(empty.LottoOnly.Empty());
    // The reached count is formatted into the end of the failure text.
    EXPECT_EQ(ReachedLineText(0).ToUtf8(),
              "Application failed to generate all desired lines. Reached line 0.");
}

// ---- merging ----

struct MergeRun {
    // Holds each prompt text, in the order it was asked.
    std::vector<std::string> questions;
    // Holds the count MergeGroup returns.
    int added = 0;
};

// Runs MergeGroup into the list chosen by lottoOnly. Each question is answered from the queue in
// turn.
MergeRun Merge(TLineSelection& selection, const std::vector<TLine>& group, bool lottoOnly,
               std::deque<int> answers, const TLineFilter& filter = TLineFilter()) {
    MergeRun run;
    TLineList& target = lottoOnly ? selection.LottoOnly : selection.PlayBoth;
    run.added = MergeGroup(group, lottoOnly, selection, target, filter, [&](const AnsiString& question) {
        run.questions.push_back(question.ToUtf8());
        // Running out of answers fails the test. The callback then answers No so the merge can
        // still finish.
        EXPECT_FALSE(answers.empty()) << question.ToUtf8();
        if (answers.empty()) return int(mrNo);
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    return run;
}

TEST(MergeTest, OneAnswerServesTheGroup) {
    const std::vector<TLine> three = {Line({1, 2, 3, 4, 5, 6}), Line({7, 8, 9, 10, 11, 12}),
                                      Line({13, 14, 15, 16, 17, 18})};
    struct Case {
        std::deque<int> answers;
        size_t questions;
        int added;
    };
    const Case cases[] = {
        {{mrYes, mrNo, mrYes}, 3, 2},
        {{mrYesToAll}, 1, 3},
        {{mrNoToAll}, 1, 0},
        {{mrNo, mrYesToAll}, 2, 2},
    };
    for (const Case& c : cases) {
        TLineSelection selection;
        selection.LottoOnly.Assign({three[0], three[1]});
        selection.PlayBoth.Assign({three[2]});
        const MergeRun run = Merge(selection, three, true, c.answers);
        EXPECT_EQ(run.questions.size(), c.questions);
        EXPECT_EQ(run.added, c.added);
        // The target grows by exactly the number reported added.
        EXPECT_EQ(selection.LottoOnly.Size(), 2u + static_cast<size_t>(c.added));
        ASSERT_FALSE(run.questions.empty());
        // The question numbers the line by its place in the group and names the target list.
        EXPECT_EQ(run.questions[0],
                  "Lotto only line 1 in the group, matches one of your existing lines. Duplicate the line?");
    }
}

TEST(MergeTest, ASecondCopyInsideTheGroupIsADuplicate) {
    TLineSelection selection;
    const TLine line = Line({4, 8, 15, 16, 23, 42});
    // The selection starts empty, so the first copy is added unasked. The third line then matches
    // it, and that is the only question.
    const MergeRun run = Merge(selection, {line, Line({1, 2, 3, 4, 5, 6}), line}, false, {mrNo});
    ASSERT_EQ(run.questions.size(), 1u);
    EXPECT_EQ(run.questions[0],
              "Lotto and extra line 3 in the group, matches one of your existing lines. Duplicate the line?");
    // Answering No leaves the two distinct lines.
    EXPECT_EQ(selection.PlayBoth.Size(), 2u);
}

TEST(MergeTest, LinesThatFailTheFiltersAreAskedAboutWithTheSameAnswer) {
    TLineFilter filter;
    filter.FiltersOn = true;
    filter.Options = FilterBits::On | FilterBits::Below32;
    TLineSelection selection;
    // The existing line's top ball is 7, so it also fails the filter when it comes back in the
    // group.
    selection.LottoOnly.Append(Line({1, 2, 3, 4, 5, 7}));
    // A duplicate that also fails is asked about twice; No to All then skips
    // the next failing line unasked and still adds the line that passes.
    const MergeRun run = Merge(selection,
                               {Line({1, 2, 3, 4, 5, 7}), Line({1, 2, 3, 4, 5, 8}), Line({1, 2, 3, 4, 5, 45})},
                               true, {mrYes, mrNoToAll}, filter);
    ASSERT_EQ(run.questions.size(), 2u);
    EXPECT_EQ(run.questions[1], "Lotto only line 1 in the group, has failed the current filters. Add the line?");
    EXPECT_EQ(run.added, 1);
    EXPECT_EQ(selection.LottoOnly.Lines().back(), Line({1, 2, 3, 4, 5, 45}));
}

// ---- the keep-or-remove walk ----

struct WalkRun {
    // Holds how FilterLines ended.
    TFilterWalkEnd end;
    // Holds each caption shown, in order.
    std::vector<std::string> captions;
    // Holds one flag per list: index 0 for LottoOnly and 1 for PlayBoth, as the last check of the
    // walk tests shows.
    bool changed[2];
};

// Walks both lists with only the top-ball filter on, answering each failing line from the queue.
WalkRun Walk(TLineSelection& selection, std::deque<int> answers) {
    TLineFilter filter;
    filter.FiltersOn = true;
    filter.Options = FilterBits::On | FilterBits::Below32;
    // The empty braces zero the changed flags before FilterLines fills them.
    WalkRun run{};
    run.end = FilterLines(selection, filter, [&](const AnsiString& caption, const TLine&) {
        run.captions.push_back(caption.ToUtf8());
        EXPECT_FALSE(answers.empty());
        // Running out of answers fails the test and keeps the line.
        if (answers.empty()) return int(kKeepLine);
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }, run.changed);
    return run;
}

// Low lines fail (below 32), high lines pass.
TLine Low(int n) { return Line({1, 2, 3, 4, 5, static_cast<uint8_t>(5 + n)}); }
// High lines end at 40 or more and pass. Low lines end at 5 plus n, under 32 for the n used here,
// and fail.
TLine High(int n) { return Line({1, 2, 3, 4, 5, static_cast<uint8_t>(40 + n)}); }

TEST(FilterWalkTest, KeepAllBeforeAnyRemovalChangesNothing) {
    TLineSelection selection;
    selection.LottoOnly.Assign({High(1), Low(1), Low(2)});
    selection.PlayBoth.Assign({Low(3)});
    // The first failing line is Low(1), at position 2. Keep All there ends the walk as Stopped,
    // and PlayBoth's Low(3) is never asked about.
    const WalkRun run = Walk(selection, {kKeepAllLines});
    EXPECT_EQ(run.end, TFilterWalkEnd::Stopped);
    EXPECT_EQ(run.captions, std::vector<std::string>{"Line 2 in the Lotto Only Lines:"});
    EXPECT_EQ(selection.LottoOnly.Size(), 3u);
    EXPECT_EQ(selection.PlayBoth.Size(), 1u);
}

TEST(FilterWalkTest, AnswersDecideEachFailingLineInBothLists) {
    struct Case {
        const char* name;
        std::deque<int> answers;
        std::vector<TLine> lottoOnly;
        std::vector<TLine> playBoth;
        size_t questions;
    };
    // For "remove then keep all", Low(1) goes, then Keep All keeps Low(2), Low(3) and PlayBoth's
    // Low(4) without asking. "Remove all" clears every failing line in both lists with one answer.
    // "Closed" shows that mrCancel and 0 both keep the line, so all four are asked.
    const Case cases[] = {
        {"remove then keep all", {kRemoveLine, kKeepAllLines}, {High(1), Low(2), Low(3)}, {Low(4), High(2)}, 2},
        {"remove all", {kRemoveAllLines}, {High(1)}, {High(2)}, 1},
        {"keep, remove, remove, keep", {kKeepLine, kRemoveLine, kRemoveLine, kKeepLine}, {High(1), Low(1)},
         {Low(4), High(2)}, 4},
        // Closing the question unanswered keeps the line.
        {"closed", {mrCancel, 0, mrCancel, mrCancel}, {High(1), Low(1), Low(2), Low(3)}, {Low(4), High(2)}, 4},
    };
    for (const Case& c : cases) {
        TLineSelection selection;
        selection.LottoOnly.Assign({High(1), Low(1), Low(2), Low(3)});
        selection.PlayBoth.Assign({Low(4), High(2)});
        const WalkRun run = Walk(selection, c.answers);
        // Each of these walks reaches the end, so every one reports Done rather than Stopped, even
        // the one that removes nothing.
        EXPECT_EQ(run.end, TFilterWalkEnd::Done) << c.name;
        EXPECT_EQ(run.captions.size(), c.questions) << c.name;
        EXPECT_EQ(selection.LottoOnly.Lines(), c.lottoOnly) << c.name;
        EXPECT_EQ(selection.PlayBoth.Lines(), c.playBoth) << c.name;
    }
    // Puts the failing line second in each list, to check the caption names the list and the
    // per-list changed flags.
    TLineSelection selection;
    selection.LottoOnly.Assign({High(1), Low(1)});
    selection.PlayBoth.Assign({High(2), Low(4)});
    const WalkRun run = Walk(selection, {kKeepLine, kRemoveLine});
    EXPECT_EQ(run.captions,
              (std::vector<std::string>{"Line 2 in the Lotto Only Lines:", "Line 2 in the Play Both Lines:"}));
    // LottoOnly kept its only failing line, so only the PlayBoth flag is set.
    EXPECT_FALSE(run.changed[0]);
    EXPECT_TRUE(run.changed[1]);
}

// ---- the schedule ----

TEST(ScheduleTest, WeeksAndDays) {
    struct Case {
        const char* weeks;
        bool wednesday;
        bool saturday;
        bool valid;
    };
    // Weeks text is valid only as digits alone, with leading zeros allowed ("03"), giving 1 to 8.
    // At least one day must also be chosen, so "3" with neither day fails.
    const Case cases[] = {{"1", true, false, true},  {"8", false, true, true},  {"0", true, true, false},
                          {"9", true, true, false},  {"a", true, true, false},  {"", true, true, false},
                          {"3", false, false, false}, {"+3", true, true, false}, {"03", true, true, true},
                          {"10", true, true, false}, {" 3", true, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsScheduleValid(c.wednesday, c.saturday, c.weeks), c.valid) << '"' << c.weeks << '"';
    // All three cases fit weeks times days times the fourth argument plus twice the fifth. For
    // example, 3 × 2 × (2 + 2 × 1) = 24, and with one day it is 12.
    EXPECT_EQ(LineCostCount(3, true, true, 2, 1), 24);
    EXPECT_EQ(LineCostCount(3, false, true, 2, 1), 12);
    EXPECT_EQ(LineCostCount(8, true, true, 5000, 5000), 240000);
}

// ---- files ----

TEST(TemplateFileTest, SavedAndReopenedToTheByte) {
    vorntest::TempDir dir;
    const std::string path = dir.File("Mine.nltm");
    // Holds two LottoOnly lines and one PlayBoth line, with 4 weeks, Wednesday only.
    const TBasicEntry entry({Line({1, 2, 3, 4, 5, 6}), Line({43, 44, 45, 46, 47, 48})},
                            {Line({5, 12, 19, 26, 33, 40})}, 4, true, false);
    WriteTemplateFile(AnsiString::FromUtf8(path), entry);
    const std::vector<uint8_t> bytes = vorntest::ReadFileBytes(path);
    // The file must match the stream form of the entry byte for byte.
    EXPECT_EQ(bytes, vorntest::BytesOf(entry));
    const TBasicEntry back = ReadTemplateFile(AnsiString::FromUtf8(path));
    EXPECT_EQ(back.LottoOnlyLines, entry.LottoOnlyLines);
    EXPECT_EQ(back.PlayBothLines, entry.PlayBothLines);
    EXPECT_EQ(back.Weeks, 4);
    EXPECT_TRUE(back.PlaysWednesday);
    EXPECT_FALSE(back.PlaysSaturday);
    // Writing back what was read gives the same bytes, so no field is lost or changed on the way
    // through.
    EXPECT_EQ(vorntest::BytesOf(back), bytes);
}

TEST(TemplateFileTest, DamagedOrHeldFilesGiveTheirMessages) {
    vorntest::TempDir dir;
    const TBasicEntry good({Line({1, 2, 3, 4, 5, 6})}, {}, 2, false, true);
    const std::vector<uint8_t> bytes = vorntest::BytesOf(good);
    // Copies the good file and writes the given value into byte 4, the byte this test treats as
    // the week count.
    auto withWeeks = [&](uint8_t weeks) {
        std::vector<uint8_t> changed = bytes;
        changed[4] = weeks;
        return changed;
    };
    std::vector<uint8_t> badBall = bytes;
    badBall[4 + 15 + 4 + 5] = 50;  // the last ball of the line
    // Six files are refused: week counts of 0, 9 and 255, a ball of 50, a file one byte short, and
    // an empty file.
    const std::vector<std::vector<uint8_t>> damaged = {withWeeks(0), withWeeks(9), withWeeks(255), badBall,
                                                       std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), {}};
    for (const std::vector<uint8_t>& file : damaged) {
        // The same path is overwritten for each damaged file.
        const std::string path = dir.File("Damaged.nltm");
        vorntest::WriteFileBytes(path, file);
        try {
            ReadTemplateFile(AnsiString::FromUtf8(path));
            ADD_FAILURE() << "read " << file.size() << " bytes";
        } catch (const Exception& failure) {
            // Pos is 1-based, so 1 means the message begins with the damaged-file text.
            EXPECT_EQ(failure.Message.Pos(kTemplateDamagedText), 1) << failure.Message.ToUtf8();
        }
    }
    const std::string held = dir.File("Held.nltm");
    vorntest::WriteFileBytes(held, bytes);
    // The holder keeps an exclusive open until the test ends, so the read cannot open the file.
    TFileStream holder(AnsiString::FromUtf8(held), fmOpenRead | fmShareExclusive);
    try {
        ReadTemplateFile(AnsiString::FromUtf8(held));
        ADD_FAILURE() << "read a held file";
    } catch (const Exception& failure) {
        // This message must be exactly the open-failure text, not the damaged-file one.
        EXPECT_EQ(failure.Message.ToUtf8(), kFileNotOpenedText);
    }
}

TEST(TemplateFileTest, TheFileKindFollowsTheExtension) {
    // The match ignores case and looks only at the final extension, so a dot in a folder name does
    // not matter.
    for (const char* name : {"a.txt", "A.TXT", "/x.y/lines.Txt"}) EXPECT_TRUE(IsTextListFile(name)) << name;
    // ".txt" must be the last extension, and a bare "txt" with no dot is not one.
    for (const char* name : {"a.nltm", "a.txt.nltm", "txt", "a", "a.text"}) EXPECT_FALSE(IsTextListFile(name)) << name;
}

TEST(TextListTest, LinesOfTextBecomeAnEntryOfOneWeekWithoutDays) {
    // Records every message shown, so the test can check what was said and answer questions.
    ScriptedMessages messages;
    // Leading zeros and '-' separators are both read as balls. The lines go to PlayBoth with one
    // week and no days.
    const TBasicEntry pasted = EntryOfText("01 02 03 04 05 06\r\n7-8-9-10-11-12\r\n", false, false, true);
    EXPECT_EQ(pasted.PlayBothLines,
              (std::vector<TLine>{Line({1, 2, 3, 4, 5, 6}), Line({7, 8, 9, 10, 11, 12})}));
    EXPECT_TRUE(pasted.LottoOnlyLines.empty());
    EXPECT_EQ(pasted.Weeks, 1);
    EXPECT_FALSE(pasted.PlaysWednesday || pasted.PlaysSaturday);

    // Quiet: text that is no lines adds nothing and says nothing.
    for (const char* text : {"", "1 2 3", "1 2 3 4 5 6\r\n1 2 3 4 5 66\r\n", "1 2 3 4 5 0x1A\r\n"}) {
        // Each text here fails as a whole: even the text whose first line is valid yields no
        // lines, because its second line holds 66.
        const TBasicEntry none = EntryOfText(text, false, true, true);
        EXPECT_EQ(none.LineCount(), 0) << text;
    }
    EXPECT_TRUE(messages.shown.empty());

    // A text list asks for its group and reports what it cannot convert.
    vorntest::TempDir dir;
    const std::string good = dir.File("good.txt");
    // The trailing x after the last newline does not stop the one valid line from being read.
    vorntest::WriteFileBytes(good, {'1', ' ', '2', ' ', '3', ' ', '4', ' ', '5', ' ', '6', '\n', 'x'});
    // The answer No to the lotto-only question puts the line in PlayBoth.
    messages.Answer(mrNo);
    const TBasicEntry listed = ReadTextListFile(AnsiString::FromUtf8(good));
    EXPECT_EQ(listed.PlayBothLines, std::vector<TLine>{Line({1, 2, 3, 4, 5, 6})});
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].ToUtf8(), kLottoOnlyQuestionText);

    const std::string bad = dir.File("bad.txt");
    // Neither line converts, so nothing is read and the not-converted message is shown.
    vorntest::WriteFileBytes(bad, {'1', ' ', '2', '\n', '9', '9', ' ', '9', '9', '9', '9', '9'});
    const TBasicEntry refused = ReadTextListFile(AnsiString::FromUtf8(bad));
    EXPECT_EQ(refused.LineCount(), 0);
    EXPECT_TRUE(messages.Saw(kLinesNotConvertedText));
}

}  // namespace
