/*
 * Keeps the two installed answer functions in function-local statics shared by all callers. Each
 * query calls its function when one is set and answers false otherwise.
 */
#include "app/DialogAvailability.h"

namespace vorndialogs {

namespace {

TFlagSource& PrintersSource() {
    static TFlagSource source;
    return source;
}

TFlagSource& MapiSource() {
    static TFlagSource source;
    return source;
}

}  // namespace

void SetPrintersAvailableSource(TFlagSource source) { PrintersSource() = std::move(source); }
void SetMapiAvailableSource(TFlagSource source) { MapiSource() = std::move(source); }

bool PrintersAvailable() { return PrintersSource() ? PrintersSource()() : false; }
bool MapiAvailable() { return MapiSource() ? MapiSource()() : false; }

}  // namespace vorndialogs
