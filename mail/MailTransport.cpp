#include "mail/MailTransport.h"

#include <pwd.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include "platform/Registry.h"
#include "mail/MailCore.h"

namespace vmail {

namespace {

constexpr int kStartWaitMs = 10000;
constexpr int kDeliveryWaitMs = 120000;
constexpr int kHandOverWaitMs = 10000;

// A mail setting: found tells whether the value is present at all.
std::string Setting(const char* name, bool& found) {
    found = false;
    try {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly(kSettingsKey) || !reg.ValueExists(name)) return {};
        std::string value = reg.ReadString(name).ToUtf8();
        found = true;
        return value;
    } catch (...) {
        // A value of another type counts as not set.
        found = false;
        return {};
    }
}

bool IsExecutableFile(const QString& path) {
    QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// A configured program: a path is taken as it is, a bare name is looked for
// on PATH; empty when it is not there.
QString Resolve(const std::string& configured) {
    QString program = QString::fromStdString(configured);
    if (program.isEmpty()) return {};
    if (program.contains('/')) return IsExecutableFile(program) ? QFileInfo(program).absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(program);
}

std::string ProcessFailure(const QProcess& process, const char* what) {
    if (process.exitStatus() != QProcess::NormalExit) return std::string(what) + " stopped abnormally";
    return std::string(what) + " ended with exit code " + std::to_string(process.exitCode());
}

}  // namespace

QString FindSendmail() {
    bool found = false;
    std::string configured = Setting("Sendmail", found);
    if (found) return Resolve(configured);
    for (const char* path : {"/usr/sbin/sendmail", "/usr/lib/sendmail"})
        if (IsExecutableFile(path)) return path;
    return QStandardPaths::findExecutable("sendmail");
}

QString FindMailClientHandOver() {
    bool found = false;
    std::string configured = Setting("XdgEmail", found);
    if (found) return Resolve(configured);
    return QStandardPaths::findExecutable("xdg-email");
}

bool AnyTransport() { return !FindSendmail().isEmpty() || !FindMailClientHandOver().isEmpty(); }

std::string SenderAddress() {
    bool found = false;
    std::string configured = Setting("From", found);
    if (found && IsSafeAddress(configured)) return configured;
    std::string login;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384u, '\0');
    struct passwd entry {};
    struct passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_name)
        login = result->pw_name;
    std::string host = QSysInfo::machineHostName().toStdString();
    std::string address = login + "@" + host;
    if (IsSafeAddress(address)) return address;
    address = login + "@localhost";
    if (IsSafeAddress(address)) return address;
    return "vorn@localhost";
}

bool DeliverBySendmail(const QString& program, const std::string& message, const std::string& from,
                       std::string& error) {
    QProcess process;
    process.setProgram(program);
    process.setArguments({"-t", "-i", "-f", QString::fromStdString(from)});
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(kStartWaitMs)) {
        error = "the mail transfer program could not be started: " + process.errorString().toStdString();
        return false;
    }
    process.write(message.data(), static_cast<qint64>(message.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(kDeliveryWaitMs)) {
        process.kill();
        process.waitForFinished(kStartWaitMs);
        error = "the mail transfer program did not finish";
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = ProcessFailure(process, "the mail transfer program");
        std::string detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString();
        if (!detail.empty()) error += ": " + detail;
        return false;
    }
    return true;
}

bool HandToMailClient(const QString& program, const QStringList& arguments, std::string& error) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    // Nothing reads the client's output once the call has returned.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QIODevice::ReadOnly);
    if (!process->waitForStarted(kStartWaitMs)) {
        error = "the mail client could not be started: " + process->errorString().toStdString();
        delete process;
        return false;
    }
    if (process->waitForFinished(kHandOverWaitMs)) {
        bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        if (!ok) error = ProcessFailure(*process, "the mail client");
        delete process;
        return ok;
    }
    // Still running: the client itself is in the foreground with the mail.
    // The process object outlives this library: it deletes itself when the
    // client ends, through Qt's own slot by name, nothing of this library's
    // code. It has no parent, so that leaving the program never kills the
    // user's mail client.
    QObject::connect(process, SIGNAL(finished(int, QProcess::ExitStatus)), process, SLOT(deleteLater()));
    return true;
}

}  // namespace vmail
