// The transport-free part of the mail library: checking what the program
// hands over, composing an Internet message for the local mail transfer
// agent, and the argument list for the desktop's mail client hand-over.
//
// Member data ends up in mail headers and in a mailto: URI, so every address
// is checked against a strict form before anything is built from it, and
// display names and subjects are quoted or encoded rather than pasted.
// Texts in this namespace are UTF-8; composed messages use LF line breaks,
// the convention of the sendmail interface (the agent turns them into CR LF).
#pragma once

#include <QDateTime>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "mail/VornMapi.h"

namespace vmail {

// Where the mail library keeps its own settings in the settings store:
//   Sendmail  the program offering the sendmail interface (default:
//             /usr/sbin/sendmail, /usr/lib/sendmail, then "sendmail" on PATH)
//   XdgEmail  the desktop mail client hand-over program (default: "xdg-email"
//             on PATH)
//   From      the sender's address (default: login name @ host name)
// A value that is present replaces the search; one naming a program that
// does not exist means that transport is absent.
inline constexpr const char* kSettingsKey = "Software\\Halvane Soft\\Vorn\\Mail";
// The profiles of the mail library; "DefaultProfile" names the default one.
inline constexpr const char* kProfilesKey = "Software\\Halvane Soft\\Vorn\\Mail\\Profiles";
inline constexpr const char* kDefaultProfileValue = "DefaultProfile";

enum class Kind { To, Cc };

struct Recipient {
    Kind kind = Kind::To;
    std::string name;     // display name, may be empty
    std::string address;
};

struct Mail {
    std::string subject;
    std::string body;     // LF line breaks
    std::vector<Recipient> recipients;
};

struct Mailbox {
    std::string name;
    std::string address;
};

// A plain addr-spec of printable ASCII that is safe both in a header and
// after "mailto:": one "@", a dot-atom local part without the URI and header
// specials (? & % # , " < > ( ) [ ] ; : \ and blanks), a domain of letters,
// digits and hyphens, nothing that starts like a command-line option.
bool IsSafeAddress(std::string_view address);

// Control characters (line breaks included) become blanks, and the ends are trimmed.
std::string CleanHeaderText(std::string_view text);
// CR LF, lone CR and lone LF all become LF.
std::string NormaliseLineBreaks(std::string_view text);
std::string FromWindows1252(const char* text);

// "Name <address>" with the name as atoms, a quoted string or, when it is
// not ASCII, encoded words; the address alone when the name is empty.
std::string FormatMailbox(const std::string& name, const std::string& address);
// A header field body for unstructured text (the subject): folded at
// blanks, or encoded words when it is not plain printable ASCII.
std::string EncodeUnstructured(const std::string& text, size_t fieldNameLength);
// Quoted-printable with soft breaks keeping every line within 76 characters;
// the text's LF breaks stay hard breaks.
std::string QuotedPrintable(std::string_view text);
// An RFC 5322 date in English whatever the locale: "Tue, 05 Mar 2024 18:04:09 +0100".
std::string Rfc5322Date(const QDateTime& when);

// The whole message, headers and body.
std::string ComposeMessage(const Mail& mail, const std::string& from, const std::string& date,
                           const std::string& messageId);

// The arguments for the desktop's mail client hand-over: copies by --cc,
// then --subject and --body, the main addresses (comma-separated) last.
QStringList MailClientArguments(const Mail& mail);

// Turns a message record into a checked mail. Answers MAPI_OK, or the
// refusal (MAPI_ERR_BAD_RECIPIENT with the refused address in *refused,
// MAPI_ERR_NO_RECIPIENTS, MAPI_ERR_BAD_ARGUMENT).
MapiResult MailFromMessage(const TMapiMessage* message, Mail& mail, std::string* refused);

// Reads what the manager typed into the address book: entries separated by
// ";", "," or line breaks (not inside quotes or angle brackets), each
// "address", "Name <address>" or "\"Name\" <address>". An entry without a
// name is named by its address. False, with the entry in *bad, when an
// entry is malformed or its address unsafe; an empty text gives no entries.
bool ParseAddressList(const std::string& text, std::vector<Mailbox>& out, std::string* bad);

}  // namespace vmail
