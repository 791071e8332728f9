// Rule 5996 over EST306, the benefits granted. A fixture company holds three
// plans (one with two of its five biometric tables, one with all five, one
// with nothing but its code), another company's plan, and the month's
// provisions and benefits. One file hits every line check and the plan and
// file checks; its findings are compared whole with
// tests/statistics/beneficios/5996.txt. The annuity kinds follow as a table
// of lines, then short cases on files of their own and a run from the
// program on the pension sample company.
#include "app/Princ.h"
#include "frame/Global.h"
#include "statistics/ProcessaEstatisticos.h"
#include "statistics/ProgRegrasEstatisticos.h"
#include "support/AchadosEst.h"
#include "support/JanelaEst.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using vek::test::achadosEst;
using vek::test::seqEst;

const QString Empresa = QStringLiteral("07706");
using Campos = vek::test::CamposEst;

// A clean line of January 2011: a life pension (event 1, income 06) of plan
// 1 at 6% a year, paid twelve times, without reversion, reserve 0,50, with
// the named fields replaced.
QByteArray linha(const Campos &campos = {})
{
    const QByteArray l = QByteArray("000001" "07706" "20110131" "306" "52998224725" "0720" "0000000001000,00"
                                    "0000000000000,50" "15414.000001/2005-01" "000001" "1" "06" "01" "06,00" "1" "12"
                                    "99" "1" "0000" "0000" "0000" "00" "000,00" "20110105" "01" "1" "1")
                         + QByteArray(10, ' ');
    return vek::test::substituiCamposEst(l, 306, campos);
}

QByteArrayList numera(const QList<Campos> &linhas)
{
    return vek::test::numeraEst("PBCSEQ", linhas, [](const Campos &c) { return linha(c); });
}

// The fields of a clean line of each income type: TBOID 0 for a certain
// term (01), a temporariness for 01 and 02, reversion data for 07 and 09.
Campos renda(const char *tpevid, const char *tprenid)
{
    const QByteArray r(tprenid);
    Campos c{{"TPEVID", tpevid}, {"TPRENID", r}};
    if (r == "01")
        c += Campos{{"TBOID", "00"}, {"PBCTEMPORARIE", "0012"}};
    else if (r == "02")
        c += Campos{{"PBCTEMPORARIE", "0012"}};
    else if (r == "07" || r == "09")
        c += Campos{{"TBOIDBENREV", "01"}, {"PBCPERCREV", "050,00"}};
    return c;
}

QByteArrayList arquivo306()
{
    QByteArrayList l = numera({
        {},                                                                     // 1: clean
        {},                                                                     // 2: emptied below
        {{"PBCIDADE", "07X0"}, {"TBOID", "05"}, {"TPRENID", "01"}},             // 3: 152 characters below: 2, 10, no 43
        {{"PBCSEQ", "00000A"}},                                                 // 4: 3 keeps Chave
        {{"PBCSEQ", "000009"}},                                                 // 5
        {{"ENTCODIGO", "07707"}},                                               // 6
        {{"MRFMESANO", "20101231"}},                                            // 7: 6, month
        {{"MRFMESANO", "20110130"}},                                            // 8: 6, day
        {{"MRFMESANO", "2011013X"}},                                            // 9: 6, no date
        {{"QUAID", "30A"}},                                                     // 10
        {{"QUAID", "305"}},                                                     // 11
        {{"PBCCPFPARTIC", "5299822472A"}},                                      // 12
        {{"PBCCPFPARTIC", "52998224726"}},                                      // 13
        {{"PBCIDADE", "07X0"}},                                                 // 14
        {{"PLNCODIGO", "00A001"}},                                              // 15
        {{"PLNCODIGO", "000000"}},                                              // 16
        {{"PBCNUMPROC", QByteArray(20, ' ')}},                                  // 17
        {{"PBCNUMPROC", QByteArray(20, '0')}},                                  // 18
        {{"TPEVID", "X"}},                                                      // 19
        {{"TPEVID", "4"}},                                                      // 20
        {{"TPRENID", "0X"}},                                                    // 21
        {{"TPRENID", "05"}},                                                    // 22
        {{"TBOID", "0X"}},                                                      // 23
        {{"TBOID", "07"}},                                                      // 24: not in the tables
        {{"TFCID", "X"}, {"TFPID", "X"}},                                       // 25
        {{"TFCID", "9"}, {"TFPID", "7"}},                                       // 26
        {{"PBCNUMRECEBAN", "1X"}, {"PBCMESRENDA13", "05"}},                     // 27: 21 only
        {{"PBCNUMRECEBAN", "11"}},                                              // 28
        {{"PBCMESRENDA13", "X1"}},                                              // 29
        {{"PBCMESRENDA13", "12"}, {"PBCNUMRECEBAN", "13"}},                     // 30
        {{"PBCNUMRECEBAN", "13"}},                                              // 31: 13 with 99
        {{"PBCMESRENDA13", "05"}},                                              // 32: 12 with 05
        {{"PBCTEMPORECEB", "00X0"}, {"PBCTEMPORARIE", "00Y0"}, {"PBCIDADBENREV", "0Z00"}}, // 33
        {{"TBOIDBENREV", "X0"}},                                                // 34
        {{"TBOIDBENREV", "07"}},                                                // 35
        {{"PRAID", "0X"}, {"INDID", "X"}, {"DFAID", "X"}},                      // 36
        {{"PRAID", "02"}, {"INDID", "9"}, {"DFAID", "9"}},                      // 37
        {{"PBCTAXAJUROS", "06.00"}},                                            // 38
        {{"PBCPERCREV", "010.00"}},                                             // 39
        {{"PBCPERCREV", "100,01"}},                                             // 40
        {{"PBCDATULTATU", "20110230"}},                                         // 41
        {{"PBCVALORBENEF", "0000000000100,0X"}, {"PBCVALORRESER", "0000000000000,00"}}, // 42
        {{"PBCVALORBENEF", "-000000000010,00"}, {"PBCVALORRESER", "0000000000X00,00"}}, // 43
        // Clean lines from here on: annuity kinds, then the plan register.
        renda("1", "01") + Campos{{"TBOID", "05"}, {"PBCTEMPORARIE", "0000"}},  // 44: 43 (101), 110 keeps it
        renda("2", "07") + Campos{{"PLNCODIGO", "000002"}, {"PBCIDADE", "0000"}, {"PBCPERCREV", "000,00"},
                                  {"TBOIDBENREV", "00"}},                       // 45: 83, 86, 112, 118
        renda("1", "09") + Campos{{"PBCPERCREV", "000,00"}},                    // 46: 101, two blanks; 117
        renda("1", "08") + Campos{{"PBCTEMPORECEB", "0024"}, {"PBCTEMPORARIE", "0012"}}, // 47: 106, 117
        {{"TBOID", "00"}},                                                      // 48: 111, 119
        {{"TBOID", "99"}, {"PBCNUMRECEBAN", "13"}, {"PBCMESRENDA13", "05"}},    // 49: 113, 119
        renda("1", "07") + Campos{{"TBOIDBENREV", "99"}, {"PBCPERCREV", "100,00"}}, // 50: 114, 117
        renda("1", "01") + Campos{{"PLNCODIGO", "000003"}, {"TBOID", "05"}},    // 51: 43; plan 3 has no register data
        {{"PBCSEQ", "00005Z"}, {"PBCIDADE", "07X0"}, {"PLNCODIGO", "000000"}},  // 52: 3 keeps 101, 10 empties, 11 keeps
        {{"PLNCODIGO", "000007"}},                                              // 53: no such plan
        {{"PLNCODIGO", "000009"}},                                              // 54: another company's plan
        {{"PLNCODIGO", "000004"}, {"PBCCPFPARTIC", "52998224726"}},             // 55: plan 4 only on a failed line
        renda("3", "07") + Campos{{"PLNCODIGO", "000002"}, {"TBOID", "04"}, {"PBCTAXAJUROS", "04,50"},
                                  {"PBCIDADBENREV", "0060"}},                   // 56: 116; last, so 108
    });
    l[1].clear();
    l[2].chop(1);
    return l;
}

} // namespace

class TstBeneficiosConcedidos : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

    void executa()
    {
        est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
        est::ExecutaRegraEst(est::ObjetoRegrasEst, QStringLiteral("Regra5996"));
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        db->exec(QStringLiteral(
            "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('07706', '2011-01-01');"
            // Plan 1: death, life pension, 6%, two tables of five; plan 2:
            // disability, reversible, 4,5%, all five; plans 3 and 4: their
            // codes only; plan 9 of another company.
            "INSERT INTO Planos (entCodigo, plnCodigo, tpevid, tprenid, plnTaxaJuros, tboidMortMasc, tboidMortFem,"
            "                    tboidBenMasc, tboidBenFem, tboidMortInv) VALUES"
            "  ('07706', 1, 1, '06', 6, 1, 2, NULL, NULL, NULL), ('07706', 2, 2, '07', 4.5, 1, 2, 3, 5, 4),"
            "  ('07706', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
            "  ('07706', 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), ('07707', 9, 1, '06', 6, 1, 1, 1, 1, 1);"
            // Quadro 16's provision of benefits granted: January 2011 adds up
            // to 20,00 (3436 of both plan situations); February 1001,00,
            // March 1001,01; in April 3415's validity ends with the month.
            "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES"
            "  ('07706', '2011-01-01', 'N', 3411, 10), ('07706', '2011-01-01', 'N', 3436, 4),"
            "  ('07706', '2011-01-01', 'B', 3436, 6), ('07706', '2011-01-01', 'N', 3421, 500),"
            "  ('07706', '2011-02-01', 'N', 3411, 1001), ('07706', '2011-03-01', 'N', 3428, 1001.01),"
            "  ('07706', '2011-04-01', 'N', 3411, 1000), ('07706', '2011-04-01', 'N', 3415, 50),"
            "  ('07''06', '2011-01-01', 'N', 3411, 5);"
            "UPDATE VigenciaCampos SET vgcFimVigencia = '2011-04-01' WHERE cmpID = 3415;"
            // Benefits: in January plan 1 far from the file, plan 2 within
            // 1,00 (a negative band left out); in February plan 1 1,00 away
            // and plan 2 1,01; in May 2009 plan 1.
            "INSERT INTO Beneficios (entCodigo, mrfMesAno, plnCodigo, benBeneficio1, benBeneficio2, benBeneficio3,"
            "                        benBeneficio4) VALUES"
            "  ('07706', '2011-01-01', 1, 9000, 100, NULL, 0), ('07706', '2011-01-01', 2, 1999, 0.99, -50, NULL),"
            "  ('07706', '2011-02-01', 1, 1001, 0, 0, 0), ('07706', '2011-02-01', 2, 1001.01, 0, 0, 0),"
            "  ('07706', '2009-05-01', 1, 100, 0, 0, 0);"
            // Mathematical provisions of benefits granted in January: plans 1
            // to 4 (plan 2 negative, and again at zero), plan 9 of the other
            // company; plan 3 also in a field of benefits to regularise.
            "INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES"
            "  ('07706', '2011-01-01', 1, 2727, 100), ('07706', '2011-01-01', 2, 2803, -50),"
            "  ('07706', '2011-01-01', 3, 2820, 10), ('07706', '2011-01-01', 2, 3086, 0),"
            "  ('07706', '2011-01-01', 3, 2721, 7), ('07706', '2011-01-01', 4, 3086, 5),"
            "  ('07707', '2011-01-01', 9, 2727, 4);"));
    }
    void cleanupTestCase() { db.reset(); }

    void init()
    {
        ConexaoBase = &db->connection();
        EmpresaEst = Empresa;
        vek::test::FixaReferencia({.Empresa = Empresa});
        MesAnoEst = QDate(2011, 1, 1);
        ModoProcessamentoEst = 1;
    }
    void cleanup()
    {
        est::ListaErrosEst.reset();
        est::ObjetoRegrasEst.reset();
        ListaQuadrosEst.clear();
        ConexaoBase = nullptr;
    }

    // Every check, in the order recorded, with every member of the finding.
    // VEK_GRAVA_LISTAGENS=1 writes the listing instead.
    void listagem()
    {
        vek::test::escreveArquivoEst(dir, 306, arquivo306());
        executa();
        vek::test::comparaListagemEst(5996, 306, QStringLiteral("statistics/beneficios/5996.txt"));
    }

    // The annuity kinds: for each kind a clean line, and a line for each
    // field the kind checks; only checks 43-105 are compared, with their
    // Chave (the pair as read).
    void tiposRenda_data()
    {
        QTest::addColumn<QByteArray>("tpevid");
        QTest::addColumn<QByteArray>("tprenid");
        QTest::addColumn<Campos>("campos");
        QTest::addColumn<QString>("esperado");

        const Campos tboid{{"TBOID", "05"}};
        const Campos idadeRev{{"PBCIDADBENREV", "0600"}};
        const Campos tboidRev{{"TBOIDBENREV", "02"}};
        const Campos percRev{{"PBCPERCREV", "010,00"}};
        const Campos tempoReceb{{"PBCTEMPORECEB", "0012"}};
        const Campos temporarie{{"PBCTEMPORARIE", "0012"}};
        const Campos idades{{"PBCIDADE", "0000"}, {"PBCIDADBENREV", "0000"}};
        const Campos semRev{{"PBCPERCREV", "000,00"}};
        // What each kind asks, with its checks by event type 1, 2 and 3.
        struct Pedido {
            const char *Nome;
            Campos Falha;
            int Checagens[3];
        };
        const QList<QPair<QByteArray, QList<Pedido>>> tabela{
            {"01", {{"TBOID", tboid, {43, 47, 51}}, {"PBCIDADBENREV", idadeRev, {44, 48, 52}},
                    {"TBOIDBENREV", tboidRev, {45, 50, 53}}, {"PBCPERCREV", percRev, {46, 49, 54}}}},
            {"02", {{"PBCIDADBENREV", idadeRev, {55, 58, 61}}, {"TBOIDBENREV", tboidRev, {56, 59, 62}},
                    {"PBCPERCREV", percRev, {57, 60, 63}}}},
            {"06", {{"PBCIDADBENREV", idadeRev, {64, 69, 74}}, {"PBCTEMPORECEB", tempoReceb, {65, 70, 75}},
                    {"PBCTEMPORARIE", temporarie, {66, 71, 76}}, {"TBOIDBENREV", tboidRev, {67, 72, 77}},
                    {"PBCPERCREV", percRev, {68, 73, 78}}}},
            {"07", {{"PBCTEMPORECEB", tempoReceb, {79, 84, 87}}, {"PBCTEMPORARIE", temporarie, {80, 85, 88}},
                    {"idades", idades, {81, 83, 89}}, {"sem reversão", semRev, {82, 86, 90}}}},
            {"08", {{"PBCIDADBENREV", idadeRev, {91, 94, 97}}, {"TBOIDBENREV", tboidRev, {92, 95, 98}},
                    {"PBCPERCREV", percRev, {93, 96, 99}}}},
            {"09", {{"idades", idades, {100, 102, 104}}, {"sem reversão", semRev, {101, 103, 105}}}},
        };
        for (const auto &[tprenid, pedidos] : tabela)
            for (int evento = 1; evento <= 3; ++evento) {
                const QByteArray tpevid = QByteArray::number(evento);
                QTest::addRow("%s/%s passes", tpevid.constData(), tprenid.constData())
                    << tpevid << tprenid << Campos{} << QString();
                for (const Pedido &p : pedidos)
                    QTest::addRow("%s/%s %s", tpevid.constData(), tprenid.constData(), p.Nome)
                        << tpevid << tprenid << p.Falha
                        << QStringLiteral("%1|%2%3")
                               .arg(p.Checagens[evento - 1])
                               .arg(QString::fromLatin1(tpevid), QString::fromLatin1(tprenid));
            }
        // Income types without a kind of their own are not asked.
        QTest::newRow("1/03 is no kind") << QByteArray("1") << QByteArray("03") << (idades + percRev) << QString();
    }
    void tiposRenda()
    {
        QFETCH(QByteArray, tpevid);
        QFETCH(QByteArray, tprenid);
        QFETCH(Campos, campos);
        QFETCH(QString, esperado);
        // Plan 3 has nothing in the register to compare the line with.
        vek::test::escreveArquivoEst(dir, 306,
                                     numera({renda(tpevid.constData(), tprenid.constData())
                                             + Campos{{"PLNCODIGO", "000003"}} + campos}));
        executa();
        QStringList obtidos;
        for (const est::TErroEst &e : *est::ListaErrosEst)
            if (e.Critica.toInt() >= 43 && e.Critica.toInt() <= 105)
                obtidos << e.Critica + QLatin1Char('|') + e.Chave;
        QCOMPARE(obtidos, esperado.isEmpty() ? QStringList() : QStringList{esperado});
    }

    // Short cases, each on a file of its own.
    void casos_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");

        const QDate maio2009(2009, 5, 1), junho2009(2009, 6, 1);
        const Campos maio{{"MRFMESANO", "20090531"}};
        const Campos junho{{"MRFMESANO", "20090630"}};
        // Before June 2009 the register is not compared; the plan still is,
        // and from January 2009 the benefits are.
        QTest::newRow("May 2009") << Empresa << maio2009
                                  << numera({maio + Campos{{"TPEVID", "2"}, {"TBOID", "03"}, {"PBCTAXAJUROS", "04,00"}},
                                             maio + Campos{{"PLNCODIGO", "000007"}}})
                                  << QStringList{"120@(Linha 2):000007>Código Válido", "115@:1.000,00>100,00"};
        QTest::newRow("June 2009") << Empresa << junho2009
                                   << numera({junho + Campos{{"TPEVID", "2"}, {"TBOID", "03"}, {"PBCTAXAJUROS", "04,00"}},
                                              junho + Campos{{"PLNCODIGO", "000007"}}})
                                   << QStringList{"116@(Linha 1):2>1", "118@(Linha 1):4,00>6,00",
                                                  "119@(Linha 1):03>Código Válido", "120@(Linha 2):000007>Código Válido"};
        // A certain term (01) is never asked for its table; 117 still is.
        // Its TBOID 00 is in none of plan 1's tables.
        QTest::newRow("TPRENID 01 and 119") << Empresa << junho2009 << numera({junho + renda("1", "01")})
                                            << QStringList{"117@(Linha 1):01>06"};
        // Averages of exactly 100 months fail; 100,50 passes. Ages of 0 do not count.
        const Campos novembro{{"MRFMESANO", "20101130"}};
        const Campos dezembro{{"MRFMESANO", "20101231"}};
        QTest::newRow("average age 100")
            << Empresa << QDate(2010, 12, 1)
            << numera({dezembro + Campos{{"PBCIDADE", "0100"}}, dezembro + Campos{{"PBCIDADE", "0000"}},
                       dezembro + Campos{{"PBCIDADE", "0100"}}})
            << QStringList{"107@(Linha 3):100,00>100", "109@(Linha 3):1,50>0,00"};
        QTest::newRow("average age 100,50")
            << Empresa << QDate(2010, 11, 1)
            << numera({novembro + Campos{{"PBCIDADE", "0100"}}, novembro + Campos{{"PBCIDADE", "0101"}}})
            << QStringList{};
        // 108 is decided by the last line's income type alone.
        const Campos dez2008{{"MRFMESANO", "20081231"}};
        QTest::newRow("108 asked by the last line")
            << Empresa << QDate(2008, 12, 1)
            << numera({dez2008 + renda("1", "06"), dez2008 + renda("1", "07") + Campos{{"PBCIDADBENREV", "0090"}}})
            << QStringList{"108@(Linha 2):90,00>100"};
        QTest::newRow("108 not asked by the last line")
            << Empresa << QDate(2008, 12, 1)
            << numera({dez2008 + renda("1", "07") + Campos{{"PBCIDADBENREV", "0090"}}, dez2008 + renda("1", "06")})
            << QStringList{};
        // Reserves of 1000,00: 1001,00 in February passes, 1001,01 in March
        // does not; in April 3415 is out of force in its last month. Plan 1's
        // benefits are 1,00 away in February, plan 2's 1,01.
        const Campos reserva{{"PBCVALORRESER", "0000000000500,00"}};
        QTest::newRow("reserves and benefits 1,00 away")
            << Empresa << QDate(2011, 2, 1)
            << numera({reserva + renda("2", "07") + Campos{{"MRFMESANO", "20110228"}, {"PLNCODIGO", "000002"},
                                                            {"PBCTAXAJUROS", "04,50"}},
                       reserva + Campos{{"MRFMESANO", "20110228"}}})
            << QStringList{"115@:1.000,00>1.001,01"};
        QTest::newRow("reserves 1,01 away") << Empresa << QDate(2011, 3, 1)
                                            << numera({{{"MRFMESANO", "20110331"}, {"PBCVALORRESER", "0000000001000,00"}}})
                                            << QStringList{"109@:1.000,00>1.001,01"};
        QTest::newRow("validity ending in the month")
            << Empresa << QDate(2011, 4, 1) << numera({{{"MRFMESANO", "20110430"}, {"PBCVALORRESER", "0000000001050,00"}}})
            << QStringList{"109@:1.050,00>1.000,00"};
        // Nothing across the file after a failed last line.
        QTest::newRow("last line of 152 characters") << Empresa << QDate(2011, 1, 1) << [] {
            QByteArrayList l = numera({{{"PBCIDADE", "0050"}}, {}});
            l[1].chop(1);
            return l;
        }() << QStringList{"2@(Linha 2):152>153"};
        QTest::newRow("no line") << Empresa << QDate(2011, 1, 1) << QByteArrayList{}
                                 << QStringList{"107@(Linha 0):0>100", "109@(Linha 0):0,00>20,00",
                                                "121@:1>Um dos códigos do arquivo", "121@:2>Um dos códigos do arquivo",
                                                "121@:3>Um dos códigos do arquivo", "121@:4>Um dos códigos do arquivo"};
        // The company reaches every query bound, quote and all.
        QTest::newRow("quote in the company") << QStringLiteral("07'06") << QDate(2011, 1, 1) << QByteArrayList{}
                                              << QStringList{"107@(Linha 0):0>100", "109@(Linha 0):0,00>5,00"};
    }
    void casos()
    {
        QFETCH(QString, empresa);
        QFETCH(QDate, mes);
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        EmpresaEst = empresa;
        vek::test::FixaReferencia({.Empresa = empresa});
        MesAnoEst = mes;
        vek::test::escreveArquivoEst(dir, 306, linhas);
        executa();
        QCOMPARE(achadosEst(), esperados);
    }

    // From the program, on the pension sample company's January 2011: the
    // files window validates generated EST306 and EST303 files (the sample's
    // provisions ask for both), each with one line of another table, and the
    // error list shows that line's error, the plan register's findings and
    // the file's totals against quadro 16.
    void amostraPrevidencia()
    {
        const QDate janeiro(2011, 1, 1);
        const QString empresa = QStringLiteral("10022");
        auto fx = vek::test::MainWindowFixture::withSample(empresa, janeiro);
        TdmProcessaEstatisticos modulo;
        const QMap<int, QString> caminhos = vek::test::arquivosGeradosEst(*fx, dir, {303, 306}, empresa, janeiro);

        QStringList regras;
        vek::test::regrasDaJanelaEst(*fx, caminhos, regras);
        if (QTest::currentTestFailed())
            return;
        for (const char *r : {"5996.8", "5996.118", "5996.109"})
            QVERIFY2(regras.contains(QLatin1String(r)), qPrintable(regras.join(' ')));
        for (const QString &r : regras)
            QVERIFY2(r.startsWith(QLatin1String("5996.")) || r.startsWith(QLatin1String("5826.")), qPrintable(r));
    }
};

QTEST_MAIN(TstBeneficiosConcedidos)
#include "tst_beneficiosconcedidos.moc"
