#include "gui/ui/SettingTip.h"

#include <limits>

namespace plaxon {

namespace {

QString rangeOf(const DesignSetting& setting) {
    constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    switch (setting.type) {
        case SettingType::Number:
            // The ends a field can hold anyway say nothing.
            if (setting.min > kIntMin && setting.max < kIntMax)
                return QStringLiteral("%1\u2013%2").arg(setting.min).arg(setting.max);
            if (setting.min > kIntMin)
                return QStringLiteral("%1 or more").arg(setting.min);
            if (setting.max < kIntMax)
                return QStringLiteral("%1 or less").arg(setting.max);
            return {};
        case SettingType::Color:
            return QStringLiteral("a colour of the list, or any through Custom...");
        case SettingType::Flag:
        case SettingType::Text:
        case SettingType::Seed:
            return {};
    }
    return {};
}

}  // namespace

QString settingTip(SettingSection section, std::string_view key) {
    const DesignSetting* setting = findSetting(section, key);
    if (setting == nullptr)
        return {};
    QString tip =
        QString::fromUtf8(setting->help.data(), static_cast<qsizetype>(setting->help.size()));
    const QString range = rangeOf(*setting);
    // On a line of its own: the help texts may end in a parenthesis of their own.
    if (!range.isEmpty())
        tip += QStringLiteral("\nValues: %1").arg(range);
    return tip;
}

}  // namespace plaxon
