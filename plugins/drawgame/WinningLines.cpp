// The block of one prize tier in a winnings report.
#include "plugins/drawgame/WinningLines.h"

#include "platform/RichEdit.h"

namespace vorn::plugin {

TReportSink::~TReportSink() = default;

void WinningLinesText(const AnsiString& tierName, uint8_t headingSize, const std::vector<int32_t>& indexes,
                      uint8_t listSize, TReportSink& sink) {
    if (indexes.empty()) return;
    sink.AddLine(tierName, fsBold | fsUnderline, headingSize);
    sink.AddLine(indexes.size() == 1 ? "Winning Line : " : "Winning Lines : ", 0, listSize);
    sink.AddText(IntToStr(indexes.front() + 1), 0, listSize);
    for (size_t i = 1; i < indexes.size(); ++i) sink.AddText(", " + IntToStr(indexes[i] + 1), 0, listSize);
    sink.AddText(".", 0, listSize);
}

}  // namespace vorn::plugin
