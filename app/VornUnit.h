// The main window of the program.
#pragma once

#include <QMainWindow>
#include <memory>

namespace Ui {
class TvornForm;
}

class TvornForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TvornForm(QWidget* parent = nullptr);
    ~TvornForm() override;

private:
    std::unique_ptr<Ui::TvornForm> ui;
};
