#pragma once

#include "burner/pack/settingsstore.h"

#include <QSettings>

namespace qb {

// The settings store over QSettings (QtCore only): one group per section. QuickBurner keeps it
// as an INI file under the user's config folder, in "Morvane QuickBurner 1.0/<program>.ini".
class QSettingsStore : public SettingsStore
{
public:
    explicit QSettingsStore(QSettings &settings) : m_settings(settings) {}

    // The store QuickBurner uses: organisation "Morvane QuickBurner 1.0", application the
    // program's file name without its extension.
    static QSettings::Format Format() { return QSettings::IniFormat; }
    static QString OrganizationName() { return QStringLiteral("Morvane QuickBurner 1.0"); }

    std::int64_t readInteger(const std::string &section, const std::string &name, std::int64_t fallback) override;
    std::string readText(const std::string &section, const std::string &name, const std::string &fallback) override;
    void writeInteger(const std::string &section, const std::string &name, std::int64_t value) override;
    void writeText(const std::string &section, const std::string &name, const std::string &value) override;

private:
    static QString key(const std::string &section, const std::string &name);

    QSettings &m_settings;
};

} // namespace qb
