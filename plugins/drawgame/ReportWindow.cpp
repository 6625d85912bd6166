/*
 * Builds a dialog holding an OK button and a read-only QTextEdit, to which the member TRichEdit
 * wrapper is attached so callers write through it. ShowInWindow clears the control, renders the
 * items and shows it from the start.
 */
#include "plugins/drawgame/ReportWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "plugins/drawgame/ReportItems.h"

namespace vorn::plugin {

TReportStorerForm::TReportStorerForm(QWidget* owner) : TPluginDialog(owner) {
    // Made first, so that OK comes first in the tab order, then the text.
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    edit_ = new QTextEdit(this);
    edit_->setObjectName(QStringLiteral("TextRichEdit"));
    edit_->setReadOnly(true);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWindowTitle(QStringLiteral("Win Collection History"));
    setMinimumSize(320, 190);
    resize(512, 495);
    text_.AttachTo(edit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addLayout(buttons);
}

// The wrapper is detached in the body, while the edit it refers to still exists.
TReportStorerForm::~TReportStorerForm() { text_.AttachTo(nullptr); }

int TReportStorerForm::ShowFromStart() {
    text_.SetSelStart(0);
    edit_->moveCursor(QTextCursor::Start);
    return ShowModal(*this);
}

void TReportItems::ShowInWindow() const {
    TReportStorerForm window(nullptr);
    // With the control cleared, the first rendered item finds no trailing line break and goes on a
    // line of its own.
    window.TextRichEdit()->Clear();
    Render(window.TextRichEdit());
    window.ShowFromStart();
}

}  // namespace vorn::plugin
