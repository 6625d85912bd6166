#include "app/SyndicateFiles.h"

#include <algorithm>

#include "app/SyndicateName.h"
#include "app/Vorn_reg.h"
#include "platform/Application.h"

bool RotateSyndicateBackups(const AnsiString& folder, const AnsiString& name, int backups,
                            const TFileCopier& copy) {
    backups = std::clamp(backups, 0, MaxBackups);
    for (int i = backups; i >= 1; --i) {
        const AnsiString sourceExt = i == 1 ? AnsiString(".syn") : ".bu" + IntToStr(i - 1);
        const AnsiString targetExt = ".bu" + IntToStr(i);
        AnsiString source;
        AnsiString target;
        if (!BuildSyndicateFilePath(folder, name, sourceExt, source) ||
            !BuildSyndicateFilePath(folder, name, targetExt, target))
            return false;
        if (!FileExists(source)) continue;
        const bool copied = copy ? copy(source, target) : CopyFile(source, target, false);
        if (!copied) return false;
    }
    return true;
}
