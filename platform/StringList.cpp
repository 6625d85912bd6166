/*
 * Keeps the texts in a vector. Index checks raise EListError naming the index, while DeleteRange
 * clips instead. SetText and Text convert between the list and line-broken text, and LoadFromFile
 * passes a whole file through SetText.
 */
#include "platform/StringList.h"

#include "platform/Exception.h"
#include "platform/Streams.h"

// Answers the new item's index, Count()-1 after the push.
int TStringList::Add(const AnsiString& text) {
    items_.push_back(text);
    return Count() - 1;
}

void TStringList::Insert(int index, const AnsiString& text) {
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    items_.insert(items_.begin() + index, text);
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    items_.erase(items_.begin() + index);
}

// A negative start shortens the range: (-2, 5) deletes items 0 to 2. A range running past the end
// is cut at Count, and one starting beyond it deletes nothing.
void TStringList::DeleteRange(int index, int count) {
    if (index < 0) {
        count += index;
        index = 0;
    }
    if (count <= 0 || index >= Count()) return;
    int end = index + count > Count() ? Count() : index + count;
    items_.erase(items_.begin() + index, items_.begin() + end);
}

int TStringList::IndexOf(const AnsiString& text) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)] == text) return i;
    return -1;
}

AnsiString& TStringList::operator[](int index) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return items_[static_cast<size_t>(index)];
}

const AnsiString& TStringList::operator[](int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return items_[static_cast<size_t>(index)];
}

AnsiString TStringList::Text() const {
    std::string out;
    for (const AnsiString& item : items_) {
        out += item.str();
        out += "\r\n";
    }
    return AnsiString(std::move(out));
}

// CR LF counts as one break, so "a\r\n\r\nb" gives "a", "" and "b". "a\n" gives only "a", since
// text after the last break is added only when it is not empty.
void TStringList::SetText(const AnsiString& text) {
    items_.clear();
    const std::string& s = text.str();
    size_t start = 0;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '\r' || s[i] == '\n') {
            items_.emplace_back(s.substr(start, i - start));
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < s.size()) items_.emplace_back(s.substr(start));
}

void TStringList::LoadFromFile(const AnsiString& fileName) {
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    std::string bytes(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
    // Only the three-byte UTF-8 mark is dropped; every other byte passes through unconverted.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    SetText(AnsiString(std::move(bytes)));
}
