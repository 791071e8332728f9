#pragma once

// Sending to FENAPREVI through its web service: the connection test, the
// upload of a package page by page with the registration of the load, and
// the receipt protocols of the month. The transmission window shows the
// phases; everything here also runs without it (docs/network.md).

#include "submission/ServicoFenaprevi.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class TKervoStringGrid;

// The connection test: "Teste de conexão com a FENAPREVI realizado com
// sucesso." when the service confirms it, an error box otherwise.
// Returns whether it succeeded.
bool TestaFenaprevi(ServiceWSFSoap &servico);
bool TestaFenaprevi(); // the service of the settings

// What the window shows of an upload. Every call comes after a change the
// user should see; the window repaints there.
class TPainelFenaprevi {
public:
    virtual ~TPainelFenaprevi() = default;
    // A phase starts (2 page size and file, 3 pages, 4 registration), its bar
    // from 0 to maximo.
    virtual void IniciaFase(int fase, int maximo) { Q_UNUSED(fase) Q_UNUSED(maximo) }
    virtual void Passo() {} // one step of the running phase's bar
};

// How the registration of a load ended.
struct TResultadoFenaprevi {
    CargaResultado Resultado;
    QString MensagemProtocolo; // accepted: the protocol message (lblMesgProto)
    QString Complemento;       // refused: the service's message and the request to report it (lblComplemento)
};

// MensagemErro, else Mensagem, then "Comunique o erro à FENAPREVI.".
QString MensagemRecusaFenaprevi(const CargaResultado &resultado);

// The page count of a file: pages of tamanhoPagina bytes, the last one
// shorter. A page size below 1 raises EVekError.
qint32 TotalPaginasFenaprevi(qint64 tamanhoArquivo, qint64 tamanhoPagina);

// The pause between the last page and the registration of a load (10 s),
// for every upload that does not set its own; tests shorten it.
extern int EsperaRegistroFenapreviMs;

// Waits at least ms milliseconds, measured, the windows painting meanwhile
// and the user's input held back; a timer that fires early waits the rest.
void EsperaPeloMenos(int ms);

// The upload of one package.
class TEnvioFenaprevi {
public:
    TEnvioFenaprevi(ServiceWSFSoap &servico, TPainelFenaprevi *painel = nullptr);

    // The pause between the last page and the registration of the load.
    int EsperaRegistroMs = EsperaRegistroFenapreviMs;

    // Sends the package at the path the builder returned, page by page, and
    // registers the load for the company and month. A refusal of the load
    // comes back in the result; any other failure raises vek::Exception with
    // the text to show.
    TResultadoFenaprevi Processa(const QString &pacote, const QString &empresa, QDate mesAno,
                                 const TDadosMaquina &maquina);

private:
    void fase(int numero, int maximo);
    void passo();
    ServiceWSFSoap &servico_;
    TPainelFenaprevi *painel_;
};

// The receipt protocols of a company's month.
QList<CargaProtocolo> BuscaProtocolosFenaprevi(ServiceWSFSoap &servico, const QString &empresa, QDate mesAno);

// The receipt protocols of the current company and month, fetched and shown
// in TfrmProtocolosFenaprevi (an information box when there is none); a
// failure is raised.
void MostraProtoFenaprevi(ServiceWSFSoap &servico, QWidget *parent = nullptr);
void MostraProtoFenaprevi(QWidget *parent = nullptr); // the service of the settings

// The list of receipt protocols.
class TfrmProtocolosFenaprevi : public QDialog {
    Q_OBJECT
public:
    TfrmProtocolosFenaprevi(const QList<CargaProtocolo> &protocolos, QWidget *parent = nullptr);

    QLabel *lblTitulo;
    TKervoStringGrid *grdProtocolos;
    QPushButton *btnSair;
};
