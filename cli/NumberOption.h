#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/Status.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace plaxon {

// A whole number as the program's fields read it: decimal digits with an optional sign, spaces
// around it allowed ("010" is ten). Anything else, an empty text included, is refused, and so is
// a value outside min to max; the message says which.
Result<std::int64_t> readWholeNumber(std::string_view text, std::int64_t min, std::int64_t max);

// A numeric option read with readWholeNumber within min to max; `take` gets the number.
CLI::Option* addNumberOption(CLI::App& app, const std::string& name, std::int64_t min,
                             std::int64_t max, std::function<void(std::int64_t)> take,
                             const std::string& description);

}  // namespace plaxon
