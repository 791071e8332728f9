#pragma once

// The client of FENAPREVI's web service ServiceWSFSoap: its records and its
// operations, each a plain call that waits for the answer. Where the service
// lives and its namespace come from the settings (docs/network.md).

#include "platform/net/Soap.h"
#include "submission/ProtocoloTransmissao.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One load sent.
struct CargaInfo {
    QString EntCodigoVEK;
    std::optional<QDateTime> MrfMesAno;   // left out of the envelope when not set
    std::optional<QDateTime> LcDataCarga;
    bool LcProcessada = false;
    bool LcErrosValidacao = false;
    qint32 UsrID = 0;
    QString Lcip;
    bool LcAutorizada = false;
    QByteArray CgArquivo;
    qint16 DtTrimestre = 0;
    bool LcArquivoInvalido = false;
    double LcVersaoExecutavel = 0;
    double LcVersaoCompilacao = 0;
    double LcVersaoTabelasFixas = 0;
    qint32 LcEstado = 1;
    bool LcPriorizada = false;
    QString LcUserName;
    QString LcComputarName;
    QString LcLocalIP;
    qint32 EvtSeq = 10;
    QString FcEstadoCarga = QStringLiteral("1");
    QString FcArquivo;
    bool FcNaoVerifAssinat = false;
    qint32 FcTipoArquivo = 1;
    QString FcModulos = QStringLiteral("1");
    QString sMrfmesano;    // "dd/mm/yyyy"
    QString sLcDataCarga;  // "dd/mm/yyyy hh:nn:ss"
};

// The result of registering a load.
struct CargaResultado {
    QString ProtocoloTransmissao;
    bool Erro = false;          // the service refused the load
    QString StatusCarga;
    qint32 NumeroCarga = 0;
    QString Mensagem;
    QString MensagemErro;
};

// Filter and row of the loads query.
struct CargaFiltro {
    QString ProtocoloTransmissao;
    QString ProtocoloProcessamento;
    QString DataEnvio;
    QString DataEnvioInicio;
    QString DataEnvioFim;
    QString MrRefMesAno;
    QString StatusCarga;
    qint32 NumeroCarga = 0;
    qint32 QtdErros = 0;
};

// A receipt protocol.
struct CargaProtocolo {
    QString Lcdescricao;
    QString Evtprotproces;
    QString Evtprototrans;
    QString Evtdataprotoproces;
    QString Evtdataprototrans;
};

// The load the client registers for a company and month, at the moment
// agora, sent from the machine maquina (ObtemDadosMaquina).
CargaInfo MontaCargaInfo(const QString &empresa, QDate mesAno, const QDateTime &agora, const TDadosMaquina &maquina);

// --- where the service is -------------------------------------------------------

// The service description's path on the federation's web server; the
// service answers at the same path without "?wsdl".
inline const QString CaminhoDescricaoFenaprevi = QStringLiteral("/wsf/servicewsf.asmx?wsdl");
// The namespace of the service's messages and SOAP actions, unless the
// setting Namespace says otherwise.
inline const QString NamespaceFenapreviPadrao = QStringLiteral("urn:fenaprevi:servicewsf");
// Settings of the service: Servidor (the web server, "https://host[:port]"),
// Namespace, and CertificadoNaoVerificado (host names, separated by ";",
// whose certificate is accepted even when it cannot be validated).
extern const QString ChaveFenaprevi; // "\SOFTWARE\KERVO\VEKKERVO\FENAPREVI"

// The service as the settings describe it; without a server an EVekError.
vek::net::SoapService ConfiguracaoFenaprevi();

// --- the service ------------------------------------------------------------------

// Failures raise vek::net::NetworkError (no answer), vek::net::SoapFault (the
// service's own error, its text as the message) or vek::net::SoapError (an
// answer that is not what was asked).
class ServiceWSFSoap {
public:
    explicit ServiceWSFSoap(vek::net::SoapService servico) : servico_(std::move(servico)) {}

    bool TestaConexao();
    qint64 ConsultaLimiteArrayBytesArquivo(); // the page size in bytes
    bool ConfiguraTotalPaginas(qint32 paginas);
    CargaResultado EnviaCargaVEK(const CargaInfo &dadosCarga);
    QStringList ConsultaCargaEstadoDominio();
    QList<CargaFiltro> ConsultaCargas(const QString &entidade, const CargaFiltro &model);
    QList<CargaProtocolo> ConsultaProtocoloRecebimento(const QString &entidade, const QString &mrfmesano);
    bool EnviaArquivoCargaPaginado(const QByteArray &pacote, qint32 pagina);

private:
    vek::net::XmlElement chama(const QString &operacao, const vek::net::SoapParameters &parametros = {});
    vek::net::XmlElement chamaResposta(const QString &operacao, const vek::net::SoapParameters &parametros = {});
    bool chamaLogico(const QString &operacao, const vek::net::SoapParameters &parametros = {});
    vek::net::SoapService servico_;
};

// The service of the settings, for the routines of one sending.
ServiceWSFSoap ConectaFenaprevi();
