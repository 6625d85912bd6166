#include "tests/plugins/cash/CashPluginFixture.h"

#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Locale.h"
#include "platform/Streams.h"

namespace cashtest {

std::set<std::string> TakenNames;
std::vector<std::string> AskedNames;

bool CheckName(AnsiString* name) {
    AskedNames.push_back(name->ToUtf8());
    return TakenNames.count(name->ToUtf8()) == 0;
}

void CashPluginTest::SetUp() {
    cash_ = games_.Add(vorntest::BuiltPlugin("Cash.dll"));
    gamesFolder_ = games_.Folder();
    host_.GamesFolder = &gamesFolder_;
    host_.RegistryKey = &registryKey_;
    Application()->Tag = reinterpret_cast<intptr_t>(&host_);
    vclock::SetFixedNow(TDateTime(kNow));
    TakenNames.clear();
    AskedNames.clear();
    topLevelWidgets_ = static_cast<int>(QApplication::topLevelWidgets().size());
}

void CashPluginTest::TearDown() {
    vorntest::FailConversions(0);
    vclock::SetFixedNow(std::nullopt);
    vlocale::SetOverride(AnsiString("\xA3"), 2);
    Application()->Tag = 0;
    // Every call frees the plug-in, and nothing of it may outlive the call.
    EXPECT_FALSE(IsLibraryLoaded(cash_));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), topLevelWidgets_);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

cashG::TWager CashPluginTest::Wager(uint8_t status, double eventOffset, const char* description) {
    cashG::TWager wager(Currency::FromUnits(5), TDateTime(kNow + eventOffset), description);
    wager.Status = status;
    return wager;
}

std::vector<uint8_t> CashPluginTest::Bytes(const cashG::TWager& wager) {
    TMemoryStream stream;
    wager.Write(&stream);
    return stream.Bytes();
}

cashG::TWager CashPluginTest::WagerOf(const vorntest::TGambleRecord& record) {
    const std::vector<uint8_t> bytes = record.Bytes();
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    return cashG::TWager(&stream);
}

}  // namespace cashtest
