// The results frame of the Lotto plug-in: one half for Lotto (six balls and
// the bonus ball) and one for Lotto Extra (six balls). Each half picks a
// held draw by number or by date, shows its stored result, stores a typed
// result in the game's history (asking before a stored one is replaced),
// and shows and changes the game's ignore date; the Extra half also has
// "Ignore Extra Results". Changes the frame makes to its own controls never
// run the handlers of a user's change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QWidget>

#include "platform/DateTime.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TUpDown;

namespace lotto {

// What differs between the frame's two halves.
struct TResultsHalfDef {
    const char* Prefix;        // object names: "Lotto" or "Extra"
    const char* StoreCaption;  // "&Store Numbers"
    const char* IgnoreLabel;   // the text above the ignore-date picker
    const char* Picture;       // resource path of the half's picture
    int BallEdits;             // 7 (with the bonus ball) or 6
    const char* StoreFailure;  // "TB DE:1"
    const char* IgnoreFailure; // "TB DE:3"
    int32_t (*DrawCount)();
    // The stored result of held draw n: its balls (and bonus) when valid.
    std::optional<std::vector<int>> (*StoredResult)(int32_t n);
    // Raises the draw constructors' exceptions for numbers that make no
    // result; true for a valid result.
    bool (*IsValidResult)(const std::vector<int>& numbers);
    // Stores the checked result as draw n; false when the user keeps the
    // stored one. Raises Exception when it cannot be stored.
    bool (*StoreResult)(int32_t n, const std::vector<int>& numbers);
    TDateTime (*DrawDateOf)(int32_t n);
    int32_t (*DrawNumberOfDate)(TDateTime moment);
    bool (*IsDrawDay)(TDateTime moment);
    bool (*IsPastDrawTime)(TDateTime moment);
    TDateTime (*GetIgnoreDate)();
    void (*SetIgnoreDate)(TDateTime day);
};
extern const TResultsHalfDef kLottoResultsHalf;
extern const TResultsHalfDef kExtraResultsHalf;

class TUpdateResultsFrame : public QWidget {
    Q_OBJECT

public:
    explicit TUpdateResultsFrame(QWidget* owner);
    ~TUpdateResultsFrame() override;

    // A result was stored or an ignore date changed.
    bool ResultsChanged() const { return resultsChanged_; }
    bool LottoDrawValid() const { return halves_[0].DrawValid; }
    bool ExtraDrawValid() const { return halves_[1].DrawValid; }
    // The fifteen edits: both draw-number edits and the thirteen ball edits.
    std::vector<QLineEdit*> Edits() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct THalf {
        const TResultsHalfDef* Def = nullptr;
        QLineEdit* DrawNumberEdit = nullptr;
        TUpDown* DrawNumberUpDown = nullptr;
        QDateEdit* DrawDatePicker = nullptr;
        std::vector<QLineEdit*> Balls;
        QPushButton* AddNumbersButton = nullptr;
        QDateEdit* IgnoreDatePicker = nullptr;
        bool DrawValid = false;
    };

    QWidget* BuildHalf(THalf& half, const TResultsHalfDef& def);
    void OpenHalf(THalf& half);
    void DrawNumberEditChange(THalf& half);
    void DrawDatePickerChange(THalf& half);
    void ShowDrawResult(THalf& half, const std::optional<std::vector<int>>& result);
    void BallEditChange(THalf& half, QLineEdit* edit);
    void AddNumbersButtonClick(THalf& half);
    void IgnoreDatePickerEnter(THalf& half);
    void IgnoreDatePickerChange(THalf& half);
    void ExtraIgnoreResultsCheckBoxClick();
    std::vector<int> ReadBalls(const THalf& half) const;

    std::array<THalf, 2> halves_;
    QCheckBox* extraIgnoreResults_ = nullptr;
    bool updating_ = false;
    bool resultsChanged_ = false;
};

}  // namespace lotto
