// Arbitrary bytes as a Lotto template file (a basic entry), and as the text
// of a typed or pasted line. A template either is refused with the
// framework's exception or survives its own rewrite with only valid lines;
// a text either reads as a valid line or raises the framework's exception.
#include "fuzz/LottoFuzzSupport.h"
#include "platform/Exception.h"
#include "plugins/lotto/LottoEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const std::optional<lotto::TBasicEntry> entry = lottofuzz::TryReadOf<lotto::TBasicEntry>(data, size)) {
        lottofuzz::CheckRewrite(*entry);
        for (int64_t n = 1; n <= entry->LineCount(); ++n)
            if (!entry->GetLine(static_cast<int>(n)).first.IsValid()) std::abort();
        try {
            (void)entry->Cost();
        } catch (const EOverflow&) {
        }
    }
    try {
        const lotto::TLine line(AnsiString(reinterpret_cast<const char*>(data), static_cast<int>(size)));
        if (!line.IsValid()) std::abort();
        (void)line.HasRegularSpacing();
        (void)line.IsBunchedByTens();
        (void)line.IsBunchedByTwelves();
    } catch (const Exception&) {
    }
    return 0;
}
