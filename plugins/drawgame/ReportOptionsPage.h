// The report options page that the draw-game plug-ins show before a
// gamble's report: include the entry's lines, include its collection
// history (offered only when there is one). Back 4, Next 1, Cancel 2.
#pragma once

#include "plugins/drawgame/EntryReport.h"
#include "plugins/shared/PluginDialogs.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vorn::plugin {

class TReportOptionsForm : public TPluginDialog {
    Q_OBJECT

public:
    // picture: the calling plug-in's own picture (a Qt resource path).
    TReportOptionsForm(QWidget* owner, bool historyPresent, const char* picture);

    // After Next: include the lines, include the collection history.
    void GetReportOptions(bool* showLines, bool* collectHistory) const;

private:
    QLabel* ProgramImage;
    QCheckBox* ShowLinesCheckBox;
    QCheckBox* CollectHistoryCheckBox;
    QPushButton* BackButton;
    QPushButton* NextButton;
    QPushButton* CancelButton;
};

// Shows the page modally; answers its modal result and, after Next, the two
// choices.
int ShowReportOptions(TReportOptionsForm& page, bool& showLines, bool& collectHistory);

// The page (the plug-in's own, or the page with the plug-in's picture, a Qt
// resource path), answered as the entry report takes it.
TReportChoice AskReportOptions(TReportOptionsForm& page);
TReportChoice AskReportOptions(bool historyPresent, const char* picture);

}  // namespace vorn::plugin
