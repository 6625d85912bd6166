// The history dialog: the syndicate's history lines with the day, date, time
// and comment of the selected one, the history's pruning settings (written
// only on OK), and a printable copy of the history (Print History ends the
// dialog with 4; the caller prints the copy and shows the dialog again).
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "platform/AnsiString.h"

namespace Ui {
class THistoryDisplayForm;
}
namespace vorn {
class TSyndicate;
}
class TUpDown;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TKeyPressFilter;
class TRichEdit;
class TStringList;

class THistoryDisplayForm : public QDialog {
    Q_OBJECT
public:
    THistoryDisplayForm(vorn::TSyndicate* syndicate, const TStringList& history, QWidget* owner = nullptr);
    ~THistoryDisplayForm() override;

    // Shown modally: 1 OK, 2 Close (also Escape and the close box), 4 Print
    // History. The settings are written when it ends with 1.
    int exec() override;

    QListWidget* HistItemsListBox;
    QLabel* DayLabel;
    QLabel* DateLabel;
    QLabel* TimeLabel;
    QLabel* CommentLabel;
    QPlainTextEdit* CommentMemo;
    QRadioButton* HistoryStringNumDaysRadioButton;
    QLineEdit* HistStrNumDaysEdit;
    TUpDown* HistStrNumDaysUpDown;
    QRadioButton* HistoryStringNumRecordsRadioButton;
    QLineEdit* HistStrNumRecordsEdit;
    TUpDown* HistStrNumRecordsUpDown;
    QPushButton* PrintButton;
    QPushButton* OkButton;
    QPushButton* CloseButton;
    // Hidden: the printable copy of the history.
    TRichEdit* PrintRichEdit;

    // Handlers.
    void FormShow();
    void FormClose();
    void HistItemsListBoxClick();
    void HistoryStringNumDaysRadioButtonClick();
    void EditChange();
    void HistStrNumDaysEditExit();
    void HistStrNumRecordsEditExit();
    void EditKeyPress(QObject* sender, char& key);
    void OkButtonClick();
    void CloseButtonClick();
    void PrintButtonClick();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text's number when it is a whole number within the up-down's
    // limits, else the up-down's position.
    static int SettingOf(const QLineEdit* edit, const TUpDown* upDown);
    void EditExit(TUpDown* upDown);

    std::unique_ptr<Ui::THistoryDisplayForm> ui;
    std::unique_ptr<TRichEdit> printCopy_;
    std::unique_ptr<TKeyPressFilter> keys_;
    vorn::TSyndicate* syndicate_;
    // The lines as the syndicate keeps them (the list shows them).
    std::vector<AnsiString> lines_;
    bool firstShow_ = true;
};
