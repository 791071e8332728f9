#pragma once

// The balance sheet and statements of the company's month, one window: an
// outline of the quadros on the left (22A, 22P, 22PN, 23 and its publication
// models, 23R, 24, 25, 25B, 26, 27, 28, 29), the page of the chosen quadro on
// the right. The value quadros are value grids (ValoresBalanDemon, and
// ValoresMutacoes for the changes in equity) saved when another quadro is
// chosen, before validation, when the reference changes and when the window
// closes; Quadro 22PN is a page built at run time whose boxes write at once;
// Quadros 26 and 29 are lists with their detail windows
// (operations/BalancoLigadas.h). docs/operations.md describes it.

#include "frame/FormVEK.h"
#include "frame/PaginaEsboco.h"
#include "operations/BalancoRegras.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QScrollArea;
class QToolButton;
class TCaderno;
class QTreeWidget;
class QTreeWidgetItem;
class TFrameFiltroCadastro;
class TKERVODBCtrlGridVEKTipo1;
class TKERVOFloatEdit;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmBalanco : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmBalanco(QWidget *owner = nullptr);
    ~TfrmBalanco() override;

    void DoChangeFilter() override;

    // --- components
    QTreeWidget *outPaginas;
    QLabel *pnlNomePagina;
    TCaderno *bokDados;
    QPushButton *btnValidar, *btnSair;
    // 'Balanço'
    TKERVODBCtrlGridVEKTipo1 *grpQBalPatri;
    QPushButton *btnDesfazer;
    // 'Mutações de patrimônio'
    QGroupBox *pnlMutacoes;
    vek::data::DBLookupComboBox *cmbItemMut;
    TKERVODBCtrlGridVEKTipo1 *grpQMutacoes;
    QPushButton *btnApaga;
    // 'Solvencia'
    TKERVODBCtrlGridVEKTipo1 *grpQDemonst;
    QPushButton *btnDesfazer1;
    // 'PassivoNaoOperacional'
    QWidget *Panel2;
    QToolButton *btnIncluiContador; // hidden: the look of the justification buttons
    QMenu *popMn;
    QAction *Regrasassociadas1;
    // 'Empresas ligadas' and 'Carteira de ações'
    TFrameFiltroCadastro *FrameFiltroCadastro1, *FrameFiltroCadastro2;

    vek::data::DataSet *sqlSourceBalanco, *sqlSourceSolvencia, *sqlSourceMutacoes;
    vek::data::DataSet *sqlExcluiBalanco, *sqlInsereBalanco, *sqlExcluiMutacoes, *sqlInsereMutacoes;
    vek::data::DataSet *sqlItensMut, *cdsLigadas, *cdsCartAcoes;
    vek::data::DataSource *dtsItensMut;

    // --- what the window shows
    int ItemSelecionado() const;      // 1 to 19
    int QuadroAtual() const { return quadroAtual_; }  // the quadro whose grid holds the shown values
    int ItemMutacoes() const { return itemMutacoes_; }
    int IdItem(int item) const { return idsItens_.at(size_t(item - 1)); }
    QString PaginaAtual() const;
    QTreeWidgetItem *ItemOutline(int item) const { return itens_.at(size_t(item - 1)); }
    int ContextoAjuda() const { return contextoAjuda_; }
    // The value boxes of the Quadro 22PN page, by field, while it is built.
    QMap<int, TKERVOFloatEdit *> CaixasPassivo() const;
    QMap<int, QToolButton *> BotoesJustificativa() const;

    // --- handlers
    // The user chose an item of the outline.
    void outPaginasClick();
    void btnValidarClick();
    void btnSairClick();
    void btnDesfazerClick();
    void btnDesfazer1Click();
    void LimpaGrade();
    void cmbItemMutClick();
    void btnIncluiContadorClick(int cmpID);
    void Regrasassociadas1Click();

    // --- the grids
    void CarregaIdsQuadros();
    void TrocaQuadro();
    void SalvaGrade();
    void CarregaGrade();
    void CarregaLigadas();
    void CarregaCarteira();
    // The Quadro 22PN page: built when item 4 is handled, discarded at the
    // next handled selection and when the window closes.
    void MontaPassivoNaoOperacional();
    void DescartaPassivoNaoOperacional();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *CriaPagina(const QString &nome);
    QWidget *PaginaTexto(const QString &nome, const QString &texto);
    QWidget *PaginaGrade(const QString &nome, TKERVODBCtrlGridVEKTipo1 *grade, QPushButton *botao,
                         const QStringList &titulos, QWidget *acima = nullptr);
    void MostraPagina(const QString &nome);
    void Seleciona(int item);          // moves the outline without handling the choice
    bool VerificaDisponibilidade();
    // The item's availability and page, the page's own Disponivel included.
    TSituacaoItem Situacao(int item) const;
    void CarregaItensMutacoes();
    void DefineTextosItens();
    void SaiDaCaixaPassivo(TKERVOFloatEdit *caixa);
    void ConfiguraListas();
    // The page of the grid that holds the quadro; null for a list quadro.
    TPaginaEsboco *PaginaDoQuadro(int quaID) const;
    // The data pages by notebook name (operations/BalancoPaginas.h).
    TPaginasEsboco paginas_;

    std::array<QTreeWidgetItem *, 19> itens_{};
    std::array<int, 19> idsItens_{};
    int quadroAtual_ = 0;
    int itemMutacoes_ = 0;
    int mesReferencia_ = 0;
    bool semFinsLucrativos_ = false;
    bool primeiraSelecao_ = false;
    bool fechando_ = false;
    bool redirecionado_ = false;
    int contextoAjuda_ = 0;
    // The Quadro 22PN page.
    bool passivoMontado_ = false;
    int ultimoCampoPassivo_ = 0;
    QPointer<QScrollArea> areaPassivo_;
    // Shared by every instance: the last item whose selection was handled
    // (-1 before the first) and a selection being handled.
    static int itemAnterior_;
    static bool tratandoSelecao_;
};

// Opens the window for the current company and month; refuses a month not in
// MesesReferencia ("Não há itens de balanço configurados para o mês de
// competência selecionado").
void AbreBalanco();
