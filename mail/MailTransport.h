// The two ways a mail leaves the machine: handed to the desktop's mail client
// (xdg-email), or delivered through the local mail transfer agent's sendmail
// interface. Programs are always started with an argument list, never
// through a shell.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace vmail {

// The programs found for each transport; empty when absent. Read from the
// mail settings (see MailCore.h) at each call.
QString FindSendmail();
QString FindMailClientHandOver();
bool AnyTransport();

// The sender's address: the "From" setting when it holds a safe address,
// otherwise login name @ host name, otherwise "vorn@localhost".
std::string SenderAddress();

// Pipes the message to "sendmail -t -i -f from". False, with the reason,
// when the program cannot be started, does not finish within two minutes
// or exits other than with 0.
bool DeliverBySendmail(const QString& program, const std::string& message, const std::string& from,
                       std::string& error);

// Starts the hand-over program. False, with the reason, when it cannot be
// started or exits other than with 0. A hand-over still running after a few
// seconds is the mail client itself staying in the foreground: the mail has
// been handed over, and the process is left to finish on its own.
bool HandToMailClient(const QString& program, const QStringList& arguments, std::string& error);

}  // namespace vmail
