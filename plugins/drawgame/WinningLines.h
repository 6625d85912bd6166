// The block of one prize tier in a winnings report ("Three Balls",
// "Winning Lines : 2, 5, 9."), written into any report that takes styled
// lines and texts: the Lotto report storer, the two-pool store.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"

namespace vorn::plugin {

// A styled report that grows by paragraphs (AddLine) and by texts that
// continue the current paragraph (AddText); style holds TFontStyle bits,
// size is in points.
class TReportSink {
public:
    virtual ~TReportSink();
    virtual void AddLine(const AnsiString& text, uint8_t style, uint8_t size) = 0;
    virtual void AddText(const AnsiString& text, uint8_t style, uint8_t size) = 0;

protected:
    TReportSink() = default;
    TReportSink(const TReportSink&) = default;
    TReportSink& operator=(const TReportSink&) = default;
};

// The tier's name (bold and underlined, headingSize), then "Winning Line : "
// or "Winning Lines : " and the line numbers (indexes + 1) separated by
// ", " and closed by "." (plain, listSize). Nothing for an empty list.
void WinningLinesText(const AnsiString& tierName, uint8_t headingSize, const std::vector<int32_t>& indexes,
                      uint8_t listSize, TReportSink& sink);

}  // namespace vorn::plugin
