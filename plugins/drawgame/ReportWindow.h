// The draw-game plug-ins' report window ("Win Collection History" unless
// the caller names it): a read-only rich-edit control and an OK button
// (modal result 1). Callers write into the control and show it modally.
#pragma once

#include <QString>

#include "platform/RichEdit.h"
#include "plugins/shared/PluginDialogs.h"

class QTextEdit;

namespace vorn::plugin {

class TReportStorerForm : public TPluginDialog {
    Q_OBJECT

public:
    explicit TReportStorerForm(QWidget* owner);
    ~TReportStorerForm() override;

    TRichEdit* TextRichEdit() { return &text_; }
    // Puts the caret at the start and shows the window modally.
    int ShowFromStart();

private:
    TRichEdit text_;
    QTextEdit* edit_;
};

// A report window with that caption, filled by write, shown from its start
// and freed.
template <typename Write>
void ShowReportWindow(const QString& caption, Write&& write) {
    TReportStorerForm window(nullptr);
    window.setWindowTitle(caption);
    write(window.TextRichEdit());
    window.ShowFromStart();
}


}  // namespace vorn::plugin
