/*
 * Keeps a tree of named settings in one text file, and lets TRegistry open keys and read, write
 * and delete typed values under the open key. Every call reloads the whole file through Load and
 * parses it into sorted maps. Every change goes through Impl::Modify, which locks, reloads,
 * applies the change and writes the whole store back. Key paths are resolved against the open key
 * and normalised. When there is no store path, or the file exists but cannot be read, a
 * process-wide memory store stands in for that path and the user is warned once.
 */
#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLockFile>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "platform/UserFolders.h"

// The store file, one section per key:
//   [Software\Halvane Soft\Vorn\1.0]
//   Backups=dword:00000001
//   Last Syndicate=sz:/home/ann/Club.syn
//   Print Delta=hex:6a,ff,ff,ff,4b,00,00,00
// Section headers hold the key path as it is, single backslashes between its
// parts (a header with doubled ones, as earlier versions wrote, reads as the
// same key). Value names and texts are written as UTF-8 with "\\", "\n",
// "\r" and "\=" (in names) escaped.
//
// A store file that exists but cannot be read is never written over: the
// program is told once, and goes on with the defaults, keeping any settings
// it changes in memory until it ends.

namespace {

// The type is read back from the text prefix: dword gives rdInteger, sz gives rdString and hex
// gives rdBinary.
struct Value {
    TRegDataType type = rdUnknown;
    std::string bytes;  // integer: 4 little-endian bytes; string: the 1252 text
};

using Section = std::map<std::string, Value>;
using Store = std::map<std::string, Section>;

AnsiString g_storeFile;

// Empty when the user has no home folder: then nothing is written anywhere.
std::string DefaultStoreFile() {
    if (const char* env = std::getenv("VORN_SETTINGS_FILE"); env && *env) return env;
    const std::string base = vfolders::ConfigHome();
    return base.empty() ? std::string() : base + "/vorn/registry";
}

std::string NormaliseKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;  // no empty parts
        out += c;
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

// '=' is escaped in names because Parse splits a line at the first unescaped '='. A leading '[' is
// escaped so that a value line is never taken for a section header.
std::string Escape(const std::string& utf8, bool name) {
    std::string out;
    for (char c : utf8) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (name && c == '=') out += "\\=";
        else if (name && c == '[' && out.empty()) out += "\\[";
        else out += c;
    }
    return out;
}

// Unescapes up to an unescaped stop character (when given); pos ends after it.
std::string Unescape(const std::string& s, size_t& pos, char stop) {
    std::string out;
    while (pos < s.size()) {
        char c = s[pos];
        if (stop && c == stop) {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < s.size()) {
            char n = s[pos + 1];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
            pos += 2;
            continue;
        }
        out += c;
        ++pos;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Value> ParseValue(const std::string& text) {
    Value v;
    // Exactly eight hex digits, most significant first: dword:0000002a gives 42. Any other length,
    // or a non-hex digit, drops the value.
    if (text.rfind("dword:", 0) == 0) {
        std::string hex = text.substr(6);
        if (hex.size() != 8) return std::nullopt;
        uint32_t n = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            n = n * 16 + static_cast<uint32_t>(d);
        }
        v.type = rdInteger;
        // The four bytes are copied in the machine's byte order, the same way WriteInteger,
        // ReadInteger and FormatValue treat them.
        v.bytes.assign(reinterpret_cast<const char*>(&n), 4);
        return v;
    }
    if (text.rfind("sz:", 0) == 0) {
        size_t pos = 3;
        v.type = rdString;
        v.bytes = AnsiString::FromUtf8(Unescape(text, pos, 0)).str();
        return v;
    }
    if (text.rfind("hex:", 0) == 0) {
        v.type = rdBinary;
        std::string body = text.substr(4);
        size_t i = 0;
        // Commas are skipped wherever they stand and digits are read in pairs: 6a,ff gives two
        // bytes, and an empty body gives an empty value. An odd digit count drops the value.
        while (i < body.size()) {
            if (body[i] == ',') {
                ++i;
                continue;
            }
            if (i + 1 >= body.size()) return std::nullopt;
            int hi = HexDigit(body[i]);
            int lo = HexDigit(body[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v.bytes += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        return v;
    }
    return std::nullopt;
}

std::string FormatValue(const Value& v) {
    static const char* digits = "0123456789abcdef";
    switch (v.type) {
        case rdInteger: {
            uint32_t n = 0;
            std::memcpy(&n, v.bytes.data(), 4);
            std::string hex(8, '0');
            // Digits are filled from the right, one nibble per step, so 1 becomes 00000001.
            for (int i = 7; i >= 0; --i, n >>= 4) hex[static_cast<size_t>(i)] = digits[n & 0xF];
            return "dword:" + hex;
        }
        case rdString:
        // rdExpandString is written with the sz prefix, so it reads back as rdString.
        case rdExpandString:
            return "sz:" + Escape(AnsiString(v.bytes).ToUtf8(), false);
        // Binary values and any other type are written as hex pairs, so rdUnknown reads back as
        // rdBinary.
        default: {
            std::string out = "hex:";
            for (size_t i = 0; i < v.bytes.size(); ++i) {
                if (i) out += ',';
                unsigned char b = static_cast<unsigned char>(v.bytes[i]);
                out += digits[b >> 4];
                out += digits[b & 0xF];
            }
            return out;
        }
    }
}

// The store's text, or why an existing store could not be read. A missing
// file, or a folder in its place, reads as an empty store.
bool ReadStoreText(const std::string& path, std::string& content, std::string& why) {
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, or a missing folder on its path, is an empty store and not a failure.
        if (errno == ENOENT || errno == ENOTDIR) return true;
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    // Opening a folder read-only succeeds, so this check turns a folder into an empty store, with
    // ok still true.
    if (ok && !S_ISDIR(st.st_mode)) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            content.append(buffer, static_cast<size_t>(n));
        }
    }
    if (!ok) why = std::strerror(errno);
    ::close(fd);
    return ok;
}

// A damaged store never stops the program: lines that do not parse are dropped.
Store Parse(const std::string& content) {
    Store store;
    // Value lines before the first section header have no section and are skipped.
    Section* current = nullptr;
    size_t start = 0;
    // The <= bound lets a last line without a newline be read. The breaks end the loop once the
    // end of the text is reached.
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            if (end == content.size()) break;
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            // Taken as it stands: doubled backslashes collapse into one.
            const std::string key = AnsiString::FromUtf8(line.substr(1, line.size() - 2)).str();
            current = &store[NormaliseKey(key)];
            continue;
        }
        if (!current) continue;
        size_t pos = 0;
        std::string name = AnsiString::FromUtf8(Unescape(line, pos, '=')).str();
        if (pos > line.size() || pos == 0 || line[pos - 1] != '=') continue;
        // A later value with the same name in a section replaces the earlier one. A value that
        // does not parse is dropped.
        if (auto v = ParseValue(line.substr(pos))) (*current)[name] = *v;
        if (end == content.size()) break;
    }
    return store;
}

// The settings of a store that cannot be read (or has no place at all): kept
// in memory for the rest of the run, the file never touched.
struct MemoryStore {
    // path is the store path this memory stands in for. told keeps the warning to one until
    // SetStoreFile resets the whole struct.
    std::string path;
    bool active = false;
    bool told = false;
    Store store;
};

MemoryStore& Memory() {
    static MemoryStore memory;
    return memory;
}

// Memory mode holds only for the path it was entered for.
bool InMemory(const std::string& path) { return Memory().active && Memory().path == path; }

void GoOnInMemory(const std::string& path, const std::string& why) {
    MemoryStore& memory = Memory();
    memory.path = path;
    memory.active = true;
    // Entering memory mode for a path starts from an empty store and discards what another path
    // had kept.
    memory.store.clear();
    if (memory.told) return;
    memory.told = true;
    const AnsiString text =
        path.empty() ? AnsiString("Vorn has no folder to keep its settings in (the user has no home folder). "
                                  "It goes on with its default settings; changes last until it ends.")
                     : "The settings file " + AnsiString::FromUtf8(path) + " cannot be read (" +
                           AnsiString::FromUtf8(why) +
                           "). Vorn goes on with its default settings and leaves that file as it is; "
                           "changes last until it ends.";
    MessageBeep();
    MessageDlg(text, mtWarning, mbOK);
}

Store Load(const std::string& path) {
    // A copy is returned, so changes made to it are not kept; only Modify changes the memory
    // store.
    if (InMemory(path)) return Memory().store;
    std::string content;
    std::string why;
    // An empty path leaves why empty, and GoOnInMemory then picks the no-folder message.
    if (path.empty() || !ReadStoreText(path, content, why)) {
        GoOnInMemory(path, why);
        return Memory().store;
    }
    return Parse(content);
}

void Save(const std::string& path, const Store& store) {
    std::string out;
    // Sections come out in sorted key order, each followed by a blank line. Key paths are written
    // unescaped; StorableKey keeps control characters out of keys that OpenKey creates.
    for (const auto& [key, section] : store) {
        out += "[" + AnsiString(key).ToUtf8() + "]\n";
        for (const auto& [name, value] : section)
            out += Escape(AnsiString(name).ToUtf8(), true) + "=" + FormatValue(value) + "\n";
        out += "\n";
    }
    WriteFileAtomically(AnsiString::FromUtf8(path), out.data(), static_cast<int64_t>(out.size()));
}

}  // namespace

struct TRegistry::Impl {
    std::string path;

    // Read-modify-write under the store's lock, so two writers never lose
    // each other's values.
    template <typename Fn>
    void Modify(Fn&& change) {
        // Load on an empty path enters memory mode, so the change lands in Memory().store and
        // nothing is written.
        if (path.empty() || InMemory(path)) {
            Load(path);
            change(Memory().store);
            return;
        }
        size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            std::error_code ec;
            // Parent folders are made so the lock file can be created. A failure here shows up as
            // a failed lock.
            std::filesystem::create_directories(path.substr(0, slash), ec);
        }
        QLockFile lock(QString::fromStdString(path + ".lock"));
        // A lock older than ten seconds counts as stale and may be taken over. tryLock waits up to
        // five seconds.
        lock.setStaleLockTime(10000);
        if (!lock.tryLock(5000)) {
            // LockFailedError means another process holds the lock. Any other error means the lock
            // file itself could not be made.
            if (lock.error() == QLockFile::LockFailedError)
                throw ERegistryException("The settings store is locked by another program");
            throw ERegistryException("The settings store cannot be written");
        }
        // Reading again under the lock takes in values that another writer saved since this
        // process last read.
        Store store = Load(path);
        // If the read fails now, Load has switched to memory mode, so the change is kept in memory
        // and the file is left as it is.
        if (InMemory(path)) {
            change(Memory().store);
            return;
        }
        change(store);
        Save(path, store);
    }
};

namespace vregistry {
AnsiString StoreFile() { return g_storeFile.IsEmpty() ? AnsiString::FromUtf8(DefaultStoreFile()) : g_storeFile; }
void SetStoreFile(const AnsiString& path) {
    g_storeFile = path;
    // Resetting the memory store makes the new file be read afresh and lets its warning be shown.
    Memory() = MemoryStore();
}
}  // namespace vregistry

// The path is taken once here, so a later SetStoreFile does not move an existing TRegistry.
TRegistry::TRegistry() : impl_(new Impl) { impl_->path = vregistry::StoreFile().ToUtf8(); }
TRegistry::~TRegistry() { delete impl_; }

namespace {

// A leading backslash resolves from the root. Otherwise the key is relative to the open key: with
// Software\A open, key B gives Software\A\B.
std::string ResolveKey(const AnsiString& current, bool open, const AnsiString& key) {
    const std::string& k = key.str();
    if (!k.empty() && k[0] == '\\') return NormaliseKey(k);
    if (open && !current.IsEmpty()) return NormaliseKey(current.str() + "\\" + k);
    return NormaliseKey(k);
}

// The empty path is the root and always exists. Otherwise the result is true when the first
// section at or after key, in sorted order, is key itself or begins with key and a backslash.
bool HasKey(const Store& store, const std::string& key) {
    if (key.empty()) return true;
    auto it = store.lower_bound(key);
    if (it == store.end()) return false;
    if (it->first == key) return true;
    return it->first.size() > key.size() && it->first.compare(0, key.size(), key) == 0 && it->first[key.size()] == '\\';
}

// A key path is one header line of the store: no line breaks or other
// control characters.
bool StorableKey(const std::string& key) {
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

AnsiString InvalidType(const AnsiString& name) { return "Invalid data type for '" + name + "'"; }

}  // namespace

bool TRegistry::OpenKey(const AnsiString& key, bool canCreate) {
    std::string full = ResolveKey(current_, open_, key);
    // A path with control characters could not be stored as a header line, so it is refused before
    // any read.
    if (!StorableKey(full)) return false;
    Store store = Load(impl_->path);
    if (!HasKey(store, full)) {
        if (!canCreate) return false;
        try {
            // Indexing the map creates an empty section. A lock or write failure becomes false
            // instead of an exception.
            impl_->Modify([&](Store& s) { s[full]; });
        } catch (const Exception&) {
            return false;
        }
    }
    current_ = AnsiString(full);
    open_ = true;
    // Opening for writing clears any read-only state left by OpenKeyReadOnly.
    readOnly_ = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const AnsiString& key) {
    std::string full = ResolveKey(current_, open_, key);
    if (!HasKey(Load(impl_->path), full)) return false;
    current_ = AnsiString(full);
    open_ = true;
    // readOnly_ makes DeleteValue return false and makes every write throw.
    readOnly_ = true;
    return true;
}

void TRegistry::CloseKey() {
    // After closing, relative keys resolve from the root, and value calls fail or report nothing.
    current_ = AnsiString();
    open_ = false;
}

bool TRegistry::KeyExists(const AnsiString& key) { return HasKey(Load(impl_->path), ResolveKey(current_, open_, key)); }

bool TRegistry::DeleteKey(const AnsiString& key) {
    std::string full = ResolveKey(current_, open_, key);
    if (full.empty()) return false;
    bool found = false;
    try {
        // Removes the key and every section under it. found stays false when nothing matched, yet
        // the store is still written back.
        impl_->Modify([&](Store& s) {
            for (auto it = s.begin(); it != s.end();) {
                if (it->first == full || (it->first.size() > full.size() && it->first.compare(0, full.size(), full) == 0 &&
                                          it->first[full.size()] == '\\')) {
                    it = s.erase(it);
                    found = true;
                } else {
                    ++it;
                }
            }
        });
    } catch (const Exception&) {
        return false;
    }
    return found;
}

namespace {

const Value* Find(const Store& store, const std::string& key, const std::string& name) {
    auto s = store.find(key);
    if (s == store.end()) return nullptr;
    auto v = s->second.find(name);
    return v == s->second.end() ? nullptr : &v->second;
}

}  // namespace

bool TRegistry::ValueExists(const AnsiString& name) {
    if (!open_) return false;
    Store store = Load(impl_->path);
    return Find(store, current_.str(), name.str()) != nullptr;
}

TRegDataType TRegistry::GetDataType(const AnsiString& name) {
    if (!open_) return rdUnknown;
    Store store = Load(impl_->path);
    const Value* v = Find(store, current_.str(), name.str());
    return v ? v->type : rdUnknown;
}

int TRegistry::GetDataSize(const AnsiString& name) {
    if (!open_) return -1;
    Store store = Load(impl_->path);
    const Value* v = Find(store, current_.str(), name.str());
    if (!v) return -1;
    // A string's size counts its terminating zero, as the registry does.
    return static_cast<int>(v->bytes.size()) + (v->type == rdString ? 1 : 0);
}

bool TRegistry::DeleteValue(const AnsiString& name) {
    // Returns false when no key is open, the key is read-only, the name is absent or the store
    // cannot be written.
    if (!open_ || readOnly_) return false;
    bool found = false;
    try {
        impl_->Modify([&](Store& s) {
            auto sec = s.find(current_.str());
            if (sec != s.end()) found = sec->second.erase(name.str()) > 0;
        });
    } catch (const Exception&) {
        return false;
    }
    return found;
}

int TRegistry::ReadInteger(const AnsiString& name) {
    Store store = Load(impl_->path);
    const Value* v = open_ ? Find(store, current_.str(), name.str()) : nullptr;
    // Unlike ReadString, a missing value throws. A value of any other type, or not four bytes
    // long, throws too.
    if (!v || v->type != rdInteger || v->bytes.size() != 4) throw ERegistryException(InvalidType(name));
    int32_t n = 0;
    std::memcpy(&n, v->bytes.data(), 4);
    return n;
}

bool TRegistry::ReadBool(const AnsiString& name) { return ReadInteger(name) != 0; }

AnsiString TRegistry::ReadString(const AnsiString& name) {
    Store store = Load(impl_->path);
    const Value* v = open_ ? Find(store, current_.str(), name.str()) : nullptr;
    // A missing value reads as an empty string; a value of another type throws.
    if (!v) return AnsiString();
    if (v->type != rdString && v->type != rdExpandString) throw ERegistryException(InvalidType(name));
    return AnsiString(v->bytes);
}

int TRegistry::ReadBinaryData(const AnsiString& name, void* buffer, int bufferSize) {
    Store store = Load(impl_->path);
    const Value* v = open_ ? Find(store, current_.str(), name.str()) : nullptr;
    if (!v) throw ERegistryException(InvalidType(name));
    const int size = static_cast<int>(v->bytes.size());
    // The buffer must hold the whole value, or the call throws before copying. rdUnknown is
    // accepted as well as rdBinary.
    if ((v->type != rdBinary && v->type != rdUnknown) || size > bufferSize) throw ERegistryException(InvalidType(name));
    if (size > 0) std::memcpy(buffer, v->bytes.data(), static_cast<size_t>(size));
    return size;
}

namespace {

void Put(TRegistry::Impl* impl, bool open, bool readOnly, const AnsiString& key, const AnsiString& name, Value value) {
    // Writing with no key open, or with a read-only one, fails before the store is touched. The
    // value goes into the open key's section, which is created if it is missing.
    if (!open || readOnly) throw ERegistryException("Failed to set data for '" + name + "'");
    try {
        impl->Modify([&](Store& s) { s[key.str()][name.str()] = std::move(value); });
    } catch (const ERegistryException&) {
        throw;
    } catch (const Exception&) {
        throw ERegistryException("Failed to set data for '" + name + "'");
    }
}

}  // namespace

void TRegistry::WriteInteger(const AnsiString& name, int value) {
    Value v;
    v.type = rdInteger;
    // The int's four bytes are stored in the machine's order, matching ReadInteger's copy back.
    v.bytes.assign(reinterpret_cast<const char*>(&value), 4);
    Put(impl_, open_, readOnly_, current_, name, std::move(v));
}

void TRegistry::WriteBool(const AnsiString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteString(const AnsiString& name, const AnsiString& value) {
    Value v;
    v.type = rdString;
    // The AnsiString's bytes are kept as they are; conversion to UTF-8 happens only in Save.
    v.bytes = value.str();
    Put(impl_, open_, readOnly_, current_, name, std::move(v));
}

void TRegistry::WriteBinaryData(const AnsiString& name, const void* buffer, int size) {
    Value v;
    v.type = rdBinary;
    // A zero or negative size stores an empty binary value.
    if (size > 0) v.bytes.assign(static_cast<const char*>(buffer), static_cast<size_t>(size));
    Put(impl_, open_, readOnly_, current_, name, std::move(v));
}
