// The balance-sheet window: which item is available and which page shows it
// (a table of markets and months), the quadro ids, the grid that saves each
// quadro, the publication-model query, and the window over the sample
// company as a user drives it: typing, changing the reference, the changes
// in equity by item, validation and the package.

#include "app/Princ.h"
#include "frame/ConfigValidacao.h"
#include "frame/Figuras.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/QuadrosVigentes.h"
#include "frame/kstrgrid.h"
#include "operations/Balanco.h"
#include "operations/BalancoRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "submission/GeraArquivo.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Pacote.h"
#include "support/TestDb.h"
#include "support/Typing.h"
#include "validation/Validacao.h"
#include "validation/ProcessaValidacao.h"
#include "validation/dlgRegrasAssociadas.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;
namespace P = PaginasBalanco;

namespace {

// Months are written as their first day, the form compared with mrfMesAno. December is a half-year
// month, so the June-and-December statements open in it; in January and May they do not.
const QDate Dezembro(2009, 12, 1);
const QDate Janeiro(2010, 1, 1);
const QDate Maio(2010, 5, 1);

// Every quadro of the outline valid, as for an insurer of those years.
const QStringList Todos = {"34", "35", "317", "36", "236", "237", "238", "311", "239", "240",
                           "37", "38", "338", "66", "40", "41", "44", "222", "223"};

QStringList Menos(QStringList lista, const QStringList &fora)
{
    for (const QString &q : fora)
        lista.removeAll(q);
    return lista;
}

// The row of a value grid that holds the field, -1 when none.
int Linha(const TKERVODBCtrlGridVEK *g, int cmpID)
{
    // Callers hand the result straight to Edit() without testing for -1, so ask only for fields
    // that the loaded quadro is known to show.
    for (int i = 0; i < g->RowCount(); ++i)
        if (g->GetKey(i).toInt() == cmpID)
            return i;
    return -1;
}

// The ids come in row order, so a comparison with a literal list checks the order of the rows as
// well as which fields are there.
QList<int> Campos(const TKERVODBCtrlGridVEK *g)
{
    QList<int> r;
    for (int i = 0; i < g->RowCount(); ++i)
        r << g->GetKey(i).toInt();
    return r;
}

// The event is delivered at once, directly to the widget, so its focus-out handling has run by the
// time this returns. It does not depend on the test window being active, and the real focus does
// not move.
void SaiDe(QWidget *w)
{
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &saida);
}

} // namespace

// The first tests call the balance rules and queries directly, with no window and at most a TestDb
// of their own. The rest open the program on the sample company through abre() and janela(), act
// on its widgets and then read the database to see what was written.
class TestBalanco : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed and
    // returned early, so no window or database reaches the next test.
    void cleanup();
    void situacaoDosItens_data();
    void situacaoDosItens();
    void textosDosItens();
    void idsDosQuadros();
    void gradeDeCadaQuadro_data();
    void gradeDeCadaQuadro();
    void consultaDoModelo();
    void abreSomenteEmMesConfigurado();
    void outlineEPaginasDeUmaSeguradora();
    void entidadeSemFinsLucrativos();
    void valorDigitadoGravadoAoTrocarQuadroEReferencia();
    void desfazerRecarrega();
    void mutacoesPorItem();
    void falhaAoGravarVoltaAoItemAnterior();
    void validaEGeraOPacote();
    void fecharOProgramaGravaOQueFoiDigitado();
    void valorMaiorQueOCampoNaoEGravado();

private:
    // Must come before janela(), valor() and conta(), which all go through fx. The optional
    // function receives the test database so that a test can add its own rows.
    void abre(QDate mes, const std::function<void(vek::test::TestDb &)> &extra = {});
    TfrmBalanco *janela();
    // The choice goes through the outline, as a user's would, so the form's own change handling
    // runs. The tests rely on it to save the quadro being left.
    void escolhe(TfrmBalanco *frm, int item) { frm->outPaginas->setCurrentItem(frm->ItemOutline(item)); }
    // Returns -1 when there is no such row, which tells a deleted value from a stored zero. This
    // works because the tests store no negative values.
    double valor(QDate mes, int cmpID, const QString &tabela = "ValoresBalanDemon", const QString &extra = {});
    int conta(const QString &sql);
    // Null until abre() is called and again after cleanup().
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestBalanco::cleanup()
{
    fx.reset();
}

void TestBalanco::abre(QDate mes, const std::function<void(vek::test::TestDb &)> &extra)
{
    fx = vek::test::MainWindowFixture::withSample(extra, mes);
}

TfrmBalanco *TestBalanco::janela()
{
    // The menu action is the user's way in, so its checks run too. The window is then looked up by
    // object name, and the result is null if the action refused to open one.
    fx->principal().ItemMenu("Balanco1")->trigger();
    return fx->principal().findChild<TfrmBalanco *>("frmBalanco");
}

double TestBalanco::valor(QDate mes, int cmpID, const QString &tabela, const QString &extra)
{
    // The table name and the extra condition are joined into the statement as text, so pass only
    // literals; the month and the field are bound. The company is fixed, so values of any other
    // company need their own query.
    const QVariant v = fx->db().connection().scalar(
        "SELECT vdrValor FROM " + tabela + " WHERE entCodigo = '05432' AND mrfMesAno = :m AND cmpID = :c" + extra,
        {{"m", mes}, {"c", cmpID}});
    return v.isValid() ? v.toDouble() : -1;
}

int TestBalanco::conta(const QString &sql)
{
    return fx->db().connection().scalar(sql).toInt();
}

// --- the rules alone -------------------------------------------------------------------------

void TestBalanco::situacaoDosItens_data()
{
    // The values in each row below follow this column order, and situacaoDosItens() fetches them
    // by these names and types. A new column must be added in all three places.
    QTest::addColumn<int>("item");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("mercado");
    QTest::addColumn<bool>("semFins");
    QTest::addColumn<QStringList>("validos");
    QTest::addColumn<bool>("tratado");
    QTest::addColumn<QString>("pagina");

    // The half-year statements: from 2003 items 13 to 16 and 19 wait for June
    // and December; before 2003 items 13 to 19 do.
    const QDate mar2005(2005, 3, 1), jun2005(2005, 6, 1), mar2002(2002, 3, 1), dez2002(2002, 12, 1);
    const QDate jun2000(2000, 6, 1), mar2003(2003, 3, 1);
    QTest::newRow("22A, March 2005") << 2 << mar2005 << 2 << false << Todos << true << P::Balanco;
    QTest::newRow("24, March 2005") << 13 << mar2005 << 2 << false << Todos << true << P::Semestral;
    QTest::newRow("25, March 2005") << 14 << mar2005 << 2 << false << Todos << true << P::Semestral;
    QTest::newRow("25B, March 2005") << 15 << mar2005 << 2 << false << Todos << true << P::Semestral;
    QTest::newRow("26, March 2005") << 16 << mar2005 << 2 << false << Todos << true << P::Semestral;
    // Items 17 and 18 open here although March is off the half-year; the March 2002 rows below
    // have the same items and market and get the half-year notice, so only the year decides.
    QTest::newRow("27, March 2005") << 17 << mar2005 << 2 << false << Todos << true << P::Solvencia;
    QTest::newRow("28, March 2005") << 18 << mar2005 << 2 << false << Todos << true << P::Solvencia;
    QTest::newRow("29, March 2005") << 19 << mar2005 << 2 << false << Todos << true << P::Semestral;
    // The same items as in March 2005, now in a half-year month: each goes to the page that holds
    // its own data.
    QTest::newRow("24, June 2005") << 13 << jun2005 << 2 << false << Todos << true << P::Mutacoes;
    QTest::newRow("26, June 2005") << 16 << jun2005 << 2 << false << Todos << true << P::EmpresasLigadas;
    QTest::newRow("29, June 2005") << 19 << jun2005 << 2 << false << Todos << true << P::CarteiraAcoes;
    QTest::newRow("27, March 2002") << 17 << mar2002 << 2 << false << Todos << true << P::Semestral;
    QTest::newRow("28, March 2002") << 18 << mar2002 << 2 << false << Todos << true << P::Semestral;
    // Item 6 has no half-year rule, so March opens it even before 2003.
    QTest::newRow("23, March 2002") << 6 << mar2002 << 2 << false << Todos << true << P::Balanco;
    QTest::newRow("27, December 2002") << 17 << dez2002 << 2 << false << Todos << true << P::Solvencia;
    QTest::newRow("25, June 2000") << 14 << jun2000 << 2 << false << Todos << true << P::Solvencia;
    // The first year of the newer rule: item 18 opens in March 2003 but waits in March 2002, which
    // puts 2003 itself on the newer side.
    QTest::newRow("28, March 2003") << 18 << mar2003 << 2 << false << Todos << true << P::Solvencia;
    // Quadros not valid for the market.
    QTest::newRow("27 not valid") << 17 << jun2005 << 2 << false << Menos(Todos, {"40"}) << false << P::Vigencia;
    // Items 7 to 12 do not share the general Vigencia page when their quadro is missing. Each
    // leads to a notice for its kind of company, and 11 and 12 share one.
    QTest::newRow("23C") << 7 << jun2005 << 2 << false << Menos(Todos, {"236"}) << false << P::NoHabCap;
    QTest::newRow("23P") << 8 << jun2005 << 2 << false << Menos(Todos, {"237"}) << false << P::NoHabPrev;
    QTest::newRow("23S") << 9 << jun2005 << 1 << false << Menos(Todos, {"238"}) << false << P::NoHabSeg;
    QTest::newRow("23PS") << 11 << jun2005 << 2 << false << Menos(Todos, {"239"}) << false << P::NoHabSegPrev;
    QTest::newRow("23SP") << 12 << jun2005 << 1 << false << Menos(Todos, {"240"}) << false << P::NoHabSegPrev;
    QTest::newRow("23R") << 10 << jun2005 << 2 << false << Menos(Todos, {"311"}) << false << P::NoHabResseg;
    // Validity is looked at before the half-year: with 37 in the list this row would give
    // Semestral, as the March 2005 row for item 13 does.
    QTest::newRow("not valid in a month off the half-year")
        << 13 << mar2005 << 2 << false << Menos(Todos, {"37"}) << false << P::Vigencia;
    // 22PN is handled even when not valid: its page says so once built.
    QTest::newRow("22PN not valid") << 4 << jun2005 << 3 << false << Menos(Todos, {"317"}) << true
                                    << P::PassivoNaoOperacional;
    // From 2003 the solvency margin is for insurers only, valid or not.
    QTest::newRow("27, capitalisation 2005") << 17 << jun2005 << 6 << false << Todos << true << P::SomenteSeguro;
    // Here the page and the flag come from different rules: the market picks SomenteSeguro ahead
    // of Vigencia, while Tratado still turns false because 40 is missing.
    QTest::newRow("27, pension 2005, not valid") << 17 << jun2005 << 1 << false << Menos(Todos, {"40"}) << false
                                                 << P::SomenteSeguro;
    // Before 2003 the insurers-only rule does not apply, and December is a half-year month, so the
    // same market gets the real page.
    QTest::newRow("27, capitalisation 2002") << 17 << dez2002 << 6 << false << Todos << true << P::Solvencia;
    // A pension entity without profit aims: 24A and 25A (222 and 223).
    QTest::newRow("24A, non-profit") << 13 << jun2005 << 1 << true << QStringList{"222"} << true << P::Mutacoes;
    // The flag changes the id the item looks for. 37 is in the list, but a non-profit entity needs
    // 222 for item 13, so the item counts as not valid.
    QTest::newRow("24, non-profit") << 13 << jun2005 << 1 << true << QStringList{"37"} << false << P::Vigencia;
    QTest::newRow("25A, non-profit") << 14 << dez2002 << 1 << true << QStringList{"223"} << true << P::Solvencia;
    // The mirror of the row above for 24: same market and same list, but without the flag 37 is
    // the id wanted, and the item opens.
    QTest::newRow("24, profit-making pension") << 13 << jun2005 << 1 << false << QStringList{"37"} << true
                                               << P::Mutacoes;
}

void TestBalanco::situacaoDosItens()
{
    QFETCH(int, item);
    QFETCH(QDate, mes);
    QFETCH(int, mercado);
    QFETCH(bool, semFins);
    QFETCH(QStringList, validos);
    QFETCH(bool, tratado);
    QFETCH(QString, pagina);
    // The rule takes everything it needs as arguments, the valid ids included, so each row runs
    // without a database or a window.
    const TSituacaoItem s = SituacaoItemBalanco(item, mes, mercado, semFins, validos);
    QCOMPARE(s.Tratado, tratado);
    QCOMPARE(s.Pagina, pagina);
}

void TestBalanco::textosDosItens()
{
    // Both conditions are needed: market 1 with "C" fails on the letter, and market 2 with "S"
    // fails on the market.
    QVERIFY(EntidadeSemFinsLucrativos(1, "S"));
    QVERIFY(!EntidadeSemFinsLucrativos(1, "C"));
    QVERIFY(!EntidadeSemFinsLucrativos(2, "S"));
    // The non-profit flag moves item 13 from 37 to 222 and item 14 to 223. The texts below change
    // with the same flag, so id and title must stay in step.
    QCOMPARE(IdFixoItem(13, true), 222);
    QCOMPARE(IdFixoItem(14, true), 223);
    QCOMPARE(IdFixoItem(13, false), 37);
    QCOMPARE(TextoItemBalanco(13, Janeiro, true), QString("Quadro 24A - Mutações do patr. líquido"));
    QCOMPARE(TextoItemBalanco(14, Janeiro, true), QString("Quadro 25A - Origens e aplic. receita"));
    QCOMPARE(TextoItemBalanco(14, Janeiro, false), QString("Quadro 25 - Origens e aplic. de receita"));
    // The title of item 18 depends on the month: June 2000 still has the old name and July 2000
    // the new one.
    QCOMPARE(TextoItemBalanco(18, QDate(2000, 6, 1), false), QString("Quadro 28 - Limite operacional"));
    QCOMPARE(TextoItemBalanco(18, QDate(2000, 7, 1), false), QString("Quadro 28 - Patrimônio Líquido Ajustado"));
    // A heading leads to the first item under it, 1 to 2 and 5 to 6. An item that is not a
    // heading, such as 7, comes back unchanged.
    QCOMPARE(PrimeiroItemDe(1), 2);
    QCOMPARE(PrimeiroItemDe(5), 6);
    QCOMPARE(PrimeiroItemDe(7), 7);
}

void TestBalanco::idsDosQuadros()
{
    vek::test::TestDb db;
    // A catalogue that writes its numbers with the "Q" is read the same.
    db.exec("INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME) VALUES (9990, 9900, 'Q99X', 'Com Q');"
            "INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) "
            "VALUES (9990, 2, '2001-01-01', '2100-01-01')");
    // The lookup takes the printed number and the market, and answers 0 when that market has no
    // such quadro: 24A is 222 for market 1 and 0 for market 2.
    vek::sql::Connection &c = db.connection();
    QCOMPARE(BuscaIdQuadro(c, "22A", 2), 34);
    QCOMPARE(BuscaIdQuadro(c, "22PN", 2), 317);
    QCOMPARE(BuscaIdQuadro(c, "22PN", 3), 0);   // not for reinsurers
    QCOMPARE(BuscaIdQuadro(c, "24", 1), 37);
    QCOMPARE(BuscaIdQuadro(c, "24A", 1), 222);
    QCOMPARE(BuscaIdQuadro(c, "24A", 2), 0);
    QCOMPARE(BuscaIdQuadro(c, "23SP", 2), 240);
    QCOMPARE(BuscaIdQuadro(c, "25", 2), 38);     // whatever the month
    QCOMPARE(BuscaIdQuadro(c, "99X", 2), 9990);
    QCOMPARE(BuscaIdQuadro(c, "22a", 2), 34);    // catalogue text without regard to case
}

void TestBalanco::gradeDeCadaQuadro_data()
{
    // The grid is carried as an int so that the enum needs no metatype registration for the data
    // table; gradeDeCadaQuadro() casts the result the same way.
    QTest::addColumn<int>("quadro");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("modelo");
    const int nenhuma = int(TGradeBalanco::Nenhuma), balanco = int(TGradeBalanco::Balanco);
    const int demonstrativo = int(TGradeBalanco::Demonstrativo), mutacoes = int(TGradeBalanco::Mutacoes);
    // Id 0 stands for no quadro and must give no grid. 66 and 44 are real quadros, but no value
    // grid saves them either.
    QTest::newRow("none") << 0 << nenhuma << 0;
    QTest::newRow("26") << 66 << nenhuma << 0;
    QTest::newRow("29") << 44 << nenhuma << 0;
    QTest::newRow("22A") << 34 << balanco << 0;
    QTest::newRow("22PN") << 317 << balanco << 0;
    QTest::newRow("23R") << 311 << balanco << 0;
    // A model number other than 0 marks a quadro shown through a publication model: 236 uses model
    // 1 and 240 model 5, while the quadros above, in the same grid, have 0.
    QTest::newRow("23C") << 236 << balanco << 1;
    QTest::newRow("23SP") << 240 << balanco << 5;
    QTest::newRow("24") << 37 << mutacoes << 0;
    QTest::newRow("24A") << 222 << mutacoes << 0;
    for (int q : {38, 40, 41, 223, 338})
        QTest::newRow(qPrintable(QString::number(q))) << q << demonstrativo << 0;
}

void TestBalanco::gradeDeCadaQuadro()
{
    QFETCH(int, quadro);
    QFETCH(int, grade);
    QFETCH(int, modelo);
    QCOMPARE(int(GradeDoQuadro(quadro)), grade);
    QCOMPARE(ModeloDoQuadro(quadro), modelo);
}

void TestBalanco::consultaDoModelo()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    // Each row becomes one string of id, title and value, with "-" for a null value, so a single
    // comparison covers order, titles and values.
    auto linhas = [&db](int quadro, QDate mes) {
        vek::sql::Query q(db.connection(), SqlFonteBalanco(quadro));
        q.bind("entCodigo", "05432").bind("mrfMesAno", mes).bind("valSituPlano", "N").bind("quaID", quadro);
        // The model is bound for every quadro, as 0 where there is none, so the same binds serve
        // whichever statement SqlFonteBalanco() returns.
        q.bind("modID", ModeloDoQuadro(quadro));
        q.exec();
        QStringList r;
        while (q.next())
            r << QString("%1 %2 %3").arg(q.value("cmpID").toInt()).arg(q.value("cmpTitulo").toString()).arg(
                     q.value("vdrValor").isNull() ? "-" : QString::number(q.value("vdrValor").toDouble()));
        return r;
    };
    // The insurance-and-pension model: its order, its titles where it has
    // them, the company's values of quadro 23; its financial result only from 2010.
    QCOMPARE(linhas(240, Dezembro), QStringList({"4027 Prêmios Ganhos 800", "4030 Sinistros Retidos 500",
                                                 "4052 Resultado Líquido do Exercício 215",
                                                 "4033 Despesas Administrativas 120"}));
    // The four fields of December plus 4038. That field has no stored value, yet it keeps its row,
    // so the query must not drop fields without a value.
    QCOMPARE(linhas(240, Janeiro).size(), 5);
    QCOMPARE(linhas(240, Janeiro).last(), QString("4038 Receitas e Despesas Financeiras -"));
    // A field of another version of quadro 23 is not in the model.
    db.exec("UPDATE bib_DefCampos SET vpcVersao = 2 WHERE cmpID = 4052");
    // Four rows become three. The update stays in place, so the checks of quadro 23 below also run
    // with 4052 at version 2.
    QCOMPARE(linhas(240, Dezembro).size(), 3);
    // Quadro 23 itself: its fields in force, by number.
    QCOMPARE(linhas(36, Dezembro).first(), QString("4027 Prêmios Ganhos 800"));
    QCOMPARE(linhas(36, Dezembro).size(), 6);
    // A quadro not in force in the month has no fields: 25 ended in 2007.
    QCOMPARE(linhas(38, Dezembro), QStringList());
}

// --- the window ----------------------------------------------------------------------------

void TestBalanco::abreSomenteEmMesConfigurado()
{
    // The program has to open in January before the month is deleted. The menu item is then
    // already enabled, so the refusal must come from the click itself.
    abre(Janeiro);
    QVERIFY(fx->principal().ItemMenu("Balanco1")->isEnabled());
    fx->db().connection().execute("DELETE FROM MesesReferencia WHERE mrfMesAno = '2010-01-01'");
    DialogScript script;
    // The expected message is registered before the action that raises it. finished() then fails
    // if it never appeared, and pending() says what was still awaited.
    script.message(MessageType::Error, "Não há itens de balanço configurados para o mês de competência selecionado");
    fx->principal().ItemMenu("Balanco1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!fx->principal().findChild<TfrmBalanco *>());
}

void TestBalanco::outlineEPaginasDeUmaSeguradora()
{
    abre(Janeiro);
    TfrmBalanco *frm = janela();
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Balanços / Demonstrações"));
    // The heading chose the assets, loaded with the month's values.
    QCOMPARE(frm->ItemSelecionado(), 2);
    QCOMPARE(frm->PaginaAtual(), P::Balanco);
    QCOMPARE(frm->QuadroAtual(), 34);
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 22A - Ativo"));
    QCOMPARE(Campos(frm->grpQBalPatri), QList<int>({1501, 1502, 1503})); // the deferred asset ended in 2008
    // The boxes show values in the Brazilian form, with a comma before the decimals.
    QCOMPARE(frm->grpQBalPatri->Edit(0)->text(), QString("600,00"));
    QVERIFY(frm->btnValidar->isEnabled());
    // Each box names its field: its hint, and the rules that read it.
    TKERVOFloatEdit *total = frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 1503));
    QVERIFY(total->toolTip().startsWith("Cmpid : 1503"));
    QMenu *menu = LePopupMenu(total);
    QVERIFY(menu);
    // The menu entry is found through the name of its box, so renaming either object breaks this
    // lookup.
    QAction *regras = menu->findChild<QAction *>(total->objectName() + "_RegrasAssociadas");
    QVERIFY(regras);
    {
        // The block ends this script before the rest of the test, which expects no dialogs.
        DialogScript script;
        script.dialog("frmDlgRegrasAssociadas", [](QDialog *d) {
            auto *dlg = static_cast<TfrmDlgRegrasAssociadas *>(d);
            QCOMPARE(dlg->edtCampo->text(), QString("Total do Ativo"));
            d->close();
        });
        regras->trigger();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(frm->IdItem(4), 317);
    QCOMPARE(frm->IdItem(16), 0);
    QCOMPARE(frm->ItemOutline(18)->text(0), QString("Quadro 28 - Patrimônio Líquido Ajustado"));
    // Headings never collapse.
    frm->outPaginas->collapseItem(frm->ItemOutline(5));
    QVERIFY(frm->ItemOutline(5)->isExpanded());

    // The statements' heading chooses quadro 23.
    escolhe(frm, 5);
    // Heading 5 passes the selection on to item 6, the mapping that PrimeiroItemDe() gives.
    QCOMPARE(frm->ItemSelecionado(), 6);
    QCOMPARE(frm->QuadroAtual(), 36);
    QCOMPARE(frm->grpQBalPatri->RowCount(), 6);
    QCOMPARE(frm->ContextoAjuda(), 4);
    // Not valid for an insurer: the page says so, nothing is loaded, "Validar" off.
    escolhe(frm, 7);
    QCOMPARE(frm->PaginaAtual(), P::NoHabCap);
    QVERIFY(!frm->btnValidar->isEnabled());
    // A notice page loads nothing, so the current quadro is still the last one loaded, 36.
    QCOMPARE(frm->QuadroAtual(), 36);
    escolhe(frm, 10);
    QCOMPARE(frm->PaginaAtual(), P::NoHabResseg);
    // The insurers' model: quadro 23's values in the model's order, not editable.
    escolhe(frm, 12);
    QCOMPARE(frm->PaginaAtual(), P::Balanco);
    QCOMPARE(frm->QuadroAtual(), 240);
    QCOMPARE(Campos(frm->grpQBalPatri), QList<int>({4027, 4030, 4052, 4033, 4038}));
    QCOMPARE(frm->grpQBalPatri->Caption(2)->text().contains("Resultado Líquido do Exercício"), true);
    // The values belong to quadro 23 and are only shown here in another order, so they are edited
    // there and not through the model.
    QVERIFY(frm->grpQBalPatri->Edit(0)->isReadOnly());
    // January is not a half-year month.
    escolhe(frm, 13);
    QCOMPARE(frm->PaginaAtual(), P::Semestral);
    // Unlike the pages for a quadro that is not valid, the half-year notice leaves "Validar" on.
    // It follows Tratado, which the rule rows expect to be true for a valid item off the
    // half-year.
    QVERIFY(frm->btnValidar->isEnabled());
    escolhe(frm, 16);
    QCOMPARE(frm->PaginaAtual(), P::Semestral);
    // The solvency margin: its computed fields cannot be typed.
    escolhe(frm, 17);
    QCOMPARE(frm->PaginaAtual(), P::Solvencia);
    // The rows follow the order of the quadro and not of the ids: 5846 comes before 5811.
    QCOMPARE(Campos(frm->grpQDemonst), QList<int>({5840, 5841, 5842, 5846, 5811}));
    QVERIFY(!frm->grpQDemonst->Edit(0)->isReadOnly());
    QVERIFY(frm->grpQDemonst->Edit(Linha(frm->grpQDemonst, 5811))->isReadOnly());
    QVERIFY(!frm->grpQBalPatri->Edit(0)->isReadOnly() || frm->QuadroAtual() != 34);
    // Back to an editable quadro of the first grid.
    escolhe(frm, 3);
    // Quadro 240 left this same grid read-only, so loading an editable quadro has to lift that
    // again.
    QVERIFY(!frm->grpQBalPatri->Edit(0)->isReadOnly());
    QCOMPARE(Campos(frm->grpQBalPatri), QList<int>({1551, 1552, 1553, 1554, 1600, 3333, 6151}));
}

void TestBalanco::entidadeSemFinsLucrativos()
{
    // A pension entity without profit aims in December: 24A and 25A; 25A
    // ended in 2007, so its item says the quadro is not in force.
    abre(Dezembro, [](vek::test::TestDb &db) {
        // The entity is in market 1 with "S", the pair that EntidadeSemFinsLucrativos() accepts.
        // The insert into ValoresMutacoes names no columns, so its values follow the table:
        // company, month, item 5721, field 5731, amount 77.
        db.exec("INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('10065', 'Previdência', 1);"
                "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entFinsLucrativos, pdeOperPrevidencia) "
                "VALUES ('10065', '2009-12-01', 'Previdência', 'S', -1);"
                "INSERT INTO ValoresMutacoes VALUES ('10065', '2009-12-01', 5721, 5731, 77);");
    });
    // The reference moves before the window exists, so the window opens directly on this entity.
    fx->principal().DefineReferencia("10065", Dezembro);
    TfrmBalanco *frm = janela();
    QVERIFY(frm);
    QCOMPARE(frm->ItemOutline(13)->text(0), QString("Quadro 24A - Mutações do patr. líquido"));
    QCOMPARE(frm->ItemOutline(14)->text(0), QString("Quadro 25A - Origens e aplic. receita"));
    escolhe(frm, 13);
    QCOMPARE(frm->PaginaAtual(), P::Mutacoes);
    QCOMPARE(frm->QuadroAtual(), 222);
    QCOMPARE(frm->ItemMutacoes(), 5721);
    QCOMPARE(Campos(frm->grpQMutacoes), QList<int>({5731, 5732, 5733}));
    QCOMPARE(frm->grpQMutacoes->Edit(0)->text(), QString("77,00"));
    escolhe(frm, 14);
    QCOMPARE(frm->PaginaAtual(), P::Vigencia);
    // The profit-making company of the same market sees 24 again.
    fx->db().connection().execute("UPDATE Entidades SET entFinsLucrativos = 'C' WHERE entCodigo = '10065'");
    // Company and month are the same as before, yet the call must still make the open window read
    // the entity again; the change in the table alone does not reach it.
    fx->principal().DefineReferencia("10065", Dezembro);
    QCOMPARE(frm->ItemOutline(13)->text(0), QString("Quadro 24 - Mutações do patr. líquido"));
    escolhe(frm, 13);
    QCOMPARE(frm->QuadroAtual(), 37);
    QCOMPARE(frm->ItemMutacoes(), 5701);
}

void TestBalanco::valorDigitadoGravadoAoTrocarQuadroEReferencia()
{
    abre(Janeiro);
    TfrmBalanco *frm = janela();
    // Typed in 22A, saved when 22P is chosen.
    vek::test::typeInto(frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 1501)), "650,5");
    QVERIFY(frm->btnDesfazer->isEnabled());
    // Typing writes nothing: the table still holds 600 until the quadro is left.
    QCOMPARE(valor(Janeiro, 1501), 600.0);
    escolhe(frm, 3);
    QCOMPARE(valor(Janeiro, 1501), 650.5);
    QVERIFY(!frm->btnDesfazer->isEnabled());
    // Emptied: the row goes.
    vek::test::typeInto(frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 1600)), "");
    // Typed in January, the reference moves to May: saved under January,
    // then May's values are shown.
    vek::test::typeInto(frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 3333)), "260");
    // The window must save before it takes the new month. In the other order the 260 would land in
    // May, where the check below expects the 250 already there.
    fx->principal().DefineReferencia("05432", Maio);
    QCOMPARE(valor(Janeiro, 3333), 260.0);
    // Emptying the box deletes the row when the quadro is saved. Only January's row goes, since
    // May still shows its own 450,00 below.
    QCOMPARE(valor(Janeiro, 1600), -1.0);
    QCOMPARE(valor(Maio, 3333), 250.0);
    QCOMPARE(frm->ItemSelecionado(), 3);
    QCOMPARE(frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 3333))->Value(), 250.0);
    QCOMPARE(frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 1600))->text(), QString("450,00"));
    // Typed and left by closing the window: saved too.
    vek::test::typeInto(frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 6151)), "125");
    // QPointer turns null when the window is destroyed, which a plain pointer could not show.
    QPointer<TfrmBalanco> p = frm;
    frm->btnSair->click();
    // The window may be deleted only when the event loop runs, so the check is repeated until then
    // instead of being made once.
    QTRY_VERIFY(!p);
    QCOMPARE(valor(Maio, 6151), 125.0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ValoresBalanDemon WHERE valSituPlano <> 'N'"), 0);
}

void TestBalanco::desfazerRecarrega()
{
    abre(Dezembro);
    TfrmBalanco *frm = janela();
    escolhe(frm, 17);
    TKERVOFloatEdit *e = frm->grpQDemonst->Edit(Linha(frm->grpQDemonst, 5840));
    vek::test::typeInto(e, "1");
    QVERIFY(frm->btnDesfazer1->isEnabled());
    // Escape in a box of the grid undoes what was typed: the stored 1600 comes back and the undo
    // button goes off.
    QTest::keyClick(frm->grpQDemonst->Edit(0), Qt::Key_Escape);
    QVERIFY(!frm->btnDesfazer1->isEnabled());
    QCOMPARE(frm->grpQDemonst->Edit(Linha(frm->grpQDemonst, 5840))->Value(), 1600.0);
    escolhe(frm, 18);
    // Leaving the quadro after the undo must not write the 1 that was dropped.
    QCOMPARE(valor(Dezembro, 5840), 1600.0);
}

void TestBalanco::mutacoesPorItem()
{
    abre(Dezembro);
    TfrmBalanco *frm = janela();
    escolhe(frm, 13);
    QCOMPARE(frm->PaginaAtual(), P::Mutacoes);
    QCOMPARE(frm->cmbItemMut->count(), 5);
    QCOMPARE(frm->cmbItemMut->currentText(), QString("Saldos no início do período"));
    QCOMPARE(frm->ItemMutacoes(), 5701);
    QCOMPARE(Campos(frm->grpQMutacoes), QList<int>({5711, 5712, 5713, 5714, 5715}));
    QCOMPARE(frm->grpQMutacoes->Edit(0)->text(), QString("500,00"));
    // Typed for the first item, saved under it when the second is chosen.
    vek::test::typeInto(frm->grpQMutacoes->Edit(1), "12");
    // Qt emits activated() only for a user's choice, not for a change made in code, so the test
    // emits it. The emission does not move the combo's own index; the form has to go by the
    // position it receives.
    emit frm->cmbItemMut->activated(1);
    QCOMPARE(frm->ItemMutacoes(), 5702);
    // One field has a row for each item of changes, so the extra condition is needed to say which
    // is meant: 12 under 5701 and nothing under 5702.
    QCOMPARE(valor(Dezembro, 5712, "ValoresMutacoes", " AND cmpIDMutacoes = 5701"), 12.0);
    QCOMPARE(valor(Dezembro, 5712, "ValoresMutacoes", " AND cmpIDMutacoes = 5702"), -1.0);
    QCOMPARE(frm->grpQMutacoes->Edit(1)->text(), QString());
    // "Apagar" empties the grid and writes nothing until it is saved.
    emit frm->cmbItemMut->activated(4);
    QCOMPARE(frm->grpQMutacoes->Edit(0)->text(), QString("500,00"));
    frm->btnApaga->click();
    QCOMPARE(frm->grpQMutacoes->Edit(0)->text(), QString());
    // The three stored rows are still there although the grid is empty; they go only when item 13
    // is left below.
    QCOMPARE(conta("SELECT COUNT(*) FROM ValoresMutacoes WHERE cmpIDMutacoes = 5705"), 3);
    escolhe(frm, 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM ValoresMutacoes WHERE cmpIDMutacoes = 5705"), 0);
    // Saving the empty grid touched only item 5705. The rows of 5701 remain, with the 12 saved
    // earlier among them.
    QCOMPARE(conta("SELECT COUNT(*) FROM ValoresMutacoes WHERE cmpIDMutacoes = 5701"), 4);
}

void TestBalanco::falhaAoGravarVoltaAoItemAnterior()
{
    abre(Janeiro);
    TfrmBalanco *frm = janela();
    escolhe(frm, 3);
    vek::test::typeInto(frm->grpQBalPatri->Edit(0), "1");
    // The trigger makes each insert into the table fail. In SQLite, ABORT undoes only the failing
    // statement and leaves the transaction open, so anything the save did before it still has to
    // be rolled back by the program.
    fx->db().connection().execute("CREATE TRIGGER recusa BEFORE INSERT ON ValoresBalanDemon "
                                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    DialogScript script;
    script.message(MessageType::Error, "");
    escolhe(frm, 2);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Back on 22P with what was typed; nothing lost, nothing half written.
    QCOMPARE(frm->ItemSelecionado(), 3);
    QCOMPARE(frm->QuadroAtual(), 35);
    // The grid must still count as changed, or the second attempt below would find nothing to
    // save.
    QVERIFY(frm->grpQBalPatri->HasChanged());
    QCOMPARE(valor(Janeiro, 1551), 300.0);
    // The failed path has to restore this as well, not just the successful one.
    QVERIFY(!AmpulhetaLigada());
    fx->db().connection().execute("DROP TRIGGER recusa");
    // With the trigger gone, the same choice saves the 1 that the grid kept.
    escolhe(frm, 2);
    QCOMPARE(valor(Janeiro, 1551), 1.0);
}

void TestBalanco::validaEGeraOPacote()
{
    // These are variables of the whole program, so the test sets them itself rather than depend on
    // what ran before.
    PedeConfirmacaoAlertas = PrimeiraValidacao = MostraErrosRegra = false;
    abre(Janeiro);
    TfrmBalanco *frm = janela();
    // The user types the assets' total off the liabilities' and validates:
    // the value is saved first, and the rule on the two totals reports it.
    vek::test::typeInto(frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 1503)), "1200");
    DialogScript script;
    script.dialog("frmConfigValidacao", [](QDialog *d) { static_cast<TfrmConfigValidacao *>(d)->btnOk->click(); });
    frm->btnValidar->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Validating saves by itself: the user has not left the quadro, yet 1200 is already in the
    // table.
    QCOMPARE(valor(Janeiro, 1503), 1200.0);
    auto *v = fx->principal().findChild<TfrmValidacao *>("frmValidacao");
    QVERIFY(v);
    bool achou = false;
    // Column 1 holds the title of the field and column 2 its formatted value. All rows are
    // searched, since the position of the message is not part of the check.
    for (int i = 0; i < v->grdValidacao->RowCount(); ++i)
        achou = achou || (v->grdValidacao->GetCell(1, i) == "Total do Ativo" && v->grdValidacao->GetCell(2, i) == "1.200,00");
    QVERIFY(achou);
    v->Fecha();

    // Corrected, and the month goes into a package holding the typed values.
    vek::test::typeInto(frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 1503)), "1000");
    escolhe(frm, 4);
    // The boxes of this page are looked up by field id in a map and not by grid row; value() gives
    // null for an id that has no box.
    TKERVOFloatEdit *caixa = frm->CaixasPassivo().value(6528);
    QVERIFY(caixa);
    vek::test::typeInto(caixa, "7");
    // Leaves the box as the Tab key would, before the button closes the window.
    SaiDe(caixa);
    frm->btnSair->click();
    QCOMPARE(valor(Janeiro, 1503), 1000.0);
    QCOMPARE(valor(Janeiro, 6528), 7.0);

    // Declared before the connection below, so it is destroyed after it: the folder is removed
    // only once the connection to the extracted database is gone.
    QTemporaryDir destino;
    QString erro;
    const QString base = vek::test::GeraEExtraiPacote(destino.path(), erro);
    QCOMPARE(erro, QString());
    QVERIFY(!base.isEmpty());
    vek::sql::Connection c;
    c.open(base);
    // Unlike valor(), these queries name no company or month: they count on the package holding a
    // single reference.
    QCOMPARE(c.scalar("SELECT vdrValor FROM ValoresBalanDemon WHERE cmpID = 1503").toDouble(), 1000.0);
    QCOMPARE(c.scalar("SELECT vdrValor FROM ValoresBalanDemon WHERE cmpID = 6528").toDouble(), 7.0);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM PassivoNaoOperacional").toInt(), 1);
}

void TestBalanco::fecharOProgramaGravaOQueFoiDigitado()
{
    abre(Janeiro);
    TfrmBalanco *frm = janela();
    // Its frame shows the program's icon, not the toolkit's.
    QCOMPARE(frm->parentWidget()->windowIcon().pixmap(16).toImage(), IconeVek().pixmap(16).toImage());
    TKERVOFloatEdit *e = frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 1501));
    // A failed save keeps the program, the window and what was typed.
    vek::test::typeInto(e, "751");
    fx->db().connection().execute("CREATE TRIGGER recusa BEFORE INSERT ON ValoresBalanDemon "
                                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    {
        DialogScript script;
        script.message(MessageType::Error, "");
        // close() returns false when the window refuses the close event, so the failed save has to
        // reach the main window and stop it from closing.
        QVERIFY(!fx->principal().close());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(fx->principal().isVisible());
    // The same window must survive, not one built again, because it alone holds the unsaved 751.
    QCOMPARE(fx->principal().findChild<TfrmBalanco *>("frmBalanco"), frm);
    QCOMPARE(valor(Janeiro, 1501), 600.0);
    fx->db().connection().execute("DROP TRIGGER recusa");
    // Closing the main window closes the balance sheet through its own close, which saves.
    QVERIFY(fx->principal().close());
    // The database belongs to the fixture and not to the main window, so it can still be read
    // after the close.
    QCOMPARE(valor(Janeiro, 1501), 751.0);
}

void TestBalanco::valorMaiorQueOCampoNaoEGravado()
{
    abre(Janeiro);
    TfrmBalanco *frm = janela();
    TKERVOFloatEdit *e = frm->grpQBalPatri->Edit(Linha(frm->grpQBalPatri, 1501));
    vek::test::typeInto(e, "12345678901234567890123");
    // Refused when the grid would save it; the stored value and the typed text stay.
    DialogScript script;
    script.message(MessageType::Error, "O valor '12345678901234567890123' excede o tamanho do campo");
    escolhe(frm, 3);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // A refused value must change nothing: the table keeps 600, the selection returns to item 2,
    // and the box keeps all 23 digits for the user to correct.
    QCOMPARE(valor(Janeiro, 1501), 600.0);
    QCOMPARE(frm->ItemSelecionado(), 2);
    QCOMPARE(e->text(), QString("12345678901234567890123"));
    // Corrected, it is saved.
    vek::test::typeInto(e, "1234567890123");
    escolhe(frm, 3);
    // Thirteen digits are accepted, and a double holds a whole number of that size exactly. The
    // test shows that 13 fit and 23 do not, not where the limit lies.
    QCOMPARE(valor(Janeiro, 1501), 1234567890123.0);
}

// Supplies a main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestBalanco)
#include "tst_balanco.moc"
