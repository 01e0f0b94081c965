#include "core/table/FolderSets.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/base/AnimationFormat.h"
#include "core/files/PendingFiles.h"
#include "core/files/RegularFile.h"
#include "core/table/PageWriter.h"
#include "core/table/TableModel.h"

namespace plaxon {

namespace {

// A page names its images at the start of its body, within a few kilobytes of its head's end
// even for the longest names; its cells come after. A head that moves the picture holds every
// frame's offset, at most a few hundred kilobytes.
constexpr std::size_t kPageHeadBytes = 16 * 1024;
constexpr std::size_t kMaxPageStartBytes = 1024 * 1024;

constexpr std::string_view kCellSuffix = "-cell";

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    return path.substr(folderOf(path).size());
}

// The other sets of the folder whose image `imageName` could be: the set it is the animation
// of ("a-cell.gif" of set a-cell), and the set it is the cell pattern file of (set a).
std::vector<std::string> possibleOwners(const std::string& imageName, const std::string& title) {
    const std::string stem = fileTitle(imageName);
    std::vector<std::string> owners{stem};
    if (stem.size() > kCellSuffix.size() &&
        stem.compare(stem.size() - kCellSuffix.size(), kCellSuffix.size(), kCellSuffix) == 0)
        owners.push_back(stem.substr(0, stem.size() - kCellSuffix.size()));
    owners.erase(std::remove(owners.begin(), owners.end(), title), owners.end());
    return owners;
}

// The page of another set in `folder` that names `imageName`, if one does.
std::optional<std::string> otherSetNaming(const std::string& folder, const std::string& imageName,
                                          const std::string& title) {
    for (const std::string& owner : possibleOwners(imageName, title)) {
        const std::string page = folder + fileSetFor("", owner).page;
        if (pageNamesImage(page, imageName))
            return page;
    }
    return std::nullopt;
}

// Every image name the set may have, in either format.
std::vector<std::string> setImages(const FileSet& target) {
    const std::string folder = folderOf(target.page);
    const std::string title = fileTitle(target.page);
    std::vector<std::string> images;
    for (const AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::WebP}) {
        const FileSet files = fileSetFor(folder, title, format);
        images.push_back(files.animation);
        images.push_back(files.cellPattern);
    }
    images.push_back(folder + title + ".png");  // a picture the page moves
    return images;
}

}  // namespace

bool pageNamesImage(const std::string& pagePath, const std::string& imageName) {
    Result<RegularFile> page = openRegularFile(pagePath);
    if (!page)
        return false;
    std::string head;
    std::size_t headEnd = std::string::npos;
    while (head.size() < kMaxPageStartBytes &&
           (headEnd == std::string::npos || head.size() < headEnd + kPageHeadBytes)) {
        const std::size_t had = head.size();
        head.resize(had + kPageHeadBytes);
        head.resize(had + std::fread(head.data() + had, 1, kPageHeadBytes, page->stream.get()));
        if (head.size() == had)
            break;
        headEnd = head.find("</head>");
    }
    return head.find("background=\"" + encodeFileNameForUrl(imageName) + "\"") != std::string::npos;
}

Status settleSetImages(const FileSet& target, const TableModel& model, PendingFiles& pending) {
    const std::string folder = folderOf(target.page);
    const std::string title = fileTitle(target.page);
    const std::vector<std::string> written = pending.targets();
    const FileSet named = fileSetFor(folder, title, model.imageFormat());
    for (const std::string& image : setImages(target)) {
        const std::string name = nameOf(image);
        const std::optional<std::string> other = otherSetNaming(folder, name, title);
        const bool writes = std::find(written.begin(), written.end(), image) != written.end();
        if (writes && other) {
            return requestError("Cannot save " + target.page + ": " + image +
                                " belongs to the set of " + *other +
                                ", which names it; choose another name");
        }
        const bool stillNamed = image == folder + title + std::string(model.animationExtension()) ||
                                (image == named.cellPattern && model.hasCellPattern());
        if (!writes && !stillNamed && !other && pageNamesImage(target.page, name))
            pending.removeOnCommit(image);
    }
    return Status::ok();
}

}  // namespace plaxon
