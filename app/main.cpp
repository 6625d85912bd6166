/*
 * Starts the application with TvornForm as its main window and runs the event loop.
 */
#include <QApplication>

#include "app/VornUnit.h"
#include "platform/Application.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    Application()->Title = "Vorn";
    TvornForm form;
    Application()->SetMainForm(&form);
    form.show();
    return qtApp.exec();
}
