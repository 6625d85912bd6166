// The fixture of the whole roads of the two-pool games through the real
// program: the game's definition, the entry in a gamble's blob, and the
// steps of their shared dialogs: numbers typed into named edits, a gamble
// played, a purchase, results stored through Game > Update, and the
// collection window up to the question on the collected amount. Header
// only.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/MainForm.h"
#include "app/MemberPlaySelUnit.h"
#include "model/Gamble.h"
#include "platform/Messages.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/GameDef.h"
#include "tests/e2e/DrawRoadFixture.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace vorntest {

// A result for one draw: the draw's number and its balls, the second
// pool's last.
struct TDrawResult {
    int32_t Draw;
    std::vector<int> Balls;
};

// The game's history file holding records 1..count and those results.
inline std::vector<uint8_t> HistoryWith(const twopool::TGameDef& game, int32_t count,
                                        const std::vector<TDrawResult>& results) {
    std::map<int32_t, twopooltest::TResult> held;
    for (const TDrawResult& result : results)
        held[result.Draw] = twopooltest::TResult(result.Balls.begin(), result.Balls.end());
    return twopooltest::HistoryBytes(game, count, held);
}

// The numbers typed key by key into the edits of those names, in order.
inline void TypeInto(QDialog& d, const std::vector<const char*>& edits, const std::vector<int>& numbers) {
    ASSERT_EQ(edits.size(), numbers.size());
    for (size_t i = 0; i < edits.size(); ++i) {
        QLineEdit* edit = Child<QLineEdit>(d, edits[i]);
        edit->clear();
        QTest::keyClicks(edit, QString::number(numbers[i]));
    }
}

// Each line typed into the entry dialog's edits of those names and added.
inline void AddTypedLines(QDialog& d, const std::vector<const char*>& edits, const std::vector<std::vector<int>>& lines) {
    for (const std::vector<int>& line : lines) {
        TypeInto(d, edits, line);
        QPushButton* add = Child<QPushButton>(d, "AddLineButton");
        ASSERT_TRUE(add->isEnabled());
        add->click();
    }
}

class TTwoPoolRoadTest : public TDrawRoadTest {
protected:
    // createDialog: the class of the game's create-entry dialog.
    TTwoPoolRoadTest(const char* libraryName, const char* picture, const twopool::TGameDef& game,
                     const char* createDialog, double now)
        : TDrawRoadTest(libraryName, picture, "vorn::plugin::TPrintTicketsForm", "vorn::plugin::TReportOptionsForm",
                        now),
          game_(game),
          createDialog_(createDialog) {}

    twopool::TEntry EntryOf(const vorn::TGamble& gamble) const {
        TMemoryStream stream = StreamOf(BlobBytes(gamble));
        return twopool::TEntry(game_, &stream);
    }

    // Game > Play for every active member; compose fills in the entry
    // dialog, whose caption is given, and presses OK.
    void Play(TvornForm& f, const char* caption, std::function<void(QDialog&)> compose) {
        f.GameListBox->setCurrentRow(0);
        script.Then<TMemberPlaySelForm>([](TMemberPlaySelForm& d) {
            d.AllActiveMembersRadioButton->click();
            d.NextButton->click();
        });
        ThenPlugInDialog(createDialog_, [caption, compose](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromLatin1(caption));
            compose(d);
            QPushButton* ok = Child<QPushButton>(d, "OkButton");
            ASSERT_TRUE(ok->isEnabled());
            ok->click();
        });
        Trigger(f, "GamePlayAction");
        ExpectNothingOfThePlugInLeft("play");
    }

    // The gamble in that row bought through the purchase dialog, which
    // offers nextDraw.
    void Purchase(TvornForm& f, int row, int32_t nextDraw) {
        f.SelectGamble(row);
        ThenPlugInDialog("twopool::TPurchaseTimeSelectionForm", [nextDraw](QDialog& d) {
            EXPECT_EQ(Child<QLineEdit>(d, "NextDrawEdit")->text().toStdString(), std::to_string(nextDraw));
            Child<QPushButton>(d, "OkButton")->click();
        });
        Trigger(f, "GamblePurchaseAction");
        ExpectNothingOfThePlugInLeft("purchase");
    }

    // Game > Update, which offers the latest draw; each result typed into
    // the edits of those names after its draw number, and stored.
    void EnterResults(TvornForm& f, int32_t latest, const std::vector<const char*>& edits,
                      const std::vector<TDrawResult>& results) {
        f.GameListBox->setCurrentRow(0);
        Settle();
        ThenPlugInDialog("twopool::TGameUpdateForm", [&](QDialog& d) {
            auto* number = Child<QLineEdit>(d, "DrawNumberEdit");
            EXPECT_EQ(number->text().toStdString(), std::to_string(latest));
            for (const TDrawResult& result : results) {
                number->setText(QString::number(result.Draw));
                TypeInto(d, edits, result.Balls);
                auto* store = Child<QPushButton>(d, "AddNumbersButton");
                ASSERT_TRUE(store->isEnabled()) << result.Draw;
                store->click();
                EXPECT_FALSE(store->isEnabled());
            }
            Child<QPushButton>(d, "Button1")->click();
        });
        Trigger(f, "GameUpdateAction");
        ExpectNothingOfThePlugInLeft("update");
    }

    // The selected gamble collected: the window lists those draws, takes
    // the choice made by choose (when given), each prize dialog is answered
    // by its step, and the collected amount is confirmed; answers the
    // messages shown.
    std::vector<AnsiString> Collect(TvornForm& f, const QStringList& draws,
                                    const std::vector<std::function<void(QDialog&)>>& prizeDialogs,
                                    std::function<void(QDialog&)> choose = {}) {
        ThenPlugInDialog("twopool::TCollectWinningsForm", [draws, choose](QDialog& d) {
            auto* list = Child<QListWidget>(d, "WinningDrawsListBox");
            QStringList listed;
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
            EXPECT_EQ(listed.join(" | ").toStdString(), draws.join(" | ").toStdString());
            if (choose) choose(d);
            auto* collect = Child<QPushButton>(d, "CollectButton");
            ASSERT_TRUE(collect->isEnabled());
            collect->click();
        });
        for (const auto& step : prizeDialogs) ThenPlugInDialog("twopool::TPrizeValueForm", step);
        messages.Answer(mrYes);
        Trigger(f, "GambleCollectAction");
        const std::vector<AnsiString> shown = messages.Texts();
        messages.shown.clear();
        ExpectNothingOfThePlugInLeft("collect");
        return shown;
    }

private:
    const twopool::TGameDef& game_;
    const char* createDialog_;
};

}  // namespace vorntest
