#pragma once

#include <QString>
#include <string_view>

#include "core/design/DesignSettings.h"

namespace plaxon {

// A field's tooltip, from the settings table the command line and the design file share, so
// the three never tell different things: what the setting does and the values it takes,
// e.g. "Animation width in pixels\nValues: 5 or more". Empty for a key the table lacks.
QString settingTip(SettingSection section, std::string_view key);

}  // namespace plaxon
