// The purchase dialog of the draw games: when was the entry bought? From
// the chosen moment the game works out the first draw the entry plays. OK
// is offered only for a moment in the past; a first draw other than the one
// that followed the entry's creation needs the user's confirmation. The
// dialog changes nothing; its caller reads the moment and the draw. Each
// game gives its first-draw rule, its draw dates and its name in the texts.
#pragma once

#include <cstdint>
#include <functional>

#include <QString>

#include "platform/AnsiString.h"
#include "platform/DateTime.h"
#include "plugins/shared/PluginDialogs.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace vorn::plugin {

struct TPurchaseDef {
    // The game's entries as the questions name them: "Lotto".
    QString GameName;
    // The first draw the entry plays at or after a moment.
    std::function<int32_t(TDateTime)> NextDrawFrom;
    // The date of a draw (the game's history may be read for it).
    std::function<TDateTime(int32_t)> DrawDateOf;
    // No purchase day after the dialog's opening can be picked.
    bool LatestIsNow = false;
    // The object name of the next-draw edit.
    const char* NextDrawEditName = "NextLottoDrawEdit";
};

struct TPurchaseSubject {
    AnsiString Name;
    TDateTime Created;
};

class TPurchaseForm : public TPluginDialog {
    Q_OBJECT

public:
    TPurchaseForm(QWidget* owner, TPurchaseDef def, TPurchaseSubject entry);

    // The chosen day with the chosen time of day.
    TDateTime GetPurchaseTime() const;
    int32_t GetNextDrawFromTime(TDateTime moment) const { return def_.NextDrawFrom(moment); }

    static QString BeforeCreationText(const QString& game);
    static QString AfterFirstDrawText();

private:
    void DateOrTimePickerChange();
    void OkButtonClick();

    TPurchaseDef def_;
    TPurchaseSubject entry_;
    QDateEdit* datePicker_;
    QTimeEdit* timePicker_;
    QLineEdit* nextDrawEdit_;
    QLabel* drawDateLabel_;
    QPushButton* okButton_;
};

class TEntryState;

// Shows the purchase dialog; after a confirmed purchase the entry holds the
// chosen moment and its first draw (also its next draw to check), and the
// answer is true. Cancelled: the entry is unchanged, false.
bool RecordPurchase(TPurchaseForm& form, TEntryState& entry);

// RecordPurchase over the game's purchase Form made for the entry.
template <typename Form, typename Entry>
bool PurchaseWith(Entry& entry) {
    Form form(nullptr, entry);
    return RecordPurchase(form, entry);
}

}  // namespace vorn::plugin
