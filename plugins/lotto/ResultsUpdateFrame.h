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

#include "plugins/drawgame/ResultsHalf.h"
#include "plugins/lotto/LottoLines.h"

class QCheckBox;
class QLineEdit;

namespace lotto {

extern const vorn::plugin::TResultsHalfDef kLottoResultsHalf;
extern const vorn::plugin::TResultsHalfDef kExtraResultsHalf;

class TUpdateResultsFrame : public QWidget {
    Q_OBJECT

public:
    explicit TUpdateResultsFrame(QWidget* owner);
    ~TUpdateResultsFrame() override;

    // A result was stored or an ignore date changed.
    bool ResultsChanged() const;
    bool LottoDrawValid() const { return halves_[0]->DrawValid(); }
    bool ExtraDrawValid() const { return halves_[1]->DrawValid(); }
    // The fifteen edits: both draw-number edits and the thirteen ball edits.
    std::vector<QLineEdit*> Edits() const;
    // Shows the draw's result in its half's ball edits, balls ascending and
    // then the bonus ball (all emptied for a draw without a valid result),
    // with the half's store button disabled.
    void ShowLottoDrawResult(const TLottoDraw& draw);
    void ShowExtraDrawResult(const TExtraDraw& draw);

private:
    void ExtraIgnoreResultsCheckBoxClick();

    std::array<vorn::plugin::TResultsHalf*, 2> halves_{};
    QCheckBox* extraIgnoreResults_ = nullptr;
};

}  // namespace lotto
