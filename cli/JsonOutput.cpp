#include "cli/JsonOutput.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace plaxon {

Status writeJson(std::ostream& out, const nlohmann::json& report) {
    const std::string text =
        report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    errno = 0;
    out << text;
    out.flush();
    if (!out) {
        const int error = errno;
        return Error{std::string("Cannot write the JSON report: ") +
                     (error != 0 ? std::strerror(error) : "the output refused it")};
    }
    return Status::ok();
}

}  // namespace plaxon
