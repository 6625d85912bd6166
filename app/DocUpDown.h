// An up-down control beside a buddy edit: two arrow buttons that step a
// whole-number position between Min and Max (no wrapping) and write it into
// the edit. The edit may hold any text; typing there does not move the
// position, and the dialogs tidy and check the text themselves.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vorndocs {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    void SetAssociate(QLineEdit* edit);
    QLineEdit* Associate() const { return edit_; }
    void SetRange(int min, int max);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // Clamped to the range; the edit shows the new position.
    void SetPosition(int position);

    // What the arrows do: a step from the edit's number when it is a whole
    // number within the range, else from the position.
    void StepBy(int steps);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

private:
    QLineEdit* edit_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

// The text as a whole number (optional sign, surrounding blanks); false for
// anything else.
bool ReadWholeNumber(const QString& text, int& value);

}  // namespace vorndocs
