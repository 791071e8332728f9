#pragma once

// The statistics files window ("Dados Estatísticos"): one file per
// statistics table of the current company and month, a notice of the tables
// the month's values say must be sent and were not picked, the checks of the
// picked files, the validation run and, when the user agrees, the sending of
// the files with their error files. The checks are plain functions.

#include "frame/Global.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace vek::sql {
class Connection;
} // namespace vek::sql

namespace est {

// The tables whose need of sending the month's values tell, in this order.
inline constexpr int QuadrosVerificadosEst[] = {303, 306, 307, 322, 323, 324};

// True when the company's values of the month say the table must be sent:
// 303 and 306 a provision value other than 0 of the table's fields, 307 a
// contribution row for one of the company's plans, 322-324 a value other
// than 0 of the table's field on one of the listed lines. False for the
// other tables.
bool QuadroNecessitaEnvioEst(vek::sql::Connection &conexao, int quadro, const QString &empresa, QDate mes);

// The notice of the tables needed whose file was not picked ("faltando", in
// the order above); empty when there is none.
QString AvisoQuadrosEst(const QList<int> &faltando);

// Why the picked files cannot be validated: the text and the caption of its box.
struct TFalhaArquivoEst {
    QString Texto;
    QString Titulo;
};

// The checks of the data files of the tables, in order: the first failure,
// or nothing when every picked file may be validated. A table's name comes
// from Quadros.quaSubNome.
std::optional<TFalhaArquivoEst> VerificaArquivosEst(vek::sql::Connection &conexao, const QList<TQuadrosEst> &quadros);

// The checks of ListaQuadrosEst's data files; false after the message of
// the first failure.
bool ValidaArquivosEst(QWidget *parent = nullptr);

// What the validate button does after the notice, from ListaQuadrosEst with
// its data files set: the file checks (their message shown), the validation
// run and, when the user agreed to send, the sending window ("P": the socket
// transmission, else the web sending). EnvioEstatistico and EnviarArquivosEst
// are false again on every way out.
void ValidaEEnviaEst(const QString &modoEnvio, QWidget *parent = nullptr);

} // namespace est

class TfrmDadosEstatisticos : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDadosEstatisticos(QWidget *parent = nullptr);
    ~TfrmDadosEstatisticos() override;

    // "P" when opened from the about box: the files go by the socket transmission.
    QString ModoEnvio;

    // The fields white and editable when they hold a file, "Validar" enabled
    // when one does.
    void EstadoBotoes();
    // Each sets its table's flag from the month's values.
    void VerificaQuadro303();
    void VerificaQuadro306();
    void VerificaQuadro307();
    void VerificaQuadro322();
    void VerificaQuadro323();
    void VerificaQuadro324();
    // The checks of the picked files; false after the message of the first failure.
    bool ValidaArquivosEst();
    // The file field of a table (270 ... 324), or nullptr.
    QLineEdit *CampoArquivo(int quadro) const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    struct TArquivoEst {
        int Quadro = 0;
        QLineEdit *Campo = nullptr;
        QToolButton *Botao = nullptr;
        bool Necessario = false;
    };
    TArquivoEst *Arquivo(int quadro);
    void Verifica(int quadro);
    void EscolheArquivo(TArquivoEst &a);
    void CampoAlterado();
    void btnCargaClick();

    QList<TArquivoEst> arquivos_;
    QTabWidget *PCGDadosEst, *PCGPessoas;
    QWidget *TSSeguros, *TSPrevidencia;
    QPushButton *btnCarga, *btnSair;
};

// Opens the statistics files window, or brings the open one to the front.
void AbreDadosEstatisticos(const QString &modoEnvio = {});
