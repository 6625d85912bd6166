/*
 * Tests TRichEdit through its own interface: adding and splitting lines, selection with CR LF
 * counted as two positions, character attributes, the steps report writers use, plain and RTF
 * output, document cloning, and attaching to a QTextEdit. Expected formatting is written as lists
 * of StyledRun. RunsOf reads the control one character at a time and merges equal neighbours with
 * AddRun. ReadRtf parses the RTF writer's output back into the same form, so the writer and the
 * control can be compared run for run. Heading, Bold and CaretToEnd replay the writers' calls in
 * the order they make them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/EditText.h"
#include "platform/Exception.h"
#include "platform/RichEdit.h"
#include "tests/support/TestSupport.h"

namespace {

// A stretch of text with one set of attributes. Paragraph breaks are part of
// the text ("\r\n") and carry their own attributes, so an empty line's size
// shows too.
struct StyledRun {
    std::string text;
    // Whole points, as SelAttributes().Size() reports them; R() and ReadRtf fill it the same way,
    // so runs from both sources compare.
    int size = 0;
    TFontStyles style = 0;
    TColor color = clBlack;
    std::string face;

    // Compares every attribute but not the text; AddRun uses this to decide whether a new piece
    // extends the last run.
    bool SameLook(const StyledRun& o) const {
        return size == o.size && style == o.style && color == o.color && face == o.face;
    }
    bool operator==(const StyledRun& o) const { return text == o.text && SameLook(o); }
};

// Prints a run for gtest failure messages, with CR and LF spelled out and bytes of 0x80 and above
// as \xHH, so the code page bytes and the break positions show up plainly in a diff.
std::ostream& operator<<(std::ostream& os, const StyledRun& r) {
    std::string shown;
    for (char c : r.text) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (static_cast<unsigned char>(c) >= 0x80) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            shown += hex;
        } else
            shown += c;
    }
    return os << "{\"" << shown << "\", " << r.size << "pt, style " << int(r.style) << ", colour " << r.color
              << ", " << r.face << "}";
}

// Merges a piece into the previous run when all four attributes match. This keeps both RunsOf and
// ReadRtf in the same normal form: the same formatting gives the same run list, however finely it
// was read.
void AddRun(std::vector<StyledRun>& runs, StyledRun run) {
    if (!runs.empty() && runs.back().SameLook(run))
        runs.back().text += run.text;
    else
        runs.push_back(std::move(run));
}

// The runs as the control's own interface reports them: every character
// (and every paragraph break) selected alone and its attributes read.
std::vector<StyledRun> RunsOf(TRichEdit& re) {
    // Text() uses CR LF breaks, and those are the same positions Select takes, so index i can be
    // passed to Select unchanged.
    const std::string text = re.Text().str();
    std::vector<StyledRun> runs;
    for (size_t i = 0; i < text.size();) {
        // A CR LF pair is one paragraph break. Select(i, 1) on its CR covers the whole break, so
        // it is read once and the loop steps over both bytes.
        const bool isBreak = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        re.Select(static_cast<int>(i), 1);
        StyledRun run;
        run.text = isBreak ? "\r\n" : std::string(1, text[i]);
        run.size = re.SelAttributes().Size();
        run.style = re.SelAttributes().Style();
        run.color = re.SelAttributes().Color();
        run.face = re.SelAttributes().Name().str();
        AddRun(runs, run);
        i += isBreak ? 2 : 1;
    }
    return runs;
}

// Builds an expected run; colour and face default to the values a fresh control reports, so most
// test cases give only text, size and style.
StyledRun R(std::string text, int size, TFontStyles style = 0, TColor color = clBlack,
      std::string face = "MS Sans Serif") {
    return StyledRun{std::move(text), size, style, color, std::move(face)};
}

// ---- a small reader for the RTF subset, to check the writer by reading back ----

struct RtfDocument {
    std::vector<std::string> fonts;
    // The first entry of a colour table ends at its first ';' with no colour words before it.
    // ReadRtf stores it as clBlack, so cf0 text reads back like the control's default black.
    std::vector<TColor> colors;  // index 0 is the automatic colour
    std::vector<StyledRun> runs;
    std::set<std::string> words;  // every control word met in the body
    std::string error;
};

RtfDocument ReadRtf(const std::string& rtf) {
    RtfDocument doc;
    struct State {
        // These are the RTF defaults: font 0, 24 half-points (12 points, since put halves the
        // value), and colour index 0.
        int font = 0, halfPoints = 24, color = 0;
        TFontStyles style = 0;
        enum { Body, FontTable, ColorTable } dest = Body;
    };
    // Each '{' saves the whole state and each '}' restores it. Formatting set inside a group
    // therefore ends with that group, and so does the font or colour table destination.
    std::vector<State> stack;
    State st;
    std::string fontName;
    int fontNumber = 0;
    int red = 0, green = 0, blue = 0;
    int depth = 0;
    bool ended = false;

    // Routes bytes by destination. In the font table, a ';' closes the current font name under the
    // number last given by \f. In the colour table, a ';' closes the current red, green and blue
    // values. In the body, bytes become a run carrying the current state.
    auto put = [&](const std::string& bytes) {
        if (st.dest == State::FontTable) {
            for (char c : bytes) {
                if (c == ';') {
                    // Font numbers can arrive out of order or with gaps, so the vector grows to
                    // fit the number; slots never named stay empty.
                    if (static_cast<int>(doc.fonts.size()) <= fontNumber) doc.fonts.resize(fontNumber + 1);
                    doc.fonts[fontNumber] = fontName;
                    fontName.clear();
                } else {
                    fontName += c;
                }
            }
            return;
        }
        if (st.dest == State::ColorTable) {
            for (char c : bytes) {
                if (c != ';') continue;
                // Packs the channels red in the low byte, then green, then blue. For example
                // \red255\green0\blue0; becomes 0x0000FF. The channels are reset after each entry,
                // so an entry with no channel words is 0.
                doc.colors.push_back(doc.colors.empty() ? clBlack : TColor(red | (green << 8) | (blue << 16)));
                red = green = blue = 0;
            }
            return;
        }
        StyledRun run;
        run.text = bytes;
        run.size = st.halfPoints / 2;
        run.style = st.style;
        // An index past the table gives 0xFFFFFFFF and an unknown font gives "?". Either way the
        // run then differs from anything RunsOf reads, and the comparison fails visibly.
        run.color = st.color < static_cast<int>(doc.colors.size()) ? doc.colors[st.color] : 0xFFFFFFFFu;
        run.face = st.font < static_cast<int>(doc.fonts.size()) ? doc.fonts[st.font] : "?";
        AddRun(doc.runs, run);
    };
    // Sets or clears one style bit and leaves the others as they were.
    auto setStyle = [&](TFontStyles bit, bool on) { st.style = on ? (st.style | bit) : (st.style & ~bit); };

    size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        // Once the outermost group has closed, only line ends may follow; any other byte is
        // recorded as an error but parsing goes on.
        if (ended) {
            if (c != '\r' && c != '\n') doc.error = "text after the closing brace";
            ++i;
            continue;
        }
        if (c == '{') {
            stack.push_back(st);
            ++depth;
            ++i;
        } else if (c == '}') {
            if (stack.empty()) {
                doc.error = "unbalanced }";
                return doc;
            }
            st = stack.back();
            stack.pop_back();
            // Closing the outermost group marks the end of the document.
            if (--depth == 0) ended = true;
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c != '\\') {
            put(std::string(1, c));
            ++i;
        } else {
            ++i;
            if (i >= rtf.size()) {
                doc.error = "backslash at the end";
                return doc;
            }
            const char n = rtf[i];
            if (n == '\\' || n == '{' || n == '}') {
                put(std::string(1, n));
                ++i;
            } else if (n == '\'') {
                // Both hex digits must exist: if i+2 is already past the end, the escape is cut
                // short.
                if (i + 2 >= rtf.size()) {
                    doc.error = "short \\'";
                    return doc;
                }
                const std::string hex = rtf.substr(i + 1, 2);
                // The two hex digits become one raw byte; for example \'a3 puts the byte 0xA3,
                // matching what Text() holds for the same character.
                put(std::string(1, static_cast<char>(std::strtol(hex.c_str(), nullptr, 16))));
                i += 3;
            } else if (std::isalpha(static_cast<unsigned char>(n))) {
                std::string word;
                while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) word += rtf[i++];
                bool hasParam = false;
                int param = 0;
                bool negative = false;
                if (i < rtf.size() && rtf[i] == '-') {
                    negative = true;
                    ++i;
                }
                while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) {
                    hasParam = true;
                    param = param * 10 + (rtf[i++] - '0');
                }
                if (negative) param = -param;
                // A single space after a control word ends the word and is not text: "\b bold"
                // puts "bold", not " bold".
                if (i < rtf.size() && rtf[i] == ' ') ++i;  // the delimiter
                if (word == "fonttbl") {
                    st.dest = State::FontTable;
                } else if (word == "colortbl") {
                    st.dest = State::ColorTable;
                } else if (st.dest == State::FontTable) {
                    if (word == "f") fontNumber = param;
                } else if (st.dest == State::ColorTable) {
                    if (word == "red") red = param;
                    if (word == "green") green = param;
                    if (word == "blue") blue = param;
                } else {
                    // Every body word is recorded so a test can check that the writer stays within
                    // an agreed set of words.
                    doc.words.insert(word);
                    // The toggles b, i, ul and strike switch on when given no parameter or a
                    // non-zero one, and off with 0. \par puts CR LF so paragraphs line up with the
                    // control's own text, and \line and \tab put LF and TAB.
                    if (word == "f") st.font = param;
                    else if (word == "fs") st.halfPoints = param;
                    else if (word == "b") setStyle(fsBold, !hasParam || param != 0);
                    else if (word == "i") setStyle(fsItalic, !hasParam || param != 0);
                    else if (word == "ul") setStyle(fsUnderline, !hasParam || param != 0);
                    else if (word == "ulnone") setStyle(fsUnderline, false);
                    else if (word == "strike") setStyle(fsStrikeOut, !hasParam || param != 0);
                    else if (word == "cf") st.color = param;
                    else if (word == "par") put("\r\n");
                    else if (word == "line") put("\n");
                    else if (word == "tab") put("\t");
                }
            } else {
                // Any other control symbol, such as \~, ends the parse with an error, because the
                // writer is not expected to emit one.
                doc.error = std::string("unknown control symbol \\") + n;
                return doc;
            }
        }
    }
    // A document with unbalanced open groups, or one that never opened a group, is reported as not
    // closed.
    if (depth != 0 || !ended) doc.error = "the document is not closed";
    return doc;
}

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The report writers' steps, spelled as they spell them.
void CaretToEnd(TRichEdit& re) { re.SetSelStart(re.GetTextLen()); }

void Heading(TRichEdit& re, const AnsiString& text, int size) {
    re.Lines().Add(text);
    // On an empty control, or one ending in a break, Add leaves the text followed by CR LF at the
    // end. The last Length()+2 positions are then the heading and its break. For example, "Hi" on
    // an empty control selects positions 0 to 3, so the break takes the heading's size and style
    // too.
    re.Select(re.GetTextLen() - (text.Length() + 2), text.Length() + 2);
    re.SelAttributes().SetSize(size);
    re.SelAttributes().SetStyle(fsBold | fsUnderline);
}

// Relies on insertion attributes lasting until the caret moves: bold is set, the text is appended
// at the end, and then the style is cleared, so only this text is bold.
void Bold(TRichEdit& re, const AnsiString& text) {
    re.SelAttributes().SetStyle(fsBold);
    AppendEditText(&re, text);
    re.SelAttributes().SetStyle(0);
}

}  // namespace

// ---- lines ----

TEST(RichEditLines, AddFollowsTheLineBreakRule) {
    // before is set with SetText, added is passed to Add, and after and count are the expected
    // Text() and Lines().Count().
    struct Case {
        const char* before;
        AnsiString added;
        const char* after;
        int count;
    };
    // The rule the cases show: if the text is empty or ends with CR LF, Add appends the text and
    // then CR LF; otherwise it appends CR LF and then the text, with no break after. A lone LF or
    // CR in the added text becomes CR LF, and an embedded NUL ends the added text.
    const Case cases[] = {
        {"", "A", "A\r\n", 1},
        {"", "", "\r\n", 1},
        {"A", "B", "A\r\nB", 2},
        {"A\r\n", "B", "A\r\nB\r\n", 2},
        {"A\r\n\r\n", "B", "A\r\n\r\nB\r\n", 3},
        {"", "X\r\nY", "X\r\nY\r\n", 2},
        {"A\r\n", "\r\n", "A\r\n\r\n\r\n", 3},
        {"A", "\r\n\r\n", "A\r\n\r\n\r\n", 3},
        {"", "X\nY\rZ", "X\r\nY\r\nZ\r\n", 3},
        {"", AnsiString("ab\0cd", 5), "ab\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("before \"") + c.before + "\" adding \"" + c.added.str() + "\"");
        TRichEdit re;
        re.SetText(c.before);
        re.Lines().Add(c.added);
        EXPECT_EQ(re.Text().str(), c.after);
        EXPECT_EQ(re.Lines().Count(), c.count);
        // GetTextLen must agree with the length of Text(), since positions for Select are worked
        // out from it.
        EXPECT_EQ(re.GetTextLen(), re.Text().Length());
        // The caret is left at the end.
        EXPECT_EQ(re.SelStart(), re.GetTextLen());
        EXPECT_EQ(re.SelLength(), 0);
    }
}

TEST(RichEditLines, CountAndStringsSplitAtParagraphs) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A final CR LF ends the last line and does not start another one, so "A\r\n" is one line
    // while "\r\n" is one empty line.
    const Case cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\r\n", {"A"}},
        {"\r\n", {""}},
        {"A\r\n\r\n", {"A", ""}},
        {"A\r\nB", {"A", "B"}},
        {"one\r\n\r\nthree\r\n", {"one", "", "three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TRichEdit re;
        re.SetText(c.text);
        EXPECT_EQ(re.Text().str(), c.text);
        ASSERT_EQ(re.Lines().Count(), static_cast<int>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(re.Lines().Strings(int(i)).str(), c.lines[i]);
        // An index equal to Count(), or a negative index, throws EListError rather than returning
        // an empty string.
        EXPECT_THROW(re.Lines().Strings(re.Lines().Count()), EListError);
        EXPECT_THROW(re.Lines().Strings(-1), EListError);
    }
}

TEST(RichEditLines, ClearEmptiesAndForgetsTheAttributes) {
    TRichEdit re;
    re.SelAttributes().SetSize(20);
    re.SelAttributes().SetStyle(fsBold);
    re.Lines().Add("Title");
    re.Lines().Clear();
    EXPECT_EQ(re.Text().str(), "");
    EXPECT_EQ(re.Lines().Count(), 0);
    // After Clear the insertion attributes fall back to the control's font size and no style, so
    // text added next carries none of the cleared formatting.
    EXPECT_EQ(re.SelAttributes().Size(), re.FontSize());
    EXPECT_EQ(re.SelAttributes().Style(), 0);
    re.Lines().Add("Body");
    // The default size is 10 points; the title's 20 points and bold are gone.
    EXPECT_EQ(RunsOf(re), (std::vector<StyledRun>{R("Body\r\n", 10)}));
}

// ---- selection ----

TEST(RichEditSelection, PositionsCountLineBreaksAsTwo) {
    TRichEdit re;
    re.SetText("Ab\r\ncd\r\n");
    // Two characters, CR LF, two more characters and CR LF give 8 positions.
    EXPECT_EQ(re.GetTextLen(), 8);

    re.Select(1, 4);
    EXPECT_EQ(re.SelStart(), 1);
    EXPECT_EQ(re.SelLength(), 4);
    EXPECT_EQ(re.SelText().str(), "b\r\nc");

    // The "ends with CR LF" test of the report stores.
    re.Select(re.GetTextLen() - 2, 2);
    EXPECT_EQ(re.SelText().str(), "\r\n");

    // A position inside a CR LF pair counts as after the break.
    re.Select(3, 1);
    // Position 3 is the LF inside the first break. It counts as after the break (position 4), and
    // the one-character selection it began then has nothing left to select.
    EXPECT_EQ(re.SelStart(), 4);
    EXPECT_EQ(re.SelLength(), 0);

    // Clamped, never an error.
    re.Select(-5, 100);
    EXPECT_EQ(re.SelStart(), 0);
    EXPECT_EQ(re.SelLength(), 8);
    re.SetSelStart(1000);
    EXPECT_EQ(re.SelStart(), 8);
    re.SetSelStart(2);
    re.SetSelLength(-3);
    EXPECT_EQ(re.SelLength(), 0);
    re.SetSelLength(1000);
    // From position 2, the selection is cut to the 6 positions up to the end.
    EXPECT_EQ(re.SelText().str(), "\r\ncd\r\n");
    re.SelectAll();
    EXPECT_EQ(re.SelText().str(), "Ab\r\ncd\r\n");
}

TEST(RichEditSelection, ReplacingTheSelectionSplitsParagraphs) {
    TRichEdit re;
    re.SetText("one two three");
    re.Select(4, 3);
    // The inserted text is 13 positions long (CR LF counts as 2), so the caret ends at 4 + 13 with
    // nothing selected.
    re.SetSelText("2\r\nand a half");
    EXPECT_EQ(re.Text().str(), "one 2\r\nand a half three");
    EXPECT_EQ(re.Lines().Count(), 2);
    EXPECT_EQ(re.SelStart(), 4 + 13);
    EXPECT_EQ(re.SelLength(), 0);

    re.Select(0, 4);
    re.SetSelText("");
    EXPECT_EQ(re.Text().str(), "2\r\nand a half three");
}

// ---- attributes ----

TEST(RichEditAttributes, PixelHeightsBecomeWholePoints) {
    ASSERT_EQ(TRichEdit::ScreenPixelsPerInch(), 96);  // the offscreen screen
    struct Case {
        int pixels;
        int points;
        int readBack;
    };
    // Each case lists pixels, expected points and the height read back. 18 px at 96 pixels per
    // inch is 13.5 points, stored as 14; 14 points read back is 18.67 px, shown as 19. 0 px is
    // held at the 1-point minimum, which reads back as 1.
    const Case cases[] = {{18, 14, 19}, {16, 12, 16}, {14, 11, 15}, {12, 9, 12}, {10, 8, 11}, {0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        TRichEdit re;
        re.SelAttributes().SetHeight(c.pixels);
        EXPECT_EQ(re.SelAttributes().Size(), c.points);
        EXPECT_EQ(re.SelAttributes().Height(), c.readBack);
    }
    // Sizes from a damaged report store stay in range.
    TRichEdit re;
    re.SelAttributes().SetSize(0);
    EXPECT_EQ(re.SelAttributes().Size(), 1);
    re.SelAttributes().SetSize(5000);
    // Sizes are clamped: 0 rises to the minimum of 1, and 5000 falls to 1638.
    EXPECT_EQ(re.SelAttributes().Size(), 1638);
}

TEST(RichEditAttributes, EachAttributeChangesAloneOnASelection) {
    TRichEdit re;
    re.SelAttributes().SetSize(12);
    re.SelAttributes().SetStyle(fsItalic);
    re.Lines().Add("abcdefgh");

    re.Select(2, 3);  // "cde"
    EXPECT_EQ(re.SelAttributes().Style(), fsItalic);
    re.SelAttributes().SetStyle(fsBold | fsStrikeOut);
    re.Select(3, 3);  // "def"
    re.SelAttributes().SetColor(clRed);
    re.Select(4, 1);  // "e"
    re.SelAttributes().SetName("Courier New");
    re.Select(0, 1);
    re.SelAttributes().SetSize(20);

    // Each setter changes only its own attribute over its own selection. "c" to "e" keep the new
    // styles while "d" to "f" add red, and the style was not touched where the colour was set. The
    // trailing break keeps the italic 12-point look it was added with.
    EXPECT_EQ(RunsOf(re), (std::vector<StyledRun>{
                              R("a", 20, fsItalic),
                              R("b", 12, fsItalic),
                              R("c", 12, fsBold | fsStrikeOut),
                              R("d", 12, fsBold | fsStrikeOut, clRed),
                              R("e", 12, fsBold | fsStrikeOut, clRed, "Courier New"),
                              R("f", 12, fsItalic, clRed),
                              R("gh\r\n", 12, fsItalic),
                          }));
    // A selection reads as its first character.
    re.Select(4, 3);
    EXPECT_EQ(re.SelAttributes().Name().str(), "Courier New");
    EXPECT_EQ(re.SelAttributes().Color(), clRed);
}

TEST(RichEditAttributes, InsertionAttributesApplyUntilTheCaretMoves) {
    TRichEdit re;
    re.SelAttributes().SetSize(14);
    AppendEditText(&re, "plain ");
    re.SelAttributes().SetStyle(fsUnderline);
    AppendEditText(&re, "under");
    // Moving the caret takes the attributes of the character before it.
    re.SetSelStart(2);
    // Position 2 follows "l" of "plain ", so the caret takes that character's empty style, not the
    // underline set last.
    EXPECT_EQ(re.SelAttributes().Style(), 0);
    re.SetSelText("X");
    // Setting the caret where it stands keeps what was set there.
    CaretToEnd(re);
    // The caret was already at the end, so the second CaretToEnd keeps this italic, and "!" is
    // inserted in italic rather than taking the style of "under".
    re.SelAttributes().SetStyle(fsItalic);
    CaretToEnd(re);
    re.SetSelText("!");
    EXPECT_EQ(RunsOf(re), (std::vector<StyledRun>{R("plXain ", 14), R("under", 14, fsUnderline), R("!", 14, fsItalic)}));
}

// ---- the writers' sequences ----

TEST(RichEditReports, HeadingByLastLineThenBodyAppends) {
    TRichEdit re;
    Heading(re, "Member Report : Ann Lee (7)", 16);
    // Until the body attributes are set the caret keeps the heading's.
    CaretToEnd(re);
    EXPECT_EQ(re.SelAttributes().Size(), 16);
    EXPECT_EQ(re.SelAttributes().Style(), fsBold | fsUnderline);
    re.SelAttributes().SetSize(12);
    re.SelAttributes().SetStyle(0);
    // The heading already ends with CR LF, so Add("") appends only a break, and that break carries
    // the body's 12 points with no style. That is why the second run starts with "\r\n".
    re.Lines().Add("");
    AppendEditText(&re, "   This member of syndicate '");
    Bold(re, "Harbour");
    AppendEditText(&re, "' joined.");
    // The text does not end with a break here, so Add puts CR LF before the added CR LF, which
    // gives the blank line in the expected text.
    re.Lines().Add("\r\n");
    AppendEditText(&re, "Email : ");
    Bold(re, "ann@example.org");

    // Bold and AppendEditText add no breaks of their own; every CR LF in the expected text comes
    // from Lines().Add.
    EXPECT_EQ(re.Text().str(),
              "Member Report : Ann Lee (7)\r\n\r\n   This member of syndicate 'Harbour' joined.\r\n\r\n"
              "Email : ann@example.org");
    EXPECT_EQ(RunsOf(re), (std::vector<StyledRun>{
                              R("Member Report : Ann Lee (7)\r\n", 16, fsBold | fsUnderline),
                              R("\r\n   This member of syndicate '", 12),
                              R("Harbour", 12, fsBold),
                              R("' joined.\r\n\r\nEmail : ", 12),
                              R("ann@example.org", 12, fsBold),
                          }));
}

TEST(RichEditReports, TierBlockInPixelHeights) {
    // Heights 14 and 12 pixels: 11 and 9 points at 96 pixels per inch.
    TRichEdit re;
    CaretToEnd(re);
    re.SelAttributes().SetHeight(14);
    re.SelAttributes().SetStyle(fsBold | fsUnderline);
    AppendEditText(&re, "Matched three balls");
    re.SelAttributes().SetHeight(12);
    re.SelAttributes().SetStyle(0);
    // The text before this does not end in a break, so Add puts the break first and leaves no
    // break after the line. The balls then continue that same line.
    re.Lines().Add(" Line 1          ");
    for (const char* ball : {"03 ", "11 ", "19"}) {
        // Only balls whose text starts with '1' are bold. "11 " and "19" are next to each other,
        // so AddRun merges them into one bold run "11 19".
        re.SelAttributes().SetStyle(ball[0] == '1' ? fsBold : 0);
        AppendEditText(&re, ball);
    }
    re.SelAttributes().SetStyle(0);
    re.Lines().Add(" ");
    re.Lines().Add(" ");
    EXPECT_EQ(re.Text().str(), "Matched three balls\r\n Line 1          03 11 19\r\n \r\n ");
    EXPECT_EQ(RunsOf(re), (std::vector<StyledRun>{
                              R("Matched three balls", 11, fsBold | fsUnderline),
                              R("\r\n Line 1          03 ", 9),
                              R("11 19", 9, fsBold),
                              R("\r\n \r\n ", 9),
                          }));
}

TEST(RichEditReports, AppendEditTextGoesToTheEndWhateverTheSelection) {
    TRichEdit re;
    re.Lines().Add("first line");
    AppendEditText(&re, "second");
    re.Select(2, 5);
    AppendEditText(&re, " line");
    EXPECT_EQ(re.Text().str(), "first line\r\nsecond line");
    // Appending moves the caret to the end and drops the selection made by Select(2, 5).
    EXPECT_EQ(re.SelStart(), re.GetTextLen());
    EXPECT_EQ(re.SelLength(), 0);
    // No line break of its own; a text holding one still splits.
    AppendEditText(&re, ".\r\nthird");
    EXPECT_EQ(re.Lines().Count(), 3);
    EXPECT_EQ(re.Lines().Strings(2).str(), "third");

    // From a selection in the middle the text takes the attributes at the end.
    TRichEdit styled;
    styled.SelAttributes().SetSize(8);
    AppendEditText(&styled, "small ");
    styled.SelAttributes().SetSize(20);
    AppendEditText(&styled, "big");
    styled.Select(1, 2);
    AppendEditText(&styled, "!");
    // The appended "!" takes the 20-point look of "big" at the end, not the look of the selected
    // "ma", which is 8 points.
    EXPECT_EQ(RunsOf(styled), (std::vector<StyledRun>{R("small ", 8), R("big!", 20)}));
}

// ---- text out ----

TEST(RichEditOutput, PlainTextKeepsWindows1252BytesAndIsSavedAsUtf8) {
    vorntest::TempDir dir;
    TRichEdit re;
    // The string literals are split after the \x escapes so that the digits that follow are not
    // read as part of the escape.
    re.Lines().Add("Credit \xA3" "5.00, \x80" "3");
    re.Lines().Add("caf\xE9\tend");
    const std::string expected = "Credit \xA3" "5.00, \x80" "3\r\ncaf\xE9\tend\r\n";
    EXPECT_EQ(re.Text().str(), expected);
    EXPECT_EQ(re.Lines().Strings(0).str(), "Credit \xA3" "5.00, \x80" "3");

    // The file is for people's editors: UTF-8, the CR LF line ends kept.
    re.SaveToFile(AnsiString::FromUtf8(dir.File("report.txt")), true);
    // Each byte of 0x80 and above becomes a multi-byte UTF-8 sequence, and TAB and CR LF pass
    // through unchanged.
    EXPECT_EQ(Bytes(vorntest::ReadFileBytes(dir.File("report.txt"))),
              "Credit \xC2\xA3" "5.00, \xE2\x82\xAC" "3\r\ncaf\xC3\xA9\tend\r\n");

    // Every byte survives, the five Windows leaves undefined included.
    std::string all;
    // Every byte value except 0, CR and LF, which the control treats as a terminator or a break,
    // must survive SetText and Text() unchanged.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all += static_cast<char>(b);
    TRichEdit bytes;
    bytes.SetText(AnsiString(all));
    EXPECT_EQ(bytes.Text().str(), all);
}

TEST(RichEditOutput, RichTextReadsBackRunForRun) {
    TRichEdit re;
    // The heading holds braces and a backslash, so the test can check that the writer escapes them
    // as \{ \} and \\.
    Heading(re, "Report {1} \\ end", 16);
    CaretToEnd(re);
    re.SelAttributes().SetSize(10);
    re.SelAttributes().SetStyle(0);
    re.Lines().Add("");
    AppendEditText(&re, "Paid \xA3" "12 and \x80" "3 ");
    re.SelAttributes().SetStyle(fsItalic);
    AppendEditText(&re, "italic ");
    re.SelAttributes().SetStyle(fsStrikeOut);
    AppendEditText(&re, "gone");
    re.SelAttributes().SetStyle(0);
    re.SelAttributes().SetColor(clBlue);
    re.SelAttributes().SetName("Courier New");
    re.Lines().Add("blue\tcode;");
    re.SelAttributes().SetColor(clBlack);
    re.SelAttributes().SetName("MS Sans Serif");
    // 18 pixels gives 14 points, so "tail" reads back as fs28 under the 96 pixels per inch that
    // the attribute tests assert.
    re.SelAttributes().SetHeight(18);
    AppendEditText(&re, "tail");

    const std::string rtf = re.RichText().str();
    ASSERT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("\\'a3"), std::string::npos);
    EXPECT_NE(rtf.find("\\'80"), std::string::npos);
    EXPECT_NE(rtf.find("Report \\{1\\} \\\\ end"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fs32"), std::string::npos);  // 16 points in half-points
    // High bytes must appear only as \'hh escapes, as the checks for \'a3 and \'80 above show, so
    // the RTF file holds nothing but 7-bit bytes.
    for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "raw 8-bit byte in RTF";

    const RtfDocument back = ReadRtf(rtf);
    ASSERT_EQ(back.error, "") << rtf;
    // The font table lists the default face first and the second face after it, which is how the
    // writer numbers f0 and f1.
    EXPECT_EQ(back.fonts, (std::vector<std::string>{"MS Sans Serif", "Courier New"}));
    // The runs that ReadRtf rebuilds from the RTF must match what the control reports character by
    // character, breaks included.
    EXPECT_EQ(back.runs, RunsOf(re)) << rtf;
    // The writer may emit only these control words in the body. Any other word is reported by
    // name, so a change in the writer shows up here before an outside reader sees it.
    const std::set<std::string> subset = {"rtf", "ansi", "ansicpg", "deff", "pard", "f", "fs", "b", "i", "ul", "ulnone", "strike", "cf", "par", "tab"};
    for (const std::string& word : back.words) EXPECT_TRUE(subset.count(word)) << "unexpected \\" << word;
}

TEST(RichEditOutput, AnIndependentReaderAcceptsTheRichText) {
    vorntest::TempDir dir;
    TRichEdit re;
    re.SelAttributes().SetSize(14);
    re.SelAttributes().SetStyle(fsBold);
    re.Lines().Add("Price {a} \\ \xA3\x80");
    re.SelAttributes().SetStyle(0);
    re.SelAttributes().SetColor(clRed);
    AppendEditText(&re, "red");
    const std::string file = dir.File("report.rtf");
    re.SaveToFile(AnsiString::FromUtf8(file), false);
    // Saving as RTF writes exactly the bytes of RichText(), with no change of encoding.
    EXPECT_EQ(Bytes(vorntest::ReadFileBytes(file)), re.RichText().str());

    // An external converter turns the saved file into HTML. Its stderr is discarded, and success
    // is judged only by the exit status and the HTML it prints.
    const std::string command = "unrtf --html '" + file + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string html;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) html.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0) << "unrtf (Debian package unrtf) must be installed";
    // The bold paragraph must show the braces, the backslash and both high bytes as named HTML
    // entities, which means the converter read the \'hh escapes under the declared code page.
    EXPECT_NE(html.find("<b>Price {a} \\ &pound;&euro;"), std::string::npos) << html;
    EXPECT_NE(html.find("color=\"#ff0000\">red"), std::string::npos) << html;
}

TEST(RichEditOutput, SavingReplacesWholeOrFailsCleanly) {
    vorntest::TempDir dir;
    const std::string file = dir.File("r.txt");
    // The file starts out longer than the new content, so the check below proves that saving
    // truncates the file, not that it overwrites the start in place.
    vorntest::WriteFileBytes(file, std::vector<uint8_t>(5000, 'x'));
    TRichEdit re;
    re.Lines().Add("short");
    re.SaveToFile(AnsiString::FromUtf8(file), true);
    EXPECT_EQ(Bytes(vorntest::ReadFileBytes(file)), "short\r\n");

    // Saving into a directory that does not exist throws EStreamError.
    EXPECT_THROW(re.SaveToFile(AnsiString::FromUtf8(dir.File("missing/r.rtf")), false), EStreamError);
}

// ---- documents for the printer and the windows ----

TEST(RichEditDocument, CloneIsADeepCopyWithTheFont) {
    TRichEdit re;
    re.SetFont("Courier New", 11);
    re.SelAttributes().SetSize(18);
    re.Lines().Add("Heading");
    const std::unique_ptr<QTextDocument> copy = re.CloneDocument();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->toPlainText(), re.Document()->toPlainText());
    EXPECT_EQ(copy->defaultFont(), re.Document()->defaultFont());
    // The first fragment of the first block carries the 18-point size set before Add, so character
    // formats are copied, not only the text.
    EXPECT_EQ(copy->begin().begin().fragment().charFormat().fontPointSize(), 18);
    re.Lines().Add("more");
    // The original gains a line, but the copy still has "Heading" plus the empty block after its
    // break, so the copy does not share storage with the control.
    EXPECT_EQ(copy->blockCount(), 2);
}

TEST(RichEditDocument, ModifiedFollowsChanges) {
    TRichEdit re;
    EXPECT_FALSE(re.Modified());
    re.Lines().Add("x");
    EXPECT_TRUE(re.Modified());
    re.SetModified(false);
    EXPECT_FALSE(re.Modified());
}

TEST(RichEditWindow, AnAttachedEditShowsAndSharesTheSelection) {
    QTextEdit edit;
    edit.setFont(QFont("Courier New", 9));
    TRichEdit re;
    // Attaching gives the edit the control's document, and the control takes on the edit's font
    // name and size.
    re.AttachTo(&edit);
    EXPECT_EQ(re.AttachedEdit(), &edit);
    EXPECT_EQ(edit.document(), re.Document());
    EXPECT_EQ(re.FontName().str(), "Courier New");
    EXPECT_EQ(re.FontSize(), 9);

    re.Lines().Add("alpha");
    re.Lines().Add("beta");
    // Qt's plain text uses a single LF per paragraph, where the control's Text() uses CR LF.
    EXPECT_EQ(edit.toPlainText(), QString("alpha\nbeta\n"));
    // characterCount() includes the final paragraph separator, so this position is the end of the
    // document, where Add leaves the caret.
    EXPECT_EQ(edit.textCursor().position(), re.Document()->characterCount() - 1);

    re.SetSelStart(0);  // caret to the start, as the report windows do
    EXPECT_EQ(edit.textCursor().position(), 0);

    // The user's selection is the control's.
    QTextCursor user = edit.textCursor();
    user.setPosition(6);
    user.setPosition(10, QTextCursor::KeepAnchor);
    edit.setTextCursor(user);
    // Qt counts the break after "alpha" as one position and the control counts it as two. Qt
    // position 6, the start of "beta", is therefore control position 7.
    EXPECT_EQ(re.SelStart(), 7);
    EXPECT_EQ(re.SelText().str(), "beta");
}

TEST(RichEditWindow, ShiftEnterMakesAParagraph) {
    QTextEdit edit;
    TRichEdit re;
    re.AttachTo(&edit);
    auto type = [&](int key, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(&edit, &press);
    };
    type(Qt::Key_A, Qt::NoModifier, "a");
    // A bare QTextEdit keeps Shift+Return inside one block as a line separator. The control must
    // make it a real paragraph break, so that it reads back as CR LF and counts as a second line.
    type(Qt::Key_Return, Qt::ShiftModifier, "\r");
    type(Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_EQ(re.Text().str(), "a\r\nb");
    EXPECT_EQ(re.Lines().Count(), 2);
    EXPECT_EQ(re.GetTextLen(), re.Text().Length());
    // The user's typing can be undone, but not back past a new text.
    EXPECT_TRUE(re.Document()->isUndoAvailable());
    re.SetText("fresh");
    // SetText clears the undo history, so undo cannot restore text from before a text was set.
    EXPECT_FALSE(re.Document()->isUndoAvailable());
}

TEST(RichEditWindow, EitherSideMayGoFirst) {
    {
        QTextEdit edit;
        {
            TRichEdit re;
            re.AttachTo(&edit);
            re.Lines().Add("gone with the control");
        }
        // The control goes out of scope first. The edit is left with an empty document of its own
        // that it can still use, not a dangling one.
        EXPECT_NE(edit.document(), nullptr);
        EXPECT_EQ(edit.toPlainText(), QString());
        edit.setPlainText("still usable");
        EXPECT_EQ(edit.toPlainText(), QString("still usable"));
    }
    {
        TRichEdit re;
        {
            QTextEdit edit;
            re.AttachTo(&edit);
        }
        // The edit goes out of scope first. The control forgets it and keeps working on its own
        // document.
        EXPECT_EQ(re.AttachedEdit(), nullptr);
        re.Lines().Add("after the window");
        EXPECT_EQ(re.Text().str(), "after the window\r\n");
    }
    {
        // Moving to another edit gives the first one back a document of its own.
        QTextEdit first, second;
        TRichEdit re;
        re.AttachTo(&first);
        re.AttachTo(&second);
        EXPECT_NE(first.document(), re.Document());
        EXPECT_EQ(second.document(), re.Document());
    }
}

TEST(RichEditAttributes, RestylingInsideAParagraphLeavesTheBreaksAlone) {
    TRichEdit re;
    re.SetText("AB\r\nCD\r\nEF");
    re.Select(5, 1);  // "D"
    re.SelAttributes().SetStyle(fsBold);
    re.Select(8, 2);  // "EF", a whole paragraph without a break of its own
    re.SelAttributes().SetStyle(fsItalic);
    re.Select(2, 2);  // the first break alone
    re.SelAttributes().SetSize(20);
    // Restyling "D" or "EF" leaves the CR LF pairs as they were, and sizing the first break alone
    // changes only that break. Breaks carry attributes separate from the characters around them.
    EXPECT_EQ(RunsOf(re), (std::vector<StyledRun>{R("AB", 10), R("\r\n", 20), R("C", 10), R("D", 10, fsBold),
                                                  R("\r\n", 10), R("EF", 10, fsItalic)}));
}
