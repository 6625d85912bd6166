// The line filters' two small dialogs: choosing the filters of the options
// word ("Line Filters Selection"), and the question whether to keep or
// remove one chosen line that fails them ("Remove or keep...").
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"
#include "plugins/shared/PluginDialogs.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace lotto {

class TSelectFiltersForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    // Ticks the boxes of the bits set in the word; OK writes the word (the
    // switch bit and the ticked boxes) only after a box was clicked.
    TSelectFiltersForm(QWidget* owner, uint16_t* options);

    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void OKButtonClick();

    uint16_t* Options;
    struct TBox {
        QCheckBox* box;
        uint16_t bit;
    };
    std::vector<TBox> boxes_;
};

// Keep 6, Keep All 10, Remove 7, Remove All 9. Escape is ignored; the close
// box answers 2, which keeps the line.
class TFilterOutSelectionForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    TFilterOutSelectionForm(QWidget* owner, const AnsiString& lineCaption, const AnsiString& lineText);

    QLabel* LineInQuestionLabel = nullptr;
    QLabel* LineAsTextLabel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lotto
