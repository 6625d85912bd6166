// A rich-edit control's content as one text that shows each run's size and
// style: "{14BU}" opens a run of 14 points in bold and underline, "{10}" one
// of 10 points without style; line breaks stay as CR LF and carry no mark.
// Read back through the control itself, character by character, as the
// report's readers see it. UTF-8.
#pragma once

#include <string>

#include "platform/RichEdit.h"

namespace vorntest {

inline std::string Runs(TRichEdit& report) {
    const AnsiString text = report.Text();
    std::string out;
    std::string mark;
    for (int i = 0; i < text.Length(); ++i) {
        const char c = text[i + 1];
        if (c != '\r' && c != '\n') {
            report.Select(i, 1);
            const TFontStyles style = report.SelAttributes().Style();
            std::string now = "{" + std::to_string(report.SelAttributes().Size());
            if (style & fsBold) now += "B";
            if (style & fsItalic) now += "I";
            if (style & fsUnderline) now += "U";
            now += "}";
            if (now != mark) out += now;
            mark = now;
        }
        out += AnsiString(std::string(1, c)).ToUtf8();
    }
    report.SetSelStart(report.GetTextLen());
    return out;
}

}  // namespace vorntest
