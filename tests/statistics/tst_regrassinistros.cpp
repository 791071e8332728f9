// The claims rules over EST270 (5710 by line, 5766 by group and line) and
// EST271 (5711, 5767). One fixture month holds the company's lines both with
// and without a group code, so each twin finds its own entries among them;
// a file per table hits every check, and each rule's findings are compared
// whole with its listing in tests/statistics/sinistros/.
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

// A well-formed line of the company in January 2009: a notice of field 1771
// (270) or 1759 (271) of line 31 in group 05, with the named fields replaced.
QByteArray linha(int tabela, const Campos &campos = {})
{
    QByteArray l = tabela == 270
                       ? QByteArray("000001" "07777" "20090131" "270" "0001" "1771" "0531" "20080101" "20081231"
                                    "20090110" "20090115" "0000000000,00" "20090115" "     " "0001")
                       : QByteArray("000001" "07777" "20090131" "271" "1759" "0531" "20080101" "20081231" "20090110"
                                    "20090115" "0000000000,00" "0000000000,00" "     " "0001");
    const est::TLayoutEst &layout = *est::LayoutEst(tabela);
    Q_ASSERT(l.size() == layout.Tamanho);
    for (const auto &[nome, valor] : campos) {
        const est::TCampoLayoutEst &c = layout.Campos[size_t(layout.Indice(nome))];
        Q_ASSERT(valor.size() == c.Largura);
        l.replace(c.Coluna - 1, c.Largura, valor);
    }
    return l;
}

// The lines numbered from 1; an entry with a sequence of its own keeps it.
QByteArrayList numera(int tabela, const QList<Campos> &linhas)
{
    const char *seq = tabela == 270 ? "ESRSEQ" : "ESLSEQ";
    QByteArrayList r;
    for (int i = 0; i < linhas.size(); ++i) {
        Campos c = linhas[i];
        if (std::none_of(c.begin(), c.end(), [&](const auto &p) { return qstrcmp(p.first, seq) == 0; }))
            c.prepend({seq, seqEst(i + 1)});
        r << linha(tabela, c);
    }
    return r;
}

// Claims retained: every check of the file, and the lines whose amounts meet
// the quadro values of the fixture. Amounts are zero where a line is not
// about the totals.
QByteArrayList arquivo270()
{
    const QByteArray aviso2 = "0002";
    QByteArrayList l = numera(270, {
        {{"ESRVALORMOV", "0000001234,56"}},                     // 1: line 31 field 1771 against 1.235,00
        {},                                                     // 2: emptied below
        {{"ESRVALORMOV", "0000005000,00"}},                     // 3: cut to 95 characters below
        {{"ESRSEQ", "00000X"}},                                 // 4
        {{"ENTCODIGO", "07778"}},                               // 5
        {{"MRFMESANO", "20081231"}},                            // 6
        {{"QUAID", "27A"}},                                     // 7
        {{"QUAID", "271"}},                                     // 8
        {{"TPMOID", "000A"}},                                   // 9
        {{"TPMOID", "0007"}},                                   // 10
        {{"CMPID", "17X1"}},                                    // 11
        {{"CMPID", "1773"}},                                    // 12
        {{"RAMCODIGO", "0199"}},                                // 13: no such line
        {{"RAMCODIGO", "05A1"}},                                // 14
        {{"ESRVALORMOV", "0000000010.00"}},                     // 15: a point for the comma
        {{"MRFMESANO", "20090230"}},                            // 16: no such day, no check 6
        {{"MRFMESANO", "20090130"}},                            // 17: not the month's last day
        {{"ESRDATAINICIO", "20081301"}},                        // 18
        {{"ESRDATAINICIO", "18991231"}},                        // 19
        {{"ESRDATAFIM", "2008123X"}},                           // 20
        {{"ESRDATAOCORR", "20090132"}},                         // 21
        {{"ESRDATAOCORR", "21000101"}},                         // 22
        {{"ESRDATAVISO", "00000000"}},                          // 23
        {{"ESRDATAVISO", "18000101"}},                          // 24
        {{"ESRFREQ", "00X1"}},                                  // 25
        {{"TPMOID", "00A1"}, {"CMPID", "9999"}, {"ESRVALORMOV", "ABC0000000,00"}}, // 26: three checks
        {{"RAMCODIGO", "1066"}, {"ESRVALORMOV", "0000000007,00"}},       // 27: excluded, still added
        {{"RAMCODIGO", "0166"}},                                         // 28: line 66 of group 01
        {{"ESRDATAINICIO", "20090112"}, {"ESRDATAFIM", "20090111"}, {"ESRDATAOCORR", "20090113"}}, // 29
        {{"ESRDATAINICIO", "20090111"}, {"ESRDATAFIM", "20091231"}},     // 30
        {{"ESRDATAOCORR", "20090116"}},                                  // 31
        {{"ESRDATAOCORR", "20090115"}},                                  // 32: equal dates pass
        {{"ESRDATAINICIO", "20090201"}, {"ESRDATAFIM", "20091231"}, {"ESRDATAOCORR", "20090202"},
         {"ESRDATAVISO", "20090203"}},                                   // 33: after the month
        {{"ESRDATAOCORR", "20081220"}, {"ESRDATAVISO", "20081231"}},     // 34: a notice of December
        {{"CMPID", "1779"}, {"ESRDATAOCORR", "20081220"}, {"ESRDATAVISO", "20081231"}}, // 35: not for 1779
        {{"TPMOID", aviso2}, {"RAMCODIGO", "0114"}, {"CMPID", "1772"}, {"ESRVALORMOV", "-000000005,00"}}, // 36
        {{"TPMOID", "0005"}, {"CMPID", "1776"}, {"ESRVALORMOV", "-000000005,00"}}, // 37: negative, type 5
        {{"TPMOID", "0005"}, {"CMPID", "1775"}, {"ESRVALORMOV", "0000000100,00"}}, // 38: subtracts
        {{"TPMOID", "0001"}, {"CMPID", "1775"}, {"ESRVALORMOV", "0000000200,00"}}, // 39
        {{"TPMOID", "0003"}, {"CMPID", "1775"}, {"ESRVALORMOV", "0000000050,00"}}, // 40: not added
        {{"TPMOID", "0004"}, {"CMPID", "1775"}, {"ESRVALORMOV", "0000000050,00"}}, // 41: not added
        {{"TPMOID", "0006"}, {"CMPID", "1774"}, {"ESRVALORMOV", "0000000050,00"}}, // 42: added
        {{"TPMOID", aviso2}, {"ESRDATAINICIO", "19780101"}, {"ESRDATAFIM", "20400101"},
         {"ESRDATAOCORR", "19780105"}, {"ESRDATAVISO", "19780110"}},     // 43: thirty years either side
        {{"RAMCODIGO", "0114"}, {"CMPID", "1774"}, {"ESRVALORMOV", "0000000010,00"}}, // 44: no quadro row
    });
    l[1].clear();
    l[2].chop(1);
    return l;
}

// Claims outstanding, the same way.
QByteArrayList arquivo271()
{
    QByteArrayList l = numera(271, {
        {{"ESLVALORMOV", "0000000100,00"}, {"ESLVALORMON", "0000000050,00"}}, // 1: 150 by line, 100 by group
        {},                                                     // 2: emptied below
        {{"ESLVALORMOV", "0000005000,00"}},                     // 3: cut to 96 characters below
        {{"ESLSEQ", "00000X"}},                                 // 4
        {{"ENTCODIGO", "07778"}},                               // 5
        {{"MRFMESANO", "20081231"}},                            // 6
        {{"QUAID", "2X1"}},                                     // 7
        {{"QUAID", "270"}},                                     // 8
        {{"CMPID", "17A9"}},                                    // 9
        {{"CMPID", "1771"}},                                    // 10
        {{"RAMCODIGO", "0199"}},                                // 11
        {{"RAMCODIGO", "X531"}},                                // 12
        {{"ESLVALORMOV", "0000000010.00"}},                     // 13
        {{"ESLVALORMON", "0000000ABC,00"}},                     // 14
        {{"MRFMESANO", "20090229"}},                            // 15
        {{"MRFMESANO", "20090130"}},                            // 16
        {{"ESLDATAINICIO", "20081301"}},                        // 17
        {{"ESLDATAFIM", "19000101"}},                           // 18
        {{"ESLDATAOCORR", "2009011X"}},                         // 19
        {{"ESLDATAOCORR", "21000101"}},                         // 20
        {{"ESLDATAVISO", "20090100"}},                          // 21
        {{"ESLDATAVISO", "18001212"}},                          // 22
        {{"ESLFREQ", "000X"}},                                  // 23
        {{"RAMCODIGO", "1066"}},                                // 24
        {{"RAMCODIGO", "0166"}},                                // 25
        {{"ESLDATAINICIO", "20090112"}, {"ESLDATAFIM", "20090111"}, {"ESLDATAOCORR", "20090113"}}, // 26
        {{"ESLDATAINICIO", "20090111"}, {"ESLDATAFIM", "20091231"}},     // 27
        {{"ESLDATAOCORR", "20090116"}},                                  // 28
        {{"ESLDATAINICIO", "20090201"}, {"ESLDATAFIM", "20091231"}, {"ESLDATAOCORR", "20090202"},
         {"ESLDATAVISO", "20090203"}},                                   // 29
        {{"ESLDATAINICIO", "19780101"}, {"ESLDATAFIM", "20400101"}, {"ESLDATAOCORR", "19780105"},
         {"ESLDATAVISO", "19780110"}},                                   // 30
        {{"RAMCODIGO", "0114"}, {"CMPID", "1762"}, {"ESLVALORMOV", "0000000000,01"}}, // 31: no quadro row
        {{"CMPID", "1767"}, {"ESLVALORMOV", "0000001000,00"}},           // 32: against 1.001,00 and 1.001,01
    });
    l[1].clear();
    l[2].chop(1);
    return l;
}

} // namespace

class TstRegrasSinistros : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

    QString escreve(int tabela, const QByteArrayList &linhas) { return vek::test::escreveArquivoEst(dir, tabela, linhas); }
private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        // The company's lines once with their groups and once without:
        // the rules by line find only the second, those by group the first.
        // The values of the same line and field under both: by line, the
        // row without a group comes first and counts.
        db->exec(QStringLiteral(
            "INSERT OR IGNORE INTO GruposRamos (graCodigo, graNome) VALUES ('', 'Sem grupo');"
            "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'Auto'),"
            "  ('14', '01', 'Incêndio'), ('66', '10', 'Excluído'), ('31', '', 'Auto sem grupo'),"
            "  ('14', '', 'Incêndio sem grupo'), ('66', '', 'Excluído sem grupo');"
            "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('07777', '2009-01-01'), ('07778', '2009-01-01');"
            "INSERT INTO RamosOperacao VALUES ('07777', '2009-01-01', '31', '05'), ('07777', '2009-01-01', '14', '01'),"
            "  ('07777', '2009-01-01', '66', '10'), ('07777', '2009-01-01', '31', ''), ('07777', '2009-01-01', '14', ''),"
            "  ('07777', '2009-01-01', '66', ''), ('07778', '2009-01-01', '31', '05');"
            "INSERT INTO ValoresMovRamos VALUES"
            "  ('07777', '2009-01-01', '31', '05', 1771, 1235.00), ('07777', '2009-01-01', '31', '', 1771, 1236.00),"
            "  ('07777', '2009-01-01', '31', '05', 1775, 101.00), ('07777', '2009-01-01', '31', '', 1775, 101.01),"
            "  ('07777', '2009-01-01', '31', '05', 1774, 50), ('07777', '2009-01-01', '31', '', 1774, 50),"
            "  ('07777', '2009-01-01', '31', '05', 1776, 5), ('07777', '2009-01-01', '31', '', 1776, 5),"
            "  ('07777', '2009-01-01', '14', '01', 1772, 500), ('07777', '2009-01-01', '14', '', 1772, 500),"
            "  ('07777', '2009-01-01', '14', '01', 1776, 500), ('07777', '2009-01-01', '14', '', 1776, 500),"
            "  ('07777', '2009-01-01', '66', '10', 1771, 999), ('07777', '2009-01-01', '66', '', 1771, 999),"
            "  ('07777', '2009-01-01', '31', '05', 1759, 100), ('07777', '2009-01-01', '31', '', 1759, 150),"
            "  ('07777', '2009-01-01', '31', '05', 1767, 1001.00), ('07777', '2009-01-01', '31', '', 1767, 1001.01),"
            "  ('07777', '2009-01-01', '14', '01', 1760, 500), ('07777', '2009-01-01', '14', '', 1760, 500),"
            "  ('07777', '2009-01-01', '66', '10', 1759, 999), ('07777', '2009-01-01', '66', '', 1759, 999),"
            "  ('07778', '2009-01-01', '31', '05', 1771, 800);"));
    }
    void cleanupTestCase() { db.reset(); }

    void init()
    {
        vek::test::preparaExecucaoEst(*db, Empresa, QDate(2009, 1, 1));
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
    }
    void cleanup() { vek::test::encerraExecucaoEst(); }

    // Every check of each rule, in the order recorded, with every member of
    // the finding. VEK_GRAVA_LISTAGENS=1 writes the listings instead.
    void listagens_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<int>("tabela");
        QTest::newRow("5710") << 5710 << 270;
        QTest::newRow("5766") << 5766 << 270;
        QTest::newRow("5711") << 5711 << 271;
        QTest::newRow("5767") << 5767 << 271;
    }
    void listagens()
    {
        QFETCH(int, regra);
        QFETCH(int, tabela);
        escreve(tabela, tabela == 270 ? arquivo270() : arquivo271());
        vek::test::executaRegraEst(regra);
        vek::test::comparaListagemEst(regra, tabela, QStringLiteral("statistics/sinistros/%1.txt").arg(regra));
    }

    // Short cases, each on a file of its own.
    void casos_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");

        QTest::newRow("000002 first") << 5766 << Empresa << QByteArrayList{linha(270, {{"ESRSEQ", seqEst(2)}})}
                                      << QStringList{"4@(Linha 1):000002>1", "30@(Grupo 01 e Ramo 14):0,00>500,00",
                                                     "30@(Grupo 01 e Ramo 14):0,00>500,00",
                                                     "30@(Grupo 05 e Ramo 31):0,00>1.235,00",
                                                     "30@(Grupo 05 e Ramo 31):0,00>50,00",
                                                     "30@(Grupo 05 e Ramo 31):0,00>101,00",
                                                     "30@(Grupo 05 e Ramo 31):0,00>5,00"};
        // An empty file against the quadro: every operated cell whose value
        // differs from nothing, line by line and field by field.
        QTest::newRow("empty file 5711") << 5711 << Empresa << QByteArrayList{}
                                         << QStringList{"27@(Ramo 14):0,00>500,00", "27@(Ramo 31):0,00>1.001,01",
                                                        "27@(Ramo 31):0,00>150,00"};
        // Where every line of the company has a group, the rules by line
        // find none of their codes: each line fails the line check and no
        // cell is compared, whatever the quadro holds.
        QTest::newRow("only grouped lines 5710")
            << 5710 << QStringLiteral("07778")
            << QByteArrayList{linha(270, {{"ENTCODIGO", "07778"}, {"ESRVALORMOV", "0000000800,00"}})}
            << QStringList{"13@(Linha 1):0531>Na tabela RamosOperacao"};
        QTest::newRow("only grouped lines 5711")
            << 5711 << QStringLiteral("07778") << QByteArrayList{linha(271, {{"ENTCODIGO", "07778"}})}
            << QStringList{"11@(Linha 1):0531>Na tabela RamosOperacao"};
        QTest::newRow("only grouped lines 5766")
            << 5766 << QStringLiteral("07778")
            << QByteArrayList{linha(270, {{"ENTCODIGO", "07778"}, {"ESRVALORMOV", "0000000800,00"}})}
            << QStringList{};
        // The company code reaches the quadro query bound, quote and all.
        QTest::newRow("quote in the company") << 5767 << QStringLiteral("07'77") << QByteArrayList{linha(271)}
                                              << QStringList{"5@(Linha 1):07777>07'77", "11@(Linha 1):0531>Na tabela RamosOperacao"};
    }
    void casos()
    {
        QFETCH(int, regra);
        QFETCH(QString, empresa);
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        EmpresaEst = empresa;
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
        escreve(regra == 5710 || regra == 5766 ? 270 : 271, linhas);
        vek::test::executaRegraEst(regra);
        QCOMPARE(achadosEst(), esperados);
    }

    // From the program, on the sample company's June 2007: the files window
    // validates generated files of both tables, and the error list shows the
    // findings of the rules in force that month.
    void amostraJunho2007()
    {
        const QDate junho(2007, 6, 1);
        auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), junho);
        TdmProcessaEstatisticos modulo;
        QStringList caminhos;
        for (int tabela : {270, 271}) {
            est::TGeradorEst g(est::PerfilDaBaseEst(fx->db().connection(), tabela, QStringLiteral("05432"), junho), 3);
            const QString caminho = dir.filePath(QStringLiteral("EST%1.txt").arg(tabela));
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(g.Arquivo(6, {{4, est::DefeitoEst::OutroQuadro}}));
            caminhos << caminho;
        }

        QStringList regras;
        vek::test::regrasDaJanelaEst(*fx, {{270, caminhos[0]}, {271, caminhos[1]}}, regras);
        if (QTest::currentTestFailed())
            return;
        // The broken line of each file, then each table's totals against quadros 6 and 7.
        QVERIFY2(regras.contains(QStringLiteral("5766.8")) && regras.contains(QStringLiteral("5767.8")),
                 qPrintable(regras.join(' ')));
        QVERIFY2(regras.contains(QStringLiteral("5766.30")) && regras.contains(QStringLiteral("5767.27")),
                 qPrintable(regras.join(' ')));
        for (const QString &r : regras)
            QVERIFY2(r.startsWith(QLatin1String("5766.")) || r.startsWith(QLatin1String("5767.")), qPrintable(r));
        QCOMPARE(regras.count(QStringLiteral("5766.8")), 1);
    }
};

QTEST_MAIN(TstRegrasSinistros)
#include "tst_regrassinistros.moc"
