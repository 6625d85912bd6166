// The Euro Millions names of the two-pool game window and about box: the
// window with its Modify button, and "About Euro Millions Plugin".
#pragma once

#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/AboutBox.h"
#include "plugins/twopool/GameWindow.h"

namespace euro {

class TEuroDisplayForm : public twopool::TDisplayGameForm {
    Q_OBJECT

public:
    using TDisplayGameForm::TDisplayGameForm;
};

class TEuroAboutBox : public twopool::TAboutBox {
    Q_OBJECT

public:
    explicit TEuroAboutBox(QWidget* owner = nullptr) : TAboutBox(EuroGame(), owner) {}
};

}  // namespace euro
