/*
 * Sends every message box, question and beep through the MessageSeam returned by Messages(): a Qt
 * implementation by default, or whichever seam SetMessageSeam or a ScriptedMessages installs. The
 * free functions only forward to that seam. QtMessages maps dialog types, or the plain box's icon
 * and button flags, onto a QMessageBox, and RunBox turns the clicked button back into a modal
 * result. ScriptedMessages records each call in shown and answers from its queues. There is one
 * global seam pointer, so ScriptedMessages objects must be destroyed in the reverse order of their
 * creation.
 */
#include "platform/Messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace {

// The order of kButtons sets both the order in which buttons are added to a box and which button
// FirstOffered picks; mbHelp yields mrNone.
struct ButtonMap {
    unsigned dlgButton;
    QMessageBox::StandardButton qt;
    int result;
};

const ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},           {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},              {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},     {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},  {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll}, {mbHelp, QMessageBox::Help, mrNone},
};

// The message box buttons of a plain message box's flags, as a button set.
unsigned BoxButtons(unsigned flags) {
    // The low four bits hold the button set, and the icon uses 0xF0; MB_OK and any unknown value
    // such as 0x6 give OK alone.
    switch (flags & 0xF) {
        case MB_OKCANCEL: return mbOK | mbCancel;
        case MB_ABORTRETRYIGNORE: return mbAbort | mbRetry | mbIgnore;
        case MB_YESNOCANCEL: return mbYes | mbNo | mbCancel;
        case MB_YESNO: return mbYes | mbNo;
        case MB_RETRYCANCEL: return mbRetry | mbCancel;
        default: return mbOK;
    }
}

// Box results equal the dialog results for every button a box can offer.
int FirstOffered(unsigned buttons) {
    // For example, MB_YESNOCANCEL gives mbYes|mbNo|mbCancel, whose first entry in kButtons is
    // mbYes, so the result is mrYes (6), which equals IDYES. mbAll is not in the table and is
    // checked afterwards; an empty set gives mrOk.
    for (const ButtonMap& b : kButtons)
        if (buttons & b.dlgButton) return b.result;
    if (buttons & mbAll) return mrAll;
    return mrOk;
}

int RunBox(QMessageBox::Icon icon, const QString& title, const QString& text, unsigned buttons) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<std::pair<QAbstractButton*, int>> results;
    for (const ButtonMap& b : kButtons) {
        if (buttons & b.dlgButton) results.emplace_back(box.addButton(b.qt), b.result);
    }
    // mbAll has no Qt standard button, so a text button with the accept role stands in for it.
    if (buttons & mbAll) results.emplace_back(box.addButton(QObject::tr("All"), QMessageBox::AcceptRole), mrAll);
    // A box with no buttons still gets OK, so that it can be closed.
    if (results.empty()) results.emplace_back(box.addButton(QMessageBox::Ok), mrOk);
    // Escape and the close box answer Cancel where the box has one, else No,
    // else OK, as the framework's message dialogs do.
    std::pair<QAbstractButton*, int> escape{nullptr, mrCancel};
    // For example, Yes|No has no Cancel, so its escape button is No and Escape returns mrNo.
    for (int wanted : {mrCancel, mrNo, mrOk}) {
        for (auto& entry : results)
            if (entry.second == wanted) escape = entry;
        if (escape.first) break;
    }
    // For example, Abort|Retry|Ignore offers none of the three, so Escape answers with the first
    // button added, Abort.
    if (!escape.first) escape = results.front();
    box.setEscapeButton(escape.first);
    box.exec();
    for (auto& [button, result] : results)
        if (box.clickedButton() == button) return result;
    return escape.second;
}

class QtMessages : public MessageSeam {
public:
    // mtCustom, which ShowMessage uses, gets no icon and the application name as its title.
    int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        switch (type) {
            case mtWarning: icon = QMessageBox::Warning; title = "Warning"; break;
            case mtError: icon = QMessageBox::Critical; title = "Error"; break;
            case mtInformation: icon = QMessageBox::Information; title = "Information"; break;
            case mtConfirmation: icon = QMessageBox::Question; title = "Confirm"; break;
            default: title = QApplication::applicationName(); break;
        }
        return RunBox(icon, title, text.ToQString(), buttons);
    }

    int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) override {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // MB_ICONHAND and MB_ICONEXCLAMATION share their values with MB_ICONERROR and
        // MB_ICONWARNING, so those cases cover them. The buttons go through BoxButtons, and the
        // results equal the ID values.
        switch (flags & 0xF0) {
            case MB_ICONERROR: icon = QMessageBox::Critical; break;
            case MB_ICONQUESTION: icon = QMessageBox::Question; break;
            case MB_ICONWARNING: icon = QMessageBox::Warning; break;
            case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
            default: break;
        }
        return RunBox(icon, caption.ToQString(), text.ToQString(), BoxButtons(flags));
    }

    void Beep() override { QApplication::beep(); }

    bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) override {
        bool ok = false;
        QString text = QInputDialog::getText(QApplication::activeWindow(), caption.ToQString(), prompt.ToQString(),
                                             QLineEdit::Normal, value.ToQString(), &ok);
        // On cancel the caller's value is left unchanged.
        if (ok) value = AnsiString::FromQString(text);
        return ok;
    }
};

QtMessages& DefaultSeam() {
    static QtMessages seam;
    return seam;
}

MessageSeam* g_seam = nullptr;

}  // namespace

MessageSeam::~MessageSeam() = default;

// While no seam is installed, the Qt seam is built on its first use and used from then on.
MessageSeam& Messages() { return g_seam ? *g_seam : DefaultSeam(); }
void SetMessageSeam(MessageSeam* seam) { g_seam = seam; }

int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    return Messages().MessageDlg(text, type, buttons);
}

int ApplicationMessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
    return Messages().MessageBox(text, caption, flags);
}

void ShowMessage(const AnsiString& text) { Messages().MessageDlg(text, mtCustom, mbOK); }
void MessageBeep() { Messages().Beep(); }
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
    return Messages().InputQuery(caption, prompt, value);
}

// ---- scripted seam ----

ScriptedMessages::ScriptedMessages() : previous_(g_seam) { g_seam = this; }
// Sets the seam back to the one in use when this object was built, not to the default.
ScriptedMessages::~ScriptedMessages() { g_seam = previous_; }

// Scripted answers are taken front first and are not checked against the buttons offered; a
// defaultAnswer of 0 or more is returned as it stands once the queue is empty.
int ScriptedMessages::NextAnswer(unsigned buttons) {
    if (!answers.empty()) {
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    if (defaultAnswer >= 0) return defaultAnswer;
    return FirstOffered(buttons);
}

int ScriptedMessages::MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    shown.push_back({Shown::Dialog, text, AnsiString(), static_cast<int>(type), buttons});
    return NextAnswer(buttons);
}

int ScriptedMessages::MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
    // For a box, type keeps only the icon bits, and buttons keeps the raw flags rather than the
    // converted button set.
    shown.push_back({Shown::Box, text, caption, static_cast<int>(flags & 0xF0), flags});
    return NextAnswer(BoxButtons(flags));
}

bool ScriptedMessages::InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
    // The prompt is stored as the text, so Texts and Saw see it. With no answers queued, the query
    // counts as cancelled and value is untouched.
    shown.push_back({Shown::Query, prompt, caption, 0, 0});
    if (queryAnswers.empty()) return false;
    auto [ok, text] = queryAnswers.front();
    queryAnswers.erase(queryAnswers.begin());
    if (ok) value = text;
    return ok;
}

std::vector<AnsiString> ScriptedMessages::Texts() const {
    std::vector<AnsiString> texts;
    for (const Shown& s : shown) texts.push_back(s.text);
    return texts;
}

// Matches whole texts exactly, in any kind of entry.
bool ScriptedMessages::Saw(const AnsiString& text) const {
    for (const Shown& s : shown)
        if (s.text == text) return true;
    return false;
}
