// Pictures of a library's resources kept across its loads: decoded once per
// library file, afresh for another library or a replaced file, and never
// kept when they cannot be loaded.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <string>

#include "platform/DynLib.h"
#include "platform/LibraryPictures.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

void WritePicture(const std::string& path, Qt::GlobalColor colour) {
    QImage picture(24, 16, QImage::Format_ARGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
}

QColor Corner(const QImage& picture) { return picture.pixelColor(0, 0); }

int Anchor() { return 1; }

const void* InThisProgram() { return reinterpret_cast<const void*>(&Anchor); }

TEST(LibraryPictures, DecodedOncePerLibraryAndAfreshForAnotherLibrary) {
    vorntest::TempDir dir;
    const std::string path = dir.File("picture.png");
    WritePicture(path, Qt::red);
    EXPECT_EQ(Corner(LoadLibraryPicture(InThisProgram(), path.c_str())), QColor(Qt::red));

    WritePicture(path, Qt::blue);
    EXPECT_EQ(Corner(LoadLibraryPicture(InThisProgram(), path.c_str())), QColor(Qt::red));
    // The platform library is another library: it decodes its own copy.
    EXPECT_EQ(Corner(LoadLibraryPicture(reinterpret_cast<const void*>(&LoadLibraryPicture), path.c_str())),
              QColor(Qt::blue));
}

TEST(LibraryPictures, APictureThatCannotBeLoadedIsNotKept) {
    vorntest::TempDir dir;
    const std::string path = dir.File("later.png");
    EXPECT_TRUE(LoadLibraryPicture(InThisProgram(), path.c_str()).isNull());
    WritePicture(path, Qt::green);
    EXPECT_EQ(Corner(LoadLibraryPicture(InThisProgram(), path.c_str())), QColor(Qt::green));
}

TEST(LibraryPictures, AReplacedLibraryFileDecodesAfresh) {
    vorntest::TempDir dir;
    const std::string library = dir.File("pictures.dll");
    const std::string path = dir.File("icon.png");
    auto pictureThroughLibrary = [&] {
        const AnsiString name = AnsiString::FromUtf8(library);
        HMODULE module = LoadLibrary(name);
        EXPECT_NE(module, nullptr) << LastLoadError().str();
        const QImage picture = LoadLibraryPicture(GetProcAddress(module, "Bump"), path.c_str());
        FreeLibrary(module);
        return picture;
    };

    fs::copy_file(std::string(VORN_DYNTEST_DIR) + "/dyntest.dll", library);
    WritePicture(path, Qt::red);
    EXPECT_EQ(Corner(pictureThroughLibrary()), QColor(Qt::red));
    WritePicture(path, Qt::blue);
    EXPECT_EQ(Corner(pictureThroughLibrary()), QColor(Qt::red)) << "kept across the library's loads";

    // The library file written again at the same path, as an install does.
    fs::remove(library);
    fs::copy_file(std::string(VORN_DYNTEST_DIR) + "/dyntest.dll", library);
    EXPECT_EQ(Corner(pictureThroughLibrary()), QColor(Qt::blue));
}

}  // namespace
