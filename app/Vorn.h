// The program's entry, its own hint window and its last net for errors.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "platform/AnsiString.h"

// The program's hint window: hints wrap at 240 pixels at the most.
class TOwnHintWindow : public QLabel {
    Q_OBJECT
public:
    static constexpr int MaxHintWidth = 240;

    explicit TOwnHintWindow(QWidget* parent = nullptr);
    // The rectangle the hint needs with the maximum width given, which is
    // itself limited to 240 pixels.
    QRect CalcHintRect(int maxWidth, const AnsiString& hint, void* data = nullptr) const;
    // Shows the hint with its top left corner at the point (global).
    void ActivateHint(const QPoint& at, const AnsiString& hint);
};

// Shows the hints of every widget of the program in a TOwnHintWindow and
// hides them after the hint hide pause.
class THintManager : public QObject {
    Q_OBJECT
public:
    explicit THintManager(QObject* parent = nullptr);
    ~THintManager() override;
    void SetHideHintPause(int ms) { hidePause_.setInterval(ms); }
    int HideHintPause() const { return hidePause_.interval(); }
    TOwnHintWindow* Window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TOwnHintWindow* window_;
    QTimer hidePause_;
};

// The application object of the program: an error that escapes an event
// handler is shown, not fatal.
class TVornApplication : public QApplication {
    Q_OBJECT
public:
    TVornApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The program's pictures are compiled into its static library: registered
// before the first use (more than once does no harm).
void InitProgramResources();
// The program's icon.
QIcon ProgramIcon();
// Makes the program's icon the application's: every window shows it, the
// dialogs of the program, of the plug-ins and of the desktop (file dialogs)
// alike. Done once at start, before the first window.
void InstallProgramIcon();

// The framework's standard display of an error.
void ShowException(const AnsiString& message);
// Runs the call; an Exception or standard exception that it raises ends it
// and is shown, its message after the prefix. False when it raised.
bool RunShowingErrors(const std::function<void()>& call, const AnsiString& prefix = AnsiString());

// The program's entry; answers 0 on every path.
int WinMain(int argc, char** argv);
