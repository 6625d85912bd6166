// The program's windows minimised for the lifetime of the object (while the
// desktop's mail client has the screen) and restored when it goes, however
// the step in between ends, an exception included.
#pragma once

#include "platform/Application.h"

namespace vorn {

class TMinimisedApplication {
public:
    TMinimisedApplication() { Application()->Minimize(); }
    ~TMinimisedApplication() { Application()->Restore(); }
    TMinimisedApplication(const TMinimisedApplication&) = delete;
    TMinimisedApplication& operator=(const TMinimisedApplication&) = delete;
};

}  // namespace vorn
