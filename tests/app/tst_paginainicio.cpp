// docs/inicio.md tells a newcomer where the sample insurer's items stand in
// "Editar" in each of its months; its table says it item by item, and every
// item it names stands there in the running menu. Every window the page sends
// the newcomer to opens on the sample, at the company and month it names,
// without a warning or an error.

#include "app/Princ.h"
#include "support/MainWindowFixture.h"
#include "support/MenuJanelas.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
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

// The item of a path of captions ("Editar > Seguros > Mapas Demonstrativos...")
// the user can choose: each step shown and enabled; null when one is not.
QAction *ItemDoCaminho(const TfrmPrinc &principal, const QString &caminho)
{
    QList<QAction *> acoes = principal.menuBar()->actions();
    QAction *achada = nullptr;
    for (const QString &passo : caminho.split(QStringLiteral(" > "))) {
        achada = nullptr;
        for (QAction *a : acoes)
            if (a->isVisible() && a->isEnabled() && QString(a->text()).remove(QLatin1Char('&')) == passo)
                achada = a;
        if (!achada)
            return nullptr;
        acoes = achada->menu() ? achada->menu()->actions() : QList<QAction *>();
    }
    return achada;
}

// Answers every box negatively and closes every modal window at once,
// keeping what was shown: the boxes' texts of warnings and errors, the
// windows' names.
class Registro : public vek::test::RespostasNegativas {
public:
    QStringList avisos, janelas;
    vek::ui::Answer showMessage(QWidget *w, const vek::ui::Message &m) override
    {
        if (m.type == vek::ui::MessageType::Warning || m.type == vek::ui::MessageType::Error)
            avisos << m.text;
        return RespostasNegativas::showMessage(w, m);
    }
    int execDialog(QDialog *d) override
    {
        janelas << d->objectName();
        return QDialog::Rejected;
    }
};

} // namespace

class TestPaginaInicio : public QObject {
    Q_OBJECT
private slots:
    // One main window on the sample for every row: the rows change its reference.
    void initTestCase() { fx_ = vek::test::MainWindowFixture::withSample(); }
    void cleanupTestCase() { fx_.reset(); }
    void itensDoMenuEditar();
    void janelasAbrem_data();
    void janelasAbrem();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx_;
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
        fx_->principal().DefineReferencia(QStringLiteral("05432"), mes);
        const QMenu *editar = fx_->principal().mnuEditar;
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

// The places the page names, with the company and month it names them in:
// an item opens its window, a submenu offers items.
void TestPaginaInicio::janelasAbrem_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QStringList>("caminhos");
    QTest::newRow("0543-2 01/2010")
        << "05432" << QDate(2010, 1, 1)
        << QStringList{"Arquivo > Selecionar empresa e mês de referência...",
                       "Editar > Dados cadastrais...",
                       "Editar > Mapas Demonstrativos...",
                       "Editar > Operação com resseguros",
                       "Editar > Sinistro / Prêmio Projetado...",
                       "Editar > Balanço/Demonstrações...",
                       "Editar > Provisões Técnicas...",
                       "Editar > Provisões Técnicas (moeda estrangeira)...",
                       "Editar > Imóveis Vinculados...",
                       "Editar > Imóveis Livres...",
                       "Editar > Ativos Totais...",
                       "Editar > Questionários",
                       "Arquivo > Cadastros",
                       "Relatórios > Quadros...",
                       "Relatórios > Cadastro",
                       "Relatórios > DRE por Modelo de Publicação",
                       "Relatórios > Imóveis Totais...",
                       "Relatórios > Ativos Totais...",
                       "Relatórios > Questionários",
                       "Conclusão > Validação...",
                       "Conclusão > KERVO > Disco > Geração de disquete mensal...",
                       "Conclusão > KERVO > Internet > Transmitir disco para KERVO...",
                       "Conclusão > KERVO > Internet > Consulta Envio Web...",
                       "Conclusão > KERVO > Internet > Transmitir dados estatísticos para a KERVO...",
                       "Conclusão > Mercado",
                       "Arquivo > Backup",
                       "Arquivo > Apagar mês de referência..."};
    QTest::newRow("0543-2 05/2010") << "05432" << QDate(2010, 5, 1)
                                    << QStringList{"Editar > Seguros > Mapas Demonstrativos...",
                                                   "Editar > Seguros > Operação com resseguros",
                                                   "Editar > Seguros > Sinistro / Prêmio Projetado...",
                                                   "Editar > Previdência > Previdência tradicional",
                                                   "Editar > Previdência > PGBL/PAGP/PRGP/PRSA/PRI",
                                                   "Editar > Portabilidades Internas...",
                                                   "Editar > Portabilidades Externas..."};
    QTest::newRow("1002-2 01/2011") << "10022" << QDate(2011, 1, 1)
                                    << QStringList{"Editar > Previdência tradicional",
                                                   "Editar > PGBL/PAGP/PRGP/PRSA/PRI",
                                                   "Editar > Portabilidades Internas...",
                                                   "Editar > Portabilidades Externas..."};
    QTest::newRow("2001-1 05/2010") << "20011" << QDate(2010, 5, 1)
                                    << QStringList{"Editar > Provisão de Títulos...", "Editar > Movimento de Títulos..."};
    QTest::newRow("3001-5 01/2009") << "30015" << QDate(2009, 1, 1)
                                    << QStringList{"Editar > Mapas Demonstrativos...",
                                                   "Editar > Mapas Demonstrativos por Grupos...",
                                                   "Editar > Movimentação de Resseguros - Aceite...",
                                                   "Editar > Movimentação de Resseguros - Repasse..."};
    QTest::newRow("3001-5 09/2008") << "30015" << QDate(2008, 9, 1)
                                    << QStringList{"Editar > Movimentação de Resseguros por Cedentes..."};
}

void TestPaginaInicio::janelasAbrem()
{
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    QFETCH(QStringList, caminhos);
    fx_->principal().DefineReferencia(empresa, mes);
    QMdiArea *area = fx_->principal().AreaDocumentos();
    QStringList falhas;
    for (const QString &caminho : caminhos) {
        QAction *item = ItemDoCaminho(fx_->principal(), caminho);
        if (!item) {
            falhas << caminho + QStringLiteral(": não está no menu");
            continue;
        }
        if (item->menu()) {
            const QList<QAction *> itens = item->menu()->actions();
            if (std::none_of(itens.cbegin(), itens.cend(), [](const QAction *a) { return a->isVisible(); }))
                falhas << caminho + QStringLiteral(": menu vazio");
            continue;
        }
        Registro registro;
        item->trigger();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const bool abriu = !registro.janelas.isEmpty() || !area->subWindowList().isEmpty();
        if (!abriu || !registro.avisos.isEmpty())
            falhas << QStringLiteral("%1: %2").arg(caminho, abriu ? registro.avisos.join(QLatin1Char(' '))
                                                                   : QStringLiteral("nenhuma janela"));
        area->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPaginaInicio)
#include "tst_paginainicio.moc"
