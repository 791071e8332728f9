// Every window the main menu opens, over the sample companies' months at the
// widest values their columns hold, with the main window over a screen of
// 1366x768: every box, label and cell that shows an amount shows it whole,
// its sign and first digits included (each page of a window of pages, each
// question of a questionnaire, each page of a stack that the window's data
// chooses, and the editor that each list opens by its button on its first
// record: in a window, on each of its pages, in another editor, and where a
// list shows the rows of a choice, on the first choice that fills it). A
// failure names the reference, the menu item, the window, the control and
// the text it cannot show.

#include "app/Princ.h"
#include "frame/Caderno.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/Field.h"
#include "support/MainWindowFixture.h"
#include "support/MesAlargado.h"
#include "support/PercursoMenu.h"
#include "support/TelasTeste.h"
#include "support/ValoresVisiveis.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>
#include <functional>

namespace {

const vek::test::TelasTeste Tela(R"([{"name": "Tela1366", "x": 0, "y": 0, "width": 1366, "height": 768,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}])");

// An edit that shows an amount: the number edit, an edit of a number field,
// or one holding a formatted number.
bool EdicaoDeValor(const QLineEdit *e)
{
    if (qobject_cast<const TKERVOFloatEdit *>(e))
        return true;
    if (auto *d = qobject_cast<const vek::data::DBEdit *>(e); d && d->field()) {
        const vek::FieldType t = d->field()->dataType();
        if (t == vek::FieldType::Float || t == vek::FieldType::Currency || t == vek::FieldType::BCD)
            return true;
    }
    return vek::test::TextoDeValor(e->text()) && e->text().contains(QRegularExpression(QStringLiteral("[.,]")));
}

QString NomeDe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The amounts of one window (or page) as it stands.
void Inspeciona(QWidget *janela, const QString &nome, QStringList &falhas)
{
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || w->width() <= 0)
            continue;
        QStringList cortes;
        if (auto *e = qobject_cast<QLineEdit *>(w); e && EdicaoDeValor(e))
            cortes << vek::test::TextoCortado(e);
        else if (auto *l = qobject_cast<QLabel *>(w); l && vek::test::TextoDeValor(l->text()) && l->text().contains(QLatin1Char(',')))
            cortes << vek::test::TextoCortado(l);
        else if (auto *v = qobject_cast<QAbstractItemView *>(w))
            cortes << vek::test::CelulasCortadas(v);
        // A data grid's footer writes each sum within all but 6 pixels of its column.
        if (auto *g = qobject_cast<TKERVODBGrid *>(w); g && g->Footer())
            for (int c = 0; c < g->horizontalHeader()->count(); ++c)
                if (const QString soma = g->TextoRodape(c); !soma.isEmpty()) {
                    const int precisa = g->fontMetrics().horizontalAdvance(soma) + 6;
                    const int tem = g->horizontalHeader()->sectionSize(c);
                    if (precisa > tem)
                        cortes << QStringLiteral("rodapé da coluna %1: mostra \"%2\": precisa de %3 px, tem %4")
                                      .arg(c).arg(soma).arg(precisa).arg(tem);
                }
        for (const QString &c : std::as_const(cortes))
            if (!c.isEmpty())
                falhas << QStringLiteral("%1 / %2: %3").arg(nome, NomeDe(w), c);
    }
}

// A stack whose page the window's data chooses (the kind of a record, a way
// of filling in) shows one page at a time: each other page is shown in turn,
// as that data would show it, and the page shown before is shown again. The
// stacks of tab widgets and of outline windows are walked as the user walks them.
void PercorrePilhas(QWidget *raiz, const QString &nome, const std::function<void(QWidget *, const QString &)> &pagina)
{
    for (QStackedWidget *s : raiz->findChildren<QStackedWidget *>()) {
        if (!s->isVisibleTo(raiz) || qobject_cast<QTabWidget *>(s->parentWidget()) || qobject_cast<TCaderno *>(s))
            continue;
        const int antes = s->currentIndex();
        for (int p = 0; p < s->count(); ++p) {
            if (p == antes)
                continue;
            s->setCurrentIndex(p);
            QCoreApplication::processEvents();
            const QString nomePagina = QStringLiteral("%1 [%2, página %3]").arg(nome, NomeDe(s)).arg(p + 1);
            pagina(s->widget(p), nomePagina);
            // A stack on this page, hidden until now.
            PercorrePilhas(s->widget(p), nomePagina, pagina);
        }
        s->setCurrentIndex(antes);
        QCoreApplication::processEvents();
    }
}

class Inspecoes : public vek::test::PercursoMenu {
public:
    Inspecoes(TfrmPrinc &principal, QStringList &falhas) : PercursoMenu(principal), falhas_(falhas)
    {
        escolheParaEditar = true;
    }

protected:
    void janela(QWidget *janela, const QString &nome, const QSize &) override { visita(janela, nome, false); }
    void dialogo(QDialog *d, const QString &nome, const QSize &) override { visita(d, nome, true); }

private:
    // The window, each page of its stacks and tabs, and the editors that
    // their lists open by a button (the walk opens those of a window of the
    // document area itself).
    void visita(QWidget *janela, const QString &nome, bool editores)
    {
        const auto inspeciona = [this](QWidget *pagina, const QString &nomePagina) {
            Inspeciona(pagina, nomePagina, falhas_);
        };
        const auto comEditor = [this, &inspeciona](QWidget *pagina, const QString &nomePagina) {
            inspeciona(pagina, nomePagina);
            abreEditor(pagina);
        };
        inspeciona(janela, nome);
        if (editores)
            abreEditor(janela);
        PercorrePilhas(janela, nome, comEditor);
        percorrePaginas(janela, nome, [&](QWidget *pagina, const QString &nomePagina) {
            comEditor(pagina, nomePagina);
            PercorrePilhas(pagina, nomePagina, comEditor);
        });
    }

    QStringList &falhas_;
};

} // namespace

class TestValoresInteiros : public QObject {
    Q_OBJECT
private slots:
    void valoresMostradosInteiros_data();
    void valoresMostradosInteiros();
};

void TestValoresInteiros::valoresMostradosInteiros_data()
{
    // The sample companies and months, each for the windows it opens.
    vek::test::PercursoMenu::LinhasDaAmostra();
}

void TestValoresInteiros::valoresMostradosInteiros()
{
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    auto fx = vek::test::MainWindowFixture::withSample([&](vek::test::TestDb &db) { vek::test::AlargaMeses(db, empresa, {mes}); },
                                                       QDate(2010, 1, 1));
    TfrmPrinc &principal = fx->principal();
    QScreen *tela = QGuiApplication::primaryScreen();
    QCOMPARE(tela->size(), QSize(1366, 768));
    principal.setWindowState(Qt::WindowNoState);
    principal.setGeometry(tela->availableGeometry());
    QCoreApplication::processEvents();
    QStringList falhas;
    Inspecoes inspecoes(principal, falhas);
    inspecoes.percorre({{empresa, mes}}, false);
    // Each once: a window of questions shows the same grid at many questions.
    falhas.removeDuplicates();
    // One line each: the message of a failed check is cut at a few hundred characters.
    for (const QString &f : std::as_const(falhas))
        qWarning().noquote() << f;
    QVERIFY2(falhas.isEmpty(), qPrintable(QStringLiteral("%1 valores cortados (acima)").arg(falhas.size())));
}

QTEST_MAIN(TestValoresInteiros)
#include "tst_valoresinteiros.moc"
