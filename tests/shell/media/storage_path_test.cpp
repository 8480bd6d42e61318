/*
 * Checks the storage path built from a prefix, a time and the picked file's name. The time
 * replaces the name, of which the extension alone survives.
 */
#include "support/qt_printers.h"

#include <shell/media/storage_path.h>

#include <gtest/gtest.h>

namespace ivra::shell {
namespace {

// The last three digits are not zero, so a time cut to milliseconds would fail the comparison.
constexpr qint64 kMicros = 1767603600123456;

TEST(StoragePathTest, NamesThePlaceByTimeAndExtension)
{
    struct Case {
        const char *prefix;
        const char *fileName;
        bool isVideo;
        const char *expected;
    };
    // Slashes at the end of the prefix, one or two, shrink to a single separator; a video's MOV
    // gives way to mp4.
    const Case cases[] = {
        { "users/abc/uploads", "IMG_1.jpg", false, "users/abc/uploads/1767603600123456.jpg" },
        { "users/abc/uploads", "scan.final.PNG", false, "users/abc/uploads/1767603600123456.PNG" },
        { "users/abc/uploads", "VID_0001.MOV", true, "users/abc/uploads/1767603600123456.mp4" },
        { "users/abc/uploads", "notes", false, "users/abc/uploads/1767603600123456.notes" },
        { "users/abc/uploads/", "a.pdf", false, "users/abc/uploads/1767603600123456.pdf" },
        { "users/abc/uploads//", "a.pdf", false, "users/abc/uploads/1767603600123456.pdf" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(storagePath(QString::fromUtf8(c.prefix), QString::fromUtf8(c.fileName), c.isVideo, kMicros),
            QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(uploadPathPrefix(QStringLiteral("abc")), QStringLiteral("users/abc/uploads"));
}

} // namespace
} // namespace ivra::shell
