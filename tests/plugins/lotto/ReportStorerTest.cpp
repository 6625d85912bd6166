// The report storer of a Lotto entry's collection history: its stream byte
// for byte, every cut and damage refused, texts that held line breaks, and
// its rendering into a rich-edit control.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTextEdit>
#include <string>

#include "platform/Exception.h"
#include "platform/RichEdit.h"
#include "platform/Streams.h"
#include "plugins/lotto/ReportStorer.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/RichEditRuns.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using lotto::TReportStorer;
using vorntest::Hex;
using vorntest::Runs;

// These are the style bytes AddLine and AddText take. Items prints them in decimal, so kBold shows
// as 1 and kBoldUnderline as 5.
constexpr uint8_t kBold = 0x01;
constexpr uint8_t kBoldUnderline = 0x05;

std::vector<uint8_t> Bytes(const TReportStorer& storer) { return vorntest::BytesOf(storer); }
// When left is given, it receives the count of bytes the read did not consume.
TReportStorer Read(const std::vector<uint8_t>& bytes, int64_t* left = nullptr) {
    return vorntest::ReadOf<TReportStorer>(bytes, left);
}

// "text/style/new or cont/size" per item.
std::vector<std::string> Items(const TReportStorer& storer) {
    std::vector<std::string> items;
    // Texts, Styles, NewParagraph and Sizes are indexed in step, up to Count.
    for (int i = 0; i < storer.Count(); ++i)
        items.push_back(storer.Texts[i].ToUtf8() + "/" + std::to_string(storer.Styles[i]) +
                        (storer.NewParagraph[i] ? "/new/" : "/cont/") + std::to_string(storer.Sizes[i]));
    return items;
}

// AddLine starts a paragraph and AddText continues it, giving the items "A/1/new/16" and
// "b/0/cont/10".
TReportStorer TwoItems() {
    TReportStorer storer;
    storer.AddLine("A", kBold, 16);
    storer.AddText("b", 0, 10);
    return storer;
}

// The bars only group the bytes for a reader of this test.
constexpr const char* kTwoItems = "02 00 00 00 | 01 01 10 | 00 00 0A | 07 00 00 00 41 0D 0A 62 0D 0A 00";

TEST(ReportStorerTest, StreamsToTheByteAndReadsBack) {
    // Even an empty storer streams eight bytes, so any read needs at least that many.
    EXPECT_EQ(Bytes(TReportStorer()), Hex("00 00 00 00 01 00 00 00"));
    int64_t left = -1;
    // The trailing FF is not consumed, so left is 1.
    EXPECT_TRUE(Read(Hex("00 00 00 00 01 00 00 00 FF"), &left).IsEmpty());
    EXPECT_EQ(left, 1);

    EXPECT_EQ(Bytes(TwoItems()), Hex(kTwoItems));
    const TReportStorer back = Read(Hex(kTwoItems), &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(Items(back), (std::vector<std::string>{"A/1/new/16", "b/0/cont/10"}));

    // An empty text is still an item: an empty line of the joined text.
    TReportStorer withEmpty;
    // An empty text still counts as an item, as the existing note says, and is kept through the
    // round trip below.
    withEmpty.AddLine("", 0, 10);
    withEmpty.AddText("x", 0x08, 255);
    EXPECT_EQ(Bytes(withEmpty), Hex("02 00 00 00 00 01 0A 08 00 FF 06 00 00 00 0D 0A 78 0D 0A 00"));
    EXPECT_EQ(Items(Read(Bytes(withEmpty))), (std::vector<std::string>{"/0/new/10", "x/8/cont/255"}));
}

TEST(ReportStorerTest, EveryCutAndEveryDamageIsAnError) {
    // Every proper prefix of a valid stream must throw, from zero bytes up to one byte short.
    for (const char* hex : {"00 00 00 00 01 00 00 00", kTwoItems}) {
        const std::vector<uint8_t> bytes = Hex(hex);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_THROW(Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)), Exception) << "cut at " << cut;
    }
    // Altered forms of the streams above must throw as well, rather than read as partial storers.
    for (const char* damaged : {"FF FF FF FF 01 00 00 00", "FF FF FF 7F 01 01 10 00 00 0A 01 00 00 00",
                                "01 00 00 00 01 01 10 FF FF FF 7F 41 00"})
        EXPECT_THROW(Read(Hex(damaged)), Exception) << damaged;
}

TEST(ReportStorerTest, TextsWithLineBreaksBecomeItemsOfTheirOwn) {
    TReportStorer storer;
    // The two trailing line breaks yield two empty items, each with the same style and size that
    // start new paragraphs.
    storer.AddLine("Sat 1 Jun 2024\r\n\r\n", kBoldUnderline, 16);
    // A lone \r or \n splits as well. The first piece keeps AddText's continuation and every later
    // piece starts a paragraph.
    storer.AddText("a\rb\nc", kBold, 10);
    const std::vector<std::string> items = {"Sat 1 Jun 2024/5/new/16", "/5/new/16", "/5/new/16",
                                            "a/1/cont/10", "b/1/new/10", "c/1/new/10"};
    EXPECT_EQ(Items(storer), items);
    // So the stream reads back into the very same items.
    EXPECT_EQ(Items(Read(Bytes(storer))), items);
}

TEST(ReportStorerTest, AStreamWhoseTextsDoNotMatchItsCountKeepsEveryText) {
    // One item, but its text once held a line break: two texts.
    const TReportStorer more = Read(Hex("01 00 00 00 05 01 10 | 08 00 00 00 41 0D 0A 42 0D 0A 43 00"));
    EXPECT_EQ(Items(more), (std::vector<std::string>{"A/5/new/16", "B/0/new/16", "C/0/new/16"}));
    // Three items and one text.
    const TReportStorer fewer = Read(Hex("03 00 00 00 01 01 10 00 00 0A 00 01 0A | 04 00 00 00 41 0D 0A 00"));
    EXPECT_EQ(Items(fewer), (std::vector<std::string>{"A/1/new/16", "/0/cont/10", "/0/new/10"}));
    for (const TReportStorer* storer : {&more, &fewer}) {
        // Writing, reading and writing again gives the same bytes, so the mended form is stable.
        const std::vector<uint8_t> once = Bytes(*storer);
        EXPECT_EQ(Bytes(Read(once)), once);
        TRichEdit edit;
        // Rendering such a mended storer must not throw.
        storer->Render(&edit);
    }
}

TEST(ReportStorerTest, AppendCopiesTheOtherItemsInOrder) {
    TReportStorer storer = TwoItems();
    const TReportStorer copy = storer;
    storer.Append(copy);
    EXPECT_EQ(Items(storer), (std::vector<std::string>{"A/1/new/16", "b/0/cont/10", "A/1/new/16", "b/0/cont/10"}));
    storer.Append(TReportStorer());
    EXPECT_EQ(storer.Count(), 4);
    // Appending itself doubles the count once, from 4 to 8, and does not also copy the items added
    // during the append.
    storer.Append(storer);
    EXPECT_EQ(storer.Count(), 8);
    EXPECT_EQ(Items(copy), (std::vector<std::string>{"A/1/new/16", "b/0/cont/10"}));
}

TEST(ReportStorerTest, ShowInWindowShowsTheItemsFromTheirStartWithOKFirstInTheTabOrder) {
    QString text;
    QStringList order;
    int caret = -1;
    vorntest::TModalDriver driver([&](QDialog& window) {
        EXPECT_STREQ(window.metaObject()->className(), "vorn::plugin::TReportStorerForm");
        EXPECT_EQ(window.windowTitle(), "Win Collection History");
        // The tab order is captured while the form is shown, for comparison after it has closed.
        order = vorntest::TabOrder(window);
        const auto* edit = vorntest::Child<QTextEdit>(window, "TextRichEdit");
        text = edit->toPlainText();
        caret = edit->textCursor().position();
        vorntest::Child<QPushButton>(window, "OKButton")->click();
    });
    TwoItems().ShowInWindow();
    EXPECT_TRUE(driver.Ran());
    EXPECT_FALSE(driver.ForcedClose());
    EXPECT_EQ(order, QStringList({"OKButton", "TextRichEdit"}));
    // AddLine's item ends with a break, so b lands on the next line even though it continues a
    // paragraph.
    EXPECT_EQ(text, "A\nb");
    EXPECT_EQ(caret, 0);
}

TEST(ReportStorerTest, RenderingContinuesOrStartsALineByTheControlsEnd) {
    const struct {
        const char* what;
        const char* before;  // the control's text
        std::string runs;
    } cases[] = {
        // A line added to an empty control ends with its break.
        {"an empty control: the first item on the first line", "", "{16B}A\r\n{10}b"},
        {"a text ending with a break: the first item continues the empty last line", "Host\r\n",
         "{10}Host\r\n{16B}A{10}b"},
        {"a text without a final break: the first item on a new line", "Host", "{10}Host\r\n{16B}A{10}b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TRichEdit edit;
        // The control's existing text decides whether the first item goes on the current line or a
        // new one.
        edit.SetText(c.before);
        TwoItems().Render(&edit);
        // Each run is written with its size and a B when bold before its text, as the case strings
        // show.
        EXPECT_EQ(Runs(edit), c.runs);
    }
    // A first item that continues its line still starts a new one after text
    // without a break, and one that starts a line continues after a break.
    TReportStorer continued;
    continued.AddText("x", 0, 10);
    TRichEdit edit;
    edit.SetText("Host");
    // "Host" has no final break, so even a continuing item goes on a new line.
    continued.Render(&edit);
    EXPECT_EQ(edit.Text(), AnsiString("Host\r\nx"));
    TReportStorer line;
    line.AddLine("y", 0, 10);
    edit.SetText("Host\r\n");
    // After "Host\r\n", an item that starts a line goes straight onto the empty last line and adds
    // no second break.
    line.Render(&edit);
    EXPECT_EQ(edit.Text(), AnsiString("Host\r\ny"));
    // Nothing to render leaves the control as it is.
    TReportStorer().Render(&edit);
    EXPECT_EQ(edit.Text(), AnsiString("Host\r\ny"));
}

}  // namespace
