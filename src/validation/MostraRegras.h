#pragma once

// The rule-base editor "Definição de validações do sistema": the rules kept in
// REGRAS, one page per kind (automatic, value, required-field, conditional,
// action and SQL rules), with their flags, validity, quadro links and
// expressions. Every edit control is bound to its page's rule; an edit is
// posted when another rule is chosen, before a compilation and when the
// window closes; a flag box posts at once.

#include "frame/FormVEK.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TKERVODBDateEdit;
class TKERVODBGrid;
class TfrmMostraRegras;

// --- the expression editor's texts, as plain functions
// The text after a drop: at the end of the text (the caret there) the caret's
// line gets a blank and the dropped text; elsewhere the text is cut at the
// caret and the dropped text goes between blanks.
QString InsereNaExpressao(const QString &Texto, int Posicao, const QString &Inserido);
// What a field item ("1503 - ATIVOTOTAL") drops: the field's name, or in the
// super-normalised form "#" + its table + "." + its name.
QString TextoCampoArrastado(const QString &Item, bool SuperNormalizado, const QString &Tabela);
// The quadro chooser's item: "QUANUM - QUANOME (QUASUBNOME)", without the
// parenthesis when there is no sub-name; and the QUANUM read back from one.
QString ItemEscolhaQuadro(const QString &QuaNum, const QString &QuaNome, const QString &QuaSubNome);
QString QuaNumDoItem(const QString &Item);
// An item of the quadro link lists: "QUANUM-QUANOME: QUASUBNOME(MERDESCRICAO)".
QString ItemQuadroRegra(const QString &QuaNum, const QString &QuaNome, const QString &QuaSubNome,
                        const QString &Mercado);

// The actions of the buttons that build and test rules, by the button's name
// ("btnExecutaV", "btnPreProcO", "btnMontagemD", "btnConstroi",
// "btnMontarRegras", "btnCriarRegra"...). A button without an action stays
// disabled; a module that provides one registers it before the editor opens.
using TAcaoMostraRegras = std::function<void(TfrmMostraRegras &)>;
QHash<QString, TAcaoMostraRegras> &AcoesMostraRegras();

// Opens the editor or brings it forward.
void AbreMostraRegras();

// The "Quadros" tab of the value, conditional and SQL pages: the quadros a
// rule may be linked to and those it is linked to, one item per quadro and
// market, with the quadro ids in parallel lists.
struct TQuadrosPagina {
    QWidget *aba = nullptr;
    QListWidget *lstExistentes = nullptr, *lstEnvolvidos = nullptr;
    QPushButton *btnInclui = nullptr, *btnExclui = nullptr;
    QStringList IdsExistentes, IdsEnvolvidos;
};

class TfrmMostraRegras : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmMostraRegras(QWidget *owner = nullptr);
    ~TfrmMostraRegras() override;

    // --- queries
    vek::data::DataSet sqlOperadores, sqlOperadoresC;
    vek::data::DataSet sqlSelecionaRegra;    // REGIDs of kinds V and A, ascending
    vek::data::DataSet sqlRegraV, sqlRegraO, sqlRegraC, sqlRegraD, sqlRegraS;
    vek::data::DataSet sqlExpressoesV, sqlCamposC, sqlCamposQuadro;
    vek::data::DataSet sqlQuadrosTotais, sqlCamposTotais, sqlRegrasCampo, sqlParcelas, sqlDetalhesRegraA;
    vek::data::DataSet sqlTodasRegras;
    vek::data::DataSet sqlTesteV, sqlTesteO, sqlTesteC, sqlTesteS; // results of the tests
    vek::data::DataSource dtsOperadores, dtsOperadoresC, dtsRegraV, dtsRegraO, dtsRegraC, dtsRegraD, dtsRegraS;
    vek::data::DataSource dtsExpressoesV, dtsCamposC, dtsCamposTotais, dtsRegrasCampo, dtsParcelas,
        dtsDetalhesRegraA;
    vek::data::DataSource dtsTesteV, dtsTesteO, dtsTesteC, dtsTesteS;
    int SelMax = 0; // the highest REGID as of the last AbreConsultas

    // --- components
    QTabWidget *pgcRegras;
    QWidget *tabA, *tabV, *tabO, *tabC, *tabD, *tabS;

    // "Automáticas (A)"
    QComboBox *cboQuadrosA, *cboCampoA;
    vek::data::DBEdit *edtInicioVigenciaA, *edtFimVigenciaA, *edtCmpIdA;
    TKERVODBGrid *grdRegrasA, *grdParcelasA, *grdDetalhesA;
    QPushButton *btnConstroi;

    // "Cruzamentos (V)"
    QComboBox *cboRegraV = nullptr;
    QLineEdit *edtPesquisaRegra;
    QPushButton *btnMontaRegraV, *btnExecutaV, *btnImprimeV, *btnMontarRegras, *btnCriarRegra;
    vek::data::DBLookupComboBox *cboOperadorV;
    QCheckBox *chkAutomatica, *chkAlertaV, *chkExecutadaProgV, *chkValidaTambrixV, *chkValidaVekV;
    TKERVODBDateEdit *edtInicioV, *edtFimV;
    vek::data::DBEdit *edtPeriodicidadeV, *edtToleranciaV, *edtLabelPivotV, *edtChavesPivotV;
    QTabWidget *pgcV;
    QWidget *tabDescricaoV, *tabPivotV, *tabOperadoresV, *tabOperOrigV, *tabSqlV, *tabSqlConvertidaV, *tabConsultaV,
        *tabExpressoesV;
    vek::data::DBMemo *memTextoOp1V, *memTextoOp2V, *memPivotV, *memExpOp1 = nullptr, *memExpOp2 = nullptr,
        *memExpOp1Orig, *memExpOp2Orig;
    vek::data::DBCheckBox *chkTemPivotV;
    QPlainTextEdit *memSqlV, *memSqlConvertidaV;
    TQuadrosPagina QuadrosV;
    TKERVODBGrid *grdConsultaV, *grdExpressoesV;
    // the expression editor
    QComboBox *cboEscolhaQuadro;
    QListWidget *lstCampos, *lstOperadores;
    QCheckBox *chkSuperNormalizado;
    QListWidget *FonteArrasto = nullptr; // the list last used as drag source
    bool ModoOperador = false;           // it is the operator list

    // "Obrigatórios (O)"
    QComboBox *cboRegraO;
    QPushButton *btnMontaRegraO, *btnMontaTodasO, *btnExecutaO, *btnPreProcO;
    vek::data::DBEdit *edtTabelaO, *edtLocalizacaoO, *edtLabelPivotO, *edtChavesPivotO;
    TKERVODBDateEdit *edtInicioO, *edtFimO;
    vek::data::DBCheckBox *chkTratadaO, *chkTemPivotO;
    QCheckBox *chkValidaTambrixO, *chkValidaVekO;
    QTabWidget *pgcO;
    vek::data::DBMemo *memPivotO;
    QPlainTextEdit *memSqlO, *memPreprocessamentoO;
    TKERVODBGrid *grdConsultaO;

    // "Condicionais (C)"
    QComboBox *cboRegraC;
    QPushButton *btnMontaRegraC, *btnMontaTodasC, *btnExecutaC;
    QCheckBox *chkExecutadaProgC, *chkValidaTambrixC, *chkValidaVekC, *chkAlertaC;
    vek::data::DBMemo *memDescricaoC, *memTipoErroC, *memPivotC, *memExpOp1C;
    TKERVODBDateEdit *edtInicioC, *edtFimC;
    vek::data::DBLookupComboBox *cboOperadorC;
    vek::data::DBCheckBox *chkTemPivotC;
    vek::data::DBEdit *edtLabelPivotC, *edtChavesPivotC;
    QTabWidget *pgcC;
    TQuadrosPagina QuadrosC;
    QPlainTextEdit *memSqlC;
    TKERVODBGrid *grdConsultaC, *grdExpressoesC;

    // "Deleção (D)"
    QComboBox *cboRegraD;
    TKERVODBDateEdit *edtInicioD, *edtFimD;
    vek::data::DBEdit *edtPeriodicidadeD;
    QPushButton *btnMontagemD;
    QCheckBox *chkExecutadaProgD, *chkValidaTambrixD, *chkValidaVekD;
    vek::data::DBMemo *memDescricaoD, *memSqlD;
    QPlainTextEdit *memMontagemD;

    // "Ordenado (S)"
    QComboBox *cboRegraS;
    TKERVODBDateEdit *edtInicioS, *edtFimS;
    vek::data::DBEdit *edtPeriodicidadeS, *edtChavesS, *edtDescrPivotS, *edtPivotsS;
    QPushButton *btnExecutaS;
    QCheckBox *chkValidaTambrixS, *chkValidaVekS;
    vek::data::DBMemo *memDescricaoS, *memSqlS;
    TKERVODBGrid *grdExecucaoS;
    TQuadrosPagina QuadrosS;

    // --- operations
    // Opens every query and shows the first rule of each page.
    void AbreConsultas();
    // Posts the pending edits and closes every query (then reopens the list of all rules).
    void FechaConsultas();
    // Fills a page's two quadro lists for a rule.
    void MostraQuadros(int RegId, QListWidget *Existentes, QStringList &IdsExistentes, QStringList &IdsEnvolvidos,
                       QListWidget *Envolvidos);
    void MostraQuadrosV();
    void MostraQuadrosC();
    void MostraQuadrosS();
    // Link or unlink the selected quadros of a list to the rule (one transaction).
    void IncluiQuadrosRegra(int RegId, QListWidget *Lista, const QStringList &Ids);
    void ExcluiQuadrosRegra(int RegId, QListWidget *Lista, const QStringList &Ids);

    // The pickers' handlers: show the rule chosen in the page's picker.
    void cboRegraVChange();
    void cboRegraOChange();
    void cboRegraCChange();
    void cboRegraDChange();
    void cboRegraSChange();
    void cboQuadrosAChange();
    void cboCampoAChange();
    // "Pesquisar Regra:": the typed number.
    void edtPesquisaRegraChange();
    // The V rule with this number (nothing shown when it is no rule of kind V or A).
    void MostraRegraV(int RegId);

    // The expression editor: the chooser rebuilt when it drops down, a
    // quadro chosen, and a drop into an expression memo.
    void PreencheEscolhaQuadro();
    void cboEscolhaQuadroChange();
    void SoltaNaExpressao(vek::data::DBMemo *Memo);

    // The compilation entry points.
    void btnMontaRegraVClick();
    void btnMontaRegraOClick();
    void btnMontaTodasOClick();
    void btnMontaRegraCClick();
    void btnMontaTodasCClick();
    // "Imprime": the rule-debugging report's filter with the V rule's number.
    void btnImprimeVClick();

    // The number in a page's picker (0 when none).
    int RegraEscolhida(QComboBox *Picker) const;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void CriaPaginaA();
    void CriaPaginaV();
    void CriaPaginaO();
    void CriaPaginaC();
    void CriaPaginaD();
    void CriaPaginaS();
    void CriaFlagsValida(QWidget *p, const QString &sufixo, vek::data::DataSet &regra, QCheckBox *&tambrix,
                         QCheckBox *&vek);
    QWidget *CriaAbaPivot(QTabWidget *abas, const QString &sufixo, vek::data::DataSource *fonte,
                          vek::data::DBCheckBox *&temPivot, vek::data::DBEdit *&rotulo, vek::data::DBEdit *&chaves,
                          vek::data::DBMemo *&pivot);
    void CriaAbaDescricaoSql(QTabWidget *abas, const QString &sufixo, vek::data::DataSource *fonte,
                             vek::data::DBMemo *&descricao, vek::data::DBMemo *&sql);
    QWidget *CriaAbaQuadros(TQuadrosPagina &p, const QString &sufixo, QComboBox *picker);
    void LigaFlag(QCheckBox *caixa, vek::data::DataSet &regra, const QString &coluna, const QString &marcado);
    void LigaAcao(QPushButton *botao);
    // Posts the rule with its unticked flags written as "N"; its number, 0 when there is none.
    int PreparaCompilacao(vek::data::DataSet &regra, QCheckBox *alerta, QCheckBox *programada);
    void PreenchePicker(QComboBox *picker, vek::data::DataSet &dados, const QString &rotulo = {});
    void MostraFlagsV();
    void MostraSqlV();
    void MostraFlags(vek::data::DataSet &regra, std::initializer_list<std::pair<QCheckBox *, const char *>> caixas);
    void SelecionaNaLista(vek::data::DataSet &regra, QComboBox *picker);
    void AbreExpressoesV(int RegId);
    void LimpaEditorExpressoes();

    bool aberto_ = false;
};
