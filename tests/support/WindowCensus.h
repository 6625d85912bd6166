// Counts the windows alive, so that a test can be checked for windows it
// leaves behind.
#pragma once

#include <QPointer>
#include <vector>

class QWidget;

namespace vorntest {

// The windows (top-level widgets) alive when it is made. Newcomers() first
// runs the deferred deletions, then answers the windows alive that were not
// counted; a window made where a counted one was freed counts as new.
class TWindowCensus {
public:
    TWindowCensus();
    std::vector<QWidget*> Newcomers() const;

private:
    std::vector<QPointer<QObject>> counted_;
};

}  // namespace vorntest
