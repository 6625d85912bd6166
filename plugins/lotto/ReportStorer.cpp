/*
 * Reads and writes a report's stream form and adds items whose texts are split at line breaks. The
 * items are kept as three lists (Styles, NewParagraph, Sizes) beside Texts, and the reader and the
 * adders keep all of them in step. Write puts out the same layout that the constructor reads, so a
 * written storer reads back into the same items.
 */
#include "plugins/lotto/ReportStorer.h"

#include <algorithm>

#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"

namespace lotto {

namespace {

constexpr int kTripleBytes = 3;
// The size of a filled-in item when there is no item to take it from.
constexpr uint8_t kPlainSize = 10;

}  // namespace

TReportStorer::TReportStorer(TStream* stream) {
    // Each item takes three bytes, so a count above Remaining()/3 cannot be met. For example, 30
    // bytes left allow at most 10 items. A negative count is rejected too.
    const int32_t count = stream->ReadInt32();
    if (count < 0 || count > stream->Remaining() / kTripleBytes)
        throw EReadError("Stream read error: more report items than the data holds");
    // The count is already bounded by the bytes left, so these reservations stay in proportion to
    // the stream.
    Styles.reserve(static_cast<size_t>(count) + 64);
    NewParagraph.reserve(static_cast<size_t>(count) + 64);
    Sizes.reserve(static_cast<size_t>(count) + 64);
    for (int32_t i = 0; i < count; ++i) {
        uint8_t triple[kTripleBytes];
        stream->ReadBuffer(triple, kTripleBytes);
        Styles.push_back(triple[0]);
        NewParagraph.push_back(triple[1] != 0);
        Sizes.push_back(triple[2]);
    }
    Texts.SetText(ReadStreamString(stream));
    while (Texts.Count() < Count()) Texts.Add("");
    while (Count() < Texts.Count()) {
        Styles.push_back(0);
        NewParagraph.push_back(true);
        Sizes.push_back(Sizes.empty() ? kPlainSize : Sizes.back());
    }
}

void TReportStorer::Write(TStream* stream) const {
    stream->WriteInt32(static_cast<int32_t>(Styles.size()));
    for (size_t i = 0; i < Styles.size(); ++i) {
        stream->WriteUInt8(Styles[i]);
        // The bounds checks mean a NewParagraph or Sizes list shorter than Styles writes 0 or
        // kPlainSize rather than reading past its end.
        stream->WriteUInt8(i < NewParagraph.size() && NewParagraph[i] ? 1 : 0);
        stream->WriteUInt8(i < Sizes.size() ? Sizes[i] : kPlainSize);
    }
    stream->WriteString(Texts.Text());
}

void TReportStorer::AddSplit(const AnsiString& text, uint8_t style, bool newParagraph, uint8_t size) {
    // Every line break of the text starts a new item, so that the joined
    // text of the stream reads back into the same items.
    const std::string& s = text.str();
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != '\r' && s[i] != '\n') continue;
        // Each break, and the end of the text, closes one item. "a\r\nb" gives "a" with the
        // caller's flag, then "b" as a new paragraph. A trailing break adds an empty item, and an
        // empty text gives one empty item.
        AddItem(AnsiString(s.substr(start, i - start)), style, newParagraph, size);
        newParagraph = true;
        // CR LF counts as a single break. A lone CR or LF is a break of its own.
        if (i < s.size() && s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
}

void TReportStorer::AddLine(const AnsiString& text, uint8_t style, uint8_t size) { AddSplit(text, style, true, size); }
void TReportStorer::AddText(const AnsiString& text, uint8_t style, uint8_t size) { AddSplit(text, style, false, size); }

}  // namespace lotto
