/*
 * Maps backslash-separated key paths onto QSettings INI storage. Constructing a key fixes both its
 * file and its group; reads and writes then go through key(), which puts the group before the
 * value name. A file-wide override, when not empty, replaces the per-user file.
 */
#include "platform/settings/Registry.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

namespace vek::settings {

namespace registry_detail {
QString overrideFile;
} // namespace registry_detail

void setStorageFile(const QString &iniFile)
{
    // Takes effect for keys constructed afterwards; an existing RegistryKey keeps the QSettings it
    // opened.
    registry_detail::overrideFile = iniFile;
}

QString storageFile()
{
    if (!registry_detail::overrideFile.isEmpty())
        return registry_detail::overrideFile;
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName())
        .fileName();
}

RegistryKey::RegistryKey(const QString &path) : path_(path)
{
    // Works on a copy because replace() edits in place. Either slash separates, and empty parts
    // from leading or doubled ones vanish.
    QStringList parts = QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'))
                            .split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString organisation = QCoreApplication::organizationName();
    QString application = QCoreApplication::applicationName();
    // "\SOFTWARE\KERVO\VEKKERVO\StartUp" leaves the group "StartUp", so "PosX" is stored as
    // "StartUp/PosX". A path of another shape becomes a group whole, under the running
    // application's own names.
    if (parts.size() >= 3 && parts.first().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0) {
        organisation = parts.at(1);
        application = parts.at(2);
        parts = parts.mid(3);
    }
    group_ = parts.join(QLatin1Char('/'));
    if (!registry_detail::overrideFile.isEmpty())
        settings_ = std::make_unique<QSettings>(registry_detail::overrideFile, QSettings::IniFormat);
    else
        settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation, application);
}

// Defined here, where QSettings is complete, as unique_ptr needs to delete it; the header only
// forward-declares it.
RegistryKey::~RegistryKey() = default;

QString RegistryKey::key(const QString &name) const
{
    return group_.isEmpty() ? name : group_ + QLatin1Char('/') + name;
}

bool RegistryKey::valueExists(const QString &name) const
{
    return settings_->contains(key(name));
}

QVariant RegistryKey::readValue(const QString &name) const
{
    return settings_->value(key(name));
}

QString RegistryKey::readString(const QString &name) const
{
    return settings_->value(key(name)).toString();
}

int RegistryKey::readInteger(const QString &name, int ifAbsent) const
{
    bool ok = false;
    const int v = settings_->value(key(name)).toInt(&ok);
    // Absent values and text that is not a number both give ifAbsent.
    return ok ? v : ifAbsent;
}

void RegistryKey::writeString(const QString &name, const QString &value)
{
    settings_->setValue(key(name), value);
}

void RegistryKey::writeInteger(const QString &name, int value)
{
    settings_->setValue(key(name), value);
}

bool RegistryKey::deleteValue(const QString &name)
{
    // Checked first because remove() does not report whether anything was there.
    if (!valueExists(name))
        return false;
    settings_->remove(key(name));
    return true;
}

void RegistryKey::sync()
{
    settings_->sync();
}

} // namespace vek::settings
