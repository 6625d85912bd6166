/*
 * Sends one mail through the mail library in the program's folder. SendMapiMail loads the library,
 * looks up its five functions and logs on with the default profile read from the registry. It can
 * let the user pick more recipients, then builds the recipient array and message from heap copies
 * of the strings. It sends, logs off and frees what it built. CheckMapiAvailable runs only the
 * load and lookup steps. Recipient arrays come from BuildMapiRecipients and go back through
 * FreeMapiRecipients.
 */
#include "app/VornEmail.h"

#include <cstring>
#include <new>

#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "mail/MailCore.h"

const char* const MapiLibraryName = "Mapi32.dll";

namespace {

constexpr int kLongestSubject = 255;

// Filled by LookUp; all five functions must be found, or the library is treated as unusable.
struct MapiFunctions {
    MAPILogonFn Logon = nullptr;
    MAPIAddressFn Address = nullptr;
    MAPISendMailFn SendMail = nullptr;
    MAPILogoffFn Logoff = nullptr;
    MAPIFreeBufferFn FreeBuffer = nullptr;

    bool LookUp(const TLibraryHandle& lib) {
        Logon = lib.Proc<MAPILogonFn>("MAPILogon");
        Address = lib.Proc<MAPIAddressFn>("MAPIAddress");
        SendMail = lib.Proc<MAPISendMailFn>("MAPISendMail");
        Logoff = lib.Proc<MAPILogoffFn>("MAPILogoff");
        FreeBuffer = lib.Proc<MAPIFreeBufferFn>("MAPIFreeBuffer");
        return Logon && Address && SendMail && Logoff && FreeBuffer;
    }
};

// Copies the text with its terminating zero into a new[] buffer, which must be freed with
// delete[].
char* NewString(const AnsiString& text) {
    char* copy = new char[static_cast<size_t>(text.Length()) + 1];
    std::memcpy(copy, text.c_str(), static_cast<size_t>(text.Length()) + 1);
    return copy;
}

// The main form's address, passed to the mail functions as the parent for their dialogs; 0 when
// there is no main form.
uintptr_t UiParent() { return reinterpret_cast<uintptr_t>(Application()->MainForm()); }

}  // namespace

AnsiString MapiLibraryPath() { return Application()->ProgramFolder() + MapiLibraryName; }

AnsiString GetDefaultMapiProfile() {
    try {
        TRegistry reg;
        if (reg.OpenKeyReadOnly(vmail::kProfilesKey) && reg.ValueExists(vmail::kDefaultProfileValue))
            return reg.ReadString(vmail::kDefaultProfileValue);
    } catch (...) {
        // An unreadable store or a value of another type: no default profile.
    }
    return AnsiString();
}

TMapiRecipient* BuildMapiRecipients(TStringList* names, TStringList* addresses) {
    if (!names || !addresses || names->Count() == 0 || names->Count() != addresses->Count()) return nullptr;
    const int count = names->Count();
    TMapiRecipient* recips = new (std::nothrow) TMapiRecipient[static_cast<size_t>(count)];
    if (!recips) return nullptr;
    // Zeroing first lets the cleanup below call delete[] on every Name and Address, since those
    // not yet set are null.
    std::memset(recips, 0, sizeof(TMapiRecipient) * static_cast<size_t>(count));
    try {
        for (int i = 0; i < count; ++i) {
            AnsiString name = (*names)[i];
            if (i == 0 && count > 1)
                name += " plus " + IntToStr(count - 1) + (count == 2 ? " other." : " others.");
            recips[i].Reserved = 0;
            recips[i].RecipClass = i == 0 ? MAPI_TO : MAPI_CC;
            recips[i].Name = NewString(name);
            recips[i].Address = NewString((*addresses)[i]);
            recips[i].EntryIdSize = 0;
            recips[i].EntryId = nullptr;
        }
    } catch (...) {
        for (int i = 0; i < count; ++i) {
            delete[] recips[i].Name;
            delete[] recips[i].Address;
        }
        delete[] recips;
        return nullptr;
    }
    return recips;
}

bool FreeMapiRecipients(int count, TMapiRecipient* recipients) {
    // Nothing is freed, and false is returned, for a zero or negative count or a null array.
    if (count <= 0 || !recipients) return false;
    try {
        for (int i = 0; i < count; ++i) {
            delete[] recipients[i].Address;
            delete[] recipients[i].Name;
        }
        delete[] recipients;
        return true;
    } catch (...) {
        MessageBeep();
        ApplicationMessageBox("Error whilst destroying the email recipient array : DB error.", "Recip Destroy",
                              MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}

void AppendPickedRecipients(TStringList* names, TStringList* addresses, const TMapiRecipient* picked,
                            uint32_t count) {
    if (!names || !addresses || !picked) return;
    for (uint32_t i = 0; i < count; ++i) {
        names->Add(AnsiString(picked[i].Name));
        addresses->Add(AnsiString(picked[i].Address));
    }
}

bool SendMapiMail(const AnsiString& subject, const AnsiString& body, TStringList* names, TStringList* addresses,
                  bool noSendDialog, bool pickRecipients) {
    // Empty lists pass this check; unless recipients are picked, BuildMapiRecipients then refuses
    // them and the mail is not sent.
    if (!names || !addresses || names->Count() != addresses->Count()) return false;

    TLibraryHandle lib(MapiLibraryPath());
    if (!lib) return false;

    AnsiString cutSubject;
    AnsiString profile;
    try {
        cutSubject = subject;
        // Example: a 300-character subject is cut to its first 255 characters.
        if (cutSubject.Length() > kLongestSubject) cutSubject.SetLength(kLongestSubject);
        profile = GetDefaultMapiProfile();
    } catch (...) {
        return false;
    }

    MapiFunctions mapi;
    if (!mapi.LookUp(lib)) return false;

    const uintptr_t parent = UiParent();
    MapiSession session = 0;
    // An empty profile name is passed when the registry records no default.
    if (mapi.Logon(parent, profile.c_str(), nullptr, 0, 0, &session) != MAPI_OK) {
        MessageBeep();
        ApplicationMessageBox("Unable to send E-mail - logon to mail service failed.", "Logon Failed",
                              MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    if (pickRecipients) {
        uint32_t pickedCount = 0;
        TMapiRecipient* picked = nullptr;
        MapiResult result = mapi.Address(session, parent, "Recipient Selection...", 1, "Contacts to Inform", 0,
                                         nullptr, 0, 0, &pickedCount, &picked);
        if (result == MAPI_OK && pickedCount > 0) AppendPickedRecipients(names, addresses, picked, pickedCount);
        // The buffer from the address book is freed whenever one came back, even when the result
        // was not MAPI_OK.
        if (picked) mapi.FreeBuffer(picked);
    }

    // Read after the picks, so the count matches the lists that BuildMapiRecipients uses.
    const int count = names->Count();
    TMapiRecipient* recips = BuildMapiRecipients(names, addresses);
    if (!recips) {
        mapi.Logoff(session, parent, 0, 0);
        return false;
    }

    // Zero-initialised so the cleanup in the catch can call delete[] on a Subject or NoteText that
    // was never set.
    TMapiMessage message{};
    try {
        message.Subject = NewString(cutSubject);
        message.NoteText = NewString(body);
    } catch (...) {
        delete[] message.Subject;
        delete[] message.NoteText;
        FreeMapiRecipients(count, recips);
        mapi.Logoff(session, parent, 0, 0);
        return false;
    }
    message.RecipCount = static_cast<uint32_t>(count);
    message.Recips = recips;

    // A mail the transport refused, or one the user cancelled in the send
    // dialog, reached nobody: the caller must not count it as sent.
    MapiResult sent = mapi.SendMail(session, parent, &message, noSendDialog ? MAPI_LOGON_UI : MAPI_DIALOG, 0);

    // Logoff comes before freeing; the program's own buffers are freed with delete[] and
    // FreeMapiRecipients, not with the library's FreeBuffer.
    mapi.Logoff(session, parent, 0, 0);
    delete[] message.Subject;
    delete[] message.NoteText;
    FreeMapiRecipients(count, recips);
    return sent == MAPI_OK;
}

bool CheckMapiAvailable() {
    TLibraryHandle lib(MapiLibraryPath());
    if (!lib) return false;
    MapiFunctions mapi;
    return mapi.LookUp(lib);
}
