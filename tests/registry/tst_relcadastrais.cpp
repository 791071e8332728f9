// The registry reports of quadro 1 on a fixture company: what each driving
// query selects and the texts each report computes, read on the laid-out
// pages; the empty case of every print procedure (message or silence); one
// PDF in portrait and one in landscape read back with pdftotext.

#include "frame/Global.h"
#include "platform/report/Output.h"
#include "platform/sql/Values.h"
#include "registry/RelApoliceEndosso.h"
#include "registry/RelListasCadastrais.h"
#include "registry/RelCadImoveis.h"
#include "registry/RelCadPessoasFJ.h"
#include "registry/RelCadastro.h"
#include "registry/RelContatosPessoas.h"
#include "registry/RelDadosBasicos.h"
#include "registry/RelDependencias.h"
#include "registry/RelDiretores.h"
#include "registry/RelRegioes.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "support/Tool.h"

#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// Company 01234 (an insurer) in 06/2009 with its persons; each test adds the
// rows of its report.
const char *const Empresa = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('01234', 'Seguradora Teste', 2), ('05678', 'Outra', 2);
    INSERT INTO MesesReferencia VALUES ('2003-10-01'), ('2003-11-01'), ('2009-05-01'), ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, entFinsLucrativos, pdeOperSeguros, pdeOperCorretor,
        entDPVAT, aecCodigo, gecCodigo, vinCodigo, entPais, entEndereco, entCidade, ufSigla, entInternet,
        entProcessoDPVAT, entCarta, entDataInicioDPVAT, pdeTipoCapital, pdeQtdAcOrdEmpNacPri, pdePerAcOrdEmpNacPri,
        pdeValorCapitalSocial, pesIDContador, pdeNumRegContador, atnID, dirSeq, entAbRamo, entAbRegiao) VALUES
        ('01234', '2009-06-01', 'Seguradora Teste', '11222333000181', 'C', -1, -1, -1, '001', '00203', 'G', 29,
         'RUA DA QUITANDA, 86', 'RIO DE JANEIRO', 'RJ', 'contato@teste.exemplo', '15414.000001/2005-01', '00001/05',
         '2005-01-01', 'A', 125000, 12.5, 1500000.5, 3, 'RJ-012345/O-8', 3, 0, 'S', 'N'),
        ('01234', '2009-05-01', 'Seguradora Teste', NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
         NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        ('05678', '2009-06-01', 'Outra', NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
         NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial, pesNomeMae, aecCodigo,
        paisID, ufSigla, pesDDD, pesTel, pesEmail) VALUES
        ('01234', '2009-06-01', 0, 'J', '11222333000181', 'SEGURADORA TESTE', NULL, '001', 29, 'RJ', NULL, NULL, NULL),
        ('01234', '2009-06-01', 1, 'F', '52998224725', 'ANA SOUZA', 'MARIA SOUZA', NULL, 29, 'RJ', '21', '5551234',
         'ana@teste.exemplo'),
        ('01234', '2009-06-01', 2, 'f', '11144477735', 'BRUNO LIMA', 'LUCIA LIMA', NULL, 29, 'SP', '11', '5559999', NULL),
        ('01234', '2009-06-01', 3, 'F', '12345678909', 'CARLOS DIAS', NULL, NULL, 29, 'RJ', NULL, NULL, NULL),
        ('01234', '2009-06-01', 4, 'J', NULL, 'ALPHA HOLDINGS LTD.', NULL, '004', 12, NULL, NULL, NULL, NULL);
)";

// The laid-out pages of a report made for the current reference.
template <typename TRel>
rpt::Document paginas()
{
    // The report is built anew on each call, so rows or a reference changed between two calls show
    // up in the second document. ConexaoBase and the reference must already be set. The report is
    // gone once the function returns; callers work on the returned document alone.
    TRel rel;
    return rel.Documento();
}

// The same for the reports described by a list definition: the enum value picks the definition,
// MontaLista builds the report from it, and its pages are returned.
rpt::Document paginasLista(TListaCadastral lista)
{
    return MontaLista(ListaCadastral(lista))->Documento();
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and for data-driven ones around
// each data row. Every run therefore starts with a new database holding only Empresa, and with no
// messages recorded.
class TestRelCadastrais : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nomeMercado();
    void cadastro();
    void cadastroComTermoDeAdesao();
    void administradores_data();
    void administradores();
    void dadosBasicos_data();
    void dadosBasicos();
    void dependencias();
    void ramosEGrupos();
    void listasDeResseguradoras();
    void contatos();
    void apoliceEndosso();
    void regioes();
    void pessoasEImoveis();
    void vazios_data();
    void vazios();
    void pdfs();

private:
    // Owns the database that ConexaoBase points into while a test runs.
    std::unique_ptr<vek::test::TestDb> db;
    // The texts of the messages raised by the reports, in the order they came.
    QStringList avisos;
};

// Prepares the global state the reports read. The database must exist before ConexaoBase can point
// at its connection, and both must be in place before a test builds a report.
void TestRelCadastrais::init()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Empresa);
    ConexaoBase = &db->connection();
    // The usual reference is company 01234, June 2009, market 2. Tests of another month, market or
    // company call this again.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 6, 1), .Mercado = 2});
    avisos.clear();
    // Sends the report messages to avisos, where a test can compare them. The handler captures
    // this object, so cleanup has to remove it.
    DefineAvisoRelatorio([this](const QString &texto, TTipoAviso) { avisos << texto; });
}

// Undoes init in an order that leaves nothing dangling: the message handler first, then the global
// pointer, and the database it pointed into last.
void TestRelCadastrais::cleanup()
{
    DefineAvisoRelatorio(nullptr);
    ConexaoBase = nullptr;
    db.reset();
}

void TestRelCadastrais::nomeMercado()
{
    // The position in the list is the market code. Codes 0, 5 and 9 have no name and must give an
    // empty text.
    const QStringList nomes{"", "Previdência", "Seguros", "Resseguradora Local", "Resseguradora Admitida", "",
                            "Capitalização", "Resseguradora Eventual", "Corretores de Resseguro", ""};
    for (int mercado = 0; mercado < nomes.size(); ++mercado)
        QCOMPARE(NomeMercadoCadastro(mercado), nomes.at(mercado));
}

void TestRelCadastrais::cadastro()
{
    const rpt::Document doc = paginas<TRptCadastro>();
    QCOMPARE(doc.pageCount(), 1);
    const rpt::Page &p = doc.pages.first();
    QCOMPARE(p.text("lblTitulo"), QString("Quadro 1 - Dados Cadastrais - Cadastro"));
    // The company code is printed with its last digit set apart: 01234 becomes 0123-4.
    QCOMPARE(p.text("lblEntCodigoPrinc"), QString("0123-4"));
    QCOMPARE(p.text("dbCNPJ"), QString("11.222.333/0001-81"));
    QCOMPARE(p.text("dbentEndereco"), QString("RUA DA QUITANDA, 86"));
    // From here on several texts come from lookups and not from the row itself: country 29 prints
    // as "Brasil", group 00203 as "Grupo Segurador Beta", activity 001 as "Seguros" and link G by
    // its description.
    QCOMPARE(p.text("dbpaisNome"), QString("Brasil"));
    QCOMPARE(p.text("dbentInternet"), QString("contato@teste.exemplo"));
    QCOMPARE(p.text("lblMercado"), QString("Seguros"));
    QCOMPARE(p.text("dbFinsLucrativos"), QString("Com"));
    QCOMPARE(p.text("dbgecNome"), QString("Grupo Segurador Beta"));
    QCOMPARE(p.text("dbaecNome"), QString("Seguros"));
    QCOMPARE(p.text("dbVinDescricao"), QString("Ligada a grupo segurador"));
    // Flags are stored as -1 for yes. The fixture gives no value for the previdência flag, and it
    // prints "Não".
    QCOMPARE(p.text("dboperSeguros"), QString("Sim"));
    QCOMPARE(p.text("dboperPreviden"), QString("Não"));
    QCOMPARE(p.text("dboperCorret"), QString("Sim"));
    QCOMPARE(p.text("dbdpvat"), QString("Sim"));
    // The process field holds an ordinary number and not the text of the adhesion term, so the
    // answer is "Não" and the process and letter items stay on the page.
    QCOMPARE(p.text("dbtermo"), QString("Não"));
    QCOMPARE(p.text("dbentProcessoDPVAT"), QString("15414.000001/2005-01"));
    QCOMPARE(p.text("dbentCarta"), QString("00001/05"));
    QCOMPARE(p.text("dbentDataInicioDPVAT"), QString("01/01/2005"));
    QVERIFY(p.item("lblentProcessoDPVAT"));

    // Another market, no profit column, no link: the labels follow.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 6, 1), .Mercado = 5});
    // Without a group code the lookup finds nothing, and the company must still get its page with
    // that text blank.
    db->exec("UPDATE Entidades SET entFinsLucrativos = NULL, gecCodigo = NULL WHERE entCodigo = '01234'");
    const rpt::Page q = paginas<TRptCadastro>().pages.first();
    // Market 5 has no name, as nomeMercado checks, so the label is empty.
    QCOMPARE(q.text("lblMercado"), QString());
    QCOMPARE(q.text("dbFinsLucrativos"), QString());
    QCOMPARE(q.text("dbgecNome"), QString());
    QCOMPARE(q.text("lblNatureza"), QString("Natureza: "));
}

void TestRelCadastrais::cadastroComTermoDeAdesao()
{
    // The stored text has a blank at each end and must still be recognised as the adhesion term.
    db->exec("UPDATE Entidades SET entProcessoDPVAT = ' TERMO DE ADESÃO AO CONVÊNIO ' WHERE entCodigo = '01234'");
    const rpt::Page p = paginas<TRptCadastro>().pages.first();
    QCOMPARE(p.text("dbtermo"), QString("Sim"));
    // With the term the process and letter items are left off the page, labels included, and not
    // printed blank; item() then gives null.
    for (const char *nome : {"lblentProcessoDPVAT", "dbentProcessoDPVAT", "lblentCarta", "dbentCarta"})
        QVERIFY2(!p.item(nome), nome);
    QVERIFY(TermoAdesaoDPVAT("TERMO DE ADESÃO AO CONVÊNIO"));
    // The comparison respects case: the same words in lower case are not the term.
    QVERIFY(!TermoAdesaoDPVAT("termo de adesão ao convênio"));
}

void TestRelCadastrais::administradores_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QStringList>("cargos");
    // Carlos's position is typed before 11/2003 and taken from the catalogue
    // from then on; Ana has neither an organ nor a catalogue position.
    QTest::newRow("10/2003") << QDate(2003, 10, 1) << QStringList{"DIRETORA", "PRESIDENTE"};
    // The positions follow the printing order, Ana before Carlos. Ana's row still stores the typed
    // "DIRETORA", but from this month on it is ignored, and without a catalogue code her position
    // is blank.
    QTest::newRow("11/2003") << QDate(2003, 11, 1) << QStringList{"", "Diretor-Presidente"};
}

void TestRelCadastrais::administradores()
{
    QFETCH(QDate, mes);
    QFETCH(QStringList, cargos);
    // The month goes into the SQL as text, and a single arg() call replaces every %1 in the
    // script.
    const QString m = vek::sql::dateToSql(mes);
    // The fixture has no company, person or director rows for the two months of 2003, so the test
    // adds them. Carlos gets dirSeq 0 and Ana 1, the reverse of the printed order, which shows
    // that the list is sorted by name and not by sequence.
    db->exec(QString("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '%1', 'Seguradora Teste');"
                     "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial) VALUES "
                     "  ('01234', '%1', 1, 'F', '52998224725', 'ANA SOUZA'), ('01234', '%1', 3, 'F', '12345678909', 'CARLOS DIAS');"
                     "INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, cgsID, orgCodigo, dirCargo, dirprocesso, "
                     "  dirInicioMandato, dircarta, dirtipohomologacao, dirHomologado) VALUES "
                     "  ('01234', '%1', 0, 3, 3, 'D', 'PRESIDENTE', '15414.000002/2003-01', '2003-04-30', '00002/03', "
                     "   'ELEIÇÃO', 'Sim'),"
                     "  ('01234', '%1', 1, 1, NULL, NULL, 'DIRETORA', NULL, NULL, NULL, NULL, 'Não');")
                 .arg(m));
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = mes, .Mercado = 2});
    const rpt::Document antigo = paginas<TRptAdministr>();
    QCOMPARE(antigo.pages.first().orientation, rpt::Orientation::Landscape);
    QCOMPARE(antigo.pages.first().text("lblTitulo"), QString("Quadro 1- Dados Cadastrais -  Administradores"));
    QCOMPARE(itemTexts(antigo, "dbDIRNOME"), QStringList({"ANA SOUZA", "CARLOS DIAS"}));
    QCOMPARE(itemTexts(antigo, "dbCPF"), QStringList({"529.982.247-25", "123.456.789-09"}));
    QCOMPARE(itemTexts(antigo, "dbCargo"), cargos);
    // Ana has no organ code. She must still be listed, with a blank, so the organ lookup may not
    // drop directors without one.
    QCOMPARE(itemTexts(antigo, "dbORGNOME"), QStringList({"", "Diretoria"}));
    QCOMPARE(itemTexts(antigo, "dbdircarta"), QStringList({"", "00002/03"}));
    QCOMPARE(itemTexts(antigo, "dbdirtipohomologacao"), QStringList({"", "ELEIÇÃO"}));
    QCOMPARE(itemTexts(antigo, "dbdirInicioMandato"), QStringList({"", "30/04/2003"}));
    // The two layouts differ in their columns: this one prints the letter and not the
    // homologation, TRptAdministr2 the reverse.
    QVERIFY(itemTexts(antigo, "lbldirhomologado").isEmpty());

    const rpt::Document novo = paginas<TRptAdministr2>();
    QCOMPARE(itemTexts(novo, "dbCargo"), cargos);
    // The label belongs to the repeated part of the layout, so it appears once for each of the two
    // directors.
    QCOMPARE(itemTexts(novo, "lbldirhomologado"), QStringList(2, "Homologado?"));
    QCOMPARE(itemTexts(novo, "dbdirhomologado"), QStringList({"Não", "Sim"}));
    QVERIFY(itemTexts(novo, "lbldircarta").isEmpty());
}

void TestRelCadastrais::dadosBasicos_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("abertura");
    QTest::addColumn<QString>("textoTipo");
    QTest::addColumn<QString>("textoAbertura");
    QTest::newRow("aberto, sim") << "A" << "S" << "ABERTO" << "SIM";
    QTest::newRow("fechado, não") << "F" << "N" << "FECHADO" << "NÃO";
    // A capital type other than A or F and an empty opening flag both print as blank; neither
    // falls back to one of the known texts.
    QTest::newRow("outros") << "X" << "" << "" << "";
}

void TestRelCadastrais::dadosBasicos()
{
    QFETCH(QString, tipo);
    QFETCH(QString, abertura);
    QFETCH(QString, textoTipo);
    QFETCH(QString, textoAbertura);
    // The company row points at director 0. Adding that director here means that the relations
    // officer is absent from the June page because of the month and not for want of data.
    db->exec(QString("UPDATE Entidades SET pdeTipoCapital = '%1', entAbRamo = '%2' WHERE entCodigo = '01234';"
                     "INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID) VALUES ('01234', '2009-06-01', 0, 2);")
                 .arg(tipo, abertura));
    const rpt::Page p = paginas<TRptDadosBasicos>().pages.first();
    QCOMPARE(p.text("dbTipoCapital"), textoTipo);
    QCOMPARE(p.text("dbAbRamo"), textoAbertura);
    // Comes from the fixture's 'N' in every data row; the tested value goes only into entAbRamo.
    QCOMPARE(p.text("dbAbRegiao"), QString("NÃO"));
    QCOMPARE(p.text("dbAtoNormativo"), QString("Portaria do órgão regulador"));
    // Each kind of number has its own format: quantities without decimals (125000 gives 125.000),
    // percentages with three (12.5 gives 12,500%) and amounts with two (1500000.5 gives
    // 1.500.000,50).
    QCOMPARE(p.text("dbQtdAcOrdEmpNacPri"), QString("125.000"));
    QCOMPARE(p.text("dbPerAcOrdEmpNacPri"), QString("12,500%"));
    // The fixture sets no value for this percentage, and it prints as blank, not as zero.
    QCOMPARE(p.text("dbPerAcPrefEmpEstr"), QString());
    QCOMPARE(p.text("dbpdeValorCapitalSocial"), QString("1.500.000,50"));
    // The accountant's name is found through pesIDContador: person 3 of the same company and month
    // is Carlos.
    QCOMPARE(p.text("dbNOMECONTADOR"), QString("CARLOS DIAS"));
    QCOMPARE(p.text("dbpdeNumRegContador"), QString("RJ-012345/O-8"));
    QCOMPARE(p.text("dbNOMEAUDITOR"), QString());
    QVERIFY(!p.item("dbPDENOMEDIRREL")); // the relations officer belongs to the months before 11/2003

    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2003, 10, 1), .Mercado = 2});
    // Rows are kept per month, so October needs its own company, person and director. The name is
    // reached in two steps: dirSeq 0 of the company leads to director 0, whose pesID 2 is the
    // person "BRUNO".
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, dirSeq) VALUES ('01234', '2003-10-01', 'S', 0);"
             "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial) VALUES ('01234', '2003-10-01', 2, 'BRUNO');"
             "INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID) VALUES ('01234', '2003-10-01', 0, 2);");
    QCOMPARE(paginas<TRptDadosBasicos>().pages.first().text("dbPDENOMEDIRREL"), QString("BRUNO"));
}

void TestRelCadastrais::dependencias()
{
    // The sequence numbers differ from the expected order on purpose of the sort check, and the
    // May row must not reach a report for June.
    db->exec(R"(INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome, depCGC, tdpCodigo, depExterior,
                    depAlteracao, depGerente) VALUES
        ('01234', '2009-06-01', 0, 'SUCURSAL SUL', '11222333000262', 'S', 0, 'I', 'PEDRO'),
        ('01234', '2009-06-01', 1, 'ESCRITÓRIO LISBOA', NULL, 'E', -1, 'E', NULL),
        ('01234', '2009-06-01', 2, 'AGÊNCIA CENTRO', NULL, 'S', 0, NULL, NULL),
        ('01234', '2009-05-01', 0, 'DE MAIO', NULL, 'S', 0, NULL, NULL);)");
    const rpt::Document doc = paginas<TRptDependencias>();
    // By the type's description, then by name.
    QCOMPARE(itemTexts(doc, "dbdepNome"), QStringList({"ESCRITÓRIO LISBOA", "AGÊNCIA CENTRO", "SUCURSAL SUL"}));
    // itemTexts gives one entry per printed row, blanks included, so the same position in each of
    // these lists is the same dependency.
    QCOMPARE(itemTexts(doc, "dbtdpDescricao"), QStringList({"Escritório", "Sucursal", "Sucursal"}));
    // The stored letter decides the text: 'I' is an installation, 'E' a closure, and null prints
    // as blank.
    QCOMPARE(itemTexts(doc, "dbOcorrencia"), QStringList({"ENCERRAMENTO", "", "INSTALAÇÃO"}));
    QCOMPARE(itemTexts(doc, "dbExterior"), QStringList({"Sim", "Não", "Não"}));
    QCOMPARE(itemTexts(doc, "dbCNPJCPF"), QStringList({"", "", "11.222.333/0002-62"}));
    QCOMPARE(itemTexts(doc, "dbdepGerente"), QStringList({"", "", "PEDRO"}));
}

void TestRelCadastrais::ramosEGrupos()
{
    // Line 14 in two groups prints once; line 77 is out of force in the month.
    db->exec(R"(INSERT INTO GruposRamos (graCodigo, graNome) VALUES ('91', 'G1'), ('92', 'G2');
        INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
            ('14', '91', 'INCÊNDIO', '2000-01-01', '2100-01-01'), ('14', '92', 'INCÊNDIO II', '2000-01-01', '2100-01-01'),
            ('31', '91', 'AUTOMÓVEL', '2000-01-01', '2100-01-01'), ('77', '91', 'EXTINTO', '2000-01-01', '2009-05-01');
        INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
            ('01234', '2009-06-01', '14', '91'), ('01234', '2009-06-01', '31', '91'), ('01234', '2009-06-01', '77', '91');
        INSERT INTO GruposResseguros (grrCodigo, grrNome) VALUES ('R1', 'PATRIMONIAL'), ('R2', 'AUTOMÓVEL');
        INSERT INTO GruposOperacao (ENTCODIGO, MRFMESANO, GRRCODIGO) VALUES ('01234', '2009-06-01', 'R1'),
            ('01234', '2009-06-01', 'R2'), ('05678', '2009-06-01', 'R1');)");
    const rpt::Document ramos = paginasLista(TListaCadastral::RamosOpera);
    QCOMPARE(ramos.pages.first().text("lblTitulo"), QString("Quadro 1 - Dados Cadastrais Ramos em que opera"));
    QCOMPARE(itemTexts(ramos, "dbramNome"), QStringList({"AUTOMÓVEL", "INCÊNDIO"}));
    QCOMPARE(itemTexts(ramos, "dbramCodigo"), QStringList({"31", "14"}));
    // Here the label is a column heading and appears once on the page, not once per row.
    QCOMPARE(itemTexts(ramos, "lblramNome"), QStringList{"Nome do Ramo de Seguro"});
    const rpt::Document grupos = paginasLista(TListaCadastral::GruposOpera);
    // Sorted by name, which puts R2 before R1. The R1 row of company 05678 must not make
    // "PATRIMONIAL" appear twice.
    QCOMPARE(itemTexts(grupos, "dbgrrNome"), QStringList({"AUTOMÓVEL", "PATRIMONIAL"}));
    QCOMPARE(itemTexts(grupos, "lblgrrCodigo"), QStringList{"Grupo de Resseguro"});
}

void TestRelCadastrais::listasDeResseguradoras()
{
    // The rating rows are copied from TiposRating, so each rating is paired with the agency it has
    // in the catalogue. The accounts, addresses and policies are inserted in the reverse of the
    // order expected on paper, to show that the sequence columns do not decide it.
    db->exec(R"(INSERT INTO RatingRessegAdmitidas (entCodigo, mrfMesAno, rraSeq, rraRating, rraAgenciaRating)
            SELECT '01234', '2009-06-01', T.ratID, T.ratID, T.agrID FROM TiposRating T WHERE T.ratID IN (1, 4);
        INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeInstBancaria, cmeAgencia, cmeNumConta,
            cmeSaldoMinimo, cmeVinculadoKervo) VALUES ('01234', '2009-06-01', 0, 3, '001', '123-4', 5000000, -1),
            ('01234', '2009-06-01', 1, 1, '002', '999-9', 1000000, 0);
        INSERT INTO Representacao (entCodigo, mrfMesAno, repSeq, repRua, repCidade, repPais, repDDD, repEmail) VALUES
            ('01234', '2009-06-01', 0, 'RUA B', 'SÃO PAULO', 29, 11, 'b@x.exemplo'),
            ('01234', '2009-06-01', 1, 'AVENIDA A', 'HAMILTON', 12, NULL, NULL);
        INSERT INTO ApoliceResponsabilidadeCivil (entCodigo, mrfMesAno, arcSeq, arcNumero, arcSeguradora,
            arcValorSegurado, arcFranquia, arcVigenciaIni, arcVigenciaFim) VALUES
            ('01234', '2009-06-01', 0, '2009-77', 2, 1234567.891, 5000, '2009-01-01', '2009-12-31'),
            ('01234', '2009-06-01', 1, '2008-10', 1, 10, NULL, NULL, NULL);)");
    const rpt::Document rating = paginasLista(TListaCadastral::Rating);
    QCOMPARE(itemTexts(rating, "dbagrNome"), QStringList({"Agência de Classificação Leste", "Agência de Classificação Norte"}));
    QCOMPARE(itemTexts(rating, "dbratDescricao"), QStringList({"Aa3", "AAA"}));
    QCOMPARE(itemTexts(rating, "lblratDescricao"), QStringList{"Rating:"});

    const rpt::Document contas = paginasLista(TListaCadastral::ContasMoedaEstrangeira);
    // The account of bank 1 comes first although its cmeSeq is 1 and the other's is 0. The stored
    // bank code is replaced by the bank's name.
    QCOMPARE(itemTexts(contas, "dbinstBancariaStr"), QStringList({"Banco do Brasil", "Caixa Econômica Federal"}));
    QCOMPARE(itemTexts(contas, "dbcmeSaldoMinimo"), QStringList({"1.000.000,00", "5.000.000,00"}));
    // -1 prints as "Sim" and 0 as "Não"; the account with bank 1 is the one that is not linked.
    QCOMPARE(itemTexts(contas, "dbVinculadoStr"), QStringList({"Não", "Sim"}));
    QCOMPARE(itemTexts(contas, "lblVinculadoStr"), QStringList{"VINCULADO À KERVO"});

    const rpt::Document rep = paginasLista(TListaCadastral::Representacao);
    // This list is laid out in landscape, so the orientation has to come from the list's own
    // definition.
    QCOMPARE(rep.pages.first().orientation, rpt::Orientation::Landscape);
    QCOMPARE(itemTexts(rep, "dbrepRua"), QStringList({"AVENIDA A", "RUA B"}));
    QCOMPARE(itemTexts(rep, "dbpaisNome"), QStringList({"Bermudas", "Brasil"}));
    // An absent area code stays blank and does not become 0.
    QCOMPARE(itemTexts(rep, "dbrepDDD"), QStringList({"", "11"}));

    const rpt::Document rc = paginasLista(TListaCadastral::ApoliceResponsabilidadeCivil);
    QCOMPARE(itemTexts(rc, "dbarcNumero"), QStringList({"2008-10", "2009-77"}));
    // The insurer is stored as a code: 1 and 2 print as the names of the two companies.
    QCOMPARE(itemTexts(rc, "dbSeguradoraStr"), QStringList({"Companhia de Seguros Exemplo", "Seguradora Modelo"}));
    // Amounts are cut to two decimals with the thousands separated: 1234567.891 prints as
    // 1.234.567,89.
    QCOMPARE(itemTexts(rc, "dbarcValorSegurado"), QStringList({"10,00", "1.234.567,89"}));
    // The policy without a deductible prints a blank, not 0,00; its null end date below is treated
    // the same way.
    QCOMPARE(itemTexts(rc, "dbarcFranquia"), QStringList({"", "5.000,00"}));
    QCOMPARE(itemTexts(rc, "dbarcVigenciaFim"), QStringList({"", "31/12/2009"}));
}

void TestRelCadastrais::contatos()
{
    // Kind 2 ended in 01/2006 and kind 9 ends in the reference month: neither prints.
    db->exec(R"(INSERT INTO TiposContatos (tpcID, tpcDescricao, tpcInicioVigencia, tpcFimVigencia, tpcUFObrigatoria)
            VALUES (9, 'ACABA EM JUNHO', '2001-01-01', '2009-06-01', 0);
        INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla) VALUES
            ('01234', '2009-06-01', 1, 3, 'SP'), ('01234', '2009-06-01', 1, 3, 'RJ'), ('01234', '2009-06-01', 2, 3, 'RJ'),
            ('01234', '2009-06-01', 2, 5, 'RJ'), ('01234', '2009-06-01', 1, 2, 'RJ'), ('01234', '2009-06-01', 1, 9, 'RJ');)");
    const rpt::Document doc = paginas<TRptContatosPessoas>();
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Q1 - Dados Cadastrais - Pessoas de Contato "));
    // The kinds are the group headings, in the order of their descriptions: kind 5 comes before
    // kind 3.
    QCOMPARE(itemTexts(doc, "dbtpcDescricao"),
             QStringList({"DIRETOR RESPONSÁVEL POR RELAÇÕES COM A KERVO", "NOME ATENDIMENTO DUNAL"}));
    // The first name is Bruno under kind 5. The other three belong to kind 3, sorted by name and
    // then by state, so Ana's RJ contact precedes her SP one although SP was inserted first.
    QCOMPARE(itemTexts(doc, "dbpesRazaoSocial"), QStringList({"BRUNO LIMA", "ANA SOUZA", "ANA SOUZA", "BRUNO LIMA"}));
    // The state only under the kind that requires it.
    QCOMPARE(itemTexts(doc, "dbUFSigla"), QStringList({"RJ", "SP", "RJ"}));
    // The label is left out together with the state: four contacts, but three labels. Positions in
    // the state list are therefore one behind those in the name list.
    QCOMPARE(itemTexts(doc, "lblUFSigla").size(), 3);
    // The first contact is Bruno under kind 5, so this is his CPF; position 1 in the telephone
    // check below is Ana.
    QCOMPARE(itemTexts(doc, "dbCPF").first(), QString("111.444.777-35"));
    QCOMPARE(itemTexts(doc, "dbpesNomeMae").first(), QString("LUCIA LIMA"));
    QCOMPARE(itemTexts(doc, "dbpesTel").at(1), QString("5551234"));
}

void TestRelCadastrais::apoliceEndosso()
{
    // The endorsement key's second component is missing: the key still prints.
    db->exec(R"(INSERT INTO ChaveApolice (entcodigo, mrfmesano, chpTipoReg, ccaid1, ccaid2, ccaid3, ccaid4, ccaid5,
            ccaid6, Obs) VALUES
        ('01234', '2009-06-01', 1, 1, NULL, 3, 4, 8, 6, 'Apólice e endosso.'),
        ('01234', '2009-06-01', 0, 1, 2, 3, 4, 7, NULL, 'Uma regra longa o bastante para ocupar mais de uma linha do relatório, pois a observação é um texto livre que o usuário escreve sem limite e que o relatório quebra em linhas.');)");
    const rpt::Document doc = paginas<TRptRelApoliceEndosso>();
    // The page of kind 0, the policy, comes first, although its row was inserted after that of
    // kind 1, the endorsement.
    QCOMPARE(doc.pageCount(), 2); // one page per kind
    const rpt::Page &apolice = doc.pages.at(0);
    QCOMPARE(apolice.text("dbdescricao"), QString("Apólice"));
    QCOMPARE(apolice.text("dbValor1"), QString("Ramo"));
    // Each component is stored as a code and printed as its text: in this key 1 gives "Ramo" and 7
    // gives "Não Aplicável".
    QCOMPARE(apolice.text("dbValor5"), QString("Não Aplicável"));
    // The policy key has no sixth component, so even the label "6:" is left off. The endorsement
    // page has one and prints both items.
    QVERIFY(!apolice.item("lblValor6"));
    // The long observation must be broken into several lines; one line would mean that the text
    // runs past its box.
    QVERIFY(apolice.item("dbObs")->lines.size() > 1);
    const rpt::Page &endosso = doc.pages.at(1);
    QCOMPARE(endosso.text("dbdescricao"), QString("Endosso"));
    // The component is null and prints as blank, while the later ones keep their own places: the
    // fifth is still in dbValor5.
    QCOMPARE(endosso.text("dbValor2"), QString());
    QCOMPARE(endosso.text("dbValor5"), QString("Número do Endosso"));
    QCOMPARE(endosso.text("lblValor6"), QString("6:"));
    QCOMPARE(endosso.text("dbValor6"), QString("Dígito Verificador"));
    QCOMPARE(endosso.text("dbObs"), QString("Apólice e endosso."));
}

void TestRelCadastrais::regioes()
{
    // Regions 2 and 8 are set in the June row. The May row has another process number, so reading
    // the wrong month would show.
    db->exec("INSERT INTO Regioes (entcodigo, mrfmesano, rgoID, rgoNumProcesso, rgoRegiao2, rgoRegiao8) VALUES "
             "('01234', '2009-06-01', 7, '15414.000555/2006-70', -1, -1), ('01234', '2009-05-01', 6, 'MAIO', -1, 0)");
    // Kept in a variable, unlike in the other tests, because the report's own query is inspected
    // before the pages are made.
    TRptRegioes rel;
    QCOMPARE(rel.qryDados.recordCount(), 1); // the month's row alone, whatever months the company has
    const rpt::Page p = rel.Documento().pages.first();
    QCOMPARE(p.text("dbrgoNumProcesso"), QString("15414.000555/2006-70"));
    QCOMPARE(p.text("lblRegiao8"), QString("REGIÃO 8"));
    for (int i = 1; i <= 8; ++i) {
        const rpt::PageItem *caixa = p.item(QString("shpRegiao%1").arg(i));
        // The pointer is used on the next line, so a box that is not on the page has to stop the
        // test here.
        QVERIFY(caixa);
        // A region's box is filled black when the company works there and white otherwise. The
        // regions to which the insert gives no value must come out white too.
        QCOMPARE(caixa->brush.color(), QColor(i == 2 || i == 8 ? Qt::black : Qt::white));
    }
}

void TestRelCadastrais::pessoasEImoveis()
{
    const rpt::Document pessoas = paginas<TRptCadastroPessosFisicasJuridicas>();
    // By nature, then name; the company itself is a person too.
    QCOMPARE(itemTexts(pessoas, "dbpesRazaoSocial"),
             QStringList({"ANA SOUZA", "BRUNO LIMA", "CARLOS DIAS", "ALPHA HOLDINGS LTD.", "SEGURADORA TESTE"}));
    // Bruno's nature is stored as a lower-case 'f'. It must read as "Física" and sort together
    // with the upper-case ones, which puts him between Ana and Carlos.
    QCOMPARE(itemTexts(pessoas, "dbFisJurid"), QStringList({"Física", "Física", "Física", "Jurídica", "Jurídica"}));
    // CPF and CNPJ numbers each get their own mask, and the company without a number prints a
    // blank.
    QCOMPARE(itemTexts(pessoas, "dbCNPJCGCFormat"),
             QStringList({"529.982.247-25", "111.444.777-35", "123.456.789-09", "", "11.222.333/0001-81"}));
    // Position 3 is ALPHA HOLDINGS: country 12 is "Bermudas" and activity 004 is "Resseguros".
    QCOMPARE(itemTexts(pessoas, "dbpaisNome").at(3), QString("Bermudas"));
    QCOMPARE(itemTexts(pessoas, "dbaecNome").at(3), QString("Resseguros"));
    // The column heading is made of two labels, one for each line, and is printed once.
    QCOMPARE(itemTexts(pessoas, "lblFisJurid"), QStringList{"Tipo de"});
    QCOMPARE(itemTexts(pessoas, "lblPessoa"), QStringList{"Pessoa"});

    // Properties belong to the company in every month.
    db->exec("INSERT INTO Imoveis (entCodigo, imoCodigo, ufSigla, imoRGI, imoEndereco, imoValorM2, imoDataAquisicao, "
             "imoCartorio) VALUES ('01234', 1, 'RJ', '12345', 'RUA A, 1', 850.5, '1998-07-01', '2º OFÍCIO'), "
             "('05678', 1, 'SP', '999', 'DA OUTRA', NULL, NULL, NULL)");
    const rpt::Document imoveis = paginas<TRptCadImoveis>();
    QCOMPARE(imoveis.pages.first().text("lblTitulo"), QString("Cadastro de Imóveis"));
    // Only the property of 01234 is listed; the one of 05678 has the same imoCodigo, so the
    // company has to be part of the filter.
    QCOMPARE(itemTexts(imoveis, "dbimoEndereco"), QStringList{"RUA A, 1"});
    QCOMPARE(itemTexts(imoveis, "dbimoRGI"), QStringList{"12345"});
    QCOMPARE(itemTexts(imoveis, "dbimoValorM2"), QStringList{"850,50"});
    QCOMPARE(itemTexts(imoveis, "dbimoDataAquisicao"), QStringList{"01/07/1998"});
    QCOMPARE(itemTexts(imoveis, "lblimoValorM2"), QStringList{"Metragem:"});
}

void TestRelCadastrais::vazios_data()
{
    // The print procedures travel through the data table as void pointers, a type that QFETCH can
    // handle without registration. vazios casts them back.
    QTest::addColumn<void *>("imprime");
    QTest::addColumn<QString>("aviso");
    // The common start of the messages. The ends differ in punctuation and are compared exactly as
    // written.
    const QString q1 = "Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - ";
    // Accepts only procedures of the form void(bool), so the cast back in vazios names the type
    // that was put in.
    auto linha = [](const char *nome, void (*imprime)(bool), const QString &aviso) {
        QTest::newRow(nome) << reinterpret_cast<void *>(imprime) << aviso;
    };
    linha("cadastro", ImprimeCadastro, q1 + "Cadastro/Operações.");
    // An empty text means that the procedure must stay silent when there is nothing to print.
    linha("administradores", ImprimeAdministr, "");
    linha("administradores 2", ImprimeAdministr2, "");
    linha("dados básicos", ImprimeDadosBasicos, q1 + "Dados Básicos.");
    linha("dependências", ImprimeDependencias, q1 + "Dependências.");
    linha("ramos", ImprimeRamosOpera, q1 + "Ramos em que opera.");
    linha("grupos", ImprimeGruposOpera, q1 + "Grupo em que opera.");
    linha("contatos", ImprimeContatosPessoas, "");
    linha("apólice", ImprimeRelApoliceEndosso, q1 + "Apólice /Endosso");
    linha("regiões", ImprimeRegioes, q1 + "Regiões.");
    linha("rating", ImprimeRating, q1 + "Rating.");
    linha("contas", ImprimeContasMoedaEstrangeira, q1 + "Contas Moeda Estrangeira.");
    linha("representação", ImprimeRepresentacao, q1 + "Representação.");
    linha("responsabilidade civil", ImprimeApoliceResponsabilidadeCivil, q1 + "Apólice de Responsabilidade Civil.");
    linha("imóveis", ImprimeCadImoveis, "");
    linha("pessoas", ImprimeCadastroPessosFisicasJuridicas, "");
}

// The other company has nothing of quadro 1 (not even a header row in 2009-05
// for the headed reports): each procedure shows its message or nothing, and prints nothing.
void TestRelCadastrais::vazios()
{
    QFETCH(void *, imprime);
    QFETCH(QString, aviso);
    // The fixture has 05678 in June only, so in May not even the company row is found.
    vek::test::FixaReferencia({.Empresa = "05678", .MesAno = QDate(2009, 5, 1), .Mercado = 2});
    // Has to exist before the procedure runs in order to catch a preview it might open.
    vek::test::PreviewRecorder recorder;
    // Cast back to the exact type stored by linha; calling through any other function type would
    // be undefined.
    reinterpret_cast<void (*)(bool)>(imprime)(true);
    // Exactly one message is expected, or none at all, so a message shown twice would fail as
    // well.
    QCOMPARE(avisos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
    QVERIFY(recorder.documents.isEmpty());
}

void TestRelCadastrais::pdfs()
{
    db->exec("INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, cgsID, orgCodigo, dirHomologado) VALUES "
             "('01234', '2009-06-01', 0, 3, 4, 'D', 'Sim')");
    QTemporaryDir dir;
    // Declared after dir, so it runs before the directory is removed, and also when a check fails
    // and leaves the function early. The printer is shared, so its file name must not stay set for
    // later code.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    // A file name ending in .pdf makes QPrinter write a PDF, so a job sent to the printer itself
    // ends in the temporary directory.
    rpt::currentPrinter().setOutputFileName(dir.filePath("impressos.pdf"));
    {
        vek::test::DialogScript script;
        // The answers are given in the order of the two calls below: the first save dialog gets
        // cadastro.pdf and the second administradores.pdf.
        script.saveFile(dir.filePath("cadastro.pdf")).saveFile(dir.filePath("administradores.pdf"));
        // With false the report does not go to the preview that the empty cases ask for; here it
        // ends in the save dialog answered by the script.
        ImprimeCadastro(false);
        ImprimeAdministr2(false);
        // Every scripted answer must have been used; if a dialog did not appear, the text lists
        // what is still waiting.
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Both reports have rows, so neither may raise its "not filled in" message.
    QVERIFY(avisos.isEmpty());

    const QString cadastro = vek::test::pdfText(dir.filePath("cadastro.pdf"));
    QVERIFY2(cadastro.contains("Quadro 1 - Dados Cadastrais - Cadastro"), qPrintable(cadastro));
    QVERIFY(cadastro.contains("11.222.333/0001-81"));
    QVERIFY(cadastro.contains("Operou com previdência (planos bloqueados)?"));
    QVERIFY(cadastro.contains("Grupo Segurador Beta"));
    const QString administradores = vek::test::pdfText(dir.filePath("administradores.pdf"));
    QVERIFY2(administradores.contains("CARLOS DIAS"), qPrintable(administradores));
    QVERIFY(administradores.contains("Homologado?"));
    QVERIFY(administradores.contains("123.456.789-09"));

    // Portrait A4 and landscape A4 pages, as pdfinfo reads them (points).
    auto tamanho = [&dir](const char *arquivo) {
        const vek::test::ToolRun r = vek::test::runTool("pdfinfo", {dir.filePath(arquivo)}, {}, 30000);
        for (const QString &linha : QString::fromUtf8(r.out).split('\n'))
            if (linha.startsWith("Page size:"))
                return linha.section(':', 1).simplified();
        return QString("pdfinfo failed: ") + QString::fromUtf8(r.err);
    };
    QVERIFY2(tamanho("cadastro.pdf").startsWith("595 x 842"), qPrintable(tamanho("cadastro.pdf")));
    // The landscape report was printed right after the portrait one on the same printer, so the
    // swapped sizes also show that each document brings its own orientation.
    QVERIFY2(tamanho("administradores.pdf").startsWith("842 x 595"), qPrintable(tamanho("administradores.pdf")));
}

// The reports use the printer, a preview and dialogs, so this test needs the main with a full GUI
// application.
QTEST_MAIN(TestRelCadastrais)
#include "tst_relcadastrais.moc"
