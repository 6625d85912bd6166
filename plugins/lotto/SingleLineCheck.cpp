#include "plugins/lotto/SingleLineCheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "common/EnterAsTab.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/shared/HandlerGuard.h"
#include "plugins/shared/NumberEdits.h"
#include "plugins/shared/ReportWindow.h"

using namespace vorn::plugin;

namespace lotto {

namespace {

constexpr TNumberTidyRule kNumberTidy{2, false};
constexpr TNumberTidyRule kRangeTidy{0, false};
constexpr int kClaimDays = 180;

QLineEdit* NamedEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    BindEnterAsTab(edit);
    return edit;
}

}  // namespace

TSingleLineCheckForm::TSingleLineCheckForm(QWidget* owner)
    : TPluginDialog(owner),
      checkLineButton_(new QPushButton(QStringLiteral("Check &Line"), this)),
      checkAll_(new QRadioButton(QStringLiteral("Check Against &All"), this)),
      last180_(new QRadioButton(QStringLiteral("Check Against Last 180 &Days"), this)),
      range_(new QRadioButton(QStringLiteral("Check Against &Range"), this)),
      lottoFrom_(NamedEdit(this, QStringLiteral("LottoFromEdit"))),
      lottoTo_(NamedEdit(this, QStringLiteral("LottoToEdit"))),
      lottoFromLabel_(new QLabel(this)),
      lottoToLabel_(new QLabel(this)),
      checkExtra_(new QCheckBox(QStringLiteral("Check Against Extra Draws"), this)),
      extraFrom_(NamedEdit(this, QStringLiteral("ExtraFromEdit"))),
      extraTo_(NamedEdit(this, QStringLiteral("ExtraToEdit"))) {
    setWindowTitle(QStringLiteral("Check Single Line"));
    auto* numbers = new QHBoxLayout;
    for (int i = 0; i < kBallsPerLine; ++i) {
        numEdits_[i] = NamedEdit(this, QStringLiteral("Num%1Edit").arg(i + 1));
        numEdits_[i]->setFixedWidth(numEdits_[i]->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        numbers->addWidget(numEdits_[i]);
        QLineEdit* edit = numEdits_[i];
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { AnyNumEditChange(edit); });
    }
    numbers->addStretch();
    checkLineButton_->setObjectName(QStringLiteral("CheckLineButton"));
    checkLineButton_->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setAutoDefault(false);
    checkAll_->setObjectName(QStringLiteral("CheckAllRadioButton"));
    last180_->setObjectName(QStringLiteral("Last180RadioButton"));
    range_->setObjectName(QStringLiteral("RangeRadioButton"));
    lottoFromLabel_->setObjectName(QStringLiteral("LottoFromLabel"));
    lottoToLabel_->setObjectName(QStringLiteral("LottoToLabel"));
    checkExtra_->setObjectName(QStringLiteral("CheckExtraDrawsCheckBox"));
    last180_->setChecked(true);
    for (QLineEdit* edit : {lottoFrom_, lottoTo_, extraFrom_, extraTo_}) edit->setEnabled(false);
    for (QLineEdit* edit : {extraFrom_, extraTo_}) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramImage"));
    picture->setPixmap(QPixmap(QString::fromLatin1(kLottoPicture)));

    auto* grid = new QGridLayout;
    grid->addWidget(checkAll_, 0, 0, 1, 3);
    grid->addWidget(last180_, 1, 0, 1, 3);
    grid->addWidget(range_, 2, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("From"), this), 3, 0);
    grid->addWidget(lottoFrom_, 3, 1);
    grid->addWidget(lottoFromLabel_, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), 4, 0);
    grid->addWidget(lottoTo_, 4, 1);
    grid->addWidget(lottoToLabel_, 4, 2);
    grid->addWidget(checkExtra_, 5, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("From"), this), 6, 0);
    grid->addWidget(extraFrom_, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), 7, 0);
    grid->addWidget(extraTo_, 7, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(checkLineButton_);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(numbers);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(lottoFrom_, &QLineEdit::textChanged, this, [this] { LottoFromAndToEditChange(lottoFrom_); });
    connect(lottoTo_, &QLineEdit::textChanged, this, [this] { LottoFromAndToEditChange(lottoTo_); });
    connect(checkAll_, &QRadioButton::clicked, this, [this] { NotRangeRadioButtonClick(); });
    connect(last180_, &QRadioButton::clicked, this, [this] { NotRangeRadioButtonClick(); });
    connect(range_, &QRadioButton::clicked, this, [this] { RangeRadioButtonClick(); });
    connect(checkExtra_, &QCheckBox::clicked, this, [this] { RunHandler([this] { CheckExtraDrawsCheckBoxClick(); }); });
    connect(checkLineButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { CheckLineButtonClick(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });

    heldDraws_ = LottoGameHolder().Get()->DrawCount();
    lottoFrom_->setText(QStringLiteral("1"));
    lottoTo_->setText(QString::number(heldDraws_));
    extraFrom_->setText(QStringLiteral("1"));
    extraTo_->setText(QString::number(heldDraws_ - kExtraOffset));
    // The box as the settings keep it; applying it stores the same value.
    checkExtra_->setChecked(RegGetExtraCheckSingleFlag());
    CheckExtraDrawsCheckBoxClick();
    rangeOk_ = true;
    UpdateCheckButton();
    FixDialogFrame(*this);
}

void TSingleLineCheckForm::AnyNumEditChange(QLineEdit* edit) {
    TidyNumberEdit(edit, kNumberTidy);
    ReadLine();
    UpdateCheckButton();
}

void TSingleLineCheckForm::ReadLine() {
    lineValid_ = false;
    TBalls balls{};
    for (int i = 0; i < kBallsPerLine; ++i) {
        const std::optional<int> n = ReadDecimalEdit(numEdits_[i]);
        if (!n || *n < 1 || *n > kHighestBall) return;
        balls[static_cast<size_t>(i)] = static_cast<uint8_t>(*n);
    }
    try {
        TLine line(balls);
        lineValid_ = true;
    } catch (...) {
    }
}

void TSingleLineCheckForm::ValidateRange() {
    const std::optional<int> from = ReadDecimalEdit(lottoFrom_);
    const std::optional<int> to = ReadDecimalEdit(lottoTo_);
    rangeValid_ = from && to && *from >= 1 && *to <= heldDraws_ && *to >= *from;
}

void TSingleLineCheckForm::UpdateCheckButton() { checkLineButton_->setEnabled(rangeOk_ && lineValid_); }

void TSingleLineCheckForm::LottoFromAndToEditChange(QLineEdit* edit) {
    TidyNumberEdit(edit, kRangeTidy);
    ValidateRange();
    rangeOk_ = rangeValid_;
    UpdateCheckButton();
    const bool isFrom = edit == lottoFrom_;
    QLabel* label = isFrom ? lottoFromLabel_ : lottoToLabel_;
    QLineEdit* extra = isFrom ? extraFrom_ : extraTo_;
    const std::optional<int> n = ReadDecimalEdit(edit);
    if (!n || *n < 1 || *n > heldDraws_) {
        label->clear();
        extra->clear();
        return;
    }
    label->setText(FormatDateTime("ddd d mmm yyyy", DrawDateOf(*n)).ToQString());
    extra->setText(QString::number(std::max(*n - kExtraOffset, 1)));
}

void TSingleLineCheckForm::NotRangeRadioButtonClick() {
    for (QLineEdit* edit : {lottoFrom_, lottoTo_, extraFrom_, extraTo_}) edit->setEnabled(false);
    rangeOk_ = true;
    UpdateCheckButton();
}

void TSingleLineCheckForm::RangeRadioButtonClick() {
    lottoFrom_->setEnabled(true);
    lottoTo_->setEnabled(true);
    extraFrom_->setEnabled(checkExtra_->isChecked());
    extraTo_->setEnabled(checkExtra_->isChecked());
    ValidateRange();
    rangeOk_ = rangeValid_;
    UpdateCheckButton();
}

void TSingleLineCheckForm::CheckExtraDrawsCheckBoxClick() {
    const bool ticked = checkExtra_->isChecked();
    RegSetExtraCheckSingleFlag(ticked);
    extraFrom_->setEnabled(ticked && range_->isChecked());
    extraTo_->setEnabled(ticked && range_->isChecked());
}

TDrawRange TSingleLineCheckForm::CheckedRange() const {
    if (checkAll_->isChecked()) return {1, heldDraws_};
    if (last180_->isChecked()) return {DrawNumberOfDate(TDateTime(std::trunc(Now().Val) - kClaimDays)), heldDraws_};
    return {ReadDecimalEdit(lottoFrom_).value_or(0), ReadDecimalEdit(lottoTo_).value_or(0)};
}

void TSingleLineCheckForm::CheckLineButtonClick() {
    const TDrawRange range = CheckedRange();
    TBalls balls{};
    for (int i = 0; i < kBallsPerLine; ++i)
        balls[static_cast<size_t>(i)] = static_cast<uint8_t>(ReadDecimalEdit(numEdits_[i]).value_or(0));
    // The button is offered for a valid line only; an error here is shown
    // by the handler's guard.
    const TLine line(balls);
    ShowReportWindow(QStringLiteral("Line check results"), [&](TRichEdit* edit) {
        LottoGameHolder().Get()->CheckSingleLine(edit, line, range.From, range.To);
        if (!checkExtra_->isChecked()) return;
        if (const std::optional<TDrawRange> extra = ExtraRangeOfDraws(range.From, range.To))
            ExtraGameHolder().Get()->CheckSingleLine(edit, line, extra->From, extra->To);
    });
}

}  // namespace lotto
