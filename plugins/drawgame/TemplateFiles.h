// Template files as the draw games' line editors read and write them: held
// alone while read, written in one piece; and the texts of their failures
// and of a generation that stopped short.
#pragma once

#include <memory>

#include "platform/AnsiString.h"
#include "platform/Streams.h"

namespace vorn::plugin {

inline constexpr const char* kFileNotFoundText = "Unable to find selected file.";
inline constexpr const char* kFileNotOpenedText =
    "Failed to open the selected file. Ensure the file is not open in another application.";
inline constexpr const char* kTemplateSaveFailureText = "Template save failure.";

// The file opened for reading and held alone; kFileNotOpenedText when it
// cannot be opened.
std::unique_ptr<TFileStream> OpenHeldFile(const AnsiString& fileName);
// Writes the object's stream form in one piece: the old file stays whole on failure.
template <typename T>
void WriteObjectFile(const AnsiString& fileName, const T& object) {
    TMemoryStream bytes;
    object.Write(&bytes);
    WriteFileAtomically(fileName, bytes.Memory(), bytes.Size());
}

// "Application failed to generate all desired lines. Reached line " n ".".
AnsiString ReachedLineText(int added);

}  // namespace vorn::plugin
