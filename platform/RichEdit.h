// TRichEdit: the rich-edit control in which every report, the agreement and
// the plug-ins' parts of a gamble report are composed, then saved, printed or
// mailed.
//
// The content lives in a QTextDocument that the object owns, so a report can
// be composed without any window (the model and the plug-ins write into
// hidden controls). A form that shows the control keeps a QTextEdit from its
// .ui file and calls AttachTo(edit): the edit then shows and edits this same
// document, and its caret is this control's selection.
//
// The text model is the one the report writers count with:
// - the plain text has CR LF between paragraphs, and every position,
//   selection start and length counts such a break as two characters;
// - text goes in and comes out as Windows-1252 AnsiString; conversion to
//   Unicode happens here, at the document's edge;
// - a text that goes in holding CR LF, CR or LF becomes several paragraphs;
//   a zero byte ends a text that goes in (the rest is dropped);
// - a position inside a CR LF pair counts as after the break.
//
// Insertion attributes: SelAttributes() set while the selection is empty are
// the attributes the next insertion takes. Moving the caret (SelStart,
// SelLength, Select..., and the caret move that Lines().Add makes when the
// caret is not already an empty selection at the end) replaces them by the
// attributes of the character before the caret, a paragraph break included.
// So "caret to the end, set attributes, add or append" mixes fonts, and a
// heading restyled by selecting its line with the break hands its attributes
// on to the caret at the end until the writer sets the body attributes.
//
// The document is changed only through this class (Document() is for reading,
// layout and printing): the CR LF counting relies on that.
#pragma once

#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <cstdint>
#include <memory>

#include "platform/AnsiString.h"

class QTextDocument;
class QTextEdit;
class QObject;
class TRichEdit;

// A set of font styles, one bit each. The bits are those the report stores
// keep in their style byte, so a stored byte passes straight through.
enum TFontStyle : uint8_t {
    fsBold = 0x01,
    fsItalic = 0x02,
    fsUnderline = 0x04,
    fsStrikeOut = 0x08,
};
using TFontStyles = uint8_t;

// A colour as 0x00BBGGRR.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;

// The attributes of the selection (or, with an empty selection, of the next
// insertion). Reading a non-empty selection answers the attributes of its
// first character; setting one applies that one attribute to the whole
// selection and leaves the others of each run as they are.
class TTextAttributes {
public:
    AnsiString Name() const;
    void SetName(const AnsiString& face);
    // Points. Sizes are whole points from 1 to 1638; others are clamped.
    int Size() const;
    void SetSize(int points);
    // Screen pixels, converted to whole points at the screen's logical
    // resolution (rounded), as the framework does: a height does not survive
    // exactly (18 pixels at 96 per inch are 14 points, read back as 19).
    int Height() const;
    void SetHeight(int pixels);
    TFontStyles Style() const;
    void SetStyle(TFontStyles styles);
    // Text without a colour of its own is black.
    TColor Color() const;
    void SetColor(TColor color);

private:
    friend class TRichEdit;
    explicit TTextAttributes(TRichEdit& owner) : owner_(owner) {}
    TRichEdit& owner_;
};

// The control's paragraphs as a list of lines.
class TRichEditLines {
public:
    // Adds text as a new paragraph at the end: when the control is empty or
    // its text ends in a line break, text + CR LF is inserted at the end,
    // otherwise CR LF + text. A text holding line breaks adds several lines.
    // The caret is left at the end. Answers the index of the first new line.
    int Add(const AnsiString& text);
    // The paragraphs; an empty last paragraph after a final line break does
    // not count (so "A" + CR LF is one line, and an empty control none).
    int Count() const;
    // 0-based; out of range raises EListError.
    AnsiString Strings(int index) const;
    AnsiString operator[](int index) const { return Strings(index); }
    void Clear();

private:
    friend class TRichEdit;
    explicit TRichEditLines(TRichEdit& owner) : owner_(owner) {}
    TRichEdit& owner_;
};

class TRichEdit {
public:
    TRichEdit();
    ~TRichEdit();
    TRichEdit(const TRichEdit&) = delete;
    TRichEdit& operator=(const TRichEdit&) = delete;

    // Shows this control's document in edit (nullptr detaches). The edit's
    // own font becomes the control's font, it pastes plain text only, and
    // Shift+Enter makes a paragraph like Enter (the text model has no soft
    // line breaks). Undo is on while attached. The edit may be destroyed
    // before this object; this object detaches itself when destroyed.
    void AttachTo(QTextEdit* edit);
    QTextEdit* AttachedEdit() const;

    // The control's font: face and size of text that has none of its own.
    // Starts as "MS Sans Serif" 10 points.
    void SetFont(const AnsiString& face, int points);
    AnsiString FontName() const;
    int FontSize() const;

    // Empties the control; the insertion attributes go back to the font.
    void Clear();
    // The whole plain text, CR LF between paragraphs (none after the last).
    AnsiString Text() const;
    // Replaces everything by plain text in the control's font; caret at 0.
    void SetText(const AnsiString& text);
    // Length of Text(), without building it.
    int GetTextLen() const;

    TRichEditLines& Lines() { return lines_; }
    const TRichEditLines& Lines() const { return lines_; }

    // Selection in Text() positions. Setting the start collapses the
    // selection there; setting the length extends it from the start.
    // Positions are clamped to the text; a negative length counts as 0.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    void Select(int start, int length);
    void SelectAll();
    // The selected text; setting it replaces the selection (the insertion
    // attributes apply) and leaves the caret after the new text.
    AnsiString SelText() const;
    void SetSelText(const AnsiString& text);

    TTextAttributes& SelAttributes() { return selAttributes_; }
    const TTextAttributes& SelAttributes() const { return selAttributes_; }

    bool Modified() const;
    void SetModified(bool modified);

    // The content as rich text (RTF, Windows-1252) or as plain text.
    AnsiString RichText() const;
    // Writes the rich text (Windows-1252, as its header says) or the plain
    // text (UTF-8, lines ending in CR LF) to a file, through a temporary
    // file renamed into place (an existing file is never left half written).
    // Raises EWriteError when the file cannot be written.
    void SaveToFile(const AnsiString& fileName, bool plainText) const;

    // For layout, display and printing. Change the content only through
    // this class. CloneDocument() is a deep copy (content and font) that the
    // caller owns, for laying out on another device.
    QTextDocument* Document() { return doc_.get(); }
    const QTextDocument* Document() const { return doc_.get(); }
    std::unique_ptr<QTextDocument> CloneDocument() const;

    // The screen's logical pixels per inch (96 without a screen), the
    // resolution between Height and Size.
    static int ScreenPixelsPerInch();

private:
    friend class TTextAttributes;
    friend class TRichEditLines;
    class EditFilter;

    // Positions: "text" positions count CR LF as two, "doc" positions are
    // the document's, where a paragraph break is one.
    int ToDoc(int textPos) const;
    int FromDoc(int docPos) const;
    int DocEnd() const;
    // Brings the selection in from the attached edit when the user moved it.
    void PullSelection() const;
    void PushSelection() const;
    // Sets the selection (doc positions); a change of it resets the
    // insertion attributes.
    void SetDocSelection(int anchor, int position);
    QTextCharFormat FormatOfCharAt(int docPos) const;
    QTextCharFormat FormatBefore(int docPos) const;
    void ResetInsertFormat() const;
    // Inserts at the selection with the insertion attributes.
    void Insert(const AnsiString& text);
    void CaretToEnd();
    bool EndsWithBreak() const;
    // Applies a change to the selection and to the insertion attributes.
    void MergeFormat(const QTextCharFormat& change);
    QTextCharFormat SelectionFormat() const;
    QFont ResolvedFont(const QTextCharFormat& format) const;

    std::unique_ptr<QTextDocument> doc_;
    // Refreshed from the attached edit when its user moved the caret.
    mutable QTextCursor cursor_;
    mutable QTextCharFormat insertFormat_;
    QPointer<QTextEdit> edit_;
    std::unique_ptr<EditFilter> filter_;
    TRichEditLines lines_;
    TTextAttributes selAttributes_;
};
