#include "cli/NumberOption.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>

namespace plaxon {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

Result<std::int64_t> readWholeNumber(std::string_view text, std::int64_t min, std::int64_t max) {
    const std::string quoted = "'" + std::string(text) + "'";
    std::string_view digits = trimmed(text);
    if (digits.empty())
        return Error{"needs a number, not an empty text"};
    const bool negative = digits.front() == '-';
    if (digits.front() == '+' || digits.front() == '-')
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return Error{quoted + " is not a whole decimal number"};
    // Past 19 digits every value is out of range; counting on stops at that bound.
    constexpr std::int64_t kBeyond = std::numeric_limits<std::int64_t>::max() / 10 - 1;
    std::int64_t magnitude = 0;
    for (const char digit : digits)
        magnitude = std::min(magnitude * 10 + (digit - '0'), kBeyond);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < min || value > max) {
        return Error{quoted + " is out of range (" + std::to_string(min) + " to " +
                     std::to_string(max) + ")"};
    }
    return value;
}

CLI::Option* addNumberOption(CLI::App& app, const std::string& name, std::int64_t min,
                             std::int64_t max, std::function<void(std::int64_t)> take,
                             const std::string& description) {
    return app
        .add_option_function<std::string>(
            name,
            [take = std::move(take), name, min, max](const std::string& text) {
                const auto number = readWholeNumber(text, min, max);
                if (!number)
                    throw CLI::ValidationError(name, number.message());
                take(number.value());
            },
            description)
        ->type_name("NUMBER");
}

}  // namespace plaxon
