/*
 * Keeps one level per open object or array while the parser runs, so a key is compared only with
 * those of its own object. The callback captures the watch by address, so the watch must stay in
 * place until the parse ends.
 */
#include "core/design/RepeatedKeys.h"

namespace plaxon {

using nlohmann::json;

json::parser_callback_t RepeatedKeyWatch::callback() {
    return [this](int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                levels_.emplace_back();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!levels_.empty())
                    levels_.pop_back();
                break;
            case json::parse_event_t::key:
                sawKey(parsed.get_ref<const std::string&>());
                break;
            case json::parse_event_t::value:
                break;
        }
        return true;
    };
}

void RepeatedKeyWatch::sawKey(const std::string& key) {
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    // In {"table":{"rows":1,"rows":2}} the second insert fails, giving "table.rows"; later repeats
    // leave that path alone.
    if (!level.keys.insert(key).second && !repeated_)
        repeated_ = pathTo(key);
    level.key = key;
}

std::string RepeatedKeyWatch::pathTo(const std::string& key) const {
    std::string path;
    // Skips the innermost level, whose key is still the previous one.
    for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
        if (!levels_[i].key.empty())
            path += levels_[i].key + ".";
    }
    return path + key;
}

}  // namespace plaxon
