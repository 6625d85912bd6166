// The report on a cash wager as it goes into the host's rich-edit control.
#pragma once

#include "plugins/cash/CashReport.h"

class TRichEdit;

namespace cashG {

// The writer over the host's rich-edit control, where the report goes after
// the syndicate's part. The control is only ever written at its end.
class TRichEditWagerWriter : public TWagerReportWriter {
public:
    explicit TRichEditWagerWriter(TRichEdit* report) : report_(report) {}
    void AddHeading(const AnsiString& text) override;
    void AddLine(const AnsiString& text) override;
    void Append(const AnsiString& text, bool bold) override;

private:
    TRichEdit* report_;
};

}  // namespace cashG
