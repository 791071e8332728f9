#pragma once

// The window "Consulta EnvioWeb": asks the regulator's web server which
// sendings it holds for the current company and a reference month, and shows
// the server's answer page, which can be printed. docs/envio-web.md.

#include "frame/FormVEK.h"

#include <QString>
#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTemporaryDir;
class QTextBrowser;

namespace vek::sql {
class Connection;
}

// The reference months from January 2010 on, as "mm/yyyy", in their order.
QStringList MesesConsultaEnvio(vek::sql::Connection &Conexao);
// The reference the server expects ("2009-12-01") for a month typed as
// "mm/yyyy"; empty when the text is not a month in that form.
QString ReferenciaConsultaEnvio(const QString &Texto);

class TfrmConsultaEnvioWebVek : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmConsultaEnvioWebVek(QWidget *owner = nullptr);
    ~TfrmConsultaEnvioWebVek() override;

    QWidget *pnlConsulta;
    QComboBox *cmbReferencia;
    QPushButton *btnConsultar, *btnCancelar, *btnImprimir, *btnSair;
    QLabel *lblStatusHttp;
    QStackedWidget *pnlResultado; // the browser over the memo
    QTextBrowser *webResultado;
    QPlainTextEdit *txtDebug;

    QString Empresa; // the company code kept when the window is shown

    // One multipart POST to the query page for the company and reference
    // ("yyyy-mm-01"). True when the server's answer is shown; a failure shows
    // its box and leaves the page empty (nothing to print).
    bool ConsultaEnvioWeb(const QString &Entidade, const QString &Referencia);
    QString PastaTemporaria() const;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void btnConsultarClick();
    void btnCancelarClick();
    mutable std::unique_ptr<QTemporaryDir> pasta_;
};

// The instance created at start-up, and the one each menu command creates in its place.
extern TfrmConsultaEnvioWebVek *frmConsultaEnvioWebVek;
void CriaConsultaEnvioWeb(QWidget *Dono);
// The main menu's "Consulta Envio Web...": a new window, shown modally.
void AbreConsultaEnvioWeb();
