#include "core/image/load/PictureFile.h"

#include <cerrno>
#include <cstring>

namespace plaxon {

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

}  // namespace

Result<PictureFile> PictureFile::open(const std::string& path) {
    Result<RegularFile> file = openRegularFile(path);
    if (!file)
        return file.error();
    return PictureFile(std::move(file).value());
}

std::size_t PictureFile::read(void* data, std::size_t count) {
    return std::fread(data, 1, count, file_.get());
}

Status PictureFile::readExact(void* data, std::size_t count) {
    if (read(data, count) != count) {
        return Error{shortReadReason()};
    }
    return Status::ok();
}

std::string PictureFile::shortReadReason() const {
    if (std::ferror(file_.get())) {
        return errno != 0 ? systemReason(errno) : "a read error";
    }
    return endsEarlyReason();
}

std::string endsEarlyReason() {
    return "the file ends before the picture does (truncated)";
}

}  // namespace plaxon
