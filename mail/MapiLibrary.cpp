// The mail library "Mapi32.dll": sessions, the address book, sending and
// freeing, over the transports of MailTransport.h. Loaded by the program for
// one mail and freed again, so nothing here outlives a call except the
// module state that the next load starts afresh.
#include <unistd.h>

#include <QDateTime>
#include <QRandomGenerator>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/AnsiString.h"
#include "platform/Messages.h"
#include "mail/MailCore.h"
#include "mail/MailDialogs.h"
#include "mail/MailTransport.h"
#include "mail/VornMapi.h"

#define MAPI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A body longer than this does not fit the hand-over's command line once it
// is URL-encoded (a single argument may hold 128 KiB); such a mail goes
// through the library's own send dialog when the transfer agent is there.
constexpr size_t kLongestHandOverBody = 32 * 1024;

std::set<MapiSession>& Sessions() {
    static std::set<MapiSession> sessions;
    return sessions;
}

std::set<void*>& Buffers() {
    static std::set<void*> buffers;
    return buffers;
}

MapiSession& LastSession() {
    static MapiSession last = 0;
    return last;
}

bool IsSession(MapiSession session) { return session != 0 && Sessions().count(session) != 0; }

// The program minimises itself while a mail is on its way: a dialog owned by
// a minimised or hidden window could stay out of sight, so ours then stand
// on their own.
QWidget* Parent(uintptr_t uiParent) {
    auto* parent = reinterpret_cast<QWidget*>(uiParent);
    if (parent && (parent->isMinimized() || !parent->isVisible())) return nullptr;
    return parent;
}

QString FromAnsi(const char* text, const char* fallback) {
    if (!text || !*text) return QString::fromUtf8(fallback);
    return AnsiString(text).ToQString();
}

// Tells the user why an interactive send did not go; silent sends stay silent.
void Complain(MapiFlags flags, const std::string& why) {
    if (!(flags & MAPI_DIALOG)) return;
    MessageBeep();
    MessageDlg(AnsiString::FromUtf8("Unable to send E-mail - " + why), mtError, mbOK);
}

std::string MessageId() {
    return QString::number(QDateTime::currentMSecsSinceEpoch(), 36).toStdString() + "." +
           QString::number(static_cast<qint64>(::getpid()), 36).toStdString() + "." +
           QString::number(QRandomGenerator::global()->generate64(), 36).toStdString();
}

MapiResult Deliver(const vmail::Mail& mail, MapiFlags flags) {
    QString sendmail = vmail::FindSendmail();
    if (sendmail.isEmpty()) {
        Complain(flags, "no mail transfer program is installed.");
        return MAPI_ERR_NO_TRANSPORT;
    }
    std::string from = vmail::SenderAddress();
    std::string message =
        vmail::ComposeMessage(mail, from, vmail::Rfc5322Date(QDateTime::currentDateTime()), MessageId());
    std::string error;
    if (!vmail::DeliverBySendmail(sendmail, message, from, error)) {
        Complain(flags, error + ".");
        return MAPI_ERR_FAILURE;
    }
    return MAPI_OK;
}

MapiResult Send(uintptr_t uiParent, const TMapiMessage* message, MapiFlags flags) {
    vmail::Mail mail;
    std::string refused;
    MapiResult checked = vmail::MailFromMessage(message, mail, &refused);
    if (checked == MAPI_ERR_BAD_RECIPIENT) {
        Complain(flags, "the address '" + refused + "' is not a usable e-mail address.");
        return checked;
    }
    if (checked != MAPI_OK) return checked;

    if (!(flags & MAPI_DIALOG)) return Deliver(mail, flags);

    QString handOver = vmail::FindMailClientHandOver();
    if (!handOver.isEmpty() && mail.body.size() <= kLongestHandOverBody) {
        std::string error;
        if (vmail::HandToMailClient(handOver, vmail::MailClientArguments(mail), error)) return MAPI_OK;
        Complain(flags, error + ".");
        return MAPI_ERR_FAILURE;
    }
    if (vmail::FindSendmail().isEmpty()) {
        Complain(flags, "no mail program can take this mail.");
        return MAPI_ERR_NO_TRANSPORT;
    }
    if (!vmail::RunSendDialog(Parent(uiParent), mail)) return MAPI_ERR_USER_ABORT;
    return Deliver(mail, flags);
}

// The picked recipients in one block: the array, then their texts.
TMapiRecipient* PackRecipients(const std::vector<vmail::Mailbox>& picked) {
    std::vector<AnsiString> names, addresses;
    size_t size = sizeof(TMapiRecipient) * picked.size();
    for (const vmail::Mailbox& box : picked) {
        names.push_back(AnsiString::FromUtf8(box.name));
        addresses.push_back(AnsiString::FromUtf8(box.address));
        size += static_cast<size_t>(names.back().Length()) + 1 + static_cast<size_t>(addresses.back().Length()) + 1;
    }
    char* block = static_cast<char*>(std::calloc(1, size));
    if (!block) return nullptr;
    auto* recips = reinterpret_cast<TMapiRecipient*>(block);
    char* text = block + sizeof(TMapiRecipient) * picked.size();
    auto put = [&text](const AnsiString& s) {
        char* start = text;
        std::memcpy(text, s.c_str(), static_cast<size_t>(s.Length()) + 1);
        text += s.Length() + 1;
        return start;
    };
    for (size_t i = 0; i < picked.size(); ++i) {
        recips[i].Reserved = 0;
        recips[i].RecipClass = MAPI_TO;
        recips[i].Name = put(names[i]);
        recips[i].Address = put(addresses[i]);
        recips[i].EntryIdSize = 0;
        recips[i].EntryId = nullptr;
    }
    return recips;
}

}  // namespace

// Refuses the load when the machine has no way at all to send a mail, so the
// program treats mail as unavailable exactly as with a missing library.
MAPI_EXPORT int DllEntryPoint(void*, uint32_t reason, void*) {
    try {
        if (reason == 1) return vmail::AnyTransport() ? 1 : 0;
        return 1;
    } catch (...) {
        return 0;
    }
}

MAPI_EXPORT MapiResult MAPILogon(uintptr_t, const char*, const char*, MapiFlags, uint32_t, MapiSession* session) {
    try {
        if (!session) return MAPI_ERR_BAD_ARGUMENT;
        *session = 0;
        // The library keeps no profiles of its own: any profile name, the
        // empty default included, opens a session while a transport exists.
        if (!vmail::AnyTransport()) return MAPI_ERR_LOGON;
        MapiSession next = ++LastSession();
        Sessions().insert(next);
        *session = next;
        return MAPI_OK;
    } catch (...) {
        return MAPI_ERR_LOGON;
    }
}

MAPI_EXPORT MapiResult MAPIAddress(MapiSession session, uintptr_t uiParent, const char* caption, uint32_t editFields,
                                   const char* labels, uint32_t, const TMapiRecipient*, MapiFlags, uint32_t,
                                   uint32_t* outCount, TMapiRecipient** outRecips) {
    try {
        if (!outCount || !outRecips) return MAPI_ERR_BAD_ARGUMENT;
        *outCount = 0;
        *outRecips = nullptr;
        if (!IsSession(session)) return MAPI_ERR_BAD_SESSION;
        if (editFields > 1) return MAPI_ERR_BAD_ARGUMENT;
        std::vector<vmail::Mailbox> picked;
        if (!vmail::RunAddressBook(Parent(uiParent), FromAnsi(caption, "Address Book"), FromAnsi(labels, "To"), picked))
            return MAPI_ERR_USER_ABORT;
        TMapiRecipient* recips = PackRecipients(picked);
        if (!recips) return MAPI_ERR_NO_MEMORY;
        Buffers().insert(recips);
        *outCount = static_cast<uint32_t>(picked.size());
        *outRecips = recips;
        return MAPI_OK;
    } catch (...) {
        return MAPI_ERR_FAILURE;
    }
}

MAPI_EXPORT MapiResult MAPISendMail(MapiSession session, uintptr_t uiParent, const TMapiMessage* message,
                                    MapiFlags flags, uint32_t) {
    try {
        if (!IsSession(session)) return MAPI_ERR_BAD_SESSION;
        return Send(uiParent, message, flags);
    } catch (...) {
        return MAPI_ERR_FAILURE;
    }
}

MAPI_EXPORT MapiResult MAPILogoff(MapiSession session, uintptr_t, MapiFlags, uint32_t) {
    try {
        if (!IsSession(session)) return MAPI_ERR_BAD_SESSION;
        Sessions().erase(session);
        return MAPI_OK;
    } catch (...) {
        return MAPI_ERR_FAILURE;
    }
}

// Frees only what this library handed out, and each block once.
MAPI_EXPORT MapiResult MAPIFreeBuffer(void* buffer) {
    try {
        auto it = Buffers().find(buffer);
        if (it == Buffers().end()) return MAPI_ERR_BAD_ARGUMENT;
        Buffers().erase(it);
        std::free(buffer);
        return MAPI_OK;
    } catch (...) {
        return MAPI_ERR_FAILURE;
    }
}
