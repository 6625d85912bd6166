// Arbitrary bytes as the line editor's outside input: as text (a text list
// or the clipboard) they give valid lines only, one week and no day; as a
// template they are refused with the framework's exception or hold weeks 1
// to 8 and valid lines that read back from their own rewrite.
#include <cstdlib>

#include "fuzz/LottoFuzzSupport.h"
#include "platform/Exception.h"
#include "plugins/lotto/LineLists.h"

namespace {

void CheckText(const uint8_t* data, size_t size) {
    const AnsiString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const bool lottoOnly = size > 0 && (data[0] & 1);
    const lotto::TBasicEntry entry = lotto::EntryOfText(text, false, lottoOnly, true);
    if (entry.Weeks != 1 || entry.PlaysWednesday || entry.PlaysSaturday) std::abort();
    const std::vector<lotto::TLine>& lines = lottoOnly ? entry.LottoOnlyLines : entry.PlayBothLines;
    const std::vector<lotto::TLine>& other = lottoOnly ? entry.PlayBothLines : entry.LottoOnlyLines;
    if (!other.empty()) std::abort();
    for (const lotto::TLine& line : lines)
        if (!line.IsValid()) std::abort();
}

void CheckTemplate(const uint8_t* data, size_t size) {
    TMemoryStream stream = lottofuzz::StreamOf(data, size);
    try {
        const lotto::TBasicEntry entry = lotto::ReadTemplate(&stream);
        if (entry.Weeks < 1 || entry.Weeks > lotto::kMostWeeks) std::abort();
        for (int64_t n = 1; n <= entry.LineCount(); ++n)
            if (!entry.GetLine(static_cast<int>(n)).first.IsValid()) std::abort();
        const std::vector<uint8_t> once = lottofuzz::BytesOf(entry);
        TMemoryStream again = lottofuzz::StreamOf(once);
        if (lottofuzz::BytesOf(lotto::ReadTemplate(&again)) != once || again.Remaining() != 0) std::abort();
    } catch (const Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckText(data, size);
    CheckTemplate(data, size);
    return 0;
}
