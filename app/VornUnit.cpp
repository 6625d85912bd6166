/*
 * Builds the main window's widgets from its designer form when constructed.
 */
#include "app/VornUnit.h"

#include "ui_VornUnit.h"

TvornForm::TvornForm(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TvornForm>()) {
    ui->setupUi(this);
}

TvornForm::~TvornForm() = default;
