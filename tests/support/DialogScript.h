// Answers the modal dialogs that the code under test shows: each showing of
// a dialog (a dialog shown again counts anew) runs the next step of the
// script inside the dialog's own modal loop. A dialog of another class than
// the step expects, or one shown with no step left, is cancelled (result 2)
// and counted, so a test never hangs on a dialog it did not expect; so is a
// dialog that a step left open.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>

namespace vorntest {

class TDialogScript : public QObject {
public:
    TDialogScript();
    ~TDialogScript() override;

    // The next showing must be a T; the step acts on it and normally ends it.
    template <typename T>
    TDialogScript& Then(std::function<void(T&)> step) {
        steps_.push_back([step](QDialog* dialog) {
            auto* typed = dynamic_cast<T*>(dialog);
            if (!typed) return false;
            step(*typed);
            return true;
        });
        return *this;
    }

    // Steps not yet run.
    int Remaining() const { return static_cast<int>(steps_.size()); }
    // Problems met: unexpected dialogs, dialogs of the wrong class, dialogs
    // left open by a step. Empty when the script ran as written.
    const QStringList& Problems() const { return problems_; }
    // How many dialogs were shown.
    int Shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(QPointer<QDialog> dialog, int showing);

    std::deque<std::function<bool(QDialog*)>> steps_;
    QStringList problems_;
    int shown_ = 0;
};

}  // namespace vorntest
