// The two-pool games' report store: styled report items (ReportItems.h)
// kept inside an entry as its collection history.
//
// Stream form: int32 count n, then n items, each its text in the stream
// form of a text (int32 length + 1; the characters and a zero byte when
// not empty), the style byte, the new-paragraph byte (1 or 0) and the size
// byte. Every item keeps its own text, so a text may hold line breaks.
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"
#include "plugins/drawgame/ReportItems.h"

class TStream;

namespace twopool {

class TReportStorer : public vorn::plugin::TReportItems {
public:
    TReportStorer() = default;
    // Reads the stream form; a count or a text length beyond the bytes left
    // raises EReadError before anything is reserved.
    explicit TReportStorer(TStream* stream);
    void Write(TStream* stream) const;

    void AddLine(const AnsiString& text, uint8_t style, uint8_t size) { AddItem(text, style, true, size); }
    void AddText(const AnsiString& text, uint8_t style, uint8_t size) { AddItem(text, style, false, size); }
};

}  // namespace twopool
