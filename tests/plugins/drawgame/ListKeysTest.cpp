// The line lists' keys on a bare list: what each key does with its actions,
// the old host's gate for the lists that have one and not for those without,
// and the copy of selected lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>

#include "plugins/drawgame/ListKeys.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/shared/VersionTest.h"

// Defines vorn::plugin::ThisModule for the test binary: it returns one function-local static
// TModuleDef, default-built on the first call and the same object on every later call.
const vorn::plugin::TModuleDef& vorn::plugin::ThisModule() {
    static const TModuleDef module{};
    return module;
}

namespace {

using namespace vorn::plugin;

// A three-line list with extended selection and a TListKeys attached whose callbacks count
// removals and clicks and record each pasted text as UTF-8. The TListKeys is made with new and not
// kept here; the gate flag is passed last.
struct Keyed {
    explicit Keyed(bool gated) {
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.addItems({"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18"});
        new TListKeys(&list, {[this] { ++removed; }, [this] { ++clicked; },
                              [this](const AnsiString& text) { pasted.push_back(text.ToUtf8()); }, gated});
    }
    QListWidget list;
    int removed = 0;
    int clicked = 0;
    std::vector<std::string> pasted;
};

class ListKeysTest : public ::testing::Test {
protected:
    // Arms the shortcuts and sets the version test to {true, false}, under which even a gated list
    // still answers Ctrl+A; clearing the clipboard keeps one test's copy from showing in the next.
    void SetUp() override {
        ShortcutArmed() = true;
        HostVersionTest() = vorn::TVersionTest{true, false};
        QGuiApplication::clipboard()->clear();
    }
    // Restores a default version test so no later test inherits the state set here.
    void TearDown() override { HostVersionTest() = vorn::TVersionTest{}; }
};

TEST_F(ListKeysTest, EachKeyDoesItsOwnAction) {
    Keyed keyed(true);
    QTest::keyClick(&keyed.list, Qt::Key_Delete);
    EXPECT_EQ(keyed.removed, 0);  // nothing selected
    // Ctrl+A selects all three lines and fires the click callback once.
    QTest::keyClick(&keyed.list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(keyed.list.selectedItems().size(), 3);
    EXPECT_EQ(keyed.clicked, 1);
    // With the middle line deselected, Ctrl+C copies only the selected lines, in list order, each
    // ended by CR LF, and does not remove anything.
    keyed.list.item(1)->setSelected(false);
    QTest::keyClick(&keyed.list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "01 02 03 04 05 06\r\n13 14 15 16 17 18\r\n");
    EXPECT_EQ(keyed.removed, 0);
    // Ctrl+X and Shift+Delete each call the remove callback once, so the count goes 0, 1, 2.
    QTest::keyClick(&keyed.list, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(keyed.removed, 1);
    QTest::keyClick(&keyed.list, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(keyed.removed, 2);
    QGuiApplication::clipboard()->setText("any text");
    QTest::keyClick(&keyed.list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(keyed.pasted, std::vector<std::string>{"any text"});
    // Alt with Ctrl, or Ctrl on another letter, is no shortcut of ours.
    QTest::keyClick(&keyed.list, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(&keyed.list, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(keyed.pasted.size(), 1u);
}

// With the version test at {true, true}, Ctrl+A selects nothing on a gated list but all three on
// an ungated one, while Delete on a selected line removes on both.
TEST_F(ListKeysTest, TheOldHostGateHoldsOnlyForGatedLists) {
    HostVersionTest() = vorn::TVersionTest{true, true};
    for (bool gated : {true, false}) {
        Keyed keyed(gated);
        QTest::keyClick(&keyed.list, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(keyed.list.selectedItems().size(), gated ? 0 : 3) << gated;
        keyed.list.item(0)->setSelected(true);
        QTest::keyClick(&keyed.list, Qt::Key_Delete);
        EXPECT_EQ(keyed.removed, 1) << gated;
    }
}

// With nothing selected the earlier clipboard text stays; one selected line is written followed by
// CR LF.
TEST_F(ListKeysTest, CopyingNothingLeavesTheClipboard) {
    QListWidget list;
    list.addItems({"01 02 03 04 05 06"});
    QGuiApplication::clipboard()->setText("kept");
    CopySelectedLines(&list);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    list.item(0)->setSelected(true);
    CopySelectedLines(&list);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "01 02 03 04 05 06\r\n");
}

}  // namespace
