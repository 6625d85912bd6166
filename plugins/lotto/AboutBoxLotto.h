// The plug-in's about box: the Lotto and Lotto Extra pictures, the product
// name and the plug-in's version.
#pragma once

#include <memory>

#include "plugins/shared/PluginDialogs.h"

namespace Ui {
class TLottoAboutBox;
}

class TLottoAboutBox : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    explicit TLottoAboutBox(QWidget* owner);
    ~TLottoAboutBox() override;

private:
    std::unique_ptr<Ui::TLottoAboutBox> ui_;
};
