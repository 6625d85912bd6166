/*
 * Builds syndicates and members for the operation tests through the model's own calls.
 * TSyndicateTestAccess is used only to zero the cash sum and to plant a member flagged both
 * leaving and suspended. IndexOf searches the members in order, and MemberNumbered throws
 * runtime_error when no member has that number.
 */
#include "tests/support/OpsTestSupport.h"

#include <stdexcept>

#include "platform/Streams.h"

namespace vorntest {

std::unique_ptr<vorn::TSyndicate> NewSyndicate() {
    auto syndicate = std::make_unique<vorn::TSyndicate>("Club", "Max", "Moor", 100, "Be fair.");
    // A zero cash sum means Kitty starts from the members' credit alone.
    vorn::TSyndicateTestAccess::SetCashSum(*syndicate, Currency());
    return syndicate;
}

int32_t AddMember(vorn::TSyndicate& syndicate, Currency credit, TStatus status, const std::string& email) {
    // The number is read before adding and raised afterwards, so successive calls give 100, 101
    // and so on.
    const int32_t number = syndicate.GetNextMemberNumber();
    const AnsiString n = IntToStr(number);
    vorn::TMember member(number, Now(), "F" + n, "S" + n, credit, "", "", AnsiString(email), "", "", "", "", "");
    if (status == TStatus::Suspended) member.SetSuspended(true);
    if (status == TStatus::Leaving) member.SetLeaving(true);
    syndicate.AddMember(member);
    syndicate.RaiseNextMemberNumber();
    if (status == TStatus::Both) {
        // Only a damaged file holds both flags (the setters never leave them
        // so): the member is read back from a record with both bytes set.
        vorn::TMember& m = vorn::TSyndicateTestAccess::Members(syndicate)[static_cast<size_t>(IndexOf(syndicate, number))];
        TMemoryStream stream;
        m.Write(&stream);
        std::vector<uint8_t> bytes = stream.Bytes();
        // The record's last two bytes are taken as the leaving and suspended flags. Setting both
        // and reading the record back replaces the stored member in place.
        bytes[bytes.size() - 2] = 1;  // Leaving
        bytes[bytes.size() - 1] = 1;  // Suspended
        TMemoryStream patched;
        patched.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        // The patched stream is rewound so that the TMember constructor reads from its first byte.
        patched.SetPosition(0);
        m = vorn::TMember(&patched);
    }
    return number;
}

int IndexOf(const vorn::TSyndicate& syndicate, int32_t number) {
    const auto& members = syndicate.GetMembers();
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].GetNumber() == number) return static_cast<int>(i);
    return -1;
}

const vorn::TMember& MemberNumbered(const vorn::TSyndicate& syndicate, int32_t number) {
    const int index = IndexOf(syndicate, number);
    if (index < 0) throw std::runtime_error("no member numbered " + std::to_string(number));
    return syndicate.GetMembers()[static_cast<size_t>(index)];
}

}  // namespace vorntest
