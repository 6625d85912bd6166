// Message boxes, questions and the exclamation beep, routed through one seam
// that tests replace to script answers and record what was shown.
#pragma once

#include <memory>
#include <vector>

#include "platform/AnsiString.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons as a bit set.
enum TMsgDlgBtn : unsigned {
    mbYes = 0x001,
    mbNo = 0x002,
    mbOK = 0x004,
    mbCancel = 0x008,
    mbAbort = 0x010,
    mbRetry = 0x020,
    mbIgnore = 0x040,
    mbAll = 0x080,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
};
using TMsgDlgButtons = unsigned;

// Modal results of message boxes and dialogs.
enum : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// Flags of the plain message box (no beep).
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
// Results of the plain message box.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class MessageSeam {
public:
    virtual ~MessageSeam();
    virtual int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    virtual int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) = 0;
    virtual void Beep() = 0;
    // Asks for one line of text; false when cancelled.
    virtual bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) = 0;
};

// The seam in use (Qt message boxes by default).
MessageSeam& Messages();
// Installs a seam; null restores the default. The caller keeps ownership.
void SetMessageSeam(MessageSeam* seam);

int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
int ApplicationMessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);
void ShowMessage(const AnsiString& text);
void MessageBeep();  // the exclamation beep
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);

// A scripted seam for tests: answers come from a queue (a default when it
// runs dry) and everything shown is recorded.
class ScriptedMessages : public MessageSeam {
public:
    struct Shown {
        enum Kind { Dialog, Box, Query } kind;
        AnsiString text;
        AnsiString caption;
        int type = 0;
        unsigned buttons = 0;
    };

    ScriptedMessages();   // installs itself
    ~ScriptedMessages() override;  // restores the previous seam

    int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) override;
    void Beep() override { ++beeps; }
    bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) override;

    void Answer(int result) { answers.push_back(result); }
    void AnswerQuery(bool ok, const AnsiString& text) { queryAnswers.push_back({ok, text}); }
    // Texts shown, in order.
    std::vector<AnsiString> Texts() const;
    bool Saw(const AnsiString& text) const;

    std::vector<Shown> shown;
    std::vector<int> answers;
    std::vector<std::pair<bool, AnsiString>> queryAnswers;
    int defaultAnswer = -1;  // -1: the first button offered (OK, Yes, ...)
    int beeps = 0;

private:
    MessageSeam* previous_ = nullptr;
    int NextAnswer(unsigned buttonsAsDlg);
};
