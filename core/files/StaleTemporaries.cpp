#include "core/files/StaleTemporaries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/files/AtomicFile.h"

namespace plaxon {

namespace {

namespace fs = std::filesystem;

// The six letters and digits mkstemp() puts after the prefix.
bool isTemporarySuffix(const std::string& suffix) {
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           });
}

}  // namespace

void removeStaleTemporaries(const std::vector<std::string>& targets) {
    for (const std::string& target : targets) {
        const fs::path path(target);
        const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
        const std::string prefix = temporaryNamePrefix(target);
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (name.rfind(prefix, 0) != 0 || !isTemporarySuffix(name.substr(prefix.size())))
                continue;
            struct stat info {};
            if (::lstat(entry->path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
                ::unlink(entry->path().c_str());
        }
    }
}

}  // namespace plaxon
