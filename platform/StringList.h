// TStringList: an ordered list of texts.
//
// Text joins every item with CR LF, the last one included; setting Text
// splits at CR LF, CR or LF, and a final line break adds no empty item.
#pragma once

#include <vector>

#include "platform/AnsiString.h"

class TStringList {
public:
    TStringList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }
    int Add(const AnsiString& text);
    void Insert(int index, const AnsiString& text);  // 0-based, index == Count appends
    void Delete(int index);                          // 0-based
    void DeleteRange(int index, int count);          // 0-based, clipped
    int IndexOf(const AnsiString& text) const;       // exact, -1 when absent

    // 0-based; out of range raises EListError.
    AnsiString& operator[](int index);
    const AnsiString& operator[](int index) const;
    const AnsiString& Strings(int index) const { return (*this)[index]; }

    AnsiString Text() const;
    void SetText(const AnsiString& text);

    // Reads a file as 8-bit text (a UTF-8 byte-order mark is dropped) and
    // splits it as SetText does. Raises EFOpenError when it cannot be read.
    void LoadFromFile(const AnsiString& fileName);

    const std::vector<AnsiString>& Items() const { return items_; }

private:
    std::vector<AnsiString> items_;
};
