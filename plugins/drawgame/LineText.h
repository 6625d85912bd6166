// The text side of the draw games' lines: reading a typed or pasted line
// into its numbers, the messages of the line checks, and the two-digit form
// in which the lists show a ball.
#pragma once

#include <span>
#include <vector>

#include "platform/AnsiString.h"

namespace vorn::plugin {

inline constexpr const char* kBallOutOfRangeText = "Ball number out of range";
inline constexpr const char* kBallDuplicatedText = "Ball Number duplicated";
inline constexpr const char* kLineTooShortText = "Line too short";
// A typed line holds at least this many characters.
inline constexpr int kShortestLineText = 6;

// The numbers of a typed line, one for each entry of highest, in order.
// Tabs, "-", ",", "\", "/", "(" and ")" separate numbers as blanks do;
// blanks at both ends and repeated blanks count once. Each number but the
// last ends at a blank; the last ends at the next blank or the text's end,
// and anything after it is ignored. Raises Exception: kLineTooShortText for
// a text shorter than kShortestLineText, an empty message for a missing
// number or one above its highest, EConvertError for a number that is not
// all decimal digits (no sign, no other base). Ranges from 1 up and
// duplicates are the line's own checks.
std::vector<int> TypedLineNumbers(const AnsiString& source, std::span<const int> highest);

// "07" for 7, "49" for 49.
AnsiString TwoDigits(int number);

}  // namespace vorn::plugin
