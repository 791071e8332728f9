/*
 * Turns a Qt socket error code into one Portuguese sentence for the user. A single switch picks
 * it, and Qt's own text is used where the code alone says too little.
 */
#include "platform/net/SocketErrors.h"

namespace vek::net {

QString socketErrorText(QAbstractSocket::SocketError error, const QString &qtText)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("A conexão foi recusada pelo servidor.");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("O servidor encerrou a conexão.");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("O endereço do servidor não foi encontrado.");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("O sistema não permitiu abrir a conexão.");
    case QAbstractSocket::SocketResourceError:
        return QStringLiteral("Não há recursos do sistema para abrir a conexão.");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("O tempo de espera pela conexão se esgotou.");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("Erro na rede.");
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("O endereço local já está em uso.");
    // The proxy failures share one sentence; Qt's text after the colon tells them apart.
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyProtocolError:
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QStringLiteral("Erro no servidor proxy: %1").arg(qtText);
    // Codes without a case above, such as a failed TLS handshake, show Qt's text unchanged. The
    // fixed sentence covers an empty one, so the user still gets a message.
    default:
        return qtText.isEmpty() ? QStringLiteral("Erro de comunicação desconhecido.") : qtText;
    }
}

} // namespace vek::net
