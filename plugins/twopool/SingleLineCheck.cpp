/*
 * A modal dialog in which one line of main and second-pool balls is typed and checked against a
 * chosen span of the game's draws. Each edit change tidies that edit, rebuilds the line to learn
 * whether TLine accepts it, and enables Check Line only when the range chooser's check passes as
 * well. A click rebuilds the line and the range and hands them to CheckSingleLine, which writes
 * into a report window.
 */
#include "plugins/twopool/SingleLineCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "plugins/drawgame/DialogParts.h"
#include "plugins/drawgame/HandlerGuard.h"
#include "plugins/drawgame/NumberEdits.h"
#include "plugins/drawgame/ReportWindow.h"
#include "plugins/shared/VersionTest.h"
#include "plugins/twopool/GameHolder.h"
#include "plugins/twopool/HostGate.h"
#include "plugins/twopool/LineCheck.h"

using namespace vorn::plugin;

namespace twopool {

namespace {

// A ball edit keeps no more characters than its pool's highest ball has.
int DigitsOf(int highest) { return static_cast<int>(QString::number(highest).size()); }

// The game's own label is used when it has one; otherwise the label is built from the second
// pool's highest ball, so 12 gives "1 to 12".
QString SecondLabel(const TGameDef& game) {
    const char* label = game.View.LineCheck.SecondLabel;
    return label ? QString::fromLatin1(label) : QString::fromLatin1("1 to %1").arg(game.Pools.SecondHighest);
}

}  // namespace

TCheckSingleLineForm::TCheckSingleLineForm(QWidget* owner, TGame& game)
    : TPluginDialog(owner), game_(&game), checkLineButton_(NamedButton(this, "Check &Line", "CheckLineButton")) {
    setWindowTitle(QString::fromLatin1("Check Single Line"));
    const TGameDef& def = game.Def();
    // The draw-date callbacks hold the game pointer, so the range chooser asks the game on each
    // call, while HeldDraws is fixed here at construction. Any change to the range re-runs
    // UpdateCheckButton.
    range_ = new TLineCheckRange(
        this, QString(),
        {.HeldDraws = game.DrawCount(),
         .DrawDateOf = [g = game_](int32_t n) { return g->DrawDateOf(n); },
         .DrawNumberOfDate = [g = game_](TDateTime moment) { return g->DrawNumberOfDate(moment); }},
        [this] { UpdateCheckButton(); });
    auto* balls = new QGridLayout;
    const auto mainLabel = QString::fromLatin1("<-----------------------   1 - %1   ---------------------->");
    // The main label spans the kMainBalls edit columns, and the second label spans the SecondCount
    // columns after them, matching the row of edits below.
    balls->addWidget(new QLabel(mainLabel.arg(def.Pools.MainHighest), this), 0, 0, 1, kMainBalls);
    balls->addWidget(new QLabel(SecondLabel(def), this), 0, kMainBalls, 1, def.Pools.SecondCount);
    for (int i = 0; i < kMainBalls + def.Pools.SecondCount; ++i) {
        const bool main = i < kMainBalls;
        QLineEdit* edit = CheckDialogEdit(this, main ? QString::fromLatin1("Ball%1Edit").arg(i + 1)
                                                     : QString::fromStdString(SecondEditName(def, i - kMainBalls)));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        balls->addWidget(edit, 1, i);
        ballEdits_.push_back(edit);
        const TNumberTidyRule tidy{.MaxLength = DigitsOf(main ? def.Pools.MainHighest : def.Pools.SecondHighest)};
        // The tidy rule is captured by value, one per edit, so each edit keeps its own pool's
        // digit limit (a highest ball of 49 gives 2 digits).
        connect(edit, &QLineEdit::textChanged, this, [this, edit, tidy] { BallNumberEditChange(edit, tidy); });
    }
    auto* grid = new QGridLayout;
    range_->AddTo(grid, 0);
    auto* ok = NamedButton(this, "&OK", "OKButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(checkLineButton_);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgramPicture(this, def.Identity.ProgramPicture));
    layout->addLayout(balls);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(checkLineButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { CheckLineButtonClick(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    SetCheckTabOrder({ballEdits_.begin(), ballEdits_.end()}, checkLineButton_, ok, *range_);
    // The range chooser is filled first so that the following UpdateCheckButton sees its real
    // state and the button starts correctly enabled or disabled.
    range_->Fill();
    UpdateCheckButton();
    FixDialogFrame(*this);
}

void TCheckSingleLineForm::BallNumberEditChange(QLineEdit* edit, const TNumberTidyRule& tidy) {
    TidyNumberEdit(edit, tidy);
    ReadLine();
    UpdateCheckButton();
}

TLine TCheckSingleLineForm::TypedLine() const {
    TMainBalls main{};
    TSecondBalls second{};
    for (size_t i = 0; i < ballEdits_.size(); ++i) {
        // A number beyond a ball's byte is out of range, as 0 is.
        const int n = ReadDecimalEdit(ballEdits_[i]).value_or(0);
        // A value above 255 becomes 0, which TLine then rejects as out of range, just like an
        // empty edit.
        const auto ball = static_cast<uint8_t>(n > 0xFF ? 0 : n);
        if (i < kMainBalls)
            main[i] = ball;
        else
            second[i - kMainBalls] = ball;
    }
    return TLine(game_->Def().Pools, main, second);
}

void TCheckSingleLineForm::ReadLine() {
    try {
        // The line itself is dropped; only whether TLine accepts it is kept.
        TypedLine();
        lineValid_ = true;
    } catch (...) {
        lineValid_ = false;
    }
}

void TCheckSingleLineForm::UpdateCheckButton() { checkLineButton_->setEnabled(range_->RangeOk() && lineValid_); }

void TCheckSingleLineForm::CheckLineButtonClick() {
    const TDrawSpan range = range_->CheckedRange();
    // The line is rebuilt from the edits rather than kept from ReadLine. The button is enabled
    // only while ReadLine last found the line valid.
    const TLine line = TypedLine();
    ShowReportWindow(QString::fromLatin1("Line check results"),
                     [&](TRichEdit* edit) { CheckSingleLine(*game_, edit, line, range.From, range.To); });
}

void ShowCheckSingleLine() {
    // The warning goes on to the dialog: the check itself serves any host.
    if (ThisGame().View.LineCheck.WarnsOldHost && IsOldHost()) ShowHostVersionTooOld();
    // The dialog has no owner and lives on the stack, so it is freed when this function returns.
    TCheckSingleLineForm form(nullptr, *GameHolder().Get());
    ShowModal(form);
}

}  // namespace twopool
