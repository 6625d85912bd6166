// For the fuzz targets that draw into rich-edit controls: the one
// application object they need, offscreen unless the caller chose a
// platform. Call it from LLVMFuzzerInitialize.
#pragma once

#include <QGuiApplication>

namespace guifuzz {

inline void StartApplication(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* application = new QGuiApplication(*argc, *argv);
    (void)application;
}

}  // namespace guifuzz
