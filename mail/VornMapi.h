// The programming interface of the mail library "Mapi32.dll": five plain C
// functions that the program looks up by name after loading the library for
// one mail, and the records they exchange.
//
// Texts crossing this interface are zero-terminated Windows-1252 strings, the
// program's own character set; the library converts them where a transport
// needs UTF-8. Records handed in belong to the caller; the recipient array
// handed out by MAPIAddress belongs to the library until MAPIFreeBuffer.
//
// A machine without any mail transport (no desktop mail client hand-over and
// no local mail transfer agent) refuses to load the library at all: its
// DllEntryPoint answers 0 at attach, so the program sees exactly what it sees
// when the library is missing.
#pragma once

#include <cstdint>

extern "C" {

using MapiResult = uint32_t;
using MapiSession = uintptr_t;
using MapiFlags = uint32_t;

// Results.
constexpr MapiResult MAPI_OK = 0;
constexpr MapiResult MAPI_ERR_USER_ABORT = 1;      // the user cancelled a dialog
constexpr MapiResult MAPI_ERR_FAILURE = 2;         // the transport failed or was not reached
constexpr MapiResult MAPI_ERR_LOGON = 3;           // no session could be opened
constexpr MapiResult MAPI_ERR_NO_MEMORY = 4;
constexpr MapiResult MAPI_ERR_BAD_SESSION = 5;     // an unknown or closed session
constexpr MapiResult MAPI_ERR_BAD_RECIPIENT = 6;   // an address refused as unsafe or malformed
constexpr MapiResult MAPI_ERR_NO_RECIPIENTS = 7;
constexpr MapiResult MAPI_ERR_BAD_ARGUMENT = 8;
constexpr MapiResult MAPI_ERR_NO_TRANSPORT = 9;    // the transport this call needs is not on the machine

// Flags.
constexpr MapiFlags MAPI_LOGON_UI = 1;  // may show the log-on dialog; sends without a send dialog
constexpr MapiFlags MAPI_DIALOG = 8;    // shows the prepared mail for the user to change and send

// Recipient classes.
constexpr uint32_t MAPI_ORIG = 0;
constexpr uint32_t MAPI_TO = 1;
constexpr uint32_t MAPI_CC = 2;

struct TMapiRecipient {
    uint32_t Reserved;   // 0
    uint32_t RecipClass; // MAPI_TO or MAPI_CC
    char* Name;          // display name; may be empty
    char* Address;       // e-mail address
    uint32_t EntryIdSize;// 0: we keep no entry identifiers
    void* EntryId;       // null
};

struct TMapiMessage {
    uint32_t Reserved;       // 0
    char* Subject;           // may be empty
    char* NoteText;          // the body; its line breaks may be CR LF, CR or LF
    char* MessageType;       // null
    char* DateReceived;      // null
    char* ConversationId;    // null
    uint32_t Flags;          // 0
    TMapiRecipient* Originator;  // null: the user of the session
    uint32_t RecipCount;
    TMapiRecipient* Recips;
    uint32_t FileCount;      // 0: no attachments are carried
    void* Files;             // null
};

// Opens a session. profileName may be empty or null (the default profile);
// password may be null.
using MAPILogonFn = MapiResult (*)(uintptr_t uiParent, const char* profileName, const char* password,
                                   MapiFlags flags, uint32_t reserved, MapiSession* session);

// Shows the address book: caption, editFields (1 here) entry fields, the
// first labelled by labels. inCount/inRecips may preset recipients (may be 0/null).
// On MAPI_OK *outCount and *outRecips give the picked recipients (class
// MAPI_TO); free the array with MAPIFreeBuffer. Cancelling answers
// MAPI_ERR_USER_ABORT and hands out nothing.
using MAPIAddressFn = MapiResult (*)(MapiSession session, uintptr_t uiParent, const char* caption,
                                     uint32_t editFields, const char* labels, uint32_t inCount,
                                     const TMapiRecipient* inRecips, MapiFlags flags, uint32_t reserved,
                                     uint32_t* outCount, TMapiRecipient** outRecips);

// Sends a message: with MAPI_DIALOG the user sees it first (the desktop's mail
// client, or the library's own send dialog); without it the mail goes straight
// to the local mail transfer agent. MAPI_OK means the transport took the mail.
using MAPISendMailFn = MapiResult (*)(MapiSession session, uintptr_t uiParent, const TMapiMessage* message,
                                      MapiFlags flags, uint32_t reserved);

using MAPILogoffFn = MapiResult (*)(MapiSession session, uintptr_t uiParent, MapiFlags flags, uint32_t reserved);

using MAPIFreeBufferFn = MapiResult (*)(void* buffer);

}  // extern "C"
