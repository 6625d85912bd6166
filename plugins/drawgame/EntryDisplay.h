// The game side of the draw games' entry window as far as they share it,
// over a game's entry type: the caption, picture and page control, the
// draws that get a tab, the results button, the history, the status once results
// changed, and the labels every game shows. Each game adds its lines, its
// draws' texts, its comparison and when an entry is resolved. Header only.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugins/drawgame/EntryDisplayDialog.h"
#include "plugins/drawgame/ReportWindow.h"

namespace vorn::plugin {

template <typename Entry>
class TEntryDisplayBase : public TEntryDisplaySource {
public:
    QString Caption() const override {
        return QString::fromLatin1("Details For Entry '") + entry_.Name.ToQString() + u'\'';
    }
    QString PicturePath() const override { return QString::fromLatin1(picture_); }
    const TEntryWindowNames& Names() const override { return names_; }
    std::vector<int32_t> TabDraws() const override {
        return DrawsToSettle(entry_, entry_.LastDraw(), entry_.DrawStep());
    }
    bool UpdateGames() override { return updateGames_(); }
    std::optional<QString> StatusAfterUpdate() override {
        if (entry_.IsPurchased && IsResolved()) return QString::fromLatin1("Entry : RESOLVED");
        return std::nullopt;
    }
    bool HasHistory() const override { return !entry_.History.IsEmpty(); }
    void ShowHistory() override { entry_.History.ShowInWindow(); }

protected:
    // picture: the game's picture file; names: the game's names of the
    // window's controls; updateGames: the game's results dialog, true when
    // results or ignore dates changed.
    TEntryDisplayBase(const Entry& entry, const char* picture, const TEntryWindowNames& names,
                      std::function<bool()> updateGames)
        : entry_(entry), picture_(picture), names_(names), updateGames_(std::move(updateGames)) {}

    // All the entry's draws are settled.
    virtual bool IsResolved() const = 0;

    // The labels the games share, each game placing them in its order.
    TEntryDisplayLabel CostLabel(Currency cost) const {
        return {"CostOfEntryLabel", QString::fromLatin1("Cost Of Entry : ") + CurrToStrF(cost, ffCurrency, 2).ToQString()};
    }
    TEntryDisplayLabel WeeksLabel() const {
        return {"WeeksOfPlayLabel", QString::fromLatin1("Initial Weeks Played : ") + QString::number(entry_.Weeks)};
    }
    TEntryDisplayLabel CreatedLabel() const {
        return {"CreationDateLabel", QString::fromLatin1("Entry Created : ") + DayAndTime(entry_.Created)};
    }
    TEntryDisplayLabel SaturdayLabel() const {
        return {"SatPlayLabel", QString::fromLatin1("Plays Saturdays : ") + YesNo(entry_.PlaysSaturday != 0)};
    }
    TEntryDisplayLabel WednesdayLabel() const {
        return {"WedPlayLabel", QString::fromLatin1("Plays Wednesdays : ") + YesNo(entry_.PlaysWednesday != 0)};
    }
    // "Not Purchased", "Purchased" or "RESOLVED".
    TEntryDisplayLabel StatusLabel() const {
        QString status = QString::fromLatin1("Entry : ");
        if (!entry_.IsPurchased) return {"StatusLabel", status + QString::fromLatin1("Not Purchased")};
        return {"StatusLabel", status + QString::fromLatin1(IsResolved() ? "RESOLVED" : "Purchased")};
    }
    // The purchase moment, or "To Be Confirmed" for an entry not purchased.
    TEntryDisplayLabel PurchaseLabel() const {
        const QString when = entry_.IsPurchased ? DayAndTime(entry_.Purchased) : QString::fromLatin1("To Be Confirmed");
        return {"PurchaseDateLabel", QString::fromLatin1("Purchase Date : ") + when};
    }

    const Entry& entry_;

private:
    static QString DayAndTime(TDateTime moment) { return FormatDateTime("ddd d mmm yyyy, hh:nn", moment).ToQString(); }
    static QString YesNo(bool value) { return QString::fromLatin1(value ? "Yes" : "No"); }

    const char* picture_;
    TEntryWindowNames names_;
    std::function<bool()> updateGames_;
};

// Shows the entry window Form over the game's Display made for the entry;
// gamesUpdated tells whether results changed in it, dataChanged is always
// false: the window never changes the entry.
template <typename Display, typename Form = TEntryDisplayForm, typename Entry>
void ShowEntryDisplay(const Entry& entry, bool& gamesUpdated, bool& dataChanged) {
    Display source(entry);
    ShowEntryWindow<Form>(source, gamesUpdated, dataChanged);
}

}  // namespace vorn::plugin
