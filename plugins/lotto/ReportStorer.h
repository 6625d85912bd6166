// lotto::TReportStorer: a short styled text report kept as items (a text,
// a font-style set, a size in points, and whether the item starts a new
// paragraph). A Lotto entry keeps its collection history in one; it travels
// inside the entry's stream and is rendered into rich-edit controls.
//
// Stream form: int32 N; N triples (style byte, new-paragraph byte 1 or 0,
// size byte); then every text followed by CR LF, joined into one text in
// the stream form of a text. So a text never holds a line break: AddLine
// and AddText split a text at its breaks into items of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/StringList.h"
#include "plugins/drawgame/ReportItems.h"
#include "plugins/drawgame/WinningLines.h"

class TRichEdit;
class TStream;

namespace lotto {

class TReportStorer : public vorn::plugin::TReportItems, public vorn::plugin::TReportSink {
public:
    TReportStorer() = default;
    // Reads the stream form; every count is checked against the bytes left,
    // and a stream cut short raises Exception. When the texts do not match
    // the count (a text that once held a line break), the shorter side is
    // filled up, with plain new-paragraph items or empty texts, so that no
    // text is lost and the lists stay in step.
    explicit TReportStorer(TStream* stream);
    void Write(TStream* stream) const;

    // An item that starts a new paragraph, and one that continues the
    // current paragraph. style holds the TFontStyle bits; any byte is kept.
    void AddLine(const AnsiString& text, uint8_t style, uint8_t size) override;
    void AddText(const AnsiString& text, uint8_t style, uint8_t size) override;

private:
    void AddSplit(const AnsiString& text, uint8_t style, bool newParagraph, uint8_t size);
};

}  // namespace lotto
