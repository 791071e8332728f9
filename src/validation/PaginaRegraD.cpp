/*
 * Builds the page for the REGRAS rows of type 'D' and keeps it in step with the picker. The
 * constructor sets the query and lays out the controls, Abre runs the query and fills the picker,
 * and MostraEscolhida then shows the chosen rule. The query takes no parameter: it loads the whole
 * list at once, in REGID order.
 */
#include "validation/PaginaRegraD.h"

#include "frame/KERVODBCtrls.h"
#include "validation/MostraRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using vek::data::DBEdit;
using vek::data::DBMemo;

TPaginaRegraD::TPaginaRegraD(TfrmMostraRegras &Janela) : TPaginaRegra(Janela, QStringLiteral("D"))
{
    sqlRegra.setSql(QStringLiteral("SELECT * FROM REGRAS WHERE REGTIPO = 'D' ORDER BY REGID"));
    QWidget *p = this;
    // These calls and CriaFlagsValida come before the layout, which places the picker, dates and
    // check boxes they set up.
    CriaPicker();
    CriaVigencia();
    auto *edtPeriodicidadeD = ControleLigado<DBEdit>(p, "edtPeriodicidadeD", "REGPERIODICIDADE");
    auto *btnMontagemD = BotaoRegras(p, "btnMontagemD", QStringLiteral("Montagem"));
    // neither set nor read
    auto *chkExecutadaProgD = CaixaFlag(p, "chkExecutadaProgD", QStringLiteral("Executada pelo Prog"));
    CriaFlagsValida();

    auto *abas = ControleNomeado<QTabWidget>(p, "pgcD");
    // CriaAbaDescricaoSql sets both pointers; they stay local because no other method here uses
    // them.
    DBMemo *memDescricaoD, *memSqlD;
    CriaAbaDescricaoSql(abas, memDescricaoD, memSqlD);
    QWidget *montagem = NovaAba(abas, "tabMontagemD", QStringLiteral("Montagem"));
    memMontagemD = MemoLivre(montagem, "memMontagemD", true);
    AbaComMemo(montagem, {}, memMontagemD);

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegra), cboRegra,
                                   RotuloDe(p, QStringLiteral("Início: "), edtInicio), edtInicio,
                                   RotuloDe(p, QStringLiteral("Fim: "), edtFim), edtFim,
                                   RotuloDe(p, QStringLiteral("Per.:"), edtPeriodicidadeD), edtPeriodicidadeD,
                                   btnMontagemD}));
    lay->addLayout(LinhaControles({chkExecutadaProgD, chkValidaTambrix, chkValidaVek}));
    lay->addWidget(abas, 1);
    LigaAcao(btnMontagemD);
}

void TPaginaRegraD::Abre()
{
    sqlRegra.open();
    PreenchePicker(sqlRegra);
    // With three rules this picks index 0; with none it sets -1, Qt's value for no selection.
    cboRegra->setCurrentIndex(cboRegra->count() ? 0 : -1);
}

void TPaginaRegraD::MostraEscolhida()
{
    SelecionaNaLista();
    MostraFlags({{chkValidaTambrix, "REGVALIDATAMBRIX"}, {chkValidaVek, "REGVALIDAVEK"}});
}

void TPaginaRegraD::DefineMontagem(const QString &Sql)
{
    memMontagemD->setPlainText(Sql);
}
