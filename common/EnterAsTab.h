// Key presses of edits handed to a handler as typed characters, and the
// Enter-as-Tab handler that the manager's and the plug-ins' dialogs bind to
// their name, number and ball edits: Enter is swallowed and the focus moves
// on to the next control at once.
//
// Everything here acts synchronously (nothing is queued or posted), so a
// plug-in's dialog leaves nothing behind when its library is unloaded.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

// The character code of the Enter key.
constexpr char EnterKey = 13;

// The Enter-as-Tab handler: when key is Enter it becomes 0 and the focus
// moves from sender to the next control of its window; other keys pass
// unchanged.
void EnterAsTabKeyPress(QObject* sender, char& key);

// Moves the focus from the control to the next control of its window in the
// tab order, as the Tab key would.
void MoveFocusToNextControl(QWidget* control);

// An event filter that hands every key typed in the controls it is bound to
// to a handler (sender, character by reference), as the controls' own key
// press event would: Enter and Return arrive as 13, other keys as their
// Windows-1252 character. A handler that sets the character to 0 swallows the
// key: neither the control nor its dialog (whose default button Enter would
// otherwise click) sees it.
class TKeyPressFilter : public QObject {
public:
    using Handler = std::function<void(QObject* sender, char& key)>;

    explicit TKeyPressFilter(Handler handler, QObject* parent = nullptr);
    // Binds the filter to a control; the control's key presses go to the
    // handler from now on.
    void Bind(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};

// Binds the Enter-as-Tab handler to a control. The filter is owned by the
// control and goes with it.
void BindEnterAsTab(QWidget* control);
