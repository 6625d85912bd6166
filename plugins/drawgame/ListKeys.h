// The keys of the draw-game plug-ins' line lists (Delete, and Ctrl+A, V, C
// and X while the module's flag is armed), the copy of selected lines to the
// clipboard, and the hourglass cursor of bulk operations.
#pragma once

#include <QObject>
#include <functional>

#include "platform/AnsiString.h"

class QListWidget;

namespace vorn::plugin {

// The hourglass cursor while it lives; the cursor before comes back however
// the scope ends.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Puts the texts of the list's selected items, in list order, each followed
// by CR LF, on the clipboard; nothing when no item is selected. A failure is
// dropped.
void CopySelectedLines(QListWidget* list);

// What the keys of one list do.
struct TListKeyActions {
    std::function<void()> Remove;                     // removes the selected lines
    std::function<void()> Clicked;                    // the list's click handling
    std::function<void(const AnsiString&)> Paste;     // the clipboard's plain text
    bool GatedOnOldHost = true;                       // shortcuts withheld from the old host
};

// Binds the keys to the list; owned by the list. Delete removes the selected
// lines on every host. The Ctrl shortcuts act with Ctrl the only modifier,
// only while ShortcutArmed holds and, for a gated list, not on the old host;
// select-all and paste disarm it and a real key release (no auto-repeat) in
// any line list arms it again, so they act once per press, while copy and
// cut repeat. The list's own shortcuts never act.
class TListKeys : public QObject {
public:
    TListKeys(QListWidget* list, TListKeyActions actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void Shortcut(int key);

    QListWidget* list_;
    TListKeyActions actions_;
};

}  // namespace vorn::plugin
