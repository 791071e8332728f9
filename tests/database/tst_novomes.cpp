// Opening a month: the month typed, the month copied from, the rows the
// opening writes, the copy options and their rules, and every copy, on
// fixture databases.

#include "database/NovoMes.h"
#include "database/NovoMesCopias.h"
#include "frame/Global.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "support/BaseDanificada.h"
#include "support/Conteudo.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// The two months most tests share: Maio is copied from and Junho is opened. The SQL texts spell
// the same dates as '2009-05-01' and '2009-06-01', so a change here has to be made there as well.
const QDate Maio(2009, 5, 1), Junho(2009, 6, 1);

// The company 01234 (an insurer) with its month 05/2009: the company row,
// its own person and a row or two in every table an option copies. Rows
// meant to stay behind say so.
const char *const MesCompleto = R"(
    INSERT INTO MesesReferencia VALUES ('2009-05-01');
    INSERT INTO ListaEntidades (entCodigo, ENTNOME, entCGC) VALUES ('01234', 'Seguradora Atlântica', '11444777000161');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, gecCodigo, vinCodigo, entEndereco, entCidade, ufSigla,
                           entAbRamo, entDDD, pdeOperSeguros, pdeDataFundacao, entContatoDDD, dirSeq)
        VALUES ('01234', '2009-05-01', 'Seguradora Atlântica', '11444777000161', '12345', '1', 'Rua A, 1', 'Rio', 'RJ',
                'S', '021', -1, '1990-01-01', '022', 4);
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial, aecCodigo, ufSigla,
                         pesQtdTotalOrdinaria, pesAcionistaPulverizada) VALUES
        ('01234', '2009-05-01', 0, 'J', '11444777000161', 'SEGURADORA ATLANTICA', '065', 'RJ', 1000, -1),
        ('01234', '2009-05-01', 1, 'F', '11144477735', 'ACIONISTA', NULL, 'SP', NULL, 0),
        ('01234', '2009-05-01', 2, 'F', '52998224725', 'CONTATO', NULL, 'SP', NULL, 0);
    INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid)
        VALUES ('01234', '2009-05-01', 1, 0, 3);
    INSERT INTO RelacionamentoAcionista (entCodigo, mrfMesAno, rloid, tpoid, unoid, unoidfilha)
        VALUES ('01234', '2009-05-01', 1, 3, 1, 2);
    INSERT INTO Cargos (cgsID, cgsFimVigencia) VALUES (901, '2100-01-01'), (902, '2009-05-01');
    -- the second officer's position ended before the new month
    INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, cgsID) VALUES
        ('01234', '2009-05-01', 0, 1, 901), ('01234', '2009-05-01', 1, 2, 902);
    INSERT INTO Contatos VALUES ('01234', '2009-05-01', 2, 1, 'SP');
    INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome) VALUES ('01234', '2009-05-01', 0, 'Filial Sul');
    -- the latest ombudsman month is April
    INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PESID) VALUES ('01234', '2009-03-01', 1, 2), ('01234', '2009-04-01', 2, 2);
    INSERT INTO UnidadesOrganogramas (entcodigo, mrfmesano, tpoid, unoid, unosigla) VALUES ('01234', '2009-05-01', 1, 1, 'DIR');
    INSERT INTO RelacionamentosOrganogramas VALUES ('01234', '2009-05-01', 1, 1, 1, 2);
    INSERT INTO ChaveApolice (entcodigo, mrfmesano, chpTipoReg, ccaid1) VALUES ('01234', '2009-05-01', 0, 3);
    INSERT INTO Regioes (entcodigo, mrfmesano, rgoID, rgoNumProcesso, rgoRegiao2) VALUES ('01234', '2009-05-01', 7, 'P1', -1);
    INSERT INTO Representacao (entCodigo, mrfMesAno, repSeq, repCidade) VALUES ('01234', '2009-05-01', 0, 'Londres');
    INSERT INTO ApoliceResponsabilidadeCivil (entCodigo, mrfMesAno, arcSeq, arcNumero) VALUES ('01234', '2009-05-01', 0, 'A-1');
    INSERT INTO RatingRessegAdmitidas VALUES ('01234', '2009-05-01', 0, 3, 2);
    INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeAgencia) VALUES ('01234', '2009-05-01', 0, '001');
    INSERT INTO GruposOperacao VALUES ('01234', '2009-05-01', '01');
    INSERT INTO RamosSeguros VALUES ('11', '01', 'Incêndio', '2000-01-01', '2100-01-01'),
                                    ('12', '01', 'Lucros Cessantes', '2000-01-01', '2009-05-01');
    -- line 12 is no longer in force in June
    INSERT INTO RamosOperacao VALUES ('01234', '2009-05-01', '11', '01'), ('01234', '2009-05-01', '12', '01');
    INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID, ENTCODIGORSGEVENT, RSEID) VALUES ('01234', '2009-05-01', 5, 10, NULL, NULL);
    INSERT INTO ResseguradorasAgenciasRating (entCodigo, mrfMesAno, rsgID, agrID) VALUES ('01234', '2009-05-01', 5, 1);
    INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID) VALUES ('2009-05-01', '01234', 5, 0);
    INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao, pbadNome)
        VALUES ('01234', '2009-05-01', '11222333000181', '2009-01-01', 'Administradora');
    INSERT OR REPLACE INTO TiposBens (bemCodigo, bemIndicador, bemFimVigencia) VALUES ('1001', 'I', '2100-01-01'), ('2001', 'A', '2100-01-01'), ('3001', 'T', '2100-01-01'),
                                 ('3002', 'T', '2009-05-01'), ('4001', 'O', '2100-01-01'), ('4002', 'M', '2100-01-01'),
                                 ('1189', 'T', '2100-01-01');
    INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, FUNCGC, IMOCODIGO,
                                BMVVALORUNITARIO, BMVVALORAVALIACAO, BMVDATAVENCIMENTO) VALUES
        ('01234', '2009-05-01', 1, '1001', 'S', NULL, 9, 10, 100, NULL),        -- tied real estate
        ('01234', '2009-05-01', 2, '1001', 'S', NULL, NULL, 10, 100, NULL),     -- real estate without property: stays
        ('01234', '2009-05-01', 3, '2001', 'S', NULL, NULL, 10, 100, NULL),     -- tied share
        ('01234', '2009-05-01', 4, '3001', 'S', NULL, NULL, 10, 100, '2010-01-01'), -- tied bond
        ('01234', '2009-05-01', 5, '3002', 'S', NULL, NULL, 10, 100, NULL),     -- bond of an ended type: stays
        ('01234', '2009-05-01', 6, '4002', 'L', NULL, NULL, 10, 100, NULL),     -- free other investment
        ('01234', '2009-05-01', 7, '3001', '4', '11222333000181', NULL, 10, 100, '2009-06-15'), -- fund bond maturing in June
        ('01234', '2009-05-01', 8, '3001', '4', '11222333000181', NULL, 10, 100, '2009-05-20'), -- matured in May: goes
        ('01234', '2009-05-01', 9, '1189', '4', '11222333000181', NULL, 10, 100, '2009-05-20'), -- matured, a kept type
        ('01234', '2009-05-01', 10, '4001', 'F', NULL, NULL, 10, 100, NULL);   -- exclusive funds: futures and swaps
    INSERT INTO BensAtivosFIE (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, BMVVALORUNITARIO) VALUES
        ('01234', '2009-05-01', 1, '2001', '0', 10);
    INSERT INTO ValoresResOutros VALUES ('01234', '2009-05-01', 10, '11222333000181', '01234', 990, 5),
                                        ('01234', '2009-05-01', 11, '11222333000181', '01234', 990, 6);
    INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado) VALUES ('01234', '2009-05-01', 1, 'C-1', 'G', 0);
    INSERT INTO ContratosResseguroResseguradoras VALUES ('01234', '2009-05-01', 1, 5);
    -- never copied: values of the month
    INSERT INTO ValoresMovRamos VALUES ('01234', '2009-05-01', '11', '01', 990, 123.45);
)";

// What the new month holds, table by table ("Pessoas 3"), over every monthly table.
QStringList linhasDoMes(vek::sql::Connection &c, QDate mes)
{
    // The tables come from bib_Tabelas in insert order, so a month opened without copies reads
    // MesesReferencia, Entidades, Pessoas. A table not marked there as monthly is not looked at,
    // and rows written to it go unnoticed by this list.
    QStringList r;
    vek::sql::Query t(c, "SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0 ORDER BY tabInsertOrder");
    t.exec();
    while (t.next()) {
        const QString tabela = t.value(0).toString();
        // A table name cannot be a bound parameter, so it is put into the text; the month is
        // bound. The count takes in every company of the month, so the tests that compare the
        // whole list have a single company in it.
        const int n = c.scalar(QString("SELECT COUNT(*) FROM %1 WHERE mrfMesAno = :m").arg(tabela), {{"m", mes}}).toInt();
        // Tables without rows are left out, so an expected list names just what the opening wrote,
        // and one unexpected row anywhere lengthens the list.
        if (n > 0)
            r << QString("%1 %2").arg(tabela).arg(n);
    }
    return r;
}

// Builds the request most tests start from: company 01234 opens June from May. Tests that need
// another company or month change those fields afterwards. The default mercado 2 is the insurer of
// the option rules below, and 3 is the local reinsurer, which has its own contract tables.
TPedidoNovoMes pedidoJunho(const QStringList &opcoes, int mercado = 2)
{
    TPedidoNovoMes p;
    p.Empresa = "01234";
    p.Nome = "Seguradora Atlântica";
    p.NovoMes = Junho;
    p.MesOrigem = Maio;
    p.Mercado = mercado;
    // Stays on even when no option is given, so semOpcoesNadaECopiado shows that this switch alone
    // brings no optional table along.
    p.Copia = true;
    // A set, so neither the order of the options nor a repeated one has any influence.
    p.Opcoes = QSet<QString>(opcoes.begin(), opcoes.end());
    return p;
}

} // namespace

// Each slot that needs a database makes its own TestDb, and CriaMes gets the connection as an
// argument, so the slots do not depend on each other's data. What they do share is global: the
// reference company and month, reset by init, and ConexaoBase, set only by the test of damaged
// files.
class TestNovoMes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void mesDigitado_data();
    void mesDigitado();
    void mesOrigem_data();
    void mesOrigem();
    void primeiroMesDeEmpresaNova();
    void mesQueJaExisteNaoECriado();
    void baseDanificadaRecusada_data();
    void baseDanificadaRecusada();
    void copiaDeCadaOpcao_data();
    void copiaDeCadaOpcao();
    void semOpcoesNadaECopiado();
    void colunaNovaECopiada();
    void ativosDosFundosCadastrados_data();
    void ativosDosFundosCadastrados();
    void contratos_data();
    void contratos();
    void sinistrosPremiosProjetados();
    void empresaDoDialogoNaoADaReferencia();
    void falhaNoMeioNaoDeixaRastro();
    void regrasDasOpcoes_data();
    void regrasDasOpcoes();
    void dependenciasEMarcaTodos();
};

// Qt Test calls this before each test and again before each data row. Clearing the reference here
// keeps the company that empresaDoDialogoNaoADaReferencia sets from reaching the tests that run
// after it.
void TestNovoMes::init()
{
    vek::test::FixaReferencia({});
}

void TestNovoMes::mesDigitado_data()
{
    // Each row is a text as the masked field delivers it, with the first day of the month it
    // stands for. An invalid date in the second column means that the text must be refused.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("mes"); // invalid: "Digite um mês válido."
    QTest::newRow("month and year") << "03/2009" << QDate(2009, 3, 1);
    // A two-digit year is completed to four digits, with 98 on the side of the last century: 09
    // becomes 2009 and 98 becomes 1998.
    QTest::newRow("two-digit year below 98") << "03/09" << QDate(2009, 3, 1);
    QTest::newRow("98 is the last century") << "12/98" << QDate(1998, 12, 1);
    // Positions left open in the mask arrive as blanks, so "3 /09  " has to read as month 3 and
    // year 09.
    QTest::newRow("blanks of the mask") << "3 /09  " << QDate(2009, 3, 1);
    QTest::newRow("month 13") << "13/2009" << QDate();
    QTest::newRow("month 0") << "00/2009" << QDate();
    QTest::newRow("no year") << "03/" << QDate();
    QTest::newRow("year 1") << "01/0001" << QDate();
    // A year has two digits or four. 209 is neither, and 0098 is taken as written instead of being
    // completed like 98, so it falls before the first year accepted.
    QTest::newRow("three digits") << "01/209" << QDate();
    QTest::newRow("four-digit 98") << "01/0098" << QDate();
    // The accepted range runs from 01/1998 to 12/2099 with both ends included; the month just
    // outside each end is refused.
    QTest::newRow("first year") << "01/1998" << QDate(1998, 1, 1);
    QTest::newRow("before it") << "12/1997" << QDate();
    QTest::newRow("last year") << "12/2099" << QDate(2099, 12, 1);
    QTest::newRow("after it") << "01/2100" << QDate();
}

// Keeps two questions apart: MesNaoDigitado asks whether anything was typed at all, and
// LeMesDigitado whether it makes a month. "13/2009" is therefore typed, but refused with the
// message.
void TestNovoMes::mesDigitado()
{
    QFETCH(QString, texto);
    QFETCH(QDate, mes);
    QVERIFY(!MesNaoDigitado(texto));
    // Rows with a valid month end here; what follows expects an exception.
    if (mes.isValid()) {
        QCOMPARE(LeMesDigitado(texto), mes);
        return;
    }
    try {
        LeMesDigitado(texto);
        // Without this line a bad text that is accepted would pass unnoticed, since the comparison
        // of the message sits in the catch block.
        QFAIL("no error");
    } catch (const EVek &e) {
        QCOMPARE(e.message(), QString("Digite um mês válido."));
    }
    // A mask holding only its slash and blanks counts as nothing typed, which is different from a
    // wrong month.
    QVERIFY(MesNaoDigitado("  /    "));
}

void TestNovoMes::mesOrigem_data()
{
    QTest::addColumn<QString>("meses");
    QTest::addColumn<QDate>("novo");
    QTest::addColumn<QDate>("origem");
    // Leaves a gap in February and nothing after March, so the nearest earlier month, the latest
    // month and the calendar month before can be told apart. February takes January although March
    // exists, and May takes March because there is no April.
    const QString janMar = "('01234', '2009-01-01'), ('01234', '2009-03-01')";
    QTest::newRow("a gap: the month before") << janMar << QDate(2009, 2, 1) << QDate(2009, 1, 1);
    QTest::newRow("after all: the latest, not the month before") << janMar << QDate(2009, 5, 1) << QDate(2009, 3, 1);
    // With nothing earlier to copy from, the search turns forward: January 2009 takes its data
    // from March 2009.
    QTest::newRow("before all: the earliest later month")
        << "('01234', '2009-03-01')" << QDate(2009, 1, 1) << QDate(2009, 3, 1);
    // The only month belongs to 05678, so 01234 has no source and gets an invalid date, as a
    // company opening its first month would.
    QTest::newRow("another company's months do not count") << "('05678', '2009-01-01')" << QDate(2009, 2, 1) << QDate();
}

void TestNovoMes::mesOrigem()
{
    QFETCH(QString, meses);
    QFETCH(QDate, novo);
    QFETCH(QDate, origem);
    vek::test::TestDb db;
    // Only Entidades is filled: the months a company has are the months of its rows there.
    db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES " + meses);
    QCOMPARE(BuscaMesOrigem(db.connection(), "01234", novo), origem);
}

void TestNovoMes::primeiroMesDeEmpresaNova()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    // MesOrigem and the options keep their defaults, so all that is written has to come from the
    // code, name and CNPJ given here.
    TPedidoNovoMes p;
    p.Empresa = "05678";
    p.Nome = "Seguradora Nova";
    p.CNPJ = "11444777000161";
    p.NovoMes = QDate(2009, 3, 1);
    CriaMes(c, p);
    // A first month consists of these three rows. ListaEntidades does not appear in the monthly
    // list, so its new row is counted separately.
    QCOMPARE(linhasDoMes(c, p.NovoMes), QStringList({"MesesReferencia 1", "Entidades 1", "Pessoas 1"}));
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ListaEntidades WHERE entCodigo = '05678'").toInt(), 1);
    QCOMPARE(c.scalar("SELECT ENTNOME || '|' || entCGC FROM Entidades").toString(), QString("Seguradora Nova|11444777000161"));
    QCOMPARE(c.scalar("SELECT pesID || '|' || pesCPFCGC || '|' || pesRazaoSocial || '|' || pesNatureza || '|' || aecCodigo "
                      "|| '|' || ifnull(ufSigla, 'null') || '|' || pesQtdTotalOrdinaria || pesQtdTotalPreferencialSDV "
                      "|| pesQtdTotalPreferencialCDV || '|' || paisID FROM Pessoas")
                 .toString(),
             QString("0|11444777000161|Seguradora Nova|J|063|null|0.00.00.0|29"));

    // A second company opening the same month leaves MesesReferencia alone.
    p.Empresa = "05679";
    // The month is still March 2009, so MesesReferencia stays at one row while ListaEntidades
    // grows to two. Inserting the month again for each company would break this.
    CriaMes(c, p);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM MesesReferencia").toInt(), 1);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ListaEntidades").toInt(), 2);
}

void TestNovoMes::mesQueJaExisteNaoECriado()
{
    vek::test::TestDb db;
    db.exec(MesCompleto);
    const QString antes = vek::test::conteudo(db.connection());
    TPedidoNovoMes p = pedidoJunho({});
    // May already exists for 01234 in the fixture, so the request must be turned down before it
    // writes anything.
    p.NovoMes = Maio;
    p.MesOrigem = QDate();
    // The month is attempted twice, here for the exception type and below for its text, so the
    // comparison at the end covers two refusals.
    QVERIFY_THROWS_EXCEPTION(EVek, CriaMes(db.connection(), p));
    try {
        CriaMes(db.connection(), p);
    } catch (const EVek &e) {
        QCOMPARE(e.message(), QString("Não foi possível criar o novo mês.\n\nO mês já existe para a empresa."));
    }
    // A full snapshot instead of a few counts, so a change in any table it covers shows up.
    QCOMPARE(vek::test::conteudo(db.connection()), antes);
}

void TestNovoMes::baseDanificadaRecusada_data()
{
    // Chooses the damage: false overwrites a page of the file, true takes one person's entry out
    // of an index.
    QTest::addColumn<bool>("indice");
    QTest::newRow("a page overwritten") << false;
    // Only the full check sees it: the copy, reading through that index,
    // would leave the person out of the new month.
    QTest::newRow("a row missing from an index") << true;
}

// No month is made from a damaged file: refused before the dialog shows,
// also when the file was damaged while the connection held every page of it.
void TestNovoMes::baseDanificadaRecusada()
{
    QFETCH(bool, indice);
    vek::test::TestDb db;
    db.exec(MesCompleto);
    // A negative cache_size is in KiB, so this allows 64 MiB, and quick_check then reads the pages
    // into the cache. The damage that follows reaches the file but not the cached pages, so a
    // check answered from this connection's cache would still find everything in order.
    db.connection().executeScript("PRAGMA cache_size = -65536; PRAGMA quick_check");
    // sqlite_autoindex_Pessoas_1 is the name SQLite gives the first index it makes by itself for a
    // key or unique constraint of Pessoas. The condition picks the shareholder, person 1.
    if (indice)
        vek::test::TiraDoIndice(db.path(), "sqlite_autoindex_Pessoas_1", "Pessoas", "entCodigo = '01234' AND pesID = 1");
    else
        vek::test::DanificaPagina(db.path());
    // Read after the damage was done, so the last comparison shows that the refusal neither
    // repaired the file nor wrote to it.
    const QByteArray antes = vek::test::ConteudoArquivo(db.path());
    // AbreNovoMes takes no connection, unlike CriaMes, so the database is handed over through the
    // global.
    ConexaoBase = &db.connection();
    QDate mes;
    QString recusa;
    // If nothing is thrown, recusa stays empty and the check of its beginning fails, so an opening
    // that goes ahead cannot pass.
    try {
        AbreNovoMes("01234", "Seguradora Atlântica", QString(), mes);
    } catch (const EVek &e) {
        recusa = e.message();
    }
    // Reset before the checks, since a failing one returns at once and db is destroyed with the
    // slot.
    ConexaoBase = nullptr;
    QVERIFY2(recusa.startsWith(QString("A base de dados %1 está danificada").arg(db.path())), qPrintable(recusa));
    QVERIFY(vek::sql::isDamaged(db.path()));
    // The month is an output argument. After a refusal it must still be invalid, so the caller
    // cannot take it for a month that was opened.
    QVERIFY(!mes.isValid());
    QCOMPARE(vek::test::ConteudoArquivo(db.path()), antes);
}

void TestNovoMes::copiaDeCadaOpcao_data()
{
    // Each row opens June from MesCompleto with the options given. It names the tables that gain
    // rows, with their counts, and one query whose result shows that the right rows or fields came
    // across.
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<QStringList>("copiadas"); // what the new month holds besides the month, company and own person
    QTest::addColumn<QString>("consulta");     // over the new month
    QTest::addColumn<QString>("esperado");
    const QString e = "FROM Entidades WHERE mrfMesAno = '2009-06-01'";
    // Options on the company row bring fields and not rows, so the list of tables stays empty.
    // vinCodigo 1, entDDD 021 and the name, joined, give the expected text.
    QTest::newRow("registration fields") << QStringList{"chkCadastro"} << QStringList{}
                                         << "SELECT vinCodigo || entDDD || entNome " + e << "1021Seguradora Atlântica";
    QTest::newRow("operations") << QStringList{"chkOperacoes"} << QStringList{} << "SELECT pdeOperSeguros " + e << "-1";
    QTest::newRow("basic data") << QStringList{"chkDadosBasicos"} << QStringList{} << "SELECT pdeDataFundacao " + e
                                << "1990-01-01";
    // The contact's area code 022 and dirSeq 4, joined, read "0224".
    QTest::newRow("relations officer") << QStringList{"chkDiretor"} << QStringList{}
                                       << "SELECT entContatoDDD || dirSeq " + e << "0224";
    // Each field comes with its own option: the founding date belongs to chkDadosBasicos, so with
    // chkCadastro alone it is null and the query shows 'vazio'.
    QTest::newRow("without the option the field stays empty")
        << QStringList{"chkCadastro"} << QStringList{} << "SELECT ifnull(pdeDataFundacao, 'vazio') " + e << "vazio";
    // The company's own person 0 is one of the three, not an extra one, so this count takes the
    // place of the usual "Pessoas 1".
    QTest::newRow("persons") << QStringList{"chkCadPessoas"} << QStringList{"Pessoas 3"}
                             << "SELECT group_concat(pesID) FROM Pessoas WHERE mrfMesAno = '2009-06-01'" << "0,1,2";
    QTest::newRow("contacts") << QStringList{"chkContatos"} << QStringList{"Contatos 1"}
                              << "SELECT pesID || tpcID || ufSigla FROM Contatos WHERE mrfMesAno = '2009-06-01'" << "21SP";
    // Position 901 runs to 2100, but 902 ended on 2009-05-01, before June begins. Only the officer
    // with dirSeq 0 moves on.
    QTest::newRow("officers whose position is in force")
        << QStringList{"chkAdministradores"} << QStringList{"Diretores 1"}
        << "SELECT group_concat(dirSeq) FROM Diretores WHERE mrfMesAno = '2009-06-01'" << "0";
    // The participation names persons 1 and 0, so person 2 stays behind. The result reads as id,
    // total of ordinary shares and flag: "0:1000.0:-1" is the company with its total of 1000, and
    // "1::0" the shareholder, who has none.
    QTest::newRow("participations: the persons they name and the company's totals")
        << QStringList{"chkParticipacoes"}
        << QStringList{"Pessoas 2", "ParticipacoesAcionarias 1", "RelacionamentoAcionista 1"}
        << "SELECT group_concat(pesID || ':' || ifnull(pesQtdTotalOrdinaria, '') || ':' || pesAcionistaPulverizada) "
           "FROM Pessoas WHERE mrfMesAno = '2009-06-01'"
        << "0:1000.0:-1,1::0";
    // The query counts both months: three persons in May and three in June make 6. Two options
    // that both bring persons must not bring the same one twice.
    QTest::newRow("participations with the persons") << QStringList{"chkParticipacoes", "chkCadPessoas"}
                                                     << QStringList{"Pessoas 3", "ParticipacoesAcionarias 1",
                                                                    "RelacionamentoAcionista 1"}
                                                     << "SELECT COUNT(*) FROM Pessoas" << "6";
    QTest::newRow("branches") << QStringList{"chkDependencias"} << QStringList{"Dependencias 1"}
                              << "SELECT depNome FROM Dependencias WHERE mrfMesAno = '2009-06-01'" << "Filial Sul";
    // May has no ombudsman row, so the copy cannot simply read the month copied from. It goes back
    // to April, the latest month with one, and brings OUVID 2; the March row stays behind.
    QTest::newRow("ombudsman of the latest ombudsman month")
        << QStringList{"chkOuvidoria"} << QStringList{"Ouvidorias 1"}
        << "SELECT OUVID FROM Ouvidorias WHERE MRFMESANO = '2009-06-01'" << "2";
    QTest::newRow("charts") << QStringList{"chkOrganogramas"}
                            << QStringList{"UnidadesOrganogramas 1", "RelacionamentosOrganogramas 1"}
                            << "SELECT unosigla FROM UnidadesOrganogramas WHERE mrfmesano = '2009-06-01'" << "DIR";
    QTest::newRow("policy keys") << QStringList{"chkApoliceEndosso"} << QStringList{"ChaveApolice 1"}
                                 << "SELECT ccaid1 FROM ChaveApolice WHERE mrfmesano = '2009-06-01'" << "3";
    // rgoID 7, process P1 and the flag -1, joined, read "7P1-1". The id must not be numbered anew.
    QTest::newRow("regions keep their id") << QStringList{"chkRegioes"} << QStringList{"Regioes 1"}
                                           << "SELECT rgoID || rgoNumProcesso || rgoRegiao2 FROM Regioes "
                                              "WHERE mrfmesano = '2009-06-01'"
                                           << "7P1-1";
    QTest::newRow("ratings") << QStringList{"chkRat"} << QStringList{"RatingRessegAdmitidas 1"}
                             << "SELECT rraRating FROM RatingRessegAdmitidas WHERE mrfMesAno = '2009-06-01'" << "3";
    QTest::newRow("foreign-currency accounts") << QStringList{"chkContas"} << QStringList{"ContasMoedaEstrangeira 1"}
                                               << "SELECT cmeAgencia FROM ContasMoedaEstrangeira "
                                                  "WHERE mrfMesAno = '2009-06-01'"
                                               << "001";
    QTest::newRow("representation") << QStringList{"chkRepresentacao"} << QStringList{"Representacao 1"}
                                    << "SELECT repCidade FROM Representacao WHERE mrfMesAno = '2009-06-01'" << "Londres";
    QTest::newRow("civil-liability policies")
        << QStringList{"chkApolice"} << QStringList{"ApoliceResponsabilidadeCivil 1"}
        << "SELECT arcNumero FROM ApoliceResponsabilidadeCivil WHERE mrfMesAno = '2009-06-01'" << "A-1";
    QTest::newRow("groups operated") << QStringList{"chkGruposOpera"} << QStringList{"GruposOperacao 1"}
                                     << "SELECT GRRCODIGO FROM GruposOperacao WHERE MRFMESANO = '2009-06-01'" << "01";
    QTest::newRow("lines still in force") << QStringList{"chkRamos"} << QStringList{"RamosOperacao 1"}
                                          << "SELECT group_concat(ramCodigo) FROM RamosOperacao "
                                             "WHERE mrfMesAno = '2009-06-01'"
                                          << "11";
    // RSGID 5 and RSSID 10, joined, read "510".
    QTest::newRow("reinsurers operated with") << QStringList{"chkOperacao"} << QStringList{"OperacaoResseguradoras 1"}
                                              << "SELECT RSGID || RSSID FROM OperacaoResseguradoras "
                                                 "WHERE MRFMESANO = '2009-06-01'"
                                              << "510";
    QTest::newRow("agencies rating occasional reinsurers")
        << QStringList{"chkRating"} << QStringList{"ResseguradorasAgenciasRating 1"}
        << "SELECT agrID FROM ResseguradorasAgenciasRating WHERE mrfMesAno = '2009-06-01'" << "1";
    QTest::newRow("letters of credit") << QStringList{"chkCartas"} << QStringList{"ProvisoesGarantidas 1"}
                                       << "SELECT RSGID FROM ProvisoesGarantidas WHERE MRFMESANO = '2009-06-01'" << "5";
    QTest::newRow("fund administrators") << QStringList{"chkAdmFundos"} << QStringList{"PGBLAdmin 1"}
                                         << "SELECT pbadNome FROM PGBLAdmin WHERE mrfMesAno = '2009-06-01'"
                                         << "Administradora";
    // Writes each copied asset as id, unit price and valuation, empty where null, so one text
    // shows both which rows came across and whether their values did.
    const QString bens = "SELECT group_concat(BMVID || ':' || ifnull(BMVVALORUNITARIO, '') || ':' || "
                         "ifnull(BMVVALORAVALIACAO, ''), ' ') FROM BensVinculados WHERE mrfMesAno = '2009-06-01'";
    // Row 2 has the same type and the same use as row 1, but no IMOCODIGO, so it stays in May.
    // Real estate keeps its price of 10 and its valuation of 100, which shares and bonds lose.
    QTest::newRow("tied real estate keeps its values")
        << QStringList{"chkBensImoveis"} << QStringList{"BensVinculados 1"} << bens << "1:10.0:100.0";
    QTest::newRow("tied shares without unit price and valuation")
        << QStringList{"chkBensAcoes"} << QStringList{"BensVinculados 1"} << bens << "3::";
    // Row 4 is of type 3001, valid until 2100. Row 5 is also a tied bond, but its type 3002 ended
    // on 2009-05-01.
    QTest::newRow("tied bonds of types in force") << QStringList{"chkBensTitulos"} << QStringList{"BensVinculados 1"}
                                                  << bens << "4::";
    // Row 6 has type 4002, whose indicator is 'M'. Looking for indicator 'O' alone would miss it.
    QTest::newRow("free other investments, both indicators")
        << QStringList{"ChkOutrasLivres"} << QStringList{"BensVinculados 1"} << bens << "6::";
    // Row 7 matures on 15 June, after the new month begins, and is kept. Rows 8 and 9 both matured
    // on 20 May: 8 goes, while 9 is kept because its type is 1189.
    QTest::newRow("fund bonds: the matured ones go unless of a kept type")
        << QStringList{"ChkFundosTitulos"} << QStringList{"BensVinculados 2"} << bens << "7:: 9::";
    QTest::newRow("exclusive funds' futures and swaps") << QStringList{"chkCSwaps"}
                                                        << QStringList{"BensVinculados 1"} << bens << "10:10.0:100.0";
    // Rows 2, 5 and 8 fail the rules tried one by one above, which leaves 7 of 10. All these
    // options write to the same table, so clearing the values of shares and bonds must not reach
    // rows 1 and 10, which keep 10 and 100. The inner ORDER BY lists the rows by id.
    QTest::newRow("asset options together: each row by its own option, the values kept only by its own")
        << QStringList{"chkBensImoveis", "chkBensAcoes", "chkBensTitulos", "ChkOutrasLivres", "ChkFundosTitulos", "chkCSwaps"}
        << QStringList{"BensVinculados 7"}
        << "SELECT group_concat(b, ' ') FROM (SELECT BMVID || ':' || ifnull(BMVVALORUNITARIO, '') || ':' || "
           "ifnull(BMVVALORAVALIACAO, '') AS b FROM BensVinculados WHERE mrfMesAno = '2009-06-01' ORDER BY BMVID)"
        << "1:10.0:100.0 3:: 4:: 6:: 7:: 9:: 10:10.0:100.0";
    // Of the two rows in May only the one with tpCodigo 10 is copied; the one with 11 stays
    // behind.
    QTest::newRow("exclusive funds' results")
        << QStringList{"chkCOutrosValores"} << QStringList{"ValoresResOutros 1"}
        << "SELECT tpCodigo || ':' || vdrValor FROM ValoresResOutros WHERE mrfMesAno = '2009-06-01'" << "10:5.0";
    // The FIE assets lie in a table of their own, but lose their unit price like the other shares,
    // so nothing follows the colon.
    QTest::newRow("FIE shares") << QStringList{"chkFiesAcoes"} << QStringList{"BensAtivosFIE 1"}
                                << "SELECT BMVID || ':' || ifnull(BMVVALORUNITARIO, '') FROM BensAtivosFIE "
                                   "WHERE mrfMesAno = '2009-06-01'"
                                << "1:";
    QTest::newRow("a global contract with its reinsurers (lines copied too)")
        << QStringList{"chkRamos", "chkCadContratos"}
        << QStringList{"RamosOperacao 1", "ContratosResseguro 1", "ContratosResseguroResseguradoras 1"}
        << "SELECT crsNumero FROM ContratosResseguro WHERE mrfMesAno = '2009-06-01'" << "C-1";
    // Without chkRamos June operates no line, and then even the global contract is left out. The 1
    // counted is the contract of May.
    QTest::newRow("contracts need the lines of the new month") << QStringList{"chkCadContratos"} << QStringList{}
                                                               << "SELECT COUNT(*) FROM ContratosResseguro" << "1";
}

// Checks each option from three sides: the query for the content, the complete list of tables for
// rows that should not be there, and the assets of May for damage to the source.
void TestNovoMes::copiaDeCadaOpcao()
{
    QFETCH(QStringList, opcoes);
    QFETCH(QStringList, copiadas);
    QFETCH(QString, consulta);
    QFETCH(QString, esperado);
    vek::test::TestDb db;
    db.exec(MesCompleto);
    vek::sql::Connection &c = db.connection();
    CriaMes(c, pedidoJunho(opcoes));
    QCOMPARE(c.scalar(consulta).toString(), esperado);
    // The month, the company, its own person and what the options copy; nothing else.
    QStringList linhas = {"MesesReferencia 1", "Entidades 1"};
    // The opening writes the company's own person in any case. Where an option brings persons,
    // their count already includes it, so the line is added only for the other rows. A data row
    // with another number of persons has to be added to this condition.
    if (!copiadas.contains("Pessoas 3") && !copiadas.contains("Pessoas 2"))
        linhas << "Pessoas 1";
    linhas << copiadas;
    // Both lists are sorted before they are compared, because the data rows name their tables in
    // any order while linhasDoMes follows the insert order.
    std::sort(linhas.begin(), linhas.end());
    QStringList mes = linhasDoMes(c, Junho);
    std::sort(mes.begin(), mes.end());
    QCOMPARE(mes, linhas);
    // The month copied from is untouched.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM BensVinculados WHERE mrfMesAno = '2009-05-01'").toInt(), 10);
}

void TestNovoMes::semOpcoesNadaECopiado()
{
    // The month that directly follows is opened without choosing anything.
    vek::test::TestDb db;
    db.exec(MesCompleto);
    vek::sql::Connection &c = db.connection();
    TPedidoNovoMes p = pedidoJunho({});
    CriaMes(c, p);
    // Any table that only an option copies would add a line here. In the company row checked next,
    // vinCodigo is empty because it needs chkCadastro, while dirSeq 4 arrives with the contact
    // even without an option.
    QCOMPARE(linhasDoMes(c, Junho), QStringList({"MesesReferencia 1", "Entidades 1", "Pessoas 1"}));
    // The company row takes name, CNPJ (of the month copied from), address and contact from its latest row.
    QCOMPARE(c.scalar("SELECT entNome || '|' || entCGC || '|' || entEndereco || '|' || ufSigla || '|' || entAbRamo || '|' "
                      "|| dirSeq || '|' || ifnull(vinCodigo, '') FROM Entidades WHERE mrfMesAno = '2009-06-01'")
                 .toString(),
             QString("Seguradora Atlântica|11444777000161|Rua A, 1|RJ|S|4|"));
    // Its own person takes state and activity from its row of the month copied from.
    QCOMPARE(c.scalar("SELECT ufSigla || aecCodigo || pesCPFCGC FROM Pessoas WHERE mrfMesAno = '2009-06-01'").toString(),
             QString("RJ06511444777000161"));
}

void TestNovoMes::colunaNovaECopiada()
{
    // A column another subsystem adds is carried forward without any change here.
    vek::test::TestDb db;
    db.exec(MesCompleto);
    // The column is added after the schema and the rows exist. 'Ana' can reach June only if the
    // copy takes its columns from the table as it stands, so a fixed list of columns would fail
    // here.
    db.exec("ALTER TABLE Dependencias ADD COLUMN depComentario VARCHAR(40);"
            "UPDATE Dependencias SET depComentario = 'Ana'");
    CriaMes(db.connection(), pedidoJunho({"chkDependencias"}));
    QCOMPARE(db.connection().scalar("SELECT depComentario FROM Dependencias WHERE mrfMesAno = '2009-06-01'").toString(),
             QString("Ana"));
}

void TestNovoMes::ativosDosFundosCadastrados_data()
{
    QTest::addColumn<QString>("cadastro");
    QTest::addColumn<QDate>("novo");
    QTest::addColumn<QString>("copiados");
    // Two fund shares in one month, asset 1 of fund F1 under use 5 and asset 2 of fund F2 under
    // use 6. A single arg() fills in the month in both places.
    const QString dois = "INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, FUNCGC) "
                         "VALUES ('01234', '%1', 1, '2001', '5', 'F1'), ('01234', '%1', 2, '2001', '6', 'F2');";
    // The register of 01234 names F2 only, so asset 1 stays behind.
    QTest::newRow("from 04/2009 only the funds in the register")
        << dois.arg("2009-03-01") + "INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO) VALUES ('01234', 'F2')" << QDate(2009, 4, 1) << "2";
    // The test itself registers F1 for company 09999. That must not count as a register of 01234,
    // or asset 1 would come alone instead of both.
    QTest::newRow("no fund in the register: all") << dois.arg("2009-03-01") << QDate(2009, 4, 1) << "1,2";
    // The register again names F2 only, but the month opened is 03/2009, so asset 1 is copied as
    // well.
    QTest::newRow("before 04/2009 the register does not count")
        << dois.arg("2009-02-01") + "INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO) VALUES ('01234', 'F2')" << QDate(2009, 3, 1) << "1,2";
}

void TestNovoMes::ativosDosFundosCadastrados()
{
    QFETCH(QString, cadastro);
    QFETCH(QDate, novo);
    QFETCH(QString, copiados);
    vek::test::TestDb db;
    // Makes 2001 a share type in force, so that the register alone decides which of the two assets
    // is copied.
    db.exec("INSERT INTO TiposBens (bemCodigo, bemIndicador, bemFimVigencia) VALUES ('2001', 'A', '2100-01-01');"
            "INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO) VALUES ('09999', 'F1');" // another company's register
            + cadastro);
    // The source is the month just before the one opened, so the date a data row gives its assets
    // has to agree: 2009-03-01 for April and 2009-02-01 for March. With any other date nothing
    // would be found to copy.
    const QDate origem = novo.addMonths(-1);
    db.connection().execute("INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', :m)", {{"m", origem}});
    TPedidoNovoMes p = pedidoJunho({"ChkFundosAcoes"});
    p.NovoMes = novo;
    p.MesOrigem = origem;
    CriaMes(db.connection(), p);
    QCOMPARE(db.connection()
                 .scalar("SELECT group_concat(BMVID) FROM BensVinculados WHERE mrfMesAno = :m", {{"m", novo}})
                 .toString(),
             copiados);
}

void TestNovoMes::contratos_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("esperado");
    // One set of four contracts serves all the insurer rows below; each row asks a different
    // question about the June that results.
    const QString linhas = R"(
        -- line 12 is no longer in force in June, so June operates line 11 only
        INSERT INTO RamosSeguros VALUES ('11', '01', 'Incêndio', '2000-01-01', '2100-01-01'),
                                        ('12', '01', 'Lucros Cessantes', '2000-01-01', '2009-05-01');
        INSERT INTO RamosOperacao VALUES ('01234', '2009-05-01', '11', '01'), ('01234', '2009-05-01', '12', '01');
        INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID) VALUES ('01234', '2009-05-01', 5);
        -- 1: by lines, line 11 operated; 2: by lines, only line 12, not operated in June;
        -- 3: global; 4: finished
        INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado) VALUES ('01234', '2009-05-01', 1, 'P-11', 'P', 0), ('01234', '2009-05-01', 2, 'P-12', 'P', 0),
                                              ('01234', '2009-05-01', 3, 'G', 'G', 0), ('01234', '2009-05-01', 4, 'FIM', 'G', -1);
        INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) VALUES ('01234', '2009-05-01', 1, '11', '01'), ('01234', '2009-05-01', 1, '12', '01'),
                                                          ('01234', '2009-05-01', 2, '12', '01');
        INSERT INTO ContrRsgResseguradRamosSeguros (rrsID, entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, graCodigo) VALUES (1, '01234', '2009-05-01', 1, '11', 5, '01'),
                                                          (2, '01234', '2009-05-01', 1, '12', 5, '01'),
                                                          (3, '01234', '2009-05-01', 3, NULL, 5, NULL);
        INSERT INTO ValoresTiposContrRsg VALUES ('01234', '2009-05-01', 1, 990, 1), ('01234', '2009-05-01', 4, 990, 1);
        INSERT INTO ContratosResseguroResseguradoras VALUES ('01234', '2009-05-01', 3, 5), ('01234', '2009-05-01', 4, 5);
        -- transfers into 1 from 3 (copied) and from 4 (finished: not)
        INSERT INTO TransferenciasContratosResseguro (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem) VALUES ('01234', '2009-05-01', 1, '01234', '2009-05-01', 3),
                                                            ('01234', '2009-05-01', 1, '01234', '2009-05-01', 4);
    )";
    const QString junho = " WHERE mrfMesAno = '2009-06-01'";
    QTest::newRow("unfinished contracts with a line still operated, and global ones")
        << 2 << linhas << "SELECT group_concat(crsNumero) FROM ContratosResseguro" + junho << "P-11,G";
    QTest::newRow("their lines and participations only where operated")
        << 2 << linhas
        << "SELECT (SELECT group_concat(crsID || ramCodigo) FROM ContratosResseguroRamosSeguros" + junho
               + ") || '|' || (SELECT group_concat(rrsID) FROM ContrRsgResseguradRamosSeguros" + junho + ")"
        << "111|1,3";
    // Contract 4 has a row in both tables, but is finished, so its rows must not come across
    // without it: kinds remain for 1 and reinsurers for 3.
    QTest::newRow("kinds and reinsurers of the copied contracts")
        << 2 << linhas
        << "SELECT (SELECT group_concat(crsID) FROM ValoresTiposContrRsg" + junho
               + ") || '|' || (SELECT group_concat(crsID) FROM ContratosResseguroResseguradoras" + junho + ")"
        << "1|3";
    // Contract 3 is itself copied to June, so the transfer has to point to the June copy and not
    // back to May. The transfer from the finished contract 4 has no such copy and is dropped.
    QTest::newRow("transfers take the new month as their origin")
        << 2 << linhas
        << "SELECT group_concat(crsIDOrigem || ':' || mrfMesAnoOrigem) FROM TransferenciasContratosResseguro" + junho
        << "3:2009-06-01";
    QTest::newRow("no unfinished contract: nothing")
        << 2 << linhas + "UPDATE ContratosResseguro SET crsFinalizado = -1;"
        << "SELECT COUNT(*) FROM ContratosResseguroRamosSeguros" + junho << "0";
    const QString grupos = R"(
        INSERT OR REPLACE INTO GruposResseguros (grrCodigo) VALUES ('01'), ('02');
        -- 1: by groups with a group; 2: by groups without any; 3: global
        INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado) VALUES ('31234', '2009-05-01', 1, 'R-1', 'P', 0), ('31234', '2009-05-01', 2, 'R-2', 'P', 0),
                                               ('31234', '2009-05-01', 3, 'R-G', 'G', 0);
        INSERT INTO ContratosResseguroGruposR (entCodigo, mrfMesAno, crsID, grrCodigo) VALUES ('31234', '2009-05-01', 1, '01');
        INSERT INTO ContrRsgResseguradGruposR (rrsID, entCodigo, mrfMesAno, crsID, rsgID, grrCodigo) VALUES (1, '31234', '2009-05-01', 3, 5, NULL);
        -- line contracts of a local reinsurer are not its contracts
        INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado) VALUES ('31234', '2009-05-01', 1, 'L', 'G', 0);
    )";
    // R-1 has group 01 and R-G is global, so both come; R-2 is by groups but has none. The
    // participation found is that of contract 3. The last 0 shows that contract L, in the table
    // insurers use, was not taken.
    QTest::newRow("a local reinsurer copies its group contracts")
        << 3 << grupos
        << "SELECT (SELECT group_concat(crsNumero) FROM ContratosResseguroR" + junho
               + ") || '|' || (SELECT group_concat(grrCodigo) FROM ContratosResseguroGruposR" + junho
               + ") || '|' || (SELECT group_concat(crsID) FROM ContrRsgResseguradGruposR" + junho
               + ") || '|' || (SELECT COUNT(*) FROM ContratosResseguro" + junho + ")"
        << "R-1,R-G|01|3|0";
}

void TestNovoMes::contratos()
{
    QFETCH(int, mercado);
    QFETCH(QString, fixture);
    QFETCH(QString, consulta);
    QFETCH(QString, esperado);
    vek::test::TestDb db;
    // The local reinsurer has a code of its own, which must match the one written into its
    // fixture.
    const QString empresa = mercado == 3 ? "31234" : "01234";
    db.exec(QString("INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('%1', '2009-05-01');").arg(empresa) + fixture);
    // The contracts come with the lines and reinsurers they name.
    TPedidoNovoMes p = pedidoJunho({"chkRamos", "chkOperacao", "chkCadContratos"}, mercado);
    p.Empresa = empresa;
    CriaMes(db.connection(), p);
    QCOMPARE(db.connection().scalar(consulta).toString(), esperado);
}

void TestNovoMes::sinistrosPremiosProjetados()
{
    // Always copied, line by line: a line with values whose twelve-month
    // window from its start reaches the new month; a start row without
    // values and another company's lines stay behind.
    const struct {
        // The line starts on 2010-01-01, so its twelve months run to December 2010. February and
        // December still receive it, and January 2011 is the first month that does not.
        QDate origem, novo;
        QString esperado;
    } casos[] = {
        {QDate(2010, 1, 1), QDate(2010, 2, 1), "1103 Constituição|11:10.0,11:20.0"},
        {QDate(2010, 11, 1), QDate(2010, 12, 1), "1103 Constituição|11:10.0,11:20.0"},
        {QDate(2010, 12, 1), QDate(2011, 1, 1), "|"},
    };
    for (const auto &c : casos) {
        // A new database for each case, so the months opened by one case cannot be counted in the
        // next.
        vek::test::TestDb db;
        const QString m = c.origem.toString(Qt::ISODate);
        db.exec(QString(R"(
            INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '%1');
            INSERT INTO SinPremProjetadosDataInicio VALUES ('01234', '%1', '01', '11', '2010-01-01', '03 Constituição'),
                                                           ('01234', '%1', '01', '12', '2010-01-01', '03 Constituição'),
                                                           ('09999', '%1', '01', '13', '2010-01-01', '03 Constituição');
            INSERT INTO ValoresSinPremProjetados VALUES ('01234', '%1', '1', '11', 990, 10, '01'),
                                                        ('01234', '%1', '2', '11', 990, 20, '01'),
                                                        ('09999', '%1', '1', '13', 990, 40, '01');
        )").arg(m));
        // No option is given, so whatever arrives was copied without being asked for.
        TPedidoNovoMes p = pedidoJunho({});
        p.MesOrigem = c.origem;
        p.NovoMes = c.novo;
        CriaMes(db.connection(), p);
        const QString novo = c.novo.toString(Qt::ISODate);
        QCOMPARE(db.connection()
                     .scalar(QString("SELECT COALESCE((SELECT group_concat(ramCodigo || sppTipoNTA) FROM "
                                     "SinPremProjetadosDataInicio WHERE mrfMesAno = '%1'), '') || '|' || "
                                     "COALESCE((SELECT group_concat(ramCodigo || ':' || sppValor) "
                                     "FROM ValoresSinPremProjetados WHERE mrfMesAno = '%1'), '')")
                                 .arg(novo))
                     .toString(),
                 c.esperado);
    }
}

void TestNovoMes::empresaDoDialogoNaoADaReferencia()
{
    // The month is opened for 01234 while the reference is another company
    // and month: everything comes from 01234's own month.
    vek::test::TestDb db;
    db.exec(MesCompleto);
    db.exec(R"(
        INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('05678', '2008-01-01');
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, ufSigla, aecCodigo) VALUES ('05678', '2008-01-01', 0, 'AM', '999');
        INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO) VALUES ('05678', 'OUTRO');
        INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('05678', '2009-06-01');
        INSERT INTO RamosOperacao VALUES ('05678', '2009-06-01', '11', '01');
    )");
    // Sets the reference to the other company after init has cleared it. The request still names
    // 01234, and only the request may decide.
    vek::test::FixaReferencia({.Empresa = "05678", .MesAno = QDate(2008, 1, 1)});
    vek::sql::Connection &c = db.connection();
    CriaMes(c, pedidoJunho({"ChkFundosTitulos", "chkCadContratos"}));
    QCOMPARE(c.scalar("SELECT ufSigla || aecCodigo FROM Pessoas WHERE entCodigo = '01234' AND mrfMesAno = '2009-06-01'")
                 .toString(),
             QString("RJ065"));
    // 05678's fund register does not filter 01234's funds.
    QCOMPARE(c.scalar("SELECT group_concat(BMVID) FROM BensVinculados WHERE mrfMesAno = '2009-06-01'").toString(),
             QString("7,9"));
    // 05678's lines do not let 01234's contracts through.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ContratosResseguro WHERE mrfMesAno = '2009-06-01'").toInt(), 0);
}

void TestNovoMes::falhaNoMeioNaoDeixaRastro()
{
    // A table that refuses its copy halfway through the opening: the month,
    // the company row and the copies already made are all rolled back.
    vek::test::TestDb db;
    db.exec(MesCompleto);
    // RAISE(ABORT) undoes only the statement that failed and leaves an open transaction as it is,
    // so the earlier inserts disappear only if CriaMes rolls them back itself.
    db.exec("CREATE TRIGGER recusa BEFORE INSERT ON Dependencias BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    vek::sql::Connection &c = db.connection();
    // Taken after the trigger is created, so the comparison covers the effects of the opening
    // alone.
    const QString antes = vek::test::conteudo(c);
    QVERIFY_THROWS_EXCEPTION(EVek, CriaMes(c, pedidoJunho({"chkCadastro", "chkCadPessoas", "chkRamos", "chkDependencias",
                                                            "chkBensImoveis", "chkCadContratos"})));
    QCOMPARE(vek::test::conteudo(c), antes);
    // Equal content is not enough: a transaction left open would keep the connection from starting
    // the next one.
    QVERIFY(!c.inTransaction());
}

void TestNovoMes::regrasDasOpcoes_data()
{
    // Each row gives the kind of company, whether it has pension business and the quadros valid
    // for it. The two texts after them must name the options in the order of olhadas in the test,
    // because they are compared as joined text.
    QTest::addColumn<int>("mercado");
    QTest::addColumn<bool>("previdencia");
    QTest::addColumn<QList<int>>("validos");
    QTest::addColumn<QString>("marcadas");     // options checked afterwards, among those looked at
    QTest::addColumn<QString>("habilitadas");  // and enabled
    // Stands for every quadro the options looked at depend on, so rows that use it differ only by
    // the kind of company.
    const QList<int> todos = {63, 64, 65, 9, 335, 10, 12, 14, 308, 314, 315, 313, 320, 304, 132, 1, 126, 334,
                              137, 151, 152, 260, 278, 30, 309, 32};
    // Options without a quadro (the charts) keep their default; the claims
    // projections are always checked and never enabled; the foreign-currency
    // accounts are never enabled.
    QTest::newRow("insurer, everything valid") << 2 << false << todos
        << "chkOperacoes chkRamos chkOperacao chkContas chkCadContratos chkRating chkCartas chkOuvidoria chkAdmFundos "
           "chkSinistrosPremios chkOrganogramas chkBensAcoes"
        << "chkOperacoes chkRamos chkOperacao chkCadContratos chkRating chkCartas chkOuvidoria chkAdmFundos "
           "chkOrganogramas chkBensAcoes";
    // With the same valid quadros as the insurer, chkOperacoes, chkRamos, chkOperacao and
    // chkContas drop out, so a valid quadro alone does not make an option available.
    QTest::newRow("capitalisation: no operations, lines or reinsurers") << 6 << false << todos
        << "chkCadContratos chkRating chkCartas chkOuvidoria chkAdmFundos chkSinistrosPremios chkOrganogramas chkBensAcoes"
        << "chkCadContratos chkRating chkCartas chkOuvidoria chkAdmFundos chkOrganogramas chkBensAcoes";
    // Adds chkRat, chkRepresentacao and chkGruposOpera to what the insurer has. chkContas is again
    // checked without being enabled.
    QTest::newRow("admitted reinsurer: ratings, representation, groups")
        << 4 << false << todos
        << "chkOperacoes chkRamos chkOperacao chkRat chkRepresentacao chkGruposOpera chkContas chkCadContratos "
           "chkRating chkCartas chkOuvidoria chkAdmFundos chkSinistrosPremios chkOrganogramas chkBensAcoes"
        << "chkOperacoes chkRamos chkOperacao chkRat chkRepresentacao chkGruposOpera chkCadContratos chkRating "
           "chkCartas chkOuvidoria chkAdmFundos chkOrganogramas chkBensAcoes";
    // Even with no valid quadro the claims projections and the charts stay checked. The pension
    // flag adds the check on chkAdmFundos.
    QTest::newRow("nothing valid; pension checks the fund administrators, enabling untouched")
        << 2 << true << QList<int>{}
        << "chkAdmFundos chkSinistrosPremios chkOrganogramas" << "chkAdmFundos chkOrganogramas";
    // 151 is valid but 152 is not, so chkCartas is neither checked nor enabled. 278 enables
    // chkOuvidoria, but quadro 1, the persons, is missing, so it stays unchecked.
    QTest::newRow("letters need 152 too; ombudsman checked only with the persons")
        << 2 << false << QList<int>{64, 9, 132, 126, 151, 278}
        << "chkOperacoes chkRamos chkOperacao chkCadContratos chkSinistrosPremios chkOrganogramas"
        << "chkOperacoes chkRamos chkOperacao chkCadContratos chkOuvidoria chkOrganogramas";
    // 126, which opens the contracts for the insurer, is not in this list; 334 takes its place.
    QTest::newRow("local reinsurer: its contract quadro is 334") << 3 << false << QList<int>{132, 334}
        << "chkOperacao chkCadContratos chkSinistrosPremios chkOrganogramas"
        << "chkOperacao chkCadContratos chkOrganogramas";
}

void TestNovoMes::regrasDasOpcoes()
{
    QFETCH(int, mercado);
    QFETCH(bool, previdencia);
    QFETCH(QList<int>, validos);
    QFETCH(QString, marcadas);
    QFETCH(QString, habilitadas);
    TOpcoesNovoMes o;
    // The rule about valid quadros is passed in as a function, so the options can be tested
    // without a database.
    o.HabilitaOpcoes(mercado, [&validos](int q) { return validos.contains(q); }, previdencia);
    // Only these options are compared; a change to any other goes unnoticed here. Their order
    // decides the order of the names in the expected texts.
    const QStringList olhadas = {"chkOperacoes", "chkRamos", "chkOperacao", "chkRat", "chkRepresentacao",
                                 "chkGruposOpera", "chkContas", "chkCadContratos", "chkRating", "chkCartas",
                                 "chkOuvidoria", "chkAdmFundos", "chkSinistrosPremios", "chkOrganogramas",
                                 "chkBensAcoes"};
    QStringList m, h;
    // Checked and enabled are gathered separately because either can occur without the other:
    // chkSinistrosPremios is checked but not enabled, and chkOuvidoria can be enabled but
    // unchecked.
    for (const QString &c : olhadas) {
        if (o.Marcada(c))
            m << c;
        if (o.Habilitada(c))
            h << c;
    }
    QCOMPARE(m.join(' '), marcadas);
    QCOMPARE(h.join(' '), habilitadas);
}

void TestNovoMes::dependenciasEMarcaTodos()
{
    TOpcoesNovoMes o;
    o.HabilitaOpcoes(2, [](int q) { return q != 32; }, false); // tied shares not valid
    // What hangs on the persons follows them, checked and enabled.
    o.Marca("chkCadPessoas", false);
    // The option's name is passed as the message, so a failure tells which of the four did not
    // follow.
    for (const char *c : {"chkContatos", "chkAdministradores", "chkDiretor", "chkOuvidoria"})
        QVERIFY2(!o.Marcada(c) && !o.Habilitada(c), c);
    o.Marca("chkCadPessoas", true);
    // Checking the persons again brings the dependent options back without a call for each.
    QVERIFY(o.Marcada("chkDiretor") && o.Habilitada("chkDiretor"));
    // Without the reinsurers, no contracts and no ratings; the letters go with the contracts.
    o.Marca("chkOperacao", false);
    o.Marca("chkOperacoes", false);
    QVERIFY(!o.Habilitada("chkCadContratos") && !o.Habilitada("chkRating"));
    // Copiar gives what would really be copied, so a disabled option has to be missing from it.
    QVERIFY(!o.Copiar().contains("chkCadContratos"));
    o.Marca("chkCadContratos", false);
    // The letters depend on the contracts, which in turn depend on the reinsurers, so the effect
    // passes through two steps.
    QVERIFY(!o.Habilitada("chkCartas"));

    // "Desmarca todos" then "Marca todos": never a disabled option, never
    // the FIE assets and the fund administrators; the contracts always.
    o.Marca("chkFiesAcoes", false);
    // Clears the options in bulk; the checks that follow separate those it reaches from those it
    // leaves alone.
    o.MarcaOpcoes(false);
    QVERIFY(!o.Marcada("chkDadosBasicos") && !o.Marcada("chkCadContratos"));
    // These two keep their check, as the bulk change does not touch fund administrators or FIE
    // assets in either direction.
    QVERIFY(o.Marcada("chkAdmFundos") && o.Marcada("chkFiesTitulos"));
    QVERIFY(o.Marcada("chkSinistrosPremios")); // never enabled, so never cleared
    o.MarcaOpcoes(true);
    QVERIFY(!o.Marcada("chkBensAcoes"));
    // Unchecked by hand before the bulk calls, and still unchecked after everything was marked,
    // which shows the second direction.
    QVERIFY(!o.Marcada("chkFiesAcoes"));
    // The contracts were disabled and unchecked above. Marking everything must bring them back
    // checked and enabled, and so into Copiar again.
    QVERIFY(o.Marcada("chkDadosBasicos") && o.Marcada("chkCadContratos") && o.Habilitada("chkCadContratos"));
    QVERIFY(o.Copiar().contains("chkCadContratos"));
}

// Needs no display, as the rules of the options are tested on TOpcoesNovoMes and the refusal of a
// damaged file comes before the dialog. The .moc include must follow, because the class with
// Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestNovoMes)
#include "tst_novomes.moc"
