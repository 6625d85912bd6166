// What every plug-in dialog does alike: modal runs with the framework's
// results and date and time pickers that speak TDateTime. The error boxes
// they show are the plug-in's messages (PluginMessages.h).
#pragma once

#include <QDate>
#include <QDialog>
#include <QTime>

#include "platform/AnsiString.h"
#include "platform/DateTime.h"
#include "plugins/shared/PluginMessages.h"

class QDateEdit;
class QTimeEdit;

namespace vorn::plugin {

// The base of every plug-in dialog: closing it by its close box or Escape
// answers 2, Cancel, as the framework's forms do.
class TPluginDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;
    void reject() override;
};

// Runs the dialog modally and answers its modal result; a dialog closed
// without one (its close box) answers 2, Cancel.
int ShowModal(QDialog& dialog);

// A fixed-size dialog centred on the screen, as every plug-in dialog is
// shown; call once its contents are in place.
void FixDialogFrame(QDialog& dialog);

// TDateTime <-> picker values. A moment's whole day (cut toward zero) is the
// date, its fraction the time of day to the millisecond.
QDate DateOfMoment(TDateTime moment);
QTime TimeOfMoment(TDateTime moment);
TDateTime MomentOfDate(const QDate& date);
TDateTime MomentOfTime(const QTime& time);
// The whole days of the date picker plus the time of day of the time picker.
TDateTime PickedMoment(const QDateEdit* datePicker, const QTimeEdit* timePicker);
// Compares two moments to the millisecond, so that a moment taken from the
// pickers equals the stored one it was shown from.
int CompareMoments(TDateTime a, TDateTime b);

// Setting a picker from code never runs its change handler (Qt would emit
// the change signal); the caller runs the handler where it is wanted.
void SetPickerDate(QDateEdit* picker, TDateTime moment);
void SetPickerTime(QTimeEdit* picker, TDateTime moment);
// A date picker as every plug-in dialog shows it: the long date format with
// English names, a drop-down calendar.
void SetUpDatePicker(QDateEdit* picker);
// A date picker that shows the program's short date ("13/02/2004") and takes
// no typed input: the date is picked in its drop-down calendar or stepped
// with the arrow keys.
void SetUpShortDatePicker(QDateEdit* picker);
void SetUpTimePicker(QTimeEdit* picker);

}  // namespace vorn::plugin
