#include "platform/LibraryPictures.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

namespace {

// The identity of the library file that holds the code, or empty when it
// cannot be told (nothing is kept then).
std::string LibraryIdentity(const void* codeInLibrary) {
    Dl_info info{};
    if (!codeInLibrary || ::dladdr(codeInLibrary, &info) == 0 || !info.dli_fname) return std::string();
    struct stat file{};
    if (::stat(info.dli_fname, &file) != 0) return std::string();
    return std::string(info.dli_fname) + '\n' + std::to_string(file.st_dev) + ':' + std::to_string(file.st_ino) + ':' +
           std::to_string(file.st_size) + ':' + std::to_string(file.st_mtim.tv_sec) + '.' +
           std::to_string(file.st_mtim.tv_nsec);
}

std::mutex g_lock;
std::map<std::string, QImage>& Pictures() {
    static std::map<std::string, QImage> pictures;
    return pictures;
}

}  // namespace

QImage LoadLibraryPicture(const void* codeInLibrary, const char* path) {
    const std::string library = LibraryIdentity(codeInLibrary);
    if (library.empty()) return QImage(QString::fromUtf8(path));
    const std::string key = library + '\n' + path;
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        if (auto found = Pictures().find(key); found != Pictures().end()) return found->second;
    }
    // A deep copy: nothing kept may refer to the library's memory, which goes
    // with its last free.
    const QImage picture = QImage(QString::fromUtf8(path)).copy();
    if (picture.isNull()) return picture;
    const std::lock_guard<std::mutex> hold(g_lock);
    Pictures().emplace(key, picture);
    return picture;
}
