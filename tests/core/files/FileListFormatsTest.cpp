/*
 * Pins down how local paths become percent-escaped file URLs and how those URLs are joined in two
 * list layouts.
 */
#include "core/files/FileListFormats.h"

#include <gtest/gtest.h>

namespace plaxon {
namespace {

TEST(FileListFormatsTest, UrlsEscapeEverythingButPlainNameCharacters) {
    EXPECT_EQ(fileUrl("/home/me/shop.gif"), "file:///home/me/shop.gif");
    EXPECT_EQ(fileUrl("/a b/c#d%e.gif"), "file:///a%20b/c%23d%25e.gif");
    // Escaping works on UTF-8 bytes, so one accented letter of two bytes gives two escapes.
    EXPECT_EQ(fileUrl("/caf\xC3\xA9.htm"), "file:///caf%C3%A9.htm");
}

TEST(FileListFormatsTest, ListsEachFileInBothFormats) {
    const std::vector<std::string> files{"/t/a.htm", "/t/a.gif"};
    EXPECT_EQ(uriList(files), "file:///t/a.htm\r\nfile:///t/a.gif\r\n");
    // Newlines only separate entries here, whereas uriList ends each one with CR LF.
    EXPECT_EQ(gnomeCopiedFiles(files), "copy\nfile:///t/a.htm\nfile:///t/a.gif");
}

TEST(FileListFormatsTest, LongPathsAreListedWhole) {
    const std::string longPath = "/" + std::string(2000, 'x') + ".gif";
    EXPECT_EQ(uriList({longPath}), "file://" + longPath + "\r\n");
}

}  // namespace
}  // namespace plaxon
