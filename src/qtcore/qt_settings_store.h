#pragma once

#include <memory>

#include <QSettings>

#include "core/settings_store.h"

// The stored settings in QSettings' native format, organisation "Velmora", application "Kalo",
// one group per setting holding the value "val" (on Windows the registry keys
// Software\Velmora\Kalo\<name>). KALOMAX_SETTINGS_FILE, when set, names an INI file of the
// same shape instead. The desktop program and the command line both read them through this
// one store, so each reads exactly what the other stored; the texts are Windows-1252 bytes.
class CQtSettingsStore : public ISettingsStore {
public:
    // The command line reads the settings and never changes them.
    enum class Access { ReadWrite, ReadOnly };

    explicit CQtSettingsStore(Access access = Access::ReadWrite);
    explicit CQtSettingsStore(const QString& iniPath, Access access = Access::ReadWrite);

    std::optional<std::string> ReadValue(const std::string& name) override;
    // False, storing nothing, in a read-only store.
    bool WriteValue(const std::string& name, const std::string& text) override;

private:
    std::unique_ptr<QSettings> m_settings;
    Access m_access;
};
