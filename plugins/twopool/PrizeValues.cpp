// The prize value dialog of a two-pool collection.
#include "plugins/twopool/PrizeValues.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>

#include "common/EnterAsTab.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "plugins/drawgame/DialogParts.h"
#include "plugins/drawgame/PrizeText.h"

namespace twopool {

// standard_ is fixed here from HasStandardPrizes and decides the edits' enabling, their starting
// text and the checks in ReadPrizeValues.
TPrizeValueForm::TPrizeValueForm(const TGameDef& game, const TWinTypeCount& wins, QWidget* owner)
    : TPluginDialog(owner), game_(game), standard_(HasStandardPrizes(game)) {
    setWindowTitle(QString::fromLatin1("Prize Values"));
    DrawDescripLabel = new QLabel(this);
    DrawDescripLabel->setObjectName("DrawDescripLabel");
    QFont bold = DrawDescripLabel->font();
    bold.setBold(true);
    DrawDescripLabel->setFont(bold);
    OkButton = vorn::plugin::NamedButton(this, "&OK", "OkButton");
    // This is the only place the dialog ends with mrOk. Closing the window ends it otherwise, and
    // AskPrizes then reports no prizes.
    connect(OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });

    // The labels end in the pound sign; set flush right in a column flush
    // right, the signs stand in one column beside the edits whatever the
    // font makes of the blanks before them.
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int tiers = static_cast<int>(game.Tiers.size());
    // The slots are sized before the loop so that edits made from the highest index down can still
    // be stored at their own tier index.
    edits_.assign(static_cast<size_t>(tiers), nullptr);
    // Rows are added from the last tier index to index 0, so the form lists the tiers in reverse
    // index order.
    for (int t = tiers - 1; t >= 0; --t) {
        auto* edit = new QLineEdit(QString::fromLatin1("0"), this);
        edit->setObjectName(QString::fromLatin1(game.Tiers[t].PrizeEditName));
        // Without standard prizes, only a tier the entry won gets an enabled edit.
        edit->setEnabled(standard_ || wins.Counts[static_cast<size_t>(t)] > 0);
        BindEnterAsTab(edit);
        // Each change re-reads every edit to decide whether OK is enabled.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { PrizeEditChange(edit); });
        auto* label = new QLabel(QString::fromUtf8(game.Tiers[t].PrizeLabel), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(label, edit);
        edits_[static_cast<size_t>(t)] = edit;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vorn::plugin::ProgramPicture(this, game.Identity.ProgramPicture));
    layout->addWidget(DrawDescripLabel);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    if (standard_) {
        SetDefaultsButton = vorn::plugin::NamedButton(this, "&Default Values", "SetDefaultsButton");
        connect(SetDefaultsButton, &QPushButton::clicked, this, [this] { SetDefaultsButtonClick(); });
        buttons->addWidget(SetDefaultsButton);
    }
    buttons->addStretch();
    buttons->addWidget(OkButton);
    layout->addLayout(buttons);
    // OK stays first in the tab order (made before the edits).
    if (standard_)
        SetDefaultsButtonClick();
    else
        OkButton->setEnabled(false);
    // Runs last, once every row and button is in the layout.
    vorn::plugin::FixDialogFrame(*this);
}

// Val is divided by 10000 for whole units. 25000 gives units 2 and pence 50, so "2.50"; 20500
// gives "2.05"; anything below a penny is dropped. The comma goes in where the digits left are a
// multiple of three: "250000" becomes "250,000".
AnsiString TPrizeValueForm::PrizeText(Currency prize) {
    const int64_t units = prize.Val / 10000, pence = prize.Val % 10000 / 100;
    const std::string digits = std::to_string(units);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    if (pence != 0) text += (pence < 10 ? ".0" : ".") + std::to_string(pence);
    return AnsiString(text.c_str());
}

// The blocker keeps setText from calling PrizeEditChange for each edit. OK is enabled without
// reading the texts back.
void TPrizeValueForm::SetDefaultsButtonClick() {
    for (size_t t = 0; t < edits_.size(); ++t) {
        const QSignalBlocker block(edits_[t]);
        edits_[t]->setText(PrizeText(game_.Tiers[t].StandardPrize).ToQString());
    }
    OkButton->setEnabled(true);
}

// The label reads "Draw " with the number, then the draw's date as weekday, day, month name and
// year.
void TPrizeValueForm::SetDraw(const TDraw& draw) {
    DrawDescripLabel->setText(("Draw " + IntToStr(draw.DrawNumber) + " " +
                               FormatDateTime("ddd d mmm yyyy", DrawMomentOf(game_, draw.DrawNumber)))
                                  .ToQString());
    if (standard_) {
        SetDefaultsButtonClick();
        return;
    }
    // Without standard prizes every edit is reset to "0" with its signals blocked, and OK waits
    // until an edit change reads successfully.
    for (QLineEdit* edit : edits_) {
        const QSignalBlocker block(edit);
        edit->setText(QString::fromLatin1("0"));
    }
    OkButton->setEnabled(false);
}

// With standard prizes each value must be at least the one at the index before it. Since index 0
// must be positive, all of them are then positive.
TTierPrizes TPrizeValueForm::ReadPrizeValues() const {
    TTierPrizes prizes{};
    if (standard_) {
        for (size_t t = 0; t < edits_.size(); ++t) {
            prizes[t] = StrToCurrNoCommas(AnsiString::FromQString(edits_[t]->text()));
            if (t > 0 && prizes[t] < prizes[t - 1]) throw Exception("Non-Descending Prize values.");
        }
        if (prizes[0] <= Currency()) throw Exception("Nonsense values");
        return prizes;
    }
    for (size_t t = 0; t < edits_.size(); ++t) {
        const Currency value = StrToCurrNoCommas(AnsiString::FromQString(edits_[t]->text()));
        // A negative amount raises even in a disabled edit. A disabled edit otherwise leaves its
        // tier at 0 and skips the zero test.
        if (value < Currency()) throw Exception("Negative value");
        if (!edits_[t]->isEnabled()) continue;
        if (value == Currency()) throw Exception("Desired value is zero");
        prizes[t] = value;
    }
    return prizes;
}

// Any exception, from the amount parse or from the checks, becomes false, and prizes is assigned
// only on success.
bool TPrizeValueForm::GetPrizeValues(TTierPrizes& prizes) const {
    try {
        prizes = ReadPrizeValues();
        return true;
    } catch (...) {
        return false;
    }
}

// The edit's text is tidied first, so the read that follows sees the tidied text.
void TPrizeValueForm::PrizeEditChange(QLineEdit* sender) {
    vorn::plugin::TidyPrizeEdit(sender);
    TTierPrizes prizes{};
    OkButton->setEnabled(GetPrizeValues(prizes));
}

// Escape is swallowed before the base dialog sees it, so it never closes the dialog.
void TPrizeValueForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    TPluginDialog::keyPressEvent(event);
}

// A fresh dialog is used for each question. The answer is false when it is closed without OK or
// when its values no longer read.
bool TPrizeDialogs::AskPrizes(const TWinTypeCount& wins, const TDraw& draw, TTierPrizes& prizes) {
    TPrizeValueForm form(game_, wins);
    form.SetDraw(draw);
    if (vorn::plugin::ShowModal(form) != mrOk) return false;
    return form.GetPrizeValues(prizes);
}

}  // namespace twopool
