// Helpers of the report tests: syndicates spelled out field by field (as a
// syndicate file would hold them), the styled runs of a composed report, and
// a hand on the modal dialogs the operations show.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Syndicate.h"
#include "tests/support/TestSupport.h"
#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

class TRichEdit;

namespace vorntest {

// Whole money units and hundredths as a Currency: Pounds(12, 50) is 12.50.
inline Currency Pounds(int64_t units, int64_t hundredths = 0) {
    return Currency::FromRaw(units * 10000 + (units < 0 ? -hundredths : hundredths) * 100);
}

enum class Status { Active, Suspended, Leaving };

struct MemberSpec {
    int32_t number = 1;
    const char* name = "Ann";
    const char* surname = "Smith";
    Currency credit;
    int32_t plays = 0;
    Status status = Status::Active;
    const char* email = "";
    const char* phone = "";
    const char* mobile = "";
    double joined = 45000.0;
};

// A gamble read from the file takes its status from the test plug-in (its
// "gambleStatus" setting, 0x01 purchased unless set); a gamble that is
// "played" is added afterwards as a fresh play with the status given, created
// at "created" and never purchased.
struct GambleSpec {
    const char* name = "G";
    std::vector<int32_t> players;
    Currency stake;
    Currency fromCashSum;
    double created = 0;
    double purchaseTime = 0;
    double purchaseConfirmed = 0;
    uint8_t status = 0;
    uint8_t caps = 0;
    bool played = false;
    const char* plugin = "Test.dll";
};

struct SyndicateSpec {
    const char* name = "Club";
    const char* managerFirstName = "Jo";
    const char* managerSurname = "Bloggs";
    const char* agreement = "";
    Currency cashSum;
    std::vector<AnsiString> history;
    std::vector<MemberSpec> members;
    std::vector<GambleSpec> gambles;
};

vorn::TMember MakeMember(const MemberSpec& spec);
class TProgramFolder;
// The test plug-in as "Test.dll", answering for every gamble.
void InstallTestPlugin(TProgramFolder& folder);
// The moment every report test takes for now.
inline TDateTime ReportNow() { return EncodeDate(2024, 5, 6) + EncodeTime(14, 15, 16, 0); }

// The syndicate read from a file holding exactly these fields, in this
// member and gamble order. The gambles' plug-in must be in the games folder
// (InstallTestPlugin). Gambles "played" are stamped with the clock fixed at
// their creation, which is left fixed at ReportNow() afterwards: a test with
// such gambles fixes the clock itself (TFixedClock) to have it released.
std::unique_ptr<vorn::TSyndicate> MakeSyndicate(const SyndicateSpec& spec);

// The control's content as runs of text with the same attributes, each
// opened by its attributes: "{size}" and "B", "U" for bold and underline,
// e.g. "{16BU}Heading\r\n{12}Body". A paragraph break counts as "\r\n" with
// its own attributes.
std::string Styled(const TRichEdit& edit);
// The same, attribute marks left out: the control's plain text.
std::string Plain(const TRichEdit& edit);

// Runs fn on the first modal dialog of that class to show; one that never
// shows ends the wait after ten seconds with a failure, and a dialog of
// another class is cancelled, so a failing test cannot hang.
template <class Dialog>
void WhenShown(std::function<void(Dialog*)> fn) {
    WhenModalShows([](QWidget* w) { return qobject_cast<Dialog*>(w) != nullptr; },
                   [fn](QWidget* w) { fn(qobject_cast<Dialog*>(w)); }, Dialog::staticMetaObject.className());
}

}  // namespace vorntest
