// The example quadro of docs/adding-a-return.md, built as the page says: its
// menu item on the sample insurer, its window typed into, stored, reopened
// and emptied, its report through the chooser's "Visualizar"; and the page,
// whose every quoted block stands in the file it names.

#include "app/Princ.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/ListaQuadros.h"
#include "operations/ReservaExemplo.h"
#include "platform/report/PageModel.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PreviewRecorder.h"
#include "support/QuadrosTeste.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QDate Jan2010(2010, 1, 1);

// The edit of the grid's line of the field.
TKERVOFloatEdit *EditCampo(TfrmGradeQuadro *frm, int cmpID)
{
    for (int i = 0; i < frm->dbControle->RowCount(); ++i)
        if (frm->dbControle->GetKey(i).toInt() == cmpID)
            return frm->dbControle->Edit(i);
    return nullptr;
}

// A block the page quotes from a file: the file and the block's lines.
struct Citacao {
    QString arquivo;
    QStringList linhas;
};

// The page's fenced blocks that follow a line ending in "`path`:".
QList<Citacao> Citacoes(const QString &pagina)
{
    QList<Citacao> r;
    const QRegularExpression origem(QStringLiteral("`([^`]+)`:\\s*$"));
    const QStringList linhas = pagina.split(QLatin1Char('\n'));
    QString anterior;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (!linhas[i].startsWith(QLatin1String("```"))) {
            if (!linhas[i].trimmed().isEmpty())
                anterior = linhas[i];
            continue;
        }
        qsizetype fim = i + 1;
        while (fim < linhas.size() && !linhas[fim].startsWith(QLatin1String("```")))
            ++fim;
        const QRegularExpressionMatch m = origem.match(anterior);
        if (m.hasMatch())
            r << Citacao{m.captured(1), linhas.mid(i + 1, fim - i - 1)};
        i = fim;
        anterior.clear();
    }
    return r;
}

// Where the block's lines stand in the file, in order, each run between lines
// "..." on consecutive lines; empty when they do, else what does not. A block
// of a file that is the example's own is its whole text: the first run opens
// the file, the last closes it, and each "..." stands for lines left out.
QString Falta(const QStringList &bloco, QStringList arquivo, bool inteiro)
{
    while (!arquivo.isEmpty() && arquivo.last().isEmpty())
        arquivo.removeLast();
    QList<QStringList> trechos{{}};
    for (const QString &l : bloco) {
        if (l.trimmed() == QLatin1String("..."))
            trechos << QStringList();
        else
            trechos.last() << l;
    }
    qsizetype desde = 0;
    for (qsizetype k = 0; k < trechos.size(); ++k) {
        const QStringList &t = trechos[k];
        const bool primeiro = k == 0, ultimo = k + 1 == trechos.size();
        // Past a "...", at least one line is left out.
        const qsizetype de = desde + (inteiro && !primeiro ? 1 : 0);
        if (t.isEmpty()) {
            if (inteiro && ultimo && de > arquivo.size())
                return QStringLiteral("\"...\" at the end, where the file has no line left");
            continue;
        }
        qsizetype achou = -1;
        if (inteiro && primeiro)
            achou = arquivo.mid(0, t.size()) == t ? 0 : -1;
        else if (inteiro && ultimo)
            achou = arquivo.size() - t.size() >= de && arquivo.mid(arquivo.size() - t.size()) == t
                        ? arquivo.size() - t.size() : -1;
        else
            for (qsizetype i = de; i + t.size() <= arquivo.size() && achou < 0; ++i)
                if (arquivo.mid(i, t.size()) == t)
                    achou = i;
        if (achou < 0)
            return inteiro && primeiro ? QStringLiteral("the file's opening lines:\n") + t.join(QLatin1Char('\n'))
                   : inteiro && ultimo ? QStringLiteral("the file's closing lines:\n") + t.join(QLatin1Char('\n'))
                                       : t.join(QLatin1Char('\n'));
        desde = achou + t.size();
    }
    if (inteiro && trechos.last().size() > 0 && desde != arquivo.size())
        return QStringLiteral("the file's closing lines (the block leaves them out without \"...\")");
    return {};
}

QString Le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TestReservaExemplo : public QObject {
    Q_OBJECT
private slots:
    void janelaDoMenu();
    void relatorioDoEscolhedor();
    void citacao_data();
    void citacao();
    void paginaCitaOExemplo();
    void cleanup();

private:
    void abre();
    TfrmReservaExemplo *menu();
    QVariant valor(int cmpID);
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestReservaExemplo::cleanup()
{
    fx.reset();
}

void TestReservaExemplo::abre()
{
    fx = std::make_unique<vek::test::MainWindowFixture>(nullptr, QStringLiteral("05432"), Jan2010,
                                                        vek::test::TestDb::WithSampleAndExample);
}

TfrmReservaExemplo *TestReservaExemplo::menu()
{
    QAction *a = fx->principal().ItemMenu(QStringLiteral("ReservaExemplo1"));
    if (!a || !a->isVisible() || !a->isEnabled())
        return nullptr;
    a->trigger();
    return fx->principal().findChild<TfrmReservaExemplo *>();
}

QVariant TestReservaExemplo::valor(int cmpID)
{
    return fx->db().connection().scalar(
        QStringLiteral("SELECT vdrValor FROM ValoresReservaEx WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                       "AND cmpID = :c"),
        {{QStringLiteral("c"), cmpID}});
}

void TestReservaExemplo::janelaDoMenu()
{
    abre();
    TfrmReservaExemplo *frm = menu();
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Quadro 93 - Reserva de Exemplo")); // from the quadro's row
    QCOMPARE(frm->dbControle->RowCount(), 2);
    QVERIFY(EditCampo(frm, 909301) && EditCampo(frm, 909302));
    vek::test::typeInto(EditCampo(frm, 909301), "140");
    vek::test::typeInto(EditCampo(frm, 909302), "150");
    frm->btnSair->click();
    QCoreApplication::processEvents();
    QCOMPARE(valor(909301).toDouble(), 140.0);
    QCOMPARE(valor(909302).toDouble(), 150.0);

    // Reopened, it shows what was stored; a value emptied leaves no row.
    frm = menu();
    QVERIFY(frm);
    QCOMPARE(EditCampo(frm, 909301)->Value(), 140.0);
    vek::test::typeInto(EditCampo(frm, 909301), "");
    frm->btnSair->click();
    QCoreApplication::processEvents();
    QVERIFY(valor(909301).isNull());
    QCOMPARE(valor(909302).toDouble(), 150.0);
}

void TestReservaExemplo::relatorioDoEscolhedor()
{
    abre();
    fx->db().exec(QStringLiteral("INSERT INTO ValoresReservaEx VALUES ('05432', '2010-01-01', 909301, 140), "
                                 "('05432', '2010-01-01', 909302, 150)"));
    vek::test::PreviewRecorder gravador;
    vek::test::DialogScript script;
    script.dialog("frmRelatorios", [](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        const QStringList ids = r->fraListaQuadros1->Ids();
        QVERIFY(ids.contains(QStringLiteral("9093")));
        r->fraListaQuadros1->Caixas().at(ids.indexOf(QStringLiteral("9093")))->click();
        QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), QString("9093"));
        QVERIFY(r->btnPreview->isEnabled()); // its row's quaRelatPreview
        r->btnPreview->click();
        r->btnSai->click();
    });
    fx->principal().ItemMenu(QStringLiteral("Quadros1"))->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(gravador.documents.size(), 1);
    const vek::report::Document &doc = gravador.documents.first();
    QCOMPARE(doc.pages.first().text(QStringLiteral("lblTitulo")), QString("Quadro 93 - Reserva de Exemplo"));
    QCOMPARE(vek::test::bandLines(doc, {QStringLiteral("qrbDetalhe")}),
             QStringList({"01 - Reserva Constituída | 140,00", "02 - Reserva Exigida | 150,00"}));
}

// A quoted block against the file "a b c d" (a line each): an excerpt is its
// lines in order, a whole file every line, "..." standing for one or more.
void TestReservaExemplo::citacao_data()
{
    QTest::addColumn<QString>("bloco");
    QTest::addColumn<bool>("inteiro");
    QTest::addColumn<bool>("vale");
    QTest::newRow("excerpt") << "b c" << false << true;
    QTest::newRow("excerpt out of order") << "c ... b" << false << false;
    QTest::newRow("excerpt with a line left out, unmarked") << "a c" << false << false;
    QTest::newRow("whole") << "a b c d" << true << true;
    QTest::newRow("whole less its first line") << "b c d" << true << false;
    QTest::newRow("whole less its last line") << "a b c" << true << false;
    QTest::newRow("first line left out, marked") << "... b c d" << true << true;
    QTest::newRow("middle left out, marked") << "a ... d" << true << true;
    QTest::newRow("last lines left out, marked") << "a b ..." << true << true;
    QTest::newRow("a mark standing for no line") << "a b ... c d" << true << false;
}

void TestReservaExemplo::citacao()
{
    QFETCH(QString, bloco);
    QFETCH(bool, inteiro);
    QFETCH(bool, vale);
    const QString falta = Falta(bloco.split(QLatin1Char(' ')), QStringList{"a", "b", "c", "d", ""}, inteiro);
    QVERIFY2(falta.isEmpty() == vale, qPrintable(falta));
}

void TestReservaExemplo::paginaCitaOExemplo()
{
    // Every block the page quotes stands in its file as quoted, and the page
    // quotes every file of the example. A file of the example's own is quoted
    // whole, "..." standing for the lines left out. From a file every quadro
    // shares, the page quotes the example's lines alone: a line that also
    // holds other rules or quadros (a list in id order) is one the next
    // quadro's author edits.
    const QString raiz = QDir(vek::test::testsDir()).filePath(QStringLiteral(".."));
    const QString pagina = Le(QDir(raiz).filePath(QStringLiteral("docs/adding-a-return.md")));
    QVERIFY(!pagina.isEmpty());
    QStringList proprios{QStringLiteral("src/operations/ReservaExemplo.h"),
                         QStringLiteral("src/operations/ReservaExemplo.cpp"),
                         QStringLiteral("src/validation/RegrasReservaExemplo.cpp"),
                         QStringLiteral("src/reports/RelReservaExemplo.h"),
                         QStringLiteral("src/reports/RelReservaExemplo.cpp")};
    // Every file of the example's rows and table.
    const QDir dados(vek::test::exampleDir());
    QDirIterator it(dados.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        proprios << QStringLiteral("tests/support/reserva-exemplo/") + dados.relativeFilePath(it.next());
    const QStringList comuns{QStringLiteral("src/app/PrincMenu.cpp"), QStringLiteral("src/reports/Relatorios.cpp"),
                             QStringLiteral("tests/validation/MesRegrasProgramadas.h"),
                             QStringLiteral("tests/validation/tst_regrasprogramadas.cpp")};
    const QRegularExpression doExemplo(QStringLiteral("9093|9094|90930[12]|ReservaEx"),
                                       QRegularExpression::CaseInsensitiveOption);
    // An id of a rule, a quadro or a field, outside the SQL texts (codes, months).
    const QRegularExpression textoSql(QStringLiteral("'[^']*'"));
    const QRegularExpression numero(QStringLiteral("\\b\\d{4,}\\b"));
    const auto doTeste = [](qint64 n) {
        return (n >= vek::test::PrimeiroQuadroTeste && n <= vek::test::UltimoQuadroTeste)
               || (n >= vek::test::PrimeiraRegraTeste && n <= vek::test::UltimaRegraTeste)
               || (n >= vek::test::PrimeiroQuadroTeste * 100LL && n <= vek::test::UltimoQuadroTeste * 100LL + 99);
    };
    QSet<QString> citados;
    QStringList erros;
    for (const Citacao &c : Citacoes(pagina)) {
        citados << c.arquivo;
        const QString texto = Le(QDir(raiz).filePath(c.arquivo));
        if (texto.isEmpty()) {
            erros << c.arquivo + ": no such file";
            continue;
        }
        const bool inteiro = proprios.contains(c.arquivo);
        const QString falta = Falta(c.linhas, texto.split(QLatin1Char('\n')), inteiro);
        if (!falta.isEmpty())
            erros << c.arquivo + (inteiro ? " is not quoted whole (\"...\" for lines left out):\n" : " does not hold:\n")
                         + falta;
        if (!comuns.contains(c.arquivo))
            continue;
        // Each run of lines names the example, and no line another id.
        QStringList trecho;
        for (const QString &l : c.linhas + QStringList{QStringLiteral("...")}) {
            if (l.trimmed() != QLatin1String("...")) {
                trecho << l;
                bool alheio = false;
                for (QRegularExpressionMatchIterator n = numero.globalMatch(QString(l).remove(textoSql)); n.hasNext();)
                    alheio = alheio || !doTeste(n.next().captured().toLongLong());
                if (alheio)
                    erros << c.arquivo + ": a quoted line holds more than the example's:\n" + l;
                continue;
            }
            if (!trecho.isEmpty() && !doExemplo.match(trecho.join(QLatin1Char('\n'))).hasMatch())
                erros << c.arquivo + ": quoted lines not of the example:\n" + trecho.join(QLatin1Char('\n'));
            trecho.clear();
        }
    }
    for (const QString &f : proprios + comuns)
        if (!citados.contains(f))
            erros << f + ": not quoted by the page";
    for (const QString &e : std::as_const(erros))
        qWarning().noquote() << e;
    QVERIFY2(erros.isEmpty(), qPrintable(QStringLiteral("%1 quotes the page gets wrong (above)").arg(erros.size())));
}

QTEST_MAIN(TestReservaExemplo)
#include "tst_reservaexemplo.moc"
