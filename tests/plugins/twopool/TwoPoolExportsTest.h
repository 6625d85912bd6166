// The host side of the tests of a two-pool plug-in's exports: the built
// library copied into the games folder, the game's settings key removed,
// a data folder of its own and a fixed clock; calls on the library, the
// files of the data folder, and the check of the about box. Header only.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "plugins/twopool/GameDef.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/support/TestSupport.h"

namespace twopooltest {

// What an out-argument holds until the export writes it.
constexpr uint8_t kUntouched = 0xEE;

class TExportsTest : public vorntest::PluginHostTest {
protected:
    TExportsTest(const char* libraryName, const twopool::TGameDef& game, double now)
        : libraryName_(libraryName), game_(game), now_(now) {}

    void SetUp() override {
        PluginHostTest::SetUp();
        library_ = AddPlugin(libraryName_);
        TRegistry().DeleteKey(game_.Settings.Store.Key());
        gamesFolder_ = data_.Folder();
        vclock::SetFixedNow(TDateTime(now_));
    }

    template <typename Fn, typename... Args>
    auto Call(const char* name, Args&&... args) {
        return vorntest::CallExport<Fn>(library_, name, std::forward<Args>(args)...);
    }
    std::string File(const char* name) const { return data_.File(name); }
    std::vector<uint8_t> Bytes(const char* name) const { return vorntest::ReadFileBytes(File(name)); }
    size_t DataFiles() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(data_.Path()), {}));
    }
    uint8_t GameStatus(bool answer = true) {
        BYTE status = kUntouched;
        EXPECT_EQ(Call<GetGameStatusFn>("GetGameStatus", &status) != 0, answer);
        return status;
    }
    // AboutGame shows the box with the game's caption, its product in bold,
    // the version and the program picture, OK as its default button; it
    // writes nothing.
    void ExpectAboutBox(const char* version, const char* picture) {
        const twopool::TIdentity& id = game_.Identity;
        vorntest::TModalDriver driver([&](QDialog& box) {
            EXPECT_EQ(vorntest::Child<QLabel>(box, "ProductName")->text(), QString(id.ProductLabel));
            EXPECT_TRUE(vorntest::Child<QLabel>(box, "ProductName")->font().bold());
            EXPECT_EQ(vorntest::Child<QLabel>(box, "VersionLabel")->text(), QString("Version : ") + version);
            EXPECT_EQ(
                vorntest::Child<QLabel>(box, "ProgramImage")->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                QImage(picture).convertToFormat(QImage::Format_ARGB32));
            QPushButton* ok = vorntest::Child<QPushButton>(box, "OKButton");
            EXPECT_TRUE(ok->isDefault());
            ok->click();
        });
        Call<AboutGameFn>("AboutGame");
        EXPECT_TRUE(driver.Ran());
        EXPECT_FALSE(driver.ForcedClose());
        EXPECT_EQ(driver.Caption(), QString(id.AboutCaption));
        EXPECT_EQ(DataFiles(), 0u);
    }

    AnsiString library_;
    vorntest::TempDir data_;
    ScriptedMessages messages_;

private:
    const char* libraryName_;
    const twopool::TGameDef& game_;
    double now_;
};

}  // namespace twopooltest
