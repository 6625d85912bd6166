/*
 * Implements TPluginSettings. Each typed reader or writer passes a small lambda to the shared Read
 * or Write template, which opens a fresh TRegistry on Key() and turns any exception into a message
 * plus either the fallback or false. Eight-byte values are stored as raw binary, checked for size
 * and optionally by an accept rule. ClearAll deletes the listed values and then the key, and shows
 * no messages.
 */
#include "plugins/drawgame/PluginSettings.h"

#include <cstring>

#include "platform/Exception.h"
#include "platform/Registry.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/drawgame/HostInfo.h"
#include "plugins/shared/PluginMessages.h"

namespace vorn::plugin {

namespace {

// This is the size in bytes of every binary value here: a double date-time, the raw 64-bit
// currency, or two 32-bit offsets.
constexpr int kEightBytes = 8;

// Read returns the fallback when the key cannot be opened, the value is absent, or anything
// throws. An ERegistryException from ReadExactly or Accepted also lands in the catch, so a wrong
// size or a refused value becomes a message and the fallback.
template <typename T, typename Fn>
T Read(const TPluginSettings& settings, const TSettingValue& value, T fallback, Fn&& readValue) {
    try {
        TRegistry reg;
        if (reg.OpenKey(settings.Key(), true) && reg.ValueExists(value.Name)) return readValue(reg);
    } catch (...) {
        if (value.ReadFailure) ShowFailure(value.ReadFailure + CurrentExceptionText());
    }
    return fallback;
}

// Write returns false without any message when the key cannot be opened; a message appears only
// when something throws.
template <typename Fn>
bool Write(const TPluginSettings& settings, const TSettingValue& value, Fn&& writeValue) {
    try {
        TRegistry reg;
        if (!reg.OpenKey(settings.Key(), true)) return false;
        writeValue(reg);
        return true;
    } catch (...) {
        ShowFailure(value.WriteFailure + CurrentExceptionText());
    }
    return false;
}

// The value's bytes, which must be binary data of exactly that size.
void ReadExactly(TRegistry& reg, const char* name, void* buffer, int size) {
    // Any returned size other than the requested one is turned into an exception, which Read
    // catches.
    if (reg.ReadBinaryData(name, buffer, size) != size)
        throw ERegistryException(AnsiString("Invalid data type for '") + name + "'");
}

// A value read whole that the setting's own rule refuses.
template <typename T>
T Accepted(const char* name, T read, bool (*accept)(T)) {
    // A null accept lets every value through.
    if (accept && !accept(read)) throw ERegistryException(AnsiString("Invalid value for '") + name + "'");
    return read;
}

}  // namespace

// The key is built on each call from whatever HostRegistryKey answers at that moment.
AnsiString TPluginSettings::Key() const { return HostRegistryKey() + subKey_; }

TDateTime TPluginSettings::ReadDateTime(const TSettingValue& value, TDateTime fallback,
                                        bool (*accept)(TDateTime)) const {
    return Read(*this, value, fallback, [&](TRegistry& reg) {
        double date = 0;
        ReadExactly(reg, value.Name, &date, kEightBytes);
        return Accepted(value.Name, TDateTime(date), accept);
    });
}

Currency TPluginSettings::ReadCurrency(const TSettingValue& value, Currency fallback, bool (*accept)(Currency)) const {
    return Read(*this, value, fallback, [&](TRegistry& reg) {
        int64_t raw = 0;
        ReadExactly(reg, value.Name, &raw, kEightBytes);
        // FromRaw takes the stored 64-bit integer unchanged, matching WriteCurrency's use of
        // amount.Val, so a round trip keeps the exact amount.
        return Accepted(value.Name, Currency::FromRaw(raw), accept);
    });
}

bool TPluginSettings::WriteCurrency(const TSettingValue& value, Currency amount) const {
    return Write(*this, value, [&](TRegistry& reg) {
        const int64_t raw = amount.Val;
        reg.WriteBinaryData(value.Name, &raw, kEightBytes);
    });
}

bool TPluginSettings::WriteDateTime(const TSettingValue& value, TDateTime date) const {
    return Write(*this, value, [&](TRegistry& reg) {
        const double raw = date.Val;
        reg.WriteBinaryData(value.Name, &raw, kEightBytes);
    });
}

bool TPluginSettings::ReadBool(const TSettingValue& value, bool fallback) const {
    return Read(*this, value, fallback, [&](TRegistry& reg) { return reg.ReadBool(value.Name); });
}

bool TPluginSettings::WriteBool(const TSettingValue& value, bool flag) const {
    return Write(*this, value, [&](TRegistry& reg) { reg.WriteBool(value.Name, flag); });
}

int32_t TPluginSettings::ReadInteger(const TSettingValue& value, int32_t fallback) const {
    return Read(*this, value, fallback, [&](TRegistry& reg) { return int32_t{reg.ReadInteger(value.Name)}; });
}

bool TPluginSettings::WriteInteger(const TSettingValue& value, int32_t number) const {
    return Write(*this, value, [&](TRegistry& reg) { reg.WriteInteger(value.Name, number); });
}

TPrintDelta TPluginSettings::ReadPrintDelta(const TSettingValue& value) const {
    // Unlike the other eight-byte readers, this one neither checks the returned byte count nor
    // applies an accept rule. Bytes not filled by the value stay zero from the initialiser, and
    // the fallback is a zero offset.
    return Read(*this, value, TPrintDelta(), [&](TRegistry& reg) {
        uint8_t bytes[kEightBytes] = {};
        reg.ReadBinaryData(value.Name, bytes, kEightBytes);
        TPrintDelta delta;
        // X comes from the first four bytes and Y from the next four, in host byte order,
        // mirroring WritePrintDelta.
        std::memcpy(&delta.X, bytes, 4);
        std::memcpy(&delta.Y, bytes + 4, 4);
        return delta;
    });
}

bool TPluginSettings::WritePrintDelta(const TSettingValue& value, TPrintDelta delta) const {
    return Write(*this, value, [&](TRegistry& reg) {
        uint8_t bytes[kEightBytes];
        std::memcpy(bytes, &delta.X, 4);
        std::memcpy(bytes + 4, &delta.Y, 4);
        reg.WriteBinaryData(value.Name, bytes, kEightBytes);
    });
}

bool TPluginSettings::ClearAll(std::span<const char* const> values) const {
    try {
        const AnsiString key = Key();
        TRegistry reg;
        // The key is opened without creating it, so an absent key answers true and nothing is
        // made.
        if (!reg.OpenKey(key, false)) return true;
        // The results of DeleteValue are ignored, so a missing value does not stop the loop.
        for (const char* name : values) reg.DeleteValue(name);
        reg.CloseKey();
        // The answer is DeleteKey's own result.
        return reg.DeleteKey(key);
    } catch (...) {
        // Any exception answers false with no message, unlike the readers and writers.
        return false;
    }
}

}  // namespace vorn::plugin
