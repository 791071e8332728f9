/*
 * Builds the page for the REGRAS rows of type 'S', with key and pivot settings, SQL, a result grid
 * and quadro links. The constructor binds the controls to their columns, Abre loads the whole list
 * and fills the picker, and MostraEscolhida brings flags, links and result grid in line with the
 * chosen rule. SqlMostrada gives callers the SQL as it stands on the page.
 */
#include "validation/PaginaRegraS.h"

#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "validation/MostraRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using vek::data::DBEdit;
using vek::data::DBMemo;

TPaginaRegraS::TPaginaRegraS(TfrmMostraRegras &Janela) : TPaginaRegra(Janela, QStringLiteral("S"))
{
    sqlRegra.setSql(QStringLiteral("SELECT * FROM REGRAS WHERE REGTIPO = 'S' ORDER BY REGID"));
    QWidget *p = this;
    CriaPicker();
    CriaVigencia();
    auto *edtPeriodicidadeS = ControleLigado<DBEdit>(p, "edtPeriodicidadeS", "REGPERIODICIDADE");
    auto *btnExecutaS = BotaoRegras(p, "btnExecutaS", QStringLiteral("Executa"));
    auto *edtChavesS = ControleLigado<DBEdit>(p, "edtChavesS", "REGNUMCHAVESPIVOT");
    auto *edtDescrPivotS = ControleLigado<DBEdit>(p, "edtDescrPivotS", "REGPIVOTLABEL");
    auto *edtPivotsS = ControleLigado<DBEdit>(p, "edtPivotsS", "REGNUMCAMPOSPIVOT");
    CriaFlagsValida();

    auto *abas = ControleNomeado<QTabWidget>(p, "pgcS");
    // CriaAbaDescricaoSql sets both pointers. The SQL memo is a member because SqlMostrada reads
    // it later; the description memo is needed only here.
    DBMemo *memDescricaoS;
    CriaAbaDescricaoSql(abas, memDescricaoS, memSqlS);
    QWidget *execucao = NovaAba(abas, "tabExecucaoS", QStringLiteral("Execução"));
    AbaComMemo(execucao, {}, GradeConsulta(execucao, "grdExecucaoS", &dtsTeste));
    abas->addTab(CriaAbaQuadros(), QStringLiteral("Quadros"));

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegra), cboRegra,
                                   RotuloDe(p, QStringLiteral("Início: "), edtInicio), edtInicio,
                                   RotuloDe(p, QStringLiteral("Fim: "), edtFim), edtFim,
                                   RotuloDe(p, QStringLiteral("Per.:"), edtPeriodicidadeS), edtPeriodicidadeS,
                                   btnExecutaS}));
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("N° Chaves:"), edtChavesS), edtChavesS,
                                   RotuloDe(p, QStringLiteral("Descr. Pivot:"), edtDescrPivotS), edtDescrPivotS,
                                   RotuloDe(p, QStringLiteral("N° Pivots:"), edtPivotsS), edtPivotsS, chkValidaTambrix,
                                   chkValidaVek}));
    lay->addWidget(abas, 1);
    LigaAcao(btnExecutaS);
}

void TPaginaRegraS::Abre()
{
    sqlRegra.open();
    PreenchePicker(sqlRegra);
    // The first rule is chosen, or -1, no selection, when the type has no rules.
    cboRegra->setCurrentIndex(cboRegra->count() ? 0 : -1);
}

void TPaginaRegraS::MostraEscolhida()
{
    SelecionaNaLista();
    // Closed so that the result of the previous rule does not stay under the new one.
    sqlTeste.close();
    MostraFlags({{chkValidaTambrix, "REGVALIDATAMBRIX"}, {chkValidaVek, "REGVALIDAVEK"}});
    MostraQuadros();
}

QString TPaginaRegraS::SqlMostrada() const
{
    // Read from the control and not from the dataset, so text typed but not yet stored is
    // included.
    return memSqlS->toPlainText();
}
