// The plug-in's about box.
#pragma once

#include <memory>

#include "plugins/shared/PluginDialogs.h"

namespace Ui {
class TCashAboutBox;
}

class TCashAboutBox : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    explicit TCashAboutBox(QWidget* owner);
    ~TCashAboutBox() override;

private:
    // Owns the generated form; the destructor is defined in the source file, where
    // Ui::TCashAboutBox is complete.
    std::unique_ptr<Ui::TCashAboutBox> ui_;
};
