// docs/inicio.md tells a newcomer where the sample insurer's items stand in
// "Editar" in each of its months; its table says it item by item, and every
// item it names stands there in the running menu.

#include "app/Princ.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The visible items of a menu, by their text as the user reads it.
QStringList Legendas(const QMenu *m)
{
    QStringList r;
    for (const QAction *a : m->actions())
        if (a->isVisible() && !a->isSeparator())
            r << QString(a->text()).remove(QLatin1Char('&'));
    return r;
}

// The visible submenu of a menu with this text, or null.
const QMenu *Submenu(const QMenu *m, const QString &legenda)
{
    for (const QAction *a : m->actions())
        if (a->isVisible() && a->menu() && QString(a->text()).remove(QLatin1Char('&')) == legenda)
            return a->menu();
    return nullptr;
}

// The rows of the page's table of "Editar" by month: its cells, the
// month's first.
QList<QStringList> LinhasDaTabela()
{
    QFile arquivo(QStringLiteral(VEK_TESTS_DIR "/../docs/inicio.md"));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<QStringList> linhas;
    bool tabela = false;
    for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'))) {
        if (linha.startsWith(QLatin1String("| month | at the top of \"Editar\" |"))) {
            tabela = true;
            continue;
        }
        if (!tabela || linha.startsWith(QLatin1String("|---")))
            continue;
        if (!linha.startsWith(QLatin1Char('|')))
            break;
        QStringList celulas = linha.split(QLatin1Char('|'));
        celulas = celulas.mid(1, celulas.size() - 2);
        for (QString &c : celulas)
            c = c.trimmed();
        linhas << celulas;
    }
    return linhas;
}

QStringList Citados(const QString &celula)
{
    static const QRegularExpression citado(QStringLiteral("\"([^\"]+)\""));
    QStringList r;
    for (const QRegularExpressionMatch &m : citado.globalMatch(celula))
        r << m.captured(1);
    return r;
}

} // namespace

class TestPaginaInicio : public QObject {
    Q_OBJECT
private slots:
    void itensDoMenuEditar();
};

void TestPaginaInicio::itensDoMenuEditar()
{
    const QList<QStringList> linhas = LinhasDaTabela();
    QCOMPARE(linhas.size(), 2);
    QStringList falhas;
    for (const QStringList &linha : linhas) {
        QCOMPARE(linha.size(), 4);
        const QDate mes = QDate::fromString(QStringLiteral("01/") + linha.at(0), QStringLiteral("dd/MM/yyyy"));
        QVERIFY2(mes.isValid(), qPrintable(linha.at(0)));
        auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), mes);
        const QMenu *editar = fx->principal().mnuEditar;
        const QStringList topo = Legendas(editar);
        for (const QString &item : Citados(linha.at(1)))
            if (!topo.contains(item))
                falhas << QStringLiteral("%1: \"%2\" não está no alto de Editar").arg(linha.at(0), item);
        // The submenus: the items the page names, or none when it says there is none.
        for (int coluna : {2, 3}) {
            const QString nome = coluna == 2 ? QStringLiteral("Seguros") : QStringLiteral("Previdência");
            const QMenu *sub = Submenu(editar, nome);
            const QStringList itens = Citados(linha.at(coluna));
            if (itens.isEmpty() != !sub)
                falhas << QStringLiteral("%1: o menu \"%2\" %3").arg(linha.at(0), nome,
                                                                     sub ? QStringLiteral("existe") : QStringLiteral("não existe"));
            for (const QString &item : itens)
                if (sub && !Legendas(sub).contains(item))
                    falhas << QStringLiteral("%1: \"%2\" não está em \"%3\"").arg(linha.at(0), item, nome);
            // What the page puts in a submenu is not at the top as well.
            for (const QString &item : itens)
                if (topo.contains(item))
                    falhas << QStringLiteral("%1: \"%2\" está no alto de Editar").arg(linha.at(0), item);
        }
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPaginaInicio)
#include "tst_paginainicio.moc"
