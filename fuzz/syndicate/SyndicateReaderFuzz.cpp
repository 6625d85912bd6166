// Feeds arbitrary bytes to the syndicate reader. Every input must either be
// refused with the reader's own error or read as a syndicate whose stored
// form reads back to the very same bytes; anything else (a crash, a hang,
// an unbounded allocation, another exception, a second store that differs)
// is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"

namespace {

// Answers every message box at once and keeps nothing.
class SilentMessages : public MessageSeam {
public:
    int MessageDlg(const AnsiString&, TMsgDlgType, TMsgDlgButtons) override { return mrOk; }
    int MessageBox(const AnsiString&, const AnsiString&, unsigned) override { return IDOK; }
    void Beep() override {}
    bool InputQuery(const AnsiString&, const AnsiString&, AnsiString&) override { return false; }
};

[[noreturn]] void Finding(const char* what, const AnsiString& detail) {
    std::fprintf(stderr, "FINDING: %s: %s\n", what, detail.c_str());
    std::abort();
}

bool Refusal(const AnsiString& message) {
    static const AnsiString prefix = "Syndicate construct error: ";
    return message.SubString(1, prefix.Length()) == prefix;
}

std::vector<uint8_t> Store(vorn::TSyndicate& syndicate) {
    TMemoryStream out;
    syndicate.Store(&out);
    return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static SilentMessages silent;
    SetMessageSeam(&silent);
    // The program's folder holds a games folder with the test plug-in as
    // "Lotto.dll", the name the seed files use, so gambles get read in full.
    Application()->SetExeName(AnsiString(VORN_FUZZ_PROGRAM_DIR "/Vorn"));
    unsetenv("VORN_TESTPLUGIN_LOG");
    unsetenv("VORN_TESTPLUGIN_CONFIG");
    vclock::SetFixedNow(TDateTime(45296.5));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream input;
    if (size) input.WriteBuffer(data, static_cast<int64_t>(size));
    input.SetPosition(0);
    std::vector<uint8_t> first;
    try {
        vorn::TSyndicate syndicate(&input);
        first = Store(syndicate);
    } catch (const Exception& e) {
        if (!Refusal(e.Message)) Finding("an error without the reader's prefix", e.Message);
        return 0;
    }
    // What was read and stored must read back and store to the same bytes.
    TMemoryStream again;
    again.WriteBuffer(first.data(), static_cast<int64_t>(first.size()));
    again.SetPosition(0);
    try {
        vorn::TSyndicate reread(&again);
        if (Store(reread) != first) Finding("a stored file that does not store back the same", "");
    } catch (const Exception& e) {
        Finding("a stored file that does not read back", e.Message);
    }
    return 0;
}
