// What a draw-game plug-in's CreateGamble does once its dialog has run, and
// what its template dialog's OK does. Header only.
#pragma once

#include <QDialog>
#include <optional>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "plugins/shared/GambleDataIO.h"
#include "quillet/Quillet.h"

namespace vorn::plugin {

// The export's out-arguments.
struct TNewGambleAnswers {
    Currency* Budget;
    vorn::GAMBLEDATA* Data;
    BYTE* Status;
    BYTE* Caps;
    AnsiString* Name;
};

// Stores the entry compose() gives (none: cancelled) as the new gamble when
// its cost is within the budget; the answers are written only for a gamble
// made. On a failure the record is left empty.
template <typename Entry, typename Compose, typename Cost, typename Status>
bool StoreNewGamble(const TNewGambleAnswers& out, BYTE caps, Compose&& compose, Cost&& cost, Status&& status) {
    try {
        const std::optional<Entry> entry = compose();
        if (!entry) return false;
        const Currency value = cost(*entry);
        if (*out.Budget < value) return false;
        if (!CreateGambleData(out.Data, *entry)) return false;
        *out.Status = status(*entry);
        *out.Caps = caps;
        *out.Budget = value;
        *out.Name = entry->Name;
        return true;
    } catch (...) {
        FreeGambleDataMem(out.Data);
        throw;
    }
}

// A template dialog's OK: the editor's unsaved lines of a valid selection
// are saved first; the dialog closes only when nothing is left unsaved.
template <typename Frame>
void TemplateOkClick(QDialog& dialog, Frame& frame) {
    if (frame.IsModified() && frame.IsSelectionValid()) frame.SaveAsTemplateButtonClick();
    if (!frame.IsModified()) dialog.done(mrOk);
}

// A template dialog's entry put into its editor: the lines (whose schedule
// the editor checks as if typed) and the weeks, set at the first showing.
template <typename Frame, typename Entry>
void LoadTemplateInto(Frame& frame, int& templateWeeks, const Entry& entry) {
    frame.InstallEntryLines(entry);
    templateWeeks = entry.Weeks;
}

// The first showing of a template dialog sets the editor's weeks.
template <typename Frame>
void FirstShowWeeks(Frame& frame, bool& firstShow, int templateWeeks) {
    if (!firstShow) return;
    firstShow = false;
    frame.SetWeeksToPlay(templateWeeks);
}

}  // namespace vorn::plugin
