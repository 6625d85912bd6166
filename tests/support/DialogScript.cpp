/*
 * Scripts answers to the dialogs that code under test shows. An event filter on the application
 * sees every Show event. Each dialog window gets the next showing number, and its step is put off
 * by a zero timer until the event loop that is running then; for a modal dialog this is the
 * dialog's own loop. Run takes the front step. If the step is missing or finds the wrong class,
 * Run records a problem and closes the dialog with result 2. Otherwise it arms a timer that closes
 * a dialog the step left open.
 */
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace vorntest {

namespace {
// Milliseconds a dialog may stay open after its step before it is closed as left open.
constexpr int kLeftOpenMs = 5000;
}

TDialogScript::TDialogScript() { qApp->installEventFilter(this); }

TDialogScript::~TDialogScript() { qApp->removeEventFilter(this); }

bool TDialogScript::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) {
            const int showing = ++shown_;
            // The guard turns null if the dialog is deleted before the zero timer fires, and Run
            // then does nothing.
            QPointer<QDialog> guarded(dialog);
            QTimer::singleShot(0, this, [this, guarded, showing] { Run(guarded, showing); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void TDialogScript::Run(QPointer<QDialog> dialog, int showing) {
    // If the dialog is gone or already hidden, no step is used.
    if (!dialog || !dialog->isVisible()) return;
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    if (steps_.empty()) {
        problems_ << QStringLiteral("unexpected dialog ") + name;
        dialog->done(2);
        return;
    }
    auto step = steps_.front();
    steps_.pop_front();
    // A false result means the dynamic_cast in Then failed; the step is still used up.
    if (!step(dialog)) {
        problems_ << QStringLiteral("dialog of the wrong class: ") + name;
        dialog->done(2);
        return;
    }
    // A step that forgot to end its dialog must not hang the test.
    QTimer::singleShot(kLeftOpenMs, this, [this, dialog, showing, name] {
        // The showing number must still be the latest, so once any dialog, this one included, has
        // been shown again, this check no longer applies.
        if (dialog && dialog->isVisible() && shown_ == showing) {
            problems_ << QStringLiteral("dialog left open: ") + name;
            dialog->done(2);
        }
    });
}

}  // namespace vorntest
