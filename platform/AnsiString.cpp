/*
 * Implements the 1-based byte string. Cp1252ToUnicode and UnicodeToCp1252 translate single
 * characters through kHighTable, and the UTF-8 and QString conversions pass every byte or code
 * point through them, writing '?' where no byte exists. The editing methods turn 1-based indexes
 * into 0-based offsets into the std::string and clip instead of failing; only operator[] raises
 * ERangeError. ToInt parses by hand with an int64_t accumulator so overflow is caught before the
 * cast to int. Compare orders by unsigned byte value, and the free functions at the end forward to
 * the members.
 */
#include "platform/AnsiString.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/Exception.h"

namespace {

// Code points of 0x80..0x9F. The five bytes Windows leaves undefined map to
// the C1 control with the same number, so every byte survives a round trip.
constexpr char32_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes one code point as 1 to 4 UTF-8 bytes, chosen by its range; e.g. 0xE9 is below 0x800, so
// it yields the two bytes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Every byte from 0x00 to 0x20 counts as trimmable. The unsigned cast stops high bytes such as
// 0xA0, which are negative as signed char, from counting.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

// Only 0x80..0x9F differ from Latin-1; every other byte is its own code point.
char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighTable[byte - 0x80];
    return byte;
}

// Latin-1 ranges map directly. Anything else is a linear search of the 32 table entries, giving
// byte 0x80 + index, so a C1 code point is accepted only if the table lists it.
bool UnicodeToCp1252(char32_t cp, unsigned char& byte) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<unsigned char>(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighTable[i] == cp) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Decodes by lead-byte pattern and maps each code point to one byte. A bad lead or continuation
// byte costs one '?' and decoding resumes at the next byte. A sequence cut off by the end of the
// input adds one '?' and stops. E.g. C3 A9 decodes to 0xE9 and is stored as byte 0xE9.
AnsiString AnsiString::FromUtf8(std::string_view utf8) {
    std::string out;
    // Each output byte consumes at least one input byte, so the input size is an upper bound.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        if (i + len > utf8.size()) {
            out += '?';
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        // Code points with no Windows-1252 byte, such as CJK text, become '?'.
        unsigned char b = '?';
        if (!UnicodeToCp1252(cp, b)) b = '?';
        out += static_cast<char>(b);
        i += len;
    }
    return AnsiString(std::move(out));
}

AnsiString AnsiString::FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // toUcs4 joins surrogate pairs, so a character outside the BMP yields one '?' rather than two.
    const auto ucs4 = text.toUcs4();
    for (char32_t cp : ucs4) {
        unsigned char b = '?';
        if (!UnicodeToCp1252(cp, b)) b = '?';
        out += static_cast<char>(b);
    }
    return AnsiString(std::move(out));
}

std::string AnsiString::ToUtf8() const {
    std::string out;
    out.reserve(s_.size());
    for (char c : s_) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

QString AnsiString::ToQString() const {
    // One character for every byte: every 1252 code point is in the BMP.
    QString out(static_cast<qsizetype>(s_.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (char c : s_) *to++ = QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

AnsiString AnsiString::FromInt(int64_t value) { return AnsiString(std::to_string(value)); }
AnsiString AnsiString::FromUInt(uint64_t value) { return AnsiString(std::to_string(value)); }

// Valid indexes are 1..Length(), so an empty string rejects every index.
char& AnsiString::operator[](int index) {
    if (index < 1 || index > Length()) throw ERangeError("String index out of range");
    return s_[static_cast<size_t>(index - 1)];
}

char AnsiString::operator[](int index) const {
    if (index < 1 || index > Length()) throw ERangeError("String index out of range");
    return s_[static_cast<size_t>(index - 1)];
}

// An index before 1 shortens the count by the overhang: SubString(0, 3) becomes SubString(1, 2).
// The count is then clipped at the end, so SubString(4, 10) of "abcde" gives "de".
AnsiString AnsiString::SubString(int index, int count) const {
    if (index < 1) {
        count += index - 1;
        index = 1;
    }
    if (count <= 0 || index > Length()) return AnsiString();
    size_t start = static_cast<size_t>(index - 1);
    size_t n = std::min(static_cast<size_t>(count), s_.size() - start);
    return AnsiString(s_.substr(start, n));
}

// Returns 0 for an empty needle as well as for no match, so a found position is always at least 1.
int AnsiString::Pos(const AnsiString& sub) const {
    if (sub.IsEmpty()) return 0;
    size_t p = s_.find(sub.s_);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// An index outside 1..Length() or a non-positive count leaves the text unchanged. The count is
// clipped at the end.
AnsiString& AnsiString::Delete(int index, int count) {
    if (index < 1 || index > Length() || count <= 0) return *this;
    size_t start = static_cast<size_t>(index - 1);
    s_.erase(start, std::min(static_cast<size_t>(count), s_.size() - start));
    return *this;
}

// Out-of-range indexes are clamped, so 0 prepends and anything past Length() + 1 appends.
AnsiString& AnsiString::Insert(const AnsiString& text, int index) {
    if (index < 1) index = 1;
    if (index > Length() + 1) index = Length() + 1;
    s_.insert(static_cast<size_t>(index - 1), text.s_);
    return *this;
}

// Growing pads with '\0' bytes; a negative length empties the text.
void AnsiString::SetLength(int length) { s_.resize(length > 0 ? static_cast<size_t>(length) : 0u); }

AnsiString AnsiString::Trim() const { return TrimLeft().TrimRight(); }

AnsiString AnsiString::TrimLeft() const {
    size_t i = 0;
    while (i < s_.size() && IsTrimmed(s_[i])) ++i;
    return AnsiString(s_.substr(i));
}

AnsiString AnsiString::TrimRight() const {
    size_t n = s_.size();
    while (n > 0 && IsTrimmed(s_[n - 1])) --n;
    return AnsiString(s_.substr(0, n));
}

// Bytes outside 'a'..'z', accented Windows-1252 letters included, are copied unchanged.
AnsiString AnsiString::UpperCase() const {
    std::string out = s_;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return AnsiString(std::move(out));
}

AnsiString AnsiString::LowerCase() const {
    std::string out = s_;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return AnsiString(std::move(out));
}

// Parses the trimmed text: an optional sign, then at least one decimal digit and nothing else. The
// loop stops once the value passes INT_MAX + 1, which keeps the multiplication from overflowing
// and still lets "-2147483648" through. "+2147483648" gets through the loop and is rejected once
// the sign is applied. The error message quotes the untrimmed text.
int AnsiString::ToInt() const {
    const AnsiString t = Trim();
    const std::string& v = t.s_;
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) {
        negative = v[i] == '-';
        ++i;
    }
    if (i >= v.size()) throw EConvertError("'" + *this + "' is not a valid integer value");
    int64_t value = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') throw EConvertError("'" + *this + "' is not a valid integer value");
        value = value * 10 + (v[i] - '0');
        if (value > static_cast<int64_t>(INT_MAX) + 1) throw EConvertError("'" + *this + "' is not a valid integer value");
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) throw EConvertError("'" + *this + "' is not a valid integer value");
    return static_cast<int>(value);
}

// Only EConvertError becomes the default; any other exception propagates.
int AnsiString::ToIntDef(int defaultValue) const {
    try {
        return ToInt();
    } catch (const EConvertError&) {
        return defaultValue;
    }
}

// Compares the common prefix by byte, and then the shorter string sorts first, so "ab" < "abc".
// Results are normalised to -1, 0 or 1.
int AnsiString::Compare(const AnsiString& other) const {
    size_t n = std::min(s_.size(), other.s_.size());
    int c = n ? std::memcmp(s_.data(), other.s_.data(), n) : 0;  // memcmp orders unsigned bytes
    if (c != 0) return c < 0 ? -1 : 1;
    if (s_.size() == other.s_.size()) return 0;
    return s_.size() < other.s_.size() ? -1 : 1;
}

// Free-function forms that forward to the members.
AnsiString IntToStr(int64_t value) { return AnsiString::FromInt(value); }
AnsiString UIntToStr(uint64_t value) { return AnsiString::FromUInt(value); }
int StrToInt(const AnsiString& text) { return text.ToInt(); }
AnsiString Trim(const AnsiString& text) { return text.Trim(); }
AnsiString UpperCase(const AnsiString& text) { return text.UpperCase(); }
AnsiString LowerCase(const AnsiString& text) { return text.LowerCase(); }
