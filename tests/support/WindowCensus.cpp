/*
 * Records the top-level widgets alive at construction as guarded pointers, and later reports the
 * live ones not among them.
 */
#include "tests/support/WindowCensus.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace vorntest {

TWindowCensus::TWindowCensus() {
    for (QWidget* window : QApplication::topLevelWidgets()) counted_.emplace_back(window);
}

std::vector<QWidget*> TWindowCensus::Newcomers() const {
    // Windows awaiting deleteLater, including ones closed with WA_DeleteOnClose, are freed first
    // and so are not reported.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto same = [window](const QPointer<QObject>& counted) { return counted.data() == window; };
        if (std::none_of(counted_.begin(), counted_.end(), same)) found.push_back(window);
    }
    return found;
}

}  // namespace vorntest
