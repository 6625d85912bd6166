#include "plugins/lotto/UpdateLotto.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/EnterAsTab.h"
#include "platform/Messages.h"
#include "plugins/lotto/ResultsUpdateFrame.h"

namespace lotto {

TGamesUpdateForm::TGamesUpdateForm(QWidget* owner)
    : TPluginDialog(owner), frame_(new TUpdateResultsFrame(this)) {
    setWindowTitle(QStringLiteral("Update Lotto and Extra Games"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    for (QLineEdit* edit : frame_->Edits()) BindEnterAsTab(edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(buttons);
    vorn::plugin::FixDialogFrame(*this);
}

bool TGamesUpdateForm::ResultsChanged() const { return frame_->ResultsChanged(); }

bool ShowGamesUpdate() {
    TGamesUpdateForm form(nullptr);
    vorn::plugin::ShowModal(form);
    return form.ResultsChanged();
}

}  // namespace lotto
