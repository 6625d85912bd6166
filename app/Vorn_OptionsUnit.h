// The manager's options: icon size, how the syndicate history is pruned,
// reopening the last syndicate, the number of backups and hiding the main
// window while a game's results are updated. Read from the settings when the
// dialog is made, written back only when it is closed with OK.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TManagerOptionsForm;
}
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TKeyPressFilter;
class TUpDown;

class TManagerOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TManagerOptionsForm(QWidget* owner = nullptr);
    ~TManagerOptionsForm() override;

    // Shown modally: 1 OK, 2 Cancel (also Escape and the close box).
    int exec() override;
    // Closing: only OK (1) writes the settings.
    void done(int result) override;

    QGroupBox* IconsRadioGroup;
    QRadioButton* SmallIconsRadioButton;
    QRadioButton* LargeIconsRadioButton;
    QRadioButton* HistoryStringNumDaysRadioButton;
    QLineEdit* HistStrNumDaysEdit;
    TUpDown* HistStrNumDaysUpDown;
    QRadioButton* HistoryStringNumRecordsRadioButton;
    QLineEdit* HistStrNumRecordsEdit;
    TUpDown* HistStrNumRecordsUpDown;
    QCheckBox* OpenLastOpenSyndicateCheckBox;
    QLineEdit* NumOfBackupsEdit;
    TUpDown* NumOfBackupsUpDown;
    QCheckBox* HideWindowCheckBox;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The icons group's index: 0 small, 1 large.
    int IconsIndex() const;

    // Handlers.
    void FormShow();
    void ItemChangedClick();
    void HistoryStringNumDaysRadioButtonClick();
    void AnyEditChange();
    void AnyEditKeyPress(QObject* sender, char& key);
    void HistStrNumDaysEditExit();
    void HistStrNumRecordsEditExit();
    void NumOfBackupsEditExit();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The leaving rule of one edit.
    void EditExit(TUpDown* upDown);
    // The edit's number when it is whole and within its limits, else the
    // up-down's position: what OK may write.
    static int ValueToWrite(const TUpDown* upDown);
    void WriteSettings();

    std::unique_ptr<Ui::TManagerOptionsForm> ui;
    QButtonGroup* icons_;
    TKeyPressFilter* keys_;
    bool firstShow_ = true;
};
