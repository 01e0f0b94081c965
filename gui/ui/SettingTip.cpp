/*
 * Builds a field's tooltip by looking its setting up by section and key, then joining the help
 * text with a description of the values it takes. The description depends on the setting's type
 * and may be empty, in which case the tip is the help text alone.
 */
#include "gui/ui/SettingTip.h"

#include <QStringList>
#include <limits>

namespace plaxon {

namespace {

// An empty result means there is nothing worth telling; settingTip() then leaves out the "Values:"
// line.
QString rangeOf(const DesignSetting& setting) {
    // The limits of int stand for "no limit": a minimum of 5 with the largest int as maximum reads
    // "5 or more", while 1 and 100 read "1–100".
    constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    // A string_view need not end in a null character, so the length is passed along.
    const auto viewText = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    switch (setting.type) {
        case SettingType::Number:
        case SettingType::OptionalNumber: {
            QString range;
            // The ends a field can hold anyway say nothing.
            if (setting.min > kIntMin && setting.max < kIntMax)
                range = QStringLiteral("%1\u2013%2").arg(setting.min).arg(setting.max);
            else if (setting.min > kIntMin)
                range = QStringLiteral("%1 or more").arg(setting.min);
            else if (setting.max < kIntMax)
                range = QStringLiteral("%1 or less").arg(setting.max);
            // What an empty field means is added only behind a range; a number without limits gets
            // no text at all.
            if (setting.type == SettingType::OptionalNumber && !range.isEmpty())
                range += QStringLiteral("; empty: ") + viewText(setting.unsetMeaning);
            return range;
        }
        case SettingType::Color:
            return QStringLiteral("a colour of the list, or any through Custom...");
        case SettingType::Choice: {
            QStringList names;
            for (const std::string_view name : setting.choices)
                names << viewText(name);
            return names.join(QStringLiteral(" or "));
        }
        case SettingType::Flag:
        case SettingType::Text:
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
