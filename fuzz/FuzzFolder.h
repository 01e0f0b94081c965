#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plaxon::fuzz {

// A temporary folder of one fuzzing process for the files a target reads and writes; removed
// with what it holds when the process ends normally.
class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes `size` bytes to the file `name` and returns its path.
    std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) const;

private:
    std::string path_;
};

// Whether a picture file decodes within a fuzzing run's pixel budget, through the same loaders
// as Image::load. A larger picture only goes through the same code for seconds; a refused one
// has been fuzzed here already.
bool decodesWithinBudget(const std::string& path);

}  // namespace plaxon::fuzz
