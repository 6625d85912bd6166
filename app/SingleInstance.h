// One running copy of the manager per user. The first copy holds a lock file
// named after the mutex "VornSuiteMutex" for as long as it runs; its main
// window listens on a local socket named after the window's class and
// caption. A later copy started with a file name connects to it, hands the
// name over and waits until the first copy has taken it; a later copy
// without a name, or without a window to reach, simply ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/AnsiString.h"

// The tag that marks a file name handed over by another copy.
constexpr uint32_t COPYDATA_OPENFILE = 10000;
// The longest hand-over accepted, terminating zero included.
constexpr uint32_t MaxHandedNameBytes = 32768;

namespace vinstance {

// The name of the single-instance mutex, and the identity of the window that
// receives handed-over names.
extern const char* const MutexName;
extern const char* const WindowClassName;
extern const char* const WindowCaption;

// The folder of the lock file and the socket: $XDG_RUNTIME_DIR when it is
// usable, the temporary folder otherwise.
QString RuntimeFolder();
QString LockFilePath();
QString ServerName();

// The single-instance lock: taken atomically or not at all.
class TInstanceMutex {
public:
    TInstanceMutex();
    ~TInstanceMutex();
    // Takes the lock without waiting; false when another copy holds it.
    bool TryAcquire();
    void Release();
    bool Held() const { return held_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

// The second copy's side: sends the name (with its terminating zero) under
// the tag, and waits for the receiver's acknowledgement. Answers false when
// no window could be reached or the hand-over did not complete.
bool SendOpenFile(const AnsiString& fileName, int timeoutMs = 5000);

// Sends one raw frame: tag, length, bytes. Used by SendOpenFile; tests send
// malformed frames through it.
bool SendFrame(uint32_t tag, const QByteArray& bytes, int timeoutMs = 5000, uint32_t declaredLength = UINT32_MAX);

// The receiving side, owned by the main window: every complete, well-formed
// frame is handed to the receiver with its tag and its bytes, and then
// acknowledged.
class TCopyDataServer : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(uint32_t tag, const QByteArray& data)>;

    explicit TCopyDataServer(Receiver receiver, QObject* parent = nullptr);
    ~TCopyDataServer() override;
    // Starts listening. Only the holder of the instance lock may call it: a
    // socket left behind by a crashed copy is removed first.
    bool Listen();
    void Close();
    bool IsListening() const;

private:
    void OnNewConnection();

    Receiver receiver_;
    QLocalServer server_;
};

}  // namespace vinstance

// The data of a handed-over name as the receiver uses it: cut at its first
// zero byte. Answers false for a frame that is no file name.
bool DecodeHandedFileName(uint32_t tag, const QByteArray& data, AnsiString& fileName);
