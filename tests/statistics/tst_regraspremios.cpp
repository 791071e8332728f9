// The premium rules over EST272: 5712 and 5713 by line of business, 5768 by
// group and line. One fixture month holds the company's lines both with and
// without a group code; one file hits every check of the three rules, and
// each rule's findings are compared whole with its listing in
// tests/statistics/premios/. Short cases cover what a listing cannot show:
// the lines the company operates, the month without totals, the last line
// that keeps 5768 from its totals, and where each premium is added.
#include "app/Princ.h"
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
using vek::test::seqEst;

const QString Empresa = QStringLiteral("07777");
using Campos = QList<QPair<const char *, QByteArray>>;

// A well-formed line of the company in January 2009: the issue (type 7) of
// field 990 on line 31 of group 05, its derived risk repeating the original
// one, with the named fields replaced.
QByteArray linha(const Campos &campos = {})
{
    QByteArray l("000001" "07777" "20090131" "272" "0007" "0990" "0531" "20090101" "20091231" "20090115"
                 "0000000000,00" "20090101" "20091231" "20090115" "0000000000,00" "     " "0001");
    const est::TLayoutEst &layout = *est::LayoutEst(272);
    Q_ASSERT(l.size() == layout.Tamanho);
    for (const auto &[nome, valor] : campos) {
        const est::TCampoLayoutEst &c = layout.Campos[size_t(layout.Indice(nome))];
        Q_ASSERT(valor.size() == c.Largura);
        l.replace(c.Coluna - 1, c.Largura, valor);
    }
    return l;
}

// The lines numbered from 1; an entry with a sequence of its own keeps it.
QByteArrayList numera(const QList<Campos> &linhas)
{
    QByteArrayList r;
    for (int i = 0; i < linhas.size(); ++i) {
        Campos c = linhas[i];
        if (std::none_of(c.begin(), c.end(), [](const auto &p) { return qstrcmp(p.first, "ESPSEQ") == 0; }))
            c.prepend({"ESPSEQ", seqEst(i + 1)});
        r << linha(c);
    }
    return r;
}

// Both risks' dates (start, end, issue) set alike, as an issue must have them.
Campos datas(const QByteArray &inicio, const QByteArray &fim, const QByteArray &emissao)
{
    return {{"ESPDATAINICIORO", inicio}, {"ESPDATAINICIORD", inicio}, {"ESPDATAFIMRO", fim},
            {"ESPDATAFIMRD", fim},       {"ESPDATAEMISSRO", emissao}, {"ESPDATAEMISSRD", emissao}};
}
Campos valores(const QByteArray &v)
{
    return {{"ESPVALORMOVRO", v}, {"ESPVALORMOVRD", v}};
}

// Every check of the three rules, and the lines whose premiums meet the
// quadro values of the fixture. Amounts are zero where a line is not about
// the totals.
QByteArrayList arquivo272()
{
    QByteArrayList l = numera({
        valores("0000001000,00"),                                         // 1: 31/990 against 1.001,00
        {},                                                               // 2: emptied below
        valores("0000005000,00"),                                         // 3: cut to 116 characters below
        {{"ESPSEQ", "00000X"}},                                           // 4
        {{"ENTCODIGO", "07778"}},                                         // 5
        {{"MRFMESANO", "20081231"}},                                      // 6
        {{"QUAID", "27A"}},                                               // 7
        {{"QUAID", "271"}},                                               // 8
        {{"TPMOID", "000A"}},                                             // 9
        {{"TPMOID", "0006"}},                                             // 10
        {{"CMPID", "99X9"}},                                              // 11
        {{"CMPID", "5393"}},                                              // 12: named by the list, still refused
        {{"RAMCODIGO", "0199"}},                                          // 13: a line not operated
        {{"RAMCODIGO", "05A1"}},                                          // 14
        {{"ESPVALORMOVRO", "0000000010.00"}},                             // 15: a point for the comma
        {{"ESPVALORMOVRD", "ABC0000000,00"}},                             // 16
        {{"MRFMESANO", "20090229"}},                                      // 17: no such day, no check 6
        {{"MRFMESANO", "20090130"}},                                      // 18: not the month's last day
        {{"ESPDATAINICIORO", "20081301"}},                                // 19
        {{"ESPDATAINICIORD", "18991231"}},                                // 20
        {{"ESPDATAFIMRO", "2009123X"}},                                   // 21
        {{"ESPDATAFIMRD", "21000101"}},                                   // 22
        {{"ESPDATAEMISSRO", "20090132"}},                                 // 23
        {{"ESPDATAEMISSRO", "18000115"}},                                 // 24
        {{"ESPDATAEMISSRD", "21000115"}},                                 // 25
        {{"ESPFREQ", "00X1"}},                                            // 26
        {{"TPMOID", "0009"}, {"CMPID", "0995"}},                          // 27: a refund of 995
        {{"TPMOID", "0008"}, {"CMPID", "0995"}},                          // 28: an increase of 995
        datas("20090201", "20090131", "20090115"),                        // 29: start after end and month
        datas("20090101", "20091231", "20090201"),                        // 30: issued after the month
        {{"TPMOID", "0008"}, {"ESPDATAINICIORD", "20090201"}, {"ESPDATAFIMRD", "20090131"}}, // 31
        {{"TPMOID", "0010"}, {"CMPID", "5130"}, {"ESPDATAEMISSRD", "20090201"}},            // 32
        {{"TPMOID", "0008"}, {"ESPDATAEMISSRO", "20090201"}},             // 33: the original issue, type 8
        Campos{{"RAMCODIGO", "1066"}} + valores("0000000007,00"),          // 34: excluded, still added
        Campos{{"RAMCODIGO", "0566"}} + valores("0000000003,00"),          // 35: line 66 of group 05
        datas("20090110", "20090110", "20090110"),                        // 36: starts as it ends
        Campos{{"RAMCODIGO", "0582"}} + datas("20090110", "20090110", "20090110"), // 37: line 82
        {{"ESPDATAEMISSRD", "20090116"}},                                 // 38
        {{"TPMOID", "0009"}, {"CMPID", "5131"}, {"ESPDATAEMISSRD", "20090116"}}, // 39: not an issue
        {{"ESPDATAINICIORD", "20090102"}},                                // 40
        {{"ESPDATAFIMRD", "20091230"}},                                   // 41
        {{"CMPID", "0986"}, {"ESPVALORMOVRO", "0000001500,00"}, {"ESPVALORMOVRD", "0000001500,01"}}, // 42
        {{"TPMOID", "0008"}, {"ESPDATAINICIORO", "19780101"}, {"ESPDATAINICIORD", "19780101"},
         {"ESPDATAFIMRO", "20400101"}, {"ESPDATAFIMRD", "20400101"}, {"ESPDATAEMISSRO", "19780105"}}, // 43
        Campos{{"RAMCODIGO", "0195"}} + datas("20090201", "20091231", "20090115"), // 44
        Campos{{"RAMCODIGO", "0131"}} + datas("20090201", "20091231", "20090115"), // 45
        {{"TPMOID", "0009"}, {"CMPID", "5131"}, {"ESPDATAINICIORD", "20081231"}}, // 46: a day before
        datas("20081201", "20091231", "20081215"),                        // 47: issued in December
        {{"TPMOID", "0008"}, {"ESPDATAEMISSRD", "20081215"}},             // 48
        Campos{{"CMPID", "0995"}} + valores("0000001000,00"),             // 49: 31/995
    });
    l[1].clear();
    l[2].chop(1);
    return l;
}

} // namespace

class TstRegrasPremios : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        // The company's lines once with their groups and once without: the
        // rules by line find only the second, 5768 only the first. Line 31
        // of group 01 and line 95 serve the exemption of code 0195.
        db->exec(QStringLiteral(
            "INSERT OR IGNORE INTO GruposRamos (graCodigo, graNome) VALUES ('', 'Sem grupo');"
            "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'Auto'),"
            "  ('14', '01', 'Incêndio'), ('66', '10', 'Excluído'), ('66', '05', 'Linha 66 do grupo 05'),"
            "  ('82', '05', 'Linha 82'), ('31', '01', 'Auto do grupo 01'), ('95', '01', 'Linha 95'),"
            "  ('31', '', 'Auto sem grupo'), ('14', '', 'Incêndio sem grupo'), ('66', '', 'Excluído sem grupo'),"
            "  ('82', '', 'Linha 82 sem grupo'), ('95', '', 'Linha 95 sem grupo');"
            "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('07777', '2009-01-01'), ('07777', '2004-10-01');"
            "INSERT INTO RamosOperacao VALUES ('07777', '2009-01-01', '31', '05'), ('07777', '2009-01-01', '14', '01'),"
            "  ('07777', '2009-01-01', '66', '10'), ('07777', '2009-01-01', '66', '05'),"
            "  ('07777', '2009-01-01', '82', '05'), ('07777', '2009-01-01', '31', '01'),"
            "  ('07777', '2009-01-01', '95', '01'), ('07777', '2009-01-01', '31', ''), ('07777', '2009-01-01', '14', ''),"
            "  ('07777', '2009-01-01', '66', ''), ('07777', '2009-01-01', '82', ''), ('07777', '2009-01-01', '95', ''),"
            "  ('07777', '2004-10-01', '31', '05');"
            // Line 31's 995 under three groups: by line the row without a
            // group counts, though it was written last.
            "INSERT INTO ValoresMovRamos VALUES"
            "  ('07777', '2009-01-01', '31', '01', 995, 5000), ('07777', '2009-01-01', '31', '05', 995, 1001.01),"
            "  ('07777', '2009-01-01', '31', '', 995, 1000.50),"
            "  ('07777', '2009-01-01', '31', '05', 990, 1001.00), ('07777', '2009-01-01', '31', '', 990, 1001.00),"
            "  ('07777', '2009-01-01', '14', '01', 5382, 500), ('07777', '2009-01-01', '14', '', 5382, 500),"
            "  ('07777', '2009-01-01', '66', '10', 990, 999), ('07777', '2009-01-01', '66', '', 990, 999),"
            "  ('07777', '2004-10-01', '31', '05', 990, 100);"));
    }
    void cleanupTestCase() { db.reset(); }

    void init()
    {
        ConexaoBase = &db->connection();
        EmpresaEst = Empresa;
        MesAnoEst = QDate(2009, 1, 1);
        ModoProcessamentoEst = 1;
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
    }
    void cleanup()
    {
        est::ListaErrosEst.reset();
        est::ObjetoRegrasEst.reset();
        ListaQuadrosEst.clear();
        ConexaoBase = nullptr;
    }

    // Every check of each rule, in the order recorded, with every member of
    // the finding. VEK_GRAVA_LISTAGENS=1 writes the listings instead.
    void listagens_data()
    {
        QTest::addColumn<int>("regra");
        QTest::newRow("5712") << 5712;
        QTest::newRow("5713") << 5713;
        QTest::newRow("5768") << 5768;
    }
    void listagens()
    {
        QFETCH(int, regra);
        vek::test::escreveArquivoEst(dir, 272, arquivo272());
        vek::test::executaRegraEst(regra);
        vek::test::comparaListagemEst(regra, 272, QStringLiteral("statistics/premios/%1.txt").arg(regra));
    }

    // Short cases, each on a file of its own. An empty "ramos" keeps the
    // company's lines of the month.
    void casos_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<QStringList>("ramos");
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");
        const QDate janeiro(2009, 1, 1);
        // The cells the fixture's quadro holds apart from line 31's 990.
        const QStringList restoPorGrupo{"34@(Grupo 01 e Ramo 14):0,00>500,00", "34@(Grupo 01 e Ramo 31):0,00>5.000,00",
                                        "34@(Grupo 05 e Ramo 31):0,00>1.001,01"};
        const QByteArray linha990 = linha(valores("0000001001,00"));

        // Each premium lands in the cell of the record that carried it: an
        // issue by its original risk, a refund by its derived risk.
        QTest::newRow("premiums in their own cells")
            << 5768 << janeiro << QStringList{}
            << QByteArrayList{linha990, linha({{"ESPSEQ", seqEst(2)}, {"TPMOID", "0009"}, {"CMPID", "5382"},
                                               {"RAMCODIGO", "0114"}, {"ESPVALORMOVRO", "0000000999,00"},
                                               {"ESPVALORMOVRD", "0000000500,00"}})}
            << QStringList{"34@(Grupo 01 e Ramo 31):0,00>5.000,00", "34@(Grupo 05 e Ramo 31):0,00>1.001,01"};
        // After a last line that is empty or broken, or without any line,
        // 5768 compares nothing; 5713 always does.
        QTest::newRow("5768 empty last line") << 5768 << janeiro << QStringList{}
                                              << QByteArrayList{linha990, QByteArray()}
                                              << QStringList{"1@(Linha 2):0>117"};
        QTest::newRow("5768 broken last line")
            << 5768 << janeiro << QStringList{}
            << QByteArrayList{linha990, linha({{"ESPSEQ", seqEst(2)}, {"QUAID", "271"}})}
            << QStringList{"8@(Linha 2):271>272"};
        QTest::newRow("5768 empty file") << 5768 << janeiro << QStringList{} << QByteArrayList{} << QStringList{};
        QTest::newRow("5768 well-formed last line")
            << 5768 << janeiro << QStringList{}
            << QByteArrayList{linha({{"QUAID", "271"}}), linha(Campos{{"ESPSEQ", seqEst(2)}} + valores("0000001001,00"))}
            << QStringList{"8@(Linha 1):271>272"} + restoPorGrupo;
        QTest::newRow("5713 empty file") << 5713 << janeiro << QStringList{} << QByteArrayList{}
                                         << QStringList{"33@(Ramo 14):0,00>500,00", "33@(Ramo 31):0,00>1.001,00",
                                                        "33@(Ramo 31):0,00>1.000,50"};
        // October 2004 is checked, but nothing is added up or compared.
        QTest::newRow("October 2004")
            << 5768 << QDate(2004, 10, 1) << QStringList{}
            << QByteArrayList{linha({{"MRFMESANO", "20041031"}, {"ESPDATAINICIORO", "20041001"},
                                     {"ESPDATAINICIORD", "20041001"}, {"ESPDATAFIMRO", "20051001"},
                                     {"ESPDATAFIMRD", "20051001"}, {"ESPDATAEMISSRO", "20041101"},
                                     {"ESPDATAEMISSRD", "20041101"}, {"ESPVALORMOVRO", "0000000250,00"},
                                     {"ESPVALORMOVRD", "0000000250,00"}})}
            << QStringList{"27@(Linha 1):20041101>20041031", "31@(Linha 1):20041101>20041031"};
        // The lines a company operates decide check 13: by line the code
        // after the group, by group and line the whole code.
        const QByteArray l1066 = linha({{"RAMCODIGO", "1066"}});
        QTest::newRow("1066 under 5712 without line 66")
            << 5712 << janeiro << QStringList{"31"} << QByteArrayList{l1066}
            << QStringList{"34@(Linha 1):1066>(66,88,89,91,92,94)"};
        QTest::newRow("1066 under 5713 without line 66")
            << 5713 << janeiro << QStringList{"31"} << QByteArrayList{l1066}
            << QStringList{"13@(Linha 1):1066>Na tabela RamosOperacao", "33@(Ramo 31):0,00>1.001,00",
                           "33@(Ramo 31):0,00>1.000,50"};
        QTest::newRow("0531 under 5768 with line 31 alone")
            << 5768 << janeiro << QStringList{"31"} << QByteArrayList{linha()}
            << QStringList{"13@(Linha 1):0531>Na tabela RamosOperacao"};
        QTest::newRow("0531 under 5768 with its own entry")
            << 5768 << janeiro << QStringList{"0531"} << QByteArrayList{linha()}
            << QStringList{"34@(Grupo 05 e Ramo 31):0,00>1.001,00", "34@(Grupo 05 e Ramo 31):0,00>1.001,01"};
    }
    void casos()
    {
        QFETCH(int, regra);
        QFETCH(QDate, mes);
        QFETCH(QStringList, ramos);
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        MesAnoEst = mes;
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
        if (!ramos.isEmpty())
            est::ListaRamosGrupos = ramos;
        vek::test::escreveArquivoEst(dir, 272, linhas);
        vek::test::executaRegraEst(regra);
        QCOMPARE(achadosEst(), esperados);
    }

    // The company code reaches the quadro query bound, quote and all.
    void aspasNaEmpresa()
    {
        EmpresaEst = QStringLiteral("07'77");
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
        est::ListaRamosGrupos = {QStringLiteral("31"), QStringLiteral("0531")};
        for (int regra : {5713, 5768}) {
            vek::test::escreveArquivoEst(dir, 272, {linha(valores("0000000002,00"))});
            vek::test::executaRegraEst(regra);
            QStringList esperados{"5@(Linha 1):07777>07'77"};
            QCOMPARE(achadosEst(), esperados);
        }
    }

    // From the program, on the sample company's December 2009: the files
    // window validates a generated EST272, and the error list shows the
    // findings of 5768, the rule in force that month, totals included.
    void amostraDezembro2009()
    {
        const QDate dezembro(2009, 12, 1);
        auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), dezembro);
        TdmProcessaEstatisticos modulo;
        est::TGeradorEst g(est::PerfilDaBaseEst(fx->db().connection(), 272, QStringLiteral("05432"), dezembro), 5);
        const QString caminho = dir.filePath(QStringLiteral("EST272.txt"));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(g.Arquivo(8, {{4, est::DefeitoEst::OutroQuadro}}));
        f.close();

        QStringList regras;
        vek::test::regrasDaJanelaEst(*fx, {{272, caminho}}, regras);
        if (QTest::currentTestFailed())
            return;
        // The broken line, then the generated premiums against the sample's quadro 2.
        QCOMPARE(regras.count(QStringLiteral("5768.8")), 1);
        QVERIFY2(regras.contains(QStringLiteral("5768.34")), qPrintable(regras.join(' ')));
        for (const QString &r : regras)
            QVERIFY2(r == QLatin1String("5768.8") || r == QLatin1String("5768.34"), qPrintable(r));
    }
};

QTEST_MAIN(TstRegrasPremios)
#include "tst_regraspremios.moc"
