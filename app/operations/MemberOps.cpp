// The member operations of the syndicate that open dialogs: adding, editing
// and removing members, and the documents of the leaving flow.
#include <functional>

#include "app/MemberAddUnit.h"
#include "app/MemberEditUnit.h"
#include "app/MemberRemoveUnit.h"
#include "app/operations/OperationSupport.h"
#include "model/EqualShare.h"
#include "model/OperationTexts.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"

namespace vorn {

namespace {

// Empties the report and runs produce, which composes the document into it
// and hands it on; a document that cannot be made is reported and counts as
// not produced.
bool ProduceDocument(TRichEdit* report, const std::function<bool()>& produce) {
    report->Clear();
    try {
        return produce();
    } catch (const Exception& e) {
        ShowErrorMessage(e.Message);
        return false;
    }
}

}  // namespace

// ---- adding and editing ----

int TSyndicate::NewMember(TMemberAddForm* dialog) {
    const int32_t number = GetNextMemberNumber();
    dialog->Reset(number);
    const int result = dialog->exec();
    if (result != 1 && result != 4) return 2;
    TMember member(number, Now(), "", "", Currency(), "", "", "", "", "", "", "", "");
    // The dialog accepts only valid details; anything else adds nobody.
    if (!dialog->FillMember(&member)) return 2;
    AddMember(member);
    RaiseNextMemberNumber();
    return result;
}

bool TSyndicate::EditMember(int index) {
    if (!ValidMemberIndex(index)) return false;
    const Currency oldCredit = Members[index].GetCredit();
    TMember edited = Members[index];
    {
        TMemberEditForm dialog(&edited, DialogOwner());
        if (dialog.exec() != 1) return false;
        if (!dialog.FillMember(&edited)) return false;
    }
    // The dialog was modal: the member is still at its index.
    TMember& member = Members[index];
    member = edited;
    const AnsiString who = " (" + MemberNumberText(member.GetNumber()) + ") " + member.GetFullName() + "'s credit.";
    const Currency change = CheckedSub(member.GetCredit(), oldCredit);
    if (change < Currency()) {
        AddHistory(MoneyText(-change) + " was withdrawn from" + who);
    } else if (change > Currency()) {
        AddHistory(MoneyText(change) + " was added to" + who);
    }
    AddHistory("(" + MemberNumberText(member.GetNumber()) + ") " + member.GetFullName() + "'s details altered.");
    return true;
}

// ---- removal ----

bool TSyndicate::RemoveMember(int index, bool& flaggedLeaving) {
    flaggedLeaving = false;
    if (!ValidMemberIndex(index)) return false;

    if (Members[index].GetPlayCount() != 0) {
        TMember& member = Members[index];
        MessageBeep();
        const int answer = MessageDlg(member.GetFullName() +
                                          " is still involved in active gambles. He/She shall be flagged as 'is "
                                          "leaving'. You may remove the members' current credit by editing the "
                                          "members' details. The member may be removed when the gamble count is zero.",
                                      mtInformation, mbOK | mbCancel);
        // Only a plain OK flags the member: a box closed any other way is a Cancel.
        if (answer != mrOk || member.IsLeaving()) return false;
        member.SetLeaving(true);
        flaggedLeaving = true;
        Modified = true;
        AddHistory("Member : (" + MemberNumberText(member.GetNumber()) + ") " + member.GetFullName() +
                   ", was flagged as leaving");
        return false;
    }

    int result = 2;
    {
        TMember& member = Members[index];
        int othersWithEmail = 0;
        for (const TMember& m : Members)
            if (m.IsActive() && m.HasEmail()) ++othersWithEmail;
        if (member.IsActive() && member.HasEmail()) --othersWithEmail;

        TRemoveMemberForm dialog(member.HasEmail(), othersWithEmail > 0, &member, DialogOwner());
        while ((result = dialog.exec()) == 4) {
            RepaintMainWindow();
            if (dialog.RequestKind == 1) {
                ProduceLeavingReport(&dialog, index);
            } else if (dialog.RequestKind == 2) {
                ProduceLeavingConfirmation(&dialog, index);
            }
        }
    }
    if (result != 1) return false;

    const TMember& member = Members[index];
    AddHistory("Member " + MemberNumberText(member.GetNumber()) + ", " + member.GetFullName() +
               ", left the syndicate taking his/her share of " + MoneyText(member.GetCredit()) + ".");
    Members.erase(Members.begin() + index);
    Modified = true;
    ShareCashSumAmongActive();
    return true;
}

// A document that cannot be made is reported and the leaving dialog shows
// again: the manager still decides about the member.
bool TSyndicate::ProduceLeavingReport(TRemoveMemberForm* dialog, int index) {
    TRichEdit* report = dialog->ReportRichEdit;
    const ReportDistribution distribution(static_cast<uint8_t>(dialog->GetDistribution()));
    return ProduceDocument(report, [&] {
        WriteLeavingReport(report, index);
        return DistributeLeavingReport(report, distribution, index).Any();
    });
}

bool TSyndicate::ProduceLeavingConfirmation(TRemoveMemberForm* dialog, int index) {
    TRichEdit* report = dialog->ReportRichEdit;
    return ProduceDocument(report, [&] {
        WriteLeavingConfirmation(report, index);
        return PrintReport(report);
    });
}

}  // namespace vorn
