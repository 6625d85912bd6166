/*
 * Starts the program once per session. A second copy hands its command-line file to the running
 * copy and ends. The first copy builds the application, main window, hint manager and SIGTERM
 * watcher, and runs the event loop inside RunShowingErrors. THintManager filters every application
 * event, draws tooltips in one TOwnHintWindow, and hides it on input or when its timer runs out.
 * TVornApplication passes every event delivery through the same error display, so an exception in
 * a handler is shown and the loop carries on.
 */
#include "app/Vorn.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMessageBox>
#include <QScreen>
#include <QSocketNotifier>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

#include "app/MainForm.h"
#include "app/SingleInstance.h"
#include "model/PluginBinding.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"

namespace {

constexpr int kHintMargin = 4;
constexpr int kDefaultHideHintPause = 5000;
THintManager* g_hints = nullptr;

// The end of the desktop session (SIGTERM) closes the main window the way
// the manager would: the save-changes question, "Last Syndicate" and the
// layout. The signal only writes to a pipe; the window is closed from the
// event loop once no operation or dialog is running.
int g_terminationPipe[2] = {-1, -1};

// Runs in signal context, so it only writes one byte. With the pipe non-blocking, a full pipe
// drops the byte, but the bytes already waiting still wake the notifier.
extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_terminationPipe[1], &byte, 1);
}

class TTerminationWatcher {
public:
    explicit TTerminationWatcher(TvornForm& form) : form_(form) {
        // Without the pipe nothing is installed and SIGTERM keeps its previous handling;
        // installed_ stays false, so the destructor restores nothing.
        if (::pipe2(g_terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        notifier_ = std::make_unique<QSocketNotifier>(g_terminationPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            char buffer[16];
            // Drains every pending byte so that several signals lead to one close; the
            // non-blocking read returns -1 once the pipe is empty, which ends the loop.
            while (::read(g_terminationPipe[0], buffer, sizeof buffer) > 0) {
            }
            CloseWhenIdle();
        });
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets system calls interrupted by the signal resume instead of failing.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &previous_);
        installed_ = true;
    }
    ~TTerminationWatcher() {
        // The old handler is restored before the pipe closes, so a late signal cannot write to a
        // closed descriptor; the notifier is also removed before its descriptor closes.
        if (installed_) ::sigaction(SIGTERM, &previous_, nullptr);
        notifier_.reset();
        for (int& fd : g_terminationPipe) {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
    }
    TTerminationWatcher(const TTerminationWatcher&) = delete;
    TTerminationWatcher& operator=(const TTerminationWatcher&) = delete;

private:
    void CloseWhenIdle() {
        if (form_.IsBusy()) {
            // Retries every 200 ms while the form is busy; the timer is tied to the form, so the
            // retry is dropped if the form is destroyed first.
            QTimer::singleShot(200, &form_, [this] { CloseWhenIdle(); });
            return;
        }
        form_.close();
    }

    TvornForm& form_;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_ {};
    bool installed_ = false;
};

}  // namespace

// ---- hint window ----

TOwnHintWindow::TOwnHintWindow(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName("OwnHintWindow");
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    // One pixel less than the margin, because the one-pixel box frame makes up the rest of the
    // kHintMargin gap that CalcHintRect allows for.
    setMargin(kHintMargin - 1);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

QRect TOwnHintWindow::CalcHintRect(int maxWidth, const AnsiString& hint, void*) const {
    if (maxWidth > MaxHintWidth) maxWidth = MaxHintWidth;
    // Example: a request of 400 is cut to 240, which leaves 240 - 8 = 232 pixels for the text; a
    // wrapped hint 150 wide and 30 high then gives a rectangle of 158 by 38.
    const int textWidth = std::max(1, maxWidth - 2 * kHintMargin);
    const QRect text =
        fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap | Qt::AlignLeft, hint.ToQString());
    return QRect(0, 0, text.width() + 2 * kHintMargin, text.height() + 2 * kHintMargin);
}

void TOwnHintWindow::ActivateHint(const QPoint& at, const AnsiString& hint) {
    QRect r = CalcHintRect(MaxHintWidth, hint);
    setText(hint.ToQString());
    r.moveTopLeft(at);
    if (const QScreen* s = QGuiApplication::screenAt(at)) {
        const QRect area = s->availableGeometry();
        if (r.right() > area.right()) r.moveRight(area.right());
        // A hint running off the bottom of the screen flips above the point; since eventFilter
        // adds 20 to the pointer's y, taking 24 off puts the hint's bottom 4 pixels above the
        // pointer.
        if (r.bottom() > area.bottom()) r.moveBottom(at.y() - 24);
    }
    setGeometry(r);
    show();
    raise();
}

THintManager::THintManager(QObject* parent) : QObject(parent), window_(new TOwnHintWindow) {
    hidePause_.setSingleShot(true);
    hidePause_.setInterval(kDefaultHideHintPause);
    connect(&hidePause_, &QTimer::timeout, window_, &QWidget::hide);
    g_hints = this;
}

THintManager::~THintManager() {
    if (g_hints == this) g_hints = nullptr;
    delete window_;
}

bool THintManager::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget) break;
            const QString tip = widget->toolTip();
            if (tip.isEmpty()) {
                window_->hide();
                return false;  // let the parent offer its own hint
            }
            const auto* help = static_cast<QHelpEvent*>(event);
            // The hint opens 2 pixels right of and 20 below the pointer; returning true keeps Qt's
            // own tooltip from showing.
            window_->ActivateHint(help->globalPos() + QPoint(2, 20), AnsiString::FromQString(tip));
            hidePause_.start();
            return true;
        }
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
            // Any of these input events ends a visible hint early, except events sent to the hint
            // window itself.
            if (window_->isVisible() && watched != window_) {
                window_->hide();
                hidePause_.stop();
            }
            break;
        default:
            break;
    }
    return false;
}

// ---- errors ----

void ShowException(const AnsiString& message) { vorn::ShowErrorMessage(message); }

bool RunShowingErrors(const std::function<void()>& call, const AnsiString& prefix) {
    try {
        call();
        return true;
    } catch (const Exception& e) {
        ShowException(prefix + e.Message);
    } catch (const std::exception& e) {
        ShowException(prefix + AnsiString::FromUtf8(e.what()));
    }
    return false;
}

void InitProgramResources() { Q_INIT_RESOURCE(Vorn); }

QIcon ProgramIcon() {
    InitProgramResources();
    return QIcon(QStringLiteral(":/vorn/VornIcon"));
}

void InstallProgramIcon() { QApplication::setWindowIcon(ProgramIcon()); }

TVornApplication::TVornApplication(int& argc, char** argv) : QApplication(argc, argv) { InstallProgramIcon(); }

bool TVornApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    try {
        // handled stays false when the call raised, so the event counts as unhandled.
        RunShowingErrors([&] { handled = QApplication::notify(receiver, event); });
    } catch (...) {
        // Catches whatever RunShowingErrors lets pass, so no exception leaves the event loop.
        ShowException("Unknown error");
    }
    return handled;
}

// ---- entry ----

namespace {

// The file named on the command line, as a full path: the copy that opens it
// may run in another folder than the one it was named in.
AnsiString CommandLineFileName(const QStringList& args) {
    if (args.size() < 2 || args.at(1).isEmpty()) return AnsiString();
    return AnsiString::FromQString(QFileInfo(args.at(1)).absoluteFilePath());
}

}  // namespace

int WinMain(int argc, char** argv) {
    vinstance::TInstanceMutex mutex;
    if (!mutex.TryAcquire()) {
        // Another copy runs: hand it the file name, if there is one, and end.
        QCoreApplication app(argc, argv);
        const AnsiString name = CommandLineFileName(QCoreApplication::arguments());
        if (!name.IsEmpty()) vinstance::SendOpenFile(name);
        return 0;
    }

    TVornApplication app(argc, argv);
    QCoreApplication::setApplicationName("Vorn");
    RunShowingErrors([&app] {
        Application()->Title = "Vorn";
        Application()->HelpFile = Application()->ProgramFolder() + "Vorn.hlp";
        // Locals are destroyed in reverse order, so the termination watcher goes before the form
        // it holds a reference to.
        TvornForm form;
        Application()->SetMainForm(&form);
        form.CommandLineFile = CommandLineFileName(QCoreApplication::arguments());
        THintManager hints;
        app.installEventFilter(&hints);
        TTerminationWatcher termination(form);
        form.StartCopyDataServer();
        QApplication::exec();
        // The filter is removed and the main form unset before the lambda's locals are destroyed.
        app.removeEventFilter(&hints);
        Application()->SetMainForm(nullptr);
    });
    // Reached once the body ends, or after it raises an Exception or a standard exception, which
    // RunShowingErrors shows and stops.
    mutex.Release();
    return 0;
}
