// Opening a new month with every copy option over a month of a few thousand
// rows, beside a plain script of one INSERT ... SELECT per table over the
// same rows (written out before the clock starts), each the best of seven on
// a fresh copy of the month. Both must leave the same number of rows in each
// table of the new month; the opening executes at most 1.25 times the
// script's instructions (counted under callgrind at full size; the times are
// printed beside).
//
//     bench_novomes [n]        (1000 by default: n persons, participations,
//                               contacts and assets, n / 4 officers, branches,
//                               contracts with their children...)
#include "BenchTable.h"
#include "database/NovoMes.h"
#include "frame/Global.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "support/Referencia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The month copied from and the month opened. The SQL built in mes and script, and the warming
// queries in main, spell the same dates as literals, so a change here must be made there too.
const QDate Origem(2009, 5, 1), Novo(2009, 6, 1);

// The company 01234 with its month 05/2009; every row passes the filters of
// the copies, so that both sides copy the same rows.
QString mes(int n)
{
    // At least one row of each quarter-size table, even for n below 4, where n / 4 would be 0.
    const int q = qMax(1, n / 4);
    // "WITH seq(i)" over 1..count, then the statement.
    const auto serie = [](int count, const QString &insert) {
        // The series starts at 1 and stops once i reaches the count: 3 gives 1, 2, 3. The
        // statement is substituted last because it may hold printf formats such as '%02d', which a
        // later arg() would take for a place marker.
        return QStringLiteral("WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < %1) %2;\n")
            .arg(count)
            .arg(insert);
    };
    QString s = QStringLiteral(R"(
        INSERT INTO MesesReferencia VALUES ('2009-05-01');
        INSERT INTO ListaEntidades (entCodigo, ENTNOME, entCGC) VALUES ('01234', 'Seguradora Atlântica', '11444777000161');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, gecCodigo, vinCodigo, entEndereco, entCidade, ufSigla,
                               pdeOperSeguros, pdeDataFundacao, entContatoDDD, dirSeq)
            VALUES ('01234', '2009-05-01', 'Seguradora Atlântica', '11444777000161', '12345', '1', 'Rua A, 1', 'Rio', 'RJ',
                    -1, '1990-01-01', '022', 1);
        INSERT INTO Cargos (cgsID, cgsFimVigencia) VALUES (9001, '2100-01-01');
        INSERT INTO TiposBens (bemCodigo, bemIndicador, bemFimVigencia) VALUES ('9001', 'I', '2100-01-01'), ('9002', 'A', '2100-01-01'), ('9003', 'T', '2100-01-01'),
                                     ('9004', 'O', '2100-01-01');
        INSERT INTO GruposOperacao VALUES ('01234', '2009-05-01', '01');
        INSERT INTO Regioes (entcodigo, mrfmesano, rgoID, rgoNumProcesso, rgoRegiao2) VALUES ('01234', '2009-05-01', 7, 'P1', -1);
        INSERT INTO Representacao (entCodigo, mrfMesAno, repSeq, repCidade) VALUES ('01234', '2009-05-01', 0, 'Londres');
        INSERT INTO ApoliceResponsabilidadeCivil (entCodigo, mrfMesAno, arcSeq, arcNumero) VALUES ('01234', '2009-05-01', 0, 'A-1');
        INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao, pbadNome)
            VALUES ('01234', '2009-05-01', '11222333000181', '2009-01-01', 'Administradora');
        INSERT INTO ChaveApolice (entcodigo, mrfmesano, chpTipoReg, ccaid1) VALUES ('01234', '2009-05-01', 0, 3);
    )");
    // Persons are numbered from 0, so there are n + 1 of them: 0 to n. Person 0 is the one every
    // participation below points to, and main checks this count before accepting a result.
    s += serie(n + 1, QStringLiteral(
        "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial, ufSigla, "
        "pesQtdTotalOrdinaria) SELECT '01234', '2009-05-01', i - 1, 'F', printf('%011d', i), 'PESSOA ' || i, 'SP', i "
        "FROM seq"));
    // Holders run from 1 to n, all of them persons inserted just above, and each holds a share in
    // person 0.
    s += serie(n, QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid) SELECT '01234', '2009-05-01', i, 0, 1 FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO RelacionamentoAcionista SELECT '01234', '2009-05-01', i, 1, i, i + 1 FROM seq"));
    // Officer i is person i, in the post 9001 inserted above, which is in force until 2100. The
    // company's own row already names dirSeq 1, which this series supplies.
    s += serie(q, QStringLiteral("INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, cgsID) "
                                 "SELECT '01234', '2009-05-01', i, i, 9001 FROM seq"));
    s += serie(n, QStringLiteral("INSERT INTO Contatos SELECT '01234', '2009-05-01', i, 1, 'SP' FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome) "
                                 "SELECT '01234', '2009-05-01', i, 'Filial ' || i FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PESID) SELECT '01234', '2009-05-01', i, i FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO UnidadesOrganogramas (entcodigo, mrfmesano, tpoid, unoid, unosigla) "
                                 "SELECT '01234', '2009-05-01', 1, i, 'U' || i FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO RelacionamentosOrganogramas SELECT '01234', '2009-05-01', 1, i, i, i + 1 FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO RatingRessegAdmitidas SELECT '01234', '2009-05-01', i, 3, 2 FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeAgencia) "
                                 "SELECT '01234', '2009-05-01', i, '001' FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID, ENTCODIGORSGEVENT, RSEID) SELECT '01234', '2009-05-01', i, 10, NULL, NULL FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO ResseguradorasAgenciasRating (entCodigo, mrfMesAno, rsgID, agrID) SELECT '01234', '2009-05-01', i, 1 FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID) SELECT '2009-05-01', '01234', i, i FROM seq"));
    // Lines in force, all operated; contracts covering every line, with their reinsurers and lines.
    s += serie(50, QStringLiteral("INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) "
                                  "SELECT printf('%02d', i), '12', 'Ramo ' || i, '2000-01-01', '2100-01-01' FROM seq"));
    s += serie(50, QStringLiteral("INSERT INTO RamosOperacao SELECT '01234', '2009-05-01', printf('%02d', i), '12' FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, "
                                 "crsFinalizado) SELECT '01234', '2009-05-01', i, 'C-' || i, 'G', 0 FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO ContratosResseguroResseguradoras SELECT '01234', '2009-05-01', i, 5 FROM seq"));
    // 1 + i % 50 stays between 1 and 50, so the code always names one of the fifty lines inserted
    // above: contract 49 gets line '50' and contract 50 gets line '01'.
    s += serie(q, QStringLiteral("INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) SELECT '01234', '2009-05-01', i, "
                                 "printf('%02d', 1 + i % 50), '12' FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO ValoresTiposContrRsg SELECT '01234', '2009-05-01', i, 990, i FROM seq"));
    // Assets: each row in exactly one option's position and kind (position, kind indicator, type).
    s += QStringLiteral("CREATE TEMP TABLE Posicoes (k INTEGER PRIMARY KEY, pos TEXT, bem TEXT, imovel INTEGER);\n"
                        "INSERT INTO Posicoes VALUES (0, 'S', '9001', 1), (1, 'S', '9002', NULL), (2, 'S', '9003', NULL), "
                        "(3, 'S', '9004', NULL), (4, 'L', '9001', 1), (5, 'L', '9002', NULL), (6, 'L', '9003', NULL), "
                        "(7, 'L', '9004', NULL), (8, 'T', '9002', NULL), (9, 'T', '9003', NULL), (10, 'T', '9004', NULL), "
                        "(11, '4', '9002', NULL), (12, '4', '9003', NULL), (13, '4', '9004', NULL), (14, 'F', '9004', NULL), "
                        "(15, 'A', '9003', NULL), (16, 'E', '9004', NULL);\n");
    // Each asset matches exactly one key through i % 17, so the join neither drops nor doubles
    // rows. With n = 1000, keys 1 to 14 get 59 assets each and keys 0, 15 and 16 get 58. A new row
    // in Posicoes needs the divisor raised with it, or it is never used.
    s += serie(n, QStringLiteral("INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, "
                                 "IMOCODIGO, BMVVALORUNITARIO, BMVVALORAVALIACAO) SELECT '01234', '2009-05-01', i, p.bem, "
                                 "p.pos, p.imovel, i, 10 * i FROM seq JOIN Posicoes p ON p.k = i % 17"));
    s += serie(q, QStringLiteral("INSERT INTO BensAtivosFIE (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, "
                                 "BMVVALORUNITARIO) SELECT '01234', '2009-05-01', i, '9002', '0', i FROM seq"));
    s += serie(q, QStringLiteral("INSERT INTO ValoresResOutros SELECT '01234', '2009-05-01', 10 + i % 5, printf('%014d', i), '01234', "
                                 "990, i FROM seq"));
    s += QStringLiteral("DROP TABLE Posicoes;\n");
    return s;
}

// Rows of each monthly table in the new month ("Pessoas 1001").
QStringList linhasDoMes(vek::sql::Connection &c)
{
    // The tables come from the catalogue bib_Tabelas, in name order, so the lists of the two sides
    // can be compared with a plain ==. The count takes in every company of the new month, not just
    // 01234.
    QStringList r;
    vek::sql::Query t(c, QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0 ORDER BY tabNome"));
    t.exec();
    while (t.next()) {
        const QString tabela = vek::sql::toText(t.value(0));
        // A table name cannot be a bound parameter, so it goes into the text; the date is bound.
        const int k = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE mrfMesAno = :m").arg(tabela), {{QStringLiteral("m"), Novo}})
                          .toInt();
        // Empty tables are left out, so a table that only one side filled shows up as an extra
        // entry in that side's list.
        if (k > 0)
            r << QStringLiteral("%1 %2").arg(tabela).arg(k);
    }
    return r;
}

// One INSERT ... SELECT per monthly table that has rows of the month, parents first.
QByteArray script(vek::sql::Connection &c)
{
    // Only builds the text; lado runs it later. The single transaction spares the script a commit
    // for each table, and the month itself is written first, apart from the loop.
    QString s = QStringLiteral("BEGIN;\nINSERT INTO MesesReferencia (mrfMesAno) VALUES ('2009-06-01');\n");
    vek::sql::Query t(c, QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0 ORDER BY tabInsertOrder"));
    t.exec();
    while (t.next()) {
        const QString tabela = vek::sql::toText(t.value(0));
        // The month's table already has its row from the line above. Its name is tested first, so
        // the count, which filters on entCodigo, is never run on it. Other tables without rows of
        // the company are skipped, which saves the script statements that would copy nothing.
        if (tabela.compare(QLatin1String("MesesReferencia"), Qt::CaseInsensitive) == 0
            || c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = '01234' AND mrfMesAno = '2009-05-01'")
                            .arg(tabela))
                       .toInt()
                   == 0)
            continue;
        QStringList colunas, valores;
        // Each column is selected as itself, except the month, which becomes the new date. Columns
        // entCodigo, mrfMesAno, x give "(entCodigo,mrfMesAno,x) SELECT entCodigo,'2009-06-01',x".
        // The comparison ignores case because the tables spell the column both as mrfMesAno and as
        // MRFMESANO.
        for (const QString &col : vek::sql::columnNames(c, tabela)) {
            colunas << col;
            valores << (col.compare(QLatin1String("mrfMesAno"), Qt::CaseInsensitive) == 0 ? QStringLiteral("'2009-06-01'") : col);
        }
        s += QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE entCodigo = '01234' AND mrfMesAno = '2009-05-01';\n")
                 .arg(tabela, colunas.join(QLatin1Char(',')), valores.join(QLatin1Char(',')));
    }
    return (s + QStringLiteral("COMMIT;\n")).toUtf8();
}

// The fastest round is the one least disturbed by the rest of the machine. The vector must not be
// empty, since the iterator is dereferenced unchecked; main fills each one with seven values.
double melhor(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

} // namespace

// Fills one base database, derives the plain script from it, then lets lado run either side on
// separate copies. Under callgrind each side runs once and main ends early; otherwise the timed
// rounds run, their results are compared, and the exit code joins that comparison with the
// instruction ratio.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = vek::bench::tamanho(argc, argv, 1000);
    QTemporaryDir dir;
    const QString base = vek::bench::criaBase(dir, QStringLiteral("mes.db"));
    int linhas = 0;
    QByteArray sql;
    {
        // The block ends this connection before copiaNova starts copying the file. Only the row
        // total and the script text outlive it.
        vek::sql::Connection c;
        c.open(base);
        c.executeScript(mes(n));
        // Used only in the printed note; the correctness check relies on origem instead.
        linhas = c.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Pessoas) + (SELECT COUNT(*) FROM BensVinculados)")).toInt();
        // Written once, on this connection: the rounds' connections then
        // start from the same cache state on both sides.
        sql = script(c);
    }
    vek::test::FixaReferencia({.MesAno = Origem});

    TPedidoNovoMes pedido;
    pedido.Empresa = QStringLiteral("01234");
    pedido.Nome = QStringLiteral("Seguradora Atlântica");
    pedido.NovoMes = Novo;
    pedido.MesOrigem = Origem;
    pedido.Mercado = 2;
    pedido.Copia = true;
    // The options are taken from the definition table itself, so one added there is switched on
    // here without an edit. The rows it copies would still have to be added in mes for it to be
    // measured.
    for (const TDefinicaoOpcao &d : DefinicaoOpcoesNovoMes)
        pedido.Opcoes.insert(QString::fromLatin1(d.Controle));

    // One side on a fresh copy of the month: the opening or the script.
    int ensaio = 0;
    // Each call makes a new file, r0.db, r1.db and so on, because QFile::copy refuses to overwrite
    // an existing one. Both sides thus start from the untouched month, and the copies stay in the
    // temporary directory until it is removed.
    const auto copiaNova = [&] {
        const QString path = dir.filePath(QStringLiteral("r%1.db").arg(ensaio++));
        QFile::copy(base, path);
        return path;
    };
    bool scriptFalhou = false;
    // Runs one side on a connection that the caller has already opened and warmed, so neither of
    // those costs is measured. The script goes straight to sqlite3_exec, which runs all its
    // statements in one call and stops at the first that fails; the flag then makes main return 1.
    const auto lado = [&](bool usaCopia, vek::sql::Connection &c) {
        if (usaCopia) {
            CriaMes(c, pedido);
        } else if (sqlite3_exec(c.handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::printf("script: %s\n", sqlite3_errmsg(c.handle()));
            scriptFalhou = true;
        }
    };
    int origem = 0;
    // Under callgrind: each side once, counted.
    if (vek::bench::contando()) {
        // The names given to conta are the same ones passed to razaoInstrucoes at the end of main,
        // so they must be changed together.
        for (const bool usaCopia : {true, false}) {
            vek::sql::Connection c;
            c.open(copiaNova());
            // SQLite reads the schema when the first statement is prepared, not on opening. This
            // query takes that cost before the counting starts.
            origem = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE mrfMesAno = '2009-05-01'")).toInt(); // warm
            vek::bench::conta(usaCopia ? "copia" : "script", [&] { lado(usaCopia, c); });
        }
        return scriptFalhou ? 1 : 0;
    }

    const int rounds = 7;
    std::vector<double> copia, plano, copiaCpu, planoCpu;
    QStringList daCopia, doScript;
    for (int r = 0; r < rounds; ++r) {
        // Both sides run in every round, one right after the other, so a slow spell of the machine
        // tends to touch both rather than spoil one. Over seven rounds this makes fourteen copies.
        for (const bool usaCopia : {true, false}) {
            vek::sql::Connection c;
            c.open(copiaNova());
            origem = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE mrfMesAno = '2009-05-01'")).toInt(); // warm
            QElapsedTimer t;
            // Processor time is read just before the clock starts and again after the elapsed time
            // is taken, so neither reading is counted in the elapsed time.
            const double cpu = vek::bench::cpuMs();
            t.start();
            lado(usaCopia, c);
            if (scriptFalhou)
                return 1;
            (usaCopia ? copia : plano).push_back(t.nsecsElapsed() / 1e6);
            (usaCopia ? copiaCpu : planoCpu).push_back(vek::bench::cpuMs() - cpu);
            (usaCopia ? daCopia : doScript) = linhasDoMes(c);
        }
    }
    // Each round overwrites both lists, so the last round is the one compared. Equal lists alone
    // could also come from a month that was filled wrongly, hence the check that the source held n
    // + 1 persons.
    bool certo = daCopia == doScript && origem == n + 1;
    if (!certo)
        std::printf("copy:   %s\nscript: %s\n", qPrintable(daCopia.join(QStringLiteral(", "))),
                    qPrintable(doScript.join(QStringLiteral(", "))));
    const double a = melhor(copia), b = melhor(plano);
    const QString nota = certo ? QStringLiteral("%1 tables, %2 persons and assets").arg(daCopia.size()).arg(linhas)
                               : QStringLiteral("WRONG RESULT: the new months differ");
    vek::bench::ms(QStringLiteral("new month, every copy option (n = %1)").arg(n), a, nota);
    vek::bench::ms(QStringLiteral("plain INSERT ... SELECT script, same tables"), b);
    // The goal is what the copy's own statements allow on the engine (about
    // 1.15x the script's processor time at this size), judged on
    // instructions, counted at full size only: times, elapsed or processor,
    // say as much of the machine and its load.
    vek::bench::razaoSemMeta(QStringLiteral("new month / plain script"), a, b, QStringLiteral("elapsed, not judged"));
    vek::bench::razaoSemMeta(QStringLiteral("the same in processor time"), melhor(copiaCpu), melhor(planoCpu),
                             QStringLiteral("not judged"));
    // The call stands before certo so that && cannot skip it: the instruction figures are produced
    // even when the row counts have already failed.
    certo = vek::bench::razaoInstrucoes(argv[0], n, "copia", QStringLiteral("new month, instructions"), "script",
                                QStringLiteral("plain script, instructions"),
                                QStringLiteral("new month / plain script, instructions"), 1.25)
            && certo;
    return vek::bench::saida(certo);
}
