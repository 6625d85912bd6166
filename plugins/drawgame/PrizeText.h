// What the prize and jackpot edits of the draw-game plug-ins do to their
// text as it is typed: leading blanks and every space go, and at most two
// digits follow the first ".". The caret stays where the user typed.
#pragma once

#include <QLineEdit>

#include "platform/AnsiString.h"

namespace vorn::plugin {

struct TTidiedPrize {
    AnsiString Text;
    int Caret = 0;  // characters before the caret
};

TTidiedPrize TidyPrizeText(const AnsiString& text, int caret);

// Applies the tidy to the edit when it changes anything (the change then
// comes round once more, unchanged).
void TidyPrizeEdit(QLineEdit* edit);

}  // namespace vorn::plugin
