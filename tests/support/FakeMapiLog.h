// How the stand-in mail library writes texts into its call log: bytes
// outside printable ASCII as \xHH, so tests compare exact Windows-1252 bytes.
#pragma once

#include <cstdio>
#include <string>

namespace fakemapi {

inline std::string Escape(const char* text) {
    if (!text) return "(null)";
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 0x20 || *p >= 0x7F || *p == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", *p);
            out += buf;
        } else {
            out += static_cast<char>(*p);
        }
    }
    return out;
}

}  // namespace fakemapi
