#pragma once

#include <memory>
#include <string>

#include "core/base/Status.h"

namespace plaxon {

// A folder of this running program's own for the documents' working files, removed with all
// it holds when the program ends. Two running programs never share one, and each document
// gets a subfolder of its own, so documents of the same title never share a working file.
// The folder records its program's process id ("owner.pid"), so that a folder left by a
// program that was killed is removed when the next one starts.
class WorkingFolder {
public:
    // Creates a fresh folder "plaxon-XXXXXX" inside `parent` (which is created when missing),
    // after removing the folders there whose recorded process has ended.
    static Result<std::unique_ptr<WorkingFolder>> create(const std::string& parent);

    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // The folder, ending in '/'.
    const std::string& path() const { return path_; }

    // A new empty subfolder for one document, ending in '/'; never the same twice.
    Result<std::string> newDocumentFolder();

private:
    explicit WorkingFolder(std::string path) : path_(std::move(path)) {}

    std::string path_;
    int documents_ = 0;
};

}  // namespace plaxon
