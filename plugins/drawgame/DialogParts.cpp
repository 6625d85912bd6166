// Controls that the plug-ins' dialogs build alike.
#include "plugins/drawgame/DialogParts.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace vorn::plugin {

// Auto-default is off, so focusing the button does not make it the dialog's default. The caption
// is read as UTF-8 and the object name as Latin-1.
QPushButton* NamedButton(QWidget* parent, const char* caption, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* ProgramPicture(QWidget* parent, const char* picture) {
    auto* image = new QLabel(parent);
    image->setObjectName("ProgramImage");
    image->setPixmap(QPixmap(QString::fromLatin1(picture)));
    return image;
}

void MakeBold(QWidget* control) {
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

// Links consecutive pairs: {a, b, c} makes a→b and b→c. A list with fewer than two widgets changes
// nothing.
void SetTabOrder(const std::vector<QWidget*>& order) {
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace vorn::plugin
