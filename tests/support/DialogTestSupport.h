// Helpers of the dialog tests: the program's currency digits and the
// availability of printing and mail for the length of a test.
#pragma once

#include <optional>
#include <ostream>

#include "app/PrintMailAvailability.h"
#include "model/ProgramCurrency.h"
#include "platform/Currency.h"

// Amounts in test failures as their text.
inline void PrintTo(const Currency& value, std::ostream* out) { *out << CurrToStr(value).c_str(); }

namespace vorntest {

class TCurrencyDigits {
public:
    explicit TCurrencyDigits(int digits) { vorn::SetProgramCurrency(std::nullopt, digits); }
    ~TCurrencyDigits() { vorn::SetProgramCurrency(std::nullopt, std::nullopt); }
    TCurrencyDigits(const TCurrencyDigits&) = delete;
    TCurrencyDigits& operator=(const TCurrencyDigits&) = delete;
};

class TFacilities {
public:
    TFacilities(bool printers, bool mail) {
        vornavail::SetPrintersAvailableSource([printers] { return printers; });
        vornavail::SetMapiAvailableSource([mail] { return mail; });
    }
    ~TFacilities() {
        vornavail::SetPrintersAvailableSource(nullptr);
        vornavail::SetMapiAvailableSource(nullptr);
    }
    TFacilities(const TFacilities&) = delete;
    TFacilities& operator=(const TFacilities&) = delete;
};

}  // namespace vorntest
