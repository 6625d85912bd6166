// Where a finished report goes, and what a gamble's report holds: the bit
// sets that the report and e-mail option dialogs (and the remove-member
// dialog) hand back to the syndicate.
#pragma once

#include <cstdint>

// Destinations of a report, one bit each, held in one byte. The caller acts
// on every bit that is set, always in the order save, print, e-mail.
class ReportDistribution {
public:
    enum Bit : uint8_t {
        Save = 1,                 // save the report to a file
        Print = 2,                // print the report
        EmailParticipants = 4,    // e-mail the gamble's players
        EmailActive = 8,          // e-mail the active members
        EmailSuspended = 16,      // e-mail the suspended members
        EmailLeavers = 32,        // e-mail the members who are leaving
        EmailContacts = 64,       // e-mail contacts chosen in the address book
        EmailMember = 128,        // e-mail the member the report is about
    };
    static constexpr uint8_t EmailBits = EmailParticipants | EmailActive | EmailSuspended | EmailLeavers |
                                         EmailContacts | EmailMember;

    constexpr ReportDistribution() = default;
    constexpr ReportDistribution(uint8_t bits) : bits_(bits) {}  // NOLINT: a set is its bits

    constexpr uint8_t Bits() const { return bits_; }
    constexpr operator uint8_t() const { return bits_; }
    constexpr bool Has(Bit bit) const { return (bits_ & bit) != 0; }
    constexpr bool HasEmail() const { return (bits_ & EmailBits) != 0; }
    constexpr uint8_t EmailPart() const { return bits_ & EmailBits; }
    constexpr ReportDistribution& operator|=(uint8_t bits) {
        bits_ = static_cast<uint8_t>(bits_ | bits);
        return *this;
    }

private:
    uint8_t bits_ = 0;
};

// The items of a gamble's report, one bit each.
class GambleReportContent {
public:
    enum Bit : int {
        CreationDates = 1,
        StakeDetails = 2,
        MemberNumbers = 4,
        MemberNames = 8,
    };

    constexpr GambleReportContent() = default;
    constexpr GambleReportContent(int bits) : bits_(bits) {}  // NOLINT: a set is its bits

    constexpr int Bits() const { return bits_; }
    constexpr operator int() const { return bits_; }
    constexpr bool Has(Bit bit) const { return (bits_ & bit) != 0; }
    constexpr GambleReportContent& operator|=(int bits) {
        bits_ |= bits;
        return *this;
    }

private:
    int bits_ = 0;
};
