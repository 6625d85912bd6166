/*
 * Shared dialog helpers. They map cancel and close to mrCancel, show an error box, fix and centre
 * a dialog's frame, convert between TDateTime and Qt dates and times, and compare moments to the
 * millisecond. They also set up and set pickers without firing their change signals.
 */
#include "plugins/lotto/shared/PluginDialogs.h"

#include <QDateEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <cmath>

#include "platform/Messages.h"

namespace vorn::plugin {

// Escape and the close button end the dialog with mrCancel.
void TPluginDialog::reject() { done(mrCancel); }

void ShowErrorBox(const AnsiString& text) {
    MessageBeep();
    MessageDlg(text, mtError, mbOK);
}

int ShowModal(QDialog& dialog) {
    const int result = dialog.exec();
    // exec returns 0 for a rejected dialog, which maps to mrCancel; any other code is passed
    // through.
    return result == 0 ? mrCancel : result;
}

void FixDialogFrame(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog.adjustSize();
    // The laid-out natural size becomes the only size.
    dialog.setFixedSize(dialog.size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The dialog is centred on the primary screen's available area; without a screen it stays
        // where it is.
        dialog.move(area.center() - dialog.rect().center());
    }
}

QDate DateOfMoment(TDateTime moment) {
    int year = 0, month = 0, day = 0;
    DecodeDate(moment, year, month, day);
    return QDate(year, month, day);
}

QTime TimeOfMoment(TDateTime moment) {
    int hour = 0, minute = 0, second = 0, ms = 0;
    DecodeTime(moment, hour, minute, second, ms);
    return QTime(hour, minute, second, ms);
}

TDateTime MomentOfDate(const QDate& date) {
    TDateTime result;
    // An invalid date, or one that TryEncodeDate refuses, gives a default TDateTime.
    if (!date.isValid() || !TryEncodeDate(date.year(), date.month(), date.day(), result)) return TDateTime();
    return result;
}

TDateTime MomentOfTime(const QTime& time) {
    TDateTime result;
    if (!time.isValid() || !TryEncodeTime(time.hour(), time.minute(), time.second(), time.msec(), result))
        return TDateTime();
    return result;
}

TDateTime PickedMoment(const QDateEdit* datePicker, const QTimeEdit* timePicker) {
    // Adds the date part and the time part; an invalid part adds a default TDateTime.
    return TDateTime(MomentOfDate(datePicker->date()).Val + MomentOfTime(timePicker->time()).Val);
}

int CompareMoments(TDateTime a, TDateTime b) {
    constexpr double kMsPerDay = 86400000.0;
    // Both values are rounded to whole milliseconds, so moments less than half a millisecond apart
    // compare equal. Under 1e8 days the product stays far inside long long. Other values are
    // compared raw.
    if (std::isfinite(a.Val) && std::isfinite(b.Val) && std::fabs(a.Val) < 1e8 && std::fabs(b.Val) < 1e8) {
        const long long ma = std::llround(a.Val * kMsPerDay);
        const long long mb = std::llround(b.Val * kMsPerDay);
        // Gives -1, 0 or 1.
        return (ma > mb) - (ma < mb);
    }
    return (a.Val > b.Val) - (a.Val < b.Val);
}

void SetPickerDate(QDateEdit* picker, TDateTime moment) {
    // The blocker keeps this programmatic change from running dateChanged handlers.
    const QSignalBlocker block(picker);
    picker->setDate(DateOfMoment(moment));
}

void SetPickerTime(QTimeEdit* picker, TDateTime moment) {
    const QSignalBlocker block(picker);
    picker->setTime(TimeOfMoment(moment));
}

void SetUpDatePicker(QDateEdit* picker) {
    const QSignalBlocker block(picker);
    // A fixed UK English locale keeps the display the same whatever the system locale.
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    picker->setDisplayFormat(QStringLiteral("dddd, d MMMM yyyy"));
    picker->setCalendarPopup(true);
    picker->setMinimumDate(QDate(100, 1, 1));
}

void SetUpTimePicker(QTimeEdit* picker) {
    const QSignalBlocker block(picker);
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

}  // namespace vorn::plugin
