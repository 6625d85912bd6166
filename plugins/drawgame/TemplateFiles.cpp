// Template files held while read, and the line editors' texts.
#include "plugins/drawgame/TemplateFiles.h"

#include "platform/Exception.h"

namespace vorn::plugin {

std::unique_ptr<TFileStream> OpenHeldFile(const AnsiString& fileName) {
    try {
        return std::make_unique<TFileStream>(fileName, fmOpenRead | fmShareExclusive);
    } catch (const Exception&) {
        throw Exception(kFileNotOpenedText);
    }
}

AnsiString ReachedLineText(int added) {
    return "Application failed to generate all desired lines. Reached line " + IntToStr(added) + ".";
}

}  // namespace vorn::plugin
