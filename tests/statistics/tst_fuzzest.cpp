// Statistics files from the generator, mutated at random (lines cut short or
// lengthened, emptied, random bytes, letters, signs and commas in numeric
// fields, an empty last line, no final line end), run through every rule of
// their table. No rule may raise; every line cut, lengthened, emptied or
// given a letter in a numeric field that its rules check gets a finding
// naming it; a line left alone gets none of the leading checks.
//
// The seeds are fixed. VEK_FUZZ_SEMENTES=n runs n more, from
// VEK_FUZZ_INICIO (default 1000); a failure names its seed, table and rule.
#include "frame/Global.h"
#include "statistics/GeradorEst.h"
#include "statistics/ProgRegrasEstatisticos.h"
#include "support/TestDb.h"
#include "support/Tool.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <random>
#include <set>

namespace {

// One row per statistics table: the rules that check its file and the
// numeric fields they are sure to check. A rule without a class of its own
// runs the common course alone. Each rule that joins adds the fields it checks.
struct TLinhaFuzzEst {
    // Picks the generator's layout and gives the file its name, so 270 is written as EST270.txt.
    int Quadro;
    // These rules run one after the other over the same mutated file.
    std::vector<int> Regras;
    // Letters are put in these fields alone, and verifica then demands a finding from each rule of
    // the row, so a field belongs here only if all of them check it on any line. The list must not
    // be empty, because a name is always taken from it by index.
    std::vector<const char *> CamposChecados;
};

// A table may have several rows, since its rules do not check the same fields: 6570 checks the
// dates of table 270, while 5970 is listed without them. everyTableHasItsRules fails when a known
// table or program is absent from here.
const TLinhaFuzzEst TabelaFuzzEst[] = {
    {270, {5970}, {"ESRSEQ", "QUAID", "TPMOID", "CMPID", "RAMCODIGO", "ESRVALORMOV", "ESRFREQ"}},
    {271, {5971}, {"ESLSEQ", "QUAID", "CMPID", "RAMCODIGO", "ESLVALORMOV", "ESLVALORMON", "ESLFREQ"}},
    {270, {5710, 5766}, {"ESRSEQ", "QUAID", "TPMOID", "CMPID", "RAMCODIGO", "ESRVALORMOV", "ESRFREQ"}},
    {271, {5711, 5767}, {"ESLSEQ", "QUAID", "CMPID", "RAMCODIGO", "ESLVALORMOV", "ESLVALORMON", "ESLFREQ"}},
    {272, {6568}, {"ESPSEQ", "QUAID", "TPMOID", "CMPID", "RAMCODIGO", "ESPVALORMOVRO", "ESPVALORMOVRD", "ESPFREQ"}},
    {302, {5825}, {"EBISEQ", "QUAID", "TPMOID", "PLNCODIGO", "TPVAID", "EBIRENVEN", "EBICPFPART", "EBICPFBENF",
                   "MRFMESANO", "EBIDATAOCORR", "EBIDATAVISO", "EBIVALORBEN", "EBIVALORPBAC", "EBIVALORPBC",
                   "EBIVALORPG", "EBIVALORAJBEN", "EBIVALORAJATU", "EBIVALORULATU", "EBIVALORRENVEN",
                   "EBIVALORATRENVEN", "EBIVALORCANCEL", "EBIVALORATU"}},
    {303, {5826}, {"EBRSEQ", "QUAID", "PLNCODIGO", "EBRTEMPO", "EBRCPFPART", "EBRCPFBENF", "MRFMESANO", "EBRVALORPBAR",
                   "EBRVALORTOTBEM", "EBRVALORTOTATU"}},
    {307, {5997}, {"ESCSEQ", "QUAID", "PLNCODIGO", "MRFMESANO", "ESCDATAINICIO", "ESCDATAFIM", "ESCDATAEMISS",
                   "ESCVALORMON", "ESCVALORPROV", "ESCIMPSEGBRU", "ESCIMPSEGCED", "ESCVLRTRANSF", "ESCFREQ"}},
    {323, {6572}, {"ESLSEQ", "QUAID", "CMPID", "RAMCODIGO", "ESLVALORMOV", "ESLVALORMON", "ESLFREQ"}},
    {324, {6571}, {"ESPSEQ", "QUAID", "TPMOID", "CMPID", "RAMCODIGO", "ESPVALORMOVRO", "ESPVALORMOVRD", "ESPFREQ"}},
    {272, {5712, 5713, 5768},
     {"ESPSEQ", "QUAID", "TPMOID", "CMPID", "RAMCODIGO", "ESPVALORMOVRO", "ESPVALORMOVRD", "ESPFREQ"}},
    {306, {5996}, {"PBCSEQ", "QUAID", "MRFMESANO", "PBCCPFPARTIC", "PBCIDADE", "PBCVALORBENEF", "PBCVALORRESER",
                   "PLNCODIGO", "TPEVID", "TPRENID", "TBOID", "PBCTAXAJUROS", "TFCID", "PBCNUMRECEBAN", "PBCMESRENDA13",
                   "TFPID", "PBCTEMPORECEB", "PBCTEMPORARIE", "PBCIDADBENREV", "TBOIDBENREV", "PBCPERCREV",
                   "PBCDATULTATU", "PRAID", "INDID", "DFAID"}},
    {271, {6569}, {"ESLSEQ", "QUAID", "CMPID", "RAMCODIGO", "ESLVALORMOV", "ESLVALORMON", "ESLFREQ"}},
    {270, {6570}, {"ESRSEQ", "QUAID", "TPMOID", "CMPID", "RAMCODIGO", "ESRVALORMOV", "MRFMESANO", "ESRDATAINICIO",
                   "ESRDATAFIM", "ESRDATAOCORR", "ESRDATAVISO", "ESRFREQ"}},
    {322, {6573}, {"ESRSEQ", "QUAID", "TPMOID", "CMPID", "RAMCODIGO", "ESRVALORMOV", "MRFMESANO", "ESRDATAINICIO",
                   "ESRDATAFIM", "ESRDATAOCORR", "ESRDATAVISO", "ESRFREQ"}},
};

constexpr quint64 SementesFixas[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
// With one line in three changed, a file gets about 13 mutated lines among some 27 intact ones,
// enough for both kinds to be neighbours.
constexpr int LinhasPorArquivo = 40;
// The same code is written out in the INSERT of initTestCase; change both together.
const QString Empresa = QStringLiteral("05432");
// The command test spells this month as 200912, and the two have to agree.
const QDate Mes(2009, 12, 1);

// Nenhuma must stay first with the value 0: arquivoMutado draws the others as 1 plus a number from
// 0 to 5. A new mutation needs that limit raised. Failure messages show the number, not the name.
enum class MutacaoEst { Nenhuma, Cortada, Alongada, Esvaziada, Letra, Bytes, SinalVirgula };

// A mutated file and, per line, what was done to it.
struct TArquivoFuzzEst {
    QByteArray Conteudo;
    std::vector<MutacaoEst> Linhas; // [0] is line 1
};

bool deveTerAchado(MutacaoEst m)
{
    // Bytes and SinalVirgula are left out because they can leave a line valid, for instance when a
    // digit replaces a digit or a plus lands in front of a number. Of those lines the test asks
    // only that no rule raises.
    return m == MutacaoEst::Cortada || m == MutacaoEst::Alongada || m == MutacaoEst::Esvaziada
           || m == MutacaoEst::Letra;
}

TArquivoFuzzEst arquivoMutado(const TLinhaFuzzEst &linha, quint64 semente)
{
    // Seed 2 and table 270 give 2270. Rows of the same table therefore start from the same
    // generated lines.
    est::TGeradorEst g({.Quadro = linha.Quadro, .Empresa = Empresa, .Mes = Mes}, semente * 1000 + quint64(linha.Quadro));
    // The mutations have a random source apart from the generator's, so drawing one does not alter
    // the text of the lines that follow.
    std::mt19937_64 rng(semente ^ 0x5eed0000ULL ^ quint64(linha.Quadro));
    // Gives a number from 0 to n - 1. With n at zero it returns 0 without drawing, which avoids a
    // division by zero.
    auto sorteia = [&](quint64 n) { return n == 0 ? 0 : qsizetype(rng() % n); };
    const est::TLayoutEst &layout = g.Layout();
    // The pointers lead into the layout of g, which lives until the function returns.
    std::vector<const est::TCampoLayoutEst *> numericos;
    for (const est::TCampoLayoutEst &c : layout.Campos)
        if (c.Tipo == est::TipoCampoEst::Inteiro || c.Tipo == est::TipoCampoEst::Numero
            || c.Tipo == est::TipoCampoEst::CPF || c.Tipo == est::TipoCampoEst::Data)
            numericos.push_back(&c);

    TArquivoFuzzEst r;
    for (int n = 1; n <= LinhasPorArquivo; ++n) {
        QByteArray l = g.Linha(n);
        // About one line in three is changed.
        MutacaoEst m = sorteia(3) == 0 ? MutacaoEst(1 + sorteia(6)) : MutacaoEst::Nenhuma;
        switch (m) {
        case MutacaoEst::Nenhuma:
            break;
        case MutacaoEst::Cortada:
            // The new length is between 0 and size - 1, so at least one character is always lost.
            // When nothing remains, the line is recorded as emptied.
            l.truncate(sorteia(quint64(l.size())));
            if (l.isEmpty())
                m = MutacaoEst::Esvaziada;
            break;
        case MutacaoEst::Alongada:
            // One to eight copies of a single digit: the line grows for certain, and the surplus
            // looks like ordinary data.
            l += QByteArray(1 + sorteia(8), char('0' + sorteia(10)));
            break;
        case MutacaoEst::Esvaziada:
            l.clear();
            break;
        case MutacaoEst::Letra:
            l = g.LetraEmCampo(l, linha.CamposChecados[size_t(sorteia(linha.CamposChecados.size()))]);
            break;
        case MutacaoEst::Bytes:
            for (qsizetype k = 1 + sorteia(6); k > 0; --k) {
                char b;
                // A drawn CR or LF would split the line and shift the numbers of all the lines
                // after it, so such bytes are drawn again.
                do
                    b = char(rng() & 0xFF);
                while (b == '\r' || b == '\n');
                // The position may repeat and the byte may equal the one already there, so the
                // line can even come out unchanged.
                l[sorteia(quint64(l.size()))] = b;
            }
            break;
        case MutacaoEst::SinalVirgula: {
            const est::TCampoLayoutEst &c = *numericos[size_t(sorteia(numericos.size()))];
            // Coluna counts from 1 and the array from 0: a field at column 10 with width 3 covers
            // the indexes 9 to 11.
            l[c.Coluna - 1 + sorteia(quint64(c.Largura))] = "+-,"[sorteia(3)];
            break;
        }
        }
        r.Conteudo += l + "\r\n";
        // Recorded only after the switch, because a cut can turn into an emptied line there.
        r.Linhas.push_back(m);
    }
    // One file in four gets an extra empty line, one in four loses its final line end, and the
    // rest stay as they are.
    switch (sorteia(4)) {
    case 0: // an empty last line
        // The additional line end makes a line of its own, which must get a finding like any
        // emptied line.
        r.Conteudo += "\r\n";
        r.Linhas.push_back(MutacaoEst::Esvaziada);
        break;
    case 1: // no final line end (an empty last line is then no line)
        r.Conteudo.chop(2);
        // If the last line was empty, removing its CRLF leaves the text ending in the line end
        // before it: "A", CRLF, CRLF becomes "A", CRLF, which is one line. Its entry goes too, or
        // verifica would demand a finding for a line that does not exist.
        if (r.Conteudo.isEmpty() || r.Conteudo.endsWith('\n'))
            r.Linhas.pop_back();
        break;
    default:
        break;
    }
    return r;
}

} // namespace

// The slots share one database, one directory and the global state the rules read. initTestCase
// sets that state up, executa replaces the table list and the findings on each run, and a slot
// that needs another database or month has to put the common one back.
class TstFuzzEst : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    // Holds one file per table number, overwritten for each seed and row; the directory is removed
    // with the test object.
    QTemporaryDir dir;

    // The findings of one rule over the file, by line number.
    QMap<int, QStringList> executa(int regId, int quadro, const QString &caminho)
    {
        // The rule learns the path of its file from this global list, which here holds the one
        // table under test.
        ListaQuadrosEst = {TQuadrosEst{quadro, {}, caminho, {}}};
        // A new list for each run, so findings of the previous rule are not counted again. It
        // stays in place afterwards for callers that want more than the map returned here.
        est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
        const QString nome = QStringLiteral("Regra%1").arg(regId);
        // A rule with a class of its own is found by name, as Regra5825 would be; any other runs
        // the common course with the parameters of its number.
        if (est::TFormRegEst::Regra(nome))
            est::ExecutaRegraEst(est::ObjetoRegrasEst, nome);
        else
            est::TRegraEst(est::ParametrosProgramaEst(regId)).Executa();
        // Only findings that name a line get in: "(Linha 12)" goes under key 12. An empty map
        // therefore does not mean that the list of findings is empty.
        QMap<int, QStringList> porLinha;
        static const QRegularExpression local(QStringLiteral("^\\(Linha (\\d+)\\)$"));
        for (const est::TErroEst &e : *est::ListaErrosEst)
            if (const QRegularExpressionMatch m = local.match(e.Linha); m.hasMatch())
                porLinha[m.captured(1).toInt()] << e.Critica;
        return porLinha;
    }

    // Empty when the seed holds for the row; else what failed.
    QString verifica(const TLinhaFuzzEst &linha, quint64 semente)
    {
        const TArquivoFuzzEst arquivo = arquivoMutado(linha, semente);
        const QString caminho = dir.filePath(QStringLiteral("EST%1.txt").arg(linha.Quadro));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(arquivo.Conteudo) != arquivo.Conteudo.size())
            return QStringLiteral("não gravou %1").arg(caminho);
        // Closing writes out what is still buffered; the rule opens the file by its path.
        f.close();
        for (int regra : linha.Regras) {
            const QString onde = QStringLiteral("semente %1, quadro %2, regra %3").arg(semente).arg(linha.Quadro).arg(regra);
            QMap<int, QStringList> achados;
            // An exception becomes a message with seed, table and rule, which is what is needed to
            // repeat the run.
            try {
                achados = executa(regra, linha.Quadro, caminho);
            } catch (const vek::Exception &e) {
                return onde + QStringLiteral(": a regra levantou: ") + e.message();
            } catch (const std::exception &e) {
                return onde + QStringLiteral(": a regra levantou: ") + QString::fromUtf8(e.what());
            }
            for (size_t i = 0; i < arquivo.Linhas.size(); ++i) {
                const int n = int(i) + 1;
                const MutacaoEst m = arquivo.Linhas[i];
                // value() gives an empty list for a line without findings, so a missing key needs
                // no test of its own.
                if (deveTerAchado(m) && achados.value(n).isEmpty())
                    return onde + QStringLiteral(": a linha %1 (mutação %2) não teve achado").arg(n).arg(int(m));
                // Codes 1 to 8 are the leading checks. An intact line must have none of them, even
                // next to a cut or emptied one; higher codes pass, and so does a code that is not
                // a number, which toInt() turns into 0.
                if (m == MutacaoEst::Nenhuma)
                    for (const QString &c : achados.value(n))
                        if (c.toInt() >= 1 && c.toInt() <= 8)
                            return onde + QStringLiteral(": a linha %1, intacta, teve a checagem %2").arg(n).arg(c);
            }
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        db->exec(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo) VALUES ('05432', 1);"));
        ConexaoBase = &db->connection();
        EmpresaEst = Empresa;
        MesAnoEst = Mes;
        ModoProcessamentoEst = 1;
        // The default profile's branches stand in for those a real run loads from the database.
        est::ListaRamosGrupos = est::TPerfilEst().Ramos;
    }
    void cleanupTestCase()
    {
        est::ListaErrosEst.reset();
        est::ObjetoRegrasEst.reset();
        ListaQuadrosEst.clear();
        // ConexaoBase points into the object that db owns, so it is cleared before db is
        // destroyed.
        ConexaoBase = nullptr;
        db.reset();
    }

    // Every statistics table has its row, and every rule in it runs.
    void everyTableHasItsRules()
    {
        std::set<int> quadros;
        // A rule must be reachable in one of the two ways executa knows, as a program or as a
        // registered class; a mistyped number fails here and not in the middle of a fuzz run.
        for (const TLinhaFuzzEst &l : TabelaFuzzEst) {
            quadros.insert(l.Quadro);
            for (int regra : l.Regras)
                QVERIFY2(est::ProgramaEst(regra) || est::TFormRegEst::Regra(QStringLiteral("Regra%1").arg(regra)),
                         qPrintable(QString::number(regra)));
        }
        // The opposite direction: a table or program added to the est lists without a row in
        // TabelaFuzzEst fails the test.
        for (int q : est::QuadrosEst())
            QVERIFY2(quadros.count(q), qPrintable(QString::number(q)));
        for (const est::TProgramaEst &p : est::ProgramasEst())
            QVERIFY2(std::any_of(std::begin(TabelaFuzzEst), std::end(TabelaFuzzEst),
                                 [&](const TLinhaFuzzEst &l) {
                                     return std::find(l.Regras.begin(), l.Regras.end(), p.RegID) != l.Regras.end();
                                 }),
                     qPrintable(QString::number(p.RegID)));
    }

    void mutatedFiles()
    {
        std::vector<quint64> sementes(std::begin(SementesFixas), std::end(SementesFixas));
        // Gives 0 when the variable is unset or no number, and then only the fixed seeds run.
        const quint64 mais = qEnvironmentVariableIntValue("VEK_FUZZ_SEMENTES");
        bool temInicio = false;
        // temInicio tells an explicit start from a missing one. With three more seeds and no start
        // the loop adds 1000, 1001 and 1002.
        const quint64 inicio = qEnvironmentVariable("VEK_FUZZ_INICIO").toULongLong(&temInicio);
        for (quint64 i = 0; i < mais; ++i)
            sementes.push_back((temInicio ? inicio : 1000) + i);
        for (quint64 semente : sementes)
            for (const TLinhaFuzzEst &linha : TabelaFuzzEst) {
                // The first failure ends the slot, since QFAIL returns from it.
                const QString falha = verifica(linha, semente);
                if (!falha.isEmpty())
                    QFAIL(qPrintable(falha));
            }
    }

    // The command writes a valid file and one with a line per defect; the
    // course finds nothing in the first and the defects it checks in the second.
    void commandWritesValidAndBrokenFiles()
    {
        const QString programa = QStringLiteral(VEK_BIN_DIR "/vekgeraest");
        // Company and month equal the ones set in initTestCase; otherwise the checks for them
        // would report the valid file as well.
        const QStringList base{QStringLiteral("--quadro"), QStringLiteral("302"), QStringLiteral("--empresa"), Empresa,
                               QStringLiteral("--mes"), QStringLiteral("200912"), QStringLiteral("--linhas"),
                               QStringLiteral("30"), QStringLiteral("--semente"), QStringLiteral("7")};
        // Two directories, because the command calls the file EST302.txt in both runs.
        QTemporaryDir valida, quebrada;
        const vek::test::ToolRun r1 = vek::test::runTool(programa, base + QStringList{"--saida", valida.path()});
        QVERIFY2(r1.exitCode == 0, r1.err.constData());
        QVERIFY(executa(5825, 302, valida.filePath(QStringLiteral("EST302.txt"))).isEmpty());

        const vek::test::ToolRun r2 =
            vek::test::runTool(programa, base + QStringList{"--quebrar", "todos", "--saida", quebrada.path()});
        QVERIFY2(r2.exitCode == 0, r2.err.constData());
        // A file that cannot be opened gives an empty array, which fails the line-end check that
        // follows.
        const QByteArray conteudo = [&] {
            QFile f(quebrada.filePath(QStringLiteral("EST302.txt")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(conteudo.endsWith("\r\n"));
        // Counting line ends includes the emptied line, so the line numbers reported by the
        // command match those of the rule.
        QCOMPARE(conteudo.count("\r\n"), 30);
        const QMap<int, QStringList> achados = executa(5825, 302, quebrada.filePath(QStringLiteral("EST302.txt")));
        // What the leading checks find of each defect.
        const QMap<QString, QString> checagem{{"vazia", "1"},     {"curta", "2"},     {"longa", "2"},
                                              {"empresa", "5"},   {"mes", "6"},       {"sequencia", "4"},
                                              {"quadro", "8"}};
        // Takes the number and the defect's name from the command's output; the multiline option
        // lets the pattern start at each line.
        static const QRegularExpression linhaDefeito(QStringLiteral("^linha (\\d+): (\\w+)"),
                                                     QRegularExpression::MultilineOption);
        int defeitos = 0;
        for (auto m = linhaDefeito.globalMatch(QString::fromUtf8(r2.out)); m.hasNext();) {
            const QRegularExpressionMatch d = m.next();
            ++defeitos;
            // Defects without an entry in checagem give an empty string: they are counted, but no
            // particular finding is asked for.
            const QString esperado = checagem.value(d.captured(2));
            if (!esperado.isEmpty())
                QVERIFY2(achados.value(d.captured(1).toInt()).contains(esperado), qPrintable(d.captured(0)));
        }
        // Also catches a change in the output format, which would leave the pattern without
        // matches and the loop without checks.
        QCOMPARE(defeitos, int(est::DefeitosEst().size()));
    }

    // From the sample's database the command writes a file the rule in force
    // finds nothing in: the other side's codes from the register, the lines
    // carrying the month's quadro values (one of them negative).
    void commandWritesACleanFileFromTheBase_data()
    {
        QTest::addColumn<int>("quadro");
        QTest::addColumn<int>("regra");
        QTest::newRow("claims retained, 6570") << 270 << 6570;
        QTest::newRow("claims outstanding, 6569") << 271 << 6569;
        QTest::newRow("premiums, 6568") << 272 << 6568;
    }
    void commandWritesACleanFileFromTheBase()
    {
        QFETCH(int, quadro);
        QFETCH(int, regra);
        const QDate janeiro(2010, 1, 1);
        vek::test::TestDb amostra(vek::test::TestDb::WithSample);
        QTemporaryDir saida;
        // The command opens the sample by its database name, so it reads the same data the rule is
        // checked against below.
        const vek::test::ToolRun r = vek::test::runTool(
            QStringLiteral(VEK_BIN_DIR "/vekgeraest"),
            {"--quadro", QString::number(quadro), "--empresa", Empresa, "--mes", "201001", "--linhas", "200", "--base",
             amostra.connection().databaseName(), "--saida", saida.path()});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QString caminho = saida.filePath(QStringLiteral("EST%1.txt").arg(quadro));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The number of lines is checked first, because an empty file could otherwise pass as one
        // without findings.
        QCOMPARE(f.readAll().count("\r\n"), 200);

        ConexaoBase = &amostra.connection();
        MesAnoEst = janeiro;
        // A failed check returns from the slot at once; the scope guard restores connection, month
        // and branches even then, before amostra is destroyed.
        const auto repoe = qScopeGuard([this] {
            ConexaoBase = &db->connection();
            MesAnoEst = Mes;
            est::ListaRamosGrupos = est::TPerfilEst().Ramos;
        });
        // Reads through ConexaoBase, so it has to come after the switch to the sample, and
        // replaces the default branches with those of the company in January.
        est::CarregaRamosGrupos(Empresa, janeiro);
        executa(regra, quadro, caminho);
        QStringList achados;
        // Goes through the whole list and not the map from executa, so a finding that names no
        // line fails the test too.
        for (const est::TErroEst &e : *est::ListaErrosEst)
            achados << e.Critica + QLatin1Char(' ') + e.Linha + QLatin1Char(' ') + e.TextoEsq;
        // Ten findings are enough to see the cause; a systematic error could list hundreds.
        QVERIFY2(achados.isEmpty(), qPrintable(achados.mid(0, 10).join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TstFuzzEst)
#include "tst_fuzzest.moc"
