/*
 * Stores integers and texts in QSettings under "section/name", where the slash makes the section a
 * QSettings group.
 */
#include "burner/pack/ui/qsettingsstore.h"

namespace qb {

QString QSettingsStore::key(const std::string &section, const std::string &name)
{
    return QString::fromStdString(section) + '/' + QString::fromStdString(name);
}

std::int64_t QSettingsStore::readInteger(const std::string &section, const std::string &name, std::int64_t fallback)
{
    // A missing key gives an invalid QVariant, which does not convert, so absent and non-numeric
    // values both yield the fallback.
    bool ok = false;
    const qlonglong value = m_settings.value(key(section, name)).toLongLong(&ok);
    return ok ? value : fallback;
}

std::string QSettingsStore::readText(const std::string &section, const std::string &name, const std::string &fallback)
{
    const QVariant value = m_settings.value(key(section, name));
    // Only an absent key yields the fallback; a stored empty text is valid and comes back empty.
    return value.isValid() ? value.toString().toStdString() : fallback;
}

void QSettingsStore::writeInteger(const std::string &section, const std::string &name, std::int64_t value)
{
    m_settings.setValue(key(section, name), qlonglong(value));
}

void QSettingsStore::writeText(const std::string &section, const std::string &name, const std::string &value)
{
    m_settings.setValue(key(section, name), QString::fromStdString(value));
}

} // namespace qb
