/*
 * Keeps one copy of the manager per user and lets a later copy hand a file name to the running
 * one. TInstanceMutex takes a lock file without waiting. The holder's TCopyDataServer listens on a
 * local socket; SendFrame connects to it and sends one frame: an 8-byte header (a little-endian
 * tag and length), then the bytes. The server waits until the whole frame has arrived, passes it
 * to its receiver and replies with one acknowledgement byte, which SendFrame waits for. Both the
 * lock and the socket names come from RuntimeFolder, so both sides must see the same folder and
 * user.
 */
#include "app/SingleInstance.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>
#include <cstdlib>

namespace vinstance {

const char* const MutexName = "VornSuiteMutex";
const char* const WindowClassName = "TvornForm";
const char* const WindowCaption = "Halvane Software - Vorn";

namespace {

constexpr int kHeaderBytes = 8;
constexpr char kAcknowledgement = 1;

// A folder counts only when it is a writable directory owned by the current user; an unset
// variable gives an empty path and fails the first test.
bool UsableFolder(const QString& path) {
    if (path.isEmpty()) return false;
    QFileInfo info(path);
    return info.isDir() && info.isWritable() && info.ownerId() == ::getuid();
}

// Per user where the folder is shared by every user.
QString UserSuffix(const QString& folder) {
    // For user id 1000 in the temporary folder, the lock file becomes "VornSuiteMutex-1000.lock";
    // in a per-user runtime folder no suffix is added.
    return folder == QDir::tempPath() ? QString("-%1").arg(::getuid()) : QString();
}

}  // namespace

QString RuntimeFolder() {
    const QString runtime = QString::fromLocal8Bit(std::getenv("XDG_RUNTIME_DIR"));
    return UsableFolder(runtime) ? QDir::cleanPath(runtime) : QDir::tempPath();
}

QString LockFilePath() {
    const QString folder = RuntimeFolder();
    return folder + "/" + MutexName + UserSuffix(folder) + ".lock";
}

QString ServerName() {
    const QString folder = RuntimeFolder();
    return folder + "/" + WindowClassName + "." + QString(WindowCaption).replace(' ', '_') + UserSuffix(folder);
}

TInstanceMutex::TInstanceMutex() = default;
TInstanceMutex::~TInstanceMutex() { Release(); }

bool TInstanceMutex::TryAcquire() {
    // A second call while the lock is held answers true without making a new lock file object.
    if (held_) return true;
    lock_ = std::make_unique<QLockFile>(LockFilePath());
    // A lock left by a copy that died is taken over (QLockFile checks the
    // process that wrote it); a live holder is never waited for.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
    // A failed attempt keeps no lock object, so Release and a later TryAcquire start from nothing.
    if (!held_) lock_.reset();
    return held_;
}

void TInstanceMutex::Release() {
    // Only a held lock is unlocked; a repeated call just resets the flag.
    if (held_ && lock_) lock_->unlock();
    lock_.reset();
    held_ = false;
}

bool SendFrame(uint32_t tag, const QByteArray& bytes, int timeoutMs, uint32_t declaredLength) {
    QLocalSocket socket;
    // One deadline covers connecting, writing and waiting for the answer, so timeoutMs bounds the
    // whole exchange.
    QDeadlineTimer deadline(timeoutMs);
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) return false;
    QByteArray frame(kHeaderBytes, '\0');
    qToLittleEndian<uint32_t>(tag, frame.data());
    // UINT32_MAX, the default, means the real size. Any other value is written as the length
    // whatever the bytes are, e.g. 40000 with 6 bytes.
    qToLittleEndian<uint32_t>(declaredLength == UINT32_MAX ? static_cast<uint32_t>(bytes.size()) : declaredLength,
                              frame.data() + 4);
    frame += bytes;
    socket.write(frame);
    // The frame may go out in pieces; the loop waits until nothing is left to write or the
    // deadline has passed.
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    // The receiver answers once it has taken the name.
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    char ack = 0;
    // Only the single byte 1 counts as taken; a closed connection or any other byte answers false.
    return socket.read(&ack, 1) == 1 && ack == kAcknowledgement;
}

bool SendOpenFile(const AnsiString& fileName, int timeoutMs) {
    // The name travels as the program's 8-bit text, with its terminating zero.
    QByteArray bytes(fileName.data(), fileName.Length());
    // "a.vrn" thus travels as 6 bytes, with 6 as the length in the header.
    bytes.append('\0');
    return SendFrame(COPYDATA_OPENFILE, bytes, timeoutMs);
}

TCopyDataServer::TCopyDataServer(Receiver receiver, QObject* parent)
    : QObject(parent), receiver_(std::move(receiver)) {
    // Restricts the socket to the current user.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &TCopyDataServer::OnNewConnection);
}

TCopyDataServer::~TCopyDataServer() { Close(); }

bool TCopyDataServer::Listen() {
    if (server_.isListening()) return true;
    QLocalServer::removeServer(ServerName());
    return server_.listen(ServerName());
}

void TCopyDataServer::Close() { server_.close(); }

bool TCopyDataServer::IsListening() const { return server_.isListening(); }

void TCopyDataServer::OnNewConnection() {
    // Every pending connection is taken, since one signal may stand for several.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Each socket deletes itself once the peer disconnects. The abort timer below is tied to
        // the socket, and the QPointer checks that the socket still exists before aborting it.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that never completes its frame is dropped after a while.
        QPointer<QLocalSocket> guard(socket);
        QTimer::singleShot(10000, socket, [guard] {
            if (guard) guard->abort();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A socket that has already delivered its frame only has further data drained.
            if (socket->property("vornDone").toBool()) {
                socket->readAll();
                return;
            }
            if (socket->bytesAvailable() < kHeaderBytes) return;
            // Peeking leaves the bytes queued, so the header is read again on each arrival until
            // the whole frame is there.
            const QByteArray header = socket->peek(kHeaderBytes);
            const uint32_t tag = qFromLittleEndian<uint32_t>(header.constData());
            const uint32_t length = qFromLittleEndian<uint32_t>(header.constData() + 4);
            // The declared length is checked before any waiting for data: a frame claiming 32769
            // bytes is dropped at once, while 32768 is accepted.
            if (length > MaxHandedNameBytes) {
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < kHeaderBytes + static_cast<qint64>(length)) return;
            socket->read(kHeaderBytes);
            const QByteArray data = socket->read(length);
            // The socket is marked done before the receiver runs, so any later readyRead on it
            // only drains.
            socket->setProperty("vornDone", true);
            if (receiver_) receiver_(tag, data);
            // The acknowledgement goes out only after the receiver has returned, so the sender
            // knows the name was taken.
            socket->write(&kAcknowledgement, 1);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

}  // namespace vinstance

bool DecodeHandedFileName(uint32_t tag, const QByteArray& data, AnsiString& fileName) {
    if (tag != COPYDATA_OPENFILE || data.size() > static_cast<qsizetype>(MaxHandedNameBytes)) return false;
    // The name ends at the first zero byte, or at the end when there is none: "a\0b" gives "a",
    // and empty data gives an empty name with true.
    const qsizetype zero = data.indexOf('\0');
    const QByteArray name = zero < 0 ? data : data.left(zero);
    fileName = AnsiString(name.constData(), static_cast<int>(name.size()));
    return true;
}
