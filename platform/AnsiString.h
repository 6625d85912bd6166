// AnsiString: the counted 8-bit text of the program, indexed from 1.
//
// The bytes are Windows-1252, the character set in which syndicate files,
// plug-in blobs and draw histories store their texts, so the currency symbol
// stays one character ("£" is 0xA3, "€" is 0x80). Conversion to and from
// UTF-8 / UTF-16 happens only at the edges (widgets, file names, locale,
// clipboard, mail).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class QString;

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* text) : s_(text ? text : "") {}
    AnsiString(const char* bytes, int length) : s_(bytes, length > 0 ? static_cast<size_t>(length) : 0u) {}
    AnsiString(std::string text) : s_(std::move(text)) {}
    AnsiString(std::string_view text) : s_(text) {}
    explicit AnsiString(char c) : s_(1, c) {}

    // Conversions at the edges. Characters without a Windows-1252 byte become '?'.
    static AnsiString FromUtf8(std::string_view utf8);
    static AnsiString FromQString(const QString& text);
    std::string ToUtf8() const;
    QString ToQString() const;

    // Decimal forms: signed, and unsigned (membership numbers).
    static AnsiString FromInt(int64_t value);
    static AnsiString FromUInt(uint64_t value);

    int Length() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    const char* c_str() const { return s_.c_str(); }
    const char* data() const { return s_.data(); }
    const std::string& str() const { return s_; }
    std::string& str() { return s_; }

    // 1-based character access; out of range raises ERangeError.
    char& operator[](int index);
    char operator[](int index) const;

    // 1-based; a start or count outside the text is clipped, never an error.
    AnsiString SubString(int index, int count) const;
    // 1-based position of the first occurrence, 0 when absent.
    int Pos(const AnsiString& sub) const;
    // Removes count characters from the 1-based index (clipped).
    AnsiString& Delete(int index, int count);
    // Inserts text before the 1-based index (clipped to the ends).
    AnsiString& Insert(const AnsiString& text, int index);
    void SetLength(int length);

    // Trimming removes blanks and control characters (every byte up to 0x20).
    AnsiString Trim() const;
    AnsiString TrimLeft() const;
    AnsiString TrimRight() const;
    AnsiString UpperCase() const;  // ASCII letters only
    AnsiString LowerCase() const;  // ASCII letters only

    // Strict decimal conversion with optional sign and surrounding blanks;
    // anything else raises EConvertError.
    int ToInt() const;
    int ToIntDef(int defaultValue) const;

    AnsiString& operator+=(const AnsiString& other) { s_ += other.s_; return *this; }
    AnsiString& operator+=(const char* other) { s_ += (other ? other : ""); return *this; }
    AnsiString& operator+=(char c) { s_ += c; return *this; }

    friend AnsiString operator+(const AnsiString& a, const AnsiString& b) { return AnsiString(a.s_ + b.s_); }
    friend AnsiString operator+(const AnsiString& a, const char* b) { return AnsiString(a.s_ + (b ? b : "")); }
    friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString(std::string(a ? a : "") + b.s_); }

    // Byte-wise comparison by unsigned character code, exact and case-sensitive.
    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.s_ == b.s_; }
    friend bool operator!=(const AnsiString& a, const AnsiString& b) { return a.s_ != b.s_; }
    friend bool operator<(const AnsiString& a, const AnsiString& b) { return a.Compare(b) < 0; }
    friend bool operator>(const AnsiString& a, const AnsiString& b) { return a.Compare(b) > 0; }
    friend bool operator<=(const AnsiString& a, const AnsiString& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const AnsiString& a, const AnsiString& b) { return a.Compare(b) >= 0; }
    int Compare(const AnsiString& other) const;

private:
    std::string s_;
};

AnsiString IntToStr(int64_t value);
AnsiString UIntToStr(uint64_t value);
int StrToInt(const AnsiString& text);
AnsiString Trim(const AnsiString& text);
AnsiString UpperCase(const AnsiString& text);
AnsiString LowerCase(const AnsiString& text);

// Windows-1252 byte <-> Unicode code point.
char32_t Cp1252ToUnicode(unsigned char byte);
// Returns false when the code point has no Windows-1252 byte.
bool UnicodeToCp1252(char32_t codePoint, unsigned char& byte);
