/*
 * Converts setting values to JSON and back, checking them on the way in. settingFromJson() picks
 * the check by the setting's type, not by what the JSON holds, and an unfit value comes back as an
 * error quoting it. settingJson() goes by the alternative the variant holds; with none of the four
 * it gives null, which only an optional number reads back.
 */
#include "core/design/SettingJson.h"

#include <limits>

#include "core/design/BoundedJson.h"

namespace plaxon {

namespace {

// 5.0 is refused although it is whole, because the library stores it as a float.
Result<SettingValue> wholeNumber(const DesignSetting& setting, const nlohmann::json& json) {
    if (!json.is_number_integer())
        return Error{"needs a whole number, not " + quotedJson(json)};
    // The library keeps parsed non-negative integers unsigned, and reading one past the signed
    // maximum as int64 would wrap: 18446744073709551615 would become -1 and could pass a limit
    // that allows -1.
    const bool beyondInt64 =
        json.is_number_unsigned() &&
        json.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t number =
        beyondInt64 ? std::numeric_limits<std::int64_t>::max() : json.get<std::int64_t>();
    if (beyondInt64 || number < setting.min || number > setting.max) {
        // Quotes the JSON instead of `number`, which may hold the capped maximum.
        return Error{quotedJson(json) + " is out of range (" + std::to_string(setting.min) +
                     " to " + std::to_string(setting.max) + ")"};
    }
    return SettingValue(number);
}

Result<SettingValue> choice(const DesignSetting& setting, const nlohmann::json& json) {
    std::string names;
    for (const std::string_view name : setting.choices) {
        // The match is exact, case included. Names gather as the loop goes, so the list is
        // complete once nothing has matched.
        if (json.is_string() && json.get_ref<const std::string&>() == name)
            return SettingValue(std::string(name));
        names += (names.empty() ? "\"" : " or \"") + std::string(name) + "\"";
    }
    return Error{"needs " + names + ", not " + quotedJson(json)};
}

}  // namespace

nlohmann::ordered_json settingJson(const SettingValue& value) {
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    if (const auto* color = std::get_if<Rgb>(&value))
        return colorText(*color);
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return nullptr;
}

Result<SettingValue> settingFromJson(const DesignSetting& setting, const nlohmann::json& json) {
    switch (setting.type) {
        case SettingType::Number:
            return wholeNumber(setting, json);
        case SettingType::OptionalNumber:
            // Null is a value of its own here; for a plain Number it reaches wholeNumber() and is
            // refused.
            if (json.is_null())
                return SettingValue();
            return wholeNumber(setting, json);
        case SettingType::Flag:
            if (!json.is_boolean())
                return Error{"needs true or false, not " + quotedJson(json)};
            return SettingValue(json.get<bool>());
        case SettingType::Color:
            if (json.is_string()) {
                // A string that names no colour falls through to the same error as a non-string.
                if (const auto color =
                        colorByNameOrText(setting.colorList, json.get_ref<const std::string&>()))
                    return SettingValue(*color);
            }
            return Error{"needs a colour as \"#rrggbb\", not " + quotedJson(json)};
        case SettingType::Text:
            if (!json.is_string())
                return Error{"needs a text, not " + quotedJson(json)};
            // A NUL would end the text where the system reads a path, but not where it is kept.
            if (json.get_ref<const std::string&>().find('\0') != std::string::npos)
                return Error{"needs a text without a NUL character, not " + quotedJson(json)};
            return SettingValue(json.get<std::string>());
        case SettingType::Choice:
            return choice(setting, json);
    }
    return Error{"has a type this program does not know"};
}

}  // namespace plaxon
