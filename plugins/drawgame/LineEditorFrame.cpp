/*
 * Holds the host's two callbacks and routes the shared editor controls to the derived editor's
 * handlers. ConnectCommonControls binds the control pointers as they stand, so the controls must
 * be made before it runs; only the play-day boxes may be null. The weeks edit and the play days go
 * to the caller's scheduleChange rather than to the frame. A ball edit reports through
 * BallEditChanged, which tidies the edit, validates through the derived readLine, updates Add and
 * then tells the host through NotifyChange.
 */
#include "plugins/drawgame/LineEditorFrame.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/EnterAsTab.h"

namespace vorn::plugin {

void TLineEditorFrame::SetCallbacks(TKeyHandler keyPress, TChangeHandler change) {
    onKeyPress_ = std::move(keyPress);
    onChange_ = std::move(change);
}

void TLineEditorFrame::NotifyChange() {
    // Either callback may be unset, and then the change or the key is dropped.
    if (onChange_) onChange_();
}

void TLineEditorFrame::EditKeyPress(QObject* sender, char& key) {
    if (onKeyPress_) onKeyPress_(sender, key);
}

void TLineEditorFrame::ConnectCommonControls(TKeyPressFilter* keys, const std::function<void()>& scheduleChange) {
    keys->Bind(NumberOfRandLinesEdit);
    keys->Bind(WeeksToPlayEdit);
    connect(AddLineButton, &QPushButton::clicked, this, [this] { AddLineButtonClick(); });
    connect(GenRandLineButton, &QPushButton::clicked, this, [this] { GenRandLineButtonClick(); });
    connect(NumberOfRandLinesEdit, &QLineEdit::textChanged, this, [this] { NumberOfRandLinesEditChange(); });
    connect(GenMultipleAndAddButton, &QPushButton::clicked, this, [this] { GenMultipleAndAddButtonClick(); });
    connect(PlayTemplateButton, &QPushButton::clicked, this, [this] { PlayTemplateButtonClick(); });
    connect(AddTemplateButton, &QPushButton::clicked, this, [this] { AddTemplateButtonClick(); });
    connect(SaveAsTemplateButton, &QPushButton::clicked, this, [this] { SaveAsTemplateButtonClick(); });
    connect(WeeksToPlayEdit, &QLineEdit::textChanged, this, scheduleChange);
    // Play-day boxes exist only for some games, so a null one is skipped.
    for (QCheckBox* day : {PlayWednesdayCheckBox, PlaySaturdayCheckBox})
        if (day) connect(day, &QCheckBox::toggled, this, scheduleChange);
}

void TLineEditorFrame::BallEditChanged(QLineEdit* edit, const TNumberTidyRule& tidy, bool filling, bool& valid,
                                       const std::function<bool()>& readLine) {
    if (filling) {
        valid = true;
        AddLineButton->setEnabled(true);
        return;
    }
    TidyNumberEdit(edit, tidy);
    valid = readLine();
    AddLineButton->setEnabled(valid);
    NotifyChange();
}

}  // namespace vorn::plugin
