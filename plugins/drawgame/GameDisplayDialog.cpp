/*
 * Builds the game window from a TGameDisplayDef and a frame the game supplies: a description
 * loaded from a file into a read-only text edit, the frame below it, and a button row with the
 * operator link or button, About and OK. OpenUrl goes through a process-wide, replaceable opener
 * and falls back to QDesktopServices when none is set. eventFilter on the description's viewport
 * swallows wheel events. AddButton relies on buttons_ and about_, which the constructor sets, to
 * place game buttons before About.
 */
#include "plugins/drawgame/GameDisplayDialog.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/EnterAsTab.h"
#include "platform/Messages.h"
#include "plugins/drawgame/HandlerGuard.h"

namespace vorn::plugin {

namespace {
// A function-local static created on first use; it starts out empty, so OpenUrl uses the desktop
// until SetUrlOpener replaces it.
TUrlOpener& UrlOpener() {
    static TUrlOpener opener;
    return opener;
}
}  // namespace

// Passing an empty function restores opening pages with the desktop.
void SetUrlOpener(TUrlOpener opener) { UrlOpener() = std::move(opener); }

void OpenUrl(const QUrl& url) {
    if (UrlOpener()) UrlOpener()(url);
    else QDesktopServices::openUrl(url);
}

TGameDisplayForm::TGameDisplayForm(QWidget* owner, TGameDisplayDef def, QWidget* frame,
                                   const std::vector<QLineEdit*>& edits)
    : TPluginDialog(owner), def_(std::move(def)), description_(new QTextEdit(this)) {
    setWindowTitle(def_.Caption);
    description_->setObjectName(QStringLiteral("DescriptionRichEdit"));
    description_->setReadOnly(true);
    // Without focus the description stays out of the tab chain that Enter-as-Tab walks.
    description_->setFocusPolicy(Qt::NoFocus);
    description_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    description_->setFixedHeight(180);
    // The filter sits on the viewport because the text edit's wheel events arrive there.
    description_->viewport()->installEventFilter(this);
    // A description that cannot be opened leaves the text empty and raises no error.
    LoadDescription();

    // Reparenting makes the window own the frame and delete it along with itself.
    frame->setParent(this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* about = new QPushButton(QStringLiteral("&About..."), this);
    about->setObjectName(QStringLiteral("AboutButton"));
    connect(about, &QPushButton::clicked, this, [this] {
        // With no ShowAbout, About does nothing.
        if (def_.ShowAbout) RunHandler(def_.ShowAbout);
    });
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    auto* buttons = new QHBoxLayout;
    // Kept so that AddButton can insert before About.
    buttons_ = buttons;
    about_ = about;
    if (def_.OperatorAsButton) {
        auto* operatorButton = new QPushButton(QStringLiteral("&Operator"), this);
        operatorButton->setObjectName(QStringLiteral("OperatorButton"));
        operatorButton->setCursor(Qt::PointingHandCursor);
        operatorButton->setAutoDefault(false);
        connect(operatorButton, &QPushButton::clicked, this, [this] { OpenUrl(def_.OperatorPage); });
        buttons->addWidget(operatorButton);
    } else {
        auto* link = new QLabel(this);
        link->setObjectName(QStringLiteral("OperatorLabel"));
        // %1 fills both the link target and the shown text with the operator's address.
        link->setText(QStringLiteral("<a href=\"%1\" style=\"color: blue;\">%1</a>").arg(def_.OperatorPage.toString()));
        link->setCursor(Qt::PointingHandCursor);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(link, &QLabel::linkActivated, this, [this] { OpenUrl(def_.OperatorPage); });
        buttons->addWidget(link);
    }
    buttons->addStretch();
    buttons->addWidget(about);
    buttons->addWidget(ok);
    about->setAutoDefault(false);
    ok->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description_);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // OK first in the tab order.
    setTabOrder(ok, frame);
    // Enter in each of the frame's edits moves focus to the next control.
    for (QLineEdit* edit : edits) BindEnterAsTab(edit);
    ok->setFocus();
    FixDialogFrame(*this);
}

void TGameDisplayForm::AddButton(QPushButton* button) {
    button->setParent(this);
    button->setAutoDefault(false);
    // Inserted at About's current index, so game buttons keep the order they were added in; in the
    // row [link, stretch, About, OK] the first one goes at index 2.
    buttons_->insertWidget(buttons_->indexOf(about_), button);
    // The added button comes before About in the tab order.
    setTabOrder(button, about_);
}

void TGameDisplayForm::LoadDescription() {
    QFile file(def_.Description);
    // On failure the description stays empty.
    if (!file.open(QIODevice::ReadOnly)) return;
    description_->setHtml(QString::fromUtf8(file.readAll()));
}

bool TGameDisplayForm::eventFilter(QObject* watched, QEvent* event) {
    // The wheel does not scroll the description; its scroll bar does.
    if (watched == description_->viewport() && event->type() == QEvent::Wheel) return true;
    // All events other than the viewport's wheel pass on to the base dialog.
    return TPluginDialog::eventFilter(watched, event);
}

}  // namespace vorn::plugin
