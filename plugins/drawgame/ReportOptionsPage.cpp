// The report options page.
#include "plugins/drawgame/ReportOptionsPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "plugins/drawgame/DialogParts.h"

namespace vorn::plugin {

// Builds the page: the picture and the two boxes side by side above the Back, Next and Cancel
// buttons.
TReportOptionsForm::TReportOptionsForm(QWidget* owner, bool historyPresent, const char* picture)
    : TPluginDialog(owner) {
    setWindowTitle("Report Options");
    ProgramImage = ProgramPicture(this, picture);
    ShowLinesCheckBox = new QCheckBox("Include Entered Lines", this);
    ShowLinesCheckBox->setObjectName("ShowLinesCheckBox");
    CollectHistoryCheckBox = new QCheckBox("Include Collecton History", this);
    CollectHistoryCheckBox->setObjectName("CollectHistoryCheckBox");
    // The history box takes input only when the caller reports a history.
    CollectHistoryCheckBox->setEnabled(historyPresent);
    BackButton = NamedButton(this, "<< &Back", "BackButton");
    NextButton = NamedButton(this, "&Next >>", "NextButton");
    CancelButton = NamedButton(this, "&Cancel", "CancelButton");
    // As the default button, Next is what Enter presses on this page.
    NextButton->setDefault(true);

    auto* options = new QVBoxLayout;
    options->addWidget(ShowLinesCheckBox);
    options->addWidget(CollectHistoryCheckBox);
    options->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramImage);
    top->addLayout(options);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BackButton);
    buttons->addWidget(NextButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Back ends with result 4, which ShowReportOptions passes on without reading the boxes.
    connect(BackButton, &QPushButton::clicked, this, [this] { done(4); });
    connect(NextButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    FixDialogFrame(*this);
}

void TReportOptionsForm::GetReportOptions(bool* showLines, bool* collectHistory) const {
    // Either pointer may be null, and that choice is then skipped.
    if (showLines) *showLines = ShowLinesCheckBox->isChecked();
    // A disabled box stays unchecked, so no history is asked for without one.
    if (collectHistory) *collectHistory = CollectHistoryCheckBox->isEnabled() && CollectHistoryCheckBox->isChecked();
}

int ShowReportOptions(TReportOptionsForm& page, bool& showLines, bool& collectHistory) {
    const int result = ShowModal(page);
    // Both answers are reset first, so any result other than mrOk leaves them false; only OK reads
    // the boxes.
    showLines = collectHistory = false;
    if (result == mrOk) page.GetReportOptions(&showLines, &collectHistory);
    return result;
}

// The choice's Lines and History fields are filled through the reference parameters, and Result
// holds the modal result.
TReportChoice AskReportOptions(TReportOptionsForm& page) {
    TReportChoice choice;
    choice.Result = ShowReportOptions(page, choice.Lines, choice.History);
    return choice;
}

TReportChoice AskReportOptions(bool historyPresent, const char* picture) {
    // The page lives on the stack with no owner and is destroyed once the answer is returned.
    TReportOptionsForm page(nullptr, historyPresent, picture);
    return AskReportOptions(page);
}

}  // namespace vorn::plugin
