// The Lotto prize value and Extra jackpot dialogs.
#include "plugins/lotto/LottoPrizeValues.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/EnterAsTab.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/drawgame/DialogParts.h"
#include "plugins/drawgame/PrizeText.h"

using namespace vorn::plugin;

namespace {

// Each prize edit gets Enter bound by BindEnterAsTab and an object name matching its member.
QLineEdit* AmountEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    BindEnterAsTab(edit);
    return edit;
}

// Text is "Draw", the draw number and the draw's date as weekday, day, short month and year, set
// in bold.
QLabel* DrawLabel(QWidget* parent, int32_t number, TDateTime date) {
    auto* label = new QLabel(("Draw " + IntToStr(number) + " " + FormatDateTime("ddd d mmm yyyy", date)).ToQString(),
                             parent);
    label->setObjectName("DrawDescripLabel");
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The dialog closes with mrOk only through this button, which is what TPrizeDialogs checks;
// closing the window gives another result.
QPushButton* OkButtonOf(QDialog* dialog) {
    QPushButton* ok = NamedButton(dialog, "&OK", "OkButton");
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(mrOk); });
    return ok;
}

// An enabled edit's amount; a disabled one counts 0.
Currency EditValue(const QLineEdit* edit, bool removeCommas) {
    // Disabled edits hold "N/A", so they are not parsed at all and count as 0.
    if (!edit->isEnabled()) return Currency();
    const AnsiString text = AnsiString::FromQString(edit->text());
    return removeCommas ? StrToCurrNoCommas(text) : StrToCurr(text);
}

bool IsEscape(QKeyEvent* event) { return event->key() == Qt::Key_Escape; }

}  // namespace

// Only the tiers the entry won get an enabled edit; the three-ball edit is always enabled.
TLottoDrawPrizeValueForm::TLottoDrawPrizeValueForm(bool sixWon, bool fiveAndBonusWon, bool fiveWon, bool fourWon,
                                                   const lotto::TLottoDraw& draw, QWidget* owner)
    : TPluginDialog(owner) {
    setWindowTitle("Lotto Prize Values");
    DrawDescripLabel = DrawLabel(this, draw.DrawNumber, lotto::DrawDateOf(draw.DrawNumber));
    SixEdit = AmountEdit(this, "SixEdit");
    FiveAndBonusEdit = AmountEdit(this, "FiveAndBonusEdit");
    FiveEdit = AmountEdit(this, "FiveEdit");
    FourEdit = AmountEdit(this, "FourEdit");
    ThreeEdit = AmountEdit(this, "ThreeEdit");
    OkButton = OkButtonOf(this);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Six Balls              \u00a3"), SixEdit);
    form->addRow(QString::fromUtf8("Five And Bonus  \u00a3"), FiveAndBonusEdit);
    form->addRow(QString::fromUtf8("Five Balls            \u00a3"), FiveEdit);
    form->addRow(QString::fromUtf8("Four Balls            \u00a3"), FourEdit);
    form->addRow(QString::fromUtf8("Three Balls         \u00a3"), ThreeEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgramPicture(this, lotto::kLottoPicture));
    layout->addWidget(DrawDescripLabel);
    layout->addLayout(form);
    layout->addWidget(OkButton, 0, Qt::AlignRight);

    // A tier that was not won shows "N/A" and stays disabled, so ReadPrizeValues skips its check
    // and returns 0 for it.
    const std::pair<QLineEdit*, bool> upper[] = {
        {SixEdit, sixWon}, {FiveAndBonusEdit, fiveAndBonusWon}, {FiveEdit, fiveWon}, {FourEdit, fourWon}};
    for (const auto& [edit, won] : upper) {
        edit->setEnabled(won);
        if (!won) edit->setText("N/A");
    }
    for (QLineEdit* edit : {SixEdit, FiveAndBonusEdit, FiveEdit, FourEdit, ThreeEdit})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { ValueEditChange(edit); });
    // The three-ball prize starts at 10, and OK's first state is worked out from that value
    // together with the empty edits of the won tiers.
    ThreeEdit->setText("10");
    ValueEditChange(ThreeEdit);
    FixDialogFrame(*this);
}

// All five edits are parsed first. Any enabled edit at 0 or below throws, and the outputs are
// written only after every check has passed. Edits above three are read with StrToCurrNoCommas,
// and the three-ball edit with StrToCurr.
void TLottoDrawPrizeValueForm::ReadPrizeValues(Currency* six, Currency* fiveAndBonus, Currency* five, Currency* four,
                                               Currency* three) const {
    const Currency values[] = {EditValue(SixEdit, true), EditValue(FiveAndBonusEdit, true), EditValue(FiveEdit, true),
                               EditValue(FourEdit, true), EditValue(ThreeEdit, false)};
    const QLineEdit* edits[] = {SixEdit, FiveAndBonusEdit, FiveEdit, FourEdit, ThreeEdit};
    for (int i = 0; i < 5; ++i)
        if (edits[i]->isEnabled() && values[i] <= Currency()) throw Exception("Nonsense value(s)");
    *six = values[0];
    *fiveAndBonus = values[1];
    *five = values[2];
    *four = values[3];
    *three = values[4];
}

// The catch-all turns any parse or range failure into false with all five prizes set to 0. This is
// the same call that enables OK and that gives the final answer.
bool TLottoDrawPrizeValueForm::GetPrizeValues(Currency* six, Currency* fiveAndBonus, Currency* five, Currency* four,
                                              Currency* three) const {
    try {
        ReadPrizeValues(six, fiveAndBonus, five, four, three);
        return true;
    } catch (...) {
        *six = *fiveAndBonus = *five = *four = *three = Currency();
        return false;
    }
}

// After TidyPrizeEdit has run on the edit that changed, a trial read into local values decides
// whether OK is enabled.
void TLottoDrawPrizeValueForm::ValueEditChange(QLineEdit* sender) {
    TidyPrizeEdit(sender);
    Currency values[5];
    OkButton->setEnabled(GetPrizeValues(&values[0], &values[1], &values[2], &values[3], &values[4]));
}

// Escape is swallowed so that it cannot close the dialog, and every other key goes to the base
// dialog.
void TLottoDrawPrizeValueForm::keyPressEvent(QKeyEvent* event) {
    if (IsEscape(event)) return;
    TPluginDialog::keyPressEvent(event);
}

TExtraDrawJackpotValueForm::TExtraDrawJackpotValueForm(const lotto::TExtraDraw& draw, QWidget* owner)
    : TPluginDialog(owner) {
    setWindowTitle("Extra Prize Value");
    DrawDescripLabel = DrawLabel(this, draw.DrawNumber, lotto::ExtraDrawDateOf(draw.DrawNumber));
    JackpotEdit = AmountEdit(this, "JackpotEdit");
    OkButton = OkButtonOf(this);
    // The jackpot edit starts empty, so OK starts disabled until JackpotEditChange finds a
    // positive amount.
    OkButton->setEnabled(false);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Jackpot Value         \u00a3"), JackpotEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgramPicture(this, lotto::kExtraPicture));
    layout->addWidget(DrawDescripLabel);
    layout->addLayout(form);
    layout->addWidget(OkButton, 0, Qt::AlignRight);
    connect(JackpotEdit, &QLineEdit::textChanged, this, [this] { JackpotEditChange(); });
    FixDialogFrame(*this);
}

Currency TExtraDrawJackpotValueForm::ReadJackpotValue() const {
    // A text of "0" or a negative amount throws here, so GetJackpotValue returns false and OK
    // stays disabled.
    const Currency value = StrToCurrNoCommas(AnsiString::FromQString(JackpotEdit->text()));
    if (value <= Currency()) throw Exception("Nonsense value");
    return value;
}

bool TExtraDrawJackpotValueForm::GetJackpotValue(Currency* jackpot) const {
    try {
        *jackpot = ReadJackpotValue();
        return true;
    } catch (...) {
        *jackpot = Currency();
        return false;
    }
}

void TExtraDrawJackpotValueForm::JackpotEditChange() {
    TidyPrizeEdit(JackpotEdit);
    Currency value;
    OkButton->setEnabled(GetJackpotValue(&value));
}

void TExtraDrawJackpotValueForm::keyPressEvent(QKeyEvent* event) {
    if (IsEscape(event)) return;
    TPluginDialog::keyPressEvent(event);
}

// ---- the collection's questions ----

bool TPrizeDialogs::AskLottoPrizes(const lotto::TLottoWinTypeCount& wins, const lotto::TLottoDraw& draw,
                                   lotto::TLottoPrizes& prizes) {
    using lotto::TLottoTier;
    TLottoDrawPrizeValueForm form(wins.Six > 0, wins.FiveAndBonus > 0, wins.Five > 0, wins.Four > 0, draw);
    // Any result other than mrOk, such as closing the window, returns false and leaves prizes
    // untouched.
    if (ShowModal(form) != mrOk) return false;
    // Writes straight into the tier slots through Of. If the read fails, all five slots become 0.
    return form.GetPrizeValues(&prizes.Of(TLottoTier::Six), &prizes.Of(TLottoTier::FiveAndBonus),
                               &prizes.Of(TLottoTier::Five), &prizes.Of(TLottoTier::Four),
                               &prizes.Of(TLottoTier::Three));
}

bool TPrizeDialogs::AskExtraJackpot(const lotto::TExtraDraw& draw, Currency& jackpot) {
    TExtraDrawJackpotValueForm form(draw);
    if (ShowModal(form) != mrOk) return false;
    return form.GetJackpotValue(&jackpot);
}
