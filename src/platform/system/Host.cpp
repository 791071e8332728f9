/*
 * Asks the system for the user, the machine's name and its address; the functions share no state,
 * and a failed lookup gives an empty text.
 */
#include "platform/system/Host.h"

#include <QHostAddress>
#include <QHostInfo>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vek::system {

QString userName()
{
    // sysconf gives -1 when the system sets no limit; 16384 bytes are taken then.
    long tamanho = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(tamanho > 0 ? size_t(tamanho) : 16384);
    passwd registro{};
    passwd *achado = nullptr;
    if (getpwuid_r(geteuid(), &registro, buffer.data(), buffer.size(), &achado) != 0 || !achado || !achado->pw_name)
        return {};
    return QString::fromLocal8Bit(achado->pw_name);
}

QString shortHostName()
{
    const QString nome = QHostInfo::localHostName();
    return nome.section(QLatin1Char('.'), 0, 0);
}

QString localIPv4Address()
{
    const QString nome = QHostInfo::localHostName();
    if (nome.isEmpty())
        return {};
    // Waits for the name to be resolved, so a slow name server holds up the caller.
    const QHostInfo info = QHostInfo::fromName(nome);
    if (info.error() != QHostInfo::NoError)
        return {};
    for (const QHostAddress &a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    return {};
}

} // namespace vek::system
