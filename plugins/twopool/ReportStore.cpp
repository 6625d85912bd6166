/*
 * Reads and writes the report store's items in their stream form: an int32 count, then each item's
 * text followed by its style, new-paragraph and size bytes. Reading checks the count against the
 * bytes left before reserving anything, then appends each item through AddItem in stream order.
 * Writing emits ItemsInStep() items under the same count, so reading them back restores that many
 * items.
 */
#include "plugins/twopool/ReportStore.h"

#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"

namespace twopool {

namespace {

// The fewest bytes an item takes: a text length of 1 and three bytes.
constexpr int64_t kSmallestItem = 4 + 3;

}  // namespace

// At 7 bytes per smallest item, 70 bytes left allow at most 10 items, and a count of 11 or a
// negative count raises before the three vectors are reserved.
TReportStorer::TReportStorer(TStream* stream) {
    const int32_t count = stream->ReadInt32();
    if (count < 0 || count > stream->Remaining() / kSmallestItem)
        throw EReadError("Stream read error: more report items than the data holds");
    Styles.reserve(static_cast<size_t>(count));
    NewParagraph.reserve(static_cast<size_t>(count));
    Sizes.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const AnsiString text = ReadStreamString(stream);
        const uint8_t style = stream->ReadUInt8();
        const bool newParagraph = stream->ReadUInt8() != 0;
        const uint8_t size = stream->ReadUInt8();
        AddItem(text, style, newParagraph, size);
    }
}

void TReportStorer::Write(TStream* stream) const {
    // The count written equals the number of items that follow, which the reader relies on.
    const size_t items = ItemsInStep();
    stream->WriteInt32(static_cast<int32_t>(items));
    for (size_t i = 0; i < items; ++i) {
        stream->WriteString(Texts[static_cast<int>(i)]);
        stream->WriteUInt8(Styles[i]);
        stream->WriteUInt8(NewParagraph[i] ? 1 : 0);
        stream->WriteUInt8(Sizes[i]);
    }
}

}  // namespace twopool
