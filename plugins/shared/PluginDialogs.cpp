/*
 * Shared helpers for plug-in dialogs: modal runs that answer mrCancel when closed, a fixed frame
 * centred on the screen, and conversions between TDateTime and the Qt pickers. A moment is split
 * into a QDate and a QTime and rebuilt by adding their encodings, and CompareMoments rounds to
 * milliseconds so that a value taken back from the pickers compares equal. Every setter and set-up
 * blocks the picker's signals while it works.
 */
#include "plugins/shared/PluginDialogs.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <algorithm>
#include <cmath>

#include "platform/Application.h"
#include "platform/Messages.h"

namespace vorn::plugin {

// Escape and the close box both go through reject(), so they answer mrCancel instead of QDialog's
// 0.
void TPluginDialog::reject() { done(mrCancel); }

int ShowModal(QDialog& dialog) {
    const int result = dialog.exec();
    // A plain QDialog closed without a result answers 0 from exec(); mapping that to mrCancel
    // makes every dialog answer alike.
    return result == 0 ? mrCancel : result;
}

void FixDialogFrame(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The size is fixed only after adjustSize has laid the contents out, so the frozen size is the
    // one that fits them.
    dialog.adjustSize();
    dialog.setFixedSize(dialog.size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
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
    // An invalid date, or one that TryEncodeDate refuses, gives the default TDateTime instead of
    // throwing.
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
    // The whole-day value of the date plus the time's fraction: noon adds 0.5 to the date's
    // number.
    return TDateTime(MomentOfDate(datePicker->date()).Val + MomentOfTime(timePicker->time()).Val);
}

int CompareMoments(TDateTime a, TDateTime b) {
    constexpr double kMsPerDay = 86400000.0;
    // Both values are rounded to whole milliseconds, with 0.5 of a day becoming 43,200,000. The
    // 1e8-day bound keeps the product near 8.64e15, inside long long, and infinities and NaN fall
    // through to the plain comparison.
    if (std::isfinite(a.Val) && std::isfinite(b.Val) && std::fabs(a.Val) < 1e8 && std::fabs(b.Val) < 1e8) {
        const long long ma = std::llround(a.Val * kMsPerDay);
        const long long mb = std::llround(b.Val * kMsPerDay);
        return (ma > mb) - (ma < mb);
    }
    return (a.Val > b.Val) - (a.Val < b.Val);
}

void SetPickerDate(QDateEdit* picker, TDateTime moment) {
    // The blocker lasts until the function returns, so setDate emits no dateChanged.
    const QSignalBlocker block(picker);
    picker->setDate(DateOfMoment(moment));
}

void SetPickerTime(QTimeEdit* picker, TDateTime moment) {
    const QSignalBlocker block(picker);
    picker->setTime(TimeOfMoment(moment));
}

void SetUpDatePicker(QDateEdit* picker) {
    // Signals stay blocked while the locale, format and minimum date are set, since any of these
    // may change the shown date.
    const QSignalBlocker block(picker);
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    const QString format = QStringLiteral("dddd, d MMMM yyyy");
    picker->setLocale(english);
    picker->setDisplayFormat(format);
    picker->setCalendarPopup(true);
    picker->setMinimumDate(QDate(100, 1, 1));
    // The picker sizes itself for its first and last dates only, so a date
    // with a longer day or month name would be cut off: room for the
    // longest of each.
    const QFontMetrics metrics = picker->fontMetrics();
    auto widest = [&](auto name, int count) {
        int width = 0;
        for (int i = 1; i <= count; ++i) width = std::max(width, metrics.horizontalAdvance(name(i)));
        return width;
    };
    const int dayNames = widest([&](int day) { return english.dayName(day); }, 7);
    const int monthNames = widest([&](int month) { return english.monthName(month); }, 12);
    const int fixedPart = metrics.horizontalAdvance(QStringLiteral(", 00  0000 "));
    const int designed = std::max(metrics.horizontalAdvance(english.toString(picker->minimumDate(), format) + u' '),
                                  metrics.horizontalAdvance(english.toString(picker->maximumDate(), format) + u' '));
    const int needed = dayNames + monthNames + fixedPart;
    // Only the shortfall is added to the size hint: if needed is 30 pixels above designed, the
    // minimum width becomes the hint plus 30.
    if (needed > designed) picker->setMinimumWidth(picker->sizeHint().width() + needed - designed);
}

void SetUpShortDatePicker(QDateEdit* picker) {
    const QSignalBlocker block(picker);
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // ShortDateFormat() in the picker's notation.
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    picker->setMinimumDate(QDate(100, 1, 1));
    // When no QLineEdit child is found, the picker stays editable.
    if (auto* text = picker->findChild<QLineEdit*>()) text->setReadOnly(true);
}

void SetUpTimePicker(QTimeEdit* picker) {
    const QSignalBlocker block(picker);
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // A 24-hour clock with seconds; the picker keeps milliseconds but does not show them.
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

}  // namespace vorn::plugin
