/*
 * Declares a settings store whose integers and texts are addressed by section and name, with a
 * fallback supplied by the caller for each read. The QSettings object comes from outside and is
 * shared, not owned.
 */
#pragma once

#include "burner/pack/settingsstore.h"

#include <QSettings>

namespace qb {

// The settings store over QSettings: one group per section.
class QSettingsStore : public SettingsStore
{
public:
    explicit QSettingsStore(QSettings &settings) : m_settings(settings) {}

    std::int64_t readInteger(const std::string &section, const std::string &name, std::int64_t fallback) override;
    std::string readText(const std::string &section, const std::string &name, const std::string &fallback) override;
    void writeInteger(const std::string &section, const std::string &name, std::int64_t value) override;
    void writeText(const std::string &section, const std::string &name, const std::string &value) override;

private:
    static QString key(const std::string &section, const std::string &name);

    // A reference: the QSettings must outlive this store.
    QSettings &m_settings;
};

} // namespace qb
