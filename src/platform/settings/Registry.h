#pragma once

// The current user's settings, kept with the key paths and value names the
// system has always used ("\SOFTWARE\KERVO\VEKKERVO\StartUp", value "PosX").
// A key path "\SOFTWARE\<organisation>\<application>[\<group>...]" maps onto
// QSettings of that organisation and application (an INI file under the
// user's configuration directory, ~/.config/KERVO/VEKKERVO.ini), the rest of
// the path becoming a group. Tests point every key at a file of their own with
// setStorageFile, so that the real user's settings are never touched.

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace vek::settings {

class RegistryKey {
public:
    // Opens the key; it is created when a value is first written.
    explicit RegistryKey(const QString &path);
    ~RegistryKey();
    RegistryKey(const RegistryKey &) = delete;
    RegistryKey &operator=(const RegistryKey &) = delete;

    const QString &path() const { return path_; }

    bool valueExists(const QString &name) const;
    QVariant readValue(const QString &name) const;          // invalid when absent
    QString readString(const QString &name) const;          // "" when absent
    int readInteger(const QString &name, int ifAbsent = 0) const;
    void writeString(const QString &name, const QString &value);
    void writeInteger(const QString &name, int value);
    bool deleteValue(const QString &name);

    void sync(); // writes pending changes to storage now

private:
    QString key(const QString &name) const;
    QString path_;
    QString group_;
    std::unique_ptr<QSettings> settings_;
};

// Where every RegistryKey keeps its values: a file (INI format) instead of
// the user's settings; an empty text restores the user's settings.
void setStorageFile(const QString &iniFile);
QString storageFile(); // the file in use, the user's one when none was set

} // namespace vek::settings
