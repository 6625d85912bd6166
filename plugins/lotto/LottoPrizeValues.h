// The dialogs in which the manager types what a winning draw paid during a
// collection: the prizes of the Lotto tiers the entry won in one draw, and
// the jackpot of one Extra draw. Neither has a Cancel button: closing the
// window is the cancel, and Escape does nothing.
#pragma once

#include "platform/Currency.h"
#include "plugins/lotto/LottoCollect.h"
#include "plugins/lotto/LottoLines.h"
#include "plugins/shared/PluginDialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TLottoDrawPrizeValueForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    TLottoDrawPrizeValueForm(bool sixWon, bool fiveAndBonusWon, bool fiveWon, bool fourWon, const lotto::TLottoDraw& draw,
                             QWidget* owner = nullptr);

    // True and the five prizes (six, five and bonus, five, four, three) when
    // they read; false and all five 0 otherwise.
    bool GetPrizeValues(Currency* six, Currency* fiveAndBonus, Currency* five, Currency* four, Currency* three) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Raises when an enabled edit is no positive amount ("Nonsense value(s)").
    void ReadPrizeValues(Currency* six, Currency* fiveAndBonus, Currency* five, Currency* four, Currency* three) const;
    void ValueEditChange(QLineEdit* sender);

    QLabel* DrawDescripLabel;
    QLineEdit* SixEdit;
    QLineEdit* FiveAndBonusEdit;
    QLineEdit* FiveEdit;
    QLineEdit* FourEdit;
    QLineEdit* ThreeEdit;
    QPushButton* OkButton;
};

class TExtraDrawJackpotValueForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    explicit TExtraDrawJackpotValueForm(const lotto::TExtraDraw& draw, QWidget* owner = nullptr);

    // True and the jackpot when it reads; false and 0 otherwise.
    bool GetJackpotValue(Currency* jackpot) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Currency ReadJackpotValue() const;  // raises "Nonsense value" for 0 or less
    void JackpotEditChange();

    QLabel* DrawDescripLabel;
    QLineEdit* JackpotEdit;
    QPushButton* OkButton;
};

// The collection's prize questions through these two dialogs.
class TPrizeDialogs : public lotto::TPrizeAsker {
public:
    bool AskLottoPrizes(const lotto::TLottoWinTypeCount& wins, const lotto::TLottoDraw& draw,
                        lotto::TLottoPrizes& prizes) override;
    bool AskExtraJackpot(const lotto::TExtraDraw& draw, Currency& jackpot) override;
};
