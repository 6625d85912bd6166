// The mail library's own dialogs: the address book and, where no desktop
// mail client can take a mail, a send dialog that shows the prepared mail
// for the user to change before it goes to the mail transfer agent. Both are
// created for one call and destroyed before it returns.
#pragma once

#include <QString>
#include <vector>

#include "mail/MailCore.h"

class QWidget;

namespace vmail {

// "Name <address>" for showing, the address alone when it has no name of its own.
std::string FormatMailboxForDisplay(const Recipient& recipient);

// Shows the address book; false when cancelled. The OK button stays
// disabled while the typed text holds no entry or a malformed one.
bool RunAddressBook(QWidget* parent, const QString& caption, const QString& label, std::vector<Mailbox>& picked);

// Shows the mail; the user may change the subject and the body. False when cancelled.
bool RunSendDialog(QWidget* parent, Mail& mail);

}  // namespace vmail
