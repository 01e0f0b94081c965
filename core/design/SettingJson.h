#pragma once

#include <nlohmann/json.hpp>

#include "core/base/Status.h"
#include "core/design/DesignSettings.h"

namespace plaxon {

// A setting's value as the design file and --json write it: a number, true or false,
// "#rrggbb", a text, or null for a seed left to the time.
nlohmann::ordered_json settingJson(const SettingValue& value);

// The value `json` gives `setting`, or why it cannot: the wrong type or a number beyond the
// setting's limits. The message does not name the key; the caller does.
Result<SettingValue> settingFromJson(const DesignSetting& setting, const nlohmann::json& json);

}  // namespace plaxon
