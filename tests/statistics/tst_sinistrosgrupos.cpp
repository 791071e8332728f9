// The claims-outstanding rules of the later years: 6569 over EST271 (groups
// other than 09 and 13) and 6572 over EST323 (the personal groups). One file
// per rule hits every check, compared whole with its listing in
// tests/statistics/sinistros/; short cases cover the months that change what
// a rule accepts or compares (December 2010 against January 2011), the
// comparison after a broken last line or an empty file, and what takes no
// part in the totals.
#include "frame/Global.h"
#include "statistics/GeradorEst.h"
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
using vek::test::CamposEst;
using vek::test::seqEst;

const QString Empresa = QStringLiteral("07777");

// A well-formed line of the company in January 2011: field 5946 (the
// company's own direct claims) of line 31 in group 05 (table 271) or line 93
// in group 09 (table 323), with the named fields replaced.
QByteArray linha(int quadro, const CamposEst &campos = {})
{
    const QByteArray l("000001" "07777" "20110131" "271" "5946" "0531" "20100101" "20101231" "20110110" "20110115"
                       "0000000000,00" "0000000000,00" "07777" "0001");
    CamposEst todos = campos;
    if (quadro == 323)
        todos.prepend({"RAMCODIGO", "0993"}), todos.prepend({"QUAID", "323"});
    return vek::test::substituiCamposEst(l, quadro, todos);
}

QByteArrayList numera(int quadro, const QList<CamposEst> &linhas)
{
    return vek::test::numeraEst("ESLSEQ", linhas, [quadro](const CamposEst &c) { return linha(quadro, c); });
}

CamposEst valor(const QByteArray &v)
{
    return {{"ESLVALORMOV", v}};
}
// A field and the code on the other side of the record.
CamposEst cessao(const QByteArray &campo, const QByteArray &codigo)
{
    return {{"CMPID", campo}, {"ESLCODCESS", codigo}};
}
// Years 1978 to 2042, outside the reference year's window of thirty, in order.
const CamposEst ForaDaJanela{{"ESLDATAINICIO", "19780101"},
                             {"ESLDATAFIM", "20420101"},
                             {"ESLDATAOCORR", "19800101"},
                             {"ESLDATAVISO", "19800115"}};
const CamposEst InicioDepois{{"ESLDATAINICIO", "20110201"}, {"ESLDATAFIM", "20110131"}};

// Every check of 6569; the amounts meet the fixture's quadro where a line is
// about the totals, and are zero elsewhere.
QByteArrayList arquivo271()
{
    QByteArrayList l = numera(271, {
        valor("0000001000,00"),                                   // 1: 0531/5946 one unit from 1.001,00
        {},                                                       // 2: emptied below
        CamposEst{{"RAMCODIGO", "1061"}} + valor("0000000500,00"), // 3: cut to 96 characters below
        CamposEst{{"ESLCODCESS", "99999"}} + valor("0000000500,00"), // 4: made 98 characters below
        {{"ESLSEQ", "00000X"}},                                   // 5
        {{"ENTCODIGO", "07778"}},                                 // 6
        {{"MRFMESANO", "20101231"}},                              // 7
        {{"QUAID", "27A"}},                                       // 8
        {{"QUAID", "272"}},                                       // 9
        {{"CMPID", "59X6"}},                                      // 10
        {{"CMPID", "1767"}},                                      // 11: named by check 35, refused
        {{"CMPID", "5952"}},                                      // 12
        {{"RAMCODIGO", "0199"}},                                  // 13: not operated
        {{"RAMCODIGO", "05A1"}},                                  // 14
        {{"ESLVALORMOV", "0000000010.00"}},                       // 15: a point is no decimal separator
        {{"ESLVALORMON", "ABC0000000,00"}},                       // 16
        {{"MRFMESANO", "20110229"}},                              // 17
        {{"MRFMESANO", "20110130"}},                              // 18
        {{"ESLDATAINICIO", "20101301"}},                          // 19
        {{"ESLDATAINICIO", "18991231"}},                          // 20
        {{"ESLDATAFIM", "2011123X"}},                             // 21
        {{"ESLDATAFIM", "21000101"}},                             // 22
        {{"ESLDATAOCORR", "20110132"}},                           // 23
        {{"ESLDATAOCORR", "18000115"}},                           // 24
        {{"ESLDATAVISO", "20110230"}},                            // 25
        {{"ESLDATAVISO", "21000115"}},                            // 26
        {{"ESLFREQ", "00X1"}},                                    // 27
        {{"RAMCODIGO", "0912"}},                                  // 28: group 09, operated
        {{"RAMCODIGO", "1301"}},                                  // 29: group 13, operated
        {{"CMPID", "59X6"}, {"RAMCODIGO", "0912"}},               // 30: the group check after check 9
        CamposEst{{"RAMCODIGO", "1061"}} + valor("0000000007,00"), // 31: warned, added, never compared
        InicioDepois,                                             // 32
        {{"ESLDATAOCORR", "20110116"}},                           // 33: after the notice
        {{"ESLDATAOCORR", "20110201"}, {"ESLDATAVISO", "20110201"}}, // 34: after the month, equal to each other
        ForaDaJanela,                                             // 35
        cessao("5946", "07778"),                                  // 36: not the company, not registered
        cessao("5949", "30000"),                                  // 37: local reinsurers
        cessao("5949", "30001"),                                  // 38
        cessao("5957", "39998"),                                  // 39
        cessao("5966", "39999"),                                  // 40
        cessao("5974", "3000A"),                                  // 41: no integer, not registered
        cessao("5950", "40000"),                                  // 42: admitted reinsurers
        cessao("5958", "40001") + valor("0000000050,00"),         // 43: no quadro row for it
        cessao("5967", "49999"),                                  // 44
        cessao("5951", "50000"),                                  // 45: occasional reinsurers
        cessao("5959", "59999"),                                  // 46
        cessao("5976", "60005"),                                  // 47: registered, out of range
        cessao("5947", " 5000"),                                  // 48: blanks are not the register's
        CamposEst{{"CMPID", "5947"}} + valor("-000000100,00"),    // 49: added with its sign
        CamposEst{{"CMPID", "5947"}} + valor("0000000200,00"),    // 50: 0531/5947 1,01 from 101,01
        {{"ESLVALORMON", "0000099999,99"}},                       // 51: never added
    });
    l[1].clear();
    l[2].chop(1);
    l[3].append('0');
    return l;
}

// Every check of 6572, in January 2011.
QByteArrayList arquivo323()
{
    QByteArrayList l = numera(323, {
        valor("0000000200,00"),                                   // 1: 0993/5946 as the quadro
        {},                                                       // 2: emptied below
        {{"QUAID", "271"}},                                       // 3
        {{"RAMCODIGO", "0114"}},                                  // 4: a general group
        CamposEst{{"RAMCODIGO", "1331"}} + valor("0000000300,00"), // 5: group 13 from 2011
        CamposEst{{"RAMCODIGO", "1061"}} + valor("0000000999,00"), // 6: no special code here, compared
        CamposEst{{"RAMCODIGO", "0991"}} + valor("0000000004,00"), // 7: warned, added, never compared
        {{"RAMCODIGO", "1062"}},                                  // 8: neither operated nor personal
        cessao("5949", "ABCDE"),                                  // 9: only the register
        cessao("5946", "07778"),                                  // 10
        cessao("5949", "30000"),                                  // 11: no range here
        ForaDaJanela,                                             // 12
        InicioDepois,                                             // 13
        CamposEst{{"RAMCODIGO", "0983"}} + valor("0000000005,00"), // 14
        {{"CMPID", "59X6"}},                                      // 15
    });
    l[1].clear();
    return l;
}

} // namespace

class TstSinistrosGrupos : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

    void executa(int regra, QDate mes, const QByteArrayList &linhas)
    {
        MesAnoEst = mes;
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
        vek::test::escreveArquivoEst(dir, regra == 6569 ? 271 : 323, linhas);
        vek::test::executaRegraEst(regra);
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        const QStringList ramos{"31/05", "14/01", "61/10", "98/11", "93/09", "83/09", "12/09", "01/13", "31/13"};
        QString seguros, operados, valores;
        for (const QString &r : ramos)
            seguros += QStringLiteral("('%1', '%2', 'Ramo %2%1 do teste'),").arg(r.left(2), r.right(2));
        seguros.chop(1);
        // The same lines and quadro in December 2010 and January 2011: 0531
        // one unit (5946) and 1,01 (5947) from the files, 0114 without
        // lines, 1061 and 1198 (skipped by 6569, compared by 6572 from
        // 2011), 0993 and 1331 for the personal file, 0983 never compared.
        for (const char *mes : {"2010-12-01", "2011-01-01"}) {
            for (const QString &r : ramos)
                operados += QStringLiteral("('07777', '%1', '%2', '%3'),").arg(QLatin1String(mes), r.left(2), r.right(2));
            valores += QStringLiteral("('07777', '%1', '31', '05', 5946, 1001.00), ('07777', '%1', '31', '05', 5947, 101.01),"
                                      "('07777', '%1', '14', '01', 5963, 500), ('07777', '%1', '61', '10', 5946, 999),"
                                      "('07777', '%1', '98', '11', 5946, 1.5), ('07777', '%1', '93', '09', 5946, 200),"
                                      "('07777', '%1', '31', '13', 5946, 300), ('07777', '%1', '83', '09', 5946, 77),")
                           .arg(QLatin1String(mes));
        }
        operados.chop(1);
        valores.chop(1);
        db->exec(QStringLiteral(
                     "INSERT OR IGNORE INTO GruposRamos (graCodigo, graNome) VALUES ('13', '13 - Pessoas Coletivo');"
                     "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES %3;"
                     "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('07777', '2010-12-01'), ('07777', '2011-01-01');"
                     "INSERT INTO RamosOperacao VALUES %1;"
                     "INSERT INTO ValoresMovRamos VALUES %2;"
                     // The company and reinsurers at the edges of their ranges.
                     "INSERT INTO RessegKervo (rssID, RSSCODIGO, rssNome, trsCodigo) VALUES (9001, '07777', 'A empresa', 'S'),"
                     "  (9002, '30000', 'L0', 'L'), (9003, '30001', 'L1', 'L'), (9004, '39998', 'L2', 'L'),"
                     "  (9005, '39999', 'L3', 'L'), (9006, '40000', 'A0', 'A'), (9007, '40001', 'A1', 'A'),"
                     "  (9008, '49999', 'A3', 'A'), (9009, '50000', 'E0', 'E'), (9010, '59999', 'E3', 'E'),"
                     "  (9011, ' 5000 ', 'Com brancos', 'E');")
                     .arg(operados, valores, seguros));
    }
    void cleanupTestCase() { db.reset(); }

    void init() { vek::test::preparaExecucaoEst(*db, Empresa, QDate(2011, 1, 1)); }
    void cleanup() { vek::test::encerraExecucaoEst(); }

    // Every check of each rule, in the order recorded, with every member of
    // the finding. VEK_GRAVA_LISTAGENS=1 writes the listings instead.
    void listagens_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<int>("quadro");
        QTest::newRow("6569") << 6569 << 271;
        QTest::newRow("6572") << 6572 << 323;
    }
    void listagens()
    {
        QFETCH(int, regra);
        QFETCH(int, quadro);
        executa(regra, QDate(2011, 1, 1), quadro == 271 ? arquivo271() : arquivo323());
        vek::test::comparaListagemEst(regra, quadro, QStringLiteral("statistics/sinistros/%1.txt").arg(regra));
    }

    // Short cases, each on a file of its own.
    void casos_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");
        const QDate dezembro(2010, 12, 1), janeiro(2011, 1, 1);
        // A line of the month: its last day, claims of its first day.
        auto em = [](int quadro, QDate mes, CamposEst c) {
            const QByteArray fim = mes.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd")).toLatin1();
            const QByteArray inicio = mes.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            c.prepend({"ESLDATAVISO", inicio});
            c.prepend({"ESLDATAOCORR", inicio});
            c.prepend({"MRFMESANO", fim});
            return linha(quadro, c);
        };
        const CamposEst boa271 = CamposEst{{"ESLSEQ", seqEst(2)}} + valor("0000001001,01");
        const QStringList resto271{"27@(Cmpid 5963 - Grupo 01 e Ramo 14):0,00>500,00",
                                   "27@(Cmpid 5947 - Grupo 05 e Ramo 31):0,00>101,01"};

        // 1061 is warned about and added in both months, and never compared
        // (December's quadro query still returns it).
        for (const QDate &mes : {dezembro, janeiro})
            QTest::newRow(qPrintable(QStringLiteral("6569 1061 in %1").arg(mes.toString("MM/yyyy"))))
                << 6569 << mes
                << QByteArrayList{em(271, mes, CamposEst{{"RAMCODIGO", "1061"}} + valor("0000000005,00")),
                                  em(271, mes, boa271)}
                << QStringList{"20@(Linha 1):1061>(1066,0588,0589,1061,1198)"} + resto271;
        // The comparison follows the file whatever its last line.
        QTest::newRow("6569 broken last line")
            << 6569 << janeiro << QByteArrayList{em(271, janeiro, boa271.mid(1)), em(271, janeiro, {{"ESLSEQ", seqEst(2)}, {"QUAID", "272"}})}
            << QStringList{"8@(Linha 2):272>271"} + resto271;
        QTest::newRow("6569 empty file")
            << 6569 << janeiro << QByteArrayList{}
            << QStringList{"27@(Cmpid 5963 - Grupo 01 e Ramo 14):0,00>500,00",
                           "27@(Cmpid 5946 - Grupo 05 e Ramo 31):0,00>1.001,00",
                           "27@(Cmpid 5947 - Grupo 05 e Ramo 31):0,00>101,01"};
        // Group 13 goes into 323 from 2011 only: in December its line is
        // refused and its quadro value stands alone; 1061 and 1198 are
        // neither read nor compared before 2011.
        QTest::newRow("6572 group 13 in 12/2010")
            << 6572 << dezembro
            << QByteArrayList{em(323, dezembro, CamposEst{{"RAMCODIGO", "1331"}} + valor("0000000300,00")),
                              em(323, dezembro, CamposEst{{"ESLSEQ", seqEst(2)}} + valor("0000000200,00"))}
            << QStringList{"32@(Linha 1):1331>Grupos 09, 13 e Ramos 1061, 1198. Sendo o grupo 13 e o ramos 1061, "
                           "1198 apartir de Janeiro de 2011.",
                           "27@(Cmpid 5946 - Grupo 13 e Ramo 31):0,00>300,00"};
        QTest::newRow("6572 group 13 in 01/2011")
            << 6572 << janeiro
            << QByteArrayList{em(323, janeiro, CamposEst{{"RAMCODIGO", "1331"}} + valor("0000000300,00")),
                              em(323, janeiro, CamposEst{{"ESLSEQ", seqEst(2)}} + valor("0000000200,00"))}
            << QStringList{"27@(Cmpid 5946 - Grupo 10 e Ramo 61):0,00>999,00",
                           "27@(Cmpid 5946 - Grupo 11 e Ramo 98):0,00>1,50"};
    }
    void casos()
    {
        QFETCH(int, regra);
        QFETCH(QDate, mes);
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        executa(regra, mes, linhas);
        QCOMPARE(achadosEst(), esperados);
    }

    // A special code passes the line check also where the company does
    // not operate it.
    void especialNaoOperado()
    {
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
        est::ListaRamosGrupos.removeAll(QStringLiteral("1061"));
        vek::test::escreveArquivoEst(dir, 271, {linha(271, {{"RAMCODIGO", "1061"}})});
        vek::test::executaRegraEst(6569);
        QCOMPARE(achadosEst().first(), QStringLiteral("20@(Linha 1):1061>(1066,0588,0589,1061,1198)"));
        QCOMPARE(achadosEst().filter(QStringLiteral("11@")), QStringList());
    }

    // The monetary update is checked, never added: two files that differ in
    // it alone give the same findings.
    void atualizacaoNaoSoma()
    {
        QStringList achados[2];
        const QByteArray atualizacoes[2] = {"0000000000,00", "0000012345,67"};
        for (int i = 0; i < 2; ++i) {
            executa(6569, QDate(2011, 1, 1),
                    {linha(271, CamposEst{{"CMPID", "5947"}, {"ESLVALORMON", atualizacoes[i]}} + valor("0000000050,00"))});
            achados[i] = achadosEst();
        }
        QCOMPARE(achados[1], achados[0]);
        QVERIFY2(achados[0].contains("27@(Cmpid 5947 - Grupo 05 e Ramo 31):50,00>101,01"), qPrintable(achados[0].join('\n')));
    }

    // The company's own code passes its field's check and is still looked
    // up in the register.
    void codigoProprioNoRegistro()
    {
        db->exec(QStringLiteral("DELETE FROM RessegKervo WHERE rssID = 9001"));
        executa(6569, QDate(2011, 1, 1), {linha(271, valor("0000001001,00"))});
        db->exec(QStringLiteral("INSERT INTO RessegKervo (rssID, RSSCODIGO, rssNome, trsCodigo) "
                                "VALUES (9001, '07777', 'A empresa', 'S')"));
        QCOMPARE(achadosEst().first(), QStringLiteral("34@(Linha 1):07777>código válido"));
        QCOMPARE(achadosEst().filter(QStringLiteral("35@")), QStringList());
    }

    // From the program, on the sample company's January 2010: the files
    // window validates a generated EST271 and EST323 and the error list
    // shows the findings of both rules; the generated lines draw none of
    // the rules' own line checks and code warnings.
    void amostraJaneiro2010()
    {
        const QDate janeiro(2010, 1, 1);
        auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), janeiro);
        TdmProcessaEstatisticos modulo;
        const QMap<int, QString> arquivos =
            vek::test::arquivosGeradosEst(*fx, dir, {271, 323}, QStringLiteral("05432"), janeiro);

        QStringList regras;
        vek::test::regrasDaJanelaEst(*fx, arquivos, regras);
        if (QTest::currentTestFailed())
            return;
        for (const char *esperada : {"6569.8", "6572.8", "6569.27", "6572.27"})
            QVERIFY2(regras.contains(QLatin1String(esperada)), qPrintable(esperada + (" in " + regras.join(' '))));
        // None of the line checks nor of the code warnings.
        for (const char *nenhuma : {"6569.10", "6569.11", "6569.20", "6569.33", "6569.35", "6569.36", "6569.37",
                                    "6569.38", "6572.10", "6572.11", "6572.20", "6572.32"})
            QVERIFY2(!regras.contains(QLatin1String(nenhuma)), qPrintable(nenhuma + (" in " + regras.join(' '))));
    }
};

QTEST_MAIN(TstSinistrosGrupos)
#include "tst_sinistrosgrupos.moc"
