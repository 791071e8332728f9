// The statements printed as account lists: the numbered line in both ways on
// a fixture quadro, the header forms and when nothing prints, the income
// statement by publication model and the reset of the model, the quadros whose
// title or quadro follows the data, the non-operational liabilities'
// justifications, the menu item of a model, and the sample's statements of
// December 2009 in one PDF through the report chooser.

#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/report/Output.h"
#include "reports/RelDemonstracoes.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"
#include "support/TestDb.h"

#include <QAction>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// Quadro "X1" (9001) of the insurers: a bold field with a large value, one
// without title, an italic one whose only values are of another plan
// situation, month or company, a bold italic negative one, and one no longer
// in force. Quadro "X2" (9002) has no field.
const char *const Ensaio = R"(
    INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME) VALUES (9001, 90010, 'X1', 'Quadro de ensaio'),
        (9002, 90020, 'X2', 'Quadro sem campos');
    INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) VALUES
        (9001, 2, '2001-01-01', '2100-01-01'), (9002, 2, '2001-01-01', '2100-01-01');
    INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpFormatacao) VALUES
        (90011, 'A', 'VALORESBALANDEMON', 9001, 'Primeira', 1),
        (90012, 'B', 'VALORESBALANDEMON', 9001, '', 0),
        (90013, 'C', 'VALORESBALANDEMON', 9001, 'Terceira', 2),
        (90014, 'D', 'VALORESBALANDEMON', 9001, 'Quarta', 4),
        (90015, 'E', 'VALORESBALANDEMON', 9001, 'Extinta', 0);
    INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES
        (90014, 4, '2001-01-01', '2100-01-01'), (90011, 1, '2001-01-01', '2100-01-01'),
        (90012, 2, '2001-01-01', '2100-01-01'), (90013, 3, '2001-01-01', '2100-01-01'),
        (90015, 0, '2001-01-01', '2008-12-01');
    INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('01234', 'ZETA SEGUROS', 2);
    INSERT INTO MesesReferencia VALUES ('2009-12-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-12-01', 'ZETA SEGUROS');
    INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
        ('01234', '2009-12-01', 'N', 90011, 1234567.5), ('01234', '2009-12-01', 'N', 90012, 10),
        ('01234', '2009-12-01', 'N', 90014, -90), ('01234', '2009-12-01', 'N', 90015, 5),
        ('01234', '2009-12-01', 'B', 90013, 77), ('01234', '2009-11-01', 'N', 90013, 88),
        ('05678', '2009-12-01', 'N', 90013, 99);
)";

// The current reference of a report test over a fresh database (with the
// sample when asked); messages are kept instead of shown.
class Referencia : public vek::test::ReferenciaRelatorio {
public:
    // The market goes to the reference on its own, apart from the company's MERCODIGO row, so a
    // test can run a company registered in one market as if another were current. The default, 2,
    // is the insurers' market.
    Referencia(vek::test::TestDb::Content conteudo, const QString &linhas, const QString &empresa, QDate mes,
               int mercado = 2)
        : ReferenciaRelatorio(conteudo, linhas, empresa, mes, mercado)
    {
    }
};

// The extra SQL works on top of the sample, so it may also delete sample rows. The caller keeps
// the pointer until the test ends, since the messages and the database are read through it.
std::unique_ptr<Referencia> Amostra(QDate mes, const QString &linhas = {})
{
    return std::make_unique<Referencia>(vek::test::TestDb::WithSample, linhas, QStringLiteral("05432"), mes);
}

// The detail lines as printed: the texts of one line, left to right, joined
// by " | " (empty texts left out).
QStringList Linhas(const rpt::Document &doc)
{
    // Only the detail band is read, so titles and column headings don't count and the size of the
    // result is the number of printed lines. A line without title comes out as its value alone,
    // such as "10,00".
    return vek::test::bandLines(doc, QStringLiteral("qrbDetalhe"));
}

// "N" plain, "B" bold, "I" italic, "BI" bold italic, for each printed title.
QStringList Estilos(const rpt::Document &doc)
{
    // Lines with an empty title are skipped, so the result can be shorter than that of Linhas: the
    // label way on the fixture prints four lines but gives three styles. "N" is added only when
    // the font is neither bold nor italic.
    QStringList r;
    for (const rpt::Page &p : doc.pages)
        for (const rpt::PageItem *i : p.named(QStringLiteral("dbcmpTitulo")))
            if (!i->text.isEmpty())
                r << (i->font.bold() ? QStringLiteral("B") : QString()) + (i->font.italic() ? QStringLiteral("I") : QString())
                         + (!i->font.bold() && !i->font.italic() ? QStringLiteral("N") : QString());
    return r;
}

// A document without pages and a printed title that is empty both give "", so a test that expects
// an empty title has to check first that something was printed.
QString Titulo(const rpt::Document &doc)
{
    return doc.pages.isEmpty() ? QString() : doc.pages.first().text(QStringLiteral("lblTitulo"));
}

// In the Quadro header form the quadro is named by number, "QX1" for the fixture's QUANUM "X1",
// and the id stays 0. The data tables hold the address of these constants, so they must live as
// long as the program.
const TMembroCatalogo RotuloEnsaio{.cabecalho = TCabecalhoCatalogo::Quadro, .numero = "QX1", .quadro = 0,
                                   .tabela = "ValoresBalanDemon", .chave = "valSituPlano",
                                   .valor = TValorCatalogo::Rotulo, .titulo = "Quadro X1 - Ensaio"};
// Differs from RotuloEnsaio in valor alone, so any difference between their printed lines comes
// from the label way against the field way.
const TMembroCatalogo CampoEnsaio{.cabecalho = TCabecalhoCatalogo::Quadro, .numero = "QX1", .quadro = 0,
                                   .tabela = "ValoresBalanDemon", .chave = "valSituPlano",
                                   .valor = TValorCatalogo::Campo, .titulo = "Quadro X1 - Ensaio"};
// The titled fields in force have cmpFormatacao 1, 2 and 4, a new value at each line, so the
// numbering goes back to 01 every time.
const TMembroCatalogo ReinicioEnsaio{.cabecalho = TCabecalhoCatalogo::Quadro, .numero = "QX1", .quadro = 0,
                                   .tabela = "ValoresBalanDemon", .chave = "valSituPlano",
                                   .valor = TValorCatalogo::Campo, .titulo = "Quadro X1 - Ensaio",
                                   .reinicio = "cmpFormatacao"};
// The Empresa header form works the other way round: no number, and the quadro given by its id,
// 9001.
const TMembroCatalogo EmpresaEnsaio{.cabecalho = TCabecalhoCatalogo::Empresa, .numero = nullptr, .quadro = 9001,
                                   .tabela = "ValoresBalanDemon", .chave = "valSituPlano",
                                   .valor = TValorCatalogo::Campo, .titulo = "Quadro X1 - Ensaio"};
// Quadro 9002 is listed for market 2 but has no field, which separates a report printed without
// lines from one that isn't printed.
const TMembroCatalogo SemCamposEnsaio{.cabecalho = TCabecalhoCatalogo::Quadro, .numero = "QX2", .quadro = 0,
                                   .tabela = "ValoresBalanDemon", .chave = "valSituPlano",
                                   .valor = TValorCatalogo::Campo, .titulo = "Quadro X2 - Ensaio"};
// The same empty quadro in the company form, where having no line means that nothing prints.
const TMembroCatalogo EmpresaSemCampos{.cabecalho = TCabecalhoCatalogo::Empresa, .numero = nullptr, .quadro = 9002,
                                   .tabela = "ValoresBalanDemon", .chave = "valSituPlano",
                                   .valor = TValorCatalogo::Campo, .titulo = "Quadro X2 - Ensaio"};

} // namespace

// Qt Test runs each private slot as a test and takes the rows of a test from the slot of the same
// name ending in _data. Each test sets up its own reference, so none counts on rows inserted by
// another.
class TestRelDemonstracoes : public QObject {
    Q_OBJECT
private slots:
    void linhasNumeradas_data();
    void linhasNumeradas();
    void centesimaLinha();
    void quandoImprime_data();
    void quandoImprime();
    void modelosDaSeguradora_data();
    void modelosDaSeguradora();
    void modeloVoltaAZero();
    void origensAplicacoes_data();
    void origensAplicacoes();
    void limiteOperacional_data();
    void limiteOperacional();
    void passivoNaoOperacional();
    void provisoesMoedaEstrangeira();
    void menuSeguros();
    void demonstracoesDezembro();
};

// The three rows run over the same fixture and differ only in the catalogue member, so the
// expected lists show side by side what the value way and the restart field change.
void TestRelDemonstracoes::linhasNumeradas_data()
{
    // The column type has to be the same as in QFETCH, const and pointer included, or the fetch
    // fails at run time.
    QTest::addColumn<const TMembroCatalogo *>("membro");
    // The fixture inserts the validity of field 90014 first, yet "Quarta" is expected last: the
    // lines don't follow the insertion order. "Extinta" has a value in the month but its validity
    // ended in 2008, so it is in none of the lists.
    QTest::addColumn<QStringList>("linhas");
    // The styles follow cmpFormatacao: 1 gives "B", 2 gives "I" and 4 gives "BI". The untitled
    // field has 0 and no entry, so one list serves the three rows.
    QTest::addColumn<QStringList>("estilos");
    const QStringList estilos{"B", "I", "BI"};
    // Label way: every field is a line; the one without title is not numbered.
    QTest::newRow("rótulo") << &RotuloEnsaio
                            << QStringList{"01 - Primeira | 1.234.567,50", "10,00", "02 - Terceira | -----",
                                           "03 - Quarta | -90,00"}
                            << estilos;
    // Field way: a field without title prints no line.
    QTest::newRow("campo") << &CampoEnsaio
                           << QStringList{"01 - Primeira | 1.234.567,50", "02 - Terceira | -----", "03 - Quarta | -90,00"}
                           << estilos;
    // Numbering that restarts whenever a field of the lines changes.
    QTest::newRow("reinício") << &ReinicioEnsaio
                              << QStringList{"01 - Primeira | 1.234.567,50", "01 - Terceira | -----",
                                             "01 - Quarta | -90,00"}
                              << estilos;
}

// The document is built straight from the report, without the printing call, so the checks cover
// its contents and not the conditions for printing. It is built twice from one object to catch a
// line counter carried over from the first run.
void TestRelDemonstracoes::linhasNumeradas()
{
    QFETCH(const TMembroCatalogo *, membro);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, estilos);
    Referencia ref(vek::test::TestDb::Reference, Ensaio, "01234", QDate(2009, 12, 1));
    std::unique_ptr<TRptCatalogo> rel = MontaCatalogo(*membro);
    const rpt::Document doc = rel->Documento();
    QCOMPARE(Titulo(doc), QString("Quadro X1 - Ensaio"));
    QCOMPARE(doc.pages.first().text("lblColunaTitulos"), QString("Nome da Conta"));
    QCOMPARE(doc.pages.first().text("lblColunaValores"), QString("Societária"));
    // Amounts print with a point for thousands, a comma and two decimals: 1234567.5 becomes
    // "1.234.567,50". A field without a value for this company, month and plan situation prints
    // dashes.
    QCOMPARE(Linhas(doc), linhas);
    QCOMPARE(Estilos(doc), estilos);
    // Every run numbers from the start again.
    QCOMPARE(Linhas(rel->Documento()), linhas);
}

// Numbers are padded to two digits and simply grow to three from the hundredth line on, which
// takes a quadro of more than 99 fields to see.
void TestRelDemonstracoes::centesimaLinha()
{
    // Deleting the validity rows takes the five fixture fields out of force, so only the generated
    // ones print. The recursive query counts i from 1 to 101 and gives fields 91001 to 91101, each
    // with i as its cmpNumero and "Linha i" as its title.
    Referencia ref(vek::test::TestDb::Reference, QString::fromUtf8(Ensaio) + R"(
        DELETE FROM VigenciaCampos WHERE cmpID BETWEEN 90011 AND 90015;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 101)
        INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpFormatacao)
            SELECT 91000 + i, 'L' || i, 'VALORESBALANDEMON', 9001, 'Linha ' || i, 0 FROM n;
        INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia)
            SELECT cmpID, cmpID - 91000, '2001-01-01', '2100-01-01' FROM bib_DefCampos WHERE cmpID > 91000;
    )",
                   "01234", QDate(2009, 12, 1));
    std::unique_ptr<TRptCatalogo> rel = MontaCatalogo(EmpresaEnsaio);
    const QStringList titulos = itemTexts(rel->Documento(), "dbcmpTitulo");
    QCOMPARE(titulos.size(), 101);
    QCOMPARE(titulos.at(8), QString("09 - Linha 9"));
    QCOMPARE(titulos.at(98), QString("99 - Linha 99"));
    QCOMPARE(titulos.at(99), QString("100 - Linha 100"));
    QCOMPARE(titulos.at(100), QString("101 - Linha 101"));
}

// Each row changes one condition at a time: the current market, the company's row in the month, or
// whether the quadro has fields. Three lines are expected where it prints, since the field way
// drops the untitled one.
void TestRelDemonstracoes::quandoImprime_data()
{
    QTest::addColumn<const TMembroCatalogo *>("membro");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<int>("mercado");
    QTest::addColumn<int>("linhas"); // -1: nothing prints
    // The quadro form needs the quadro listed for the market and the company
    // row; then it prints, even without lines.
    QTest::newRow("quadro do mercado") << &CampoEnsaio << "01234" << 2 << 3;
    // Quadro 9001 is listed for market 2 only, so with market 1 current the number finds no quadro
    // to print.
    QTest::newRow("quadro de outro mercado") << &CampoEnsaio << "01234" << 1 << -1;
    // Company 05678 has a value in December 2009 but no row in Entidades; a value alone is not
    // enough for the quadro form.
    QTest::newRow("quadro sem a empresa no mês") << &CampoEnsaio << "05678" << 2 << -1;
    // Zero lines is not the same as -1: here one document is printed and its detail band is empty.
    QTest::newRow("quadro sem linhas") << &SemCamposEnsaio << "01234" << 2 << 0;
    // The company form prints its lines without the company row.
    QTest::newRow("empresa sem a empresa no mês") << &EmpresaEnsaio << "05678" << 2 << 3;
    QTest::newRow("empresa sem nada") << &EmpresaSemCampos << "05678" << 2 << -1;
}

// Printing goes through ImprimeCatalogo, which decides whether there is a report at all;
// linhasNumeradas skips that step by asking for the document itself.
void TestRelDemonstracoes::quandoImprime()
{
    QFETCH(const TMembroCatalogo *, membro);
    QFETCH(QString, empresa);
    QFETCH(int, mercado);
    QFETCH(int, linhas);
    Referencia ref(vek::test::TestDb::Reference, Ensaio, empresa, QDate(2009, 12, 1), mercado);
    // The recorder has to exist before the printing call, as the previews made by that call are
    // what the test counts and reads.
    vek::test::PreviewRecorder gravador;
    std::unique_ptr<TRptCatalogo> rel = MontaCatalogo(*membro);
    ImprimeCatalogo(*rel, true);
    QCOMPARE(ref.avisos, QStringList()); // silent when there is nothing
    if (linhas < 0) {
        QCOMPARE(gravador.documents.size(), 0);
        return;
    }
    QCOMPARE(gravador.documents.size(), 1);
    QCOMPARE(Linhas(gravador.documents.first()).size(), linhas);
}

// The title "-" stands for no document, while an empty title stands for a document printed without
// one, so the two can't share a value.
void TestRelDemonstracoes::modelosDaSeguradora_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QString>("titulo"); // "-": nothing prints
    QTest::addColumn<QStringList>("linhas");
    // 05432 is an insurer: only 23S and 23SP are listed for its market.
    QTest::newRow("1") << 1 << "-" << QStringList();
    QTest::newRow("2") << 2 << "-" << QStringList();
    QTest::newRow("3") << 3 << "Quadro 23S - Demonstração do Resultado - Seguros"
                       << QStringList{"01 - Resultado do Exercício | 215,00", "02 - Prêmios Ganhos | 800,00",
                                      "03 - Sinistros Retidos | 500,00"};
    QTest::newRow("4") << 4 << "-" << QStringList();
    // The model's title row is gone here: the title is empty. Its financial
    // result is in force from 2010 on.
    QTest::newRow("5") << 5 << ""
                       << QStringList{"01 - Prêmios Ganhos | 800,00", "02 - Sinistros Retidos | 500,00",
                                      "03 - Resultado Líquido do Exercício | 215,00", "04 - Despesas Administrativas | 120,00"};
}

void TestRelDemonstracoes::modelosDaSeguradora()
{
    // The model is turned into a chooser id by adding 235: models 1 to 5 are ids 236 to 240, and
    // model 3, the one with quadro 23S, is 238.
    QFETCH(int, modelo);
    QFETCH(QString, titulo);
    QFETCH(QStringList, linhas);
    auto ref = Amostra(QDate(2009, 12, 1), R"(
        INSERT INTO ModelosCampos (modID, cmpID, cpdTitulo, cpdOrder, cpdInicioVigencia, cpdFimVigencia) VALUES
            (3, 4052, 'Resultado do Exercício', 0, '2001-01-01', '2100-01-01');
        DELETE FROM ModelosPublicacao WHERE modID = 5;
    )");
    vek::test::PreviewRecorder gravador;
    // From the chooser's id, previewed whatever the button.
    TfrmRelatorios::ImprimeRelatorios({QString::number(235 + modelo)}, false);
    QCOMPARE(ref->avisos, QStringList());
    if (titulo == "-") {
        QCOMPARE(gravador.documents.size(), 0);
        return;
    }
    QCOMPARE(gravador.documents.size(), 1);
    QCOMPARE(Titulo(gravador.documents.first()), titulo);
    QCOMPARE(Linhas(gravador.documents.first()), linhas);
}

// The chosen model would outlive its printing if it weren't put back, and quadro 23 would then
// print with a model's lines. The extra field has number 2 in quadro id 36 but version 2, so it
// would show up among the first lines if versions were mixed.
void TestRelDemonstracoes::modeloVoltaAZero()
{
    // A field of another version of quadro 23 is not among the quadro's lines.
    auto ref = Amostra(QDate(2009, 12, 1), R"(
        INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpFormatacao, vpcVersao) VALUES
            (90101, 'OUTRAVERSAO', 'VALORESBALANDEMON', 36, 'De outra versão', 0, 2);
        INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES
            (90101, 2, '2001-01-01', '2100-01-01');
    )");
    // The plain quadro has six lines with its own titles, against the two that the sample gives
    // model 3, so a model left in place can't pass for it.
    const QStringList quadro23{"01 - Prêmios Ganhos | 800,00", "02 - Sinistros Retidos | 500,00",
                               "03 - Receita Líquida de Capitalização | -----", "04 - Despesas Administrativas | 120,00",
                               "05 - Resultado Financeiro | 35,00", "06 - Lucro Líquido do Período | 215,00"};
    vek::test::PreviewRecorder gravador;
    // The order matters: the model is printed first, so that the plain quadro after it shows
    // whether the model was put back.
    ImprimeResultadoModelo(3, true);
    TfrmRelatorios::ImprimeRelatorios({"36"}, true);
    QCOMPARE(gravador.documents.size(), 2);
    QCOMPARE(Titulo(gravador.documents.at(0)), QString("Quadro 23S - Demonstração do Resultado - Seguros"));
    QCOMPARE(Titulo(gravador.documents.at(1)), QString("Quadro 23 - Demonstração Resultado no Período"));
    QCOMPARE(Linhas(gravador.documents.at(1)), quadro23);
    QCOMPARE(Estilos(gravador.documents.at(1)).last(), QString("B"));

    // A printing that fails puts the model back as well.
    ref->db.exec("DROP TABLE ModelosPublicacao");
    // Without the ModelosPublicacao table the model's printing throws before it ends. The plain
    // quadro doesn't need that table, so it can still be printed afterwards to show that the reset
    // also happens on the way out of an exception.
    QVERIFY_THROWS_EXCEPTION(vek::Exception, ImprimeResultadoModelo(3, false));
    ImprimeResultadoPeriodo(true);
    QCOMPARE(Linhas(gravador.documents.last()), quadro23);
}

// Quadro 25A needs both market 1 and the mark "S"; changing either one gives quadro 25. The first
// line tells them apart by value as well: 1500 is stored in field 5751 and 2500 in field 5761.
void TestRelDemonstracoes::origensAplicacoes_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QString>("finsLucrativos");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("primeira");
    const QString q25 = "Quadro 25 - Demonstração Origens e Aplicações de Receitas";
    const QString q25a = "Quadro 25A- Demonstração Origens e Aplicações de Receitas";
    QTest::newRow("previdência sem fins lucrativos") << 1 << "S" << q25a << "01 - Origens de Recursos | 2.500,00";
    QTest::newRow("previdência com fins lucrativos") << 1 << "N" << q25 << "01 - Origens de Recursos | 1.500,00";
    // The company stays registered in market 1 in ListaEntidades; only the current market passed
    // to the reference is 2, and that is enough for the mark to be ignored.
    QTest::newRow("seguradora marcada") << 2 << "S" << q25 << "01 - Origens de Recursos | 1.500,00";
}

// Both amounts are inserted in every run, so the line printed depends on the quadro chosen and not
// on which value happens to exist.
void TestRelDemonstracoes::origensAplicacoes()
{
    QFETCH(int, mercado);
    QFETCH(QString, finsLucrativos);
    QFETCH(QString, titulo);
    QFETCH(QString, primeira);
    // Quadros 25 and 25A end in December 2007.
    Referencia ref(vek::test::TestDb::Reference, QStringLiteral(R"(
        INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('10001', 'PREV', 1);
        INSERT INTO MesesReferencia VALUES ('2007-06-01');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entFinsLucrativos) VALUES ('10001', '2007-06-01', 'PREV', '%1');
        INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
            ('10001', '2007-06-01', 'N', 5751, 1500), ('10001', '2007-06-01', 'N', 5761, 2500);
    )").arg(finsLucrativos),
                   "10001", QDate(2007, 6, 1), mercado);
    vek::test::PreviewRecorder gravador;
    // Either id prints the quadro the data choose.
    TfrmRelatorios::ImprimeRelatorios({"38"}, true);
    // The second id goes through the same choice, so the two documents must agree in title and
    // lines, whichever of the two was ticked.
    TfrmRelatorios::ImprimeRelatorios({"223"}, true);
    QCOMPARE(gravador.documents.size(), 2);
    for (const rpt::Document &doc : gravador.documents) {
        QCOMPARE(Titulo(doc), titulo);
        // Three lines print although only the first has a value inserted, as fields without one
        // still take a line.
        QCOMPARE(Linhas(doc).size(), 3);
        QCOMPARE(Linhas(doc).first(), primeira);
    }
}

// The title changes with the month. The two months are next to each other, so they fix the change
// exactly at December 2000.
void TestRelDemonstracoes::limiteOperacional_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("11/2000") << QDate(2000, 11, 1) << "Quadro 28 - Demonstração - Limite Operacional";
    QTest::newRow("12/2000") << QDate(2000, 12, 1) << "Quadro 28 - Demonstração - Patrimônio Líquido Ajustado";
}

// Both months and both company rows exist in each run, which leaves the current month as the only
// difference. No value is inserted, since the title is all that is compared.
void TestRelDemonstracoes::limiteOperacional()
{
    QFETCH(QDate, mes);
    QFETCH(QString, titulo);
    Referencia ref(vek::test::TestDb::Reference, R"(
        INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('01234', 'ZETA SEGUROS', 2);
        INSERT INTO MesesReferencia VALUES ('2000-11-01'), ('2000-12-01');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2000-11-01', 'ZETA SEGUROS'),
            ('01234', '2000-12-01', 'ZETA SEGUROS');
    )",
                   "01234", mes);
    vek::test::PreviewRecorder gravador;
    TfrmRelatorios::ImprimeRelatorios({"41"}, true);
    QCOMPARE(gravador.documents.size(), 1);
    QCOMPARE(Titulo(gravador.documents.first()), titulo);
}

// The printed justification is joined to its line as a third text. Lines without one show just
// title and value, because empty texts are left out, so "De dezembro." turning up anywhere would
// break the comparison.
void TestRelDemonstracoes::passivoNaoOperacional()
{
    // A second justification, of another month, stays out.
    auto ref = Amostra(QDate(2010, 1, 1), R"(
        INSERT INTO PassivoNaoOperacional (ENTCODIGO, MRFMESANO, CMPID, PnoJustificativa) VALUES
            ('05432', '2009-12-01', 6529, 'De dezembro.');
    )");
    TRptBalPassivoNaoOp rel;
    const rpt::Document doc = rel.Documento();
    QCOMPARE(Titulo(doc), QString("Quadro 22PN - Balanço Patrimonial - Passivo Não Operacional"));
    QCOMPARE(doc.pages.first().text("lblColunaJustificativa"), QString("Justificativa"));
    QCOMPARE(Linhas(doc), QStringList({"01 - Passivo Operacional | 370,00",
                                       "02 - Empréstimos e Financiamentos | 50,00 | Financiamento de equipamentos de informática.",
                                       "03 - Débitos Fiscais, Previdenciários e Trabalhistas | 20,00",
                                       "04 - Dividendos e Participações a Pagar | -----",
                                       "05 - Outros Débitos não Operacionais | 10,00", "06 - Passivo não Operacional | 80,00"}));
}

// The member comes from the catalogue itself through Demonstracao, not from a test constant, so
// this also covers the column headings set there: "Especificação" and "Valor" in place of the
// fixture's "Nome da Conta" and "Societária".
void TestRelDemonstracoes::provisoesMoedaEstrangeira()
{
    auto ref = Amostra(QDate(2011, 1, 1));
    std::unique_ptr<TRptCatalogo> rel = MontaCatalogo(Demonstracao(TDemonstracao::ProvisoesTecnicasEstr));
    const rpt::Document doc = rel->Documento();
    QCOMPARE(Titulo(doc), QString("Quadro 16A - Provisões Técnicas em Moeda Estrangeira"));
    QCOMPARE(doc.pages.first().text("lblColunaTitulos"), QString("Especificação"));
    QCOMPARE(doc.pages.first().text("lblColunaValores"), QString("Valor"));
    QCOMPARE(Linhas(doc).first(), QString("01 - Provisão de Prêmios Não Ganhos em Moeda Estrangeira | 12.000,00"));
}

void TestRelDemonstracoes::menuSeguros()
{
    // The main window belongs to the fixture, so fx must outlive the reference to the menu action
    // taken from it.
    auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), QDate(2009, 12, 1));
    vek::test::PreviewRecorder gravador;
    QAction &seguros = *fx->principal().ItemMenu("Seguros");
    // Triggering a disabled action does nothing, so this check tells a disabled item from one that
    // is enabled but prints nothing.
    QVERIFY(seguros.isEnabled());
    seguros.trigger();
    QCOMPARE(gravador.documents.size(), 1);
    QCOMPARE(Titulo(gravador.documents.first()), QString("Quadro 23S - Demonstração do Resultado - Seguros"));
    // Model 3 has only the sample's two lines here, numbered from 01, as no extra row is added the
    // way modelosDaSeguradora does.
    QCOMPARE(Linhas(gravador.documents.first()),
             QStringList({"01 - Prêmios Ganhos | 800,00", "02 - Sinistros Retidos | 500,00"}));
}

// Unlike the previewed tests, this one goes through the printer and reads the text back from the
// PDF, so it also covers the joining of four reports in one file.
void TestRelDemonstracoes::demonstracoesDezembro()
{
    auto ref = Amostra(QDate(2009, 12, 1));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("demonstracoes.pdf");
    // The current printer is shared, so its file name must be cleared even when a failed check
    // returns early. The guard is declared after the temporary directory and so runs before the
    // directory is removed.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    {
        // The script stands in for the user and answers the save dialog with the file name. It
        // must be set up before the printing call, and the check that it finished fails if the
        // dialog was never asked for.
        vek::test::DialogScript script;
        script.saveFile(arquivo);
        TfrmRelatorios::ImprimeRelatorios({"34", "35", "36", "40"}, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(ref->avisos, QStringList());

    // Runs of spaces become one and blank lines are dropped, so the comparison doesn't depend on
    // how the PDF spaces its columns: a title and its value are expected with a single space
    // between them.
    QStringList linhas;
    for (const QString &l : vek::test::pdfText(arquivo).split('\n'))
        if (!l.simplified().isEmpty())
            linhas << l.simplified();
    // These are lines to be found in this order, not the whole text: for quadro 23 only 01 and 06
    // are listed and the lines between them are passed over. The figures can be checked by hand:
    // 600 + 400 = 1.000 and 300 + 150 + 540 = 990.
    const QStringList esperadas{
        "Quadro 22A - Balanço Patrimonial - Ativo",
        "Nome da Conta Societária",
        "01 - Ativo Circulante 600,00",
        "02 - Ativo Não Circulante 400,00",
        "03 - Total do Ativo 1.000,00",
        "Quadro 22P - Balanço Patrimonial - Passivo",
        "01 - Passivo Circulante 300,00",
        "02 - Passivo Não Circulante 150,00",
        "03 - Patrimônio Líquido 540,00",
        "04 - Total do Passivo 990,00",
        "Quadro 23 - Demonstração Resultado no Período",
        "01 - Prêmios Ganhos 800,00",
        "06 - Lucro Líquido do Período 215,00",
        "Quadro 27- Demonstração - Margem de Solvência",
        "01 - Prêmios Retidos nos Últimos 12 Meses 1.600,00",
        "05 - Margem de Solvência 320,00",
    };
    // Each search starts just after the previous match, which is what enforces the order and stops
    // one printed line from serving twice. A match at index 0 makes the next search begin at 1;
    // reaching the end of the list means the text is absent or came too early.
    qsizetype de = 0;
    for (const QString &e : esperadas) {
        qsizetype i = de;
        while (i < linhas.size() && !linhas.at(i).contains(e))
            ++i;
        // The failure message gives the expected text, the index where the search began and the
        // whole extracted text, so the cause can be seen without opening the PDF, which goes away
        // with its directory.
        QVERIFY2(i < linhas.size(), qPrintable(QStringLiteral("\"%1\" não está depois da linha %2 em:\n%3").arg(e).arg(de).arg(linhas.join('\n'))));
        de = i + 1;
    }
}

// The test class is declared in this .cpp with Q_OBJECT, so the moc output has to be included
// here, after the class.
QTEST_MAIN(TestRelDemonstracoes)
#include "tst_reldemonstracoes.moc"
