/*
 * Orders members and gambles for the syndicate's sorts and sorted insertions. Each sorter switches
 * on its criterion and compares one key, or a surname then a first name, through Before, so a
 * single direction flag turns every criterion around. Each key is taken from the record on every
 * comparison.
 */
#include "model/Sorters.h"

#include <cmath>
#include <limits>

#include "model/Gamble.h"
#include "model/Member.h"

namespace vorn {

namespace {

// a before b in the direction: ascending "less", descending "greater".
template <typename T>
bool Before(const T& a, const T& b, bool ascending) {
    // Strict in both directions, so equal keys are never before each other and the sort's ordering
    // rule holds.
    return ascending ? a < b : b < a;
}

// Dates from a damaged file may be NaN, which would break the sort's
// ordering rule: NaN sorts first.
double DateKey(double value) { return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value; }

// 0 for active, 1 suspended, 2 leaving, 3 for both flags, so ascending status puts members with
// both flags last.
int StatusKey(const TMember& m) { return (m.IsSuspended() ? 1 : 0) + (m.IsLeaving() ? 2 : 0); }

}  // namespace

bool foMemberSorter::operator()(const TMember& a, const TMember& b) const {
    switch (Criterion) {
        case 1: {
            const AnsiString surnameA = a.GetSurname();
            const AnsiString surnameB = b.GetSurname();
            // The first name decides only between equal surnames; members with equal surnames and
            // first names are equal.
            if (surnameA != surnameB) return Before(surnameA, surnameB, Ascending);
            return Before(a.GetName(), b.GetName(), Ascending);
        }
        case 2:
            // Compared as unsigned, so a stored -1 (4294967295) sorts after every non-negative
            // number when ascending.
            return Before(static_cast<uint32_t>(a.GetNumber()), static_cast<uint32_t>(b.GetNumber()), Ascending);
        case 3:
            return Before(a.GetPlayCount(), b.GetPlayCount(), Ascending);
        case 4:
            return Before(StatusKey(a), StatusKey(b), Ascending);
        case 5:
            // The raw currency values are compared, so the comparison matches the amounts' order.
            return Before(a.GetCredit().Val, b.GetCredit().Val, Ascending);
        // Everything compares equal, so a sort by an unknown criterion leaves no order guaranteed,
        // and InsertionPlace puts a new item last.
        default:
            return false;
    }
}

bool foGambleSorter::operator()(const TGamble& a, const TGamble& b) const {
    switch (Criterion) {
        case 1:
            // A NaN date becomes minus infinity, so it sorts first when ascending and last when
            // descending.
            return Before(DateKey(a.GetCreated().Val), DateKey(b.GetCreated().Val), Ascending);
        case 2:
            return Before(a.GetPluginFile(), b.GetPluginFile(), Ascending);
        case 3:
            // The raw values of the total stakes are compared.
            return Before(a.GetTotalStake().Val, b.GetTotalStake().Val, Ascending);
        default:
            return false;
    }
}

}  // namespace vorn
