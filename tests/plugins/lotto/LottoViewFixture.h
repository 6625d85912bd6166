// The set-up of the tests that drive the Lotto plug-in's windows inside the
// test program: the host record with a games folder of the test's own, a
// fixed clock (Saturday 1 June 2024, noon, unless a test moves it), no
// settings left from earlier tests, scripted message boxes, and the two
// games released (their histories written back) at the end of each test.
#pragma once

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugins/lotto/LottoGames.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/support/TestSupport.h"

namespace lottotest {

// Saturday 1 June 2024: before 20:00 the latest Lotto draw is 2967
// (Wednesday 29 May; Extra 2457), that day's draw is 2968.
constexpr double kSaturday = 45444.0;
constexpr double kNoon = 0.5;
constexpr int32_t kHeldAtNoon = 2967;
constexpr int32_t kExtraHeldAtNoon = 2457;

class LottoViewTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\REZudiv");
        gamesFolder_ = data_.Folder();
        At(kSaturday + kNoon);
    }
    void TearDown() override {
        ReleaseGames();
        PluginHostTest::TearDown();
    }

    static void At(double moment) { vclock::SetFixedNow(TDateTime(moment)); }
    // Ends the games' life as an unload does: histories written back.
    static void ReleaseGames() {
        lotto::ExtraGameHolder().Release();
        lotto::LottoGameHolder().Release();
    }
    std::string File(const char* name) const { return data_.File(name); }
    std::vector<uint8_t> Bytes(const char* name) const { return vorntest::ReadFileBytes(File(name)); }
    void WriteHistories(const std::map<int32_t, TLottoResult>& lotto,
                        const std::map<int32_t, TBallBytes>& extra = {}) const {
        vorntest::WriteFileBytes(File("Lotto.hist"), LottoHistory(kHeldAtNoon, lotto));
        vorntest::WriteFileBytes(File("Extra.hist"), ExtraHistory(kExtraHeldAtNoon, extra));
    }

    vorntest::TempDir data_;
    ScriptedMessages messages_;
};

inline QString Text(QWidget& parent, const char* name) {
    if (auto* edit = parent.findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    return parent.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Each named control shows its text (UTF-8).
inline void ExpectTexts(QWidget& parent, std::initializer_list<std::pair<const char*, const char*>> texts) {
    for (const auto& [name, text] : texts) EXPECT_EQ(Text(parent, name), QString::fromUtf8(text)) << name;
}

template <typename T = QLineEdit>
T* Find(QWidget& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    if (!child) throw std::runtime_error("no control " + name.toStdString());
    return child;
}

// The controls of the Lotto half and their partners in the Extra half.
inline const char* const kLevelControls[] = {"Image",     "DrawNumberEdit",   "DrawNumberUpDown", "DrawDatePicker",
                                             "Ball1Edit", "AddNumbersButton", "IgnoreDatePicker"};

// Each control of the Lotto half sits at the height of its Extra partner,
// and the halves are of one width, in a window that is shown.
inline void ExpectHalvesLevel(QWidget& window, const char* why) {
    for (const char* control : kLevelControls) {
        QWidget* lotto = Find<QWidget>(window, QStringLiteral("Lotto") + QString::fromLatin1(control));
        QWidget* extra = Find<QWidget>(window, QStringLiteral("Extra") + QString::fromLatin1(control));
        EXPECT_EQ(lotto->mapTo(&window, QPoint()).y(), extra->mapTo(&window, QPoint()).y()) << why << " " << control;
        EXPECT_EQ(lotto->height(), extra->height()) << why << " " << control;
    }
    // The bonus ball's edit sits in the row of the six others.
    auto* ball = Find<QWidget>(window, "LottoBall1Edit");
    auto* bonus = Find<QWidget>(window, "LottoBonusBallEdit");
    EXPECT_EQ(ball->mapTo(&window, QPoint()).y(), bonus->mapTo(&window, QPoint()).y()) << why;
    const QWidget* lottoHalf = ball->parentWidget();
    const QWidget* extraHalf = Find<QWidget>(window, "ExtraBall1Edit")->parentWidget();
    EXPECT_EQ(lottoHalf->width(), extraHalf->width()) << why;
    EXPECT_EQ(lottoHalf->mapTo(&window, QPoint()).y(), extraHalf->mapTo(&window, QPoint()).y()) << why;
}

}  // namespace lottotest
