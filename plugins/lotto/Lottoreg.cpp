/*
 * Reads and writes the Lotto plug-in's saved settings, all under the one key held by kSettings.
 * Each setting is a TSettingValue that pairs its stored name with the message texts for a failed
 * read and a failed write. Getters pass their default (kDefaultIgnoreDate, false or
 * kDefaultFilterOptions) to the read call, and setters return whether the write succeeded.
 * RegClearAll removes every name listed here in one call.
 */
#include "plugins/lotto/Lottoreg.h"

#include <algorithm>

namespace lotto {

namespace {

using vorn::plugin::TSettingValue;

constexpr vorn::plugin::TPluginSettings kSettings("\\REZudiv");

constexpr TSettingValue kIgnoreDate{.Name = "Lotto Ignore Date",
                                    .ReadFailure = "Lotto 'Ignore Date' Retrieval Registry Failure: ",
                                    .WriteFailure = "Lotto Save 'Ignore Date' Registry Failure: "};
constexpr TSettingValue kExtraIgnoreDate{.Name = "Extra Ignore Date",
                                         .ReadFailure = "Extra 'Ignore Date' Retrieval Registry Failure: ",
                                         .WriteFailure = "Extra Save 'Ignore Date' Registry Failure: "};
constexpr TSettingValue kExtraIgnoreFlag{.Name = "Extra Ignore Flag",
                                         .ReadFailure = "Extra 'Ignore Flag' Retrieval Registry Failure: ",
                                         .WriteFailure = "Extra Save 'Ignore Flag' Registry Failure: "};
constexpr TSettingValue kExtraCheckSingleFlag{.Name = "Extra Check Single Flag",
                                              .ReadFailure = "Extra 'Check Single Flag' Retrieval Registry Failure: ",
                                              .WriteFailure = "Extra Save 'Check Single Flag' Registry Failure: "};
constexpr TSettingValue kPrintDelta{.Name = "Print Delta",
                                    .ReadFailure = "Lotto 'Print Delta' Retrieval Registry Failure: ",
                                    .WriteFailure = "Lotto Save 'Print Delta' Registry Failure: "};
// Unlike the other five settings, this one has no read-failure text, only a write-failure one.
constexpr TSettingValue kFilterOptions{.Name = "Lotto Filter Options",
                                       .ReadFailure = nullptr,
                                       .WriteFailure = "Lotto Save 'Lotto Filter Options' Registry Failure: "};

}  // namespace

TDateTime RegGetIgnoreDate() { return kSettings.ReadDateTime(kIgnoreDate, kDefaultIgnoreDate); }
bool RegSetIgnoreDate(TDateTime date) { return kSettings.WriteDateTime(kIgnoreDate, date); }

TDateTime RegGetExtraIgnoreDate() {
    const TDateTime extra = kSettings.ReadDateTime(kExtraIgnoreDate, kDefaultIgnoreDate);
    // The Extra ignore date is raised to at least the Lotto one: a stored Extra date of 45000.0
    // with a Lotto date of 45010.0 reads back as 45010.0. Only the read applies this;
    // RegSetExtraIgnoreDate stores the date as given.
    return std::max(extra.Val, RegGetIgnoreDate().Val);
}
bool RegSetExtraIgnoreDate(TDateTime date) { return kSettings.WriteDateTime(kExtraIgnoreDate, date); }

bool RegGetExtraIgnoreFlag() { return kSettings.ReadBool(kExtraIgnoreFlag, false); }
bool RegSetExtraIgnoreFlag(bool flag) { return kSettings.WriteBool(kExtraIgnoreFlag, flag); }

bool RegGetExtraCheckSingleFlag() { return kSettings.ReadBool(kExtraCheckSingleFlag, false); }
bool RegSetExtraCheckSingleFlag(bool flag) { return kSettings.WriteBool(kExtraCheckSingleFlag, flag); }

TPrintDelta RegGetPrintDelta() { return kSettings.ReadPrintDelta(kPrintDelta); }
bool RegSetPrintDelta(TPrintDelta delta) { return kSettings.WritePrintDelta(kPrintDelta, delta); }

int32_t RegGetLottoFilterOptions() { return kSettings.ReadInteger(kFilterOptions, kDefaultFilterOptions); }
bool RegSetLottoFilterOptions(int32_t options) { return kSettings.WriteInteger(kFilterOptions, options); }

// The list must name every setting above; one left out would survive a clear.
bool RegClearAll() {
    return kSettings.ClearAll({kPrintDelta.Name, kIgnoreDate.Name, kExtraIgnoreDate.Name, kExtraIgnoreFlag.Name,
                               kExtraCheckSingleFlag.Name, kFilterOptions.Name});
}

}  // namespace lotto
