/*
 * Tidies and reads the draw-game number edits. TidyNumberText works only on a string and a caret,
 * TidyNumberEdit writes its result back into a QLineEdit, and ReadDecimal parses the tidied text.
 */
#include "plugins/drawgame/NumberEdits.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace vorn::plugin {

TTidiedText TidyNumberText(const QString& text, int caret, const TNumberTidyRule& rule) {
    QString t = text;
    // The caret is clamped first so that the index arithmetic below never reads outside the text.
    int p = std::clamp(caret, 0, static_cast<int>(t.size()));
    int lead = 0;
    while (lead < t.size() && (t[lead] == u' ' || (rule.DropLeadingControls && t[lead].unicode() < 0x20))) ++lead;
    t.remove(0, lead);
    p = std::max(0, p - lead);
    // Example: "1 2" with the caret at 2 has a blank at index 1, so the text becomes "12" and the
    // caret moves to 1.
    if (p > 0 && t[p - 1] == u' ') {
        t.remove(u' ');
        p -= 1;
    }
    if (rule.MaxLength > 0 && t.size() > rule.MaxLength) {
        t.truncate(rule.MaxLength);
        p = std::min(p, rule.MaxLength);
    }
    while (!rule.KeepTrailingBlanks && !t.isEmpty() && t.back() == u' ') t.chop(1);
    if (rule.DropCommas) {
        // Commas before the caret are counted before any are removed so the caret stays between
        // the same digits. Example: "1,234" with the caret at 3 gives "1234" with the caret at 2.
        const int before = static_cast<int>(t.left(p).count(u','));
        t.remove(u',');
        p -= before;
    }
    // The clamp is needed because chopping trailing blanks can leave the caret past the new end.
    return {t, std::clamp(p, 0, static_cast<int>(t.size()))};
}

void TidyNumberEdit(QLineEdit* edit, const TNumberTidyRule& rule) {
    const TTidiedText tidied = TidyNumberText(edit->text(), edit->cursorPosition(), rule);
    // When the text is unchanged, the function returns before writing anything, so the caret and
    // the edit's state stay untouched.
    if (tidied.Text == edit->text()) return;
    const QSignalBlocker block(edit);
    edit->setText(tidied.Text);
    edit->setCursorPosition(tidied.Caret);
}

std::optional<int> ReadDecimal(const QString& text) {
    // Nine digits give at most 999,999,999, which is below the int maximum, so the loop cannot
    // overflow.
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<int> ReadDecimalEdit(const QLineEdit* edit) { return ReadDecimal(edit->text()); }

}  // namespace vorn::plugin
