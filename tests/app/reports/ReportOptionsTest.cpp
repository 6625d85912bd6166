// The report and e-mail option dialogs on their real widgets: what each
// offers, what enables its accepting button and the bits it returns.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/GambleReportOptionsUnit.h"
#include "app/MemberReportUnit.h"
#include "app/PrintMailAvailability.h"
#include "app/SyndicateEmailOptionsUnit.h"
#include "app/SyndicateReportUnit.h"
#include "model/Member.h"
#include "platform/RichEdit.h"

namespace {

// isEnabled also turns false while an ancestor such as the e-mail group box is disabled, so a box
// counts as offered only when it and every group around it can be used.
bool Offered(const QCheckBox* box) { return box->isEnabled(); }

// A member of the syndicate with as much as each case needs.
struct FakeMember {
    AnsiString name = "Ann";
    AnsiString surname = "Smith";
    int32_t number = 42;
    int32_t plays = 0;
    bool phone = false;
    bool mobile = false;

    // Phone and mobile get fixed placeholder numbers only when their flags are set and are empty
    // strings otherwise; IncPlayCount runs once per play, so plays = 2 gives a member with a play
    // count of 2.
    vorn::TMember Make() const {
        vorn::TMember member(number, TDateTime(45000.0), name, surname, Currency(), phone ? "0123 456" : "",
                             mobile ? "07700 900123" : "", "", "", "", "", "", "");
        for (int i = 0; i < plays; ++i) member.IncPlayCount();
        return member;
    }
};

// ---- gamble report options ----

TEST(GambleReportOptions, StartsWithEveryItemAndNoDestination) {
    // The second argument says whether a printer is available; the first is the parent widget.
    TGambleReportOptionsForm form(nullptr, true);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Gamble Report Options"));
    // 15 is the four content bits together, since each item box starts ticked (see
    // ItemBoxesGiveContentBitsAndLeaveNextAlone, where one click clears one of them).
    EXPECT_EQ(form.GetContentOptions().Bits(), 15);
    EXPECT_EQ(form.GetDistribution().Bits(), 0);
    // Next follows the destinations only, and none is ticked yet.
    EXPECT_FALSE(form.NextButton->isEnabled());
    EXPECT_FALSE(form.EmailGroupBox->isEnabled());
    EXPECT_FALSE(form.EmailParticipantsCheckBox->isEnabled());
    // Active is the one tristate e-mail box; GreyedActiveMembersCountsAsUnchecked relies on this.
    EXPECT_TRUE(form.EmailActiveCheckBox->isTristate());
}

TEST(GambleReportOptions, PrintIsOfferedOnlyWithAPrinter) {
    // With no printer the box is disabled, so the click is ignored and the distribution stays 0;
    // with one, a single click ticks it and gives only the Print bit.
    for (bool printers : {false, true}) {
        TGambleReportOptionsForm form(nullptr, printers);
        form.PrintCheckBox->click();
        EXPECT_EQ(form.PrintCheckBox->isChecked(), printers);
        EXPECT_EQ(form.GetDistribution().Bits(), printers ? ReportDistribution::Print : 0);
    }
    // Without the flag given, the main window's answer counts.
    for (bool printers : {false, true}) {
        // The source is process-wide and is read by the constructor that takes no printer flag, so
        // each pass installs its own answer before building the form.
        vornavail::SetPrintersAvailableSource([printers] { return printers; });
        TGambleReportOptionsForm form;
        EXPECT_EQ(Offered(form.PrintCheckBox), printers);
    }
    // Cleared so later tests and forms do not keep reading this lambda.
    vornavail::SetPrintersAvailableSource({});
}

TEST(GambleReportOptions, WithoutMailNoEmailChoiceCanBeMadeOrReturned) {
    TGambleReportOptionsForm form(nullptr, true);
    // Mail and every group are turned on first so that each box can really be ticked before mail
    // is taken away.
    form.SetEmailOptions(true, true, true, true, true);
    for (QCheckBox* box : {form.EmailParticipantsCheckBox, form.EmailActiveCheckBox, form.EmailSuspendedCheckBox,
                           form.EmailLeaversCheckBox, form.EmailContactsCheckBox})
        box->setChecked(true);
    // Turning mail off must both disable the group and clear the ticks set above.
    form.SetEmailOptions(false, true, true, true, true);
    EXPECT_FALSE(form.EmailGroupBox->isEnabled());
    for (QCheckBox* box : {form.EmailParticipantsCheckBox, form.EmailActiveCheckBox, form.EmailSuspendedCheckBox,
                           form.EmailLeaversCheckBox, form.EmailContactsCheckBox}) {
        // isEnabledTo checks every widget between the box and the form, so this holds both for the
        // box and for the group it sits in.
        EXPECT_FALSE(box->isEnabledTo(&form)) << box->objectName().toStdString();
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        // Clicks on disabled boxes are ignored, so none of them can put an e-mail bit back.
        box->click();
    }
    EXPECT_FALSE(form.GetDistribution().HasEmail());
    EXPECT_FALSE(form.NextButton->isEnabled());
}

TEST(GambleReportOptions, WithMailEachGroupIsOfferedByItsFlagAndContactsAlways) {
    // Bits 0 to 3 of flags stand for participants, active, suspended and leavers; for example,
    // flags = 5 offers participants and suspended and greys active and leavers.
    for (int flags = 0; flags < 16; ++flags) {
        const bool participants = flags & 1, active = flags & 2, suspended = flags & 4, leavers = flags & 8;
        TGambleReportOptionsForm form(nullptr, true);
        form.SetEmailOptions(true, participants, active, suspended, leavers);
        EXPECT_TRUE(form.EmailGroupBox->isEnabled());
        EXPECT_EQ(Offered(form.EmailParticipantsCheckBox), participants) << flags;
        EXPECT_EQ(Offered(form.EmailActiveCheckBox), active) << flags;
        EXPECT_EQ(Offered(form.EmailSuspendedCheckBox), suspended) << flags;
        EXPECT_EQ(Offered(form.EmailLeaversCheckBox), leavers) << flags;
        // Contacts has no flag of its own and is offered whenever mail is.
        EXPECT_TRUE(Offered(form.EmailContactsCheckBox)) << flags;
    }
}

TEST(GambleReportOptions, EachDestinationEnablesNextAndGivesItsBit) {
    struct Case {
        QCheckBox* TGambleReportOptionsForm::*box;
        uint8_t bit;
    } cases[] = {
        {&TGambleReportOptionsForm::PrintCheckBox, 2},
        {&TGambleReportOptionsForm::SaveToDiskCheckBox, 1},
        {&TGambleReportOptionsForm::EmailParticipantsCheckBox, 4},
        {&TGambleReportOptionsForm::EmailActiveCheckBox, 8},
        {&TGambleReportOptionsForm::EmailSuspendedCheckBox, 16},
        {&TGambleReportOptionsForm::EmailLeaversCheckBox, 32},
        {&TGambleReportOptionsForm::EmailContactsCheckBox, 64},
    };
    // Collects every case's bit on one form, so all destinations are checked both alone and
    // together.
    uint8_t all = 0;
    TGambleReportOptionsForm together(nullptr, true);
    together.SetEmailOptions(true, true, true, true, true);
    for (const Case& c : cases) {
        TGambleReportOptionsForm form(nullptr, true);
        // All groups are offered so any box can be ticked; setCheckState is used rather than click
        // because a click on the tristate Active box from unchecked gives the greyed state, which
        // yields no bit.
        form.SetEmailOptions(true, true, true, true, true);
        (form.*c.box)->setCheckState(Qt::Checked);
        EXPECT_TRUE(form.NextButton->isEnabled()) << int(c.bit);
        EXPECT_EQ(form.GetDistribution().Bits(), c.bit);
        (form.*c.box)->setCheckState(Qt::Unchecked);
        // Unticking the only destination must disable Next again.
        EXPECT_FALSE(form.NextButton->isEnabled()) << int(c.bit);
        (together.*c.box)->setCheckState(Qt::Checked);
        all |= c.bit;
    }
    EXPECT_EQ(together.GetDistribution().Bits(), all);
    // 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127, so the seven bits are distinct and cover each
    // destination.
    EXPECT_EQ(all, 127);
}

TEST(GambleReportOptions, ItemBoxesGiveContentBitsAndLeaveNextAlone) {
    struct Case {
        QCheckBox* TGambleReportOptionsForm::*box;
        int bit;
    } cases[] = {
        {&TGambleReportOptionsForm::CreationDatesCheckBox, GambleReportContent::CreationDates},
        {&TGambleReportOptionsForm::StakeDetailsCheckBox, GambleReportContent::StakeDetails},
        {&TGambleReportOptionsForm::MemberNumbersCheckBox, GambleReportContent::MemberNumbers},
        {&TGambleReportOptionsForm::MemberNamesCheckBox, GambleReportContent::MemberNames},
    };
    for (const Case& c : cases) {
        // One click unticks a box that starts ticked, so only its bit leaves the 15; a bit of 2,
        // for example, would give 13.
        TGambleReportOptionsForm form(nullptr, true);
        (form.*c.box)->click();
        EXPECT_EQ(form.GetContentOptions().Bits(), 15 & ~c.bit);
        // Content choices never count as a destination, so Next stays off.
        EXPECT_FALSE(form.NextButton->isEnabled());
    }
}

TEST(GambleReportOptions, GreyedActiveMembersCountsAsUnchecked) {
    TGambleReportOptionsForm form(nullptr, true);
    // Only the Active group is offered, so it alone can be changed here.
    form.SetEmailOptions(true, false, true, false, false);
    form.EmailActiveCheckBox->click();  // unchecked -> greyed
    ASSERT_EQ(form.EmailActiveCheckBox->checkState(), Qt::PartiallyChecked);
    // The greyed state gives no bit and does not enable Next.
    EXPECT_EQ(form.GetDistribution().Bits(), 0);
    EXPECT_FALSE(form.NextButton->isEnabled());
    form.EmailActiveCheckBox->click();  // greyed -> checked
    EXPECT_EQ(form.GetDistribution().Bits(), ReportDistribution::EmailActive);
    EXPECT_TRUE(form.NextButton->isEnabled());
}

// A box ticked while mail was on cannot reach the result once the e-mail
// group is off.
TEST(GambleReportOptions, EmailBoxesCountOnlyWhileTheGroupIsEnabled) {
    TGambleReportOptionsForm form(nullptr, true);
    form.SetEmailOptions(true, true, true, true, true);
    // Gives Contacts 64, Participants 4 and Save 1, so 1 | 4 | 64 = 69.
    form.EmailContactsCheckBox->click();
    form.EmailParticipantsCheckBox->click();
    form.SaveToDiskCheckBox->click();
    EXPECT_EQ(form.GetDistribution().Bits(), 1 | 4 | 64);
    // The group is disabled directly rather than through SetEmailOptions, so the ticks stay set,
    // as the next line confirms, yet GetDistribution must drop them and keep only Save.
    form.EmailGroupBox->setEnabled(false);
    EXPECT_TRUE(form.EmailContactsCheckBox->isChecked());
    EXPECT_EQ(form.GetDistribution().Bits(), ReportDistribution::Save);
}

// ---- member report ----

TEST(MemberReport, ShowsTheMember) {
    FakeMember member;
    // 3000000000 does not fit int32_t, so the stored value is negative; the label must still show
    // the unsigned number.
    member.number = static_cast<int32_t>(3000000000u);  // shown unsigned
    const vorn::TMember made = member.Make();
    // The arguments are mail, member e-mail, other members' e-mail, printers and the member, as
    // DestinationsAreOfferedByMailAndPrinter spells out.
    TMemberReportForm form(true, true, true, true, &made);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Member Report..."));
    EXPECT_EQ(form.MemberNameLabel->text(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(form.MemberNumberLabel->text(), QStringLiteral("3000000000"));
    // OK waits for a destination, like Next in the gamble options.
    EXPECT_FALSE(form.OKButton->isEnabled());
    form.ReportRichEdit->Lines().Add("Member Report : Ann Smith (42)");
    EXPECT_EQ(form.ReportRichEdit->Lines().Count(), 1);
}

TEST(MemberReport, ContentBoxesAreOfferedAndTickedByWhatTheMemberHas) {
    // Bit 0 gives the member plays, bit 1 a phone, bit 2 a mobile and bit 3 an e-mail address; for
    // example, flags = 6 offers and ticks phone numbers only, because either number is enough.
    for (int flags = 0; flags < 16; ++flags) {
        FakeMember member;
        member.plays = (flags & 1) ? 2 : 0;
        member.phone = flags & 2;
        member.mobile = flags & 4;
        const bool hasEmail = flags & 8;
        const vorn::TMember made = member.Make();
        TMemberReportForm form(true, hasEmail, true, true, &made);
        const bool stake = member.plays != 0, phone = member.phone || member.mobile;
        EXPECT_EQ(Offered(form.StakeDetailsCheckBox), stake) << flags;
        EXPECT_EQ(form.StakeDetailsCheckBox->isChecked(), stake) << flags;
        EXPECT_EQ(Offered(form.EmailAddressCheckBox), hasEmail) << flags;
        EXPECT_EQ(form.EmailAddressCheckBox->isChecked(), hasEmail) << flags;
        EXPECT_EQ(Offered(form.PhoneNumbersCheckBox), phone) << flags;
        EXPECT_EQ(form.PhoneNumbersCheckBox->isChecked(), phone) << flags;
    }
}

TEST(MemberReport, DestinationsAreOfferedByMailAndPrinter) {
    FakeMember member;
    for (int flags = 0; flags < 16; ++flags) {
        // Bit 0 is mail, bit 1 the member's own address, bit 2 the other members' addresses and
        // bit 3 printers.
        const bool mail = flags & 1, memberEmail = flags & 2, others = flags & 4, printers = flags & 8;
        const vorn::TMember made = member.Make();
        TMemberReportForm form(mail, memberEmail, others, printers, &made);
        EXPECT_EQ(Offered(form.PrintCheckBox), printers) << flags;
        EXPECT_TRUE(Offered(form.SaveCheckBox)) << flags;
        EXPECT_EQ(form.EmailGroupBox->isEnabled(), mail) << flags;
        // Mailing the member needs both mail and an address for the member; mailing the active
        // members needs mail and the others' addresses.
        EXPECT_EQ(Offered(form.EmailMemberCheckBox), mail && memberEmail) << flags;
        EXPECT_EQ(Offered(form.EmailActiveCheckBox), mail && others) << flags;
        // Save and contacts depend on nothing besides, respectively, nothing and mail.
        EXPECT_EQ(Offered(form.EmailContactsCheckBox), mail) << flags;
    }
}

TEST(MemberReport, EachDestinationEnablesOkAndGivesItsBit) {
    struct Case {
        QCheckBox* TMemberReportForm::*box;
        uint8_t bit;
    } cases[] = {
        {&TMemberReportForm::PrintCheckBox, 2},      {&TMemberReportForm::SaveCheckBox, 1},
        {&TMemberReportForm::EmailMemberCheckBox, 128}, {&TMemberReportForm::EmailActiveCheckBox, 8},
        {&TMemberReportForm::EmailContactsCheckBox, 64},
    };
    FakeMember member;
    for (const Case& c : cases) {
        const vorn::TMember made = member.Make();
        // Every destination is offered, so each click below ticks its box; the member report's own
        // bit is 128.
        TMemberReportForm form(true, true, true, true, &made);
        (form.*c.box)->click();
        EXPECT_TRUE(form.OKButton->isEnabled()) << int(c.bit);
        EXPECT_EQ(form.GetDistribution().Bits(), c.bit);
        // The content boxes do not count as destinations.
        (form.*c.box)->click();
        // With the destination unticked again, ticking a content box must leave OK disabled.
        form.StakeDetailsCheckBox->setChecked(true);
        EXPECT_FALSE(form.OKButton->isEnabled()) << int(c.bit);
    }
}

// ---- syndicate report ----

TEST(SyndicateReport, OffersByPrinterAndMail) {
    for (int flags = 0; flags < 8; ++flags) {
        // Bit 0 is printers, bit 1 mail and bit 2 the members' addresses.
        const bool printers = flags & 1, mail = flags & 2, membersEmail = flags & 4;
        TSyndicateReportForm form(printers, mail, membersEmail, "Club");
        EXPECT_EQ(form.SyndicateNameLabel->text(), QStringLiteral("Club"));
        EXPECT_EQ(Offered(form.PrintCheckBox), printers) << flags;
        EXPECT_EQ(form.EmailGroupBox->isEnabled(), mail) << flags;
        // The members box needs both mail and the members' addresses; contacts needs mail only.
        EXPECT_EQ(Offered(form.EmailMembersCheckBox), mail && membersEmail) << flags;
        EXPECT_EQ(Offered(form.EmailContactsCheckBox), mail) << flags;
    }
}

TEST(SyndicateReport, MembersMeansAllThreeGroups) {
    struct Case {
        QCheckBox* TSyndicateReportForm::*box;
        uint8_t bits;
    } cases[] = {
        {&TSyndicateReportForm::PrintCheckBox, 2},
        {&TSyndicateReportForm::SaveCheckBox, 1},
        {&TSyndicateReportForm::EmailMembersCheckBox, 56},
        {&TSyndicateReportForm::EmailContactsCheckBox, 64},
    };
    for (const Case& c : cases) {
        TSyndicateReportForm form(true, true, true, "Club");
        // Every box is offered, so the one click below ticks it.
        EXPECT_FALSE(form.OKButton->isEnabled());
        (form.*c.box)->click();
        EXPECT_TRUE(form.OKButton->isEnabled()) << int(c.bits);
        // The members box stands for three groups at once: 8 | 16 | 32 = 56.
        EXPECT_EQ(form.GetDistribution().Bits(), c.bits);
    }
}

TEST(SyndicateReport, DetailMembersGreysTheDetailsButKeepsTheirTicks) {
    TSyndicateReportForm form(true, true, true, "Club");
    EXPECT_TRUE(form.IncMembersCheckBox->isChecked());
    form.IncCreditValsCheckBox->click();  // unticked by the manager
    // The members box starts ticked, so this click unticks it and greys the detail boxes.
    form.IncMembersCheckBox->click();
    EXPECT_FALSE(form.IncMemNumbersCheckBox->isEnabled());
    EXPECT_FALSE(form.IncCreditValsCheckBox->isEnabled());
    // Greying keeps each detail box's state: numbers stay ticked and credit values stay unticked.
    EXPECT_TRUE(form.IncMemNumbersCheckBox->isChecked());
    EXPECT_FALSE(form.IncCreditValsCheckBox->isChecked());
    form.IncMembersCheckBox->click();
    EXPECT_TRUE(form.IncMemNumbersCheckBox->isEnabled());
    EXPECT_TRUE(form.IncCreditValsCheckBox->isEnabled());
    EXPECT_FALSE(form.IncCreditValsCheckBox->isChecked());
}

// ---- e-mail options ----

TEST(EmailOptions, GroupsAreOfferedByTheirFlagsAndStartUnticked) {
    for (int flags = 0; flags < 8; ++flags) {
        TEmailOptionsForm form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Who to?"));
        // Ticked before SetEmailOptions, which must clear it; hence the distribution of 0 below.
        form.EmailContactsCheckBox->setChecked(true);
        // Bit 0 offers active, bit 1 suspended and bit 2 leavers; contacts has no flag.
        form.SetEmailOptions(flags & 1, flags & 2, flags & 4);
        EXPECT_EQ(Offered(form.EmailActiveCheckBox), bool(flags & 1));
        EXPECT_EQ(Offered(form.EmailSuspendedCheckBox), bool(flags & 2));
        EXPECT_EQ(Offered(form.EmailLeaversCheckBox), bool(flags & 4));
        EXPECT_TRUE(Offered(form.EmailContactsCheckBox));
        EXPECT_EQ(form.GetDistribution().Bits(), 0);
        EXPECT_FALSE(form.NextButton->isEnabled());
    }
}

TEST(EmailOptions, EachBoxEnablesNextAndGivesItsBit) {
    struct Case {
        QCheckBox* TEmailOptionsForm::*box;
        uint8_t bit;
    } cases[] = {
        {&TEmailOptionsForm::EmailActiveCheckBox, 8},
        {&TEmailOptionsForm::EmailSuspendedCheckBox, 16},
        {&TEmailOptionsForm::EmailLeaversCheckBox, 32},
        {&TEmailOptionsForm::EmailContactsCheckBox, 64},
    };
    for (const Case& c : cases) {
        TEmailOptionsForm form;
        // Every group is offered, so one click ticks the case's box.
        form.SetEmailOptions(true, true, true);
        (form.*c.box)->click();
        EXPECT_TRUE(form.NextButton->isEnabled());
        EXPECT_EQ(form.GetDistribution().Bits(), c.bit);
    }
}

// ---- shown modally ----

// Runs the dialog modally and does `act` once it is up; answers exec().
int RunModal(QDialog& dialog, std::function<void()> act) {
    // exec blocks until the dialog closes, so `act` is queued first and runs once the modal loop
    // is turning; with the dialog as context it is dropped if the dialog is gone.
    QTimer::singleShot(0, &dialog, std::move(act));
    return dialog.exec();
}

void PressEscape(QWidget* widget) {
    // sendEvent delivers the key press at once, to the dialog's own key handling.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

TEST(OptionDialogs, AcceptingGivesOneAndEveryOtherWayOutTwo) {
    // Built once and outlives every member dialog, since that form takes a pointer to it and the
    // lambda captures it by reference.
    const vorn::TMember member = FakeMember().Make();
    using Make = std::function<std::unique_ptr<QDialog>()>;
    using Accept = std::function<void(QDialog*)>;
    const std::vector<std::pair<Make, Accept>> dialogs = {
        {[] { return std::make_unique<TGambleReportOptionsForm>(nullptr, true); },
         [](QDialog* d) {
             // Each accept lambda sits beside the maker of its own form type, so the cast matches
             // the dialog it gets.
             auto* f = static_cast<TGambleReportOptionsForm*>(d);
             f->SaveToDiskCheckBox->click();
             f->NextButton->click();
         }},
        {[&] { return std::make_unique<TMemberReportForm>(true, true, true, true, &member); },
         [](QDialog* d) {
             auto* f = static_cast<TMemberReportForm*>(d);
             f->SaveCheckBox->click();
             f->OKButton->click();
         }},
        {[] { return std::make_unique<TSyndicateReportForm>(true, true, true, "Club"); },
         [](QDialog* d) {
             auto* f = static_cast<TSyndicateReportForm*>(d);
             f->SaveCheckBox->click();
             f->OKButton->click();
         }},
        {[] { return std::make_unique<TEmailOptionsForm>(); },
         [](QDialog* d) {
             auto* f = static_cast<TEmailOptionsForm*>(d);
             f->EmailContactsCheckBox->click();
             f->NextButton->click();
         }},
    };
    // Each way out needs a fresh dialog because exec has already returned on the previous one.
    for (size_t i = 0; i < dialogs.size(); ++i) {
        const auto& [make, accept] = dialogs[i];
        auto dialog = make();
        // Accepting means ticking one destination, which enables the button, and then pressing
        // that button.
        EXPECT_EQ(RunModal(*dialog, [&] { accept(dialog.get()); }), 1) << i;
        dialog = make();
        // Found by object name, so each dialog must name its cancel button CancelButton.
        QPushButton* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"));
        ASSERT_NE(cancel, nullptr);
        // Cancel, Escape and closing the window must all give 2, not only the button.
        EXPECT_EQ(RunModal(*dialog, [&] { cancel->click(); }), 2) << i;
        dialog = make();
        EXPECT_EQ(RunModal(*dialog, [&] { PressEscape(dialog.get()); }), 2) << i;
        dialog = make();
        EXPECT_EQ(RunModal(*dialog, [&] { dialog->close(); }), 2) << i;
    }
}

}  // namespace
