#pragma once

// The error list of a statistics run ("Validação dos dados estatísticos"):
// one row per failed check of ListaErrosEst, the justification of the
// selected criticism, the writing of the error and justification files,
// and the printed list. Formatting errors cannot be justified and keep
// "OK" (send anyway) disabled. The run shows it modally.

#include "statistics/ArquivosErrosEst.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TKervoStringGridEx;

class TfrmValidacaoEstatisticos : public QDialog {
    Q_OBJECT
public:
    explicit TfrmValidacaoEstatisticos(QWidget *parent = nullptr);
    ~TfrmValidacaoEstatisticos() override;

    // Fills the grid from ListaErrosEst with the stored justifications
    // (run on the first show).
    void PreencheGrid();
    // Writes the files; false (after its message) when they could not be
    // written, the window usable again.
    bool GravaArquivosErros();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void InicializaGrid();
    QString BuscaJustificativa(est::TErroEst &erro);
    void MostraLinha(int linha);
    void grdValidacaoEstClick();
    void memJustEstChange();
    void btnCopiaJustClick();
    void btnGravarClick();
    void btnOkClick();
    void btnImprimeGeraDiscoClick();
    est::TErroEst *ErroSelecionado();

    TKervoStringGridEx *grdValidacaoEst;
    QLabel *Label1, *lblTempo;
    QPlainTextEdit *memJustEst;
    QPushButton *btnCopiaJust;
    QWidget *pnlErro;
    QProgressBar *ggErros;
    QWidget *bokEst;
    QPushButton *btnGravar, *btnImprimeGeraDisco, *btnOk, *btnCancelar;

    QString tituloBase_;
    est::TJustificativasEst justificativas_;
    bool preenchido_ = false;
    bool mostrandoLinha_ = false;
    // The formatting errors are told once the list that shows them is drawn.
    bool avisoFormatoPendente_ = false;
};
