// The Thunderball names of the two-pool windows its exports show: the create
// dialog "Create Thunderball Entry" with the play-day boxes, the game window
// (no Modify button), and "About UK Thunderball Plugin".
#pragma once

#include "plugins/kestrel/KestrelGame.h"
#include "plugins/twopool/AboutBox.h"
#include "plugins/twopool/ComposeDialogs.h"
#include "plugins/twopool/GameWindow.h"

namespace kestrel {

class TCreateTBGambleForm : public twopool::TCreateGambleForm {
    Q_OBJECT

public:
    TCreateTBGambleForm(CheckGambleNameFn nameCheck, Currency maximumAmount, QWidget* owner = nullptr)
        : TCreateGambleForm(KestrelGame(), nameCheck, maximumAmount, owner) {}
};

class TThunderballDisplayForm : public twopool::TDisplayGameForm {
    Q_OBJECT

public:
    using TDisplayGameForm::TDisplayGameForm;
};

class TKestrelAboutBox : public twopool::TAboutBox {
    Q_OBJECT

public:
    explicit TKestrelAboutBox(QWidget* owner = nullptr) : TAboutBox(KestrelGame(), owner) {}
};

}  // namespace kestrel
