#pragma once

// The window "Envio de dados do VEK para a KERVO": sends the submission
// package of the current company and month to the regulator's upload page, or
// (statistics mode, EnvioEstatistico) each statistics file of ListaQuadrosEst
// with its justification file, one multipart POST per packed file, and shows
// the server's answer page, which can be printed. After a statistics sending
// it asks the server for the receipts of the loads it made.
// docs/envio-web.md.

#include "frame/FormVEK.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "submission/EnvioWeb.h"

#include <QString>
#include <functional>
#include <memory>

class QDateTime;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTemporaryDir;
class QTextBrowser;
class TKERVODBGrid;

// What one upload carries, besides its file.
struct TDadosEnvioWeb {
    QString Empresa;        // the current company (5 characters)
    QString Referencia;     // the month, "dd/mm/yyyy"
    QString DataCarga;      // "yyyy-mm-dd hh:nn:ss"
    QString Estado;         // always "1"
    QString TipoArquivo;    // TipoTransmissao
    QString Compilacao;     // CONSTS build number
    QString VersaoFixas;    // CONSTS reference-table version
    QString Usuario, Computador, IP;
};

// The clock the load times are read from (tests put one of their own).
extern std::function<QDateTime()> RelogioEnvioWeb;

// The ten form fields of an upload, in their order.
QList<TCampoEnvio> CamposEnvioWeb(const TDadosEnvioWeb &Dados);
// The load time as the form carries it.
QString FormataDataCarga(const QDateTime &Momento);

class TfrmEnviaDadosWeb : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmEnviaDadosWeb(QWidget *owner = nullptr);
    ~TfrmEnviaDadosWeb() override;

    int Modo = 1;
    QString ArquivoEnvio;     // the package being sent
    QString ArquivoConsulta;  // the receipt query's file, once created

    QWidget *pnlBotoes;
    QPushButton *btnEnviarDados, *btnImprimir, *BitBtn2;
    QWidget *pnlEnvioDados;
    QLabel *lblEnviar, *lblArquivo, *lblEntidade, *lblReferencia, *lblDataCarga, *lblTpArquivo;
    QLabel *lblUsuario, *lblComputador, *lblIP, *lblCompilacao, *lblHost, *lblStatusHttp;
    QGroupBox *pnlJustificativa;
    QLabel *pnlArquivoJustif;
    QGroupBox *pnlValidacao;
    QStackedWidget *pnlResultado;  // the browser over the memo
    QTextBrowser *webResultado;
    QPlainTextEdit *txtDebug;
    vek::data::DataSet cdsEnvio;   // one row per statistics file sent
    vek::data::DataSource dtsEnvio{&cdsEnvio};
    TKERVODBGrid *DBGrid1;

    // Builds or packs what is to be sent and sends each package.
    void EnviaArquivosWeb();
    // Gathers the values of one upload, shows them and posts the package.
    void EnviaArquivoWeb();
    // One multipart POST of a packed file to the upload page. True when the
    // server took it (a 2xx answer). An answer that cannot be shown is told
    // and the sending goes on; no answer at all is told once and ends the
    // sending.
    bool PostaArquivoWeb(const TDadosEnvioWeb &Dados, const QString &Arquivo);
    // One multipart POST to the receipt-query page.
    void ConsultaRecibosWeb(const QString &Empresa, const QString &DataIni, const QString &DataFim);
    void MostraDadosEnvio(const TDadosEnvioWeb &Dados);

    // The window's own temporary folder (answer page, query file).
    QString PastaTemporaria() const;

protected:
    void FormShow() override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void btnEnviarDadosClick();
    void EnviaEstatisticos();
    void MostraResposta(const vek::net::HttpResponse &Resposta);
    mutable std::unique_ptr<QTemporaryDir> pasta_;
    QString dataCarga_;
    QString recusa_;     // the last press's first upload the server did not accept (its status line)
    QString falhaEnvio_; // the last press's upload that got no answer, which ended the sending
    bool respostaMostrada_ = false; // an answer of the last press is on the page
};

// Creates the window in the mode; in mode 1, sending the submission package,
// it shows it only when the go/no-go validation says go.
void AbreEnviaDadosWeb(int Modo);
// The main menu's "&Transmitir disco para KERVO...": the responsibility term,
// then the window, with the transmission trace open.
void TransmiteDiscoWeb();
