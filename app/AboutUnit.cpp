/*
 * Builds and shows the about dialog. The constructor wires the generated form's widgets, decodes
 * the picture from a Qt resource through a JPEG decoder into a bitmap, and turns Label9 into a
 * link. Two function-local statics, the picture path and the link opener, are shared by every box;
 * tests replace them through the static setters before a box is made. FillAboutBox appends the
 * version, the maker's notice and one line per game to a box, and ShowAboutBox makes, fills and
 * runs one modally.
 */
#include "app/AboutUnit.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "app/DialogFrame.h"
#include "app/OptionFormSupport.h"
#include "model/Game.h"
#include "platform/Jpeg.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "ui_AboutUnit.h"

const char* const TAboutBox::WebAddress = "https://www.halvane-software.example/vorn/";
const char* const ProgramVersionText = "1.2";
const char* const MakersNotice = "Halvane Software";

namespace {

const char* const kPictureResource = ":/vorn/1012";

// Empty until SetPictureResource names a path; LoadPicture then falls back to kPictureResource.
QString& PictureResource() {
    static QString path;
    return path;
}

// Empty until SetUrlOpener installs a function; Label9Click falls back to the desktop's handler
// then.
std::function<void(const QUrl&)>& UrlOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}

}  // namespace

// The picture is compiled into a static library: its resources are
// registered once, by hand.
static void InitAboutResources() {
    // Every constructor calls this, and the flag makes each call after the first return at once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Q_INIT_RESOURCE(About);
}

void TAboutBox::SetPictureResource(const QString& path) { PictureResource() = path; }

void TAboutBox::SetUrlOpener(std::function<void(const QUrl&)> opener) { UrlOpener() = std::move(opener); }

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TAboutBox>()) {
    // The resources must be registered before LoadPicture reads the picture below.
    InitAboutResources();
    ui->setupUi(this);
    CentreOnScreen(this);
    // The public pointers point at the form's widgets so that FillAboutBox and tests can reach
    // them without the generated class; the dialog owns the widgets.
    ProgramIcon = ui->ProgramIcon;
    Label5 = ui->Label5;
    Label7 = ui->Label7;
    Label8 = ui->Label8;
    Label9 = ui->Label9;
    Label10 = ui->Label10;
    GameDetailsMemo = ui->GameDetailsMemo;
    OKButton = ui->OKButton;
    SetDialogFrame(this);
    // OK ends the box with 1, the same code that reject gives.
    connect(OKButton, &QPushButton::clicked, this, [this] { done(1); });
    connect(Label9, &QLabel::linkActivated, this, [this] { Label9Click(); });

    // When the resource cannot be opened or decoded, LoadPicture returns early and the label keeps
    // its design.
    LoadPicture();
    const QString address = QString::fromLatin1(WebAddress);
    // The address goes into rich text twice, as href and as the shown text, so it is HTML-escaped;
    // arg fills both %1 markers.
    Label9->setText(QStringLiteral("<a href=\"%1\" style=\"color: blue; text-decoration: underline;\">%1</a>")
                        .arg(address.toHtmlEscaped()));
    Label9->setCursor(Qt::PointingHandCursor);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::LoadPicture() {
    const QString path = PictureResource().isEmpty() ? QString::fromLatin1(kPictureResource) : PictureResource();
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = resource.readAll();
    // The bytes are copied into a memory stream and rewound to 0, so the decoder reads from the
    // first byte and not from the end the write left.
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    TJPEGImage jpeg;
    // On a decode failure picture_ stays empty, which is what Picture() reports.
    if (!jpeg.LoadFromStream(stream)) return;
    jpeg.AssignTo(picture_);
    ProgramIcon->setPixmap(QPixmap::fromImage(picture_.Image()));
    // The label is sized to the decoded picture's width and height in pixels.
    ProgramIcon->setFixedSize(picture_.Width(), picture_.Height());
}

void TAboutBox::Label9Click() {
    const QUrl url(QString::fromLatin1(WebAddress));
    // An installed opener takes precedence over the desktop services.
    if (UrlOpener())
        UrlOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

int TAboutBox::exec() { return vornforms::ModalResult(QDialog::exec()); }

// Escape and the close box end the box as OK does: it asks nothing.
void TAboutBox::reject() { done(1); }

AnsiString AboutGameLine(const vorn::TGame& game) {
    return game.GetName() + ", version " + AnsiString(FormatVersionWord(game.GetVersion()));
}

void FillAboutBox(TAboutBox& box, const std::vector<vorn::TGame>& games) {
    // Both texts are appended to the label's current text, so filling the same box twice repeats
    // them.
    box.Label7->setText(box.Label7->text() + QString::fromLatin1(ProgramVersionText));
    box.Label8->setText(box.Label8->text() + QString::fromLatin1(MakersNotice));
    // One line per game, in the vector's order; an empty vector leaves the memo as designed.
    for (const vorn::TGame& game : games) box.GameDetailsMemo->appendPlainText(AboutGameLine(game).ToQString());
}

void ShowAboutBox(const std::vector<vorn::TGame>& games, QWidget* owner) {
    // The box lives on the stack and is destroyed when exec returns.
    TAboutBox box(owner);
    FillAboutBox(box, games);
    box.exec();
}
