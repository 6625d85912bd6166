/*
 * Checks and converts mail data handed over by the program and builds what the two transports
 * need: a complete Internet message (ComposeMessage) or an argument list for the desktop mail
 * client (MailClientArguments). MailFromMessage is the entry point. It converts a message record
 * from Windows-1252 to UTF-8, cleans the subject and names, normalises the body's line breaks and
 * rejects any recipient whose address fails IsSafeAddress. ComposeMessage then relies on those
 * checked fields. It encodes display names with FormatMailbox, the subject with EncodeUnstructured
 * and the body with QuotedPrintable, and the last two share the Base64 and encoded-word helpers.
 * ParseAddressList applies the same address check to text typed by the user.
 */
#include "mail/MailCore.h"

#include <QTimeZone>
#include <cstdio>

#include "platform/AnsiString.h"

namespace vmail {

namespace {

bool IsAsciiAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Characters of a dot-atom local part that are harmless in a header, in a
// mailto: URI and on a command line.
bool IsLocalChar(unsigned char c) {
    if (IsAsciiAlnum(c)) return true;
    switch (c) {
        // The same set as atext except for '#', '%', '&' and '?', which carry meaning in a mailto:
        // URI.
        case '.': case '!': case '$': case '\'': case '*': case '+': case '-': case '/':
        case '=': case '^': case '_': case '`': case '{': case '|': case '}': case '~':
            return true;
        default:
            return false;
    }
}

// atext of RFC 5322: what a display name may hold without quoting.
bool IsAtext(unsigned char c) {
    if (IsAsciiAlnum(c)) return true;
    switch (c) {
        case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-':
        case '/': case '=': case '?': case '^': case '_': case '`': case '{': case '|': case '}': case '~':
            return true;
        default:
            return false;
    }
}

// Tab and every byte of 0x80 or above fail, so any UTF-8 text beyond ASCII fails; an empty text
// passes.
bool IsPrintableAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Standard alphabet with '=' padding, three bytes to four digits; for example "Ma" (0x4D 0x61)
// gives "TWE=".
std::string Base64(std::string_view bytes) {
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One or two leftover bytes are zero-padded to 24 bits, and one or two '=' replace the digits
    // that carry no input bits.
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Encoded words of at most 45 bytes of text each (well inside the 75
// characters a word may have), cut only between UTF-8 characters, joined by
// folding white space.
std::string EncodedWords(std::string_view utf8) {
    std::string out;
    size_t start = 0;
    while (start < utf8.size()) {
        size_t end = std::min(start + 45, utf8.size());
        while (end > start + 1 && end < utf8.size() && (uint8_t(utf8[end]) & 0xC0) == 0x80) --end;
        if (!out.empty()) out += "\n ";
        // 45 bytes give 60 Base64 digits, plus the 12 characters of "=?UTF-8?B?" and "?=", 72 in
        // all.
        out += "=?UTF-8?B?" + Base64(utf8.substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

// Only blanks and tabs are stripped; other control characters are left for CleanHeaderText to turn
// into blanks first.
std::string Trimmed(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return std::string(text.substr(b, e - b));
}

// The domain of an address, for the message identifier.
std::string DomainOf(const std::string& address) {
    // Takes the text after the last '@'; a text without one gives "localhost".
    size_t at = address.rfind('@');
    return at == std::string::npos ? std::string("localhost") : address.substr(at + 1);
}

}  // namespace

bool IsSafeAddress(std::string_view address) {
    // The 254 limit covers the whole address; the parts are limited again below (local part 64,
    // domain 253).
    if (address.size() < 3 || address.size() > 254) return false;
    size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
    std::string_view local = address.substr(0, at);
    std::string_view domain = address.substr(at + 1);
    if (local.empty() || local.size() > 64 || domain.empty() || domain.size() > 253) return false;
    // A leading '-' would make the address look like an option when it is passed as a command-line
    // argument.
    if (local.front() == '.' || local.front() == '-' || local.back() == '.') return false;
    if (local.find("..") != std::string_view::npos) return false;
    for (unsigned char c : local)
        if (!IsLocalChar(c)) return false;
    size_t labelStart = 0;
    // Uses <= rather than < so that a trailing dot yields a final empty label and is rejected:
    // "a@b." splits into "b" and "". A domain of one label, as in "a@b", passes.
    while (labelStart <= domain.size()) {
        size_t dot = domain.find('.', labelStart);
        size_t labelEnd = dot == std::string_view::npos ? domain.size() : dot;
        std::string_view label = domain.substr(labelStart, labelEnd - labelStart);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (unsigned char c : label)
            if (!IsAsciiAlnum(c) && c != '-') return false;
        if (dot == std::string_view::npos) break;
        labelStart = dot + 1;
    }
    return true;
}

std::string CleanHeaderText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (uint8_t(c) < 0x20 || c == 0x7F) c = ' ';
    return Trimmed(out);
}

std::string NormaliseLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // A CR followed by LF is consumed as one break, so CR LF gives one LF and not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FromWindows1252(const char* text) { return AnsiString(text).ToUtf8(); }

std::string FormatMailbox(const std::string& name, const std::string& address) {
    std::string clean = CleanHeaderText(name);
    if (clean.empty()) return address;
    std::string phrase;
    bool atoms = true;
    for (unsigned char c : clean)
        if (!IsAtext(c) && c != ' ') atoms = false;
    // A name that contains "=?" is encoded even if it is plain ASCII, so that a reader can never
    // take it for an encoded word.
    if (!IsPrintableAscii(clean) || clean.find("=?") != std::string::npos) {
        phrase = EncodedWords(clean);
    } else if (atoms) {
        phrase = clean;
    } else {
        // Reached for printable ASCII that holds specials such as ',' or '.': "Smith, Ann" becomes
        // "\"Smith, Ann\"", with a backslash added before each '"' and '\'.
        phrase = "\"";
        for (char c : clean) {
            if (c == '"' || c == '\\') phrase += '\\';
            phrase += c;
        }
        phrase += '"';
    }
    return phrase + " <" + address + ">";
}

std::string EncodeUnstructured(const std::string& text, size_t fieldNameLength) {
    std::string clean = CleanHeaderText(text);
    if (!IsPrintableAscii(clean) || clean.find("=?") != std::string::npos) return EncodedWords(clean);
    // Fold at blanks so that lines keep within 78 characters where the words allow.
    std::string out;
    // The header line begins with the field name, a colon and a blank, so "Subject" (7) starts the
    // text at column 9.
    size_t column = fieldNameLength + 2;
    size_t pos = 0;
    while (pos < clean.size()) {
        // Searching from pos + 1 makes every word after the first begin with its blank, so a fold
        // inserts "\n" before the blank and the continuation line starts with white space.
        size_t blank = clean.find(' ', pos + 1);
        std::string_view word = std::string_view(clean).substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
        // Folds only before a word that begins with a blank; a single word longer than the space
        // left is kept whole and can overrun 78.
        if (!out.empty() && word.front() == ' ' && column + word.size() > 78) {
            out += '\n';
            column = 0;
        }
        out += word;
        column += word.size();
        pos += word.size();
    }
    return out;
}

std::string QuotedPrintable(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    size_t lineStart = 0;
    while (true) {
        size_t lineEnd = text.find('\n', lineStart);
        std::string_view line = text.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
        size_t column = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            unsigned char c = line[i];
            bool last = i + 1 == line.size();
            char token[4] = {0, 0, 0, 0};
            // Printable ASCII other than '=' stays literal, and so do blanks and tabs unless they
            // end a line; anything else becomes "=" and two upper-case hex digits, so '=' gives
            // "=3D".
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last)) {
                token[0] = static_cast<char>(c);
            } else {
                token[0] = '=';
                token[1] = kHex[c >> 4];
                token[2] = kHex[c & 15];
            }
            size_t len = std::char_traits<char>::length(token);
            // A soft break ("=" at the end) must still fit within 76.
            if (column + len > 75) {
                // For example, at column 74 the token "=3D" would reach 77, so a soft break is
                // written first and the token starts the next line.
                out += "=\n";
                column = 0;
            }
            out += token;
            column += len;
        }
        // Each LF of the input gives back exactly one hard LF; an input that ends with LF ends
        // with LF, and an empty input gives an empty result.
        if (lineEnd == std::string_view::npos) break;
        out += '\n';
        lineStart = lineEnd + 1;
    }
    return out;
}

std::string Rfc5322Date(const QDateTime& when) {
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QDate d = when.date();
    QTime t = when.time();
    // Seconds to minutes: a UTC offset of +3600 s gives 60 and "+0100", and -19800 s gives -330
    // and "-0530".
    int offset = when.offsetFromUtc() / 60;
    char sign = offset < 0 ? '-' : '+';
    if (offset < 0) offset = -offset;
    char buf[64];
    // QDate numbers weekdays 1 (Monday) to 7 and months 1 to 12, hence the -1 when indexing the
    // English name tables.
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", kDays[d.dayOfWeek() - 1], d.day(),
                  kMonths[d.month() - 1], d.year(), t.hour(), t.minute(), t.second(), sign, offset / 60, offset % 60);
    return buf;
}

std::string ComposeMessage(const Mail& mail, const std::string& from, const std::string& date,
                           const std::string& messageId) {
    // Keeps the recipients' order and writes each on its own folded line after the comma.
    auto list = [&](Kind kind) {
        std::string joined;
        for (const Recipient& r : mail.recipients) {
            if (r.kind != kind) continue;
            if (!joined.empty()) joined += ",\n ";
            joined += FormatMailbox(r.name, r.address);
        }
        return joined;
    };
    std::string out;
    out += "From: " + from + "\n";
    std::string to = list(Kind::To);
    if (!to.empty()) out += "To: " + to + "\n";
    std::string cc = list(Kind::Cc);
    if (!cc.empty()) out += "Cc: " + cc + "\n";
    out += "Subject: " + EncodeUnstructured(mail.subject, 7) + "\n";
    out += "Date: " + date + "\n";
    // The domain is the text after the last '@' of from; the caller provides the unique part.
    out += "Message-ID: <" + messageId + "@" + DomainOf(from) + ">\n";
    out += "MIME-Version: 1.0\n";
    out += "Content-Type: text/plain; charset=UTF-8\n";
    out += "Content-Transfer-Encoding: quoted-printable\n";
    out += "\n";
    out += QuotedPrintable(NormaliseLineBreaks(mail.body));
    // out always holds the headers and is never empty, so back() is valid; the message always ends
    // with a line break.
    if (out.back() != '\n') out += '\n';
    return out;
}

QStringList MailClientArguments(const Mail& mail) {
    // Cc addresses go out as one --cc pair each; To addresses are joined by commas and passed
    // last, as a single positional argument, only if there is at least one.
    QStringList args{"--utf8"};
    std::string main;
    for (const Recipient& r : mail.recipients) {
        if (r.kind == Kind::Cc) {
            args << "--cc" << QString::fromStdString(r.address);
        } else {
            if (!main.empty()) main += ',';
            main += r.address;
        }
    }
    args << "--subject" << QString::fromStdString(mail.subject);
    args << "--body" << QString::fromStdString(mail.body);
    if (!main.empty()) args << QString::fromStdString(main);
    return args;
}

MapiResult MailFromMessage(const TMapiMessage* message, Mail& mail, std::string* refused) {
    // Cleared before any check; on a refusal, mail keeps the subject, the body and any recipients
    // already accepted.
    mail = Mail();
    if (!message) return MAPI_ERR_BAD_ARGUMENT;
    if (message->RecipCount > 0 && !message->Recips) return MAPI_ERR_BAD_ARGUMENT;
    mail.subject = CleanHeaderText(FromWindows1252(message->Subject));
    mail.body = NormaliseLineBreaks(FromWindows1252(message->NoteText));
    for (uint32_t i = 0; i < message->RecipCount; ++i) {
        const TMapiRecipient& r = message->Recips[i];
        Recipient out;
        if (r.RecipClass == MAPI_TO) out.kind = Kind::To;
        else if (r.RecipClass == MAPI_CC) out.kind = Kind::Cc;
        else return MAPI_ERR_BAD_ARGUMENT;
        // The address is trimmed before the check, while *refused gets the converted text
        // untrimmed.
        out.address = Trimmed(FromWindows1252(r.Address));
        if (!IsSafeAddress(out.address)) {
            if (refused) *refused = FromWindows1252(r.Address);
            return MAPI_ERR_BAD_RECIPIENT;
        }
        out.name = CleanHeaderText(FromWindows1252(r.Name));
        mail.recipients.push_back(std::move(out));
    }
    // Reached only when RecipCount is zero, since any refused recipient returns earlier.
    if (mail.recipients.empty()) return MAPI_ERR_NO_RECIPIENTS;
    return MAPI_OK;
}

bool ParseAddressList(const std::string& text, std::vector<Mailbox>& out, std::string* bad) {
    out.clear();
    std::vector<std::string> entries;
    std::string current;
    // Quote and angle-bracket characters are copied into the entry as well; the flags only stop
    // separators from splitting inside them.
    bool quoted = false, angled = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            current += c;
            // Inside quotes, a backslash and the character after it are copied as a pair, so an
            // escaped '"' does not end the quote.
            if (c == '\\' && i + 1 < text.size()) current += text[++i];
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        else if (c == '<') angled = true;
        else if (c == '>') angled = false;
        // Separators are not copied, and consecutive separators make empty entries, which are
        // skipped below: "a@b;;c@d" gives two mailboxes.
        if (!angled && (c == ';' || c == ',' || c == '\n' || c == '\r')) {
            entries.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    entries.push_back(current);
    auto fail = [&](const std::string& entry) {
        if (bad) *bad = entry;
        out.clear();
        return false;
    };
    // An unclosed quote or angle bracket fails on the last entry as typed, trimmed.
    if (quoted || angled) return fail(Trimmed(current));
    for (const std::string& raw : entries) {
        std::string entry = Trimmed(raw);
        if (entry.empty()) continue;
        Mailbox box;
        size_t open = entry.find('<');
        if (open == std::string::npos) {
            box.address = entry;
        } else {
            size_t close = entry.find('>', open);
            // Uses the first '>' after the '<', which must be the entry's last character; "Ann
            // <a@b> x" fails.
            if (close == std::string::npos || close + 1 != entry.size()) return fail(entry);
            box.address = Trimmed(entry.substr(open + 1, close - open - 1));
            std::string name = Trimmed(entry.substr(0, open));
            // Only a name wrapped in quotes is unquoted, one backslash escape at a time; a quote
            // anywhere else in the name fails.
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
                std::string unquoted;
                for (size_t i = 1; i + 1 < name.size(); ++i) {
                    if (name[i] == '\\' && i + 2 < name.size()) ++i;
                    unquoted += name[i];
                }
                name = unquoted;
            } else if (name.find('"') != std::string::npos) {
                return fail(entry);
            }
            box.name = CleanHeaderText(name);
        }
        if (!IsSafeAddress(box.address)) return fail(entry);
        // Such a name equal to the address is what FormatMailboxForDisplay shows as the bare
        // address.
        if (box.name.empty()) box.name = box.address;
        out.push_back(std::move(box));
    }
    return true;
}

}  // namespace vmail
