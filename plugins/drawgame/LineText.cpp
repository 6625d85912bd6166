/*
 * Turns a typed line into its numbers. Separators become blanks, the text is trimmed and repeated
 * blanks are collapsed; then each number is cut off at the next blank and checked to be digits
 * only and no higher than its entry of highest. Also gives the two-digit form of a ball.
 */
#include "plugins/drawgame/LineText.h"

#include <algorithm>
#include <string>

#include "platform/Exception.h"

namespace vorn::plugin {

namespace {

int TypedNumber(const AnsiString& text, int highest) {
    for (char c : text.str())
        if (c < '0' || c > '9') throw EConvertError("'" + text + "' is not a valid integer value");
    const int number = StrToInt(text);
    if (number > highest) throw Exception("");
    return number;
}

AnsiString SeparatorsToBlanks(AnsiString text) {
    for (char separator : {'\t', '-', ',', '\\', '/', '(', ')'})
        std::replace(text.str().begin(), text.str().end(), separator, ' ');
    return text;
}

AnsiString SingleBlanks(const AnsiString& text) {
    std::string out;
    for (char c : text.str())
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return AnsiString(out);
}

}  // namespace

std::vector<int> TypedLineNumbers(const AnsiString& source, std::span<const int> highest) {
    if (source.Length() < kShortestLineText) throw Exception(kLineTooShortText);
    AnsiString text = SingleBlanks(SeparatorsToBlanks(source).Trim());
    std::vector<int> numbers;
    numbers.reserve(highest.size());
    // Every number but the last needs a blank after it: with highest {49, 49, 49}, "3 17 40" gives
    // 3, then 17, then 40 from what remains.
    for (size_t i = 0; i + 1 < highest.size(); ++i) {
        const int blank = text.Pos(" ");
        if (blank == 0) throw Exception("");
        numbers.push_back(TypedNumber(text.SubString(1, blank - 1), highest[i]));
        text.Delete(1, blank);
    }
    const int blank = text.Pos(" ");
    numbers.push_back(TypedNumber(blank == 0 ? text : text.SubString(1, blank - 1), highest.back()));
    return numbers;
}

AnsiString TwoDigits(int number) { return number < 10 ? "0" + IntToStr(number) : IntToStr(number); }

}  // namespace vorn::plugin
