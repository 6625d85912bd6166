/*
 * Keeps replaceable answers for printing and mail in function-local statics; each query calls the
 * installed source, or falls back to installed printers for printing and false for mail when none
 * is set.
 */
#include "app/PrintMailAvailability.h"

#include <utility>

#include "platform/Printer.h"

namespace vornavail {

namespace {
FlagSource& PrintersSource() {
    static FlagSource source;
    return source;
}
FlagSource& MapiSource() {
    static FlagSource source;
    return source;
}
}  // namespace

void SetPrintersAvailableSource(FlagSource source) { PrintersSource() = std::move(source); }
void SetMapiAvailableSource(FlagSource source) { MapiSource() = std::move(source); }

bool PrintersAvailableNow() { return PrintersSource() ? PrintersSource()() : vprinter::PrintersInstalled(); }
bool MapiAvailableNow() { return MapiSource() ? MapiSource()() : false; }

}  // namespace vornavail
