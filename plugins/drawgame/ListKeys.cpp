/*
 * Gives a line list its keyboard commands. An event filter claims Delete and Ctrl+A, C, V and X
 * ahead of the window's shortcuts and turns them into the caller's actions. The Ctrl commands act
 * only while the shared ShortcutArmed flag is set: a real key release sets it, and Select All and
 * Paste clear it, so holding those keys acts once. Copy and Cut put the selected texts on the
 * clipboard, while Remove, Paste and Clicked are the caller's.
 */
#include "plugins/drawgame/ListKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>

#include "platform/StringList.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/shared/VersionTest.h"

namespace vorn::plugin {

TWaitCursor::TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
TWaitCursor::~TWaitCursor() { QApplication::restoreOverrideCursor(); }

void CopySelectedLines(QListWidget* list) {
    try {
        TStringList texts;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected()) texts.Add(AnsiString::FromQString(list->item(row)->text()));
        // With nothing selected the clipboard is left as it was, and any failure while copying is
        // swallowed.
        if (texts.Count() == 0) return;
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(texts.Text().ToQString());
    } catch (...) {
    }
}

TListKeys::TListKeys(QListWidget* list, TListKeyActions actions)
    : QObject(list), list_(list), actions_(std::move(actions)) {
    list_->installEventFilter(this);
}

bool TListKeys::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on the list, so other objects' events get the default handling.
    if (watched != list_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        // The keyboard's auto-repeat sends releases too; only a real one arms.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) ShortcutArmed() = true;
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ours = key->modifiers() == Qt::ControlModifier &&
                          (key->key() == Qt::Key_A || key->key() == Qt::Key_C || key->key() == Qt::Key_V ||
                           key->key() == Qt::Key_X);
        if (event->type() == QEvent::ShortcutOverride) {
            // The list takes these keys before any shortcut of its window.
            if (ours || key->key() == Qt::Key_Delete) event->accept();
            // Accepting the override only makes the key reach the list as a KeyPress; the override
            // event itself is not consumed here.
            return false;
        }
        return KeyDown(key->key(), key->modifiers());
    }
    return false;
}

bool TListKeys::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Delete) {
        // Delete with nothing selected is left to the list.
        if (list_->selectedItems().isEmpty()) return false;
        const TWaitCursor wait;
        if (actions_.Remove) actions_.Remove();
        return true;
    }
    if (modifiers != Qt::ControlModifier) return false;
    if (key != Qt::Key_A && key != Qt::Key_C && key != Qt::Key_V && key != Qt::Key_X) return false;
    // Swallowed whether or not they act: the list's own Ctrl+A and Ctrl+C
    // never stand in for ours.
    if (ShortcutArmed() && !(actions_.GatedOnOldHost && IsOldHost())) Shortcut(key);
    return true;
}

void TListKeys::Shortcut(int key) {
    if (key == Qt::Key_A) {
        ShortcutArmed() = false;
        list_->setUpdatesEnabled(false);
        list_->selectAll();
        list_->setUpdatesEnabled(true);
        if (actions_.Clicked) actions_.Clicked();
        return;
    }
    const TWaitCursor wait;
    if (key == Qt::Key_V) {
        ShortcutArmed() = false;
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        if (data && data->hasText() && actions_.Paste) actions_.Paste(AnsiString::FromQString(data->text()));
        return;
    }
    // Copy and Cut need a selection; Cut removes the lines only after the copy has been tried.
    if (list_->selectedItems().isEmpty()) return;
    CopySelectedLines(list_);
    if (key == Qt::Key_X && actions_.Remove) actions_.Remove();
}

}  // namespace vorn::plugin
