// Reading a list of typed lines (a text file, the clipboard) into the lines
// of a draw game.
#pragma once

#include <vector>

#include "platform/AnsiString.h"
#include "platform/Messages.h"
#include "platform/StringList.h"
#include "plugins/drawgame/LineText.h"

namespace vorn::plugin {

inline constexpr const char* kLinesNotConvertedText = "Failed to convert text into a valid line selection.";

// Reads every text of the list as a line (makeLine(text) raises for a text
// that is no line) and appends them to lines. A last text shorter than a
// line's shortest text is first deleted from the list. A text that is no
// line, a list without texts and a list left without lines are failures:
// nothing is appended, and unless quiet the exclamation beep and the
// warning kLinesNotConvertedText are shown.
template <typename TLine, typename MakeLine>
bool ParseLineTexts(TStringList* texts, std::vector<TLine>& lines, bool quiet, MakeLine&& makeLine) {
    try {
        if (texts->Count() == 0) throw EListError("List index out of bounds (-1)");
        if ((*texts)[texts->Count() - 1].Length() < kShortestLineText) texts->Delete(texts->Count() - 1);
        std::vector<TLine> parsed;
        parsed.reserve(static_cast<size_t>(texts->Count()));
        for (const AnsiString& text : texts->Items()) parsed.push_back(makeLine(text));
        // A list that leaves no line is no selection of lines either.
        if (parsed.empty()) throw Exception(kLinesNotConvertedText);
        lines.insert(lines.end(), parsed.begin(), parsed.end());
        return true;
    } catch (...) {
        if (!quiet) {
            MessageBeep();
            MessageDlg(kLinesNotConvertedText, mtWarning, mbOK);
        }
        return false;
    }
}

}  // namespace vorn::plugin
