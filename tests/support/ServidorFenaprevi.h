#pragma once

// A stand-in for FENAPREVI's web service on 127.0.0.1: it answers the SOAP
// operations the client calls with envelopes written here by hand, as such a
// service writes them, keeps what it received (operations in order, pages,
// the load registered) and can be told to refuse, fail, answer garbage or
// stay silent. configura() points the program's settings at it.

#include "support/HttpServer.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vek::test {

// The text of the first element of that local name in a document; empty when none.
QString xmlElementText(const QByteArray &xml, const QString &localName);

// A SOAP 1.1 answer of an operation whose result element holds resultXml.
QByteArray soapAnswer(const QString &ns, const QString &operation, const QString &resultXml);
// A SOAP fault (HTTP 500), as a service reports an exception.
HttpAnswer soapFaultAnswer(const QString &text);

class ServidorFenaprevi {
public:
    explicit ServidorFenaprevi(HttpServer::Transport transport = HttpServer::Plain);

    HttpServer http;
    QString ns = QStringLiteral("urn:teste:servicewsf");

    // What it answers.
    bool conexao = true;                 // TestaConexao
    qint64 limite = 4;                   // ConsultaLimiteArrayBytesArquivo
    bool aceitaTotal = true;             // ConfiguraTotalPaginas
    QSet<int> paginasRecusadas;          // EnviaArquivoCargaPaginado answers false for these
    bool erro = false;                   // EnviaCargaVEK's CargaResultado
    QString protocolo = QStringLiteral("FNP-2010-000123");
    QString mensagem, mensagemErro;
    QList<QStringList> protocolos;       // ConsultaProtocoloRecebimento: rows of the five texts
    QHash<QString, HttpAnswer> respostas; // a fixed answer for an operation (a fault, garbage, silence)

    // What it received.
    QStringList operacoes;               // in order
    QList<qint64> instantes;             // when each operation arrived, in ms of a steady clock
    qint32 totalPaginas = -1;
    QList<int> numerosPaginas;           // the page numbers, in the order received
    QList<QByteArray> paginas;           // the bytes of each page, same order
    QByteArray cargaInfo;                // the body of the EnviaCargaVEK request
    QByteArray arquivo() const;          // the pages joined

    // The settings Servidor and Namespace of the FENAPREVI key.
    void configura() const;

private:
    HttpAnswer responde(const HttpRequestSeen &r);
};

} // namespace vek::test
