// The name edit of a dialog that creates a gamble: what it does to the name
// as it is typed and left, and what counts as a name.
#pragma once

#include <functional>

#include "platform/AnsiString.h"

class QLineEdit;

namespace vorn::plugin {

// Leading blanks are removed as they are typed (the handler then runs on
// the clean text), trailing blanks when the user leaves the edit; the
// handler runs on every change of the clean text.
void BindGambleNameEdit(QLineEdit* edit, std::function<void()> changed);
// The name without blanks at either end.
AnsiString GambleNameOf(const QLineEdit* edit);
// A name is neither empty nor "0".
bool IsGambleNameUsable(const AnsiString& name);

}  // namespace vorn::plugin
