// The printed reinsurance movements (the five members of one report), the
// movements by ceding company and the tied foreign-currency account with its
// daily balances: on a fixture company with a row for every member in
// 03/2008 and 04/2008, on the sample company (05432 in May 2010, December
// 2009 and January 2010; 30015 in January 2009), and to PDF.

#include "frame/Global.h"
#include "platform/report/Output.h"
#include "reinsurance/RelMovContMoedaEstrang.h"
#include "reinsurance/RelMovResseg.h"
#include "reinsurance/RelMovRsg.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using vek::test::itemTexts;
namespace rpt = vek::report;

namespace {

// Company 01234 with one movement of each member in the month: a ceded and an
// accepted row on line 31 of contract -1, a ceded and an accepted row on group
// 01 of contract -1 by group, and an accepted row whose modality is not in the
// catalogue (left out).
QString MovimentosDoMes(const QString &mes)
{
    // Each %1 takes the month, given as its first day, such as 2008-04-01. The inserts into
    // Cessoes and Aceites name no columns and follow the table's order. Their small amounts differ
    // from one another, 2 to 6 ceded and 8 to 12 accepted, so that a value printed in the wrong
    // column shows. The modality 987654 marks the accepted rows that must not print.
    return QStringLiteral(
               "INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('01234', 'SEGURADORA TESTE', 2);\n"
               "INSERT INTO MesesReferencia VALUES ('%1');\n"
               "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '%1', 'SEGURADORA TESTE');\n"
               "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) "
               "VALUES ('01234', '%1', 1, 1), ('01234', '%1', 2, 2);\n"
               "INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'Automóvel - Casco');\n"
               "INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES ('01234', '%1', '31', '05');\n"
               "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero) VALUES ('01234', '%1', -1, 'C-1');\n"
               "INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) "
               "VALUES ('01234', '%1', -1, '31', '05');\n"
               "INSERT INTO Cessoes VALUES ('01234', '%1', -1, '31', 1, 1073, 1234.5, 2, 3, 4, 5, 6, '05');\n"
               "INSERT INTO Aceites VALUES ('01234', '%1', -1, '31', 2, 1073, 7000, 8, 9, 10, 11, 12, '05'),\n"
               "                           ('01234', '%1', -1, '31', 2, 987654, 1, 1, 1, 1, 1, 1, '05');\n"
               "INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero) VALUES ('01234', '%1', -1, 'G-1');\n"
               "INSERT INTO ContratosResseguroGruposR (entCodigo, mrfMesAno, crsID, grrCodigo) VALUES ('01234', '%1', -1, '01');\n"
               "INSERT INTO CessoesR VALUES ('01234', '%1', -1, 1, 6938, 300, 0, 0, 0, 0, 0, '01');\n"
               "INSERT INTO AceitesR VALUES ('01234', '%1', -1, 2, 6938, 400, 0, 0, 0, 0, 0, '01'),\n"
               "                            ('01234', '%1', -1, 2, 987654, 1, 0, 0, 0, 0, 0, '01');\n")
        .arg(mes);
}

// Two ceding companies of one name and a third before them by name; in the
// foreign-currency table one row's currency is unknown.
const char *const Cedentes =
    "INSERT INTO RessegKervo (rssID, rssNome) VALUES (9001, 'CEDENTE IGUAL'), (9002, 'CEDENTE IGUAL'), (9003, 'ALFA');\n"
    "INSERT INTO MovRessegCedente VALUES ('01234', '2008-04-01', 9002, 10, 1, 2), ('01234', '2008-04-01', 9003, 20, 3, 4),\n"
    "                                    ('01234', '2008-04-01', 9001, 30, 5, 6);\n"
    "INSERT INTO MovRessegCedenteM VALUES ('01234', '2008-04-01', 9002, 1500.5, 1, 2, 'USD'),\n"
    "                                     ('01234', '2008-04-01', 9003, 20, 3, 4, 'XXX');\n";

// A second account of the bank, not tied, with a movement; a credit kind with
// a trailing blank; a movement of another company.
const char *const ContasExtras =
    "INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeInstBancaria, cmeAgencia, cmeNumConta, "
    "cmeVinculadoKervo) VALUES ('05432', '2010-05-01', 1, 1, '0001', 'LIVRE-1', 0);\n"
    "INSERT INTO TipoMovContRessegAdmitidos VALUES (90, 'Crédito com branco', 'C ');\n"
    "INSERT INTO MovContMoedaEstrang VALUES (3, '05432', '2010-05-01', 2, 1, '2010-05-03', 777),\n"
    "                                       (4, '05432', '2010-05-01', 90, 0, '2010-05-20', 0.5);\n";

using Procedimento = void (*)(bool);
// The print procedure of the member of a quadro.
template <int Quadro>
void MovRsg(bool Preview)
{
    // A Procedimento takes nothing but the preview flag, so the quadro is a template argument.
    // Each instance, such as MovRsg<133>, is then a plain function that can stand in a table
    // beside ImprimeMovResseg.
    ImprimeMovRsg(MembroMovRsg(Quadro), Preview);
}

} // namespace

// Each test opens its own database through Abre, which also sets the global connection and the
// reference company and month that the reports work from. Warnings are collected in avisos instead
// of being shown, and cleanup takes the globals back after each test.
class TstRelMovResseguro : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void modalidade_data();
    void modalidade();
    void linhasDosMembros_data();
    void linhasDosMembros();
    void nomesLongosInteiros();
    void mensagens_data();
    void mensagens();
    void cedentesDeMesmoNome();
    void cedentesPorMoeda();
    void saldosDiarios();
    void amostraDezembroEJaneiro();
    void escolhidosNoSeletor();
    void quadro51EQuadro83EmPdf();

private:
    // Has to run before a report is built, since it sets up the connection and the reference. A
    // test may call it again to move to another company or month.
    void Abre(vek::test::TestDb::Content conteudo, const QString &empresa, QDate mes, const QString &extra = {});
    // Owns the database that the global ConexaoBase points into, so the pointer must not be used
    // after this is reset.
    std::unique_ptr<vek::test::TestDb> db;
    // The texts of the warnings raised during the current test, in order. Their kind is not kept.
    QStringList avisos;
};

void TstRelMovResseguro::init()
{
    // Emptied for each test, because the comparisons expect the exact list and not just that a
    // text is in it.
    avisos.clear();
    // The function given here holds this object, which is why cleanup takes it out again.
    DefineAvisoRelatorio([this](const QString &texto, TTipoAviso) { avisos << texto; });
}

void TstRelMovResseguro::cleanup()
{
    DefineAvisoRelatorio(nullptr);
    // Cleared before the database goes, so that the global pointer is not left aimed at a
    // destroyed connection.
    ConexaoBase = nullptr;
    db.reset();
}

void TstRelMovResseguro::Abre(vek::test::TestDb::Content conteudo, const QString &empresa, QDate mes,
                              const QString &extra)
{
    // On a second call within a test the new database is built first and the old one is destroyed
    // by the assignment. ConexaoBase is valid again once it is set below, so no report may run in
    // between.
    db = std::make_unique<vek::test::TestDb>(conteudo);
    // The extra rows go in through the test database itself, before the reports are pointed at it.
    if (!extra.isEmpty())
        db->exec(extra);
    ConexaoBase = &db->connection();
    // The reference must name a company and month that have rows, or the reports find nothing and
    // give their warning.
    vek::test::FixaReferencia({.Empresa = empresa, .MesAno = mes});
}

void TstRelMovResseguro::modalidade_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("visivel");
    const QDate marco(2008, 3, 1), abril(2008, 4, 1);
    // These three members gain the modality column in 04/2008, so each is tried in the month
    // before the change and in the month of the change itself.
    for (int q : {133, 332, 321}) {
        QTest::addRow("%d em 03/2008", q) << q << marco << false;
        QTest::addRow("%d em 04/2008", q) << q << abril << true;
    }
    // The other two show the modality already in 03/2008, which proves that the date rule is not
    // applied to every member.
    for (int q : {318, 333})
        QTest::addRow("%d em 03/2008", q) << q << marco << true;
}

// The rule is checked twice: as the answer of ModalidadeVisivel and as the layout of a printed
// page. The fixture rows are written for the same month as the case, so there is a line to measure
// in both months.
void TstRelMovResseguro::modalidade()
{
    QFETCH(int, quadro);
    QFETCH(QDate, mes);
    QFETCH(bool, visivel);
    const TMembroMovRsg &m = MembroMovRsg(quadro);
    QCOMPARE(ModalidadeVisivel(m, mes), visivel);
    // On the page: the heading and the column go, the reinsurer's widens.
    Abre(vek::test::TestDb::Reference, "01234", mes, MovimentosDoMes(mes.toString("yyyy-MM-dd")));
    const rpt::Document doc = TfrmRelatMovRsg(m).Documento();
    const rpt::Page &p = doc.pages.first();
    // The column must be there exactly when the modality is visible: an item that is missing in
    // 04/2008 fails just as one left over in 03/2008 does.
    QCOMPARE(p.named("dbcmpTitulo").isEmpty(), !visivel);
    QCOMPARE(p.named("lblcmpTitulo").isEmpty(), !visivel);
    // The reinsurer's ends before the modality's, or where that one ended,
    // a blank short of the first amount.
    const double primeiro = p.named(QStringLiteral("db") + QLatin1String(m.Valores.begin()->Campo)).first()->rect.left();
    // The heading is measured along with the data column, so the two cannot widen apart from each
    // other.
    for (const char *nome : {"dbrsgNome", "lblrsgNome"}) {
        const double fim = p.named(QLatin1String(nome)).first()->rect.right();
        // With the modality shown, the reinsurer's right edge must lie left of it. Without it, the
        // edge must come within 6 units of the first amount but not reach it: for an amount
        // starting at 200 that is from 194 to just under 200.
        if (visivel)
            QVERIFY2(fim < p.named("dbcmpTitulo").first()->rect.left(), nome);
        else
            QVERIFY2(fim < primeiro && fim >= primeiro - 6, nome);
    }
}

void TstRelMovResseguro::linhasDosMembros_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QStringList>("textos"); // item name = texts of its instances, joined by "|"
    // The expected text covers all instances of an item. Were the accepted row with the unknown
    // modality printed, dbactAceites would read "7.000,00|1,00" and the comparison would fail.
    QTest::newRow("51") << 133
                        << QStringList{"dbRamNome=05 - Automóvel - Casco", "dbcrsNumero=C-1",
                                       "dbrsgNome=Resseguradora Nacional S.A.", "dbcmpTitulo=Quota-parte",
                                       "dbcesCessoes=1.234,50", "dbcesOutros=6,00", "lblRamNome=Ramo",
                                       "lblcesCorretagem=Corretagem", "lblrsgNome=Resseguradora"};
    // Without a catalogue modality an accepted row is left out.
    QTest::newRow("51A") << 318
                         << QStringList{"dbRamNome=05 - Automóvel - Casco", "dbrsgNome=Atlântica Resseguros S.A.",
                                        "dbactAceites=7.000,00", "dbactBroker=11,00", "lblactBroker=Broken",
                                        "lblRamNome=Ramos", "lblrsgNome=Resseguradora / Seguradoras"};
    // By group the name stands alone, "Patrimonial", while the members by line put the group's
    // code before it, as in "05 - Automóvel - Casco".
    QTest::newRow("51R") << 332
                         << QStringList{"dbRamNome=Patrimonial", "dbcrsNumero=G-1", "dbcesCessoes=300,00",
                                        "lblRamNome=Grupo"};
    QTest::newRow("51AR") << 333 << QStringList{"dbRamNome=Patrimonial", "dbactAceites=400,00", "lblRamNome=Ramos"};
    // "dbactLucro=" expects an empty text. It passes when the item is absent or blank, and fails
    // if the profit of the accepted row is printed.
    QTest::newRow("100 aceites") << 321
                                 << QStringList{"dbactAceites=7.000,00", "dbactComissaoResseg=9,00",
                                                "lblactAceites=Prêmios Aceitos",
                                                "lblactComissaoResseg=Comissões Devidas", "dbactLucro="};
}

void TstRelMovResseguro::linhasDosMembros()
{
    QFETCH(int, quadro);
    QFETCH(QStringList, textos);
    // April 2008 is used because the modality column, which the case for 51 reads, is not there
    // for that member a month earlier.
    Abre(vek::test::TestDb::Reference, "01234", QDate(2008, 4, 1), MovimentosDoMes("2008-04-01"));
    const TMembroMovRsg &m = MembroMovRsg(quadro);
    const rpt::Document doc = TfrmRelatMovRsg(m).Documento();
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString::fromUtf8(m.Titulo));
    // Asks only that the page number item exists; its text is checked in the PDF test.
    QCOMPARE(doc.pages.first().item("lblPagina") != nullptr, true);
    for (const QString &t : textos) {
        // The text runs to the end of the entry, so unlike the name it may contain further equals
        // signs. With nothing after the sign it is empty.
        const QString nome = t.section('=', 0, 0), esperado = t.section('=', 1);
        QCOMPARE(itemTexts(doc, nome).join('|'), esperado);
    }
}

// A modality and a reinsurer longer than their columns print whole, over
// more lines, and the row grows for them.
void TstRelMovResseguro::nomesLongosInteiros()
{
    const QString modalidade = QStringLiteral("Excesso de danos por sinistro com reintegração automática do limite");
    const QString resseguradora = QStringLiteral("Resseguradora de Nome Comprido Bastante para Duas Linhas S.A.");
    // The arg call belongs to the second piece of SQL alone; the month was already put into the
    // first. Both names are changed on the one ceded row by group, which uses modality 6938 and
    // reinsurer 1. They stand between single quotes in the SQL, so they must not contain one.
    Abre(vek::test::TestDb::Reference, "01234", QDate(2008, 4, 1),
         MovimentosDoMes("2008-04-01")
             + QStringLiteral("UPDATE bib_DefCampos SET cmpTitulo = '%1' WHERE cmpID = 6938;\n"
                              "UPDATE RessegKervo SET rssNome = '%2' WHERE rssID = 1;\n")
                   .arg(modalidade, resseguradora));
    const rpt::Document doc = TfrmRelatMovRsg(MembroMovRsg(332)).Documento();
    const rpt::Page &p = doc.pages.first();
    for (const auto &[nome, texto] : {std::pair{QStringLiteral("dbcmpTitulo"), modalidade},
                                      std::pair{QStringLiteral("dbrsgNome"), resseguradora}}) {
        // Checked before first() is called on the list, which must not be empty.
        QVERIFY2(!p.named(nome).isEmpty(), qPrintable(nome));
        const rpt::PageItem *i = p.named(nome).first();
        // A single line would mean that the text fits, and the test would then prove nothing about
        // wrapping.
        QVERIFY2(i->lines.size() > 1, qPrintable(nome));
        // Joining the lines with one blank must give back the full name, which shows that lines
        // break at blanks and that no word is cut or lost.
        QCOMPARE(i->lines.join(' '), texto);
        // The item has to be at least as tall as its lines together: three lines need three line
        // heights. The 0.01 allows for rounding in the layout's decimals.
        QVERIFY(i->rect.height() >= i->lines.size() * i->lineHeight - 0.01);
    }
}

// Covers the five members and the three other procedures through one function type, so that
// mensagens can run them all alike.
void TstRelMovResseguro::mensagens_data()
{
    QTest::addColumn<Procedimento>("procedimento");
    QTest::addColumn<QString>("mensagem");
    const QString sobre = QStringLiteral("Não foram preenchidas informações sobre Quadro ");
    // The cast gives the value the exact type of the column and picks the address of this one
    // template instance.
    QTest::newRow("51") << Procedimento(MovRsg<133>)
                        << sobre + "51 - Mapas Demonstrativos - Movimento de Resseguro.";
    QTest::newRow("51A") << Procedimento(MovRsg<318>)
                         << sobre + "51A - Mapas Demonstrativos - Movimento de Resseguro Aceites.";
    QTest::newRow("51R") << Procedimento(MovRsg<332>)
                         << sobre + "51R - Mapas Demonstrativos por Grupos - Movimento de Resseguro.";
    QTest::newRow("51AR") << Procedimento(MovRsg<333>)
                          << sobre + "51AR - Mapas Demonstrativos por Grupos - Movimento de Resseguro - Aceites.";
    QTest::newRow("100 aceites") << Procedimento(MovRsg<321>)
                                 << sobre + "Quadro 100 - Movimentação de Resseguros - Aceites.";
    QTest::newRow("100 por cedente") << Procedimento(ImprimeMovResseg)
                                     << sobre + "100 - Movimentação de Resseguros por Cedentes.";
    // The procedure by currency gives the same text as the one without, so the warning does not
    // tell which of the two was empty.
    QTest::newRow("100 por cedente e moeda") << Procedimento(ImprimeMovRessegM)
                                             << sobre + "100 - Movimentação de Resseguros por Cedentes.";
    QTest::newRow("83") << Procedimento(ImprimeMovContMoedaEstrang)
                        << sobre + "83 - Movimentação de Contas de Moedas Estrangeiras.";
}

// An empty report must give one warning and open no preview. For quadro 83 the tied account exists
// without movements, which has to count as empty too.
void TstRelMovResseguro::mensagens()
{
    QFETCH(Procedimento, procedimento);
    QFETCH(QString, mensagem);
    // The company's month has its header only (and an account with no movement).
    Abre(vek::test::TestDb::Reference, "01234", QDate(2008, 4, 1),
         "INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('01234', 'SEGURADORA TESTE', 2);"
         "INSERT INTO MesesReferencia VALUES ('2008-04-01');"
         "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2008-04-01', 'SEGURADORA TESTE');"
         "INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeInstBancaria, cmeVinculadoKervo) "
         "VALUES ('01234', '2008-04-01', 0, 1, -1);");
    // Created before the procedure runs, so that a blank document sent to the preview would be
    // recorded and fail the last check.
    vek::test::PreviewRecorder recorder;
    // Asks for the preview, the path on which the recorder could catch a document.
    procedimento(true);
    // Compares the whole list, so a second warning or a repeated one fails as well.
    QCOMPARE(avisos, QStringList{mensagem});
    QVERIFY(recorder.documents.isEmpty());
}

// Companies 9001 and 9002 share a name, so grouping by name alone would merge them into one block
// with mixed amounts.
void TstRelMovResseguro::cedentesDeMesmoNome()
{
    Abre(vek::test::TestDb::Reference, "01234", QDate(2008, 4, 1),
         MovimentosDoMes("2008-04-01") + QString::fromUtf8(Cedentes));
    TRptMovResseg rel(MovRessegCedenteLocal);
    const rpt::Document doc = rel.Documento();
    // By name, and the two of one name apart, each with its own amounts.
    QCOMPARE(itemTexts(doc, "dbrssnome"), (QStringList{"ALFA", "CEDENTE IGUAL", "CEDENTE IGUAL"}));
    // 9001 with 30,00 comes before 9002 with 10,00 although 9002 was inserted first. The order
    // within one name therefore does not follow the order of the inserts.
    QCOMPARE(itemTexts(doc, "dbMrcPremios"), (QStringList{"20,00", "30,00", "10,00"}));
    QCOMPARE(itemTexts(doc, "dbMrcComissao"), (QStringList{"4,00", "6,00", "2,00"}));
    // The headings repeat for each company, so three of them confirm three separate blocks.
    QCOMPARE(itemTexts(doc, "lblMrcIndenizacao").size(), 3);
    QCOMPARE(doc.pages.first().text("lblEntNome"), QString("SEGURADORA TESTE"));
    // The title ends in a blank and is compared exactly, so trimming it in the report would break
    // this line.
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Quadro 100 - Movimentação de Resseguros por Cedentes "));
}

void TstRelMovResseguro::cedentesPorMoeda()
{
    Abre(vek::test::TestDb::Reference, "01234", QDate(2008, 4, 1),
         MovimentosDoMes("2008-04-01") + QString::fromUtf8(Cedentes));
    // The same report class as in the test before, told by its argument to read the amounts in
    // foreign currency.
    TRptMovResseg rel(MovRessegCedenteMoeda);
    const rpt::Document doc = rel.Documento();
    // The row of an unknown currency is left out.
    QCOMPARE(itemTexts(doc, "dbrssnome"), QStringList{"CEDENTE IGUAL"});
    // One label for one remaining company: the currency belongs to the block and shows up just in
    // this form of the report.
    QCOMPARE(itemTexts(doc, "lblMoeda"), QStringList{"Moeda:"});
    QCOMPARE(itemTexts(doc, "dbMrcPremios"), QStringList{"1.500,50"});
    // Only the presence of a symbol is asked for, since its text comes from the database and not
    // from this fixture.
    QVERIFY(!itemTexts(doc, "dbmoeSimbolo").first().isEmpty());
}

void TstRelMovResseguro::saldosDiarios()
{
    // The added movement of 777 belongs to the account that is not tied. If it were counted, the
    // balances of 3 May and of the days after it would be off by that amount.
    Abre(vek::test::TestDb::WithSample, "05432", QDate(2010, 5, 1), ContasExtras);
    TRptMovContMoedaEstrang rel;
    const rpt::Document doc = rel.Documento();
    QCOMPARE(rel.qrBasico.previewZoom, 120);
    // The tied account only; its days in order, each between its balances.
    QCOMPARE(itemTexts(doc, "dbConta"), QStringList{"Banco do Brasil - Agência: 3180-7 - C/C: 123456-X"});
    QCOMPARE(itemTexts(doc, "dbData"), (QStringList{"03/05/2010", "20/05/2010"}));
    // The month opens with what earlier months left: 1.013.000,50, the closing balance of January
    // in the PDF test.
    QCOMPARE(itemTexts(doc, "lblSaldoAbertura").first(), QString("Saldo de Abertura do Dia: US$ 1.013.000,50"));
    // 1.013.000,50 plus the credit of 5.000,00 less the debit of 1.500,25 gives 1.016.500,25. The
    // next day has to open with the same figure.
    QCOMPARE(itemTexts(doc, "lblSaldoFechamento").first(), QString("Saldo de Fechamento do Dia: US$ 1.016.500,25"));
    QCOMPARE(itemTexts(doc, "lblSaldoAbertura").last(), QString("Saldo de Abertura do Dia: US$ 1.016.500,25"));
    // The kind "C " is a credit in the balance as on its line.
    QCOMPARE(itemTexts(doc, "lblSaldoFechamento").last(), QString("Saldo de Fechamento do Dia: US$ 1.016.500,75"));
    // The first two lines belong to 3 May and the third to 20 May. The last is the kind stored as
    // "C ", which must read "Crédito" like the others.
    QCOMPARE(itemTexts(doc, "dbTipoMov"), (QStringList{"Crédito", "Débito", "Crédito"}));
    QCOMPARE(itemTexts(doc, "dbValor"), (QStringList{"5.000,00", "1.500,25", "0,50"}));
    const rpt::PageItem *dia = doc.pages.first().named("dbData").first();
    // The style is part of the layout: the day is set in italics and underlined, the account in
    // bold.
    QVERIFY(dia->font.italic() && dia->font.underline());
    QVERIFY(doc.pages.first().named("dbConta").first()->font.bold());
}

void TstRelMovResseguro::amostraDezembroEJaneiro()
{
    // 05432 in December 2009: its accepted movements of contract -6.
    Abre(vek::test::TestDb::WithSample, "05432", QDate(2009, 12, 1));
    // Quadros 318 and 321 print the same accepted movements in two layouts, so the same contract
    // numbers and amounts are expected from both.
    for (int q : {318, 321}) {
        const rpt::Document doc = TfrmRelatMovRsg(MembroMovRsg(q)).Documento();
        QCOMPARE(itemTexts(doc, "dbcrsNumero"), (QStringList{"AC-2009/12", "AC-2009/12"}));
        QCOMPARE(itemTexts(doc, "dbactAceites"), (QStringList{"54.000,00", "18.000,00"}));
        // One modality for each of the two rows: in December 2009 the column is visible for 321 as
        // well.
        QCOMPARE(itemTexts(doc, "dbcmpTitulo").size(), 2);
    }
    // 30015 in January 2009: by group, ceded and accepted, and its ceding company.
    Abre(vek::test::TestDb::WithSample, "30015", QDate(2009, 1, 1));
    const rpt::Document cedido = TfrmRelatMovRsg(MembroMovRsg(332)).Documento();
    QCOMPARE(itemTexts(cedido, "dbcrsNumero"), QStringList{"RT-2009/01"});
    QCOMPARE(itemTexts(cedido, "dbcesCessoes"), QStringList{"90.000,00"});
    // The same company and month, read from the accepted movements by group instead of the ceded
    // ones.
    const rpt::Document aceito = TfrmRelatMovRsg(MembroMovRsg(333)).Documento();
    QCOMPARE(itemTexts(aceito, "dbcrsNumero"), QStringList{"AC-2009/01"});
    QCOMPARE(itemTexts(aceito, "dbactAceites"), QStringList{"250.000,00"});
    TRptMovResseg cedentes(MovRessegCedenteLocal);
    const rpt::Document doc = cedentes.Documento();
    QCOMPARE(itemTexts(doc, "dbrssnome"), QStringList{"Seguradora Horizonte S.A."});
    // The ceding company's 250.000,00 equals the accepted movement above; here it is listed by
    // company and not by contract.
    QCOMPARE(itemTexts(doc, "dbMrcPremios"), QStringList{"250.000,00"});
}

void TstRelMovResseguro::escolhidosNoSeletor()
{
    // 325 is always previewed, 133 follows the chooser's button.
    Abre(vek::test::TestDb::WithSample, "30015", QDate(2009, 1, 1));
    vek::test::PreviewRecorder recorder;
    // The members are chosen by the text of their number, and the flag stands for the preview
    // button.
    TfrmRelatorios::ImprimeRelatorios({"325", "133"}, true);
    // Two members are chosen but one document arrives: 133 has no rows for this company and ends
    // in the warning checked next.
    QCOMPARE(recorder.documents.size(), 1);
    QCOMPARE(avisos, QStringList{"Não foram preenchidas informações sobre Quadro 51 - Mapas Demonstrativos - "
                                 "Movimento de Resseguro."});
    QCOMPARE(itemTexts(recorder.documents.first(), "dbrssnome"), QStringList{"Seguradora Horizonte S.A."});

    Abre(vek::test::TestDb::WithSample, "05432", QDate(2010, 5, 1));
    // The recorder lives through both halves of the test, so it is emptied for the count to start
    // again from nothing.
    recorder.documents.clear();
    TfrmRelatorios::ImprimeRelatorios({"133"}, true);
    QCOMPARE(recorder.documents.size(), 1);
    // Eight numbers are listed and eight must be counted, so a member missing from Quadros fails
    // as much as one without the preview flag. The comparison with 0 accepts -1 as well as 1 for
    // true.
    QCOMPARE(ConexaoBase->scalar("SELECT COUNT(*) FROM Quadros WHERE quaID IN (133, 318, 321, 332, 333, 319, 325, 336)"
                                 " AND quaRelatPreview <> 0")
                 .toInt(),
             8);
}

void TstRelMovResseguro::quadro51EQuadro83EmPdf()
{
    QTemporaryDir dir;
    // Clears the shared printer's file name however the test ends, so that no later print goes
    // into this test's folder.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    // Prints one report to its own file and returns the lines of text found there. The file name
    // is set on the printer and also queued as the answer to the save dialog.
    auto imprime = [&](const QString &nome, Procedimento p) {
        const QString arquivo = dir.filePath(nome);
        rpt::currentPrinter().setOutputFileName(arquivo);
        vek::test::DialogScript script;
        script.saveFile(arquivo);
        // False prints without a preview, so the output goes to the file chosen above.
        p(false);
        // QVERIFY2 returns without a value, which the outer function, returning a list, cannot do.
        // Wrapped like this, a failure is recorded and ends just the inner function; the lines are
        // still read and returned.
        [&] { QVERIFY2(script.finished(), qPrintable(script.pending())); }();
        QStringList linhas = vek::test::pdfLines(arquivo);
        // The date and time of printing at the end of a line change with every run, so they are
        // cut off before the comparison.
        return linhas.replaceInStrings(QRegularExpression(" em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"), "");
    };

    Abre(vek::test::TestDb::WithSample, "05432", QDate(2010, 5, 1));
    // An empty result means that the lines were all found in the given order; otherwise it serves
    // as the failure message. A name that wraps shows up as a further line, such as "Residencial
    // Nacional S.A.", which holds the rest of two columns.
    QString falta = vek::test::linesInOrder(
        imprime("q51.pdf", MovRsg<133>),
        {"Empresa: 0543-2 Seguradora Amostra S.A. Ref: 05/2010 Pág: 1",
         "Quadro 51 - Mapas Demonstrativos - Movimento de Resseguro - Repasse",
         "Contrato de Comissão",
         "Ramo Resseguro Resseguradora Modalidade Cessões Recuperações Resseguradora Lucro Corretagem Outros",
         // six amounts at their widest: the texts wrap
         "01 - Compreensivo QP-2010/01 Resseguradora Quota-parte 48.000,00 12.000,00 12.000,00 0,00 1.500,00 0,00",
         "Residencial Nacional S.A.",
         "01 - Compreensivo QP-2010/01 Atlântica Resseguros Quota-parte 32.000,00 8.000,00 8.000,00 0,00 1.000,00 0,00",
         "Residencial S.A."});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));

    // A fresh sample database in another month: the account's first movements are in January 2010,
    // so its first day opens at 0,00.
    Abre(vek::test::TestDb::WithSample, "05432", QDate(2010, 1, 1));
    // The first day adds 1.000.000,00 and 25.000,50 to nothing and closes at 1.025.000,50. The
    // second opens with that, takes off 12.000,00 and closes at 1.013.000,50, the amount with
    // which saldosDiarios begins in May.
    falta = vek::test::linesInOrder(imprime("q83.pdf", ImprimeMovContMoedaEstrang),
                                    {"Empresa: 0543-2 Seguradora Amostra S.A. Ref: 01/2010 Pág: 1",
                                     "Quadro 83 - Movimentação de Conta de Moeda Estrangeira Impresso por 0543-2",
                                     "Vinculada",
                                     "Banco do Brasil - Agência: 3180-7 - C/C: 123456-X",
                                     "04/01/2010 Saldo de Abertura do Dia: US$ 0,00",
                                     "Descrição da Movimentação Tipo Valor - US$",
                                     "Aporte de recursos Crédito 1.000.000,00",
                                     "Recebimento de prêmios de resseguro Crédito 25.000,50",
                                     "Saldo de Fechamento do Dia: US$ 1.025.000,50",
                                     "15/01/2010 Saldo de Abertura do Dia: US$ 1.025.000,50",
                                     "Pagamento de prêmios de resseguro Débito 12.000,00",
                                     "Saldo de Fechamento do Dia: US$ 1.013.000,50"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

// Provides main and runs the slots in the order of their declaration, with init and cleanup around
// each one.
QTEST_MAIN(TstRelMovResseguro)
#include "tst_relmovresseguro.moc"
