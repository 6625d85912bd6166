// Arbitrary bytes as a two-pool template file and as a text list of lines
// (the first byte chooses the game). A file either is refused with the
// framework's exception or gives a template of valid lines that survives its
// own rewrite, whose lines read back from their texts; a text list gives
// valid lines only (none when a text is no line), each its own text's line.
#include "fuzz/TwoPoolFuzzSupport.h"
#include "platform/StringList.h"
#include "plugins/twopool/Entries.h"

namespace {

void CheckTextList(const twopoolfuzz::TInput& input) {
    TStringList texts;
    texts.SetText(AnsiString(reinterpret_cast<const char*>(input.Data), static_cast<int>(input.Size)));
    const twopool::TBasicEntry list(input.Game, &texts, true);
    twopoolfuzz::Require(list.Weeks == 1);
    for (const twopool::TLine& line : list.Lines) {
        twopoolfuzz::Require(line.IsValid());
        twopoolfuzz::Require(twopool::TLine(input.Game.Pools, line.ToText()) == line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const twopoolfuzz::TInput input = twopoolfuzz::Split(data, size);
    CheckTextList(input);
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
