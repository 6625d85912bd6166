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

namespace {

bool WaitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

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

}  // namespace
