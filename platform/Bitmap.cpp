/*
 * Gives TBitmap its ARGB32 image: SetSize makes a white picture, or a null one that reports
 * Empty() for a non-positive size, and loading converts any picture to the same format.
 */
#include "platform/Bitmap.h"

void TBitmap::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return;
    }
    QImage next(width, height, QImage::Format_ARGB32);
    next.fill(Qt::white);
    image_ = next;
}

bool TBitmap::LoadFromResource(const char* path) {
    QImage loaded(QString::fromUtf8(path));
    if (loaded.isNull()) return false;
    image_ = loaded.convertToFormat(QImage::Format_ARGB32);
    return true;
}
