// Arbitrary bytes as a two-pool template file (the first byte chooses the
// game). A file either is refused with the framework's exception or gives
// a template of valid lines that survives its own rewrite, whose lines read
// back from their texts.
#include "fuzz/TwoPoolFuzzSupport.h"
#include "plugins/twopool/Entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const twopoolfuzz::TInput input = twopoolfuzz::Split(data, size);
    const auto read = [&](TStream* stream) { return twopool::TEntryTemplate(input.Game, stream); };
    std::vector<twopool::TEntryTemplate> saved;
    if (!twopoolfuzz::TryRead(input.Data, input.Size, read, saved)) return 0;
    twopoolfuzz::CheckRewrite(saved[0], read);
    for (const twopool::TLine& line : saved[0].Lines) {
        twopoolfuzz::Require(line.IsValid());
        twopool::TLine typed(input.Game.Pools, line.ToText());
        twopoolfuzz::Require(typed.IsValid());
    }
    return 0;
}
