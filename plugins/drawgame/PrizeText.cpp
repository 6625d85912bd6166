// The prize and jackpot edits' text tidy.
#include "plugins/drawgame/PrizeText.h"

#include <algorithm>

namespace vorn::plugin {

// Example: "  1 2.345" with the caret at 6 loses two leading blanks (caret 4), then the inner
// space (caret 3), then the "5" past two decimals, giving "12.34" with the caret at 3.
TTidiedPrize TidyPrizeText(const AnsiString& text, int caret) {
    std::string s = text.c_str();
    const size_t lead = s.find_first_not_of(' ');
    s.erase(0, lead == std::string::npos ? s.size() : lead);
    caret = std::max(0, caret - static_cast<int>(text.Length() - static_cast<int>(s.size())));

    const size_t before = s.size();
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    if (s.size() < before) caret = std::max(0, caret - 1);

    const size_t point = s.find('.');
    if (point != std::string::npos && s.size() > point + 3) s.resize(point + 3);
    caret = std::min(caret, static_cast<int>(s.size()));
    return {AnsiString(s), caret};
}

void TidyPrizeEdit(QLineEdit* edit) {
    const AnsiString text = AnsiString::FromQString(edit->text());
    const TTidiedPrize tidied = TidyPrizeText(text, edit->cursorPosition());
    // When nothing changed, neither the text nor the caret is touched, so a caret the user placed
    // stays put.
    if (tidied.Text == text) return;
    edit->setText(tidied.Text.ToQString());
    edit->setCursorPosition(tidied.Caret);
}

}  // namespace vorn::plugin
