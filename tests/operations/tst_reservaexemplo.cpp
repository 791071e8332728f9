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
#include "platform/sql/Loader.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PreviewRecorder.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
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

// Where the block's lines stand in the file, in order, each run between
// lines "..." on consecutive lines; empty when they all do, else the first
// run that does not.
QString Falta(const QStringList &bloco, const QStringList &arquivo)
{
    QList<QStringList> trechos{{}};
    for (const QString &l : bloco) {
        if (l.trimmed() == QLatin1String("..."))
            trechos << QStringList();
        else
            trechos.last() << l;
    }
    qsizetype desde = 0;
    for (const QStringList &t : std::as_const(trechos)) {
        if (t.isEmpty())
            continue;
        bool achou = false;
        for (qsizetype i = desde; i + t.size() <= arquivo.size() && !achou; ++i)
            if (arquivo.mid(i, t.size()) == t) {
                achou = true;
                desde = i + t.size();
            }
        if (!achou)
            return t.join(QLatin1Char('\n'));
    }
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
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            vek::sql::loadRows(db.connection(), QDir(vek::test::dataDir()).filePath(QStringLiteral("sample")));
        },
        QStringLiteral("05432"), Jan2010, vek::test::TestDb::WithExample);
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

void TestReservaExemplo::paginaCitaOExemplo()
{
    // Every block the page quotes stands in its file as quoted, and the page
    // quotes every file of the example.
    const QString raiz = QDir(vek::test::testsDir()).filePath(QStringLiteral(".."));
    const QString pagina = Le(QDir(raiz).filePath(QStringLiteral("docs/adding-a-return.md")));
    QVERIFY(!pagina.isEmpty());
    QSet<QString> citados;
    QStringList erros;
    for (const Citacao &c : Citacoes(pagina)) {
        citados << c.arquivo;
        const QString texto = Le(QDir(raiz).filePath(c.arquivo));
        if (texto.isEmpty()) {
            erros << c.arquivo + ": no such file";
            continue;
        }
        const QString falta = Falta(c.linhas, texto.split(QLatin1Char('\n')));
        if (!falta.isEmpty())
            erros << c.arquivo + " does not hold:\n" + falta;
    }
    QStringList exemplo{QStringLiteral("src/operations/ReservaExemplo.h"),
                        QStringLiteral("src/operations/ReservaExemplo.cpp"),
                        QStringLiteral("src/app/PrincMenu.cpp"),
                        QStringLiteral("src/validation/RegrasReservaExemplo.cpp"),
                        QStringLiteral("src/reports/RelReservaExemplo.cpp"),
                        QStringLiteral("src/reports/Relatorios.cpp"),
                        QStringLiteral("tests/validation/MesRegrasProgramadas.h"),
                        QStringLiteral("tests/validation/tst_regrasprogramadas.cpp")};
    // Every file of the example's rows and table.
    const QDir dados(vek::test::exampleDir());
    QDirIterator it(dados.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        exemplo << QStringLiteral("tests/support/reserva-exemplo/") + dados.relativeFilePath(it.next());
    for (const QString &f : std::as_const(exemplo))
        if (!citados.contains(f))
            erros << f + ": not quoted by the page";
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QStringLiteral("\n\n"))));
}

QTEST_MAIN(TestReservaExemplo)
#include "tst_reservaexemplo.moc"
