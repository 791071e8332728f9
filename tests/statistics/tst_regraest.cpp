// The shape of a statistics rule: the opening checks of every line, the
// recording, the totals compared with a quadro, the dispatch by name and the
// error list's limit. Two small rules over table 270 stand for the real ones.
#include "frame/Global.h"
#include "statistics/ProgRegrasEstatisticos.h"
#include "support/AchadosEst.h"
#include "support/RegraRamo66Est.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using vek::test::achadosEst;
using vek::test::seqEst;

// The two fields whose totals are compared; both belong to quadro 9901 in the fixture, while 9773
// belongs to 9902 and stays out.
constexpr int CamposTeste[] = {9771, 9772};
// Excluded codes take the form of the totals key: the two-digit branch by line, group plus branch
// by group. Line code 1066 is therefore "66" here and "1066" below.
constexpr const char *ExcluidosPorLinha[] = {"66"};
constexpr const char *ExcluidosPorGrupo[] = {"1066"};

// Check 14 (the amount), check 21 (an excluded line) and the accumulation:
// movement type 5 subtracts, the others add.
class TRegraTesteEst : public vek::test::TRegraRamo66Est {
public:
    using TRegraRamo66Est::TRegraRamo66Est;

protected:
    // Adds one field check to the opening checks. It also runs on a line of the wrong length, so a
    // line cut before the amount yields an empty ESRVALORMOV and finding 14 besides finding 2.
    void ChecagensFormato() override
    {
        // The last two texts are the value found and the value expected, which the tests read back
        // as, for example, "0000000010,0A>Numérico".
        if (!est::NumeroValido(Campo("ESRVALORMOV")))
            RegistraFormato("14", {Titulo(" - Valor monetário do sinistro (ESRVALORMOV) inválido"),
                                   QStringLiteral("Caracter inválido"), QStringLiteral("deveria ser igual a"),
                                   Texto("ESRVALORMOV"), QStringLiteral("Numérico")});
    }
    // Adds one line to the cell of its branch, group and field. A line with a format error must
    // not get here, or its amount would distort the totals; totalsByLine holds this with a line of
    // 95 characters.
    void Acumula() override
    {
        // The code is group then branch: "0531" gives branch 31 and group 5. Both slices need a
        // field of at least two bytes.
        const QByteArrayView ramo = Campo("RAMCODIGO");
        const vek::text::Decimal valor = Valor("ESRVALORMOV");
        AcumulaValor(est::ValorInteiro(ramo.sliced(2)), est::ValorInteiro(ramo.first(2)), Inteiro("CMPID"),
                     Inteiro("TPMOID") == 5 ? -valor : valor);
    }
};

// Parameters for totals keyed by branch alone. The query must name its columns RAMO, VALOR and
// CAMPO, and its literal 9901 has to stay equal to Quadro, since the text is fixed and does not
// follow that member.
const est::TParametrosRegraEst ParametrosPorLinha{
    .RegID = 9911,
    .Tabela = 270,
    .NomeVisao = "V_ESTSINR",
    .Prefixo = "Sinistros Retidos",
    .CampoSequencia = "ESRSEQ",
    .Quadro = 9901,
    .Campos = CamposTeste,
    .VigenciaTitulos = ">",
    .CodigosExcluidos = ExcluidosPorLinha,
    .SqlQuadro = "SELECT V.RAMCODIGO AS RAMO, V.VDRVALOR AS VALOR, V.CMPID AS CAMPO FROM VALORESMOVRAMOS V, "
                 "BIB_DEFCAMPOS B WHERE V.CMPID = B.CMPID AND V.ENTCODIGO = :entCodigo AND V.MRFMESANO = :mesAno "
                 "AND B.QUAID = 9901 ORDER BY V.RAMCODIGO",
    .CriticaTotais = "30",
    .TextoTotais = "Sinistros Retidos - O total do valor informado no campo ",
    .ArquivoTotais = " do arquivo EST270",
    .QuadroTotais = " do quadro 6",
};

class TRegra9911 : public TRegraTesteEst {
public:
    TRegra9911() : TRegraTesteEst(ParametrosPorLinha) {}
};

// The same rule with totals keyed by group and branch. It differs from 9911 only in the parameters
// changed in porGrupo and in the query, which also has to return the group.
class TRegra9912 : public TRegraTesteEst {
public:
    TRegra9912() : TRegraTesteEst(porGrupo()) {}

private:
    // Static because it is called to build the base class argument, before any part of the object
    // exists.
    static est::TParametrosRegraEst porGrupo()
    {
        // Works on a copy, so rules 9911 and 9913 keep the by-line values.
        est::TParametrosRegraEst p = ParametrosPorLinha;
        p.RegID = 9912;
        p.PorGrupo = true;
        p.VigenciaTitulos = ">=";
        p.CodigosExcluidos = ExcluidosPorGrupo;
        p.SqlQuadro = "";
        return p;
    }
    // The query is put together at run time because it includes the shared condition
    // CondicaoRamosGruposEst, and it adds the GRUPO column that a by-group total needs.
    QString SqlQuadro() const override
    {
        // The condition lands directly after NOT, so it must read as a single expression for the
        // negation to cover all of it.
        return QStringLiteral("SELECT V.RAMCODIGO AS RAMO, V.VDRVALOR AS VALOR, V.CMPID AS CAMPO, V.GRACODIGO AS GRUPO "
                              "FROM VALORESMOVRAMOS V, BIB_DEFCAMPOS B WHERE V.CMPID = B.CMPID "
                              "AND V.ENTCODIGO = :entCodigo AND V.MRFMESANO = :mesAno AND B.QUAID = 9901 AND NOT ")
               + est::CondicaoRamosGruposEst + QStringLiteral(" ORDER BY V.RAMCODIGO");
    }
};

// Fails on its second line.
class TRegra9913 : public TRegraTesteEst {
public:
    // Uses the parameters of 9911 unchanged, RegID included; only the number it is registered
    // under is different.
    TRegra9913() : TRegraTesteEst(ParametrosPorLinha) {}

protected:
    // Replaces the inherited consistency checks without calling them. These run only for
    // well-formed lines, so the second line of the test file must pass the format checks for the
    // exception to be thrown.
    void ChecagensConsistencia() override
    {
        if (Leitor.NumeroLinhaEst() == 2)
            throw EVekError(QStringLiteral("falha de teste"));
    }
};

// The number given here is the one looked up from the rule name, so "Regra9911" reaches
// TRegra9911.
REGISTRA_REGRA_EST(9911, TRegra9911);
REGISTRA_REGRA_EST(9912, TRegra9912);
REGISTRA_REGRA_EST(9913, TRegra9913);

// A well-formed line of table 270 of company 0A234 in January 2009, with the
// named fields replaced.
QByteArray linha(const QList<QPair<const char *, QByteArray>> &campos = {})
{
    // The pieces add up to the 96 characters the rule expects. The first eleven take 66, so the
    // amount starts at offset 66 and left(66) removes it and everything after it.
    QByteArray l("000001" "0A234" "20090131" "270" "0001" "9771" "0531" "20080101" "20081231" "20090110"
                 "20090115" "0000000010,00" "20090115" "     " "0001");
    const est::TLayoutEst &layout = *est::LayoutEst(270);
    for (const auto &[nome, valor] : campos) {
        // The name must be one of the layout's fields, as the result of Indice is used directly as
        // an array index.
        const est::TCampoLayoutEst &c = layout.Campos[size_t(layout.Indice(nome))];
        // A value of another width would shift the columns after it and change the line length,
        // causing findings the test did not ask for.
        Q_ASSERT(valor.size() == c.Largura);
        // Layout columns count from 1 and byte offsets from 0: the amount is in column 67, so it
        // is replaced at offset 66.
        l.replace(c.Coluna - 1, c.Largura, valor);
    }
    return l;
}

// Counts the descriptors this process holds on a file by following the links in /proc/self/fd. It
// depends on Linux: without that directory the result is 0 whatever is open.
int arquivosAbertos(const QString &caminho)
{
    int n = 0;
    // The links hold resolved paths, so the path is resolved too before comparing. The file must
    // exist, because canonicalFilePath returns an empty string otherwise.
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
        n += fd.symLinkTarget() == alvo;
    return n;
}

} // namespace

// The database is built once and shared by all tests, while the globals the rules read are set
// before and cleared after each test or data row. A test may therefore change the globals freely,
// but not the fixture rows.
class TstRegraEst : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

    // Replaces the data file at the path init puts in ListaQuadrosEst. An empty list leaves a file
    // of zero bytes.
    void escreveArquivo(const QByteArrayList &linhas)
    {
        QFile f(dir.filePath(QStringLiteral("EST270.txt")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The line ending is added here and is not part of the length checked: a full line is
        // reported as 96 characters, not 98.
        for (const QByteArray &l : linhas)
            f.write(l + "\r\n");
    }
    // Runs a rule by name through the global ObjetoRegrasEst, which is null after cleanup and gets
    // created during the call, even when the name matches no rule.
    void executa(const QString &nome)
    {
        est::ExecutaRegraEst(est::ObjetoRegrasEst, nome);
    }

private slots:
    void initTestCase()
    {
        // The amounts are chosen for the totals tests: 1024,13 and 101,01 sit at and just past the
        // tolerance for branch 31, branch 14 has no row for field 9771, and branch 66 has a zero
        // that its excluded code keeps from being compared.
        db = std::make_unique<vek::test::TestDb>();
        // Titles of the quadro's fields; the only validity row in force is
        // another quadro's, which is enough for the title query.
        db->exec(QStringLiteral(
            "INSERT INTO Quadros (QUAID, QUANUM, QUANOME) VALUES (9901, '6', 'Sinistros de teste');"
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, quaID, cmpTitulo) VALUES (9771, 'sinA', 9901, 'Sinistro A'),"
            "  (9772, 'sinB', 9901, 'Sinistro B'), (9773, 'outro', 9902, 'Outro');"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia) VALUES (9773, '2001-01-01', '2100-01-01');"
            "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'Estatística 0531'),"
            "  ('14', '01', 'Estatística 0114'), ('66', '10', 'Estatística 1066');"
            "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('0A234', '2009-01-01');"
            "INSERT INTO RamosOperacao VALUES ('0A234', '2009-01-01', '31', '05'), ('0A234', '2009-01-01', '14', '01'),"
            "  ('0A234', '2009-01-01', '66', '10');"
            "INSERT INTO ValoresMovRamos VALUES ('0A234', '2009-01-01', '31', '05', 9771, 1024.13),"
            "  ('0A234', '2009-01-01', '31', '05', 9772, 101.01), ('0A234', '2009-01-01', '14', '01', 9772, 500),"
            "  ('0A234', '2009-01-01', '66', '10', 9771, 0);"));
    }
    void cleanupTestCase() { db.reset(); }

    void init()
    {
        // Borrowed from db, which must outlive its use; cleanup clears the pointer before
        // cleanupTestCase destroys the database.
        ConexaoBase = &db->connection();
        EmpresaEst = QStringLiteral("0A234");
        MesAnoEst = QDate(2009, 1, 1);
        ModoProcessamentoEst = 1;
        ListaQuadrosEst = {TQuadrosEst{270, QStringLiteral("Sinistros Retidos"), dir.filePath(QStringLiteral("EST270.txt")), {}}};
        // With no operated branches no total is compared, so the opening checks show no finding 30
        // although the quadro has values. The totals tests fill the list themselves.
        est::ListaRamosGrupos.clear();
        est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
    }
    void cleanup()
    {
        est::ListaErrosEst.reset();
        est::ObjetoRegrasEst.reset();
        ListaQuadrosEst.clear();
        ConexaoBase = nullptr;
    }

    void openingChecks_data()
    {
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");

        QTest::newRow("empty file") << QByteArrayList{} << QStringList{};
        // An empty line gets only check 1 and skips the field checks, yet it takes a sequence
        // number, so the next line must carry 3.
        QTest::newRow("empty line in the middle counts")
            << QByteArrayList{linha(), "", linha({{"ESRSEQ", seqEst(3)}})} << QStringList{"1@(Linha 2):0>96"};
        QTest::newRow("seven lines in order") << [] {
            QByteArrayList l;
            for (int i = 1; i <= 7; ++i)
                l << linha({{"ESRSEQ", seqEst(i)}});
            return l;
        }() << QStringList{};
        QTest::newRow("sequence ahead") << QByteArrayList{linha({{"ESRSEQ", seqEst(2)}})}
                                        << QStringList{"4@(Linha 1):000002>1"};
        QTest::newRow("sequence with a letter: no check 4") << QByteArrayList{linha({{"ESRSEQ", "00000A"}})}
                                                            << QStringList{"3@(Linha 1):00000A>-"};
        QTest::newRow("short line goes on to the field checks")
            << QByteArrayList{linha().left(66)} << QStringList{"2@(Linha 1):66>96", "14@(Linha 1):>Numérico"};
        QTest::newRow("long line") << QByteArrayList{linha() + " "} << QStringList{"2@(Linha 1):97>96"};
        QTest::newRow("company differing only in case") << QByteArrayList{linha({{"ENTCODIGO", "0a234"}})}
                                                        << QStringList{"5@(Linha 1):0a234>0A234"};
        QTest::newRow("another month") << QByteArrayList{linha({{"MRFMESANO", "20090228"}})}
                                       << QStringList{"6@(Linha 1):20090228>200901"};
        QTest::newRow("month 13: no check 6") << QByteArrayList{linha({{"MRFMESANO", "20091331"}})} << QStringList{};
        QTest::newRow("the day is not compared") << QByteArrayList{linha({{"MRFMESANO", "20090115"}})}
                                                 << QStringList{};
        QTest::newRow("QUAID with a letter: no check 8") << QByteArrayList{linha({{"QUAID", "27A"}})}
                                                         << QStringList{"7@(Linha 1):27A>270"};
        QTest::newRow("QUAID of another table") << QByteArrayList{linha({{"QUAID", "271"}})}
                                                << QStringList{"8@(Linha 1):271>270"};
        QTest::newRow("four failures in check order")
            << QByteArrayList{linha({{"ESRSEQ", seqEst(9)}, {"ENTCODIGO", "09999"}, {"MRFMESANO", "20081231"},
                                     {"QUAID", "301"}})}
            << QStringList{"4@(Linha 1):000009>1", "5@(Linha 1):09999>0A234", "6@(Linha 1):20081231>200901",
                           "8@(Linha 1):301>270"};
        // Both lines have the excluded code 1066, but the second also has a bad amount, so it gets
        // finding 14 and no finding 21.
        QTest::newRow("consistency after well-formed lines only")
            << QByteArrayList{linha({{"RAMCODIGO", "1066"}}),
                              linha({{"ESRSEQ", seqEst(2)}, {"RAMCODIGO", "1066"}, {"ESRVALORMOV", "0000000010,0A"}})}
            << QStringList{"21@(Linha 1):1066>(66)", "14@(Linha 2):0000000010,0A>Numérico"};
    }
    void openingChecks()
    {
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        escreveArquivo(linhas);
        executa(QStringLiteral("Regra9911"));
        QCOMPARE(achadosEst(), esperados);
    }

    void recordedMembers()
    {
        // The first line has a wrong sequence and the second an excluded code, giving one finding
        // of each kind. The second line's 2 is accepted after a 5 because the expected number
        // follows the line count, not the previous value.
        escreveArquivo({linha({{"ESRSEQ", seqEst(5)}, {"MRFMESANO", "20090130"}}),
                        linha({{"ESRSEQ", seqEst(2)}, {"RAMCODIGO", "1066"}, {"CMPID", "9772"}})});
        executa(QStringLiteral("Regra9911"));
        QCOMPARE(est::ListaErrosEst->Count(), 2);
        const est::TErroEst &formato = (*est::ListaErrosEst)[0];
        QCOMPARE(formato.TextoEsq, QStringLiteral("Sinistros Retidos - Campo ESRSEQ fora da sequencia"));
        QCOMPARE(formato.TextoDir, QStringLiteral("Que é a sequência esperada"));
        QCOMPARE(formato.Operador, QStringLiteral("deveria ser igual a"));
        // The reference date is the line's own text, day included; the 30th shows it is not
        // derived from MesAnoEst.
        QCOMPARE(formato.MesAnoRef, QStringLiteral("20090130"));
        QCOMPARE(formato.RegID, 9911);
        QCOMPARE(formato.QuaID, 270);
        QCOMPARE(formato.CmpID, 0);
        QCOMPARE(formato.Chave, QString());
        QVERIFY(!formato.Justificavel);
        QVERIFY(formato.EntCodigo.isEmpty() && formato.Justificativa.isEmpty());
        const est::TErroEst &consistencia = (*est::ListaErrosEst)[1];
        QCOMPARE(consistencia.Critica, QStringLiteral("21"));
        QCOMPARE(consistencia.Chave, QStringLiteral("2"));
        QCOMPARE(consistencia.CmpID, 9772);
        QVERIFY(consistencia.Justificavel);
        // Only justifiable findings of a files-window run are indexed for the error files.
        QCOMPARE(est::ListaErrosEst->IndicesJustificaveis(), QStringList{QStringLiteral("1")});
        QCOMPARE(est::ListaErrosEst->ContadorErrosEst(), 2);

        ModoProcessamentoEst = 2;
        // Destroys the list that formato and consistencia were taken from, so neither may be used
        // below this point.
        est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
        executa(QStringLiteral("Regra9911"));
        QCOMPARE(est::ListaErrosEst->Count(), 2);
        QVERIFY(est::ListaErrosEst->IndicesJustificaveis().isEmpty());
    }

    // A fixture month: totals within 1,00 pass, 1,01 fails, an operated cell
    // without a quadro row is "Nulo", cells not operated and excluded codes
    // are left out, and a line with a format error adds nothing.
    void totalsByLine()
    {
        est::ListaRamosGrupos = {QStringLiteral("31"), QStringLiteral("14"), QStringLiteral("66")};
        escreveArquivo({
            linha({{"ESRVALORMOV", "0000001100,00"}}),
            linha({{"ESRSEQ", seqEst(2)}, {"TPMOID", "0006"}, {"ESRVALORMOV", "0000000023,13"}}),
            linha({{"ESRSEQ", seqEst(3)}, {"TPMOID", "0005"}, {"ESRVALORMOV", "0000000100,00"}}),
            linha({{"ESRSEQ", seqEst(4)}, {"CMPID", "9772"}, {"ESRVALORMOV", "0000000100,00"}}),
            linha({{"ESRSEQ", seqEst(5)}, {"RAMCODIGO", "0114"}, {"ESRVALORMOV", "0000000050,00"}}),
            linha({{"ESRSEQ", seqEst(6)}, {"RAMCODIGO", "0145"}, {"ESRVALORMOV", "0000000999,00"}}),
            linha({{"ESRSEQ", seqEst(7)}, {"RAMCODIGO", "1066"}}),
            linha({{"ESRSEQ", seqEst(8)}, {"CMPID", "9772"}, {"ESRVALORMOV", "0000005000,00"}, {"MRFMESANO", "20090131"}})
                .left(95),
        });
        executa(QStringLiteral("Regra9911"));
        // Line findings come first, then the totals in branch and field order, although the list
        // of operated branches starts with 31. Branch 14 fails both ways: 50,00 with no quadro
        // row, and a row of 500,00 with no line.
        QCOMPARE(achadosEst(), QStringList({"21@(Linha 7):1066>(66)", "2@(Linha 8):95>96", "30@(Ramo 14):50,00>Nulo",
                                         "30@(Ramo 14):0,00>500,00", "30@(Ramo 31):100,00>101,01"}));
        const est::TErroEst &nulo = (*est::ListaErrosEst)[2];
        QCOMPARE(nulo.TextoEsq, QStringLiteral("Sinistros Retidos - O total do valor informado no campo Sinistro A do arquivo EST270"));
        QCOMPARE(nulo.TextoDir, QStringLiteral("Sem operação no mês com o ramo para o campo Sinistro A do quadro 6"));
        QCOMPARE(nulo.Operador, QStringLiteral("deveria ser igual a"));
        QCOMPARE(nulo.Chave, QStringLiteral("14"));
        QCOMPARE(nulo.CmpID, 9771);
        QVERIFY(nulo.Justificavel);
        QCOMPARE(nulo.MesAnoRef, QStringLiteral("20090131"));
        QCOMPARE((*est::ListaErrosEst)[4].TextoDir, QStringLiteral("Valor do campo Sinistro B do quadro 6"));
    }

    // By group and line: a group code of 16 or more stays out of the totals
    // instead of landing in a neighbouring cell.
    void totalsByGroup()
    {
        // By group the keys have four digits. 0131 has neither a line nor a quadro row, so an
        // amount of group 17 that strayed into group 01 would appear as an extra finding.
        est::ListaRamosGrupos = {QStringLiteral("0531"), QStringLiteral("0131"), QStringLiteral("1066")};
        escreveArquivo({
            linha({{"ESRVALORMOV", "0000001023,13"}}),
            linha({{"ESRSEQ", seqEst(2)}, {"RAMCODIGO", "1731"}, {"ESRVALORMOV", "0000000070,00"}}),
            linha({{"ESRSEQ", seqEst(3)}, {"RAMCODIGO", "1631"}, {"CMPID", "9772"}, {"ESRVALORMOV", "0000000005,00"}}),
            linha({{"ESRSEQ", seqEst(4)}, {"RAMCODIGO", "1066"}, {"ESRVALORMOV", "0000000007,00"}}),
        });
        executa(QStringLiteral("Regra9912"));
        // Group 05 with branch 31 passes for field 9771, 1023,13 against 1024,13, and fails for
        // 9772, which has no amount in the file. The 7,00 of 1066 differs from the quadro's zero
        // but is excluded.
        QCOMPARE(achadosEst(), QStringList({"21@(Linha 4):1066>(66)", "30@(Grupo 05 e Ramo 31):0,00>101,01"}));
        QCOMPARE((*est::ListaErrosEst)[1].Chave, QStringLiteral("0531"));
    }

    void dispatchByName()
    {
        // The single line has the wrong sequence, so each run of the rule adds exactly one finding
        // and the count tells how many runs took place.
        escreveArquivo({linha({{"ESRSEQ", seqEst(2)}})});
        QVERIFY(!est::ObjetoRegrasEst);
        // None of these names may run a rule: the number has to follow the prefix, without a
        // leading zero or trailing text. Letter case does not matter, as the call with REGRA9911
        // shows.
        for (const char *nome : {"Regra12345", "Regra09911", "Regra", "9911", "Regra9911x"})
            executa(QLatin1String(nome));
        QVERIFY(est::ObjetoRegrasEst);
        QCOMPARE(est::ListaErrosEst->Count(), 0);
        executa(QStringLiteral("REGRA9911"));
        QCOMPARE(est::ListaErrosEst->Count(), 1);
        QVERIFY(est::TFormRegEst::RegrasRegistradas().contains(9913));

        // Without a data file for its table a rule reads nothing and asks nothing.
        vek::sql::Connection semBase;
        // Points the rules at a connection other than the fixture's, so a query made without a
        // data file would not quietly succeed on the test database.
        ConexaoBase = &semBase;
        ListaQuadrosEst[0].ArquivoDados.clear();
        executa(QStringLiteral("Regra9911"));
        // The file exists this time but is listed for table 271, so a rule for 270 must still find
        // nothing to read.
        ListaQuadrosEst = {TQuadrosEst{271, {}, dir.filePath(QStringLiteral("EST270.txt")), {}}};
        executa(QStringLiteral("Regra9911"));
        QCOMPARE(est::ListaErrosEst->Count(), 1);
        // Must come before semBase goes out of scope, or the global would point at a destroyed
        // connection.
        ConexaoBase = &db->connection();
    }

    void failedRuleClosesItsFile()
    {
        escreveArquivo({linha(), linha({{"ESRSEQ", seqEst(2)}}), linha({{"ESRSEQ", seqEst(3)}})});
        const QString caminho = dir.filePath(QStringLiteral("EST270.txt"));
        QVERIFY_THROWS_EXCEPTION(EVekError, executa(QStringLiteral("Regra9913")));
        // Checked while the test is still running, so the file must be closed by the failure
        // itself and not by cleanup resetting ObjetoRegrasEst.
        QCOMPARE(arquivosAbertos(caminho), 0);
    }

    // A list that cannot take one more finding ends the run with its message.
    void fullListEndsTheRun()
    {
        // With room for two findings and three empty lines, each giving finding 1, the third
        // finding is the one refused.
        est::ListaErrosEst = std::make_unique<est::TListaErrosEst>(2);
        escreveArquivo({"", "", ""});
        try {
            executa(QStringLiteral("Regra9911"));
            QFAIL("no error");
        } catch (const EVekError &e) {
            QCOMPARE(e.message(), est::TListaErrosEst::MensagemLimite);
            QVERIFY(e.message().startsWith(QStringLiteral("Erro:1 - Seu arquivo estourou o limite de memória")));
        }
        // The refused finding is neither stored nor counted; the two before it remain.
        QCOMPARE(est::ListaErrosEst->Count(), 2);
        QCOMPARE(est::ListaErrosEst->ContadorErrosEst(), 2);
        QCOMPARE(arquivosAbertos(dir.filePath(QStringLiteral("EST270.txt"))), 0);
    }
};

// Provides a main without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TstRegraEst)
#include "tst_regraest.moc"
