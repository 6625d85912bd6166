// A tiny program built on the program's single-instance unit, for the tests
// that start two copies. With the instance lock it prints "FIRST", listens
// as the main window does and prints "RECEIVED <name>" for each handed-over
// name (ending after the first, or after the time given in ms); without the
// lock it prints "SECOND", hands its argument over (if any; "-" is none), prints "SENT" or
// "NOT SENT" and ends.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "app/SingleInstance.h"

int main(int argc, char** argv) {
    vinstance::TInstanceMutex mutex;
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (!mutex.TryAcquire()) {
        std::printf("SECOND\n");
        if (args.size() > 1 && args.at(1) != "-")
            std::printf(vinstance::SendOpenFile(AnsiString::FromQString(args.at(1))) ? "SENT\n" : "NOT SENT\n");
        std::fflush(stdout);
        return 0;
    }
    const int lifetime = args.size() > 2 ? args.at(2).toInt() : 10000;
    vinstance::TCopyDataServer server([](uint32_t tag, const QByteArray& data) {
        AnsiString name;
        if (DecodeHandedFileName(tag, data, name)) {
            std::printf("RECEIVED %s\n", name.c_str());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    });
    if (!server.Listen()) return 2;
    std::printf("FIRST\n");
    std::fflush(stdout);
    QTimer::singleShot(lifetime, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    mutex.Release();
    return 0;
}
