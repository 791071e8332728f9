// The premium rules by group and line of the later course: 6568 over EST272
// (groups other than 09 and 13) and 6571 over EST324 (the personal groups).
// One file per rule hits every check, compared whole with its listing in
// tests/statistics/premios/; short cases cover the months that change what
// a rule accepts or compares (October 2004, December 2010 against January
// 2011), the last line that decides the comparison, and the totals' edge.
#include "frame/Global.h"
#include "platform/sql/Query.h"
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
using vek::test::seqEst;

const QString Empresa = QStringLiteral("07777");
using Campos = QList<QPair<const char *, QByteArray>>;

// A well-formed line of the company in January 2011: the issue (type 7) of
// field 990 to the occasional reinsurer 50001, line 31 of group 05 (table
// 272) or line 93 of group 09 (table 324), its derived risk repeating the
// original one, with the named fields replaced.
QByteArray linha(int quadro, const Campos &campos = {})
{
    QByteArray l("000001" "07777" "20110131" "272" "0007" "0990" "0531" "20110101" "20111231" "20110115"
                 "0000000000,00" "20110101" "20111231" "20110115" "0000000000,00" "50001" "0001");
    const est::TLayoutEst &layout = *est::LayoutEst(quadro);
    Q_ASSERT(l.size() == layout.Tamanho);
    Campos todos = campos;
    if (quadro == 324)
        todos.prepend({"QUAID", "324"}), todos.insert(1, {"RAMCODIGO", "0993"});
    for (const auto &[nome, valor] : todos) {
        const est::TCampoLayoutEst &c = layout.Campos[size_t(layout.Indice(nome))];
        Q_ASSERT(valor.size() == c.Largura);
        l.replace(c.Coluna - 1, c.Largura, valor);
    }
    return l;
}

// The lines numbered from 1; an entry with a sequence of its own keeps it.
QByteArrayList numera(int quadro, const QList<Campos> &linhas)
{
    QByteArrayList r;
    for (int i = 0; i < linhas.size(); ++i) {
        Campos c = linhas[i];
        if (std::none_of(c.begin(), c.end(), [](const auto &p) { return qstrcmp(p.first, "ESPSEQ") == 0; }))
            c.prepend({"ESPSEQ", seqEst(i + 1)});
        r << linha(quadro, c);
    }
    return r;
}

Campos datas(const QByteArray &inicio, const QByteArray &fim, const QByteArray &emissao)
{
    return {{"ESPDATAINICIORO", inicio}, {"ESPDATAINICIORD", inicio}, {"ESPDATAFIMRO", fim},
            {"ESPDATAFIMRD", fim},       {"ESPDATAEMISSRO", emissao}, {"ESPDATAEMISSRD", emissao}};
}
Campos valores(const QByteArray &v)
{
    return {{"ESPVALORMOVRO", v}, {"ESPVALORMOVRD", v}};
}
// A field and the code on the other side of the record.
Campos cessao(const QByteArray &campo, const QByteArray &codigo)
{
    return {{"CMPID", campo}, {"ESPCODCESS", codigo}};
}
// Years 1978 and 2042, outside the reference year's window of thirty.
const Campos ForaDaJanela{{"TPMOID", "0008"},         {"ESPDATAINICIORO", "19780101"}, {"ESPDATAINICIORD", "19780101"},
                          {"ESPDATAFIMRO", "20420101"}, {"ESPDATAFIMRD", "20420101"},    {"ESPDATAEMISSRO", "19780105"},
                          {"ESPDATAEMISSRD", "19800115"}};

// Every check of 6568; the amounts meet the fixture's quadro where a line is
// about the totals, and are zero elsewhere.
QByteArrayList arquivo272()
{
    QByteArrayList l = numera(272, {
        valores("0000001000,00"),                                         // 1: 0531/990 one unit from 1.001,00
        {},                                                               // 2: emptied below
        Campos{{"RAMCODIGO", "1061"}} + valores("0000000500,00"),          // 3: cut to 116 characters below
        Campos{{"ESPCODCESS", "99999"}} + valores("0000000500,00"),        // 4: made 118 characters below
        {{"ESPSEQ", "00000X"}},                                           // 5
        {{"ENTCODIGO", "07778"}},                                         // 6
        {{"MRFMESANO", "20101231"}},                                      // 7
        {{"QUAID", "27A"}},                                               // 8
        {{"QUAID", "271"}},                                               // 9
        {{"TPMOID", "000A"}},                                             // 10: the field of line 1
        {{"TPMOID", "0006"}},                                             // 11
        {{"CMPID", "99X9"}},                                              // 12
        {{"CMPID", "5393"}},                                              // 13: named by the list, still refused
        {{"RAMCODIGO", "0199"}},                                          // 14: not operated
        {{"RAMCODIGO", "05A1"}},                                          // 15
        {{"ESPVALORMOVRO", "0000000010.00"}},                             // 16
        {{"ESPVALORMOVRD", "ABC0000000,00"}},                             // 17
        {{"MRFMESANO", "20110229"}},                                      // 18
        {{"MRFMESANO", "20110130"}},                                      // 19
        {{"ESPDATAINICIORO", "20101301"}},                                // 20
        {{"ESPDATAINICIORD", "18991231"}},                                // 21
        {{"ESPDATAFIMRO", "2011123X"}},                                   // 22
        {{"ESPDATAFIMRD", "21000101"}},                                   // 23
        {{"ESPDATAEMISSRO", "20110132"}},                                 // 24
        {{"ESPDATAEMISSRO", "18000115"}},                                 // 25
        {{"ESPDATAEMISSRD", "21000115"}},                                 // 26
        {{"ESPFREQ", "00X1"}},                                            // 27
        {{"RAMCODIGO", "0912"}},                                          // 28: group 09
        {{"RAMCODIGO", "1301"}},                                          // 29: group 13
        Campos{{"TPMOID", "0009"}} + cessao("0995", "07777"),             // 30: a refund of 995
        Campos{{"TPMOID", "0008"}} + cessao("0995", "07777"),             // 31: an increase of 995
        datas("20110201", "20110131", "20110115"),                        // 32: start after end and month
        datas("20110101", "20111231", "20110201"),                        // 33: issued after the month
        {{"TPMOID", "0008"}, {"ESPDATAINICIORD", "20110201"}, {"ESPDATAFIMRD", "20110131"}}, // 34
        Campos{{"TPMOID", "0010"}, {"ESPDATAEMISSRD", "20110201"}} + cessao("5130", "07777"), // 35
        Campos{{"RAMCODIGO", "1061"}} + valores("0000000007,00"),          // 36: warned, added, never compared
        Campos{{"RAMCODIGO", "0524"}} + datas("20110201", "20111231", "20110115"), // 37: exempt start
        {{"RAMCODIGO", "0195"}, {"TPMOID", "0008"}, {"ESPDATAINICIORD", "20110201"}}, // 38: exempt
        {{"RAMCODIGO", "0196"}, {"TPMOID", "0008"}, {"ESPDATAINICIORD", "20110201"}}, // 39
        {{"ESPDATAEMISSRD", "20110116"}},                                 // 40
        {{"ESPDATAINICIORD", "20110102"}},                                // 41
        {{"ESPDATAFIMRD", "20111230"}},                                   // 42
        {{"CMPID", "0986"}, {"ESPVALORMOVRO", "0000000100,00"}, {"ESPVALORMOVRD", "0000000100,01"}}, // 43
        ForaDaJanela,                                                     // 44
        Campos{{"TPMOID", "0009"}, {"ESPDATAINICIORD", "20101231"}} + cessao("5131", "07777"), // 45: a day before
        cessao("0991", "30000"),                                          // 46: local reinsurers
        cessao("0991", "30001"),                                          // 47
        cessao("0991", "39998"),                                          // 48
        cessao("0991", "39999"),                                          // 49
        cessao("0408", "40000"),                                          // 50: admitted reinsurers
        cessao("0408", "40001"),                                          // 51
        cessao("0408", "49998"),                                          // 52
        cessao("0408", "49999"),                                          // 53
        cessao("0990", "50000"),                                          // 54: occasional reinsurers
        cessao("0990", "59998"),                                          // 55
        cessao("0990", "59999"),                                          // 56
        cessao("0990", "60005"),                                          // 57: in the register, out of range
        cessao("0991", "ABCDE"),                                          // 58: no integer, not registered
        cessao("0995", "07778"),                                          // 59: not the company
        Campos{{"ESPCODCESS", " 5000"}},                                  // 60: blanks are not the register's
        Campos{{"CMPID", "0995"}, {"ESPCODCESS", "07777"}} + valores("0000001000,00"), // 61: 0531/995 1,01 away
    });
    l[1].clear();
    l[2].chop(1);
    l[3].append('0');
    return l;
}

// Every check of 6571, in January 2011.
QByteArrayList arquivo324()
{
    QByteArrayList l = numera(324, {
        valores("0000000200,00"),                                         // 1: 0993/990 as the quadro
        {},                                                               // 2: emptied below
        {{"QUAID", "272"}},                                               // 3
        {{"TPMOID", "000A"}},                                             // 4: the field of line 1
        {{"RAMCODIGO", "0114"}},                                          // 5: a general group
        {{"RAMCODIGO", "1062"}},                                          // 6
        {{"RAMCODIGO", "0901"}},                                          // 7
        {{"RAMCODIGO", "1331"}},                                          // 8: group 13 from 2011
        Campos{{"RAMCODIGO", "1061"}} + valores("0000000999,00"),          // 9: compared from 2011
        {{"RAMCODIGO", "1198"}},                                          // 10
        Campos{{"TPMOID", "0009"}} + cessao("0995", "07777"),             // 11
        datas("20110201", "20110131", "20110115"),                        // 12: no warning on the start
        datas("20110101", "20111231", "20110201"),                        // 13
        {{"TPMOID", "0008"}, {"ESPDATAINICIORD", "20110201"}, {"ESPDATAFIMRD", "20110131"}}, // 14
        Campos{{"TPMOID", "0010"}, {"ESPDATAEMISSRD", "20110201"}} + cessao("5130", "07777"), // 15
        Campos{{"RAMCODIGO", "0983"}} + valores("0000000004,00"),          // 16: warned, added, never compared
        {{"ESPDATAEMISSRD", "20110116"}},                                 // 17
        {{"ESPDATAINICIORD", "20110102"}},                                // 18
        {{"ESPDATAFIMRD", "20111230"}},                                   // 19
        {{"CMPID", "0986"}, {"ESPVALORMOVRO", "0000000100,00"}, {"ESPVALORMOVRD", "0000000100,01"}}, // 20
        ForaDaJanela,                                                     // 21
        Campos{{"TPMOID", "0009"}, {"ESPDATAINICIORD", "20101231"}} + cessao("5131", "07777"), // 22
        cessao("0991", "ABCDE"),                                          // 23: only the register
        cessao("0995", "07778"),                                          // 24
        cessao("0991", "30000"),                                          // 25: no range here
    });
    l[1].clear();
    return l;
}

} // namespace

class TstPremiosGrupos : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        QString operados, valores;
        // The same lines in October 2004, December 2010 and January 2011.
        const QStringList ramos{"31/05", "14/01", "61/10", "98/11", "93/09", "83/09", "12/09", "01/09", "01/13",
                                "31/13", "95/01", "96/01", "24/05", "62/10"};
        QString seguros;
        for (const QString &r : ramos)
            seguros += QStringLiteral("('%1', '%2', 'Ramo %2%1 do teste'),").arg(r.left(2), r.right(2));
        seguros.chop(1);
        for (const char *mes : {"2004-10-01", "2010-12-01", "2011-01-01"})
            for (const QString &r : ramos)
                operados += QStringLiteral("('07777', '%1', '%2', '%3'),").arg(mes, r.left(2), r.right(2));
        operados.chop(1);
        // The quadro: 0531/990 and 0531/995 one unit and 1,01 from the file,
        // 0114/5382 without lines, 1061 and 1198 (skipped by 6568, compared
        // by 6571 from 2011), 0993 and 1331 for the personal file, 0983
        // never compared.
        for (const char *mes : {"2004-10-01", "2010-12-01", "2011-01-01"})
            valores += QStringLiteral("('07777', '%1', '31', '05', 990, 1001.00), ('07777', '%1', '31', '05', 995, 1001.01),"
                                      "('07777', '%1', '14', '01', 5382, 500), ('07777', '%1', '61', '10', 990, 999),"
                                      "('07777', '%1', '98', '11', 990, 1.5), ('07777', '%1', '93', '09', 990, 200),"
                                      "('07777', '%1', '31', '13', 990, 300), ('07777', '%1', '83', '09', 990, 77),")
                           .arg(QLatin1String(mes));
        valores.chop(1);
        db->exec(QStringLiteral(
                     "INSERT OR IGNORE INTO GruposRamos (graCodigo, graNome) VALUES ('13', '13 - Pessoas Coletivo');"
                     "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES %3;"
                     "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('07777', '2004-10-01'), ('07777', '2010-12-01'),"
                     "  ('07777', '2011-01-01');"
                     "INSERT INTO RamosOperacao VALUES %1;"
                     "INSERT INTO ValoresMovRamos VALUES %2;"
                     // The company and the reinsurers at the edges of their ranges.
                     "INSERT INTO RessegKervo (rssID, RSSCODIGO, rssNome, trsCodigo) VALUES (9001, '07777', 'A empresa', 'S'),"
                     "  (9002, '30000', 'L0', 'L'), (9003, '30001', 'L1', 'L'), (9004, '39998', 'L2', 'L'),"
                     "  (9005, '39999', 'L3', 'L'), (9006, '40000', 'A0', 'A'), (9007, '40001', 'A1', 'A'),"
                     "  (9008, '49998', 'A2', 'A'), (9009, '49999', 'A3', 'A'), (9010, '50000', 'E0', 'E'),"
                     "  (9011, '50001', 'E1', 'E'), (9012, '59998', 'E2', 'E'), (9013, '59999', 'E3', 'E'),"
                     "  (9014, ' 5000 ', 'Com brancos', 'E');")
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
        QTest::newRow("6568") << 6568 << 272;
        QTest::newRow("6571") << 6571 << 324;
    }
    void listagens()
    {
        QFETCH(int, regra);
        QFETCH(int, quadro);
        vek::test::escreveArquivoEst(dir, quadro, quadro == 272 ? arquivo272() : arquivo324());
        vek::test::executaRegraEst(regra);
        vek::test::comparaListagemEst(regra, quadro, QStringLiteral("statistics/premios/%1.txt").arg(regra));
    }

    // Short cases, each on a file of its own.
    void casos_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");
        const QDate dezembro(2010, 12, 1), janeiro(2011, 1, 1);
        auto em = [](int quadro, QDate mes, Campos c) {
            const QByteArray fim = mes.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd")).toLatin1();
            const QByteArray inicio = mes.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            c.prepend({"ESPDATAINICIORD", inicio});
            c.prepend({"ESPDATAINICIORO", inicio});
            c.prepend({"ESPDATAEMISSRD", inicio});
            c.prepend({"ESPDATAEMISSRO", inicio});
            c.prepend({"MRFMESANO", fim});
            return linha(quadro, c);
        };
        const Campos boa272 = Campos{{"CMPID", "0995"}, {"ESPCODCESS", "07777"}} + valores("0000001001,01");
        const QStringList resto272{"34@(Grupo 01 e Ramo 14):0,00>500,00", "34@(Grupo 05 e Ramo 31):0,00>1.001,00"};

        // 1061 is warned about and added in both months, and never compared
        // (December's quadro query still returns it).
        for (const QDate &mes : {dezembro, janeiro})
            QTest::newRow(qPrintable(QStringLiteral("6568 1061 in %1").arg(mes.toString("MM/yyyy"))))
                << 6568 << mes
                << QByteArrayList{em(272, mes, Campos{{"RAMCODIGO", "1061"}} + valores("0000000005,00")),
                                  em(272, mes, Campos{{"ESPSEQ", seqEst(2)}} + boa272)}
                << QStringList{"33@(Linha 1):1061>(1066,0588,0589,1061,1198)"} + resto272;
        // Group 13 goes into 324 from 2011 only: in December its line is
        // refused and its quadro value stands alone; 1061 is neither read
        // nor compared before 2011.
        QTest::newRow("6571 group 13 in 12/2010")
            << 6571 << dezembro
            << QByteArrayList{em(324, dezembro, Campos{{"RAMCODIGO", "1331"}} + valores("0000000300,00")),
                              em(324, dezembro, Campos{{"ESPSEQ", seqEst(2)}} + valores("0000000200,00"))}
            << QStringList{"44@(Linha 1):1331>Grupos 09, 13 e Ramos 1061, 1198. Sendo o grupo 13 e o ramos 1061, "
                           "1198 apartir de Janeiro de 2011.",
                           "34@(Grupo 13 e Ramo 31):0,00>300,00"};
        QTest::newRow("6571 group 13 in 01/2011")
            << 6571 << janeiro
            << QByteArrayList{em(324, janeiro, Campos{{"RAMCODIGO", "1331"}} + valores("0000000300,00")),
                              em(324, janeiro, Campos{{"ESPSEQ", seqEst(2)}} + valores("0000000200,00"))}
            << QStringList{"34@(Grupo 10 e Ramo 61):0,00>999,00", "34@(Grupo 11 e Ramo 98):0,00>1,50"};
        // A broken or empty last line, or no line at all: no comparison.
        QTest::newRow("6568 broken last line")
            << 6568 << janeiro << QByteArrayList{em(272, janeiro, {}), em(272, janeiro, {{"ESPSEQ", seqEst(2)}, {"QUAID", "271"}})}
            << QStringList{"8@(Linha 2):271>272"};
        QTest::newRow("6571 empty last line")
            << 6571 << janeiro << QByteArrayList{em(324, janeiro, {}), QByteArray()}
            << QStringList{"1@(Linha 2):0>117"};
        QTest::newRow("6568 empty file") << 6568 << janeiro << QByteArrayList{} << QStringList{};
        // October 2004 is checked, but not added up, looked up in the
        // register or compared.
        QTest::newRow("6568 October 2004")
            << 6568 << QDate(2004, 10, 1)
            << QByteArrayList{em(272, QDate(2004, 10, 1), Campos{{"ESPCODCESS", "50002"}} + valores("0000000250,00"))}
            << QStringList{};
        QTest::newRow("6571 October 2004")
            << 6571 << QDate(2004, 10, 1)
            << QByteArrayList{em(324, QDate(2004, 10, 1), Campos{{"ESPCODCESS", "12345"}} + valores("0000000250,00"))}
            << QStringList{};
    }
    void casos()
    {
        QFETCH(int, regra);
        QFETCH(QDate, mes);
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        MesAnoEst = mes;
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
        vek::test::escreveArquivoEst(dir, regra == 6568 ? 272 : 324, linhas);
        vek::test::executaRegraEst(regra);
        QCOMPARE(achadosEst(), esperados);
    }

    // The quadro queries join group and line as text: from 2011 the general
    // one leaves 1061 and 1198 out and the personal one reads them.
    void consultaDoQuadro()
    {
        for (const bool pessoas : {false, true})
            for (const QDate &mes : {QDate(2010, 12, 1), QDate(2011, 1, 1)}) {
                vek::sql::Query q(db->connection(),
                                  QStringLiteral("SELECT V.GRACODIGO || V.RAMCODIGO FROM VALORESMOVRAMOS V "
                                                 "WHERE V.ENTCODIGO = '07777' AND V.MRFMESANO = :mes")
                                      + est::CondicaoGruposEst(pessoas, mes)
                                      + QStringLiteral(" ORDER BY 1"));
                q.bind(QStringLiteral("mes"), mes);
                q.exec();
                QStringList codigos;
                while (q.next())
                    if (!codigos.contains(q.value(0).toString()))
                        codigos << q.value(0).toString();
                QStringList esperados;
                if (pessoas)
                    esperados = mes.year() == 2011 ? QStringList{"0983", "0993", "1061", "1198", "1331"}
                                                   : QStringList{"0983", "0993", "1331"};
                else
                    esperados = mes.year() == 2011 ? QStringList{"0114", "0531"}
                                                   : QStringList{"0114", "0531", "1061", "1198"};
                QCOMPARE(codigos, esperados);
            }
    }

    // From the program, on the sample company's January 2010: the files
    // window validates a generated EST272 and EST324, and the error list
    // shows the findings of both rules.
    void amostraJaneiro2010()
    {
        const QDate janeiro(2010, 1, 1);
        auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), janeiro);
        TdmProcessaEstatisticos modulo;
        QMap<int, QString> arquivos;
        for (const int quadro : {272, 324}) {
            est::TGeradorEst g(est::PerfilDaBaseEst(fx->db().connection(), quadro, QStringLiteral("05432"), janeiro), 7);
            const QString caminho = dir.filePath(QStringLiteral("EST%1.txt").arg(quadro));
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(g.Arquivo(12, {{4, est::DefeitoEst::OutroQuadro}}));
            arquivos.insert(quadro, caminho);
        }

        QStringList regras;
        vek::test::regrasDaJanelaEst(*fx, arquivos, regras);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(regras.contains(QStringLiteral("6568.8")), qPrintable(regras.join(' ')));
        QVERIFY2(regras.contains(QStringLiteral("6571.8")), qPrintable(regras.join(' ')));
        // The generated premiums against the sample's quadro 2 of both files.
        QVERIFY2(regras.contains(QStringLiteral("6568.34")), qPrintable(regras.join(' ')));
        QVERIFY2(regras.contains(QStringLiteral("6571.34")), qPrintable(regras.join(' ')));
    }
};

QTEST_MAIN(TstPremiosGrupos)
#include "tst_premiosgrupos.moc"
