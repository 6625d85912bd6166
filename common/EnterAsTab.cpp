/*
 * Key presses of bound controls reach a handler as typed characters, and Enter-as-Tab is built on
 * that. The filter turns each key press without Ctrl, Alt or Meta into a character and passes it
 * to the handler by reference. It swallows the event only when the handler sets the character to
 * 0. The Enter-as-Tab handler zeroes Enter and sends a synthetic Tab press to the sender.
 */
#include "common/EnterAsTab.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/AnsiString.h"

void MoveFocusToNextControl(QWidget* control) {
    if (!control) return;
    // Qt's own tab handling picks the next control exactly as Tab does.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &tab);
}

void EnterAsTabKeyPress(QObject* sender, char& key) {
    if (key != EnterKey) return;
    key = 0;
    MoveFocusToNextControl(qobject_cast<QWidget*>(sender));
}

TKeyPressFilter::TKeyPressFilter(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

void TKeyPressFilter::Bind(QWidget* control) {
    if (control) control->installEventFilter(this);
}

namespace {

// The typed character of a key press, 0 when it types none.
char TypedChar(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return EnterKey;
    const QString text = event->text();
    if (text.size() != 1) return 0;
    const QChar c = text[0];
    // ASCII maps to itself; any other character needs a Windows-1252 byte, and without one the key
    // passes through unfiltered.
    if (c.unicode() < 0x80) return static_cast<char>(c.unicode());
    unsigned char byte = 0;
    return UnicodeToCp1252(c.unicode(), byte) ? static_cast<char>(byte) : 0;
}

}  // namespace

bool TKeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !handler_) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Shortcut combinations pass straight on to the control.
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    char key = TypedChar(keyEvent);
    if (key == 0) return false;
    handler_(watched, key);
    // A handler that changes the key to another nonzero character does not change what the control
    // receives: it still gets the original event.
    if (key != 0) return false;
    event->accept();
    return true;
}

void BindEnterAsTab(QWidget* control) {
    if (!control) return;
    auto* filter = new TKeyPressFilter(&EnterAsTabKeyPress, control);
    filter->Bind(control);
}
