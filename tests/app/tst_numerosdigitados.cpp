// Seven texts typed with keys and pasted into every kind of input that takes
// a number, each on its own window over the sample: the number box, a data
// grid (a loan of the fixed questionnaire), the value grid (quadro 16A), a
// grid of the fixed questionnaire (a loan's rate), a grid of the data-driven
// quarterly questionnaire and the contract participation grid. Every kind
// reads a text alike, whole ("." only between groups of three digits before
// the comma), its keys dropping only what they never type; what it then
// shows is what it stores; a text it refuses brings its own usual box and
// stores nothing.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/JanelaGradeQuadro.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "frame/NovoModelCadDetalhe.h"
#include "operations/ProvTec.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "questionnaires/Questionario.h"
#include "questionnaires/Questoes.h"
#include "reinsurance/CadContratosRsg.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Partes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <functional>
#include <optional>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

using Fixture = std::unique_ptr<vek::test::MainWindowFixture>;

// The box a refused text brings.
struct Caixa {
    MessageType tipo;
    QString texto;
};

// What an input shows and what is stored (text for an answer stored as text).
struct Estado {
    QString mostrado;
    QVariant gravado;
};

// The sample as the windows of a kind need it, at a company and month.
Fixture Amostra(const QString &empresa, QDate mes)
{
    return std::make_unique<vek::test::MainWindowFixture>(nullptr, empresa, mes, vek::test::TestDb::WithSample);
}

QVariant Le(Fixture &fx, const QString &sql)
{
    return fx->db().connection().scalar(sql);
}

// Types or pastes (Ctrl+V) texto over the whole text of an edit.
void Entra(QLineEdit *e, const QString &texto, bool colado)
{
    QVERIFY(e);
    e->selectAll();
    if (colado) {
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), texto);
    } else {
        QTest::keyClicks(e, texto);
    }
}

// Enters texto into e and leaves it by sai: caixa, when given, is the box that brings.
void EntraESai(DialogScript &script, QLineEdit *e, const QString &texto, bool colado, const std::optional<Caixa> &caixa,
               const std::function<void()> &sai)
{
    Entra(e, texto, colado);
    if (caixa)
        script.message(caixa->tipo, caixa->texto);
    sai();
    QApplication::processEvents();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Tab pressed on the control with the focus (a grid's editor).
void Tab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void Ativa(QWidget *janela)
{
    janela->show();
    QApplication::setActiveWindow(janela->window());
    QVERIFY(QTest::qWaitForWindowActive(janela->window()));
}

// The open editor of a grid's current cell, F2 opening it when it is shut.
QLineEdit *Editor(QAbstractItemView *g)
{
    if (!qobject_cast<QLineEdit *>(QApplication::focusWidget()) || !g->isAncestorOf(QApplication::focusWidget()))
        QTest::keyClick(g, Qt::Key_F2);
    auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return e && g->isAncestorOf(e) ? e : nullptr;
}

// Enters texto into the input, leaves it and stores, as a user of its window
// does; caixa, when given, is the box leaving it brings, and the input is then
// put back as it was. Gives what was shown and stored before and after.
using Entrada = std::function<void(const QString &texto, bool colado, const std::optional<Caixa> &caixa,
                                   Estado &antes, Estado &depois)>;

// A kind of input: how it reads and shows a number, and how it is entered.
struct Tipo {
    QString teclasIgnoradas; // characters its keys never type
    int casas;               // decimals it shows and stores
    bool milhares;           // shows thousands points
    bool semPonto;           // refuses any "."
    bool semNegativo;        // refuses a negative number
    bool gravaTexto;         // stores the text it shows
    MessageType tipoRecusa;  // the box of a text that is no number
    QString recusa;          // its text, %1 the text entered
    Entrada entra;
};

// --- the number box ---------------------------------------------------------------------

void CaixaDeNumero(const QString &texto, bool colado, const std::optional<Caixa> &caixa, Estado &antes, Estado &depois)
{
    Fixture fx = Amostra("05432", QDate(2010, 1, 1));
    DialogScript script;
    QWidget janela;
    auto *lay = new QVBoxLayout(&janela);
    auto *e = new TKERVOFloatEdit;
    auto *outro = new QLineEdit;
    lay->addWidget(e);
    lay->addWidget(outro);
    Ativa(&janela);
    e->SetValor(40.0);
    antes = {e->text(), e->Value()};
    e->setFocus();
    EntraESai(script, e, texto, colado, caixa, [outro] { outro->setFocus(); });
    // Refused, the box has nothing to give: it keeps the text for a correction.
    depois = {e->text(), caixa ? QVariant() : QVariant(e->Value())};
    if (caixa)
        QCOMPARE(e->text(), colado ? texto : e->text());
}

// --- the data grid: a loan of question 5 of the fixed questionnaire --------------------

void GradeDeDados(const QString &texto, bool colado, const std::optional<Caixa> &caixa, Estado &antes, Estado &depois)
{
    Fixture fx = Amostra("05432", QDate(2004, 9, 1));
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    QVERIFY(frmQuestionario);
    frmQuestionario->SelecionaQuestaoMenu("5");
    auto *g = controle<TKERVODBGrid>(frmQuestionario, "grdEmp");
    Ativa(frmQuestionario);
    vek::data::DataSet *ds = g->DataSet();
    QVERIFY(ds && !ds->isEmpty());
    ds->first();
    const QString linha = QString("SELECT epcValor FROM TrimEmprestimosConcedidos WHERE entCodigo = '05432' "
                                  "AND dtrTrimestre = %1 AND qstCodigo = '%2' AND epcSeq = %3")
                              .arg(ds->fieldByName("dtrTrimestre").asInteger())
                              .arg(ds->fieldByName("qstCodigo").asString())
                              .arg(ds->fieldByName("epcSeq").asInteger());
    int coluna = -1;
    for (int v = 0; v < g->model()->columnCount(); ++v)
        if (g->Column(g->VisibleColumnIndex(v)).FieldName.compare("epcValor", Qt::CaseInsensitive) == 0)
            coluna = v;
    QVERIFY(coluna >= 0);
    const QModelIndex celula = g->model()->index(0, coluna);
    antes = {celula.data().toString(), Le(fx, linha)};
    DialogScript script;
    g->setFocus();
    g->setCurrentIndex(celula);
    EntraESai(script, Editor(g), texto, colado, caixa, Tab);
    if (caixa) {
        QTRY_VERIFY(Editor(g));
        QTest::keyClick(Editor(g), Qt::Key_Escape);
    }
    ds->checkBrowseMode();
    depois = {g->model()->index(0, coluna).data().toString(), Le(fx, linha)};
}

// --- the value grid: quadro 16A --------------------------------------------------------------

void GradeDeValores(const QString &texto, bool colado, const std::optional<Caixa> &caixa, Estado &antes,
                    Estado &depois)
{
    Fixture fx = Amostra("05432", QDate(2011, 1, 1));
    fx->principal().ItemMenu("Provisestcnicasmoedaestrangeira1")->trigger();
    auto *frm = fx->principal().findChild<TfrmProvTecEstr *>();
    QVERIFY(frm);
    Ativa(frm);
    auto edit = [frm](int cmpID) -> TKERVOFloatEdit * {
        for (int i = 0; i < frm->dbControle->RowCount(); ++i)
            if (frm->dbControle->GetKey(i).toInt() == cmpID)
                return frm->dbControle->Edit(i);
        return nullptr;
    };
    const QString linha = "SELECT vdrValor FROM ValoresProvTec WHERE entCodigo = '05432' AND mrfMesAno = '2011-01-01' "
                          "AND cmpID = 3470";
    TKERVOFloatEdit *e = edit(3470), *outro = edit(3471);
    QVERIFY(e && outro);
    antes = {e->text(), Le(fx, linha)};
    DialogScript script;
    e->setFocus();
    EntraESai(script, e, texto, colado, caixa, [outro] { outro->setFocus(); });
    if (caixa) {
        // Back in the box, the text selected: the stored value typed again.
        QTRY_VERIFY(e->hasFocus());
        QTest::keyClicks(e, antes.mostrado);
        outro->setFocus();
    }
    const QString mostrado = e->text();
    frm->btnSair->click();
    QApplication::processEvents();
    depois = {mostrado, Le(fx, linha)};
}

// --- the fixed questionnaire's grid: the rate of a loan, question 3 --------------------

void QuestionarioFixo(const QString &texto, bool colado, const std::optional<Caixa> &caixa, Estado &antes,
                      Estado &depois)
{
    Fixture fx = Amostra("05432", QDate(2004, 9, 1));
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    QVERIFY(frmQuestionario);
    frmQuestionario->SelecionaQuestaoMenu("3");
    auto *g = controle<TKervoStringGrid>(frmQuestionario, "grdQ3");
    Ativa(frmQuestionario);
    const QString linha = "SELECT empTaxaJuros FROM TrimEmprestimosProvisoes WHERE empContrato = '2004001'";
    antes = {g->Cells(3, 1), Le(fx, linha)};
    DialogScript script;
    g->setFocus();
    g->setCurrentCell(1, 3);
    EntraESai(script, Editor(g), texto, colado, caixa, Tab);
    if (caixa) {
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(3, 1));
        Entra(Editor(g), antes.mostrado, false);
        Tab();
    }
    const QString mostrado = g->Cells(3, 1);
    controle<TDBNavigatorVek>(frmQuestionario, "navQuestoes")->Button(nbNext)->click();
    QCOMPARE(frmQuestionario->QuestaoAtual().Codigo, QString("3a"));
    depois = {mostrado, Le(fx, linha)};
}

// --- the data-driven quarterly questionnaire: question 7, an empty number cell ---------------

void QuestionarioDeDados(const QString &texto, bool colado, const std::optional<Caixa> &caixa, Estado &antes,
                         Estado &depois)
{
    Fixture fx = Amostra("05432", QDate(2010, 2, 1));
    const QString linha = "SELECT resvalor FROM Respostas WHERE entcodigo = '05432' AND tqtid = 701 AND ctaid = 7011 "
                          "AND ltaid = 7012";
    DialogScript script;
    script.dialog("formQuestoes", [&](QDialog *d) {
        Ativa(d);
        auto *f = static_cast<TformQuestoes *>(d);
        for (size_t i = 0; i < f->Questoes().size(); ++i)
            if (f->Questoes()[i].QstId == 7)
                f->VaiParaQuestao(int(i));
        TKervoStringGrid *g = f->Grade(0);
        QVERIFY(g);
        antes = {g->Cells(1, 2), Le(fx, linha)};
        g->setFocus();
        g->setCurrentCell(2, 1);
        EntraESai(script, Editor(g), texto, colado, caixa, Tab);
        if (caixa) {
            QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(1, 2));
            QLineEdit *e = Editor(g);
            QVERIFY(e);
            e->clear();
            QTest::keyClick(e, Qt::Key_Tab);
        }
        depois.mostrado = g->Cells(1, 2);
        d->close();
    });
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    depois.gravado = Le(fx, linha);
}

// --- the contract participation grid: company 2, line 14 of contract -1 ----------------------

void Participacao(const QString &texto, bool colado, const std::optional<Caixa> &caixa, Estado &antes, Estado &depois)
{
    Fixture fx = Amostra("05432", QDate(2010, 5, 1));
    fx->principal().ItemMenu("ContratosdeResseguro2")->trigger();
    auto *frm = fx->principal().findChild<TfrmCadContratosRsg *>("frmCadContratosRsg");
    QVERIFY(frm && frm->sqlCadastro->locate("crsID", -1));
    const QString linha = "SELECT rrsParticipacao FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1 AND rsgID = 2 "
                          "AND ramCodigo = '14'";
    antes.gravado = Le(fx, linha);
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [&](QDialog *d) {
        Ativa(d);
        controle<QTabWidget>(d, "bokResseguros")->setCurrentWidget(controle<QWidget>(d, "tabParticipacao"));
        auto *g = controle<TKervoStringGrid>(d, "grdParticipacao");
        g->setFocus();
        g->setCurrentCell(1, 1);
        antes.mostrado = g->Cells(1, 1);
        EntraESai(script, Editor(g), texto, colado, caixa, Tab);
        depois.mostrado = g->Cells(1, 1);
        static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    depois.gravado = Le(fx, linha);
}

const QString Invalido = QStringLiteral("Valor inválido");

const QMap<QString, Tipo> &Tipos()
{
    static const QMap<QString, Tipo> tipos{
        {"caixa de número",
         {"abcdefghijklmnopqrstuvwxyz .", 2, true, false, false, false, MessageType::Error,
          "'%1' não é um valor numérico válido", CaixaDeNumero}},
        {"grade de dados",
         {"", 2, true, false, false, false, MessageType::Error, "'%1' não é um valor de ponto flutuante válido",
          GradeDeDados}},
        {"grade de valores",
         {"abcdefghijklmnopqrstuvwxyz .", 2, true, false, false, false, MessageType::Error,
          "'%1' não é um valor numérico válido", GradeDeValores}},
        {"questionário fixo", {"", 5, true, false, false, false, MessageType::Error, Invalido, QuestionarioFixo}},
        {"questionário de dados", {".", 2, false, true, false, true, MessageType::Error, Invalido, QuestionarioDeDados}},
        {"participação",
         {"", 2, true, false, true, false, MessageType::Information, "\"%1\" não é um número válido!", Participacao}},
    };
    return tipos;
}

// The number a text stands for, written with "." before its decimals, as a
// person reads the program's texts: "." only between groups of three digits
// before the comma. Nothing for a text that is no number.
std::optional<QString> Leitura(const QString &texto)
{
    static const QMap<QString, QString> numeros{
        {"1.234", "1234"}, {"1.234,5", "1234.5"}, {"-0,005", "-0.005"}, {" 12 ", "12"},
        // as keys that drop "." and blanks leave them
        {"1234", "1234"}, {"125", "125"}, {"1,23456", "1.23456"}, {"12", "12"}, {"1234,5", "1234.5"}};
    if (!numeros.contains(texto))
        return std::nullopt;
    return numeros.value(texto);
}

} // namespace

class TestNumerosDigitados : public QObject {
    Q_OBJECT
private slots:
    void lidosIgualEmToda_data();
    void lidosIgualEmToda();
};

void TestNumerosDigitados::lidosIgualEmToda_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("colado");
    const QStringList textos{"1.234", "12.5", "1,234.56", "1..2", "1.234,5", "-0,005", " 12 "};
    int n = 0;
    for (auto it = Tipos().cbegin(); it != Tipos().cend(); ++it)
        for (const QString &t : textos)
            for (const bool colado : {false, true})
                if (vek::test::DestaParte(n++))
                    QTest::addRow("%s, \"%s\", %s", qPrintable(it.key()), qPrintable(t), colado ? "colado" : "digitado")
                        << it.key() << t << colado;
}

void TestNumerosDigitados::lidosIgualEmToda()
{
    QFETCH(QString, tipo);
    QFETCH(QString, texto);
    QFETCH(bool, colado);
    const Tipo &k = Tipos()[tipo];
    // What reaches the input: typed, what its keys type of the text.
    QString chega = texto;
    if (!colado)
        for (const QChar c : k.teclasIgnoradas)
            chega.remove(c);
    const std::optional<QString> lido = Leitura(chega);
    std::optional<Caixa> caixa;
    if (!lido || (k.semPonto && chega.contains('.')))
        caixa = Caixa{k.tipoRecusa, k.recusa.contains("%1") ? k.recusa.arg(chega) : k.recusa};
    else if (k.semNegativo && lido->startsWith('-'))
        caixa = Caixa{MessageType::Error, "Não é permitido valor negativo no campo \"Participação\""};

    Estado antes, depois;
    k.entra(texto, colado, caixa, antes, depois);
    if (QTest::currentTestFailed())
        return;
    if (caixa) {
        // Refused: nothing stored.
        if (tipo != "caixa de número")
            QCOMPARE(depois.gravado, antes.gravado);
        return;
    }
    const double p = std::pow(10.0, k.casas);
    const double valor = std::round(lido->toDouble() * p) / p;
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    if (!k.milhares)
        brasil.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString mostrado = brasil.toString(valor, 'f', k.casas);
    QCOMPARE(depois.mostrado, mostrado);
    if (k.gravaTexto)
        QCOMPARE(depois.gravado.toString(), mostrado);
    else
        QVERIFY2(std::fabs(depois.gravado.toDouble() - valor) < 1e-9,
                 qPrintable(QString("gravado %1, esperado %2").arg(depois.gravado.toString()).arg(valor)));
}

QTEST_MAIN(TestNumerosDigitados)
#include "tst_numerosdigitados.moc"
