// The claims retained rules of the later course: 6570 over EST270 (groups
// other than 09 and 13) and 6573 over EST322 (the personal groups), against
// the four blocks of quadro 6. One file per rule hits every check, compared
// whole with its listing in tests/statistics/sinistros/; short cases cover
// the months that change what a rule accepts or compares (December 2010
// against January 2011), an empty file and the totals' edge.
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

// A well-formed line of the company in January 2011: a notice (type 1) of
// field 5982 named by the company itself, line 31 of group 05 (table 270) or
// line 93 of group 09 (table 322), with the named fields replaced.
QByteArray linha(int tabela, const CamposEst &campos = {})
{
    const QByteArray l("000001" "07777" "20110131" "270" "0001" "5982" "0531" "20100101" "20101231" "20110110"
                       "20110115" "0000000000,00" "20110115" "07777" "0001");
    CamposEst todos = campos;
    if (tabela == 322)
        todos.prepend({"QUAID", "322"}), todos.insert(1, {"RAMCODIGO", "0993"});
    return vek::test::substituiCamposEst(l, tabela, todos);
}

QByteArrayList numera(int tabela, const QList<CamposEst> &linhas)
{
    return vek::test::numeraEst("ESRSEQ", linhas, [tabela](const CamposEst &c) { return linha(tabela, c); });
}

CamposEst valor(const QByteArray &v)
{
    return {{"ESRVALORMOV", v}};
}
// A field and the code on the other side of the record.
CamposEst cessao(const QByteArray &campo, const QByteArray &codigo)
{
    return {{"CMPID", campo}, {"ESRCODCESS", codigo}};
}
// Start after end, occurrence and the month.
const CamposEst InicioDepois{{"ESRDATAINICIO", "20110201"}, {"ESRDATAFIM", "20110131"}};
// The notice after the registration and the month.
const CamposEst AvisoDepois{{"ESRDATAVISO_2", "20110201"}};
// Registered a day before the occurrence, noticed the day after.
const CamposEst RegistroAntes{{"ESRDATAVISO", "20110109"}};
// Occurred, noticed and registered in December.
const CamposEst RegistroDezembro{{"ESRDATAOCORR", "20101220"}, {"ESRDATAVISO", "20101231"}, {"ESRDATAVISO_2", "20101231"}};
// Years 1978, 2042 and 1980, outside the reference year's window of thirty,
// in their order; a payment, so no notice month applies.
const CamposEst ForaDaJanela{{"TPMOID", "0002"},           {"ESRDATAINICIO", "19780101"}, {"ESRDATAFIM", "20420101"},
                             {"ESRDATAOCORR", "19800101"}, {"ESRDATAVISO", "19800110"},   {"ESRDATAVISO_2", "19800110"}};

// Every check of 6570; the amounts meet the fixture's quadro where a line is
// about the totals, and are zero elsewhere.
QByteArrayList arquivo270()
{
    QByteArrayList l = numera(270, {
        valor("0000001000,00"),                                            // 1: 0531/5982 one unit from 1.001,00
        {},                                                                // 2: emptied below
        CamposEst{{"RAMCODIGO", "1061"}} + valor("0000000500,00"),         // 3: cut to 95 characters below
        CamposEst{{"ESRCODCESS", "99999"}} + valor("0000000500,00"),       // 4: made 97 characters below
        {{"ESRSEQ", "00000X"}},                                            // 5
        {{"ENTCODIGO", "07778"}},                                          // 6
        {{"MRFMESANO", "20101231"}},                                       // 7
        {{"QUAID", "27A"}},                                                // 8
        {{"QUAID", "271"}},                                                // 9
        {{"TPMOID", "000A"}},                                              // 10: the field of line 1
        {{"TPMOID", "0007"}},                                              // 11
        {{"CMPID", "59X2"}},                                               // 12
        {{"CMPID", "5989"}},                                               // 13
        cessao("1780", "07777"),                                           // 14: the old field, refused
        {{"RAMCODIGO", "0199"}},                                           // 15: not operated
        {{"RAMCODIGO", "05A1"}},                                           // 16
        valor("0000000010.00"),                                            // 17: a point is no comma
        {{"MRFMESANO", "20110229"}},                                       // 18
        {{"MRFMESANO", "20110130"}},                                       // 19
        {{"ESRDATAINICIO", "20101301"}},                                   // 20
        {{"ESRDATAFIM", "21000101"}},                                      // 21
        {{"ESRDATAOCORR", "2011013X"}},                                    // 22
        {{"ESRDATAVISO", "18991231"}},                                     // 23
        {{"ESRDATAVISO", "20110132"}},                                     // 24
        {{"ESRFREQ", "00X1"}},                                             // 25
        {{"RAMCODIGO", "0993"}},                                           // 26: group 09
        {{"RAMCODIGO", "1331"}},                                           // 27: group 13
        CamposEst{{"RAMCODIGO", "1066"}} + valor("0000000007,00"),         // 28: warned, added, never compared
        CamposEst{{"RAMCODIGO", "1061"}} + valor("0000000005,00"),         // 29
        InicioDepois,                                                      // 30
        {{"ESRDATAOCORR", "20110201"}},                                    // 31
        AvisoDepois,                                                       // 32
        RegistroAntes,                                                     // 33
        RegistroDezembro,                                                  // 34: a notice of 5982
        CamposEst{{"CMPID", "5988"}} + RegistroDezembro,                   // 35: 5988 may come from another month
        CamposEst{{"TPMOID", "0003"}, {"CMPID", "5983"}} + RegistroDezembro + valor("0000000050,00"), // 36
        CamposEst{{"TPMOID", "0004"}, {"CMPID", "5983"}} + valor("0000000050,00"), // 37: never added
        CamposEst{{"TPMOID", "0002"}, {"CMPID", "5984"}} + valor("-000000030,00"), // 38: added, no warning
        CamposEst{{"TPMOID", "0005"}, {"CMPID", "5984"}} + valor("-000000010,00"), // 39: warned, subtracted
        CamposEst{{"TPMOID", "0006"}, {"RAMCODIGO", "0114"}} + valor("0000000100,00"), // 40: a reopening adds
        ForaDaJanela,                                                      // 41
        cessao("5985", "30000"),                                           // 42: local reinsurers
        cessao("5985", "30001"),                                           // 43
        cessao("5998", "39998"),                                           // 44
        cessao("6011", "39999"),                                           // 45
        cessao("5999", "40000"),                                           // 46: admitted reinsurers
        CamposEst{{"RAMCODIGO", "0114"}} + cessao("5986", "40001") + valor("0000001000,00"), // 47: 1,01 away
        cessao("6012", "49998"),                                           // 48
        cessao("6024", "49999"),                                           // 49
        cessao("6013", "50000"),                                           // 50: occasional reinsurers
        cessao("6000", "50001"),                                           // 51
        cessao("6025", "59999"),                                           // 52
        cessao("6023", "ABCDE"),                                           // 53: no integer, not registered
        cessao("6020", "07778"),                                           // 54: not the company
        cessao("5983", "70007"),                                           // 55: not registered
        CamposEst{{"RAMCODIGO", "0114"}, {"CMPID", "5995"}} + valor("0000000003,00"), // 56: no quadro value
    });
    l[1].clear();
    l[2].chop(1);
    l[3].append('0');
    return l;
}

// Every check of 6573, in January 2011.
QByteArrayList arquivo322()
{
    QByteArrayList l = numera(322, {
        valor("0000000200,00"),                                            // 1: 0993/5982 as the quadro
        {},                                                                // 2: emptied below
        {{"QUAID", "270"}},                                                // 3
        {{"TPMOID", "000A"}},                                              // 4: the field of line 1
        CamposEst{{"RAMCODIGO", "0531"}} + valor("0000000100,00"),         // 5: a general group
        {{"RAMCODIGO", "1066"}},                                           // 6: not operated, not special here
        CamposEst{{"RAMCODIGO", "1331"}} + valor("0000000300,00"),         // 7: group 13 from 2011
        {{"RAMCODIGO", "1061"}},                                           // 8: compared from 2011
        CamposEst{{"RAMCODIGO", "0991"}} + valor("0000000004,00"),         // 9: warned, added, never compared
        {{"RAMCODIGO", "1383"}},                                           // 10
        {{"RAMCODIGO", "1394"}},                                           // 11: neither special nor operated
        InicioDepois,                                                      // 12
        AvisoDepois,                                                       // 13
        RegistroAntes,                                                     // 14
        RegistroDezembro,                                                  // 15
        CamposEst{{"TPMOID", "0005"}} + valor("-000000001,00"),            // 16
        ForaDaJanela,                                                      // 17
        CamposEst{{"TPMOID", "0003"}, {"ESRCODCESS", "ABCDE"}} + valor("-000000001,00"), // 18: register last
        cessao("5985", "30000"),                                           // 19: no range here
        cessao("5982", "07778"),                                           // 20: only the register
    });
    l[1].clear();
    return l;
}

QByteArray emMes(int tabela, QDate mes, CamposEst c)
{
    const QByteArray fim = mes.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    c.prepend({"ESRDATAVISO_2", fim});
    c.prepend({"ESRDATAVISO", fim});
    c.prepend({"ESRDATAOCORR", fim});
    c.prepend({"MRFMESANO", fim});
    return linha(tabela, c);
}

} // namespace

class TstSinistrosRetidos : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        QString operados, valores;
        const QStringList ramos{"31/05", "14/01", "61/10", "98/11", "93/09", "83/09", "91/09", "31/13", "83/13"};
        QString seguros;
        for (const QString &r : ramos)
            seguros += QStringLiteral("('%1', '%2', 'Ramo %2%1 do teste'),").arg(r.left(2), r.right(2));
        seguros.chop(1);
        for (const char *mes : {"2010-12-01", "2011-01-01"})
            for (const QString &r : ramos)
                operados += QStringLiteral("('07777', '%1', '%2', '%3'),").arg(mes, r.left(2), r.right(2));
        operados.chop(1);
        // The quadro: 0531/5982 and 0114/5986 one unit and 1,01 from the
        // file, 0531/5984 the payments less the cancellation, 0114/5982 the
        // reopening, 0114/6008 without lines; 1061 and 1198 (skipped by
        // 6570, compared by 6573 from 2011), 0993 and 1331 for the personal
        // file, 0983 and 1066 never compared.
        for (const char *mes : {"2010-12-01", "2011-01-01"})
            valores += QStringLiteral("('07777', '%1', '31', '05', 5982, 1001.00), ('07777', '%1', '14', '01', 5986, 1001.01),"
                                      "('07777', '%1', '31', '05', 5984, -20), ('07777', '%1', '14', '01', 5982, 100),"
                                      "('07777', '%1', '14', '01', 6008, 500), ('07777', '%1', '61', '10', 5982, 999),"
                                      "('07777', '%1', '98', '11', 5982, 1.5), ('07777', '%1', '93', '09', 5982, 200),"
                                      "('07777', '%1', '31', '13', 5982, 300), ('07777', '%1', '83', '09', 5982, 77),")
                           .arg(QLatin1String(mes));
        valores.chop(1);
        db->exec(QStringLiteral(
                     "INSERT OR IGNORE INTO GruposRamos (graCodigo, graNome) VALUES ('13', '13 - Pessoas Coletivo');"
                     "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES %3;"
                     "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('07777', '2010-12-01'), ('07777', '2011-01-01');"
                     "INSERT INTO RamosOperacao VALUES %1;"
                     "INSERT INTO ValoresMovRamos VALUES %2;"
                     // The company and the reinsurers at the edges of their ranges.
                     "INSERT INTO RessegKervo (rssID, RSSCODIGO, rssNome, trsCodigo) VALUES (9001, '07777', 'A empresa', 'S'),"
                     "  (9002, '30000', 'L0', 'L'), (9003, '30001', 'L1', 'L'), (9004, '39998', 'L2', 'L'),"
                     "  (9005, '39999', 'L3', 'L'), (9006, '40000', 'A0', 'A'), (9007, '40001', 'A1', 'A'),"
                     "  (9008, '49998', 'A2', 'A'), (9009, '49999', 'A3', 'A'), (9010, '50000', 'E0', 'E'),"
                     "  (9011, '50001', 'E1', 'E'), (9013, '59999', 'E3', 'E'), (9014, '07778', 'Outra', 'S');")
                     .arg(operados, valores, seguros));
    }
    void cleanupTestCase() { db.reset(); }

    void init()
    {
        vek::test::preparaExecucaoEst(*db, Empresa, QDate(2011, 1, 1));
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
    }
    void cleanup() { vek::test::encerraExecucaoEst(); }

    // Every check of each rule, in the order recorded, with every member of
    // the finding. VEK_GRAVA_LISTAGENS=1 writes the listings instead.
    void listagens_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<int>("quadro");
        QTest::newRow("6570") << 6570 << 270;
        QTest::newRow("6573") << 6573 << 322;
    }
    void listagens()
    {
        QFETCH(int, regra);
        QFETCH(int, quadro);
        vek::test::escreveArquivoEst(dir, quadro, quadro == 270 ? arquivo270() : arquivo322());
        vek::test::executaRegraEst(regra);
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
        // What the quadro holds for 6570 and no file line answers.
        const QStringList resto270{"30@(Cmpid 5982 - Grupo 01 e Ramo 14):0,00>100,00",
                                   "30@(Cmpid 5986 - Grupo 01 e Ramo 14):0,00>1.001,01",
                                   "30@(Cmpid 6008 - Grupo 01 e Ramo 14):0,00>500,00",
                                   "30@(Cmpid 5982 - Grupo 05 e Ramo 31):0,00>1.001,00",
                                   "30@(Cmpid 5984 - Grupo 05 e Ramo 31):0,00>-20,00"};
        // An empty file is still compared, in either month.
        for (const QDate &mes : {dezembro, janeiro})
            QTest::newRow(qPrintable(QStringLiteral("6570 empty file in %1").arg(mes.toString("MM/yyyy"))))
                << 6570 << mes << QByteArrayList{} << resto270;
        // 1061 is warned about and added in both months, and never compared
        // (December's quadro query still returns it).
        for (const QDate &mes : {dezembro, janeiro})
            QTest::newRow(qPrintable(QStringLiteral("6570 1061 in %1").arg(mes.toString("MM/yyyy"))))
                << 6570 << mes
                << QByteArrayList{emMes(270, mes, CamposEst{{"RAMCODIGO", "1061"}} + valor("0000000005,00"))}
                << QStringList{"21@(Linha 1):1061>(1066,0588,0589,1061,1198)"} + resto270;
        // A broken last line does not keep the comparison from running.
        QTest::newRow("6570 broken last line")
            << 6570 << janeiro
            << QByteArrayList{emMes(270, janeiro, {{"QUAID", "271"}})}
            << QStringList{"8@(Linha 1):271>270"} + resto270;
        // Group 13 and 1061 go into 322 from 2011 only: in December their
        // lines are refused; the quadro query reads group 13 in any month,
        // and 1061 and 1198 from 2011.
        const QByteArrayList pessoais{
            emMes(322, dezembro, CamposEst{{"RAMCODIGO", "1331"}} + valor("0000000300,00")),
            emMes(322, dezembro, CamposEst{{"ESRSEQ", seqEst(2)}, {"RAMCODIGO", "1061"}} + valor("0000000999,00")),
            emMes(322, dezembro, CamposEst{{"ESRSEQ", seqEst(3)}} + valor("0000000200,00"))};
        const QString grupo35 = QStringLiteral("Grupos 09, 13 e Ramos 1061, 1198. Sendo o grupo 13 e o ramos 1061, "
                                               "1198 apartir de Janeiro de 2011.");
        QTest::newRow("6573 group 13 and 1061 in 12/2010")
            << 6573 << dezembro << pessoais
            << QStringList{"35@(Linha 1):1331>" + grupo35, "35@(Linha 2):1061>" + grupo35,
                           "30@(Cmpid 5982 - Grupo 13 e Ramo 31):0,00>300,00"};
        QByteArrayList pessoaisJaneiro;
        for (const QByteArray &l : pessoais)
            pessoaisJaneiro << vek::test::substituiCamposEst(l, 322, {{"MRFMESANO", "20110131"},
                                                                       {"ESRDATAOCORR", "20110131"},
                                                                       {"ESRDATAVISO", "20110131"},
                                                                       {"ESRDATAVISO_2", "20110131"}});
        QTest::newRow("6573 group 13 and 1061 in 01/2011")
            << 6573 << janeiro << pessoaisJaneiro
            << QStringList{"30@(Cmpid 5982 - Grupo 11 e Ramo 98):0,00>1,50"};
    }
    void casos()
    {
        QFETCH(int, regra);
        QFETCH(QDate, mes);
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        MesAnoEst = mes;
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
        vek::test::escreveArquivoEst(dir, regra == 6570 ? 270 : 322, linhas);
        vek::test::executaRegraEst(regra);
        QCOMPARE(achadosEst(), esperados);
    }

    // From the program, on the sample company's January 2010: the files
    // window validates a generated EST270 and EST322, and the error list
    // shows the findings of both rules.
    void amostraJaneiro2010()
    {
        const QDate janeiro(2010, 1, 1);
        auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), janeiro);
        TdmProcessaEstatisticos modulo;
        const QMap<int, QString> arquivos =
            vek::test::arquivosGeradosEst(*fx, dir, {270, 322}, QStringLiteral("05432"), janeiro);
        QStringList regras;
        vek::test::regrasDaJanelaEst(*fx, arquivos, regras);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(regras.contains(QStringLiteral("6570.8")), qPrintable(regras.join(' ')));
        QVERIFY2(regras.contains(QStringLiteral("6573.8")), qPrintable(regras.join(' ')));
        // The generated claims against the sample's quadro 6 of both files.
        QVERIFY2(regras.contains(QStringLiteral("6570.30")), qPrintable(regras.join(' ')));
        QVERIFY2(regras.contains(QStringLiteral("6573.30")), qPrintable(regras.join(' ')));
    }
};

QTEST_MAIN(TstSinistrosRetidos)
#include "tst_sinistrosretidos.moc"
