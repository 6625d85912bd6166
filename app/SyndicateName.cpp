/*
 * Keeps syndicate names fit to be file base names: a per-character test, a cleaner that drops bad
 * characters and leading blanks or dots, a safety test built on the cleaner plus a length limit,
 * and a path builder. The path builder repeats the safety test and then checks that the built path
 * lies directly in the folder.
 */
#include "app/SyndicateName.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Application.h"

namespace {

// The longest extension made from a syndicate name (".bu5") and the file
// system's limit for one name in bytes.
constexpr int kLongestExtension = 4;
constexpr int kNameMax = 255;

}  // namespace

bool IsSyndicateNameChar(QChar c) {
    // These characters are refused before the range and category tests.
    static const QString kForbidden = QStringLiteral("<>:\"/\\|*");
    if (kForbidden.contains(c)) return false;
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
    unsigned char byte = 0;
    // The character must also map to a Windows-1252 byte; the byte itself is not used.
    return UnicodeToCp1252(c.unicode(), byte);
}

QString CleanSyndicateName(const QString& text, int caretPosition, int* removedBeforeCaret) {
    QString out;
    out.reserve(text.size());
    int removed = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character counts as leading while nothing has been kept yet, so "<.a" becomes "a": the
        // '<' is dropped, and the '.' is then still leading. A dot later in the name, as in "a.b",
        // is kept.
        const bool leading = out.isEmpty() && (c == u' ' || c == u'.');
        if (leading || !IsSyndicateNameChar(c)) {
            // Only removals before the caret are counted. For example, " .ab" with the caret at 3
            // removes 2.
            if (i < caretPosition) ++removed;
            continue;
        }
        out += c;
    }
    if (removedBeforeCaret) *removedBeforeCaret = removed;
    return out;
}

bool IsSafeSyndicateName(const AnsiString& name) {
    if (name.IsEmpty()) return false;
    const QString text = name.ToQString();
    // Any change made by cleaning means the name holds a refused character or a leading blank or
    // dot.
    if (CleanSyndicateName(text) != text) return false;
    // The length is counted in UTF-8 bytes. For example, a 251-byte name plus 4 gives 255 and
    // passes; 252 bytes fails.
    return static_cast<int>(name.ToUtf8().size()) + kLongestExtension <= kNameMax;
}

bool BuildSyndicateFilePath(const AnsiString& folder, const AnsiString& name, const AnsiString& extension,
                            AnsiString& path) {
    path = AnsiString();
    if (!IsSafeSyndicateName(name) || folder.IsEmpty()) return false;
    // AnsiString is indexed from 1, so the loop runs over 1..Length().
    for (int i = 1; i <= extension.Length(); ++i) {
        const char c = extension[i];
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    const AnsiString dir = IncludeTrailingPathDelimiter(folder);
    const AnsiString candidate = dir + name + extension;
    // The file must lie directly in the folder, whatever the folder text is.
    const QString parent = QDir::cleanPath(QFileInfo(candidate.ToQString()).absolutePath());
    // Both sides are made absolute and cleaned before comparing, so the built file's parent must
    // be exactly the folder.
    if (parent != QDir::cleanPath(QDir(dir.ToQString()).absolutePath())) return false;
    // A final guard: the last path component must be exactly the name followed by the extension.
    if (ExtractFileName(candidate) != name + extension) return false;
    path = candidate;
    return true;
}
