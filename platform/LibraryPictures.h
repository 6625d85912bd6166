// Pictures from a library's resources, decoded once per library file and
// kept for the life of the process. A plug-in is loaded for every call and
// its resources come and go with it; the decoded copies stay, so a second
// call of the same plug-in file finds them ready.
#pragma once

#include <QImage>

// The picture at path (a resource path of the library that holds the code at
// codeInLibrary, or a file) as QImage would load it; a null image when it
// cannot be loaded, which is not kept. The copy kept belongs to this library
// (not to the caller's) and is known by the library file's path, device,
// inode, size and modification time, so a rebuilt or replaced file decodes
// afresh.
QImage LoadLibraryPicture(const void* codeInLibrary, const char* path);
