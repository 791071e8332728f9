/*
 * Reads the sender's user name, host name and IPv4 address from the system, each by its own
 * lookup.
 */
#include "submission/DadosMaquina.h"

#include "frame/LogTransmissao.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

void ObtemDadosMaquina(QString &Usuario, QString &Computador, QString &IP)
{
    GravaLogTransmissao(QStringLiteral("ED; Usuario;I"));
    const passwd *pw = getpwuid(geteuid());
    // The effective user's account entry comes first; the USER variable stands in when there is no
    // entry or name.
    Usuario = pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString::fromLocal8Bit(qgetenv("USER"));
    Computador = QSysInfo::machineHostName();
    IP.clear();
    const QString nome = QHostInfo::localHostName();
    if (nome.isEmpty())
        return;
    for (const QHostAddress &a : QHostInfo::fromName(nome).addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            IP = a.toString();
            return;
        }
}
