/*
 * Edits the rules of type C, one at a time, and compiles one or all of them. The constructor calls
 * the base's builders before laying out the widgets they create. Abre loads the picker and selects
 * the first rule, but showing it takes a call to MostraEscolhida, the one place that brings the
 * row, lists, flags and SQL memo into line with the picker. Both compile paths therefore end the
 * same way: sqlRegra is read again and MostraEscolhida runs.
 */
#include "validation/PaginaRegraC.h"

#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "platform/ui/Dialogs.h"
#include "validation/MostraRegras.h"
#include "validation/ValidaRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using vek::data::DBMemo;

TPaginaRegraC::TPaginaRegraC(TfrmMostraRegras &Janela)
    : TPaginaRegra(Janela, QStringLiteral("C")), dtsOperadoresC(&sqlOperadoresC), dtsCamposC(&sqlCamposC)
{
    // Selects whole rows because the page's controls and the base's flags bind to many columns of
    // REGRAS by name.
    sqlRegra.setSql(QStringLiteral("SELECT * FROM REGRAS WHERE REGTIPO = 'C' ORDER BY REGID"));
    Consulta(sqlOperadoresC,
             QStringLiteral("SELECT opCodigo, opNome FROM Operadores WHERE opCodigo IN ('N', 'NN') ORDER BY opNome"));
    // Lists the fields the rule refers to, in the order of RGCPOSEXP. The LEFT JOINs keep a field
    // whose quadro or market is not found, and a field whose quadro has two markets appears twice.
    Consulta(sqlCamposC,
             QStringLiteral("SELECT B.CMPNOME, Q.QUAID, Q.QUANUM, Q.QUANOME, Q.QUASUBNOME, QM.MERCODIGO "
                            "FROM REGRASDETALHES R INNER JOIN BIB_DEFCAMPOS B ON B.CMPID = R.CMPID "
                            "LEFT JOIN QUADROS Q ON Q.QUAID = B.QUAID LEFT JOIN QUADROSMERCADO QM ON QM.QUAID = Q.QUAID "
                            "WHERE R.REGID = :REGID ORDER BY R.RGCPOSEXP, B.CMPNOME, QM.MERCODIGO"));
    sqlCamposC.setMaster(&sqlRegra);

    QWidget *p = this;
    CriaPicker();
    auto *btnMontaRegraC = BotaoRegras(p, "btnMontaRegraC", QStringLiteral("Monta Regra"));
    auto *btnMontaTodasC = BotaoRegras(p, "btnMontaTodasC", QStringLiteral("Monta Todas"),
                                       QStringLiteral("Monta todas as regras"));
    auto *btnExecutaC = BotaoRegras(p, "btnExecutaC", QStringLiteral("Executa"));
    chkExecutadaProgC = CaixaFlag(p, "chkExecutadaProgC", QStringLiteral("Executada pelo Prog"));
    CriaFlagsValida();
    chkAlertaC = CaixaFlag(p, "chkAlertaC", QStringLiteral("Alerta"));
    // The alert is stored as "W" when ticked, while the other flags of the page use "S"; the
    // unticked value is "N" for all of them.
    LigaFlag(chkAlertaC, QStringLiteral("REGWARNING"), QStringLiteral("W"));
    LigaFlag(chkExecutadaProgC, QStringLiteral("REGVALIDAPROG"), QStringLiteral("S"));
    auto *memDescricaoC = ControleLigado<DBMemo>(p, "memDescricaoC", "REGTEXTOOP1");
    auto *memTipoErroC = ControleLigado<DBMemo>(p, "memTipoErroC", "REGTEXTOOP2");
    for (DBMemo *m : {memDescricaoC, memTipoErroC})
        m->setMaximumHeight(50);
    CriaVigencia();
    // Stores the operator's code in the rule's OPCODIGO but shows its name, taken from the list
    // query above.
    auto *cboOperadorC = ControleLigado<vek::data::DBLookupComboBox>(p, "cboOperadorC", "OPCODIGO");
    cboOperadorC->setListSource(&dtsOperadoresC);
    cboOperadorC->setKeyField(QStringLiteral("opCodigo"));
    cboOperadorC->setListField(QStringLiteral("opNome"));
    cboOperadorC->setMinimumWidth(110);

    auto *pgcC = ControleNomeado<QTabWidget>(p, "pgcC");
    CriaAbaPivot(pgcC);
    QWidget *oper = NovaAba(pgcC, "tabOperadoresC", QStringLiteral("Operadores"));
    AbaComMemo(oper, QStringLiteral("Expressão #1:"), ControleLigado<DBMemo>(oper, "memExpOp1C", "REGEXPOP1"));
    pgcC->addTab(CriaAbaQuadros(), QStringLiteral("Quadros"));
    QWidget *sql = NovaAba(pgcC, "tabSqlC", QStringLiteral("SQL"));
    // Not bound to the rule: typing here does not change REGSQLEXP. The text is set by
    // MostraEscolhida or DefineSqlMostrada and read back through SqlMostrada.
    memSqlC = MemoLivre(sql, "memSqlC");
    AbaComMemo(sql, {}, memSqlC);
    QWidget *consulta = NovaAba(pgcC, "tabConsultaC", QStringLiteral("Consulta"));
    AbaComMemo(consulta, {}, GradeConsulta(consulta, "grdConsultaC", &dtsTeste));
    QWidget *expr = NovaAba(pgcC, "tabExpressoesC", QStringLiteral("Expressões"));
    AbaComMemo(expr, {}, GradeConsulta(expr, "grdExpressoesC", &dtsCamposC));

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegra), cboRegra, btnMontaRegraC,
                                   btnMontaTodasC, btnExecutaC}));
    lay->addLayout(LinhaControles({chkExecutadaProgC, chkValidaTambrix, chkValidaVek}));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Descrição:"), memDescricaoC);
    form->addRow(LinhaControles({RotuloDe(p, QStringLiteral("Início da Vigência: "), edtInicio), edtInicio,
                                 RotuloDe(p, QStringLiteral("Fim da Vigência: "), edtFim), edtFim,
                                 RotuloDe(p, QStringLiteral("Operador:"), cboOperadorC), cboOperadorC, chkAlertaC}));
    form->addRow(QStringLiteral("Descrição do Tipo de Erro:"), memTipoErroC);
    lay->addLayout(form);
    lay->addWidget(pgcC, 1);

    vek::ui::connectGuarded(btnMontaRegraC, &QPushButton::clicked, &janela_, [this] { Compila(); });
    vek::ui::connectGuarded(btnMontaTodasC, &QPushButton::clicked, &janela_, [this] { CompilaTodas(); });
    LigaAcao(btnExecutaC);
}

// The operators are opened before the rules so the lookup box has its names when the first row
// arrives. Setting the index does not emit activated, so the rule is not shown by this method.
void TPaginaRegraC::Abre()
{
    sqlOperadoresC.open();
    sqlRegra.open();
    PreenchePicker(sqlRegra);
    sqlCamposC.open();
    cboRegra->setCurrentIndex(cboRegra->count() ? 0 : -1);
}

// The base goes first, so a pending edit is posted while the detail and lookup queries are still
// open.
void TPaginaRegraC::Fecha()
{
    TPaginaRegra::Fecha();
    sqlOperadoresC.close();
    sqlCamposC.close();
}

void TPaginaRegraC::MostraEscolhida()
{
    // Has to come first, because the flags and the SQL below are read from the current row.
    SelecionaNaLista();
    sqlTeste.close();
    MostraQuadros();
    // The memo is emptied in all cases and filled only when REGVALIDAPROG holds exactly "N", so a
    // rule with another value does not keep the previous rule's SQL on screen.
    memSqlC->clear();
    if (Coluna("REGVALIDAPROG") == QLatin1String("N"))
        memSqlC->setPlainText(Coluna("REGSQLEXP"));
    MostraFlags({{chkAlertaC, "REGWARNING"},
                 {chkExecutadaProgC, "REGVALIDAPROG"},
                 {chkValidaTambrix, "REGVALIDATAMBRIX"},
                 {chkValidaVek, "REGVALIDAVEK"}});
}

QString TPaginaRegraC::SqlMostrada() const
{
    return memSqlC->toPlainText();
}

void TPaginaRegraC::DefineSqlMostrada(const QString &Sql)
{
    memSqlC->setPlainText(Sql);
}

// With no rule to compile, CompilaRegra gives 0 and the page is left as it is. Otherwise the rows
// are read again, and MostraEscolhida returns to the same rule through the picker, which was not
// refilled.
void TPaginaRegraC::Compila()
{
    if (!CompilaRegra(chkAlertaC, chkExecutadaProgC))
        return;
    sqlRegra.requery();
    MostraEscolhida();
}

void TPaginaRegraC::CompilaTodas()
{
    if (!vek::ui::askYesNo(QStringLiteral("Deseja realmente montar todas as regras?"), &janela_))
        return;
    sqlRegra.checkBrowseMode();
    // A result other than 0 is taken as the number of a rule and looked up in the picker: for 7,
    // the item whose data is 7 becomes current and is the one shown below. With 0, or a number the
    // picker lacks, the earlier choice stays.
    const int parou = Compilador().MontaRegrasC();
    sqlRegra.requery();
    if (parou) {
        const int i = cboRegra->findData(parou);
        if (i >= 0)
            cboRegra->setCurrentIndex(i);
    }
    MostraEscolhida();
}
