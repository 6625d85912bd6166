// The base of the draw games' line editors: the host's handlers, the
// controls every editor has (typed and random lines, templates, the weeks
// and the play days, the picture), and the handling of a change in one of
// the ball edits.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/AnsiString.h"
#include "plugins/drawgame/NumberEdits.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKeyPressFilter;
class TUpDown;

namespace vorn::plugin {

class TLineEditorFrame : public QWidget {
public:
    using TChangeHandler = std::function<void()>;
    using TKeyHandler = std::function<void(QObject* sender, char& key)>;

    // The controls every editor has, by the names the tests and the host
    // dialogs use, and the handlers of its buttons, also called by the host
    // dialogs and the tests.
    // The weeks and the play days (these only for a game whose entries
    // choose them), and the game's picture.
    QLineEdit* WeeksToPlayEdit = nullptr;
    TUpDown* WeekCountUpDown = nullptr;
    QCheckBox* PlayWednesdayCheckBox = nullptr;
    QCheckBox* PlaySaturdayCheckBox = nullptr;
    QLabel* ProgramImage = nullptr;

    // The host's handlers: key presses of the frame's edits, and every
    // change of the lines or the schedule.
    void SetCallbacks(TKeyHandler keyPress, TChangeHandler change);

    // The typed line and the random lines.
    QPushButton* GenRandLineButton = nullptr;
    QPushButton* AddLineButton = nullptr;
    QLineEdit* NumberOfRandLinesEdit = nullptr;
    TUpDown* NumOfRandLinesUpDown = nullptr;
    QPushButton* GenMultipleAndAddButton = nullptr;
    virtual void AddLineButtonClick() = 0;
    virtual void GenRandLineButtonClick() = 0;
    virtual void GenMultipleAndAddButtonClick() = 0;
    // Templates and text lists.
    virtual void PlayTemplateButtonClick() = 0;
    virtual void AddTemplateButtonClick() = 0;
    virtual void SaveAsTemplateButtonClick() = 0;
    QPushButton* PlayTemplateButton = nullptr;
    QPushButton* AddTemplateButton = nullptr;
    QPushButton* SaveAsTemplateButton = nullptr;

protected:
    using QWidget::QWidget;

    // Tells the host the lines or the schedule changed.
    void NotifyChange();
    // Passes a key of one of the frame's edits to the host.
    void EditKeyPress(QObject* sender, char& key);
    // The count of random lines to generate changed.
    virtual void NumberOfRandLinesEditChange() = 0;
    // The frame's controls are made: the keys of the random-lines and weeks
    // edits go through the filter, the common buttons and the random-lines
    // edit to their handlers, and every change of the weeks and of the play
    // days there are to scheduleChange.
    void ConnectCommonControls(TKeyPressFilter* keys, const std::function<void()>& scheduleChange);

    // A ball edit changed. While the frame fills its edits (filling) the
    // typed line counts as valid, Add is enabled and the host is not told.
    // Otherwise the edit is tidied by the rule (its rewrite raises no change
    // of its own), readLine answers whether the edits hold a valid line,
    // which goes to valid and to Add, and the host is told.
    void BallEditChanged(QLineEdit* edit, const TNumberTidyRule& tidy, bool filling, bool& valid,
                         const std::function<bool()>& readLine);

    // The file last chosen in the open dialog.
    AnsiString openFileName_;

private:
    TKeyHandler onKeyPress_;
    TChangeHandler onChange_;
};

}  // namespace vorn::plugin
