// The Euro Millions names of the composing panel and dialogs: the two-pool
// classes over the Euro Millions definition.
#pragma once

#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/ComposeDialogs.h"

namespace euro {

class TEntryGenFrame : public twopool::TEntryGenFrame {
public:
    explicit TEntryGenFrame(QWidget* parent = nullptr) : twopool::TEntryGenFrame(EuroGame(), parent) {}
};

class TCreateEuroGambleForm : public twopool::TCreateGambleForm {
    Q_OBJECT

public:
    TCreateEuroGambleForm(CheckGambleNameFn nameCheck, Currency maximumAmount, QWidget* owner = nullptr)
        : twopool::TCreateGambleForm(EuroGame(), nameCheck, maximumAmount, owner) {}
};

class TCreateTemplateForm : public twopool::TCreateTemplateForm {
public:
    explicit TCreateTemplateForm(QWidget* owner = nullptr) : twopool::TCreateTemplateForm(EuroGame(), owner) {}
};

}  // namespace euro
