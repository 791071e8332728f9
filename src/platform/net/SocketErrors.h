#pragma once

// The Portuguese sentence for what went wrong on a socket, shown after the
// system's own text ("Erro ao conectar com o servidor da KERVO. " + this).

#include <QAbstractSocket>
#include <QString>

namespace vek::net {

// The error as the user reads it; Qt's own text stands for the rare errors
// without a sentence of ours.
QString socketErrorText(QAbstractSocket::SocketError error, const QString &qtText);
inline QString socketErrorText(const QAbstractSocket &socket)
{
    return socketErrorText(socket.error(), socket.errorString());
}

} // namespace vek::net
