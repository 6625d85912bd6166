#include "app/Vorn.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "app/MainForm.h"
#include "app/SingleInstance.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"

namespace {

constexpr int kHintMargin = 4;
constexpr int kDefaultHideHintPause = 5000;
THintManager* g_hints = nullptr;

}  // namespace

// ---- hint window ----

TOwnHintWindow::TOwnHintWindow(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName("OwnHintWindow");
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setMargin(kHintMargin - 1);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

QRect TOwnHintWindow::CalcHintRect(int maxWidth, const AnsiString& hint, void*) const {
    if (maxWidth > MaxHintWidth) maxWidth = MaxHintWidth;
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
            window_->ActivateHint(help->globalPos() + QPoint(2, 20), AnsiString::FromQString(tip));
            hidePause_.start();
            return true;
        }
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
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

void ShowException(const AnsiString& message) {
    MessageBeep();
    MessageDlg(message, mtError, mbOK);
}

TVornApplication::TVornApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVornApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& e) {
        ShowException(e.Message);
    } catch (const std::exception& e) {
        ShowException(AnsiString::FromUtf8(e.what()));
    } catch (...) {
        ShowException("Unknown error");
    }
    return false;
}

// ---- entry ----

int WinMain(int argc, char** argv) {
    vinstance::TInstanceMutex mutex;
    if (!mutex.TryAcquire()) {
        // Another copy runs: hand it the file name, if there is one, and end.
        QCoreApplication app(argc, argv);
        const QStringList args = QCoreApplication::arguments();
        if (args.size() > 1) vinstance::SendOpenFile(AnsiString::FromQString(args.at(1)));
        return 0;
    }

    TVornApplication app(argc, argv);
    QCoreApplication::setApplicationName("Vorn");
    try {
        Application()->Title = "Vorn";
        Application()->HelpFile = Application()->ProgramFolder() + "Vorn.hlp";
        TvornForm form;
        Application()->SetMainForm(&form);
        const QStringList args = QCoreApplication::arguments();
        if (args.size() > 1) form.CommandLineFile = AnsiString::FromQString(args.at(1));
        THintManager hints;
        app.installEventFilter(&hints);
        form.StartCopyDataServer();
        QApplication::exec();
        app.removeEventFilter(&hints);
        Application()->SetMainForm(nullptr);
    } catch (const Exception& e) {
        ShowException(e.Message);
    } catch (const std::exception& e) {
        ShowException(AnsiString::FromUtf8(e.what()));
    }
    mutex.Release();
    return 0;
}
