// What the report of a single-line check says, read back from its text:
// the draws it names as won ("(Draw 12)"), the count of winning draws it
// gives and of draws without a result; and what it should say. For the
// tests that compare the check with a plain count. Header only.
#pragma once

#include <cstdint>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace vorntest {

struct TLineCheckText {
    std::vector<int32_t> Won;
    int64_t WinCount = 0;
    int64_t Missing = 0;
    friend bool operator==(const TLineCheckText&, const TLineCheckText&) = default;
};

inline TLineCheckText ReadLineCheckText(const std::string& text) {
    TLineCheckText read;
    const std::regex won(R"(\(Draw (\d+)\))");
    const std::regex count(R"(winning matches with (\d+) line)");
    const std::regex missing(R"((\d+) (LOTTO |EXTRA )?draws? checked against)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), won); it != std::sregex_iterator(); ++it)
        read.Won.push_back(std::stoi((*it)[1]));
    std::smatch found;
    if (std::regex_search(text, found, count)) read.WinCount = std::stoll(found[1]);
    if (std::regex_search(text, found, missing)) read.Missing = std::stoll(found[1]);
    return read;
}

// What the check of draws from..to should say when outcome(n) tells of
// draw n: no result (-1), no win (0) or a win (1).
template <typename Outcome>
TLineCheckText ExpectedLineCheck(int32_t from, int32_t to, Outcome&& outcome) {
    TLineCheckText expected;
    for (int32_t n = from; n <= to; ++n) {
        const int result = outcome(n);
        if (result < 0) ++expected.Missing;
        if (result > 0) expected.Won.push_back(n);
    }
    expected.WinCount = static_cast<int64_t>(expected.Won.size());
    return expected;
}

// A random range of draws within 1..held (held at least 1).
struct TDrawRange {
    int32_t From;
    int32_t To;
};
inline TDrawRange RandomDrawRange(std::mt19937& random, int32_t held) {
    const int32_t from = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(held));
    return {from, from + static_cast<int32_t>(random() % static_cast<uint32_t>(held - from + 1))};
}

}  // namespace vorntest
