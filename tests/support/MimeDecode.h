// Reading messages back in the tests: headers, encoded words and
// quoted-printable, written independently of the code that produces them.
#pragma once

#include <QByteArray>
#include <map>
#include <string>
#include <vector>

namespace vorntest {

// Decoding runs left to right: an "=" with two hex digits becomes that byte, and an "=" right
// before a line break (bare "\n" or "\r\n") is a soft break that vanishes together with the break.
// Every other character is copied unchanged.
inline std::string DecodeQuotedPrintable(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        // A soft break with a bare line feed: both the "=" and the "\n" are skipped, so "a=\nb"
        // gives "ab".
        if (i + 1 < text.size() && text[i + 1] == '\n') {  // soft break
            ++i;
            continue;
        }
        // The same with "\r\n": skipping both break characters turns "a=\r\nb" into "ab".
        if (i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 2;
            continue;
        }
        // The two characters after "=" are read as hex, so "=3D" gives stoi("3D", 16) = 61, which
        // is "=". The extra i += 2 and the loop's ++i step past all three characters.
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

// Decodes =?UTF-8?B?...?= and =?UTF-8?Q?...?= words; white space between two
// adjacent encoded words is dropped, as RFC 2047 says.
inline std::string DecodeEncodedWords(const std::string& text) {
    std::string out;
    size_t pos = 0;
    bool lastWasEncoded = false;
    std::string pendingSpace;
    while (pos < text.size()) {
        size_t start = text.find("=?", pos);
        if (start == std::string::npos) {
            out += pendingSpace + text.substr(pos);
            break;
        }
        std::string between = text.substr(pos, start - pos);
        bool onlySpace = between.find_first_not_of(" \t\r\n") == std::string::npos;
        // Text between two encoded words is dropped when it is only white space, so "=?UTF-8?Q?a?=
        // =?UTF-8?Q?b?=" gives "ab". Text before the first encoded word, and any text that is not
        // blank, is kept.
        if (!(lastWasEncoded && onlySpace)) out += pendingSpace + between;
        pendingSpace.clear();
        // q1 closes the charset and q2 closes the encoding letter. The closing "?=" is searched
        // from q2 + 1 so that the "?" after the letter is not taken for the end.
        size_t q1 = text.find('?', start + 2);
        size_t q2 = text.find('?', q1 + 1);
        size_t end = text.find("?=", q2 + 1);
        std::string encoding = text.substr(q1 + 1, q2 - q1 - 1);
        std::string payload = text.substr(q2 + 1, end - q2 - 1);
        if (encoding == "B" || encoding == "b") {
            out += QByteArray::fromBase64(QByteArray::fromStdString(payload)).toStdString();
        } else {
            // Underscores become spaces before the quoted-printable pass, so a literal underscore
            // written as "=5F" still comes out as "_".
            for (char& c : payload)
                if (c == '_') c = ' ';
            out += DecodeQuotedPrintable(payload);
        }
        // Scanning resumes after the "?=" of this word, and the flag lets the next gap be checked
        // for white space only.
        pos = end + 2;
        lastWasEncoded = true;
    }
    return out;
}

// Headers are kept as an ordered vector, not a map, so repeated names and their order survive for
// Count.
struct ParsedMessage {
    std::vector<std::pair<std::string, std::string>> headers;  // name, unfolded raw value
    std::string body;                                          // raw
    // Returns the first header of that name. A missing header and an empty value both give "".
    std::string Header(const std::string& name) const {
        for (const auto& h : headers)
            if (h.first == name) return h.second;
        return {};
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& h : headers)
            if (h.first == name) ++n;
        return n;
    }
};

// Splits a message with the given line break into unfolded headers and the body.
inline ParsedMessage ParseMessage(const std::string& message, const std::string& lineBreak) {
    ParsedMessage parsed;
    // The first blank line ends the headers. With "\r\n" the search is for "\r\n\r\n", and the
    // body starts 4 bytes later. Without a blank line the whole message is the head and the body
    // is empty.
    size_t headerEnd = message.find(lineBreak + lineBreak);
    std::string head = message.substr(0, headerEnd);
    parsed.body = headerEnd == std::string::npos ? std::string() : message.substr(headerEnd + 2 * lineBreak.size());
    size_t pos = 0;
    while (pos <= head.size()) {
        size_t end = head.find(lineBreak, pos);
        std::string line = head.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // A continuation line starting with a blank or tab is appended to the previous value with
        // its leading blank, so "Subject: a\r\n b" gives "a b".
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !parsed.headers.empty()) {
            parsed.headers.back().second += line;  // unfold: the break goes, the blank stays
        } else {
            size_t colon = line.find(':');
            // Only one space after the colon is removed. A line without a colon becomes a header
            // whose name is the whole line and whose value is empty.
            std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
            if (!value.empty() && value[0] == ' ') value.erase(0, 1);
            parsed.headers.emplace_back(line.substr(0, colon), value);
        }
        if (end == std::string::npos) break;
        pos = end + lineBreak.size();
    }
    return parsed;
}

}  // namespace vorntest
