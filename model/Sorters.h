// The orders of the syndicate's members and gambles. Each sorter answers
// whether a goes before b for one criterion and direction; texts compare
// byte by byte by character code.
#pragma once

#include <cstdint>

namespace vorn {

class TMember;
class TGamble;

// Member criteria: 1 name (surname, then first name), 2 membership number
// (unsigned), 3 play count, 4 status (active, suspended, leaving, both),
// 5 credit; any other orders nothing.
struct foMemberSorter {
    uint8_t Criterion = 2;
    bool Ascending = true;
    bool operator()(const TMember& a, const TMember& b) const;
};

// Gamble criteria: 1 date created, 2 plug-in file name, 3 total stake; any
// other orders nothing.
struct foGambleSorter {
    uint8_t Criterion = 1;
    bool Ascending = true;
    bool operator()(const TGamble& a, const TGamble& b) const;
};

}  // namespace vorn
