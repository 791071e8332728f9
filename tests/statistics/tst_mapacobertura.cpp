// The coverage map across companies: the arithmetic on a hand-computed
// fixture, the date checks of the period dialog and the map, the result grid,
// the company list, and the whole road from the menu command on the sample.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "statistics/MapaCobDataAtivos.h"
#include "statistics/MapaCobertura.h"
#include "statistics/MapaCoberturaAtivos.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using vek::ui::MessageType;

namespace {

// Liability month 01/2010, import dates 10/01 and 20/01 in the period, the
// category tables of version 9 (the reference rows are version 3):
//   group 91 (100%): 911 type sums, no limit; 912 per issuer 10%, total 30%;
//                    913 no individual limit, total 5%, counted into 912's total;
//   group 92 (15%):  921 real estate 4% per property, total 20%; 922 per paper 5%.
// 06001 owes 600 + 400 (two plan situations); 06002 has assets and no
// liability row; 06003 owes 500 and has no assets; 06004 is not asked for;
// 06005 has no row in the month. Hand-computed results are in the test.
const char *const Fixture = R"(
INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2009-12-01'), ('2010-01-01');
INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('06001', 'Alfa Seguros'), ('06002', 'Beta Seguros'),
  ('06003', 'Gama Seguros'), ('06004', 'Delta Seguros'), ('06005', 'Épsilon Seguros');
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('06001', '2010-01-01', 'Alfa'),
  ('06002', '2010-01-01', 'Beta'), ('06003', '2010-01-01', 'Gama'), ('06004', '2010-01-01', 'Delta'),
  ('06005', '2009-12-01', 'Épsilon');
INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
  ('06001', '2010-01-01', 'N', 3459, 600), ('06001', '2010-01-01', 'B', 3459, 400),
  ('06001', '2010-01-01', 'N', 1600, 77), ('06001', '2009-12-01', 'N', 3459, 99999),
  ('06003', '2010-01-01', 'N', 3459, 500), ('06004', '2010-01-01', 'N', 3459, 800);
INSERT INTO TiposBens (bemCodigo, bemIndicador, bemNome, bemTabela) VALUES
  ('9101', 'T', 'Títulos importados', 'SI_BENSVINCULADOS'), ('9102', 'O', 'Títulos do mês', 'BENSVINCULADOS'),
  ('9103', 'O', 'Títulos importados por emissor', 'SI_BENSVINCULADOS'),
  ('9104', 'O', 'Debêntures do mês', 'BENSVINCULADOS'), ('9105', 'A', 'Ações importadas', 'SI_BENSVINCULADOS');
INSERT INTO GruposCategoriasBens (GcbID, Verid, GcbPercentualTotal) VALUES (91, 9, 100), (92, 9, 15);
INSERT INTO CategoriasBens (CatID, GcbID, CatPercentualIndiv, CatPercentualTotal, TpAgrupInd, CatAgrupTot) VALUES
  (911, 91, 100, 100, 3, NULL), (912, 91, 10, 30, 1, NULL), (913, 91, 100, 5, 3, 912),
  (921, 92, 4, 20, 3, NULL), (922, 92, 5, 100, 2, NULL);
INSERT INTO TiposBens_Categorias (BemCodigo, CatID) VALUES ('9101', 911), ('9102', 912), ('9103', 912),
  ('9104', 913), ('3018', 921), ('9105', 922);
INSERT INTO Imoveis (entCodigo, imoCodigo, imoEndereco) VALUES ('06001', 1, 'Rua A, 1'), ('06001', 2, 'Rua B, 2');
INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, IMOCODIGO,
                            entCodigoImovel, bmvCGCEmitente, BMVVALORAVALIACAO) VALUES
  ('06001', '2010-01-01', 1, '9102', 'S', NULL, NULL, '111', 100),
  ('06001', '2010-01-01', 2, '9102', 'S', NULL, NULL, '222', 100.01),
  ('06001', '2010-01-01', 3, '9104', 'S', NULL, NULL, '333', 90),
  ('06001', '2010-01-01', 4, '3018', 'S', 1, '06001', NULL, 50),
  ('06001', '2010-01-01', 5, '3018', 'S', 2, '06001', NULL, 30),
  ('06001', '2010-01-01', 6, '9102', 'L', NULL, NULL, '111', 5000),
  ('06001', '2009-12-01', 1, '9102', 'S', NULL, NULL, '111', 7000),
  ('06002', '2010-01-01', 1, '9104', 'S', NULL, NULL, '333', 10);
INSERT INTO Si_BensVinculados (entCodigo, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, bmvTipo,
                               bmvCGCEmitente, bmvCodSelicCetip, BMVVALORAVALIACAO) VALUES
  ('06001', '2010-01-10', 1, '9101', 'S', '', NULL, NULL, 500),
  ('06001', '2010-01-10', 2, '9103', 'S', '', '111', NULL, 20),
  ('06001', '2010-01-10', 3, '9105', 'S', '', '444', 'P1', 60),
  ('06001', '2010-01-10', 4, '9105', 'S', '', '444', 'P2', 45),
  ('06001', '2010-01-20', 1, '9101', 'S', '', NULL, NULL, 700),
  ('06001', '2010-01-20', 2, '9101', 'S', 'DPV', NULL, NULL, 999),
  ('06001', '2010-01-20', 3, '9101', 'L', '', NULL, NULL, 888),
  ('06001', '2010-02-05', 1, '9101', 'S', '', NULL, NULL, 5000),
  ('06002', '2010-01-20', 1, '9101', 'S', '', NULL, NULL, 100);
)";

// A reference month is held as its first day.
const QDate Janeiro(2010, 1, 1);

// Differences of doubles such as 995,01 - 1000 - 60,01 are not exact. The tolerance is absolute,
// so it also works against an expected 0, and it is small enough to tell an excess of one cent
// from none.
bool Igual(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

// Searches the groups in order and returns the first category with this id. The reference points
// into a, so a must outlive it. An unknown id aborts the test program, which is why no value is
// returned after the loops.
const TCategoria &Categoria(const TValorAtivo &a, int catID)
{
    for (const TGrupo &g : a.Grupos)
        for (const TCategoria &c : g.Categorias)
            if (c.CatID == catID)
                return c;
    qFatal("no category %d", catID);
}

// Finds a control by object name at any depth below the window. The window keeps ownership, and
// the pointer must not be used after the window is gone. A wrong name or type aborts with that
// name instead of giving a null pointer to the caller.
template <class T>
T *Filho(QWidget *janela, const char *nome)
{
    T *w = janela->findChild<T *>(QString::fromLatin1(nome));
    if (!w)
        qFatal("no control %s", nome);
    return w;
}

// Sets the three globals that carry the period between the date dialog and the map. Null dates
// clear them.
void DefinePeriodo(QDate passivo, QDate inicio, QDate fim)
{
    DataPassivo = passivo;
    DataAtivoInicio = inicio;
    DataAtivoFim = fim;
}

// The map over a database, for 01/2010 and the import dates of January, shown.
std::unique_ptr<TfrmMapaAtivos> AbreMapa(vek::sql::Connection &conexao)
{
    // The form takes no arguments, so the connection and the period have to be in the globals
    // before it is built. The global only borrows conexao, which must outlive the returned window.
    ConexaoBase = &conexao;
    DefinePeriodo(Janeiro, QDate(2010, 1, 1), QDate(2010, 1, 31));
    auto frm = std::make_unique<TfrmMapaAtivos>();
    frm->show();
    return frm;
}

} // namespace

class TestMapaCobertura : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void calculo_data();
    void calculo();
    void detalhesDoCalculo();
    void deducao_data();
    void deducao();
    void datas_data();
    void datas();
    void focoDasDatas();
    void grade();
    void totaisExatos_data();
    void totaisExatos();
    void todasEmpresasEAtualizar();
    void falhaNaConsulta();
    void novaExecucao();
    void peloMenuNaAmostra();

private:
    // The fixture, for the tests that only read it.
    std::unique_ptr<vek::test::TestDb> db_;
};

void TestMapaCobertura::initTestCase()
{
    // Filled once for the whole class. A test that changes rows or drops a table makes its own
    // TestDb, otherwise the tests after it would see the change.
    db_ = std::make_unique<vek::test::TestDb>();
    db_->exec(Fixture);
}

void TestMapaCobertura::cleanup()
{
}

// Each row picks one company and one import date out of the same run; the amounts come from the
// fixture. The expected result is assets less liability less deduction, for example 995,01 - 1000
// - 60,01 = -65.
void TestMapaCobertura::calculo_data()
{
    QTest::addColumn<int>("empresa");    // place in the run
    QTest::addColumn<int>("data");       // import date, 0 the 10th, 1 the 20th
    QTest::addColumn<double>("passivo");
    QTest::addColumn<double>("ativo");
    QTest::addColumn<double>("deducao");
    QTest::addColumn<double>("resultado");
    // 10/01: group 91 holds 500 + 220,01 + 90; categories: 912 issuer 222 one
    // cent above its limit of 100 (issuer 111 exactly at it), 912 with 913
    // counted in 310,01 against 300, 913 40 above 50; 921 the properties 50
    // and 30 against 40 (not their sum 80), 922 paper P1 60 against 50; group
    // 92 185 against 150. Individual 20,01, category 60,01, group 35.
    QTest::newRow("06001, 10/01") << 0 << 0 << 1000.0 << 995.01 << 60.01 << -65.0;
    // 20/01: no paper rows; 912 with 913 stays below 300: 10,01 / 40,01 / 0.
    QTest::newRow("06001, 20/01") << 0 << 1 << 1000.0 << 1070.01 << 40.01 << 30.0;
    // Without a liability row its liability is 0, not another company's; no
    // imported row on the 10th: its month's 10 alone.
    QTest::newRow("06002 without liability, 10/01") << 1 << 0 << 0.0 << 10.0 << 20.0 << -10.0;
    // The month's 10 and the imported 100 make 110. With a liability of 0 the limits of 912 and
    // 913 are 0 too, and the 10 of category 913 counts in both totals, which gives the deduction
    // of 20.
    QTest::newRow("06002 without liability, 20/01") << 1 << 1 << 0.0 << 110.0 << 20.0 << 90.0;
    // A company without assets still gets an entry for each import date, with zero assets.
    QTest::newRow("06003 without assets, 10/01") << 2 << 0 << 500.0 << 0.0 << 0.0 << -500.0;
    QTest::newRow("06003 without assets, 20/01") << 2 << 1 << 500.0 << 0.0 << 0.0 << -500.0;
}

void TestMapaCobertura::calculo()
{
    QFETCH(int, empresa);
    QFETCH(int, data);
    QFETCH(double, passivo);
    QFETCH(double, ativo);
    QFETCH(double, deducao);
    QFETCH(double, resultado);
    TDadosMapa dados;
    // A code is a bound value: a quote in it finds nothing.
    dados.ConsultaDados(db_->connection(), {"06001", "06002", "06003", "06005", "') OR ('1'='1"}, Janeiro,
                        QDate(2010, 1, 1), QDate(2010, 1, 31));
    // The version is found by the query itself; the caller passes only companies and dates.
    QCOMPARE(dados.Versao, 9);
    // The imported row of 5 February lies outside the period and adds no date. The dates belong to
    // the run, not to one company: 06002 has a row only on the 20th and is still valued on both.
    QCOMPARE(dados.DatasImportacao, (QList<QDate>{QDate(2010, 1, 10), QDate(2010, 1, 20)}));
    const QList<TValores> valores = TCalculoMapa(dados).CalculaEmpresas();
    QStringList codigos;
    for (const TValores &v : valores)
        codigos << v.CodigoEmpresa;
    // 06005 drops out because it has no row in the month, and the quoted text matches no code. The
    // order checked here is what lets empresa serve as an index below.
    QCOMPARE(codigos, (QStringList{"06001", "06002", "06003"}));

    const TValores &v = valores.at(empresa);
    const TValorAtivo &a = v.Ativos.at(data);
    QCOMPARE(a.DataImport, dados.DatasImportacao.at(data));
    // For 06001 this is 600 + 400. The 77 under another cmpID and the 99999 of December must not
    // enter.
    QVERIFY2(Igual(v.Passivo.toDouble(), passivo), qPrintable(v.Passivo.toText(6, false)));
    // The month's own rows count on each import date, and the imported ones only on theirs. For
    // 06001 the month gives 370,01; with 625 imported on the 10th that is 995,01, and with 700 on
    // the 20th 1.070,01. Rows marked L or DPV stay out.
    QVERIFY2(Igual(a.TotalAtivos.toDouble(), ativo), qPrintable(a.TotalAtivos.toText(6, false)));
    // The deduction is the largest of the three excesses, not their sum: of 20,01, 60,01 and 35 on
    // the 10th it is 60,01.
    QVERIFY2(Igual(a.Deducao, deducao), qPrintable(QString::number(a.Deducao, 'f', 6)));
    QVERIFY2(Igual(a.TotalAtivos.toDouble() - v.Passivo.toDouble() - a.Deducao, resultado), "resultado");
}

// Looks at the single excesses of 06001 on the 10th, which the totals in calculo cannot tell
// apart. With a liability of 1000, a limit of 1% is worth 10.
void TestMapaCobertura::detalhesDoCalculo()
{
    TDadosMapa dados;
    dados.ConsultaDados(db_->connection(), {"06001"}, Janeiro, QDate(2010, 1, 1), QDate(2010, 1, 31));
    const TValores v = TCalculoMapa(dados).CalculaEmpresas().first();
    // The name is the one in ListaEntidades; the row of the month in Entidades says only Alfa.
    QCOMPARE(v.DescricaoEmpresa, QString("06001 - Alfa Seguros"));
    const TValorAtivo &dia10 = v.Ativos.at(0);
    // The version's groups and categories only, in their order.
    QCOMPARE(dia10.Grupos.size(), 2);
    QCOMPARE(dia10.Grupos.at(0).Categorias.size(), 3);
    QCOMPARE(dia10.Grupos.at(1).Categorias.at(0).CatID, 921);
    // A limit of 100% gives nothing; one cent above an individual limit gives one cent.
    QCOMPARE(Categoria(dia10, 911).ExcessoIndividual, 0.0);
    QCOMPARE(Categoria(dia10, 911).ExcessoCategoria, 0.0);
    // The limit is 10% of 1000, and issuer 222 holds 100,01. Issuer 111 has 100 from the month and
    // 20 imported; an excess of only one cent shows that these two are not added together.
    QVERIFY(Igual(Categoria(dia10, 912).ExcessoIndividual, 0.01));
    // 913's value counted into 912's total.
    QVERIFY(Igual(Categoria(dia10, 912).ExcessoCategoria, 10.01));
    // Real estate from the properties alone.
    QVERIFY(Igual(Categoria(dia10, 921).Valor.toDouble(), 80));
    // 4% of 1000 is 40 per property: the one of 50 is 10 over, the one of 30 is under.
    QVERIFY(Igual(Categoria(dia10, 921).ExcessoIndividual, 10));
    // The limit of 50 applies to each paper, not to the issuer. P1 with 60 is 10 over and P2 with
    // 45 is under, although both come from issuer 444.
    QVERIFY(Igual(Categoria(dia10, 922).ExcessoIndividual, 10));
    // A group allowed 100% has no excess, whatever it holds.
    QCOMPARE(dia10.Grupos.at(0).Excesso, 0.0);
    // Group 92 holds 80 in property and 105 in paper. 185 against 15% of 1000 leaves 35.
    QVERIFY(Igual(dia10.Grupos.at(1).Excesso, 35));
}

void TestMapaCobertura::deducao_data()
{
    QTest::addColumn<double>("individual");
    QTest::addColumn<double>("categoria");
    QTest::addColumn<double>("grupo");
    QTest::addColumn<double>("deducao");
    // A tie for the largest value. A choice made with strict comparisons against both others would
    // pass over the two fives and end at 3.
    QTest::newRow("5/5/3: not strictly the first") << 5.0 << 5.0 << 3.0 << 5.0;
    QTest::newRow("2/7/9") << 2.0 << 7.0 << 9.0 << 9.0;
    QTest::newRow("9/2/7") << 9.0 << 2.0 << 7.0 << 9.0;
    QTest::newRow("3/8/3") << 3.0 << 8.0 << 3.0 << 8.0;
    QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << 0.0;
}

// The expected value is one of the three inputs, so this checks the choice of the largest without
// a database or any rounding.
void TestMapaCobertura::deducao()
{
    QFETCH(double, individual);
    QFETCH(double, categoria);
    QFETCH(double, grupo);
    QFETCH(double, deducao);
    QCOMPARE(TCalculoMapa::Deducao(individual, categoria, grupo), deducao);
}

// The rows follow the order of the checks: start date, end date, their order, the month as a date,
// then the month against the end date. The first failure decides both the message and the field.
void TestMapaCobertura::datas_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<int>("campo");      // TCampoDatasMapa, -1 when every check passes
    QTest::addColumn<QString>("mensagem");
    const QDate maio(2009, 5, 1), junho(2009, 6, 1);
    const int ini = int(TCampoDatasMapa::AtivoInicio), fim = int(TCampoDatasMapa::AtivoFim),
              pas = int(TCampoDatasMapa::Passivo);
    // All three inputs are bad here, and only the start date is reported.
    QTest::newRow("no start, first of all") << QDate() << QDate() << "" << ini << "Data inicial do Ativo inválida";
    QTest::newRow("no end") << maio << QDate() << "06/2009" << fim << "Data final do Ativo inválida";
    QTest::newRow("end before start") << junho << maio << "05/2009" << ini
                                      << "Data inicio do Ativo deve ser menor ou igual que a data final do Ativo.";
    // The typed month gets 01/ in front before it is read as a date, and the message quotes the
    // joined text.
    QTest::newRow("month not a date") << maio << junho << "13/2009" << pas << "'01/13/2009' não é uma data válida";
    QTest::newRow("month empty") << maio << junho << "/" << pas << "'01//' não é uma data válida";
    // Equality is allowed: month 06/2009 becomes 1 June, the same day as the end date.
    QTest::newRow("month of the end date, end on the first") << maio << junho << "06/2009" << -1 << "";
    // The blanks around the month are trimmed away, so this row fails for its date and not for its
    // form: 1 July is after 1 June.
    QTest::newRow("one month later") << maio << junho << " 07/2009 " << pas
                                     << "Data do Passivo deve ser menor que a data final do Ativo";
    QTest::newRow("one day period") << junho << junho << "05/2009" << -1 << "";
}

void TestMapaCobertura::datas()
{
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(QString, mes);
    QFETCH(int, campo);
    QFETCH(QString, mensagem);
    // Clears what an earlier row stored, so the comparisons below can pass only with dates stored
    // by this call.
    DefinePeriodo({}, {}, {});
    // An empty result means that every check passed, and then the period has also been written to
    // the globals.
    const std::optional<TFalhaDatasMapa> falha = ConfereDatasMapa(inicio, fim, mes);
    QCOMPARE(falha ? int(falha->Campo) : -1, campo);
    QCOMPARE(falha ? falha->Mensagem : QString(), mensagem);
    if (!falha) {
        QCOMPARE(DataAtivoInicio, inicio);
        QCOMPARE(DataAtivoFim, fim);
        QCOMPARE(DataPassivo, QDate::fromString("01/" + mes.trimmed(), "dd/MM/yyyy"));
    }
}

void TestMapaCobertura::focoDasDatas()
{
    // Each failed check leaves the dialog open with the focus on its edit.
    vek::test::DialogScript script;
    // The dialog and the messages are scripted before the command opens anything, because the call
    // below returns only after the dialog has closed. The function given here drives the dialog
    // while it is open.
    script.dialog("frmMapaCobDataAtivos", [](QDialog *d) {
        auto *passivo = Filho<QLineEdit>(d, "dtPassivo");
        auto *ini = Filho<TKERVODateEdit>(d, "dtAtivoIni");
        auto *fim = Filho<TKERVODateEdit>(d, "dtAtivoFim");
        auto *ok = Filho<QPushButton>(d, "BitBtn1");
        QCOMPARE(d->focusWidget(), passivo);
        // Nothing has been entered yet, so the start date is the first to fail and takes the focus
        // from the month.
        ok->click();
        QCOMPARE(d->focusWidget(), ini);
        ini->setDate(QDate(2009, 6, 1));
        fim->setDate(QDate(2009, 5, 1));
        ok->click();
        QCOMPARE(d->focusWidget(), ini);
        fim->setDate(QDate(2009, 6, 30));
        // Only digits are typed; the field supplies the slash. July is after the end date of 30
        // June, so the last check is the one that fails.
        vek::test::typeInto(passivo, "072009");
        // Moves the focus off the month first; otherwise the check after the click would hold even
        // if the failure did not set it.
        fim->setFocus();
        ok->click();
        QCOMPARE(d->focusWidget(), passivo);
        QVERIFY(d->isVisible());
    });
    // One message for each of the three clicks, in that order. The second text is only the
    // beginning of the real message, enough to recognise it.
    script.message(MessageType::Error, "Data inicial do Ativo inválida")
        .message(MessageType::Error, "Data inicio do Ativo deve ser menor ou igual")
        .message(MessageType::Error, "Data do Passivo deve ser menor que a data final do Ativo");
    AbreMapaCoberturaPeriodo();
    // Unfinished means that an expected dialog or message did not appear.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Fills the grid from values made by hand, without a database, so that the texts, widths, colours
// and the returned table depend only on the grid functions.
void TestMapaCobertura::grade()
{
    // Three dates; the second company's result is positive where the first's is not.
    QList<TValores> valores(2);
    valores[0].CodigoEmpresa = "06001";
    valores[0].DescricaoEmpresa = "06001 - Alfa Seguros";
    valores[0].Passivo = vek::text::Decimal::fromInt(1000);
    valores[1].CodigoEmpresa = "06002";
    valores[1].DescricaoEmpresa = "06002 - Beta Seguros";
    valores[1].Passivo = vek::text::Decimal::fromInt(10);
    const QDate datas[] = {QDate(2010, 1, 5), QDate(2010, 1, 12), QDate(2010, 1, 19)};
    for (int d = 0; d < 3; ++d)
        for (int e = 0; e < 2; ++e) {
            TValorAtivo a;
            a.DataImport = datas[d];
            a.TotalAtivos = vek::text::Decimal::fromDouble(1234567.891 * (d + 1));
            // Only the first company's second date gets a deduction large enough to turn its
            // result negative: 2.469.135,78 - 1.000 - 5.000.000.
            a.Deducao = d == 1 && e == 0 ? 5000000 : 0;
            valores[e].Ativos << a;
        }
    TKervoStringGridEx grd;
    grd.resize(800, 200);
    LimpaGradeMapa(&grd);
    const QList<QStringList> celulas = PreencheGradeMapa(&grd, valores);
    grd.show();
    // No cell is current, so a selected cell's look cannot mix with the colours checked below.
    grd.setCurrentIndex(QModelIndex());

    QStringList legendas;
    for (int c = 0; c < grd.Columns().Count(); ++c)
        legendas << grd.Columns().GetItem(c)->Caption();
    // One company column and then three for each date, ten in all. The results are therefore in
    // columns 3, 6 and 9, and the date stands only in their captions.
    QCOMPARE(legendas, (QStringList{"EMPRESA", "ATIVO", "PASSIVO", "RESULTADO(05/01/2010)", "ATIVO", "PASSIVO",
                                    "RESULTADO(12/01/2010)", "ATIVO", "PASSIVO", "RESULTADO(19/01/2010)"}));
    QCOMPARE(grd.FixedCols(), 1);
    QCOMPARE(grd.RowCount(), 2);
    QCOMPARE(grd.Columns().GetItem(0)->Width(), 400);
    QCOMPARE(grd.Columns().GetItem(1)->Width(), 120);
    // Result columns are wider than the 120 of the others because their caption also holds the
    // date.
    QVERIFY(grd.Columns().GetItem(3)->Width() >= 160);
    QCOMPARE(grd.horizontalHeader()->height(), 30);
    // GetCell takes the column first and then the row.
    QCOMPARE(grd.GetCell(0, 1), QString("06002 - Beta Seguros"));
    QCOMPARE(grd.GetCell(1, 0), QString("1.234.567,89"));
    QCOMPARE(grd.GetCell(2, 0), QString("1.000,00"));
    QCOMPARE(grd.GetCell(3, 0), QString("1.233.567,89"));
    // The third decimal is rounded only for display: -2.531.864,218 is shown with 22 cents.
    QCOMPARE(grd.GetCell(6, 0), QString("-2.531.864,22"));
    QCOMPARE(grd.Columns().GetItem(6)->Alignment(), taRightJustify);

    // Each result cell by its own sign, on the result columns' grey.
    auto pintura = [&grd](int col, int row) {
        // Starts from the grid's own properties and lets the handler change them by reference, the
        // same two steps a painted cell needs.
        TKCellProperties p = grd.CellProperties(col, row, QStyle::State_None);
        grd.OnGetCellProps(&grd, col, row, p);
        return p;
    };
    QCOMPARE(pintura(6, 0).FontColor, TColor(395007));
    QCOMPARE(pintura(6, 1).FontColor, TColor(8650752));
    // The same row as the negative cell but with a positive result, so the colour follows the cell
    // and not the company.
    QCOMPARE(pintura(3, 0).FontColor, TColor(8650752));
    QCOMPARE(pintura(9, 1).FontColor, TColor(8650752));
    QCOMPARE(pintura(6, 0).Color, TColor(15724527));
    QVERIFY(pintura(5, 0).Color != TColor(15724527));
    QVERIFY(pintura(5, 0).FontColor != TColor(395007));

    // The cell-date table: the code, then each column's import date.
    QCOMPARE(celulas.size(), 2);
    QCOMPARE(celulas.at(1).size(), 10);
    // The table is indexed by row and then by column, the reverse of GetCell. Column 4 is the
    // asset column of the second date, so it holds 12/01/2010.
    QCOMPARE(celulas.at(1).at(0), QString("06002"));
    QCOMPARE(celulas.at(1).at(4), QString("12/01/2010"));

    // Back to nothing; without import dates only the company column.
    LimpaGradeMapa(&grd);
    // Clearing also takes away the fixed column, so nothing of the old shape is left when the grid
    // is filled again.
    QCOMPARE(grd.Columns().Count(), 0);
    QCOMPARE(grd.FixedCols(), 0);
    for (TValores &v : valores)
        v.Ativos.clear();
    PreencheGradeMapa(&grd, valores);
    QCOMPARE(grd.Columns().Count(), 1);
    QCOMPARE(grd.RowCount(), 2);
}

// The assets and the liability are sums of rows; wide ones keep every cent in
// the grid. 06003 owes what the case gives and holds the case's imported
// lines of 20/01, of a category without limits.
void TestMapaCobertura::totaisExatos_data()
{
    QTest::addColumn<QList<double>>("ativos");
    QTest::addColumn<QList<double>>("passivos");
    QTest::addColumn<QStringList>("celulas"); // ATIVO, PASSIVO, RESULTADO
    QTest::newRow("two widest assets")
        << QList<double>(2, 8765432109876.54) << QList<double>{0.01}
        << QStringList{"17.530.864.219.753,08", "0,01", "17.530.864.219.753,07"};
    // At this size neighbouring doubles are almost 0,008 apart, so a sum kept in double could end
    // a cent off. The totals have to be added as decimals.
    QTest::newRow("six of the field's widest")
        << QList<double>(6, 9999999999999.99) << QList<double>(2, 9999999999999.99)
        << QStringList{"59.999.999.999.999,94", "19.999.999.999.999,98", "39.999.999.999.999,96"};
    // The small asset must not vanish beside the wide liability: 1,00 less 17.530.864.219.753,08
    // still ends in 08.
    QTest::newRow("a wide liability, negative result")
        << QList<double>{1} << QList<double>(2, 8765432109876.54)
        << QStringList{"1,00", "17.530.864.219.753,08", "-17.530.864.219.752,08"};
}

void TestMapaCobertura::totaisExatos()
{
    QFETCH(QList<double>, ativos);
    QFETCH(QList<double>, passivos);
    QFETCH(QStringList, celulas);
    // Its own database, because the rows of 06003 are replaced.
    vek::test::TestDb db;
    db.exec(Fixture);
    vek::sql::Connection &c = db.connection();
    // Removes the fixture's 500, so the liability is exactly what the case gives.
    c.execute("DELETE FROM ValoresProvTec WHERE entCodigo = '06003'");
    // One letter for each liability row, which keeps rows of the same company and month distinct.
    // It is enough for two rows, the largest number a case has.
    const QString situacoes = "NB";
    for (int i = 0; i < passivos.size(); ++i)
        c.execute("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                  "VALUES ('06003', '2010-01-01', :s, 3459, :v)",
                  {{"s", situacoes.mid(i, 1)}, {"v", passivos.at(i)}});
    // BMVID counts from 1 within the date. Asset 9101 belongs to category 911, which has no limit,
    // so nothing is deducted and the result is exactly assets less liability.
    for (int i = 0; i < ativos.size(); ++i)
        c.execute("INSERT INTO Si_BensVinculados (entCodigo, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, "
                  "bmvTipo, BMVVALORAVALIACAO) VALUES ('06003', '2010-01-20', :id, '9101', 'S', '', :v)",
                  {{"id", i + 1}, {"v", ativos.at(i)}});
    TDadosMapa dados;
    dados.ConsultaDados(c, {"06003"}, Janeiro, QDate(2010, 1, 1), QDate(2010, 1, 31));
    const QList<TValores> valores = TCalculoMapa(dados).CalculaEmpresas();
    QCOMPARE(valores.size(), 1);
    TKervoStringGridEx grd;
    PreencheGradeMapa(&grd, valores);
    // The 20th's columns, each wide enough for its value.
    QCOMPARE((QStringList{grd.GetCell(4, 0), grd.GetCell(5, 0), grd.GetCell(6, 0)}), celulas);
    // This c is a column and hides the connection of the same name.
    for (int c = 4; c <= 6; ++c)
        QVERIFY2(grd.Columns().GetItem(c)->Width() > QFontMetrics(grd.font()).horizontalAdvance(grd.GetCell(c, 0)),
                 qPrintable(grd.GetCell(c, 0)));
}

// Follows the company list through loading, ticking all, reloading and a month without companies.
void TestMapaCobertura::todasEmpresasEAtualizar()
{
    const auto mapa = AbreMapa(db_->connection());
    TfrmMapaAtivos &frm = *mapa;
    auto *lista = Filho<QListWidget>(&frm, "chlAtivos");
    auto *todas = Filho<QCheckBox>(&frm, "ckbTodasEmpresas");
    QStringList linhas;
    for (int i = 0; i < lista->count(); ++i)
        linhas << lista->item(i)->text();
    // 06002 is listed although it has no liability row; 06005, whose row in Entidades is of
    // December, is not. The names appear in capitals.
    QCOMPARE(linhas, (QStringList{"06001 - ALFA SEGUROS", "06002 - BETA SEGUROS", "06003 - GAMA SEGUROS",
                                  "06004 - DELTA SEGUROS"}));
    QCOMPARE(Filho<QLabel>(&frm, "lblTotalEmpresas")->text(), QString("Total de Empresas: 4"));
    QVERIFY(!todas->isChecked());
    QVERIFY(frm.ListaEmpresasMarcadas().isEmpty());

    // The one box ticks each company, and the list of ticked ones gives the codes without the
    // names.
    todas->click();
    QCOMPARE(frm.ListaEmpresasMarcadas(), (QStringList{"06001", "06002", "06003", "06004"}));
    // Reloading drops the ticks of the companies and of the box for all of them.
    Filho<QPushButton>(&frm, "BitBtn1")->click();
    QCOMPARE(lista->count(), 4);
    QVERIFY(frm.ListaEmpresasMarcadas().isEmpty());
    QVERIFY(!todas->isChecked());

    // No company in the month: the message, and the list stays empty.
    vek::test::DialogScript script;
    script.message(MessageType::Error, "Não existem empresas com passivo informado para o mês de referência \"02/2010\"");
    // The end date has to move before the month: with 31 January still in place, February would
    // fail the date check and the list would never be queried.
    Filho<TKERVODateEdit>(&frm, "dtAtivoFim")->setDate(QDate(2010, 2, 28));
    Filho<QLineEdit>(&frm, "dtPassivo")->setText("02/2010");
    Filho<QPushButton>(&frm, "BitBtn1")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The earlier companies are gone too, so none from January can be ticked for February.
    QCOMPARE(lista->count(), 0);
    QCOMPARE(Filho<QLabel>(&frm, "lblTotalEmpresas")->text(), QString("Total de Empresas: 0"));
}

void TestMapaCobertura::falhaNaConsulta()
{
    // Its own database, because a table is dropped below. It is declared before the window and so
    // outlives it.
    vek::test::TestDb db;
    db.exec(Fixture);
    const auto mapa = AbreMapa(db.connection());
    TfrmMapaAtivos &frm = *mapa;
    auto *validacao = Filho<QPushButton>(&frm, "btnValidacao");
    {
        // The inner block ends this script before the next one is created, so the two do not
        // overlap.
        vek::test::DialogScript script;
        script.message(MessageType::Error, "Selecione a(s) empresa(s) a ser(em) analisada(s).");
        // Nothing is ticked yet, so the run stops at the message and the next one can start from
        // the same window.
        validacao->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // A source the run cannot read: "Erro:" and the engine's text; the window
    // comes back enabled, without the hourglass, ready for another run.
    db.exec("DROP TABLE Si_BensVinculados");
    // With companies ticked the run gets past the selection check and reaches the query that
    // fails.
    Filho<QCheckBox>(&frm, "ckbTodasEmpresas")->click();
    vek::test::DialogScript script;
    script.message(MessageType::Error, "Erro:");
    validacao->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The engine's own text names the missing table, so the cause reaches the user.
    QVERIFY(script.shown().first().text.contains("Si_BensVinculados"));
    QVERIFY(frm.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(validacao->isEnabled());
    // No half-filled result is left behind: the result panel stays hidden and the grid has no
    // columns.
    QVERIFY(!Filho<QWidget>(&frm, "pnlAtivos")->isVisible());
    QCOMPARE(Filho<TKervoStringGridEx>(&frm, "grdAtivos")->Columns().Count(), 0);
}

void TestMapaCobertura::novaExecucao()
{
    // A second run after "A&tualizar" holds only its own companies, computed afresh.
    const auto mapa = AbreMapa(db_->connection());
    TfrmMapaAtivos &frm = *mapa;
    auto *lista = Filho<QListWidget>(&frm, "chlAtivos");
    auto *validacao = Filho<QPushButton>(&frm, "btnValidacao");
    Filho<QCheckBox>(&frm, "ckbTodasEmpresas")->click();
    validacao->click();
    QCOMPARE(frm.Valores().size(), 4);
    // A copy, because the second run replaces the values in the window. Place 2 is 06003, the
    // company ticked again below.
    const TValores gama = frm.Valores().at(2);
    // After a run the choice is locked; BitBtn1 has to reload the list before the next one.
    QVERIFY(!validacao->isEnabled());
    QVERIFY(!Filho<QCheckBox>(&frm, "ckbTodasEmpresas")->isEnabled());
    QVERIFY(frm.isEnabled());

    Filho<QPushButton>(&frm, "BitBtn1")->click();
    QVERIFY(validacao->isEnabled());
    lista->item(2)->setCheckState(Qt::Checked);
    validacao->click();
    // Without clearing, the four companies of the first run would still be counted here.
    QCOMPARE(frm.Valores().size(), 1);
    QCOMPARE(frm.Valores().first().CodigoEmpresa, gama.CodigoEmpresa);
    // Unchanged at 500: a liability added on top of the first run's would show as 1000.
    QCOMPARE(frm.Valores().first().Passivo, gama.Passivo);
    // 06003 has no assets but still one entry for each import date.
    QCOMPARE(frm.Valores().first().Ativos.size(), 2);
    QCOMPARE(Filho<TKervoStringGridEx>(&frm, "grdAtivos")->RowCount(), 1);
}

// Goes from the menu command through the date dialog, the map window and a run to the grid, on the
// sample data. The main connection must come out as it went in.
void TestMapaCobertura::peloMenuNaAmostra()
{
    auto fx = vek::test::MainWindowFixture::withSample();
    TfrmPrinc &principal = fx->principal();
    // The item and its submenu stay hidden; the command runs as the menu runs it.
    QVERIFY(!principal.ItemMenu("mnuMapadeCoberturaPeriodo")->isVisible());
    QVERIFY(!principal.ItemMenu("Mapas2")->isVisible());

    // Another window's data on the main connection stays open through the run.
    vek::data::DataSet outra(*ConexaoBase, "SELECT entCodigo FROM Entidades");
    outra.open();
    // Compared at the end: a different number would mean that the run had reconnected, which would
    // pull the data from under other windows.
    const quint64 sessao = ConexaoBase->session();

    // Filled inside the scripted window and checked after it closes, since a failed comparison in
    // the function below would leave only that function. They are captured by reference, which
    // holds because the command returns before this test does.
    QStringList linhas, grade;
    vek::test::DialogScript script;
    script.dialog("frmMapaCobDataAtivos", [](QDialog *d) {
        vek::test::typeInto(Filho<QLineEdit>(d, "dtPassivo"), "012010");
        vek::test::typeInto(Filho<QLineEdit>(d, "dtAtivoIni"), "01012010");
        vek::test::typeInto(Filho<QLineEdit>(d, "dtAtivoFim"), "31012010");
        Filho<QPushButton>(d, "BitBtn1")->click();
    });
    script.dialog("frmMapaAtivos", [&](QDialog *d) {
        QCOMPARE(Filho<TKERVODateEdit>(d, "dtAtivoFim")->date(), QDate(2010, 1, 31));
        QCOMPARE(Filho<QLineEdit>(d, "dtPassivo")->text(), QString("01/2010"));
        auto *lista = Filho<QListWidget>(d, "chlAtivos");
        for (int i = 0; i < lista->count(); ++i)
            linhas << lista->item(i)->text();
        // Ticks just the two companies of the sample whose expected figures are worked out below.
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().startsWith("010"))
                lista->item(i)->setCheckState(Qt::Checked);
        Filho<QPushButton>(d, "btnValidacao")->click();
        auto *grd = Filho<TKervoStringGridEx>(d, "grdAtivos");
        // Row by row, seven cells each: the company and three for each of the two dates. The
        // captions follow, so one comparison covers texts, figures and headings.
        for (int r = 0; r < grd->RowCount(); ++r)
            for (int c = 0; c < grd->Columns().Count(); ++c)
                grade << grd->GetCell(c, r);
        for (int c = 0; c < grd->Columns().Count(); ++c)
            grade << grd->Columns().GetItem(c)->Caption();
        // The double click: the coverage-map command.
        emit grd->doubleClicked(grd->model()->index(0, 3));
        // Closes the map window, so that the menu command can return.
        Filho<QPushButton>(d, "BitBtn2")->click();
    });
    script.message(MessageType::Information, "O Mapa de Cobertura - versão para a resolução 2.967/02 ainda não está disponível!");
    // Blocks until both scripted windows are done.
    principal.ExecutaComando("mnuMapadeCoberturaPeriodo");
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    QVERIFY(linhas.contains("01007 - SEGURADORA NORTE S.A."));
    QVERIFY(linhas.contains("01015 - SEGURADORA SUL S.A."));
    // 01007 owes 600.000 + 400.000; 01015 500.000. On the 15th 01007's
    // individual excesses (CDB 50.000, shares 20.000, property 110.000) are
    // deducted; on the 29th 01015's CDB stays under its limit.
    QCOMPARE(grade, (QStringList{
        "01007 - Seguradora Norte S.A.", "1.190.000,00", "1.000.000,00", "10.000,00",
        "1.050.000,00", "1.000.000,00", "-80.000,00",
        "01015 - Seguradora Sul S.A.", "430.000,00", "500.000,00", "-70.000,00",
        "530.000,00", "500.000,00", "30.000,00",
        "EMPRESA", "ATIVO", "PASSIVO", "RESULTADO(15/01/2010)", "ATIVO", "PASSIVO", "RESULTADO(29/01/2010)"}));
    QVERIFY(ConexaoBase->isOpen());
    // The same session and a data set still active show that the run left the shared connection
    // alone.
    QCOMPARE(ConexaoBase->session(), sessao);
    QVERIFY(outra.isActive());
}

// Needs a full widget application, since the tests open real windows and move the focus.
QTEST_MAIN(TestMapaCobertura)
#include "tst_mapacobertura.moc"
