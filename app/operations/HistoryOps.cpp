// The history dialog, printing its copy of the history whenever asked.
#include <QWidget>

#include "app/SynHistDisplayUnit.h"
#include "app/operations/OperationSupport.h"
#include "model/Syndicate.h"
#include "platform/Application.h"

namespace vorn {

void TSyndicate::ViewHistory() {
    THistoryDisplayForm form(this, History, DialogOwner());
    while (form.exec() == 4) {
        if (QWidget* main = Application()->MainForm()) main->repaint();
        PrintReport(form.PrintRichEdit);
    }
}

}  // namespace vorn
