#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace plaxon {

// Watches a parse for a key given twice in one object, which the JSON library would take
// silently, the last value winning. Pass callback() to nlohmann::json::parse.
class RepeatedKeyWatch {
public:
    nlohmann::json::parser_callback_t callback();

    // The first key given twice, as its path ("table.rows"), if any.
    const std::optional<std::string>& repeated() const { return repeated_; }

private:
    struct Level {
        std::set<std::string> keys;
        std::string key;  // the key whose value is being read, empty in an array
    };

    void sawKey(const std::string& key);
    std::string pathTo(const std::string& key) const;

    std::vector<Level> levels_;
    std::optional<std::string> repeated_;
};

}  // namespace plaxon
