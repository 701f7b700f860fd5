/*
 * Reads and writes named settings through one QSettings object chosen at construction, converting
 * between its QString values and Windows-1252 bytes; a read-only store refuses every write.
 */
#include "qtcore/qt_settings_store.h"

#include <cstdlib>

#include "qtcore/windows1252.h"

namespace {

// Each setting is a group holding the value "val": the name Unit becomes the key Unit/val.
QString Key(const std::string& name) { return QString::fromStdString(name) + QStringLiteral("/val"); }

} // namespace

CQtSettingsStore::CQtSettingsStore(Access access) : m_access(access)
{
    // An empty variable counts as unset.
    if (const char* file = std::getenv("KALOMAX_SETTINGS_FILE"); file != nullptr && *file != '\0') {
        m_settings = std::make_unique<QSettings>(QString::fromLocal8Bit(file), QSettings::IniFormat);
    } else {
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 QStringLiteral("Velmora"), QStringLiteral("Kalo"));
    }
}

CQtSettingsStore::CQtSettingsStore(const QString& iniPath, Access access)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)), m_access(access)
{
}

std::optional<std::string> CQtSettingsStore::ReadValue(const std::string& name)
{
    const QVariant value = m_settings->value(Key(name));
    // A missing key gives no value, which is not the same as an empty text.
    if (!value.isValid()) {
        return std::nullopt;
    }
    return ToWindows1252(value.toString());
}

bool CQtSettingsStore::WriteValue(const std::string& name, const std::string& text)
{
    if (m_access == Access::ReadOnly) {
        return false;
    }
    m_settings->setValue(Key(name), FromWindows1252(text));
    // Syncing writes at once, so the status reports a failed write.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
