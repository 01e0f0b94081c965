#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plaxon {

// The byte at which `text` opens an array or object nested deeper than `maxDepth`, if it does.
// Checked before parsing, so that no deeper value is ever built or walked.
std::optional<std::size_t> nestedTooDeepAt(std::string_view text, int maxDepth);

// `value` as JSON text for a message, cut after `length` characters ("..." marks the cut). Only
// the quoted prefix is ever written, however large or deep the value.
std::string quotedJson(const nlohmann::json& value, std::size_t length = 40);

// A key of a design for a message: control characters such as NUL shown escaped ("\u0000"), so
// a key that only looks like a known one shows why it is not; cut after `length` characters.
std::string shownKey(std::string_view key, std::size_t length = 40);

}  // namespace plaxon
