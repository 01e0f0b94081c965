#pragma once

#include <string>
#include <string_view>

#include "core/base/AnimationFormat.h"

namespace plaxon {

// The files of one table, named after one title in one folder: the page, its animation, its
// cell pattern and the design they were made from. They refer to each other by these names.
struct FileSet {
    std::string page;
    std::string animation;
    std::string cellPattern;
    std::string design;

    bool empty() const { return page.empty(); }
};

// `folder` is a plain prefix (empty or ending in '/'), `title` a file name without extension;
// the animation and the cell pattern file take `format`'s extension.
FileSet fileSetFor(const std::string& folder, const std::string& title,
                   AnimationFormat format = AnimationFormat::Gif);

// Where a save to the path the user chose goes: the chosen folder, and the chosen file name
// without its extension as the title ("shop.html" saves shop.htm, shop.gif, shop-cell.gif,
// shop.plaxon; with WebP shop.webp and shop-cell.webp).
struct SaveTarget {
    FileSet files;
    std::string title;
};
SaveTarget saveTargetFor(const std::string& chosenPath,
                         AnimationFormat format = AnimationFormat::Gif);

// `path` with its last extension, if its file name has one, replaced by `extension` (with its
// dot): a picture the page moves may be a PNG beside a set named for GIF.
std::string withExtension(const std::string& path, std::string_view extension);

// The file name of `path` without its last extension ("a/b.c.htm" gives "b.c").
std::string fileTitle(std::string_view path);

}  // namespace plaxon
