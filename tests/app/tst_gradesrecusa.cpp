// Every page whose data grid takes values typed in its cells, driven through
// the grid as a user drives it: a value the field refuses typed in a cell and
// Tab pressed on its editor, the box answered: the refused text is back in the
// editor, selected; a click on another cell refuses it again and leaves the
// editor where it was; the correction typed and Tab again. The correction
// lands in the refused column and nothing else of the row changes; a second
// refusal followed by closing the window stores nothing of it.

#include "app/Princ.h"
#include "frame/FormVEK.h"
#include "frame/KERVODBGrid.h"
#include "operations/Mapas.h"
#include "operations/MapasGrupos.h"
#include "operations/MovimentoContratos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/ui/Refusal.h"
#include "questionnaires/Questionario.h"
#include "reinsurance/ProvisoesResseguradoras.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QtTest>
#include <functional>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

const QString Longo = QStringLiteral("12345678901234567890123");
const QString Recusa = QStringLiteral("O valor '12345678901234567890123' excede o tamanho do campo");

using Fixture = std::unique_ptr<vek::test::MainWindowFixture>;

// A page of a grid: opens it on its fixture and gives the grid, standing on
// the row the test types into, and the table that row is stored in.
struct Pagina {
    std::function<TKERVODBGrid *(Fixture &)> abre;
    QString campo;     // the column the refused value is typed into
    QString tabela;
};

void EscolheQuadro(TfrmListaQuadros *frm, int quaID)
{
    frm->outPaginas->setCurrentRow(ProcuraItemQuadro(frm->Itens(), quaID));
}

// The contract and the reinsurer chosen on a movement page: its grid.
TKERVODBGrid *Movimento(TMovimentosMapa *m, int quaID, int crsID, int rsgID)
{
    const TMovimentosMapa::TControles *c = m->Controles(quaID);
    const TMovimentosMapa::TListas &l = m->Listas(c->Membro->Aceite);
    vek::test::chooseKey(c->Contratos, l.Contratos, "crsID", crsID);
    vek::test::chooseKey(c->Resseguradoras, l.Resseguradoras, "rsgID", rsgID);
    return c->Grade;
}

TKERVODBGrid *MapaPorRamo(Fixture &fx, const QString &empresa, QDate mes, const QString &grupo, int quaID, int crsID,
                          int rsgID)
{
    fx = vek::test::MainWindowFixture::withSample(empresa, mes);
    fx->principal().ItemMenu("Mapas1")->trigger();
    auto *frm = fx->principal().findChild<TfrmMapas *>("frmMapas");
    vek::test::chooseKey(frm->cmbGrupoRamo, frm->qryGrupoRamo, "graCodigo", grupo);
    EscolheQuadro(frm, quaID);
    return Movimento(frm->Movimentos(), quaID, crsID, rsgID);
}

TKERVODBGrid *Questao(Fixture &fx, const QString &questao, const char *grade)
{
    fx = vek::test::MainWindowFixture::withSample("05432", QDate(2004, 9, 1));
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    frmQuestionario->SelecionaQuestaoMenu(questao);
    return controle<TKERVODBGrid>(frmQuestionario, grade);
}

TKERVODBGrid *Provisoes(Fixture &fx, const char *item, const char *janela, int rsgID)
{
    fx = vek::test::MainWindowFixture::withSample("05432", QDate(2010, 5, 1));
    fx->principal().ItemMenu(item)->trigger();
    auto *frm = fx->principal().findChild<TfrmProvisoesFaixas *>(janela);
    frm->Provisoes()->locate("RSGID", rsgID);
    return frm->Grade();
}

const QMap<QString, Pagina> &Paginas()
{
    static const QMap<QString, Pagina> paginas{
        {"Quadro 51, por ramo",
         {[](Fixture &fx) { return MapaPorRamo(fx, "05432", QDate(2010, 5, 1), "01", 133, -3, 1); }, "cesCessoes", "Cessoes"}},
        {"Quadro 51A, por ramo",
         {[](Fixture &fx) { return MapaPorRamo(fx, "05432", QDate(2009, 12, 1), "05", 318, -6, 2); }, "ActAceites", "Aceites"}},
        {"Quadro 51R, por grupo",
         {[](Fixture &fx) {
              fx = vek::test::MainWindowFixture::withSample("30015", QDate(2009, 1, 1));
              fx->principal().ItemMenu("MapasDemonstrativosporGrupos1")->trigger();
              auto *frm = fx->principal().findChild<TfrmMapasGrupos *>("frmMapasGrupos");
              vek::test::chooseKey(frm->cmbGrupoRamo, frm->ListaGrupos(), "grrCodigo", "02");
              EscolheQuadro(frm, 333);
              return Movimento(frm->Movimentos(), 333, -1, 6);
          },
          "ActAceites", "AceitesR"}},
        {"Quadro 65",
         {[](Fixture &fx) { return Provisoes(fx, "ResseguradorasEstrangeiras", "frmProvisoesResseguradoras", 2); },
          "preSemGarantia1", "OperacaoResseguradoras"}},
        {"Quadro 66",
         {[](Fixture &fx) { return Provisoes(fx, "ResseguradorasLocais", "frmProvRessegLocais", 1); },
          "preSemGarantia1", "OperacaoResseguradoras"}},
        {"questionário, empréstimos",
         {[](Fixture &fx) { return Questao(fx, "5", "grdEmp"); }, "epcValor", "TrimEmprestimosConcedidos"}},
        {"questionário, arbitragens",
         {[](Fixture &fx) { return Questao(fx, "31", "grdQ31"); }, "tarMontante", "TrimArbitragensResseguro"}},
    };
    return paginas;
}

int Coluna(const TKERVODBGrid *g, const QString &campo)
{
    for (int v = 0; v < g->model()->columnCount(); ++v)
        if (g->Column(g->VisibleColumnIndex(v)).FieldName.compare(campo, Qt::CaseInsensitive) == 0)
            return v;
    return -1;
}

// The stored fields of a row of the list, by name.
QMap<QString, QVariant> Valores(vek::data::DataSet *ds, int linha)
{
    QMap<QString, QVariant> r;
    for (const vek::data::Field *f : ds->fields())
        if (f->isDataField())
            r.insert(f->fieldName(), ds->rowValue(linha, *f));
    return r;
}

// The editor of the grid's current cell, once it has the focus.
QLineEdit *Editor(TKERVODBGrid *g)
{
    auto *e = qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex()));
    return e && e->hasFocus() ? e : nullptr;
}

} // namespace

class TestGradesRecusa : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fx.reset(); }
    void correcaoNaColunaRecusada_data();
    void correcaoNaColunaRecusada();

private:
    Fixture fx;
};

void TestGradesRecusa::correcaoNaColunaRecusada_data()
{
    QTest::addColumn<QString>("pagina");
    for (auto it = Paginas().cbegin(); it != Paginas().cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestGradesRecusa::correcaoNaColunaRecusada()
{
    QFETCH(QString, pagina);
    const Pagina p = Paginas().value(pagina);
    TKERVODBGrid *g = p.abre(fx);
    QVERIFY(g);
    QWidget *janela = g->window();
    janela->show();
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela));
    vek::data::DataSet *ds = g->DataSet();
    QVERIFY(ds && ds->isActive() && !ds->isEmpty());
    const int linha = ds->recNo() - 1;
    const int coluna = Coluna(g, p.campo);
    QVERIFY(coluna >= 0);
    const QMap<QString, QVariant> antes = Valores(ds, linha);

    // The stored row, found by its table's key, column by column.
    vek::sql::Connection &db = fx->db().connection();
    auto nomes = [&db, &p](const char *onde) {
        return db.scalar(QString("SELECT group_concat(name, ' ') FROM pragma_table_info('%1') WHERE %2").arg(p.tabela, onde))
            .toString()
            .split(' ', Qt::SkipEmptyParts);
    };
    QStringList condicao;
    vek::sql::Params chave;
    for (const QString &c : nomes("pk > 0")) {
        condicao << c + " = :" + c;
        chave << qMakePair(c, ds->rowValue(linha, ds->fieldByName(c)));
    }
    QVERIFY(!condicao.isEmpty());
    auto gravada = [&] {
        QMap<QString, QVariant> r;
        for (const QString &c : nomes("1"))
            r.insert(c.toLower(), db.scalar(QString("SELECT %1 FROM %2 WHERE %3").arg(c, p.tabela, condicao.join(" AND ")),
                                            chave));
        return r;
    };
    QMap<QString, QVariant> esperada = gravada();
    esperada[p.campo.toLower()] = 55.0;

    // Types into the cell's editor and leaves it with Tab; true when refused.
    const QModelIndex celula = g->model()->index(linha, coluna);
    auto digita = [&](const QString &texto, bool recusado) -> QLineEdit * {
        g->setFocus();
        g->setCurrentIndex(celula);
        g->edit(celula);
        QPointer<QLineEdit> editor = Editor(g);
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        DialogScript script;
        if (recusado)
            script.onScreen().message(MessageType::Error, Recusa);
        QTest::keyClick(editor, Qt::Key_Tab);
        if (!script.finished())
            vek::test::failTest(script.pending());
        return editor;
    };

    QPointer<QLineEdit> editor = digita(Longo, true);
    QVERIFY(editor);
    // After the box the editor is back on the refused cell with the refused
    // text, selected.
    auto voltouAoRecusado = [&] {
        QTRY_VERIFY(!vek::ui::focusReturning());
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(g->currentIndex(), celula);
        QCOMPARE(editor->text(), Longo);
        QCOMPARE(editor->selectedText(), editor->text());
    };
    voltouAoRecusado();
    if (QTest::currentTestFailed())
        return;
    // A click on another cell of the row (one the editor, grown to its long
    // text, does not cover), and on a cell of another row where the list has
    // one: refused again, the editor stays where it was.
    auto aVista = [&](const QModelIndex &i) {
        const QPoint centro = g->visualRect(i).center();
        return g->viewport()->visibleRegion().contains(centro) && !editor->geometry().contains(centro);
    };
    QList<QModelIndex> outras;
    for (int c = 0; c < g->model()->columnCount() && outras.isEmpty(); ++c)
        if (c != coluna && aVista(g->model()->index(linha, c)))
            outras << g->model()->index(linha, c);
    QVERIFY(!outras.isEmpty());
    if (ds->recordCount() > 1 && aVista(g->model()->index(linha == 0 ? 1 : 0, coluna)))
        outras << g->model()->index(linha == 0 ? 1 : 0, coluna);
    for (const QModelIndex &outra : outras) {
        vek::test::userActs(); // each click a new action, told of the refusal again
        DialogScript script;
        script.onScreen().message(MessageType::Error, Recusa);
        vek::test::deliverClick(g->viewport(), g->visualRect(outra).center());
        if (!script.finished())
            vek::test::failTest(script.pending());
        voltouAoRecusado();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ds->recNo() - 1, linha);
    }
    QTest::keyClicks(editor, "55");
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(g->currentIndex().column(), coluna + 1);
    QMap<QString, QVariant> depois = antes;
    depois[ds->fieldByName(p.campo).fieldName()] = 55.0;
    QCOMPARE(Valores(ds, linha), depois);

    // Refused again, and the window closed after the box: of that nothing is
    // stored, the correction is, and nothing else of the row changed.
    QVERIFY(digita(Longo, true));
    QTRY_VERIFY(!vek::ui::focusReturning());
    QCOMPARE(g->currentIndex(), celula);
    TFormVEK *frm = nullptr;
    for (QWidget *w = g; w && !frm; w = w->parentWidget())
        frm = qobject_cast<TFormVEK *>(w);
    QVERIFY(frm);
    {
        DialogScript script;
        QVERIFY(frm->Fecha());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(gravada(), esperada);
}

QTEST_MAIN(TestGradesRecusa)
#include "tst_gradesrecusa.moc"
