// Arbitrary bytes as a two-pool report store (a collection history). A
// store either is refused with the framework's exception or keeps its four
// lists in step, survives its own rewrite, appends to itself and renders.

#include "fuzz/GuiFuzzSupport.h"
#include "fuzz/TwoPoolFuzzSupport.h"
#include "platform/RichEdit.h"
#include "plugins/twopool/ReportStore.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    guifuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto read = [](TStream* stream) { return twopool::TReportStorer(stream); };
    std::vector<twopool::TReportStorer> store;
    if (!twopoolfuzz::TryRead(data, size, read, store)) return 0;
    twopool::TReportStorer& s = store[0];
    twopoolfuzz::Require(s.Texts.Count() == s.Count() && s.Styles.size() == s.Sizes.size());
    twopoolfuzz::CheckRewrite(s, read);
    if (s.Count() > 200) return 0;
    TRichEdit edit;
    s.Render(&edit);
    const int before = s.Count();
    s.Append(s);
    twopoolfuzz::Require(s.Count() == 2 * before);
    return 0;
}
