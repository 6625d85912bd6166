// Stand-ins for the windows and the history of a two-pool collection, for
// the tests of the collection without windows: results by number, a prize
// dialog that types given prizes or is closed, and a collection window over
// the real listing that answers as scripted. Header only.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "platform/Exception.h"
#include "plugins/twopool/Collect.h"

namespace twopooltest {

// Results by number; a draw not in Results has none; a number above Held
// raises as a history does.
class TFakeDraws : public twopool::TDrawSource {
public:
    explicit TFakeDraws(const twopool::TGameDef& game) : game_(game) {}
    twopool::TDraw Draw(int32_t n) override {
        if (n < 1 || n > Held) throw Exception("beyond the history");
        const auto it = Results.find(n);
        return it == Results.end() ? twopool::TDraw(game_.Pools, n) : it->second;
    }
    // Draws from..to not in Results get the result given.
    void Fill(int32_t from, int32_t to, const twopool::TLine& result) {
        for (int32_t n = from; n <= to; ++n)
            if (!Results.count(n)) Results.emplace(n, twopool::TDraw(n, result));
    }
    int32_t Held = 1000000;
    std::map<int32_t, twopool::TDraw> Results;

private:
    const twopool::TGameDef& game_;
};

// The prize dialog: the typed prizes of every tier, or a close without OK
// for the draw CancelAt.
class TFakeAsker : public twopool::TPrizeAsker {
public:
    bool AskPrizes(const twopool::TWinTypeCount& wins, const twopool::TDraw& draw,
                   twopool::TTierPrizes& prizes) override {
        Asked.push_back(draw.DrawNumber);
        AskedWins.push_back(wins.Counts);
        if (CancelAt == draw.DrawNumber) return false;
        prizes = Typed;
        return true;
    }
    twopool::TTierPrizes Typed{};
    int32_t CancelAt = 0;
    std::vector<int32_t> Asked;
    std::vector<std::array<uint32_t, twopool::kMostTiers>> AskedWins;
};

// The collection window: the real listing, a scripted answer per showing,
// the collection time and the prize choice as set.
class TFakeWindow : public twopool::TCollectWindow {
public:
    TFakeWindow(const twopool::TEntry& entry, twopool::TDrawSource& draws, TDateTime now)
        : listing_(twopool::ListCollectableDraws(entry, draws, now)) {}
    int Show() override {
        ++Shown;
        const int r = Answers.empty() ? 2 : Answers.front();
        if (!Answers.empty()) Answers.erase(Answers.begin());
        return r;
    }
    const twopool::TCollectListing& Listing() const override { return listing_; }
    TDateTime CollectionTime() const override { return Time; }
    bool GamesUpdated() const override { return Updated; }
    twopool::TPrizeChoice PrizeChoice() const override { return Choice; }
    std::vector<int> Answers{1};
    TDateTime Time;
    bool Updated = false;
    twopool::TPrizeChoice Choice = twopool::TPrizeChoice::Typed;
    int Shown = 0;

private:
    twopool::TCollectListing listing_;
};

}  // namespace twopooltest
