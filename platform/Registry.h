// The typed settings store that stands in for the registry of the current
// user. Keys are backslash paths ("Software\Halvane Soft\Vorn\1.0"); values
// are integers (32-bit), strings or binary data. The whole store is one file,
// $XDG_CONFIG_HOME/vorn/registry (by default ~/.config/vorn/registry;
// VORN_SETTINGS_FILE overrides it), reread at every access and written
// atomically under a lock. A store file that exists but cannot be read is
// never written over: a warning says so once, and the settings live in
// memory until the process ends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Opens a key, creating it (and writing the store) when asked to.
    bool OpenKey(const AnsiString& key, bool canCreate);
    bool OpenKeyReadOnly(const AnsiString& key);
    void CloseKey();
    bool KeyExists(const AnsiString& key);
    // Removes the key with its values and sub-keys.
    bool DeleteKey(const AnsiString& key);
    AnsiString CurrentPath() const { return current_; }

    bool ValueExists(const AnsiString& name);
    TRegDataType GetDataType(const AnsiString& name);
    int GetDataSize(const AnsiString& name);  // -1 when absent
    bool DeleteValue(const AnsiString& name);

    // Readers raise ERegistryException when the value is missing or of
    // another kind ("Invalid data type for 'Backups'").
    int ReadInteger(const AnsiString& name);
    bool ReadBool(const AnsiString& name);  // an integer; non-zero is true
    AnsiString ReadString(const AnsiString& name);
    // Copies at most bufferSize bytes; raises when the value is larger than
    // the buffer or not binary. Answers the bytes copied.
    int ReadBinaryData(const AnsiString& name, void* buffer, int bufferSize);

    // Writers raise ERegistryException when the store cannot be written.
    void WriteInteger(const AnsiString& name, int value);
    void WriteBool(const AnsiString& name, bool value);
    void WriteString(const AnsiString& name, const AnsiString& value);
    void WriteBinaryData(const AnsiString& name, const void* buffer, int size);

    struct Impl;  // the store behind the object

private:
    Impl* impl_;
    AnsiString current_;
    bool open_ = false;
    bool readOnly_ = false;
};

namespace vregistry {
// Where the store lives; tests point it at their own folder.
AnsiString StoreFile();
// Empty: back to the default. Any settings held in memory are forgotten.
void SetStoreFile(const AnsiString& path);
}  // namespace vregistry
