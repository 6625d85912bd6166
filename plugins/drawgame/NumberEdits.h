// The number edits of the draw-game dialogs (balls, draw numbers, ranges)
// tidy their own text on every change, and are read as plain decimal
// numbers. One rule set with a few switches serves every such edit.
#pragma once

#include <QString>
#include <optional>

class QLineEdit;

namespace vorn::plugin {

struct TNumberTidyRule {
    // At most this many characters are kept; 0 keeps any length.
    int MaxLength = 0;
    // Every "," is removed (the up-down's thousands separator).
    bool DropCommas = false;
    // Control characters at the start go with the leading blanks.
    bool DropLeadingControls = false;
    // Blanks at the end stay.
    bool KeepTrailingBlanks = false;
};

struct TTidiedText {
    QString Text;
    int Caret = 0;
};

// Leading blanks (and by the rule control characters) are removed; when the
// character just before the caret is a blank, every blank goes and the
// caret moves one place left; the text is cut to the rule's length;
// trailing blanks (unless the rule keeps them) and (by the rule) commas are
// removed; the caret never lies past the end.
TTidiedText TidyNumberText(const QString& text, int caret, const TNumberTidyRule& rule);

// Tidies the edit's text and caret in place. Writing the tidied text back
// fires none of the edit's change handlers.
void TidyNumberEdit(QLineEdit* edit, const TNumberTidyRule& rule);

// The text as a decimal number: digits only, no sign, no other character,
// at most nine digits. Nothing for anything else, an empty text included.
std::optional<int> ReadDecimal(const QString& text);
std::optional<int> ReadDecimalEdit(const QLineEdit* edit);

}  // namespace vorn::plugin
