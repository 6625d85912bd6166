// Arbitrary bytes as the report storer of a Lotto entry's collection
// history. A stream either is refused with the framework's exception or
// gives a storer whose lists are in step, that survives its own rewrite and
// its appending to itself, and that renders into a rich-edit control.
#include "fuzz/GuiFuzzSupport.h"
#include "fuzz/LottoFuzzSupport.h"
#include "platform/Exception.h"
#include "platform/RichEdit.h"
#include "plugins/lotto/ReportStorer.h"

namespace {
// Rendering a storer of many items tells nothing new and costs time.
constexpr int kMostItemsRendered = 256;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    guifuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<lotto::TReportStorer> storer = lottofuzz::TryReadOf<lotto::TReportStorer>(data, size);
    if (!storer) return 0;
    const size_t items = storer->NewParagraph.size();
    if (storer->Styles.size() != items || storer->Sizes.size() != items ||
        static_cast<size_t>(storer->Texts.Count()) != items)
        std::abort();
    lottofuzz::CheckRewrite(*storer);
    lotto::TReportStorer doubled = *storer;
    doubled.Append(*storer);
    if (doubled.Count() != 2 * storer->Count()) std::abort();
    if (storer->Count() <= kMostItemsRendered) {
        TRichEdit edit;
        edit.SetText(size > 0 && data[0] % 2 ? "Host\r\n" : "Host");
        storer->Render(&edit);
    }
    return 0;
}
