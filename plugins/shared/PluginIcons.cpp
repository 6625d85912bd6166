#include "plugins/shared/PluginIcons.h"

#include <QImage>

#include "platform/Bitmap.h"
#include "platform/LibraryPictures.h"
#include "plugin-api/PluginApi.h"

namespace vorn::plugin {

namespace {

// The picture at the bitmap's own size: the host's bitmap keeps its size.
// Decoded at the first call of this plug-in file only (the program loads the
// plug-in for every gamble it reads).
bool LoadPicture(const char* path, const TBitmap& target, QImage& out) {
    QImage picture = LoadLibraryPicture(reinterpret_cast<const void*>(&LoadPicture), path);
    if (picture.isNull()) return false;
    if (picture.size() != target.Image().size())
        picture = picture.scaled(target.Image().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out = picture;
    return true;
}

}  // namespace

bool LoadIconPair(TBitmap** small, TBitmap** large, const char* smallPicture, const char* largePicture) {
    if (!small || !large || !*small || !*large) return false;
    if ((*small)->Height() != kSmallIconHeight || (*small)->Width() != kSmallIconWidth ||
        (*large)->Height() != kLargeIconHeight || (*large)->Width() != kLargeIconWidth)
        return false;
    QImage smallImage, largeImage;
    if (!LoadPicture(smallPicture, **small, smallImage) || !LoadPicture(largePicture, **large, largeImage)) return false;
    (*small)->Assign(smallImage);
    (*large)->Assign(largeImage);
    return true;
}

bool LoadGameDisplayIcons(AnsiString* name, TBitmap** small, TBitmap** large, const AnsiString& displayName,
                          const char* smallPicture, const char* largePicture) {
    if (!name) return false;
    if (!LoadIconPair(small, large, smallPicture, largePicture)) return false;
    *name = displayName;
    return true;
}

}  // namespace vorn::plugin
