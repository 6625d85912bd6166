// The stream form of a text in the syndicate file and in the plug-ins'
// files and blobs: int32 count (length + 1), then, when the count is above
// 1, the characters and a terminating zero byte.
#pragma once

#include "platform/AnsiString.h"

class TStream;

// Leaves the stream right after the text. A count larger than the bytes left
// in the stream raises EReadError before anything is allocated.
AnsiString ReadStreamString(TStream* stream);
