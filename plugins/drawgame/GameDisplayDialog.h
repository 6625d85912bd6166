// The game window of the draw games: a read-only description of the game
// (rich text from the plug-in's resources; the mouse wheel does not scroll
// it), the game's results frame, a link to the operator's web page, About
// and OK. Enter in the form and the frame's edits moves to the next
// control. Each game gives its caption, description, frame, link and about
// box.
#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QUrl>

#include "plugins/shared/PluginDialogs.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace vorn::plugin {

struct TGameDisplayDef {
    QString Caption;          // "Lotto & Extra Games"
    QString Description;      // resource path of the description (rich text)
    QUrl OperatorPage;        // the game operator's web page
    // A button "&Operator", or a label showing the address.
    bool OperatorAsButton = true;
    std::function<void()> ShowAbout;
};

// Opens a web page with the desktop; tests put a recorder in its place.
using TUrlOpener = std::function<void(const QUrl&)>;
void SetUrlOpener(TUrlOpener opener);
void OpenUrl(const QUrl& url);

class TGameDisplayForm : public TPluginDialog {
    Q_OBJECT

public:
    // frame: the game's results frame, taken over by the window; edits:
    // the frame's edits that Enter moves on from.
    TGameDisplayForm(QWidget* owner, TGameDisplayDef def, QWidget* frame, const std::vector<QLineEdit*>& edits);

    QTextEdit* DescriptionRichEdit() const { return description_; }
    // A button of the game's own, placed before About.
    void AddButton(QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadDescription();

    TGameDisplayDef def_;
    QTextEdit* description_;
    QHBoxLayout* buttons_;
    QPushButton* about_;
};

}  // namespace vorn::plugin
