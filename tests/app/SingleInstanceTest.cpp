// One running copy per user: the atomic lock, the hand-over of a file name
// from a second copy, and the receiver's checks of what arrives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/SingleInstance.h"
#include "app/Vorn_reg.h"
#include "model/Syndicate.h"
#include "platform/Registry.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QProcessEnvironment>
#include <csignal>
#include <filesystem>

namespace {

using vorntest::WaitFor;

// Runs a blocking send on another thread while this one serves the socket.
bool SendWhileServing(const std::function<bool()>& send) {
    std::atomic<int> result{-1};
    std::thread sender([&] { result = send() ? 1 : 0; });
    WaitFor([&] { return result.load() >= 0; }, 15000);
    sender.join();
    return result == 1;
}

TEST(SingleInstanceTest, LockIsHeldByOneOwnerAtATime) {
    vinstance::TInstanceMutex first;
    vinstance::TInstanceMutex second;
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_FALSE(second.TryAcquire());
    first.Release();
    EXPECT_TRUE(second.TryAcquire());
    EXPECT_TRUE(QFileInfo(vinstance::LockFilePath()).fileName().startsWith("VornSuiteMutex"));
    EXPECT_TRUE(vinstance::LockFilePath().startsWith(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"))));
}

TEST(SingleInstanceTest, NameArrivesWithItsZeroAndIsAcknowledged) {
    std::vector<std::pair<uint32_t, QByteArray>> received;
    vinstance::TCopyDataServer server([&](uint32_t tag, const QByteArray& data) { received.emplace_back(tag, data); });
    ASSERT_TRUE(server.Listen());
    EXPECT_TRUE(SendWhileServing([] { return vinstance::SendOpenFile("/home/me/My Club.syn"); }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, COPYDATA_OPENFILE);
    EXPECT_EQ(received[0].second, QByteArray("/home/me/My Club.syn\0", 21));
    AnsiString name;
    ASSERT_TRUE(DecodeHandedFileName(received[0].first, received[0].second, name));
    EXPECT_EQ(name, AnsiString("/home/me/My Club.syn"));
}

TEST(SingleInstanceTest, ReceiverRefusesOversizedFramesAndCutsAtTheFirstZero) {
    int calls = 0;
    vinstance::TCopyDataServer server([&](uint32_t, const QByteArray&) { ++calls; });
    ASSERT_TRUE(server.Listen());
    // A length beyond the bound is dropped without reading it.
    EXPECT_FALSE(SendWhileServing(
        [] { return vinstance::SendFrame(COPYDATA_OPENFILE, QByteArray("x"), 3000, MaxHandedNameBytes + 1); }));
    // A frame that never completes is not handed on.
    EXPECT_FALSE(
        SendWhileServing([] { return vinstance::SendFrame(COPYDATA_OPENFILE, QByteArray("short"), 1000, 100); }));
    EXPECT_EQ(calls, 0);
    AnsiString name;
    EXPECT_TRUE(DecodeHandedFileName(COPYDATA_OPENFILE, QByteArray("a.syn\0../../evil", 16), name));
    EXPECT_EQ(name, AnsiString("a.syn"));
    EXPECT_TRUE(DecodeHandedFileName(COPYDATA_OPENFILE, QByteArray("no zero"), name));
    EXPECT_EQ(name, AnsiString("no zero"));
    EXPECT_FALSE(DecodeHandedFileName(4711, QByteArray("a.syn", 6), name));
}

TEST(SingleInstanceTest, WithoutARunningWindowTheSendFailsAtOnce) {
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(vinstance::SendOpenFile("/x/a.syn", 5000));
    EXPECT_LT(t.elapsed(), 2000);
}

// ---- two processes ----

std::unique_ptr<QProcess> Start(const QString& program, const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(program, args);
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
}

QString Out(QProcess& p) { return QString::fromLocal8Bit(p.readAllStandardOutput()); }

const QString kProbe = VORN_PROBE_PATH;

TEST(SingleInstanceProcessTest, SecondCopyHandsItsNameToTheFirstAndEnds) {
    auto first = Start(kProbe, {"-", "20000"});
    ASSERT_TRUE(first->waitForReadyRead(20000));
    ASSERT_EQ(Out(*first), "FIRST\n");

    auto second = Start(kProbe, {"/home/me/Club Two.syn"});
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(Out(*second), "SECOND\nSENT\n");

    ASSERT_TRUE(first->waitForFinished(20000));
    EXPECT_EQ(Out(*first), "RECEIVED /home/me/Club Two.syn\n");
}

TEST(SingleInstanceProcessTest, SecondCopyWithoutANameEndsAndLeavesTheFirstAlone) {
    auto first = Start(kProbe, {"-", "20000"});
    ASSERT_TRUE(first->waitForReadyRead(20000));
    ASSERT_EQ(Out(*first), "FIRST\n");
    auto second = Start(kProbe, {});
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(Out(*second), "SECOND\n");
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(Out(*first).isEmpty());
    first->kill();
    first->waitForFinished(10000);
}

TEST(SingleInstanceProcessTest, SecondCopyWithoutAWindowToReachEndsAtOnce) {
    // The lock is held but nobody listens (the first copy is still starting).
    vinstance::TInstanceMutex lock;
    ASSERT_TRUE(lock.TryAcquire());
    QElapsedTimer t;
    t.start();
    auto second = Start(kProbe, {"/x/a.syn"});
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(Out(*second), "SECOND\nNOT SENT\n");
    EXPECT_EQ(second->exitCode(), 0);
}

TEST(SingleInstanceProcessTest, CopiesStartedTogetherRunExactlyOnce) {
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < 6; ++i) copies.push_back(Start(kProbe, {"-", "3000"}));
    int firsts = 0;
    int seconds = 0;
    for (auto& p : copies) {
        ASSERT_TRUE(p->waitForFinished(30000));
        const QString out = Out(*p);
        if (out.startsWith("FIRST")) ++firsts;
        if (out.startsWith("SECOND")) ++seconds;
    }
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(seconds, 5);
}

TEST(SingleInstanceProcessTest, TheProgramRunsOnceAndALaterCopyHandsOverAndEnds) {
    const QString program = VORN_PROGRAM_PATH;
    auto first = Start(program, {});
    // The first copy listens once its main window stands.
    ASSERT_TRUE(WaitFor([] { return QFileInfo::exists(vinstance::ServerName()); }, 30000));
    EXPECT_EQ(first->state(), QProcess::Running);

    auto second = Start(program, {"/tmp/readme.txt"});
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);

    auto third = Start(program, {});
    ASSERT_TRUE(third->waitForFinished(30000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    first->kill();
    first->waitForFinished(10000);

    // Two started at once: exactly one stays.
    auto a = Start(program, {});
    auto b = Start(program, {});
    const bool aEnded = a->waitForFinished(8000);
    const bool bEnded = b->waitForFinished(aEnded ? 8000 : 100);
    EXPECT_NE(aEnded, bEnded);
    for (auto* p : {a.get(), b.get()}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
    }
}

// The real program, copied into a program folder of its own with the test
// plug-in in its games folder: a second copy hands over a real syndicate
// file named relative to its own folder, the first opens it (reading it asks the plug-in about its gamble),
// remembers it when the session ends it, and opens it again at its next
// start.
TEST(SingleInstanceProcessTest, TheFirstCopyOpensARealSyndicateFileHandedOver) {
    namespace fs = std::filesystem;
    vorntest::TProgramFolder program;
    program.Install("Test", "Test.dll");
    const std::string folder = program.Folder();
    fs::copy_file(VORN_PROGRAM_PATH, folder + "Vorn");
    fs::create_directories(folder + "Syndicates");
    const AnsiString file = AnsiString::FromUtf8(folder + "Syndicates/Handed Club.syn");
    {
        vorn::TSyndicate club("Handed Club", "Jo", "Bloggs", 1, "");
        club.AddMember(vorn::TMember(1, TDateTime(45000.0), "Ann", "Lee", Currency(), "", "", "", "", "", "", "",
                                     ""));
        club.InsertGamble(vorn::TGamble("Test.dll", "Weekly", {1}, Currency::FromUnits(1), Currency(),
                                        new vorn::GAMBLEDATA{}, 0, 0x17));
        club.SaveToFile(file);
    }
    const QString settings = QString::fromStdString(folder + "settings");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VORN_SETTINGS_FILE", settings);
    env.insert("LD_LIBRARY_PATH", QString::fromLocal8Bit(qgetenv("VORN_RUNTIME_DIR")));
    const QString exe = QString::fromStdString(folder + "Vorn");
    auto start = [&](const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        // The copies run in different folders.
        p->setWorkingDirectory(QString::fromStdString(args.isEmpty() ? folder : folder + "Syndicates"));
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(exe, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    auto gambleQueries = [&] {
        int n = 0;
        for (const std::string& call : program.Calls()) n += call == "GetGambleStatus";
        return n;
    };
    auto lastSyndicate = [&] {
        vregistry::SetStoreFile(AnsiString::FromQString(settings));
        const AnsiString last = RegGetLastSyndicate();
        vregistry::SetStoreFile(AnsiString());
        return last;
    };
    auto endSession = [](QProcess& p) {
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
    };

    auto first = start({});
    ASSERT_TRUE(WaitFor([] { return QFileInfo::exists(vinstance::ServerName()); }, 60000));
    program.ClearLog();
    // Named as a file of the folder the second copy runs in.
    auto second = start({"Handed Club.syn"});
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0);
    // Reading the file asks the gamble's plug-in for its status.
    ASSERT_TRUE(WaitFor([&] { return gambleQueries() >= 1; }, 30000));
    EXPECT_EQ(first->state(), QProcess::Running);
    endSession(*first);
    EXPECT_EQ(lastSyndicate(), file);

    // The next start opens it again by itself.
    program.ClearLog();
    auto again = start({});
    ASSERT_TRUE(WaitFor([&] { return gambleQueries() >= 1; }, 60000));
    endSession(*again);
    EXPECT_EQ(lastSyndicate(), file);
}

}  // namespace

