// A draw-game plug-in's settings: values under its own sub-key of the
// program's settings key (HOSTINFO's RegistryKey followed by the sub-key),
// the key named afresh and opened anew at every access, nothing cached.
//
// A reader starts from its default, opens the key (creating it), and reads
// the value when it exists; any failure, a value of another kind or size
// among them, shows the value's read message followed by the error's text
// after the exclamation beep (none when the value has no read message) and
// answers the default. A writer opens the key (creating it) and writes; it
// answers whether it wrote, and a failure shows the value's write message
// followed by the error's text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

namespace vorn::plugin {

struct TSettingValue {
    const char* Name;
    const char* ReadFailure;   // null: a failed read is silent
    const char* WriteFailure;
};

// The print offset of the play slips, in hundredths of a millimetre.
struct TPrintDelta {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPrintDelta&, const TPrintDelta&) = default;
};

class TPluginSettings {
public:
    // subKey begins with the path delimiter: "\REZudiv".
    explicit constexpr TPluginSettings(const char* subKey) : subKey_(subKey) {}

    AnsiString Key() const;

    // Binary data of exactly 8 bytes: the date-time value. A value that
    // accept (when given) refuses is a failed read: message and fallback.
    TDateTime ReadDateTime(const TSettingValue& value, TDateTime fallback,
                           bool (*accept)(TDateTime) = nullptr) const;
    bool WriteDateTime(const TSettingValue& value, TDateTime date) const;
    // Binary data of exactly 8 bytes: the currency value, as the date-time.
    Currency ReadCurrency(const TSettingValue& value, Currency fallback, bool (*accept)(Currency) = nullptr) const;
    bool WriteCurrency(const TSettingValue& value, Currency amount) const;
    // A 32-bit integer; a boolean is one that is not 0.
    bool ReadBool(const TSettingValue& value, bool fallback) const;
    bool WriteBool(const TSettingValue& value, bool flag) const;
    int32_t ReadInteger(const TSettingValue& value, int32_t fallback) const;
    bool WriteInteger(const TSettingValue& value, int32_t number) const;
    // Binary data of at most 8 bytes filling x, then y, from the first byte.
    TPrintDelta ReadPrintDelta(const TSettingValue& value) const;
    bool WritePrintDelta(const TSettingValue& value, TPrintDelta delta) const;

    // Deletes the values in this order, then the key itself; answers whether
    // the key went, true when there was none (nothing is created). Never
    // shows a message.
    bool ClearAll(std::span<const char* const> values) const;
    bool ClearAll(std::initializer_list<const char*> values) const {
        return ClearAll(std::span<const char* const>(values.begin(), values.size()));
    }

private:
    const char* subKey_;
};

}  // namespace vorn::plugin
