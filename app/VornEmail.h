// Unit Vorn_email: one mail handed to the desktop's mail system through the
// mail library "Mapi32.dll" in the program's folder, loaded for each mail
// and freed again, so the program runs without mail where it is missing.
//
// Free of the main window and the model: the model's mail operations call
// SendMapiMail, the main window calls CheckMapiAvailable once.
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"
#include "platform/StringList.h"
#include "mail/VornMapi.h"

// The mail library's file name, looked for in the program's folder.
extern const char* const MapiLibraryName;
AnsiString MapiLibraryPath();

// Hands one mail to the mail system. names and addresses are parallel lists
// (first = main addressee, the others get copies); they grow by the
// recipients picked in the address book when pickRecipients is set. With
// noSendDialog the mail goes out without the send dialog. True when the mail
// system took the mail; false when it could not be handed over, when there
// was nobody to send it to, when the user cancelled the send dialog, or when
// the transport reported a failure.
bool SendMapiMail(const AnsiString& subject, const AnsiString& body, TStringList* names, TStringList* addresses,
                  bool noSendDialog, bool pickRecipients);

// The mail system's default profile, empty when none is recorded.
AnsiString GetDefaultMapiProfile();

// A recipient array for the lists (first MAPI_TO, the others MAPI_CC), or
// null when there are no names, the lists differ in length or allocation
// fails. Free it with FreeMapiRecipients.
TMapiRecipient* BuildMapiRecipients(TStringList* names, TStringList* addresses);
bool FreeMapiRecipients(int count, TMapiRecipient* recipients);

// Appends each picked recipient's name to names and address to addresses.
void AppendPickedRecipients(TStringList* names, TStringList* addresses, const TMapiRecipient* picked,
                            uint32_t count);

// Whether mail can be sent at all: the library loads (it refuses to where no
// mail transport exists) and offers its five functions. Loads it once and
// frees it again.
bool CheckMapiAvailable();
