// An up-down control bound to a buddy edit: two arrow buttons that step a
// position between Min and Max (without wrapping) and write it into the edit.
// The edit may hold any text; its dialog tidies and checks it. Typing never
// moves the position; an arrow starts from the edit's number when that is a
// whole number within the limits, else from the position. With thousands
// separators on (the default) the position is shown as "1,000" and a number
// is read with or without "," between its groups of three digits.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    // The edit the position is shown in; the Up and Down keys in it step too.
    void SetAssociate(QLineEdit* edit);
    QLineEdit* Associate() const { return associate_; }

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetLimits(int min, int max);
    // Clamped to the limits; the edit shows it.
    void SetPosition(int position);
    // Steps by delta from the edit's number (or the position), clamped.
    void Step(int delta);

    // Whether the position is shown with "," thousands separators, and so
    // read back.
    bool Thousands() const { return thousands_; }
    void SetThousands(bool thousands);

    // The text as a whole decimal number (an optional minus sign and digits,
    // nothing else); false for anything else, an empty text included. With
    // thousands, "," may stand between groups of three digits, in every
    // place or in none ("1,000" and "1000"; not "1,00" or ",100").
    static bool ReadWholeNumber(const QString& text, int& value, bool thousands = false);
    // The number as the control shows it: "-1,234,567" with thousands.
    static QString NumberText(int value, bool thousands);
    // The text is a whole number within the limits.
    bool TextInLimits(int& value) const;
    // The edit is being left: a whole number within the limits becomes the
    // position (where the arrows and a later invalid entry go back to); any
    // other text gives way to the position. Answers whether the text was a
    // whole number, in the limits or not.
    bool TakeEditedText();

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPosition();

    QLineEdit* associate_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    bool thousands_ = true;
};
