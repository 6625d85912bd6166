/*
 * Builds the game window from the definition's view texts and a results frame, and the dialog that
 * changes the ticket price and the draw time. The modify dialog starts from the stored draw time
 * and the cached price. It keeps OK disabled until an edit changes, then enables it only while the
 * price parses above zero and the time lies in the allowed draw-time range. OK stores the price in
 * the registry, the module cache and the minimum gamble sum, and stores the draw time as a
 * fraction of a day before it drops the cached draw time. When the dialog closes, the game window
 * resets the results frame's draw range.
 */
#include "plugins/twopool/GameWindow.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <cmath>

#include "common/EnterAsTab.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/DialogParts.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/twopool/ResultsFrame.h"
#include "plugins/twopool/Settings.h"

using namespace vorn::plugin;

namespace twopool {

namespace {

TGameDisplayDef GameDisplayDef(std::function<void()> showAbout) {
    const TGameDef& game = ThisGame();
    return {.Caption = QString::fromLatin1(game.View.GameWindowCaption),
            .Description = QString::fromLatin1(game.View.Description),
            .OperatorPage = QUrl(QString::fromLatin1(game.View.OperatorPage)),
            .OperatorAsButton = false,
            .ShowAbout = std::move(showAbout)};
}

}  // namespace

// Modify Game is offered only when the CanModify bit is set in the game's caps.
bool CanModifyGame() { return (ThisGame().Identity.GameCaps & GameCaps::CanModify) != 0; }

TModifyGameForm::TModifyGameForm(QWidget* owner)
    : TPluginDialog(owner), priceEdit_(new QLineEdit(this)), timePicker_(new QTimeEdit(this)) {
    const TGameDef& game = ThisGame();
    setWindowTitle(QString::fromLatin1(game.View.ModifyCaption));
    priceEdit_->setObjectName(QString::fromLatin1("PriceEdit"));
    timePicker_->setObjectName(QString::fromLatin1("TimePicker"));
    MakeBold(priceEdit_);
    MakeBold(timePicker_);
    SetUpTimePicker(timePicker_);
    okButton_ = NamedButton(this, "&OK", "OKButton");
    QPushButton* cancel = NamedButton(this, "&Cancel", "CancelButton");

    SetPickerTime(timePicker_, TDateTime(RegGetDrawTime(game)));
    // The price as the module holds it, in its plain form: 1.5 for 1.50.
    priceEdit_->setText(CurrToStr(CachedTicketPrice(game)).ToQString());

    auto* grid = new QGridLayout(this);
    grid->addWidget(ProgramPicture(this, game.Identity.ProgramPicture), 0, 0, 4, 1);
    grid->addWidget(new QLabel(QString::fromLatin1("Single Ticket Price"), this), 0, 1, 1, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("\u00a3"), this), 1, 1);
    grid->addWidget(priceEdit_, 1, 2);
    grid->addWidget(new QLabel(QString::fromLatin1("Game's Draw Time"), this), 2, 1, 1, 2);
    grid->addWidget(timePicker_, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 3);

    BindEnterAsTab(priceEdit_);
    // Every edit of the price cleans the text and then rechecks whether OK may be enabled.
    connect(priceEdit_, &QLineEdit::textChanged, this, [this] { PriceEditChange(); });
    connect(timePicker_, &QTimeEdit::timeChanged, this, [this] { UpdateOkButton(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Nothing to store until the user changes a value.
    okButton_->setEnabled(false);
    FixDialogFrame(*this);
}

std::optional<Currency> TModifyGameForm::TypedPrice() const {
    Currency price;
    // Text that does not convert, a zero price and a negative price all give nullopt, for example
    // "abc", "0" or "-1".
    if (!TryStrToCurr(AnsiString::FromQString(priceEdit_->text()), price) || price <= Currency()) return std::nullopt;
    return price;
}

// Blanks go, and at most two digits stay after the point.
void TModifyGameForm::PriceEditChange() {
    // The setText calls below would raise textChanged again; the blocker keeps this handler from
    // running inside itself.
    const QSignalBlocker block(priceEdit_);
    QString text = priceEdit_->text();
    while (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
    priceEdit_->setText(text);
    int caret = priceEdit_->cursorPosition();
    const qsizetype length = text.size();
    text.remove(QLatin1Char(' '));
    priceEdit_->setText(text);
    if (text.size() < length) caret = std::max(caret - 1, 0);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // For example, "1.2345" has its point at 1 and a size of 6, which is more than 4, so it is cut
    // to "1.23".
    if (point >= 0 && text.size() > point + 3) {
        text.truncate(point + 3);
        priceEdit_->setText(text);
    }
    // The caret is clamped to the final length because removing blanks or cutting digits can
    // shorten the text past it.
    priceEdit_->setCursorPosition(std::min<int>(caret, static_cast<int>(text.size())));
    UpdateOkButton();
}

void TModifyGameForm::UpdateOkButton() {
    const double time = MomentOfTime(timePicker_->time()).Val;
    // The time is a fraction of a day. The small slack above kLatestDrawTime lets the latest time
    // pass even when the double from the picker rounds slightly above it.
    okButton_->setEnabled(TypedPrice() && time >= kEarliestDrawTime && time <= kLatestDrawTime + 1e-11);
}

void TModifyGameForm::OKButtonClick() {
    const std::optional<Currency> price = TypedPrice();
    // OK is enabled only with a valid price, but the price is parsed again here; if the parse
    // fails, the dialog stays open and nothing is stored.
    if (!price) return;
    const TGameDef& game = ThisGame();
    RegSetTicketPrice(game, *price);
    SetCachedTicketPrice(*price);
    SetMinimumGambleSum(*price);
    const double time = MomentOfTime(timePicker_->time()).Val;
    // Only the fractional part is stored, so the value is always a time of day: 1.25 becomes 0.25
    // and 0.8125 stays 0.8125.
    RegSetDrawTime(game, TDateTime(time - std::trunc(time)));
    // The calendar reads the new draw time from now on.
    ForgetCachedDrawTime();
    done(mrOk);
}

// Delegates with a newly made frame so the same pointer reaches the base form, together with its
// edits, and frame_.
TDisplayGameForm::TDisplayGameForm(QWidget* owner, std::function<void()> showAbout)
    : TDisplayGameForm(owner, std::move(showAbout), new TUpdateResultFrame(nullptr)) {}

TDisplayGameForm::TDisplayGameForm(QWidget* owner, std::function<void()> showAbout, TUpdateResultFrame* frame)
    : TGameDisplayForm(owner, GameDisplayDef(std::move(showAbout)), frame, frame->Edits()), frame_(frame) {
    // Without the CanModify cap no Modify button is added, so ModifyButtonClick cannot be reached.
    if (!CanModifyGame()) return;
    auto* modify = new QPushButton(QString::fromLatin1("Modify Game..."), this);
    modify->setObjectName(QString::fromLatin1("ModifyButton"));
    AddButton(modify);
    connect(modify, &QPushButton::clicked, this, [this] { ModifyButtonClick(); });
}

bool TDisplayGameForm::ResultsChanged() const { return frame_->ResultsChanged(); }

// A new draw time may change the draws held: the range follows.
void TDisplayGameForm::ModifyButtonClick() {
    // The range is reset whether the dialog ended with OK or Cancel.
    TModifyGameForm form(nullptr);
    ShowModal(form);
    frame_->ResetDrawRange();
}

}  // namespace twopool
