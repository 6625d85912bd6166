// A two-pool plug-in's about box: the game's program picture, the product
// name, the plug-in's version and the maker's lines, all from the game's
// definition.
#pragma once

#include <memory>

#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/GameDef.h"

namespace Ui {
class TTwoPoolAboutBox;
}

namespace twopool {

class TAboutBox : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    TAboutBox(const TGameDef& game, QWidget* owner);
    ~TAboutBox() override;

private:
    std::unique_ptr<Ui::TTwoPoolAboutBox> ui_;
};

}  // namespace twopool
