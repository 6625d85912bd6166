#include "plugins/drawgame/GambleNameEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>

namespace vorn::plugin {

namespace {

// Takes the trailing blanks off when the user leaves the edit (not when the
// window loses the focus or a pop-up takes it).
class TTrimOnLeave : public QObject {
public:
    explicit TTrimOnLeave(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                const AnsiString trimmed = AnsiString::FromQString(edit_->text()).TrimRight();
                if (trimmed.ToQString() != edit_->text()) edit_->setText(trimmed.ToQString());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* edit_;
};

}  // namespace

void BindGambleNameEdit(QLineEdit* edit, std::function<void()> changed) {
    new TTrimOnLeave(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, changed = std::move(changed)] {
        const QString text = edit->text();
        qsizetype lead = 0;
        while (lead < text.size() && text[lead].unicode() <= 0x20) ++lead;
        if (lead > 0) {
            // The rewrite raises the change again, which runs the handler.
            const int caret = edit->cursorPosition();
            edit->setText(text.mid(lead));
            edit->setCursorPosition(std::max(0, caret - static_cast<int>(lead)));
            return;
        }
        if (changed) changed();
    });
}

AnsiString GambleNameOf(const QLineEdit* edit) { return AnsiString::FromQString(edit->text()).Trim(); }

bool IsGambleNameUsable(const AnsiString& name) { return !name.IsEmpty() && name != "0"; }

}  // namespace vorn::plugin
