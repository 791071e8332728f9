#pragma once

// The validation window "Validação de dados": runs the validation of the
// current company and month and shows its errors and warnings, value rules
// ("Cruzamento de dados") and single fields ("Validação de campos") each in
// a tab of their own. Two modes:
// - "NORMAL" (AbreValidacao, from the validation dialog of every "Validar"
//   button and of the main menu): the outcome to read, detail and print;
// - "GERA" (ValidaParaEnvio, before a disk is generated or the data are
//   sent): the findings are stored in ERROS, each with the justification the
//   user types, and the window answers whether the caller may go on.

#include "frame/FormVEK.h"
#include "validation/RegistrosValidacao.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class TKStringGrid;

// --- program-wide values of the validation window
extern QString EmpresaValidada;      // company and month of the latest run
extern QDate MesValidado;
extern bool PodeGerar;               // the go answer of the latest go/no-go run
extern bool Bloqueio;                // the latest run found a finding that forbids generating and sending
// Set by the main menu's validation and by the commands that generate or
// send; the next run that ends with findings asks, when it has value-rule
// warnings, that the user confirm them before "&OK" (and clears it).
extern bool PedeConfirmacaoAlertas;

// Opens the window in "NORMAL" mode and runs the validation over the quadros
// (ids separated by commas, empty for all); Modal shows it as a modal window
// instead of an MDI child, and with every quadro it first closes the other
// windows. Returns the number of findings (1 when the user cancelled the run).
int AbreValidacao(const QString &Quadros, bool Modal);

// The go/no-go validation before a disk generation (Transmissao false) or an
// upload or socket transmission of the submission package (Transmissao
// true): runs every quadro's rules (Quadros empty) in a modal window, stores
// the findings in ERROS with the justifications carried over, lets the user
// justify them and decide, and returns true for go. A damaged database is
// said in an error box first, and the answer is no-go.
bool ValidaParaEnvio(const QString &Quadros, bool Transmissao);

class TfrmValidacao : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmValidacao(QWidget *owner = nullptr);
    ~TfrmValidacao() override;

    // A modal window and the MDI child are kept apart.
    static QString ChaveFormulario();

    // --- components
    QTabWidget *bokValidacao;
    QWidget *tabCampos, *tabRegras, *TabAlertaC, *TabAlertaV;
    TKStringGrid *grdValidacaoCampos, *grdValidacao, *GrdAlertaC, *grdAlertaV;
    QPlainTextEdit *txtJustificativaCampos, *txtJustificativa, *TxtJustificativaAlertaC, *TxtJustificativaAlertaV;
    QLabel *lblJustificativaCampos, *lblJustificativa, *lblJustificativaAlertaC, *lblJustificativaAlertaV;
    QStackedWidget *bok;              // pages "NORMAL" and "GERA"
    QPushButton *btnSair, *btnRelatorio, *btnDetalhe;
    QPushButton *btnIncluir, *btnCancelar, *btnImprimeGeraDisco;
    QCheckBox *cbConfirmaW;
    QLabel *lblConfirmaW;

    // --- the run's findings, owned by the window
    TListaRegra ErrosCampos, Erros;
    TListaRegraW Avisos, AvisosCampos;
    QStringList RegrasComFalha;       // "Erro na regra V de número 101"...

    QString QuadrosValidacao;
    bool ModoGera = false;
    bool Modal = false;
    bool Transmissao = false;
    int LinhaAlterada = -1;           // the grid row whose justification was typed and not yet stored
    bool CarregandoJustificativa = false;

    void Configura(const QString &Quadros, bool ModalJanela, bool Gera);
    // Runs the validation and shows its outcome; the number of findings.
    int RodaValidacao();
    void PreencheCampos();
    void PreencheCruzamentos();
    void ConfirmaAlertas();

    // The finding a grid row shows (the rows may have been sorted).
    const TInfoRegra *RegistroDaLinha(TKStringGrid *Grade, int Linha) const;
    // Justifications, in "GERA" mode: the grid's current row into its memo;
    // a changed memo into ERROS.
    void CarregaJustificativa(TKStringGrid *Grade);
    void GravaJustificativa(QPlainTextEdit *Memo);

    void btnIncluirClick();
    void btnCancelarClick();
    void btnRelatorioClick();
    void btnDetalheClick();
    void MostraDetalheGrade(TKStringGrid *Grade);
    void bokValidacaoChange();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    TKStringGrid *GradeDoMemo(QPlainTextEdit *Memo) const;
    QPlainTextEdit *MemoDaGrade(TKStringGrid *Grade) const;
    void MostraJustificativas(bool Mostrar);
    void Libera();
    // The size the window opens at: its own width, most of the screen's height.
    QSize TamanhoInicial() const;
    // Widens the window shown until every list shows its columns without
    // scrolling sideways, as far as the room allows.
    void AjustaLargura();
    // Only the buttons of the window's mode take room.
    void MostraBotoesDoModo();

    QPlainTextEdit *memoAlterado_ = nullptr;
    const TInfoRegra *registroAlterado_ = nullptr;
};
