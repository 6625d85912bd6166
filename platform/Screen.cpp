/*
 * Keeps the numbered cursors in one map that every caller shares, created on first use; a number
 * with nothing installed yields the arrow cursor.
 */
#include "platform/Screen.h"

#include <map>

namespace vcl {

namespace {

std::map<int, QCursor>& Cursors() {
    static std::map<int, QCursor> cursors;
    return cursors;
}

}  // namespace

void SetScreenCursor(int index, const QCursor& cursor) { Cursors()[index] = cursor; }

bool HasScreenCursor(int index) { return Cursors().count(index) != 0; }

QCursor ScreenCursor(int index) {
    const auto it = Cursors().find(index);
    return it == Cursors().end() ? QCursor(Qt::ArrowCursor) : it->second;
}

void ClearScreenCursors() { Cursors().clear(); }

}  // namespace vcl
