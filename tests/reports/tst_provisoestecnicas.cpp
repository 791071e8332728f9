// Quadro 16 in its two parts and the provision-coverage study. The parts:
// which companies get the blocked plans, the titles, one document numbered
// across the parts, the message when neither has anything, the parts kept
// until the next run or until the chooser closes, and the pension entity's
// quadro of the sample in a PDF. The study: its amounts as a table of cases,
// the month switches of its fields and asset codes on a fixture, when it has
// nothing to print, and the menu command that prints it before June 2002 and
// refuses it after.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/ListaQuadros.h"
#include "platform/report/Output.h"
#include "reports/RelProvisoesTecnicas.h"
#include "reports/RelatMapaCobProv.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"
#include "support/TestDb.h"

#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;
using vek::ui::MessageType;

namespace {

// 10065 (a company with blocked plans) and 01234 (one without), both with
// quadro 16 in January 2011 for new and blocked plans.
const char *const Partes = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('10065', 'BLOQUEADA PREVIDÊNCIA', 2),
        ('01234', 'ZETA SEGUROS', 2);
    INSERT INTO MesesReferencia VALUES ('2011-01-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('10065', '2011-01-01', 'BLOQUEADA PREVIDÊNCIA'),
        ('01234', '2011-01-01', 'ZETA SEGUROS');
    INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
        ('10065', '2011-01-01', 'N', 3450, 700), ('10065', '2011-01-01', 'B', 3450, 300),
        ('10065', '2011-01-01', 'B', 3453, 55.5),
        ('01234', '2011-01-01', 'N', 3451, 1000), ('01234', '2011-01-01', 'B', 3451, 2000);
)";

// The study's fields of the older and the newer months (not in the
// catalogue of any month), the asset codes left out from 2008 and, for
// 01234 in each month of the list, net provisions, committed provisions and
// PGBL benefits of both field sets, and tied assets of groups 2 and 3.
QString Estudo(const QStringList &meses)
{
    QString sql = R"(
        INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo) VALUES
            (373, 'PROVLIQANT', 'VALORESPROVTEC', 33, 'Provisões Líquidas'),
            (378, 'PROVCOMPANT', 'VALORESPROVTEC', 33, 'Provisões Comprometidas'),
            (385, 'PROVLIQ', 'VALORESPROVTEC', 33, 'Provisões Líquidas'),
            (387, 'PROVCOMP', 'VALORESPROVTEC', 33, 'Provisões Comprometidas');
        INSERT INTO TiposBens (bemCodigo, bemIndicador, bemNome) VALUES ('3034', 'T', 'Código 3034'),
            ('3035', 'A', 'Código 3035'), ('3027', 'O', 'Código 3027');
        INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('01234', 'ZETA SEGUROS', 2);
    )";
    for (const QString &m : meses)
        sql += QStringLiteral(R"(
        INSERT INTO MesesReferencia VALUES ('%1');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '%1', 'ZETA SEGUROS');
        INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
            ('01234', '%1', 'N', 373, 1000), ('01234', '%1', 'N', 378, 400),
            ('01234', '%1', 'N', 385, 2000), ('01234', '%1', 'N', 387, 800), ('01234', '%1', 'B', 385, 99999);
        INSERT INTO ValoresPGBLMov (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES
            ('01234', '%1', 1, 1398, 60), ('01234', '%1', 2, 1398, 40);
        INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, bemCodigo,
                                    bmvValorAvaliacao, bmvValorCobertura) VALUES
            ('01234', '%1', 1, 'S', '2', '3100', 300, NULL), ('01234', '%1', 2, 'S', '2', '3034', 50, NULL),
            ('01234', '%1', 3, 'S', '2', '2100', 600, NULL), ('01234', '%1', 4, 'S', '2', '1100', 999, 200),
            ('01234', '%1', 5, 'S', '2', '4200', 150, NULL), ('01234', '%1', 6, 'S', '2', '1188', 100, NULL),
            ('01234', '%1', 7, 'N', '2', '2100', 5000, NULL), ('01234', '%1', 8, 'S', '0', '2100', 7000, NULL),
            ('01234', '%1', 9, 'S', '3', '2100', 100, NULL), ('01234', '%1', 10, 'S', '3', '1188', 500, NULL),
            ('01234', '%1', 11, 'S', '3', '3035', 30, NULL);
        )").arg(m);
    return sql;
}

// The current reference over a fresh database (the report messages kept);
// the parts of quadro 16 go before the database.
class Referencia : public vek::test::ReferenciaRelatorio {
public:
    Referencia(vek::test::TestDb::Content conteudo, const QString &linhas, const QString &empresa, QDate mes,
               int mercado = 2)
        : ReferenciaRelatorio(conteudo, linhas, empresa, mes, mercado)
    {
    }
    ~Referencia()
    {
        TfrmRelatorios::LiberaPartes();
    }
};

// The lines of a PDF file, the printing time left out, against a golden
// listing, and a text that must not print: empty when both hold.
QString FaltaNoPdf(const QString &arquivo, const QString &ausente, const QStringList &esperadas)
{
    QStringList linhas = vek::test::pdfLines(arquivo);
    linhas.replaceInStrings(QRegularExpression(" em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"), "");
    const QString falta = vek::test::linesInOrder(linhas, esperadas);
    if (falta.isEmpty() && linhas.join('\n').contains(ausente))
        return QStringLiteral("\"%1\" printed:\n").arg(ausente) + linhas.join('\n');
    return falta;
}

// "title: line | line ..." of each page, the detail texts of a line joined by " ".
QStringList Paginas(const rpt::Document &doc)
{
    QStringList r;
    for (const rpt::Page &p : doc.pages) {
        QStringList linhas;
        const QList<const rpt::PageItem *> titulos = p.named("dbcmpTitulo");
        const QList<const rpt::PageItem *> valores = p.named("dbvdrValor");
        const QList<const rpt::PageItem *> tracos = p.named("lblTraco");
        for (const rpt::PageItem *t : titulos) {
            QString valor;
            for (const auto *lista : {&valores, &tracos})
                for (const rpt::PageItem *v : *lista)
                    if (qAbs(v->rect.top() - t->rect.top()) < 1 && !v->text.isEmpty())
                        valor = v->text;
            linhas << t->text + QLatin1Char(' ') + valor;
        }
        r << QStringLiteral("%1 %2: %3").arg(p.number).arg(p.text("lblTitulo"), linhas.join(QStringLiteral(" | ")));
    }
    return r;
}

// The form's texts: the amount (with "!" when red) of each cell named.
QStringList Celulas(const rpt::Document &doc, const QStringList &nomes)
{
    QStringList r;
    for (const QString &n : nomes) {
        const rpt::PageItem *i = doc.pages.isEmpty() ? nullptr : doc.pages.first().item(n);
        r << (!i ? QStringLiteral("-") : i->text + (i->color == QColor(Qt::red) ? QStringLiteral("!") : QString()));
    }
    return r;
}

} // namespace

class TestProvisoesTecnicas : public QObject {
    Q_OBJECT
private slots:
    void partesPorEmpresa_data();
    void partesPorEmpresa();
    void partesVazias();
    void partesGuardadas();
    void amostraNoChooser();
    void previdenciaEmPdf();
    void calculo_data();
    void calculo();
    void mesesDoEstudo_data();
    void mesesDoEstudo();
    void estudoVazio_data();
    void estudoVazio();
    void comandoDoEstudo();
};

void TestProvisoesTecnicas::partesPorEmpresa_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QStringList>("paginas");
    // Every field of the quadro in the month is a line, with or without a value.
    const QString novos = "Quadro 16 - Provisões Técnicas - Planos Novos";
    const QString bloqueados = "Quadro 16 - Provisões Técnicas - Planos Bloqueados";
    QTest::newRow("com planos bloqueados")
        << "10065"
        << QStringList{"1 " + novos + ": 01 - Provisão de Prêmios Não Ganhos 700,00",
                       "2 " + bloqueados + ": 01 - Provisão de Prêmios Não Ganhos 300,00"};
    QTest::newRow("sem planos bloqueados")
        << "01234" << QStringList{"1 " + novos + ": 01 - Provisão de Prêmios Não Ganhos -----"};
}

void TestProvisoesTecnicas::partesPorEmpresa()
{
    QFETCH(QString, empresa);
    QFETCH(QStringList, paginas);
    Referencia ref(vek::test::TestDb::Reference, Partes, empresa, QDate(2011, 1, 1));
    vek::test::PreviewRecorder gravador;
    // Previewed from the chooser's id whatever the button.
    TfrmRelatorios::ImprimeRelatorios({"33"}, false);
    QCOMPARE(ref.avisos, QStringList());
    QCOMPARE(gravador.documents.size(), 1);
    QStringList impressas = Paginas(gravador.documents.first());
    // Only the first line of each part here; the whole part is the sample's test.
    for (QString &p : impressas)
        p = p.section(QStringLiteral(" | "), 0, 0);
    QCOMPARE(impressas, paginas);
    const QStringList linhasB = itemTexts(gravador.documents.first(), "dbcmpTitulo");
    QCOMPARE(linhasB.size(), 15 * paginas.size()); // the quadro's fields of January 2011, in each part
    QVERIFY(!Paginas(gravador.documents.first()).last().contains("2.000,00")); // 01234's blocked plans never print
    if (empresa == "10065")
        QVERIFY(Paginas(gravador.documents.first()).last().contains("04 - Provisão Matemática de Benefícios Concedidos 55,50"));
}

void TestProvisoesTecnicas::partesVazias()
{
    // December 2000: quadro 16 has no field yet, so neither part prints, even
    // for a company with blocked plans and values stored.
    Referencia ref(vek::test::TestDb::Reference, QString::fromUtf8(Partes) + R"(
        INSERT INTO MesesReferencia VALUES ('2000-12-01');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('10065', '2000-12-01', 'BLOQUEADA');
        INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
            ('10065', '2000-12-01', 'N', 3450, 1), ('10065', '2000-12-01', 'B', 3450, 2);
    )",
                   "10065", QDate(2000, 12, 1));
    vek::test::PreviewRecorder gravador;
    TfrmRelatorios::ImprimeRelatorios({"33"}, true);
    QCOMPARE(ref.avisos, QStringList{"Não existem valores a serem impressos."});
    QCOMPARE(ref.tipos, QList<TTipoAviso>{TTipoAviso::Mensagem}); // a plain message box
    QVERIFY(gravador.documents.isEmpty());
    QCOMPARE(TfrmRelatorios::PartesRelatorio.size(), size_t(2));
    QVERIFY(!TfrmRelatorios::PartesRelatorio[0] && !TfrmRelatorios::PartesRelatorio[1]);
    // The blocked plans of a company without them are empty before anything is read.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2000, 12, 1), .Mercado = 2});
    TRptProvisoesTecnicas parte;
    QVERIFY(parte.PreparaParte("B"));
    QVERIFY(!parte.sqlLinhas.isOpen() && !parte.sqlEntidade.isOpen());
    QVERIFY(EmpresaReportaPlanosBloqueados("10235") && !EmpresaReportaPlanosBloqueados("")
            && !EmpresaReportaPlanosBloqueados("0065,"));
}

void TestProvisoesTecnicas::partesGuardadas()
{
    Referencia ref(vek::test::TestDb::Reference, Partes, "10065", QDate(2011, 1, 1));
    vek::test::PreviewRecorder gravador;
    TfrmRelatorios::ImprimeProvisoesTecnicas(true, 33);
    // The parts outlive the preview, each in its slot, until the next run.
    QCOMPARE(TfrmRelatorios::PartesRelatorio.size(), size_t(2));
    auto *novos = dynamic_cast<TRptProvisoesTecnicas *>(TfrmRelatorios::PartesRelatorio[0].get());
    auto *bloqueados = dynamic_cast<TRptProvisoesTecnicas *>(TfrmRelatorios::PartesRelatorio[1].get());
    QVERIFY(novos && bloqueados);
    QCOMPARE(novos->Parte, QString("N"));
    QCOMPARE(bloqueados->Parte, QString("B"));
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2011, 1, 1), .Mercado = 2});
    TfrmRelatorios::ImprimeProvisoesTecnicas(true, 33);
    QVERIFY(TfrmRelatorios::PartesRelatorio[0] && !TfrmRelatorios::PartesRelatorio[1]);
    QCOMPARE(gravador.documents.size(), 2);
    QCOMPARE(gravador.documents.last().pageCount(), 1);
    TfrmRelatorios::LiberaPartes();
    QVERIFY(!TfrmRelatorios::PartesRelatorio[0]);
}

void TestProvisoesTecnicas::amostraNoChooser()
{
    // The sample's 05432 holds both situations but has no blocked plans: from
    // the window, quadro 16 alone may be previewed and shows the new plans;
    // the parts go when the window closes.
    auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), QDate(2011, 1, 1));
    vek::test::PreviewRecorder gravador;
    vek::test::DialogScript script;
    bool guardadas = false;
    script.dialog("frmRelatorios", [&guardadas](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        const QStringList ids = r->fraListaQuadros1->Ids();
        QVERIFY(ids.contains("33"));
        r->fraListaQuadros1->Caixas().at(ids.indexOf("33"))->click();
        QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), QString("33"));
        QVERIFY(r->btnPreview->isEnabled());
        r->btnPreview->click();
        guardadas = TfrmRelatorios::PartesRelatorio.size() == 2 && TfrmRelatorios::PartesRelatorio[0]
                    && !TfrmRelatorios::PartesRelatorio[1];
        r->btnSai->click();
    });
    fx->principal().ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(guardadas);
    QVERIFY(std::none_of(TfrmRelatorios::PartesRelatorio.cbegin(), TfrmRelatorios::PartesRelatorio.cend(),
                         [](const auto &p) { return bool(p); }));
    QCOMPARE(gravador.documents.size(), 1);
    const QStringList paginas = Paginas(gravador.documents.first());
    QCOMPARE(paginas.size(), 1);
    QVERIFY2(paginas.first().startsWith("1 Quadro 16 - Provisões Técnicas - Planos Novos: 01 - Provisão de Prêmios "
                                        "Não Ganhos ----- | 02 - Provisão de Sinistros a Liquidar 250.000,00 | "),
             qPrintable(paginas.first()));
    QVERIFY(paginas.first().contains("Total a ser coberto 410.000,00"));
    QVERIFY(!paginas.first().contains("80.000,00")); // the blocked plans' amount
}

void TestProvisoesTecnicas::previdenciaEmPdf()
{
    Referencia ref(vek::test::TestDb::WithSample, {}, "10022", QDate(2011, 1, 1), 1);
    vek::test::PreviewRecorder gravador;
    TfrmRelatorios::ImprimeRelatorios({"33"}, true);
    QCOMPARE(gravador.documents.size(), 1);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("quadro16.pdf");
    rpt::writePdf(gravador.documents.first(), arquivo);
    const QString falta = FaltaNoPdf(arquivo, "Planos Bloqueados", {
        "Empresa: 1002-2 Previdência Amostra S.A. Ref: 01/2011 Pág: 1",
        "Quadro 16 - Provisões Técnicas - Planos Novos",
        "Especificação Valor",
        "01 - Provisão de Prêmios Não Ganhos -----",
        "04 - Provisão Matemática de Benefícios Concedidos -----",
        "05 - Provisão de Benefícios a Regularizar - Planos Tradicionais 1.200,00",
        "06 - Provisão de Benefícios a Regularizar - PGBL 300,50",
        "07 - Provisão de Benefícios a Regularizar - VGBL 0,00",
        "08 - Total a ser coberto -----",
        "09 - Provisão Matemática de Benefícios Concedidos - Planos Tradicionais 150.000,00",
        "10 - Provisão Matemática de Benefícios Concedidos - Planos de Risco 25.000,00",
        "13 - Provisão de Riscos não Expirados - Planos Tradicionais 420,00",
        "14 - Provisão de Riscos não Expirados - PGBL 0,00",
        "15 - Provisão de Riscos não Expirados - VGBL 35,25",
    });
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

void TestProvisoesTecnicas::calculo_data()
{
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("K");
    QTest::addColumn<double>("P");
    QTest::addColumn<TOfertaCobProv>("g2");
    QTest::addColumn<TOfertaCobProv>("g3");
    // name=text of the cells that matter ("!" when red)
    QTest::addColumn<QStringList>("celulas");
    auto oferta = [](double t, double a, double i, double m, double o) {
        using D = vek::text::Decimal;
        return TOfertaCobProv{D::fromDouble(t), D::fromDouble(a), D::fromDouble(i), D::fromDouble(m), D::fromDouble(o)};
    };
    const TOfertaCobProv nada;
    // Shares over half of N2: the excess is an irregularity, cut from the accepted.
    QTest::newRow("ações acima do limite")
        << 1000.0 << 0.0 << 0.0 << oferta(0, 600, 0, 0, 0) << nada
        << QStringList{"lblLimiteRS2A=500,00", "lblExcesso2A=(100,00)!", "lblIrregularidades2=(100,00)!",
                       "lblTotalOferecido2=600,00", "lblAceitos2=500,00", "lblDeclarado2=(400,00)!",
                       "lblApurado2=-500,00",
                       // K = 0: the third group keeps its zeros and shows no limit
                       "lblLimiteRS3A=", "lblExcesso3A=0,00", "lblDeclarado3=0,00", "lblAceitos3=0,00",
                       "lblApurado3=0,00"};
    QTest::newRow("ações no limite")
        << 1000.0 << 0.0 << 0.0 << oferta(500, 500, 0, 0, 0) << nada
        << QStringList{"lblExcesso2A=0,00", "lblIrregularidades2=0,00", "lblAceitos2=1.000,00", "lblDeclarado2=0,00",
                       "lblApurado2=0,00"};
    // The declared difference is cut to the cent, never carried up.
    QTest::newRow("insuficiência declarada")
        << 1000.0 << 0.0 << 0.0 << oferta(987.655, 0, 0, 0, 0) << nada
        << QStringList{"lblDeclarado2=(12,34)!", "lblTotalOferecido2=987,66"};
    QTest::newRow("excesso declarado")
        << 1000.0 << 0.0 << 0.0 << oferta(1012.345, 0, 0, 0, 0) << nada << QStringList{"lblDeclarado2=12,34"};
    QTest::newRow("centavos exatos")
        << 1000.0 << 0.0 << 0.0 << oferta(1000.29, 0, 0, 0, 0) << nada << QStringList{"lblDeclarado2=0,29"};
    // Real estate and land against 0,3 N2 in the second group; no limit in the third.
    QTest::newRow("imóveis e terrenos")
        << 1500.0 << 1000.0 << 500.0 << oferta(0, 0, 200, 150, 0) << oferta(0, 0, 900, 100, 0)
        << QStringList{"lblProvNaoComp=1.000,00", "lblProvComp=1.000,00", "lblOferecido2I=350,00",
                       "lblLimiteRS2I=300,00", "lblExcesso2I=(50,00)!", "lblLimiteRS3I=", "lblExcesso3I=0,00",
                       "lblIrregularidades3=0,00", "lblAceitos3=1.000,00", "lblApurado3=0,00"};
    // Third group: shares against 0,5 K and other against 0,6 K, summed.
    QTest::newRow("terceiro grupo")
        << 0.0 << 1000.0 << 0.0 << oferta(10, 0, 0, 0, 0) << oferta(100, 700, 0, 0, 700)
        << QStringList{"lblLimiteRS3A=500,00", "lblLimiteRS3O=600,00", "lblExcesso3A=(200,00)!",
                       "lblExcesso3O=(100,00)!", "lblIrregularidades3=(300,00)!", "lblAceitos3=1.200,00",
                       "lblDeclarado3=500,00", "lblApurado3=200,00",
                       // N2 = 0: offered amounts print, the rest keeps its zeros
                       "lblOferecido2T=10,00", "lblTotalOferecido2=10,00", "lblLimiteRS2A=", "lblDeclarado2=0,00",
                       "lblAceitos2=0,00"};
    // Sums of thirteen-digit amounts keep their cents.
    QTest::newRow("valores de treze dígitos")
        << 9999999999999.99 << 0.0 << 0.0 << oferta(9999999999999.99, 0, 8765432109876.54, 8765432109876.54, 0) << nada
        << QStringList{"lblOferecido2I=17.530.864.219.753,08", "lblTotalOferecido2=27.530.864.219.753,07",
                       "lblDeclarado2=17.530.864.219.753,08"};
    QTest::newRow("outras do segundo grupo")
        << 1000.0 << 0.0 << 100.0 << oferta(0, 0, 0, 0, 800) << nada
        << QStringList{"lblLimiteRS2O=720,00", "lblExcesso2O=(80,00)!", "lblProvLiq=1.000,00", "lblProvPGBL=100,00",
                       "lblProvNaoComp=900,00"};
}

void TestProvisoesTecnicas::calculo()
{
    QFETCH(double, C);
    QFETCH(double, K);
    QFETCH(double, P);
    QFETCH(TOfertaCobProv, g2);
    QFETCH(TOfertaCobProv, g3);
    QFETCH(QStringList, celulas);
    using D = vek::text::Decimal;
    const TCelulasCobProv c = CalculaCobProv({D::fromDouble(C), D::fromDouble(K), D::fromDouble(P), g2, g3});
    QStringList obtidas;
    for (const QString &esperada : celulas) {
        const QString nome = esperada.section('=', 0, 0);
        QVERIFY2(c.contains(nome), qPrintable(nome));
        obtidas << nome + '=' + c.value(nome).texto + (c.value(nome).vermelho ? "!" : "");
    }
    QCOMPARE(obtidas, celulas);
}

void TestProvisoesTecnicas::mesesDoEstudo_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QStringList>("celulas");
    const QStringList nomes{"lblProvNaoComp", "lblProvComp", "lblProvLiq", "lblProvPGBL", "lblOferecido2T",
                            "lblOferecido2A", "lblOferecido3A"};
    // Up to June 2000 the older fields (C 1000, K 400, P 100: N2 900); the
    // lines of C and P only before June. Code 3034 is a bond and 3035 a share
    // until 2008.
    QTest::newRow("05/2000") << QDate(2000, 5, 1)
                             << QStringList{"900,00", "400,00", "1.000,00", "100,00", "350,00", "600,00", "130,00"};
    QTest::newRow("06/2000") << QDate(2000, 6, 1) << QStringList{"900,00", "400,00", "-", "-", "350,00", "600,00", "130,00"};
    QTest::newRow("07/2000") << QDate(2000, 7, 1)
                             << QStringList{"2.000,00", "800,00", "-", "-", "350,00", "600,00", "130,00"};
    QTest::newRow("12/2007") << QDate(2007, 12, 1)
                             << QStringList{"2.000,00", "800,00", "-", "-", "350,00", "600,00", "130,00"};
    QTest::newRow("01/2008") << QDate(2008, 1, 1)
                             << QStringList{"2.000,00", "800,00", "-", "-", "300,00", "600,00", "100,00"};
}

void TestProvisoesTecnicas::mesesDoEstudo()
{
    QFETCH(QDate, mes);
    QFETCH(QStringList, celulas);
    Referencia ref(vek::test::TestDb::Reference, Estudo({mes.toString(Qt::ISODate)}), "01234", mes);
    TRptMapaCobProv rel;
    QVERIFY(rel.Imprimir);
    QCOMPARE(rel.Dados.P.toDouble(), mes <= QDate(2000, 6, 1) ? 100.0 : 0.0);
    // Real estate by its cover value (200, not 999), land by its valuation.
    QCOMPARE(rel.Dados.grupo2.I.toDouble(), 200.0);
    QCOMPARE(rel.Dados.grupo2.M.toDouble(), 150.0);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pages.first().orientation, rpt::Orientation::Landscape);
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Mapa de Estudo da Cobertura das Provisões"));
    QCOMPARE(doc.pages.first().text("lblEntNome"), QString("ZETA SEGUROS"));
    QCOMPARE(Celulas(doc, {"lblProvNaoComp", "lblProvComp", "lblProvLiq", "lblProvPGBL", "lblOferecido2T",
                           "lblOferecido2A", "lblOferecido3A"}),
             celulas);
    QCOMPARE(doc.pages.first().item("lblCapProvLiq") != nullptr, mes < QDate(2000, 6, 1));
}

void TestProvisoesTecnicas::estudoVazio_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QDate>("mes");
    QTest::newRow("quadro 16 fora do mercado") << 3 << QDate(2000, 7, 1);
    QTest::newRow("sem provisões líquidas") << 2 << QDate(2000, 8, 1);
}

void TestProvisoesTecnicas::estudoVazio()
{
    QFETCH(int, mercado);
    QFETCH(QDate, mes);
    Referencia ref(vek::test::TestDb::Reference,
                   Estudo({"2000-07-01"}) + "INSERT INTO MesesReferencia VALUES ('2000-08-01');"
                                           "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2000-08-01', 'Z');",
                   "01234", mes, mercado);
    vek::test::PreviewRecorder gravador;
    vek::test::DialogScript script; // nothing is printed, so no file is asked for
    ImprimeMapaCobProv();
    QCOMPARE(ref.avisos, QStringList{"Não existem informações preenchidas para exibição do relatório"});
    QVERIFY(gravador.documents.isEmpty());
}

void TestProvisoesTecnicas::comandoDoEstudo()
{
    auto fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) { db.exec(Estudo({"2002-05-01", "2002-06-01"})); }, "01234", QDate(2002, 5, 1));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("estudo.pdf");
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    {
        // Printed at once, without preview.
        vek::test::PreviewRecorder gravador;
        vek::test::DialogScript script;
        script.saveFile(arquivo);
        fx->principal().ExecutaComando("mnuMapaCobertura");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(gravador.documents.isEmpty());
    }
    // N2 2000 and K 800. Second group: shares 600 (limit 1000), real estate
    // 350 (600), other 100 (1600): no excess; offered 1400. Third: shares 100
    // (400), other 500 (480): 20 over; codes 3034 and 3035 count before 2008.
    // The lines of C and P are gone by then.
    const QString falta = FaltaNoPdf(arquivo, "Provisões Líquidas", {
        "Empresa: 0123-4 ZETA SEGUROS Ref: 05/2002 Pág: 1",
        "Mapa de Estudo da Cobertura das Provisões",
        "2º Grupo 3º Grupo",
        "Provisões Não Comprometidas : 2.000,00 Provisões Comprometidas : 800,00",
        "Discriminação",
        "Limite Limite em R$ Bens Oferecidos Excesso Limite Limite em R$ Bens Oferecidos Excesso",
        "de Ativos",
        "Títulos Públicos Federais -------- 350,00 0,00 -------- 0,00 0,00",
        "Ações e Quotas de Fundos Máx. 50 1.000,00 600,00 0,00 Máx. 50 400,00 130,00 0,00",
        "Mútuos de Ações",
        "Imóveis e Dir Res da Venda Máx. 30 600,00 350,00 0,00 -------- 0,00 0,00",
        "Terrenos e Dir Res da Venda",
        "Outras Aplicações Máx. 80 1.600,00 100,00 0,00 Máx. 60 480,00 500,00 (20,00)",
        "Total de Bens Oferecidos 1.400,00 630,00",
        "Excesso/Insuf. Declarados (600,00) (170,00)",
        "Total das Irregularidades 0,00 (20,00)",
        "Total de Bens Aceitos 1.400,00 610,00",
        "Excesso/Insuf. Apurados -600,00 -190,00",
        "Elaborado por : Chefe da Divisão Coordenador(a) Chefe do Departamento",
        "Rubrica Rubrica Rubrica Rubrica",
        "Cargo",
        "Data Data Data Data",
        "Observações :",
        "Este relatório representa uma análise prévia e não",
        "abrange a resolução 2286/96 em sua totalidade.",
    });
    QVERIFY2(falta.isEmpty(), qPrintable(falta));

    // From June 2002 the command refuses, and nothing is printed.
    vek::test::AlteraReferencia([](TReferencia &r) { r.MesAno = QDate(2002, 6, 1); });
    QFile::remove(arquivo);
    vek::test::DialogScript script;
    script.message(MessageType::Information,
                   "O Mapa de Cobertura - versão para a resolução 2.967/02 ainda não está disponível!");
    fx->principal().ExecutaComando("mnuMapaCobertura");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!QFile::exists(arquivo));
}

QTEST_MAIN(TestProvisoesTecnicas)
#include "tst_provisoestecnicas.moc"
