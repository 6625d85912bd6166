/*
 * Builds cash wagers for the plug-in tests and turns them into stream bytes and back, so a record
 * from the plug-in can be compared as a wager.
 */
#include "tests/plugins/cash/CashPluginFixture.h"

#include "platform/Streams.h"

namespace cashtest {

void CashPluginTest::SetUp() {
    PluginHostTest::SetUp();
    cash_ = AddPlugin("Cash.dll");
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
    // Rewinds first: the reading constructor starts at the stream position, which the write left
    // at the end.
    stream.SetPosition(0);
    return cashG::TWager(&stream);
}

}  // namespace cashtest
