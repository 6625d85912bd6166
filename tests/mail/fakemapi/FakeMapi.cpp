// A stand-in for the mail library that records every call it gets in the
// file named by FAKEMAPI_LOG and answers as the environment tells it:
//   FAKEMAPI_LOGON_RESULT, FAKEMAPI_SEND_RESULT  result codes (default 0)
//   FAKEMAPI_PICK  "Name|address;Name|address" picked in the address book,
//                  "CANCEL" for a cancelled address book
// Built once with all five functions and once without MAPILogoff.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mail/VornMapi.h"
#include "tests/support/FakeMapiLog.h"

// C linkage and default visibility let the loader find each function under its plain name.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Without FAKEMAPI_LOG nothing is written. Opening the file for each line means every line is on
// disk as soon as the call returns.
void Log(const std::string& line) {
    const char* path = std::getenv("FAKEMAPI_LOG");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

// An unset or empty variable gives MAPI_OK. Otherwise the text is read as decimal, so "3" gives 3,
// and non-numeric text gives 0.
MapiResult EnvResult(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? static_cast<MapiResult>(std::strtoul(value, nullptr, 10)) : MAPI_OK;
}

// The malloc'd copy includes the terminating NUL and is released only by MAPIFreeBuffer.
char* Copy(const std::string& s) {
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// Remembers the one array MAPIAddress last handed out, so that MAPIFreeBuffer can recognise and
// free it.
struct Picked {
    TMapiRecipient* recips = nullptr;
    uint32_t count = 0;
};
Picked& LastPicked() {
    static Picked picked;
    return picked;
}

}  // namespace

// Reason 1 logs attach; any other reason logs detach.
EXPORT int DllEntryPoint(void*, uint32_t reason, void*) {
    Log(reason == 1 ? "attach" : "detach");
    return 1;
}

// Logon hands back session 77 on success and 0 otherwise.
EXPORT MapiResult MAPILogon(uintptr_t, const char* profile, const char* password, MapiFlags flags, uint32_t,
                            MapiSession* session) {
    Log("logon profile=" + fakemapi::Escape(profile) + " password=" + fakemapi::Escape(password) +
        " flags=" + std::to_string(flags));
    MapiResult result = EnvResult("FAKEMAPI_LOGON_RESULT");
    *session = result == MAPI_OK ? 77 : 0;
    return result;
}

EXPORT MapiResult MAPIAddress(MapiSession session, uintptr_t, const char* caption, uint32_t editFields,
                              const char* labels, uint32_t inCount, const TMapiRecipient* inRecips, MapiFlags flags,
                              uint32_t, uint32_t* outCount, TMapiRecipient** outRecips) {
    Log("address session=" + std::to_string(session) + " caption=" + fakemapi::Escape(caption) +
        " fields=" + std::to_string(editFields) + " label=" + fakemapi::Escape(labels) +
        " in=" + std::to_string(inCount) + (inRecips ? "+" : "") + " flags=" + std::to_string(flags));
    *outCount = 0;
    *outRecips = nullptr;
    const char* pick = std::getenv("FAKEMAPI_PICK");
    // An unset variable or CANCEL gives a user abort with no recipients.
    if (!pick || std::string(pick) == "CANCEL") return MAPI_ERR_USER_ABORT;
    std::vector<std::pair<std::string, std::string>> entries;
    std::string all(pick);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos) end = all.size();
        std::string entry = all.substr(start, end - start);
        size_t bar = entry.find('|');
        entries.emplace_back(entry.substr(0, bar), entry.substr(bar + 1));
        start = end + 1;
    }
    // calloc zeroes Reserved, EntryIdSize and EntryId for every recipient.
    auto* recips = static_cast<TMapiRecipient*>(std::calloc(entries.size(), sizeof(TMapiRecipient)));
    for (size_t i = 0; i < entries.size(); ++i) {
        recips[i].RecipClass = MAPI_TO;
        recips[i].Name = Copy(entries[i].first);
        recips[i].Address = Copy(entries[i].second);
    }
    // A later pick replaces the remembered array, whether or not the earlier one was freed.
    LastPicked() = {recips, static_cast<uint32_t>(entries.size())};
    *outCount = static_cast<uint32_t>(entries.size());
    *outRecips = recips;
    return MAPI_OK;
}

// Logs the message fields, then one line for each recipient, and answers with
// FAKEMAPI_SEND_RESULT.
EXPORT MapiResult MAPISendMail(MapiSession session, uintptr_t, const TMapiMessage* m, MapiFlags flags, uint32_t) {
    Log("send session=" + std::to_string(session) + " flags=" + std::to_string(flags) +
        " subject=" + fakemapi::Escape(m->Subject) + " body=" + fakemapi::Escape(m->NoteText) +
        " reserved=" + std::to_string(m->Reserved) + " type=" + fakemapi::Escape(m->MessageType) +
        " date=" + fakemapi::Escape(m->DateReceived) + " conv=" + fakemapi::Escape(m->ConversationId) +
        " mflags=" + std::to_string(m->Flags) + " orig=" + (m->Originator ? "set" : "none") +
        " files=" + std::to_string(m->FileCount) + (m->Files ? "+" : "") + " recips=" + std::to_string(m->RecipCount));
    for (uint32_t i = 0; i < m->RecipCount; ++i) {
        const TMapiRecipient& r = m->Recips[i];
        Log("recip class=" + std::to_string(r.RecipClass) + " name=" + fakemapi::Escape(r.Name) +
            " address=" + fakemapi::Escape(r.Address) + " reserved=" + std::to_string(r.Reserved) +
            " eid=" + std::to_string(r.EntryIdSize) + (r.EntryId ? "+" : ""));
    }
    return EnvResult("FAKEMAPI_SEND_RESULT");
}

#ifndef FAKEMAPI_NO_LOGOFF
// Left out when FAKEMAPI_NO_LOGOFF is defined, which gives the partial build.
EXPORT MapiResult MAPILogoff(MapiSession session, uintptr_t, MapiFlags, uint32_t) {
    Log("logoff session=" + std::to_string(session));
    return MAPI_OK;
}
#endif

// Only the last array from MAPIAddress is accepted; null or any other pointer logs "free foreign".
// After a free the record is reset, so freeing the same pointer again counts as foreign.
EXPORT MapiResult MAPIFreeBuffer(void* buffer) {
    Picked& picked = LastPicked();
    if (buffer != picked.recips || !buffer) {
        Log("free foreign");
        return MAPI_ERR_BAD_ARGUMENT;
    }
    for (uint32_t i = 0; i < picked.count; ++i) {
        std::free(picked.recips[i].Name);
        std::free(picked.recips[i].Address);
    }
    std::free(picked.recips);
    picked = {};
    Log("free");
    return MAPI_OK;
}
