/*
 * Implements TRichEdit over a QTextDocument it owns, translating between text positions (a CR LF
 * break counts as two) and document positions (a break counts as one). The cursor_ member holds
 * the selection. PullSelection copies the attached edit's caret into it before reads, and
 * PushSelection sends changes back to the edit. insertFormat_ holds the attributes the next
 * insertion takes: it is recomputed from the neighbouring character whenever the selection
 * changes, and the TTextAttributes setters merge into it. Text leaves as one Windows-1252 byte per
 * UTF-16 unit, and RichText walks blocks and fragments through RtfWriter, which writes only the
 * control words that differ from the previous run.
 */
#include "platform/RichEdit.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/Printer.h"
#include "platform/Streams.h"

namespace {

constexpr int kMinPoints = 1;
// The largest size a character format can hold: 32767 twips.
constexpr int kMaxPoints = 1638;
// The starting size of the document's default font, and the size PointsOf answers when a font has
// neither a point nor a pixel size.
constexpr int kFallbackPoints = 10;
const char* const kDefaultFace = "MS Sans Serif";

// For example, 0 becomes 1 and 2000 becomes 1638.
int ClampPoints(int points) { return std::clamp(points, kMinPoints, kMaxPoints); }

// One byte per UTF-16 unit, so lengths in bytes stay document lengths.
// A soft line break (only a foreign change of the document makes one)
// reads as a line feed; anything without a Windows-1252 byte as '?'.
std::string ToAnsiBytes(QStringView text) {
    std::string out;
    // Each UTF-16 unit yields exactly one byte, so the input size is the output size.
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        const char16_t unit = ch.unicode();
        unsigned char byte = '?';
        if (unit == QChar::LineSeparator)
            byte = '\n';
        else if (!UnicodeToCp1252(unit, byte))
            byte = '?';
        out += static_cast<char>(byte);
    }
    return out;
}

// Text going in ends at its first zero byte, as a control's text does.
AnsiString UpToZero(const AnsiString& text) {
    // Searches the raw string because AnsiString can hold embedded zeros: "AB\0CD" becomes "AB".
    const size_t zero = text.str().find('\0');
    if (zero == std::string::npos) return text;
    return AnsiString(text.str().substr(0, zero));
}

// Red goes to the low byte: QColor(0x12, 0x34, 0x56) gives 0x00563412.
TColor ToTColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
           (static_cast<TColor>(c.blue()) << 16);
}

// Reverses ToTColor; the top byte of c is ignored.
QColor ToQColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// SetName and SetFont set the family list, so its first entry is preferred; family() serves when
// the list is empty.
QString FaceOf(const QFont& font) {
    const QStringList families = font.families();
    return families.isEmpty() ? font.family() : families.first();
}

// Point sizes are rounded to whole points; pixel sizes are converted at the screen resolution, so
// 16 pixels at 96 per inch give 12 points.
int PointsOf(const QFont& font) {
    if (font.pointSizeF() > 0) return static_cast<int>(std::lround(font.pointSizeF()));
    if (font.pixelSize() > 0) return MulDiv(font.pixelSize(), 72, TRichEdit::ScreenPixelsPerInch());
    return kFallbackPoints;
}

}  // namespace

// Shift+Enter would make a soft line break, which the CR LF text model has
// no place for: it becomes a plain Enter.
class TRichEdit::EditFilter : public QObject {
public:
    // The copy without Shift goes back to the same object and passes this filter again, where it
    // is let through as a plain Enter; returning true swallows the original.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            !(key->modifiers() & Qt::ShiftModifier))
            return false;
        QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ShiftModifier, key->text(),
                        key->isAutoRepeat(), static_cast<ushort>(key->count()));
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

// ---- TTextAttributes ----

AnsiString TTextAttributes::Name() const {
    // Reads the insertion attributes, resolved against the control's font so that properties the
    // text does not set come from the font.
    return AnsiString::FromQString(FaceOf(owner_.ResolvedFont(owner_.SelectionFormat())));
}

void TTextAttributes::SetName(const AnsiString& face) {
    // An empty face leaves the face unchanged.
    if (face.IsEmpty()) return;
    QTextCharFormat change;
    change.setFontFamilies(QStringList{UpToZero(face).ToQString()});
    owner_.MergeFormat(change);
}

int TTextAttributes::Size() const { return PointsOf(owner_.ResolvedFont(owner_.SelectionFormat())); }

void TTextAttributes::SetSize(int points) {
    QTextCharFormat change;
    // SetSize(0) sets 1 point, SetSize(5000) sets 1638.
    change.setFontPointSize(ClampPoints(points));
    owner_.MergeFormat(change);
}

// At 96 per inch, 12 points give MulDiv(12, 96, 72) = 16 pixels.
int TTextAttributes::Height() const { return MulDiv(Size(), TRichEdit::ScreenPixelsPerInch(), 72); }

// At 96 per inch, 16 pixels become 12 points.
void TTextAttributes::SetHeight(int pixels) { SetSize(MulDiv(pixels, 72, TRichEdit::ScreenPixelsPerInch())); }

TFontStyles TTextAttributes::Style() const {
    const QFont font = owner_.ResolvedFont(owner_.SelectionFormat());
    TFontStyles styles = 0;
    if (font.bold()) styles |= fsBold;
    if (font.italic()) styles |= fsItalic;
    if (font.underline()) styles |= fsUnderline;
    if (font.strikeOut()) styles |= fsStrikeOut;
    return styles;
}

void TTextAttributes::SetStyle(TFontStyles styles) {
    QTextCharFormat change;
    // All four styles are written on every call, so SetStyle(fsBold) also clears italic, underline
    // and strike-out across the selection.
    change.setFontWeight((styles & fsBold) ? QFont::Bold : QFont::Normal);
    change.setFontItalic((styles & fsItalic) != 0);
    change.setFontUnderline((styles & fsUnderline) != 0);
    change.setFontStrikeOut((styles & fsStrikeOut) != 0);
    owner_.MergeFormat(change);
}

TColor TTextAttributes::Color() const {
    const QTextCharFormat format = owner_.SelectionFormat();
    // A format without a foreground brush has no colour of its own.
    if (!format.hasProperty(QTextFormat::ForegroundBrush)) return clBlack;
    return ToTColor(format.foreground().color());
}

void TTextAttributes::SetColor(TColor color) {
    QTextCharFormat change;
    // Only the RGB bytes reach the format.
    change.setForeground(ToQColor(color & 0xFFFFFF));
    owner_.MergeFormat(change);
}

// ---- TRichEditLines ----

int TRichEditLines::Add(const AnsiString& text) {
    // Lines counted before the insertion keep their indexes. For example, "A" plus Add("B") gives
    // A and B, and the answer is 1; "A" CR LF plus Add("B") gives "A\r\nB\r\n", again with B at 1.
    const int first = Count();
    // Resets the insertion attributes to those of the character before the end, unless the caret
    // was already an empty selection there.
    owner_.CaretToEnd();
    const AnsiString line = UpToZero(text);
    // Places the break so exactly one break separates the old last line from the new text.
    if (owner_.GetTextLen() == 0 || owner_.EndsWithBreak())
        owner_.Insert(line + "\r\n");
    else
        owner_.Insert("\r\n" + line);
    return first;
}

int TRichEditLines::Count() const {
    int count = owner_.doc_->blockCount();
    // An empty document has one block, so it counts 0; "A" CR LF has two blocks with an empty last
    // one, so it counts 1.
    if (owner_.GetTextLen() == 0 || owner_.EndsWithBreak()) --count;
    return count;
}

AnsiString TRichEditLines::Strings(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    // A block's text excludes its paragraph break.
    return AnsiString(ToAnsiBytes(owner_.doc_->findBlockByNumber(index).text()));
}

void TRichEditLines::Clear() { owner_.Clear(); }

// ---- TRichEdit ----

TRichEdit::TRichEdit()
    : doc_(std::make_unique<QTextDocument>()),
      filter_(std::make_unique<EditFilter>()),
      lines_(*this),
      selAttributes_(*this) {
    // History is kept only while an edit is attached; AttachTo switches it on.
    doc_->setUndoRedoEnabled(false);
    doc_->setDefaultFont(QFont(QString::fromLatin1(kDefaultFace), kFallbackPoints));
    // The cursor must bind to the owned document, so it is created after doc_.
    cursor_ = QTextCursor(doc_.get());
    ResetInsertFormat();
}

TRichEdit::~TRichEdit() { AttachTo(nullptr); }

void TRichEdit::AttachTo(QTextEdit* edit) {
    // Re-attaching the same edit does nothing, so its font is not applied again.
    if (edit_ == edit) return;
    if (edit_) {
        edit_->removeEventFilter(filter_.get());
        // The old edit gets a fresh document parented to itself, so it no longer shows or edits
        // this one.
        if (edit_->document() == doc_.get()) edit_->setDocument(new QTextDocument(edit_));
    }
    edit_ = edit;
    if (!edit) {
        doc_->setUndoRedoEnabled(false);
        return;
    }
    const QFont font = edit->font();
    // The edit's font becomes the control's default font before the document is shown.
    SetFont(AnsiString::FromQString(FaceOf(font)), PointsOf(font));
    edit->setDocument(doc_.get());
    edit->setAcceptRichText(false);
    edit->installEventFilter(filter_.get());
    doc_->setUndoRedoEnabled(true);
    // Shows this control's current selection in the newly attached edit.
    PushSelection();
}

QTextEdit* TRichEdit::AttachedEdit() const { return edit_.data(); }

void TRichEdit::SetFont(const AnsiString& face, int points) {
    // Starting from the current default font keeps its other properties; an empty face keeps the
    // face.
    QFont font = doc_->defaultFont();
    if (!face.IsEmpty()) font.setFamilies(QStringList{UpToZero(face).ToQString()});
    font.setPointSize(ClampPoints(points));
    doc_->setDefaultFont(font);
}

AnsiString TRichEdit::FontName() const { return AnsiString::FromQString(FaceOf(doc_->defaultFont())); }

int TRichEdit::FontSize() const { return PointsOf(doc_->defaultFont()); }

void TRichEdit::Clear() { SetText(AnsiString()); }

AnsiString TRichEdit::Text() const {
    std::string out;
    out.reserve(static_cast<size_t>(GetTextLen()));
    for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
        // The separator goes before every block but the first, so blocks "A" and "" give "A\r\n".
        if (block != doc_->begin()) out += "\r\n";
        out += ToAnsiBytes(block.text());
    }
    return AnsiString(std::move(out));
}

void TRichEdit::SetText(const AnsiString& text) {
    cursor_.beginEditBlock();
    cursor_.select(QTextCursor::Document);
    cursor_.removeSelectedText();
    // Resetting the block and character formats of the remaining empty block keeps old formatting
    // out of the new text.
    cursor_.setBlockFormat(QTextBlockFormat());
    cursor_.setBlockCharFormat(QTextCharFormat());
    // An empty format lets the new text take the control's font.
    cursor_.insertText(UpToZero(text).ToQString(), QTextCharFormat());
    cursor_.endEditBlock();
    // A new text starts a new history: undo must not bring the old one back.
    doc_->clearUndoRedoStacks();
    cursor_.setPosition(0);
    // With the caret at 0, the insertion attributes come from the first character, or from the
    // first block when the text is empty.
    ResetInsertFormat();
    PushSelection();
}

// characterCount includes the final paragraph separator, hence the -1; each break between blocks
// adds one more. For "A\r\nB", 4 - 1 + 1 = 4.
int TRichEdit::GetTextLen() const { return (doc_->characterCount() - 1) + (doc_->blockCount() - 1); }

int TRichEdit::DocEnd() const { return doc_->characterCount() - 1; }

// A block's number is the count of breaks before it: doc position 2 (the B of "A", "B") is in
// block 1, which gives text position 3.
int TRichEdit::FromDoc(int docPos) const { return docPos + doc_->findBlock(docPos).blockNumber(); }

// Example with "A\r\nB": text position 1 maps to doc 1 (before the break); 2 (between CR and LF)
// finds block 0, offset 2, capped at 1 + 1, so doc 2, after the break.
int TRichEdit::ToDoc(int textPos) const {
    textPos = std::clamp(textPos, 0, GetTextLen());
    // The last block whose start (in text positions) is at or before textPos.
    int lo = 0;
    int hi = doc_->blockCount() - 1;
    while (lo < hi) {
        // Rounding mid up makes lo = mid always progress, so the loop ends.
        const int mid = lo + (hi - lo + 1) / 2;
        const QTextBlock block = doc_->findBlockByNumber(mid);
        if (block.position() + mid <= textPos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc_->findBlockByNumber(lo);
    const int offset = textPos - (block.position() + lo);
    const int textLength = block.length() - 1;
    // Past the CR of the break: after the break.
    const int docPos = block.position() + std::min(offset, textLength + 1);
    return std::min(docPos, DocEnd());
}

void TRichEdit::PullSelection() const {
    // edit_ is a QPointer, so a destroyed edit reads as null here.
    if (!edit_ || edit_->document() != doc_.get()) return;
    const QTextCursor shown = edit_->textCursor();
    // An unchanged selection keeps insertFormat_, so attributes set at an empty caret survive
    // reads.
    if (shown.anchor() == cursor_.anchor() && shown.position() == cursor_.position()) return;
    // Anchor first, then the position with KeepAnchor, so the direction of the user's selection is
    // kept.
    cursor_.setPosition(shown.anchor());
    cursor_.setPosition(shown.position(), QTextCursor::KeepAnchor);
    ResetInsertFormat();
}

void TRichEdit::PushSelection() const {
    if (!edit_ || edit_->document() != doc_.get()) return;
    const QTextCursor shown = edit_->textCursor();
    // Sets the edit's cursor only when it differs from this control's selection.
    if (shown.anchor() != cursor_.anchor() || shown.position() != cursor_.position()) edit_->setTextCursor(cursor_);
}

void TRichEdit::SetDocSelection(int anchor, int position) {
    // Pulling first compares against the caret as the user left it.
    PullSelection();
    // An unchanged selection returns before the insertion attributes are reset.
    if (cursor_.anchor() == anchor && cursor_.position() == position) return;
    cursor_.setPosition(anchor);
    cursor_.setPosition(position, QTextCursor::KeepAnchor);
    ResetInsertFormat();
    PushSelection();
}

QTextCharFormat TRichEdit::FormatOfCharAt(int docPos) const {
    // A paragraph break's format is kept as the next block's char format.
    const QTextBlock next = doc_->findBlock(docPos + 1);
    // When docPos is a paragraph break, the next block starts at docPos + 1 and holds the break's
    // format.
    if (next.isValid() && next.position() == docPos + 1) return next.charFormat();
    QTextCursor at(doc_.get());
    // A cursor reports the format of the character to its left, here the one at docPos.
    at.setPosition(docPos + 1);
    return at.charFormat();
}

QTextCharFormat TRichEdit::FormatBefore(int docPos) const {
    // The character before the caret; at 0, the first character when there is one, else the first
    // block's format.
    if (docPos > 0) return FormatOfCharAt(docPos - 1);
    if (DocEnd() > 0) return FormatOfCharAt(0);
    return doc_->begin().charFormat();
}

void TRichEdit::ResetInsertFormat() const {
    // A selection takes its first character's format; an empty caret takes the character before
    // it.
    insertFormat_ = cursor_.hasSelection() ? FormatOfCharAt(cursor_.selectionStart()) : FormatBefore(cursor_.position());
}

void TRichEdit::Insert(const AnsiString& text) {
    PullSelection();
    // One edit block makes the insertion a single undo step.
    cursor_.beginEditBlock();
    // Replaces any selection and leaves the caret after the new text.
    cursor_.insertText(UpToZero(text).ToQString(), insertFormat_);
    cursor_.endEditBlock();
    PushSelection();
}

void TRichEdit::CaretToEnd() {
    const int end = DocEnd();
    SetDocSelection(end, end);
}

// A last block of length 1 holds only its separator: an empty paragraph after a final break.
bool TRichEdit::EndsWithBreak() const { return doc_->blockCount() > 1 && doc_->lastBlock().length() == 1; }

void TRichEdit::MergeFormat(const QTextCharFormat& change) {
    PullSelection();
    // Only a non-empty selection is reformatted; the insertion attributes always take the change,
    // so the getters read it back.
    if (cursor_.hasSelection()) cursor_.mergeCharFormat(change);
    insertFormat_.merge(change);
}

QTextCharFormat TRichEdit::SelectionFormat() const {
    // Pulling first lets a caret move by the user reset the insertion attributes before they are
    // read.
    PullSelection();
    return insertFormat_;
}

QFont TRichEdit::ResolvedFont(const QTextCharFormat& format) const {
    // resolve fills every property the format leaves unset from the default font.
    return format.font().resolve(doc_->defaultFont());
}

int TRichEdit::SelStart() const {
    PullSelection();
    return FromDoc(cursor_.selectionStart());
}

void TRichEdit::SetSelStart(int start) {
    const int pos = ToDoc(start);
    SetDocSelection(pos, pos);
}

int TRichEdit::SelLength() const {
    PullSelection();
    // Converting both ends counts each break inside the selection as two.
    return FromDoc(cursor_.selectionEnd()) - FromDoc(cursor_.selectionStart());
}

void TRichEdit::SetSelLength(int length) { Select(SelStart(), length); }

void TRichEdit::Select(int start, int length) {
    start = std::clamp(start, 0, GetTextLen());
    // With a text length of 4, Select(3, 10) ends at 4, and a negative length gives 0.
    const int end = start + std::clamp(length, 0, GetTextLen() - start);
    SetDocSelection(ToDoc(start), ToDoc(end));
}

void TRichEdit::SelectAll() { SetDocSelection(0, DocEnd()); }

// SubString is 1-based, hence the +1.
AnsiString TRichEdit::SelText() const { return Text().SubString(SelStart() + 1, SelLength()); }

void TRichEdit::SetSelText(const AnsiString& text) { Insert(text); }

bool TRichEdit::Modified() const { return doc_->isModified(); }

void TRichEdit::SetModified(bool modified) { doc_->setModified(modified); }

std::unique_ptr<QTextDocument> TRichEdit::CloneDocument() const { return std::unique_ptr<QTextDocument>(doc_->clone()); }

// qGuiApp is null without a GUI application; a screen answering under 0.5 per inch also falls back
// to 96.
int TRichEdit::ScreenPixelsPerInch() {
    if (qGuiApp) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
            if (dpi > 0) return dpi;
        }
    }
    return 96;
}

// ---- rich text output ----

namespace {

// The attributes last written to the body; the defaults match the header that the constructor
// writes.
struct RtfState {
    int font = 0;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;  // 0: the reader's automatic colour
};

// Braces and backslash are escaped, tab becomes \tab, a line feed (from a soft break) becomes
// \line, and other control or non-ASCII bytes become hex escapes: 0xE9 becomes \'e9.
void AppendRtfByte(std::string& out, unsigned char byte) {
    static const char kHex[] = "0123456789abcdef";
    if (byte == '\\' || byte == '{' || byte == '}') {
        out += '\\';
        out += static_cast<char>(byte);
    } else if (byte == '\t') {
        out += "\\tab ";
    } else if (byte == '\n') {
        out += "\\line ";
    } else if (byte < 0x20 || byte >= 0x80) {
        out += "\\'";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    } else {
        out += static_cast<char>(byte);
    }
}

class RtfWriter {
public:
    // Font 0 is the default face; 10 points give \fs20, since RTF sizes are half points.
    explicit RtfWriter(const QFont& defaultFont) : defaultFont_(defaultFont) {
        fonts_.push_back(FaceOf(defaultFont));
        state_.halfPoints = 2 * PointsOf(defaultFont);
        body_ = "\\pard\\f0\\fs" + std::to_string(state_.halfPoints) + " ";
    }

    void Run(const QTextCharFormat& format, QStringView text) {
        Switch(format);
        for (unsigned char byte : ToAnsiBytes(text)) AppendRtfByte(body_, byte);
    }

    void Break(const QTextCharFormat& format) {
        Switch(format);
        // Switching first lets the break carry its own attributes.
        body_ += "\\par\r\n";
    }

    // The font and colour tables are written only now, because runs add entries while the body is
    // built.
    std::string Finish() const {
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (size_t i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
            for (unsigned char byte : ToAnsiBytes(fonts_[i]))
                if (byte != ';') AppendRtfByte(out, byte);
            out += ";}";
        }
        // The leading ";" is entry 0, the automatic colour, which is why colour indexes start at
        // 1.
        out += "}{\\colortbl ;";
        for (TColor c : colors_)
            out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
                   std::to_string((c >> 16) & 0xFF) + ";";
        out += "}\r\n";
        out += body_;
        out += "}\r\n";
        return out;
    }

private:
    // Builds the full state of the run, then writes only the changed control words, followed by
    // one space so that the text cannot run into the last word.
    void Switch(const QTextCharFormat& format) {
        const QFont font = format.font().resolve(defaultFont_);
        RtfState next;
        next.font = FontIndex(FaceOf(font));
        next.halfPoints = 2 * ClampPoints(PointsOf(font));
        next.bold = font.bold();
        next.italic = font.italic();
        next.underline = font.underline();
        next.strike = font.strikeOut();
        next.color = format.hasProperty(QTextFormat::ForegroundBrush)
                         ? ColorIndex(ToTColor(format.foreground().color()))
                         : 0;
        std::string words;
        if (next.font != state_.font) words += "\\f" + std::to_string(next.font);
        if (next.halfPoints != state_.halfPoints) words += "\\fs" + std::to_string(next.halfPoints);
        if (next.bold != state_.bold) words += next.bold ? "\\b" : "\\b0";
        if (next.italic != state_.italic) words += next.italic ? "\\i" : "\\i0";
        if (next.underline != state_.underline) words += next.underline ? "\\ul" : "\\ulnone";
        if (next.strike != state_.strike) words += next.strike ? "\\strike" : "\\strike0";
        if (next.color != state_.color) words += "\\cf" + std::to_string(next.color);
        if (!words.empty()) body_ += words + " ";
        state_ = next;
    }

    // Looks up the face by linear search; a new face is appended and gets the next index.
    int FontIndex(const QString& face) {
        for (size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == face) return static_cast<int>(i);
        fonts_.push_back(face);
        return static_cast<int>(fonts_.size() - 1);
    }

    // 1-based, skipping the automatic entry: the first colour used is written as \cf1.
    int ColorIndex(TColor color) {
        for (size_t i = 0; i < colors_.size(); ++i)
            if (colors_[i] == color) return static_cast<int>(i + 1);
        colors_.push_back(color);
        return static_cast<int>(colors_.size());
    }

    QFont defaultFont_;
    std::vector<QString> fonts_;
    std::vector<TColor> colors_;
    RtfState state_;
    std::string body_;
};

}  // namespace

AnsiString TRichEdit::RichText() const {
    RtfWriter writer(doc_->defaultFont());
    for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Each fragment is a run of one character format.
            if (fragment.isValid()) writer.Run(fragment.charFormat(), fragment.text());
        }
        // The break takes its own attributes, which set the empty line's height.
        const QTextBlock next = block.next();
        // Every block but the last is followed by a break, so no \par ends the text.
        if (next.isValid()) writer.Break(next.charFormat());
    }
    return AnsiString(writer.Finish());
}

void TRichEdit::SaveToFile(const AnsiString& fileName, bool plainText) const {
    // Plain text leaves the program for people's editors: UTF-8, with the
    // control's CR LF line ends. Rich text names its own code page.
    const std::string content = plainText ? Text().ToUtf8() : RichText().str();
    WriteFileAtomically(fileName, content.data(), static_cast<int64_t>(content.size()));
}
