// The chooser of rows in conflict before a rebuild on a screen of 1366x768,
// over the sample's rows at the widest values their columns hold: every text
// it shows (each row's lines, each version's, a version's reason, the titles)
// is seen whole, without scrolling sideways, the window inside the screen's
// free area; a text wider than the screen wraps and shows whole too.

#include "database/EscolhaConflitos.h"
#include "platform/sql/Query.h"
#include "platform/ui/Placement.h"
#include "support/MesAlargado.h"
#include "support/TelasTeste.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

const vek::test::TelasTeste Tela(R"([{"name": "Tela1366", "x": 0, "y": 0, "width": 1366, "height": 768,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}])");

// The columns and values of the first row a statement reads.
std::pair<QStringList, QVariantList> Linha(vek::sql::Connection &c, const QString &sql)
{
    vek::sql::Query q(c, sql);
    q.exec();
    if (!q.next())
        return {};
    QStringList colunas;
    QVariantList valores;
    for (int i = 0; i < q.record().count(); ++i) {
        colunas << q.record().fieldName(i);
        valores << q.value(i);
    }
    return {colunas, valores};
}

vek::sql::RowVersion Versao(const QVariantList &valores, const QString &indice = {}, bool mostrada = false,
                            bool guardavel = true)
{
    vek::sql::RowVersion v;
    v.values = valores;
    v.index = indice;
    v.shown = mostrada;
    v.keepable = guardavel;
    return v;
}

// A row whose column coluna an index holds with another value than the table.
vek::sql::RowConflict ChaveDiferente(const QString &tabela, const std::pair<QStringList, QVariantList> &linha,
                                     const QString &coluna, const QVariant &outro)
{
    vek::sql::RowConflict c;
    c.table = tabela;
    c.columns = linha.first;
    c.keyColumns = {coluna};
    QVariantList doIndice = linha.second;
    doIndice[linha.first.indexOf(coluna)] = outro;
    c.versions = {Versao(linha.second), Versao(doIndice, QStringLiteral("indice"), true)};
    return c;
}

// Why the text of a widget is not seen whole in the chooser, or nothing.
QString Cortado(const QWidget *w, const QWidget *area)
{
    const int direita = w->mapTo(area, QPoint(w->width(), 0)).x();
    if (direita > area->width())
        return QStringLiteral("passa %1 px da área").arg(direita - area->width());
    if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->sizeHint().width() > b->width())
        return QStringLiteral("precisa de %1 px, tem %2").arg(b->sizeHint().width()).arg(b->width());
    if (auto *g = qobject_cast<const QGroupBox *>(w); g && g->minimumSizeHint().width() > g->width())
        return QStringLiteral("precisa de %1 px, tem %2").arg(g->minimumSizeHint().width()).arg(g->width());
    if (auto *l = qobject_cast<const QLabel *>(w); l && l->wordWrap() && l->heightForWidth(l->width()) > l->height())
        return QStringLiteral("precisa de %1 px de altura, tem %2").arg(l->heightForWidth(l->width())).arg(l->height());
    return {};
}

} // namespace

class TestEscolhaConflitos : public QObject {
    Q_OBJECT
private slots:
    void linhasInteirasNaTela();
};

void TestEscolhaConflitos::linhasInteirasNaTela()
{
    const QDate mes(2010, 1, 1);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::test::AlargaMeses(db, "05432", {mes});
    vek::sql::Connection &c = db.connection();
    const QString onde = QStringLiteral(" WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01'");
    const auto entidade = Linha(c, "SELECT * FROM Entidades" + onde);
    const auto pessoa = Linha(c, "SELECT * FROM Pessoas" + onde + " ORDER BY length(pesRazaoSocial) DESC");
    const auto valor = Linha(c, "SELECT * FROM ValoresMovRamos" + onde + " AND vdrValor < 0 ORDER BY vdrValor");
    QVERIFY(!entidade.first.isEmpty() && !pessoa.first.isEmpty() && !valor.first.isEmpty());
    QVERIFY2(valor.second.last().toDouble() < -1e12, qPrintable(valor.second.last().toString()));

    QList<vek::sql::RowConflict> conflitos;
    conflitos << ChaveDiferente("Entidades", entidade, "mrfMesAno", "2010-02-01");
    conflitos << ChaveDiferente("Pessoas", pessoa, "pesID", 99);
    conflitos << ChaveDiferente("ValoresMovRamos", valor, "cmpID", 5996);
    // Two rows under one key, one of them with the widest name.
    vek::sql::RowConflict mesmaChave = ChaveDiferente("Pessoas", pessoa, "pesRazaoSocial", "Maria da Silva");
    mesmaChave.kind = vek::sql::RowConflict::Kind::SameKey;
    mesmaChave.versions[1].index.clear();
    conflitos << mesmaChave;
    // A row only an index names: greyed, with its reason.
    vek::sql::RowConflict semLinha = ChaveDiferente("ValoresMovRamos", valor, "mrfMesAno", "2010-02-01");
    semLinha.kind = vek::sql::RowConflict::Kind::MissingRow;
    semLinha.keyColumns = {"entCodigo", "mrfMesAno", "ramCodigo", "graCodigo", "cmpID"};
    semLinha.versions[0].values = QVariantList(valor.first.size());
    semLinha.versions[1].shown = false;
    semLinha.versions[1].keepable = false;
    conflitos << semLinha;
    // A justification longer than the screen is wide.
    vek::sql::RowConflict memo;
    memo.table = QStringLiteral("ERROS");
    memo.columns = {"ENTCODIGO", "MRFMESANO", "ERRSEQ", "ERRJUSTIFICATIVA"};
    memo.keyColumns = {"ERRSEQ"};
    const QString longa = QStringLiteral("Valor conferido com o balancete do mês. ").repeated(12);
    memo.versions = {Versao({"05432", "2010-01-01", 1, longa}), Versao({"05432", "2010-01-01", 2, longa}, "indice", true)};
    conflitos << memo;

    vek::sql::RebuildExamination exame;
    exame.tablesWhole = true;
    exame.conflicts = conflitos;
    TfrmConflitosIndices janela(db.path(), QDir(db.dir()).filePath("VEKDanificada_20100101_000000.mdb"), exame);
    janela.show();
    vek::ui::placeWindow(&janela, nullptr); // as the dialog service places every window
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    const QRect livre = janela.screen()->availableGeometry();
    QCOMPARE(livre.size(), QSize(1366, 768));
    QVERIFY2(livre.contains(janela.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(janela.frameGeometry().x())
                            .arg(janela.frameGeometry().y())
                            .arg(janela.frameGeometry().width())
                            .arg(janela.frameGeometry().height())));

    auto *rolagem = janela.findChild<QScrollArea *>();
    QVERIFY(rolagem);
    QVERIFY(!rolagem->horizontalScrollBar()->isVisible());
    QWidget *area = rolagem->viewport();
    QStringList cortados;
    for (QWidget *w : rolagem->widget()->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (const QString porque = Cortado(w, area); !porque.isEmpty())
            cortados << w->objectName() + QStringLiteral(": ") + porque;
        // Each line narrower than the screen shows in one piece.
        if (auto *l = qobject_cast<QLabel *>(w))
            for (const QString &linha : l->text().split(QLatin1Char('\n')))
                if (linha.size() < 200 && l->fontMetrics().horizontalAdvance(linha) > l->contentsRect().width())
                    cortados << l->objectName() + QStringLiteral(": \"%1\" quebrada").arg(linha);
    }
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
    // The company's row by the captions of its columns, the widest name among them.
    auto *empresa = janela.findChild<QLabel *>("conflito0linhas");
    QVERIFY(empresa);
    const QString nome = entidade.second.at(entidade.first.indexOf("ENTNOME")).toString();
    QVERIFY2(nome.size() >= 100 && empresa->text().contains("Nome da Empresa: " + nome), qPrintable(empresa->text()));
    // The justification wraps, the window as wide as the screen allows.
    auto *justificativa = janela.findChild<QLabel *>("conflito5linhas");
    QVERIFY(justificativa);
    QVERIFY(justificativa->text().contains(longa));
    QVERIFY2(janela.frameGeometry().width() > 1300, qPrintable(QString::number(janela.frameGeometry().width())));
    // The reason of a version that cannot be kept is in its button, seen whole.
    auto *perdida = janela.findChild<QAbstractButton *>("conflito4versao1");
    QVERIFY(perdida && !perdida->isEnabled());
    QVERIFY(perdida->text().endsWith("o resto da linha se perdeu, e ela não pode ser refeita"));
}

QTEST_MAIN(TestEscolhaConflitos)
#include "tst_escolhaconflitos.moc"
