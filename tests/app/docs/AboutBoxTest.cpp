// The about box: the program's own picture decoded from its JPEG resource,
// the version, the maker's notice, the link, and the games with their
// versions.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "app/AboutUnit.h"
#include "model/Game.h"
#include "platform/Jpeg.h"
#include "platform/Messages.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/ReportTestSupport.h"

using namespace vorntest;

// Checks the about box against its own resources and hooks. The picture resource is decoded once
// directly through TJPEGImage and once by the box itself, and the two results must agree.
// TAboutBox keeps static settings that outlive any one box: the picture resource name and the URL
// opener. Each test that changes them sets them back before it ends. The game list is filled by
// FillAboutBox on a box the test owns, and by ShowAboutBox on the modal path, which the WhenShown
// callback closes.
TEST(AboutBox, ShowsTheProgramsPicture) {
    // The resource is a JPEG picture that the program's decoder reads.
    TAboutBox box;
    QFile resource(":/vorn/1012");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    ASSERT_GT(bytes.size(), 2);
    // The first two bytes must be the JPEG start-of-image marker, so a wrong resource fails here
    // before the decoder is blamed.
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xD8);
    TJPEGImage jpeg;
    ASSERT_TRUE(jpeg.LoadFromMemory(bytes.constData(), static_cast<size_t>(bytes.size()))) << jpeg.LastError().c_str();
    EXPECT_EQ(jpeg.Width(), 128);
    EXPECT_EQ(jpeg.Height(), 128);

    // The box decodes the same default resource when it is built, so its picture and the label's
    // pixmap must match the 128 by 128 read directly above.
    ASSERT_FALSE(box.Picture().Empty());
    EXPECT_EQ(box.Picture().Width(), 128);
    EXPECT_EQ(box.Picture().Height(), 128);
    EXPECT_EQ(box.ProgramIcon->pixmap().size(), QSize(128, 128));
    EXPECT_EQ(box.ProgramIcon->size(), QSize(128, 128));
    // Its ground is a dark green.
    const QColor corner = box.Picture().Image().pixelColor(2, 2);
    // Green must beat red by more than 30 and lightness must stay under 110, which a light or grey
    // ground would fail.
    EXPECT_GT(corner.green(), corner.red() + 30);
    EXPECT_LT(corner.lightness(), 110);
}

TEST(AboutBox, WithoutThePictureResourceOpensWithoutAPictureOrAnError) {
    ScriptedMessages messages;
    // The resource name is static and read when a box is built, so it is set before each box and
    // cleared at the end, where later boxes in the run would otherwise inherit a missing name.
    TAboutBox::SetPictureResource(":/vorn/no-such-picture");
    {
        TAboutBox box;
        EXPECT_TRUE(box.Picture().Empty());
        EXPECT_TRUE(box.ProgramIcon->pixmap().isNull());
    }
    // Bytes that are no JPEG picture: the same.
    TAboutBox::SetPictureResource(":/vorn/1000-not-here");
    {
        TAboutBox box;
        EXPECT_TRUE(box.Picture().Empty());
    }
    TAboutBox::SetPictureResource(QString());
    // ScriptedMessages records every message box, so an empty list shows that a missing or
    // unreadable picture raised no error.
    EXPECT_TRUE(messages.shown.empty());
}

TEST(AboutBox, ListsTheGamesWithTheirVersionsAndOpensTheLink) {
    TProgramFolder folder;
    const AnsiString first = folder.Install("Test", "Test.dll");
    const AnsiString second = folder.Install("Test", "Other.dll");
    std::vector<vorn::TGame> games;
    games.emplace_back(first, 0x01022501u);
    games.emplace_back(second, 0x02001F0Au);

    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Vorn"));
    // The expected lines pair each packed version with its dotted form, e.g. 0x02001F0A becomes
    // 2.0.1.15.10, and the memo keeps the order of the games vector.
    FillAboutBox(box, games);
    EXPECT_EQ(box.Label7->text(), QStringLiteral("Version : 1.2"));
    EXPECT_EQ(box.Label8->text(), QStringLiteral("Made by Halvane Software"));
    EXPECT_EQ(box.GameDetailsMemo->toPlainText(),
              QStringLiteral("Test Game, version 1.2.2.5.1\nTest Game, version 2.0.1.15.10"));
    EXPECT_TRUE(box.GameDetailsMemo->isReadOnly());
    EXPECT_EQ(AboutGameLine(games[1]), AnsiString("Test Game, version 2.0.1.15.10"));

    QUrl opened;
    // The opener is a static hook, so the test sees the URL without opening a browser, and it is
    // reset to empty before the test ends.
    TAboutBox::SetUrlOpener([&](const QUrl& url) { opened = url; });
    box.show();
    // Emitting linkActivated directly stands in for a click on the label's link.
    emit box.Label9->linkActivated(box.Label9->text());
    EXPECT_EQ(opened, QUrl(QString::fromLatin1(TAboutBox::WebAddress)));
    EXPECT_TRUE(box.isVisible());  // the box stays open
    EXPECT_TRUE(box.Label9->text().contains(QString::fromLatin1(TAboutBox::WebAddress)));
    EXPECT_EQ(box.Label9->cursor().shape(), Qt::PointingHandCursor);
    TAboutBox::SetUrlOpener({});

    // ShowAboutBox runs the box modally, so the OK click must be queued with WhenShown before the
    // call, or the call would not return.
    WhenShown<TAboutBox>([](TAboutBox* b) { b->OKButton->click(); });
    ShowAboutBox(games);
}
