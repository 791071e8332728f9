#pragma once

// The fixed quarterly questionnaire window: the questions the company's
// market asks in the quarter of the current month, one at a time, with the
// "Sim"/"Não" answer, the justification or the question's detail page.
// Leaving a question saves (and checks) its page first; a page that refuses
// keeps the question current. Answers are stored per company, quarter and
// question in TrimRespostas.

#include "frame/FormVEK.h"
#include "questionnaires/Trimestral.h"

#include <QMap>
#include <QStringList>
#include <map>
#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TCaderno;
class TDBNavigatorVek;
namespace vek::data {
class DataSet;
class DataSource;
class DBMemo;
} // namespace vek::data

class TfrmQuestionario : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmQuestionario(QWidget *owner = nullptr);
    ~TfrmQuestionario() override;

    void DoChangeFilter() override;

    // --- what the pages share
    vek::data::DataSet *sqlQuestoes = nullptr;
    vek::data::DataSet *sqlSubQuestoes = nullptr;
    vek::data::DataSet *sqlRespostas = nullptr;    // answer of the current question
    vek::data::DataSet *sqlSubRespostas = nullptr; // answer of its first sub-question
    vek::data::DataSet *tblDadosTrimestrais = nullptr;
    vek::data::DataSet *tblDadosTrimestraisCap = nullptr;
    bool Atualizando = false;
    bool PermiteInclusao = false;
    QStringList ListaQuestoes; // qsmNum=qstCodigo, one per menu item
    // Row keys of the grid pages by line of business or plan.
    QStringList ListaRamos, ListaRamosCosseguro, ListaPlanos;
    // Fills a new row of a page's dataset: company, quarter, the question's
    // code where the row has one, the next acjSeq where it has one.
    void TabelasNewRecord(vek::data::DataSet &ds);
    // The current question, as the pages see it.
    TQuestaoAtual QuestaoAtual() const;

    // --- the window's handlers, for the menu and the tests
    void rbtSimNaoClick(bool sim);
    void MontaMenuQuestoes();
    void SelecionaQuestaoMenu(const QString &caption);
    QMenu *MenuNumeros() const { return mnuQuestoes; }
    // The detail page shown for the current question.
    QString PaginaMostrada() const;
    bool DetalheVisivel() const;

protected:
    void FormClose(AcaoFechamento &Acao) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void CriaPaginas();
    void sqlQuestoesBeforeScroll();
    void sqlQuestoesAfterScroll();
    void srcRespostasDataChange();
    void lblQuestaoClick();
    void AtualizaDetalhe();
    void LocalizaResposta(vek::data::DataSet &respostas, const QString &codigo);
    // The page of the current question's detail (null for "Memo").
    TPaginaQuestao *PaginaAtual() const;
    void PostaPendentes();
    // Saves the current question's page; confere runs its checks.
    void SaiQuestao(bool confere);
    void MostraVazio();
    // Widens the window to what its page needs (totals of the widest
    // amounts), as far as the document area goes.
    void CabeConteudo();

    QLabel *lblQuestao = nullptr;
    TDBNavigatorVek *navQuestoes = nullptr;
    QPushButton *btnSair = nullptr;
    QWidget *pnlQuestao = nullptr;
    QPlainTextEdit *memPergunta = nullptr;
    QPlainTextEdit *memSubTexto = nullptr;
    QWidget *pnlSimNao = nullptr;
    QRadioButton *rbtSim = nullptr;
    QRadioButton *rbtNao = nullptr;
    TCaderno *pgcDetalhe = nullptr;
    QLabel *lblJustTitulo = nullptr;
    vek::data::DBMemo *memJustificativa = nullptr;
    QMenu *mnuQuestoes = nullptr;
    vek::data::DataSource *srcQuestoes = nullptr;
    vek::data::DataSource *srcRespostas = nullptr;
    vek::data::DataSource *srcSubRespostas = nullptr;

    std::map<QString, std::unique_ptr<TPaginaQuestao>> paginas_;
    // The reference the window holds (set by the last load).
    QString empresa_;
    int trimestre_ = 0;
    int mercado_ = 0;
    bool carregada_ = false;
};

extern TfrmQuestionario *frmQuestionario;

// The menu command of the three markets' menus.
void AbreQuestionario();
