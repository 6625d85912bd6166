// The report on a cash wager, written into whatever control the host hands
// over through a small writer, so the texts live in one place.
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"

namespace cashG {

class TWager;

class TWagerReportWriter {
public:
    virtual ~TWagerReportWriter();
    // A new line in the heading style (size 14, bold and underlined); after
    // it the caret is at the end with size 10 and no style.
    virtual void AddHeading(const AnsiString& text) = 0;
    // A new line in the current style.
    virtual void AddLine(const AnsiString& text) = 0;
    // Text at the very end, without a line break, bold or plain; the style
    // is plain again afterwards.
    virtual void Append(const AnsiString& text, bool bold) = 0;
};

// The event time as the report shows it ("14:30 on Sat 1 Jun 2024").
extern const char* const kReportTimeFormat;

// Writes the report on a purchased wager; amounts with the given digits.
void WriteWagerReport(const TWager& wager, TWagerReportWriter& out, int32_t currencyDigits);

}  // namespace cashG
