// The contract register as a user drives it, offscreen, from the main menu,
// on the sample company's May 2010 contracts.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Refusal.h"
#include "reinsurance/AmostraResseguro.h"
#include "reinsurance/CadContratosRsg.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"
#include "support/ValoresVisiveis.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QFontMetrics>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The month the sample's contracts are opened in, and the default of abre. The rows seeded by
// EmpresaDoMercado carry the same month as the text '2010-05-01', so the two have to change
// together: a month without lines does not open the register, as semRamosNaoAbre shows.
const QDate Maio(2010, 5, 1);

// A row of a check grid by its caption's start.
int LinhaDe(TKERVODBCtrlGridVEKTipo2 *grade, const QString &inicio)
{
    // A match anywhere in the caption counts and the first row in grid order wins, so the text
    // passed in has to belong to one row only.
    for (int i = 0; i < grade->RowCount(); ++i)
        if (grade->RowCaption(i).startsWith(inicio) || grade->RowCaption(i).contains(inicio))
            return i;
    return -1;
}

// Presses the navigator's Post button. The cast is unchecked, so the dialog has to be a
// TfrmNovoModelCadDetalhe. click() returns only after the save has run and its boxes are answered,
// so callers can check right afterwards whether the window is still visible. It does not move the
// focus either, so an open cell editor or box keeps it.
void Posta(QDialog *d)
{
    static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
}

// The editor active on its participation page, the first cell current.
TKervoStringGrid *PaginaParticipacao(QDialog *d)
{
    // Focus and key events depend on an active window. If the activation does not arrive in time
    // the result is null, which the callers turn into a failed QVERIFY.
    QApplication::setActiveWindow(d);
    if (!QTest::qWaitForWindowActive(d))
        return nullptr;
    // The page has to be in front before the grid is asked to take the focus, because a widget on
    // a hidden page cannot hold it.
    controle<QTabWidget>(d, "bokResseguros")->setCurrentWidget(controle<QWidget>(d, "tabParticipacao"));
    auto *grade = controle<TKervoStringGrid>(d, "grdParticipacao");
    grade->setFocus();
    grade->setCurrentCell(1, 1);
    return grade;
}

// F2 on the current cell: its editor, holding the focus.
QLineEdit *EditaCelula(TKervoStringGrid *grade)
{
    // A null grid is passed on as a null editor, so calls can be nested as
    // EditaCelula(PaginaParticipacao(d)) and checked once.
    if (!grade)
        return nullptr;
    QTest::keyClick(grade, Qt::Key_F2);
    // Item views create their cell editors as children of the viewport. One without the focus is
    // reported as null, since the tests go on to type into it and leave it with Tab.
    QLineEdit *editor = grade->viewport()->findChild<QLineEdit *>();
    return editor && editor->hasFocus() ? editor : nullptr;
}

// Boxes as a desktop shows them: while one is up, its window is not the
// active one, and the window manager gives the activation back only once the
// box closed and the event loop runs.
class RoteiroDaArea : public DialogScript {
public:
    Answer showMessage(QWidget *parent, const vek::ui::Message &m) override
    {
        // Held weakly because the window may be destroyed between this box and the timer below.
        QPointer<QWidget> ativa = QApplication::activeWindow();
        QApplication::setActiveWindow(nullptr);
        const Answer r = DialogScript::showMessage(parent, m);
        // A zero timer fires only when the event loop next runs, after this method has returned.
        // Code that runs straight after the box therefore still finds no active window, and a
        // focus it wants to give back has to wait for the activation.
        QTimer::singleShot(0, [ativa] {
            if (ativa)
                QApplication::setActiveWindow(ativa);
        });
        return r;
    }
};

} // namespace

// Each test opens the register on a fresh sample database, queues the expected editor and boxes in
// a DialogScript, and then clicks the register's button. The lambda given to dialog() acts on the
// open editor. When the click returns, finished() tells whether everything queued took place, and
// SQL reads what was really stored. The queueing has to come before the click or action that
// raises the box.
class TstCadContratosRsg : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row, also when a QVERIFY left the test
    // early, so no window or database reaches the next one.
    void cleanup() { fx.reset(); }
    void incluiEditaEExclui();
    void mercado4AceiteGlobalTravaRetencao();
    void semRamosNaoAbre();
    void celulasDaParticipacao();
    void participacaoMostradaInteira();
    void participacaoDigitada_data();
    void participacaoDigitada();
    void tiqueComACelulaAberta();
    void fecharComParticipacaoMudada_data();
    void fecharComParticipacaoMudada();
    void participacaoLongaRecusada_data();
    void participacaoLongaRecusada();
    void tiqueRecusaACaixa();
    void mudancaDeCoberturaFicaAposCancelar();
    void transferenciasDesmarcadas();
    void navegacaoRecarregaAsPaginas();
    void falhaAoGravarNaoMudaOContrato();
    void abreComONumeroSelecionado();
    void fecharComDataInvalida();

private:
    // Opens the register for a company and month; extra receives the sample database so that a
    // test can seed or alter it first. The result is null when the register does not open, which
    // semRamosNaoAbre relies on.
    TfrmCadContratosRsg *abre(const QString &empresa = QStringLiteral("05432"),
                              const std::function<void(vek::test::TestDb &)> &extra = {}, QDate mes = Maio);
    // The queries passed in count rows that match both a key and the expected values, so 1 proves
    // that the row exists and what it holds. A 0 does not tell which of the conditions failed.
    int conta(const QString &sql) { return fx->db().connection().scalar(sql).toInt(); }
    // The stored participations of contract -1, "company/line=value", in order.
    QString participacoes()
    {
        // The sort is by text, and the values are written as stored, without rounding: the
        // untouched sample gives "1/14=60.0 1/31=70.0 2/14=40.0 2/31=30.0". A stored 30.125 would
        // therefore show up beside an expected 30.13.
        return fx->db().connection().scalar("SELECT group_concat(x, ' ') FROM (SELECT rsgID || '/' || ramCodigo || '=' "
                                            "|| rrsParticipacao AS x FROM ContrRsgResseguradRamosSeguros "
                                            "WHERE crsID = -1 ORDER BY x)").toString();
    }
    // Owns the main window and the database for one test. A second abre replaces it, so a form
    // pointer from an earlier call must not be used after that.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

TfrmCadContratosRsg *TstCadContratosRsg::abre(const QString &empresa,
                                              const std::function<void(vek::test::TestDb &)> &extra, QDate mes)
{
    // Needed although the next line assigns: the assignment alone would build the new fixture
    // first and destroy the old one only afterwards, with both alive for a while.
    fx.reset();   // one main window at a time
    fx = vek::test::AmostraEm(empresa, mes, extra);
    return vek::test::AbrePeloMenu<TfrmCadContratosRsg>(*fx, "ContratosdeResseguro2", "frmCadContratosRsg");
}

// Insert, edit and delete run in one window, each on what the step before left. The sample holds
// -1, -2 and -3, so the new contract becomes -4 and the list goes from 3 to 4 rows, then back to 3
// once -3 is deleted.
void TstCadContratosRsg::incluiEditaEExclui()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm);
    QCOMPARE(frm->fraFiltroCadastro->QuadrosValidar, QString("126"));
    vek::data::DataSet *lista = frm->sqlCadastro;
    QCOMPARE(lista->recordCount(), 3);
    QVERIFY(lista->locate("crsID", -1));
    QCOMPARE(lista->fieldByName("TipoCont").asString(), QString("Repasse"));
    QCOMPARE(lista->fieldByName("CoberturaRamos").asString(), QString("cobertura por ramo"));
    QVERIFY(!lista->fieldByName("RamoRetMax").asString().isEmpty());
    QVERIFY(lista->fieldByName("RamoRetMax").asString() != QString("----"));
    auto *localiza = controle<QLineEdit>(frm, "edtLocaliza");
    typeInto(localiza, "SL");
    QCOMPARE(lista->fieldByName("crsID").asInteger(), -2);
    typeInto(localiza, "sl");   // case matters: nothing found, the row stays
    QCOMPARE(lista->fieldByName("crsID").asInteger(), -2);

    // A new contract by lines: market 2 forces "Repasse"; the checks stop the post in order.
    DialogScript script;
    script
        .dialog("frmCadContratosRsgDet",
                [](QDialog *d) {
                    auto *tipo = controle<QComboBox>(d, "cmbTipContrato");
                    QCOMPARE(tipo->currentText(), QString("Repasse"));
                    QVERIFY(!tipo->isEnabled());
                    // A refused post leaves the editor open, so one lambda can go on filling it.
                    // Of the three posts here the first stops at the code, the second at the
                    // lines, and the third goes through after the cover note question. The three
                    // boxes queued below follow that order.
                    Posta(d);   // no code
                    typeInto(controle<vek::data::DBEdit>(d, "txtNumero"), "QP-NOVO");
                    controle<vek::data::DBRadioGroup>(d, "grpOperacao")->setItemIndex(0);
                    Posta(d);   // no line
                    auto *ramos = controle<TKERVODBCtrlGridVEKTipo5>(d, "grpRamosSelecionados");
                    // The row is found by the text "01 - "; the counts after the save show it
                    // stored as graCodigo 01 and ramCodigo 14.
                    const int linha14 = LinhaDe(ramos, "01 - ");
                    QVERIFY(linha14 >= 0);
                    ramos->CheckBox(linha14)->click();
                    typeInto(ramos->Edit2(linha14), "1000");
                    auto *cias = controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras");
                    QCOMPARE(cias->RowCount(), 4);   // those operated in the month, the broker left out
                    cias->CheckBox(LinhaDe(cias, "Atlântica"))->click();
                    auto *paginas = controle<QTabWidget>(d, "bokResseguros");
                    auto *part = controle<QWidget>(d, "tabParticipacao");
                    // A line and a company are ticked by now and the participation page is on
                    // show. In a new editor with neither it is hidden, which
                    // mercado4AceiteGlobalTravaRetencao checks.
                    QVERIFY(paginas->isTabVisible(paginas->indexOf(part)));
                    paginas->setCurrentWidget(part);
                    auto *grade = controle<TKervoStringGrid>(d, "grdParticipacao");
                    QCOMPARE(grade->Cells(0, 1).contains("Atlântica"), true);
                    grade->setCurrentCell(1, 1);
                    auto *valor = controle<TKERVOFloatEdit>(d, "txtParticipacao");
                    valor->setText("80");
                    // setText alone does not emit editingFinished, which a line edit sends on
                    // Enter or on losing the focus. It is emitted by hand so that "80" reaches the
                    // current cell and is formatted as 80,00.
                    emit valor->editingFinished();
                    QCOMPARE(grade->Cells(1, 1), QString("80,00"));
                    auto *moeda = controle<vek::data::DBLookupComboBox>(d, "cmbMoedaContrato");
                    vek::test::chooseKey(moeda, moeda->listSource()->dataSet(), "moeCodigo", "USD");
                    Posta(d);   // no cover note: not filled, saved
                })
        .message(MessageType::Warning, "Especifique o código do contrato.")
        .message(MessageType::Information, "Os ramos de seguros deste contrato precisam ser indicados.")
        .message(MessageType::Confirmation, "O campo \"Nota de cobertura\" não foi preenchido.", Answer::No);
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The stored codes behind the choices: "Repasse" is 0 in crsCessaoAceite and "Aceite" is 1,
    // while a cover by lines is 'P' and a global one 'G'. The other values for these are checked
    // in mercado4AceiteGlobalTravaRetencao.
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguro WHERE crsID = -4 AND crsNumero = 'QP-NOVO' "
                   "AND crsCessaoAceite = 0 AND moeCodigo = 'USD' AND crsRamosCobertura = 'P' AND crsPartFixa <> 0"),
             1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguroRamosSeguros WHERE crsID = -4 AND ramCodigo = '14' "
                   "AND crrsRetencaoMaxima = 1000"),
             1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguroResseguradoras WHERE crsID = -4 AND rsgID = 2"), 1);
    // The 80 typed for the one ticked company and the one ticked line gives a single row, keyed by
    // contract, company, line and graCodigo.
    QCOMPARE(conta("SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE crsID = -4 AND rsgID = 2 "
                   "AND ramCodigo = '14' AND graCodigo = '01' AND rrsParticipacao = 80"),
             1);
    // The open list shows the new contract without the register being opened again.
    QCOMPARE(lista->recordCount(), 4);

    // Editing -1: unticking company 1, which has participations and cessions, asks and deletes only its rows.
    QVERIFY(lista->locate("crsID", -1));
    script.dialog("frmCadContratosRsgDet", [](QDialog *d) {
        auto *cias = controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras");
        const int um = LinhaDe(cias, "Resseguradora Nacional");
        QVERIFY(cias->IsChecked(um));
        cias->CheckBox(um)->click();
        Posta(d);
    });
    script.message(MessageType::Confirmation, "As informações de Participação e Movimentação Financeira relacionadas "
                                              "com essa Resseguradora", Answer::Yes);
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Contract -1 starts with 1/14, 1/31, 2/14 and 2/31. The two rows of company 1 go and the two
    // of company 2 stay; one cession and one company remain beside them.
    QCOMPARE(conta("SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1 AND rsgID = 1"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1 AND rsgID = 2"), 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM Cessoes WHERE crsID = -1"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguroResseguradoras WHERE crsID = -1"), 1);

    // Deleting -3 takes the transfer into -1 with it.
    QVERIFY(lista->locate("crsID", -3));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguro WHERE crsID = -3"), 0);
    // Counted over the whole table on purpose: the sample's only transfer is the one from -3 into
    // -1, so nothing may be left.
    QCOMPARE(conta("SELECT COUNT(*) FROM TransferenciasContratosResseguro"), 0);
    QCOMPARE(lista->recordCount(), 3);
}

namespace {

// A company of its own market with line 14 and company 6 of the register in May 2010.
std::function<void(vek::test::TestDb &)> EmpresaDoMercado(const QString &empresa, int mercado)
{
    // The values are captured by copy because the returned function runs after this one has ended,
    // when its reference parameter may no longer be valid.
    return [empresa, mercado](vek::test::TestDb &db) {
        // The line is what lets the register open for this company, and company 6 becomes the only
        // row of the reinsurer grid, which PreencheGlobal ticks by position. The first arg()
        // replaces every %1 with the company code, the second puts the market into %2.
        db.exec(QStringLiteral("INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('%1', 'Empresa %1', %2);"
                               "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('%1', '2010-05-01', 'Empresa %1');"
                               "INSERT INTO RamosOperacao VALUES ('%1', '2010-05-01', '14', '01');"
                               "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) "
                               "VALUES ('%1', '2010-05-01', 6, 6);")
                    .arg(empresa)
                    .arg(mercado));
    };
}

// Fills what a global contract needs but its retention and its cover note.
void PreencheGlobal(QDialog *d)
{
    // Both fields left empty matter to the callers: the missing cover note raises a question on
    // each save that gets that far, and the maximum retention is what the tests lock, fill or
    // leave null.
    typeInto(controle<vek::data::DBEdit>(d, "txtNumero"), "G-1");
    controle<vek::data::DBRadioGroup>(d, "grpOperacao")->setItemIndex(0);
    auto *moeda = controle<vek::data::DBLookupComboBox>(d, "cmbMoedaContrato");
    vek::test::chooseKey(moeda, moeda->listSource()->dataSet(), "moeCodigo", "BRL");
    controle<QRadioButton>(d, "rdbGlobal")->click();   // nothing stored yet: no question
    auto *cias = controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras");
    // Row 0 is the only company seeded by EmpresaDoMercado, so no caption is searched for.
    cias->CheckBox(0)->click();
}

} // namespace

// Two companies show the same fields under opposite rules. In market 4 the type is fixed to
// "Aceite" and a global contract is saved with no maximum; in market 7 the type can be chosen and
// the same empty maximum stops the save.
void TstCadContratosRsg::mercado4AceiteGlobalTravaRetencao()
{
    // An admitted reinsurer's contracts are accepted: a global one keeps its maximum locked and is saved without it.
    TfrmCadContratosRsg *frm = abre(QStringLiteral("41234"), EmpresaDoMercado("41234", 4));
    QVERIFY(frm);
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [](QDialog *d) {
        auto *tipo = controle<QComboBox>(d, "cmbTipContrato");
        QCOMPARE(tipo->currentText(), QString("Aceite"));
        QVERIFY(!tipo->isEnabled());
        auto *paginas = controle<QTabWidget>(d, "bokResseguros");
        // Checked before and after PreencheGlobal, so that the page's appearance is known to come
        // from the global cover and the ticked company.
        QVERIFY(!paginas->isTabVisible(paginas->indexOf(controle<QWidget>(d, "tabParticipacao"))));
        PreencheGlobal(d);
        QVERIFY(!paginas->isTabVisible(paginas->indexOf(controle<QWidget>(d, "tabRamos"))));
        QVERIFY(paginas->isTabVisible(paginas->indexOf(controle<QWidget>(d, "TabRamosGlobais"))));
        QVERIFY(paginas->isTabVisible(paginas->indexOf(controle<QWidget>(d, "tabParticipacao"))));
        QVERIFY(controle<vek::data::DBEdit>(d, "txtRetencaoMaxima")->isReadOnly());
        Posta(d);
    });
    const QString semNota = "O campo \"Nota de cobertura\" não foi preenchido.";
    script.message(MessageType::Confirmation, semNota, Answer::No);
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The maximum has to be stored as NULL; a 0 would not match. The company has no contracts yet,
    // so its first one gets -1.
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguro WHERE entCodigo = '41234' AND crsID = -1 "
                   "AND crsCessaoAceite = 1 AND crsRamosCobertura = 'G' AND crsRetencaoMaxima IS NULL"),
             1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguroResseguradoras WHERE entCodigo = '41234' AND crsID = -1"), 1);

    // Elsewhere choosing "Aceite" for a global cover empties and locks the maximum, and the save stops there.
    frm = abre(QStringLiteral("61234"), EmpresaDoMercado("61234", 7));
    QVERIFY(frm);
    script.dialog("frmCadContratosRsgDet", [](QDialog *d) {
        auto *tipo = controle<QComboBox>(d, "cmbTipContrato");
        QVERIFY(tipo->isEnabled());
        QCOMPARE(tipo->currentText(), QString("Repasse"));
        PreencheGlobal(d);
        auto *maxima = controle<vek::data::DBEdit>(d, "txtRetencaoMaxima");
        QVERIFY(!maxima->isReadOnly());
        typeInto(maxima, "500");
        tipo->setCurrentIndex(1);
        // QComboBox emits activated only when the user picks an item, not for setCurrentIndex. It
        // is sent by hand so that the editor reacts as to a real choice.
        emit tipo->activated(1);
        QVERIFY(maxima->isReadOnly());
        // The 500 typed a moment ago is gone as soon as the type changes, not only at the save.
        QCOMPARE(maxima->text(), QString());
        Posta(d);
        // Back to "Repasse" the field opens again but stays empty, so a new figure is typed: 700
        // is what gets stored.
        tipo->setCurrentIndex(0);
        emit tipo->activated(0);
        QVERIFY(!maxima->isReadOnly());
        typeInto(maxima, "700");
        Posta(d);
    });
    // Two posts give only two boxes: the first stops at the empty maximum and does not reach the
    // cover note question, the second passes the maximum and is asked about the note.
    script.message(MessageType::Information, "O campo \"Retenção máxima\" precisa ter um valor.")
        .message(MessageType::Confirmation, semNota, Answer::No);
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguro WHERE entCodigo = '61234' AND crsCessaoAceite = 0 "
                   "AND crsRetencaoMaxima = 700"),
             1);
}

// The refusal comes while the register is being opened from the menu, so the script holds a
// message but no dialog, and abre gives back null.
void TstCadContratosRsg::semRamosNaoAbre()
{
    // February 2010 holds the month's header only.
    DialogScript script;
    script.message(MessageType::Warning, "Não foram selecionados ramos de operação no quadro de dados cadastrais.");
    QVERIFY(!abre(QStringLiteral("05432"), {}, QDate(2010, 2, 1)));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Validates cells without keys: a raw text is put in with SetCells and ValidaCelulaAtual judges
// the current cell. An accepted text is rewritten in the grid's format; a refused one raises a
// box, returns false and brings back the last good value.
void TstCadContratosRsg::celulasDaParticipacao()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [&script](QDialog *d) {
        auto *paginas = controle<QTabWidget>(d, "bokResseguros");
        paginas->setCurrentWidget(controle<QWidget>(d, "tabParticipacao"));
        auto *grade = controle<TKervoStringGrid>(d, "grdParticipacao");
        // Row 0 and column 0 hold captions. As company 2 comes before company 1, the cells given
        // as column, row are: 1,1 = 2/14 with 40; 2,1 = 2/31 with 30; 1,2 = 1/14 with 60; 2,2 =
        // 1/31 with 70.
        QCOMPARE(grade->RowCount(), 3);      // companies 1 and 2
        QCOMPARE(grade->ColCount(), 3);      // lines 14 and 31
        QCOMPARE(grade->Cells(1, 0), QString("01;14"));
        QCOMPARE(grade->Cells(0, 1).contains("Atlântica"), true);   // kind A before kind L
        QCOMPARE(grade->Cells(2, 1), QString("30,00"));
        QCOMPARE(controle<QLineEdit>(d, "txtResseguradora")->text(), grade->Cells(0, 1));
        QCOMPARE(controle<QLineEdit>(d, "txtParticipacao")->text(), QString("40,00"));
        // The company column: the widest caption plus 10 pixels, where it stays in place too.
        const QFontMetrics fm(grade->font());
        // Measured with the grid's own font, so the expected width holds whatever font the
        // platform supplies.
        const int legenda = std::max(fm.horizontalAdvance(grade->Cells(0, 1)), fm.horizontalAdvance(grade->Cells(0, 2)));
        QCoreApplication::processEvents();   // the fixed view sizes its columns when the loop runs
        QCOMPARE(grade->findChild<QTableView *>("colunasFixas")->columnWidth(0), legenda + 10);
        QCOMPARE(grade->columnWidth(0), legenda + 10);
        grade->setFocus();
        grade->setCurrentCell(2, 1);   // row, column
        grade->SetCells(1, 2, "1.250,5");
        QVERIFY(grade->ValidaCelulaAtual());
        QCOMPARE(grade->Cells(1, 2), QString("1.250,50"));
        // Stored as the cell shows it.
        grade->setCurrentCell(1, 2);
        // The third decimal is rounded into the value itself, not just in the display: 30,125
        // shows as 30,13 and the final check finds 30.13 in the table.
        grade->SetCells(2, 1, "30,125");
        QVERIFY(grade->ValidaCelulaAtual());
        QCOMPARE(grade->Cells(2, 1), QString("30,13"));
        grade->setCurrentCell(2, 2);
        grade->SetCells(2, 2, "abc");
        QVERIFY(!grade->ValidaCelulaAtual());
        QCOMPARE(grade->Cells(2, 2), QString("70,00"));
        // A negative number is refused with an Error box, a text that is no number with an
        // Information box; both bring back 70,00.
        grade->SetCells(2, 2, "-4");
        QVERIFY(!grade->ValidaCelulaAtual());
        QCOMPARE(grade->Cells(2, 2), QString("70,00"));
        Posta(d);
    });
    script.message(MessageType::Information, "\"abc\" não é um número válido!")
        .message(MessageType::Error, "Não é permitido valor negativo no campo \"Participação\"");
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // A refused text, a negative number among them, changes nothing.
    QCOMPARE(participacoes(), QString("1/14=1250.5 1/31=70.0 2/14=40.0 2/31=30.13"));
}

// Stored participations at the widest and the finest a cell meets show
// whole, in the number box's format, and the widest value typed into a cell
// shows whole too; a value only shown, its cell or the box below left
// untouched, is stored as it was, its decimals beyond those shown included.
void TstCadContratosRsg::participacaoMostradaInteira()
{
    TfrmCadContratosRsg *frm = abre(QStringLiteral("05432"), [](vek::test::TestDb &db) {
        db.exec("UPDATE ContrRsgResseguradRamosSeguros SET rrsParticipacao = CASE "
                "WHEN rsgID = 2 AND ramCodigo = '14' THEN 1234567890.123456 "
                "WHEN rsgID = 2 AND ramCodigo = '31' THEN 0.00012345 "
                "WHEN rsgID = 1 AND ramCodigo = '14' THEN 100000 ELSE rrsParticipacao END WHERE crsID = -1");
    });
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [](QDialog *d) {
        QApplication::setActiveWindow(d);
        controle<QTabWidget>(d, "bokResseguros")->setCurrentWidget(controle<QWidget>(d, "tabParticipacao"));
        auto *grade = controle<TKervoStringGrid>(d, "grdParticipacao");
        QCOMPARE(grade->Cells(1, 1), QString("1.234.567.890,12"));
        QCOMPARE(grade->Cells(2, 1), QString("0,00"));
        QCOMPARE(grade->Cells(1, 2), QString("100.000,00"));
        auto *valor = controle<TKERVOFloatEdit>(d, "txtParticipacao");
        QCOMPARE(valor->text(), grade->Cells(1, 1));
        QCOMPARE(vek::test::CelulasCortadas(grade), QStringList());
        // Walked through by keys, and through the box below, untouched.
        grade->setFocus();
        // The walk starts on the first cell: Right goes to 2/31, Down to 1/31, Left to 1/14, and
        // Right again to 1/31, where the typing follows. The box below shows each cell's value on
        // the way.
        QTest::keyClick(grade, Qt::Key_Right);
        QCOMPARE(valor->text(), QString("0,00"));
        valor->setFocus();
        // Leaving the box with 0,00 in it must not count as an entry. If it did, the stored
        // 0.00012345 would be replaced by what the box shows.
        emit valor->editingFinished();
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Down);
        QCOMPARE(valor->text(), QString("70,00"));
        QTest::keyClick(grade, Qt::Key_Left);
        QCOMPARE(valor->text(), QString("100.000,00"));
        QTest::keyClick(grade, Qt::Key_Right);
        // The widest a cell takes, typed.
        QTest::keyClick(grade, Qt::Key_F2);
        QLineEdit *editor = grade->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->hasFocus());
        editor->selectAll();
        // Thirteen digits before the comma, the most the field takes according to the refusal
        // expected in participacaoLongaRecusada.
        QTest::keyClicks(editor, "9999999999999,99");
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(grade->Cells(2, 2), QString("9.999.999.999.999,99"));
        QCOMPARE(vek::test::CelulasCortadas(grade), QStringList());
        Posta(d);
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Written with eight decimals in place of participacoes(), so that a loss beyond the two shown
    // would be seen: 2/14 has to keep .12345600 although its cell shows ,12.
    QCOMPARE(fx->db().connection().scalar("SELECT group_concat(x, ' ') FROM (SELECT rsgID || '/' || ramCodigo || '=' || "
                                          "printf('%.8f', rrsParticipacao) AS x FROM ContrRsgResseguradRamosSeguros "
                                          "WHERE crsID = -1 ORDER BY x)").toString(),
             QString("1/14=100000.00000000 1/31=9999999999999.99000000 2/14=1234567890.12345600 2/31=0.00012345"));
}

// Each row is one entry and its outcome. The six refused texts are pasted into both controls,
// which gives twelve rows on top of those written out singly.
void TstCadContratosRsg::participacaoDigitada_data()
{
    const QString negativo = "Não é permitido valor negativo no campo \"Participação\"";
    QTest::addColumn<bool>("naCaixa");   // typed into the box below the grid, else into the cell
    QTest::addColumn<bool>("colado");    // pasted (Ctrl+V), else typed with keys
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("caixa");      // the box shown (a MessageType), -1 none
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("volta");  // what the refused control shows, selected
    // Qt Test checks each value in a row against its column's type, so the rows give 40.0 and not
    // the integer 40.
    QTest::addColumn<double>("gravado"); // company 2, line 14
    QTest::newRow("o valor que tinha") << false << false << "40" << -1 << QString() << QString() << 40.0;
    QTest::newRow("negativo") << false << false << "-1,235" << int(MessageType::Error) << negativo << "40,00" << 40.0;
    QTest::newRow("negativo na caixa") << true << false << "-5" << int(MessageType::Error) << negativo << "40,00" << 40.0;
    QTest::newRow("hífen") << false << false << "-" << int(MessageType::Information) << "\"-\" não é um número válido!"
                           << "40,00" << 40.0;
    // The two controls differ on a text that is no number: the cell says so with an Information
    // box and returns to 40,00, while the box below uses an Error and keeps the text for
    // correction. A negative number brings back 40,00 in both.
    QTest::newRow("hífen na caixa") << true << false << "-" << int(MessageType::Error)
                                    << "'-' não é um valor numérico válido" << "-" << 40.0;
    // Pasted, a text is read whole as a typed one is: refused with the same box.
    for (const bool caixa : {false, true})
        for (const char *texto : {"(5)", "12-", "1,2,3", "12.5", "1,234.56", "1..2"})
            QTest::addRow("colado %s, %s", caixa ? "na caixa" : "na célula", texto)
                << caixa << true << texto << int(caixa ? MessageType::Error : MessageType::Information)
                << (caixa ? QString("'%1' não é um valor numérico válido") : QString("\"%1\" não é um número válido!"))
                       .arg(texto)
                << (caixa ? QString(texto) : QString("40,00")) << 40.0;
    // A dot is taken only as a thousands mark, which is why "12.5" is refused above and
    // "1.234,567" passes here. The three decimals are rounded to two, giving 1234.57.
    QTest::newRow("colado na célula, milhares") << false << true << "1.234,567" << -1 << QString() << QString()
                                                << 1234.57;
    QTest::newRow("colado na caixa, milhares") << true << true << "1.234,567" << -1 << QString() << QString()
                                               << 1234.57;
    // Blanks around a pasted number are dropped, and the cell then shows 12,00.
    QTest::newRow("colado na caixa, brancos em volta") << true << true << " 12 " << -1 << QString() << QString()
                                                       << 12.0;
}

// Typed with keys or pasted into the first cell (company 2, line 14, 40) or
// the box below it, and Tab: the cell shows what it takes, formatted; a
// refused text (a negative number, no number) leaves the cell with 40,00 and
// gives the focus back, the text the control then shows selected; what is
// typed replaces it, and the save keeps every other stored participation.
void TstCadContratosRsg::participacaoDigitada()
{
    QFETCH(bool, naCaixa);
    QFETCH(bool, colado);
    QFETCH(QString, digitado);
    QFETCH(int, caixa);
    QFETCH(QString, mensagem);
    QFETCH(QString, volta);
    QFETCH(double, gravado);
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    // Pins the sample's starting values, on which the 40,00 in the rows and the final comparison
    // depend.
    const QString antes = participacoes();
    QCOMPARE(antes, QString("1/14=60.0 1/31=70.0 2/14=40.0 2/31=30.0"));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [&](QDialog *d) {
        TKervoStringGrid *grade = PaginaParticipacao(d);
        QVERIFY(grade);
        QLineEdit *campo = controle<TKERVOFloatEdit>(d, "txtParticipacao");
        if (naCaixa)
            campo->setFocus();
        else
            campo = EditaCelula(grade);
        QVERIFY(campo && campo->hasFocus());
        campo->selectAll();
        if (colado) {
            QGuiApplication::clipboard()->setText(digitado);
            QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
            // The paste has to arrive complete, with nothing filtered out on the way, so that the
            // refusal on leaving concerns the whole text.
            QCOMPARE(campo->text(), digitado);
        } else {
            QTest::keyClicks(campo, digitado);
        }
        QTest::keyClick(campo, Qt::Key_Tab);
        // Holds for refused entries too: their gravado is 40, so the cell has to show 40,00
        // already while the refused text may still stand in the box.
        QCOMPARE(grade->Cells(1, 1), TParticipacoes::Formata(gravado));
        if (caixa >= 0) {
            // Retried, since the focus may come back only after the event loop has run.
            QTRY_VERIFY(campo->hasFocus());
            QCOMPARE(campo->text(), volta);
            if (naCaixa)   // the box went back to it: the text is selected
                QCOMPARE(campo->selectedText(), volta);
            // Left as it shows the value, or corrected.
            if (volta != "40,00")
                QTest::keyClicks(campo, "40");
            // The second Tab has to pass without a box, as only one message is queued for a
            // refused row.
            QTest::keyClick(campo, Qt::Key_Tab);
            QCOMPARE(grade->Cells(1, 1), QString("40,00"));
        }
        Posta(d);
    });
    if (caixa >= 0)
        script.message(MessageType(caixa), mensagem);
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT rrsParticipacao FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1 "
                                          "AND rsgID = 2 AND ramCodigo = '14'").toDouble(),
             gravado);
    QCOMPARE(participacoes().split(' ').filter(QRegularExpression("^(?!2/14=)")),
             QString("1/14=60.0 1/31=70.0 2/31=30.0").split(' '));
}

// A figure typed into a cell and the green tick pressed before leaving it:
// a text the cell refuses is said, the window stays with the cell's value
// and nothing is stored; a figure it takes is stored as the cell shows it,
// and the window closes.
void TstCadContratosRsg::tiqueComACelulaAberta()
{
    // The editor is still open when Post is pressed, and the click takes no focus from it. The
    // save itself has to hand in the cell's text, or the figure would be lost or pass unchecked.
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [&](QDialog *d) {
        QLineEdit *editor = EditaCelula(PaginaParticipacao(d));
        QVERIFY(editor);
        auto *grade = controle<TKervoStringGrid>(d, "grdParticipacao");
        // The same editor pointer serves both refusals and the last entry, so a refusal has to
        // leave the cell's editor alive and open.
        for (const char *recusado : {"-1", "abc"}) {
            editor->selectAll();
            QTest::keyClicks(editor, recusado);
            Posta(d);   // the tick takes no focus
            QVERIFY(d->isVisible());
            QTRY_VERIFY(editor->hasFocus());
            QCOMPARE(editor->text(), QString("40,00"));
            QCOMPARE(grade->Cells(1, 1), QString("40,00"));
        }
        editor->selectAll();
        // Accepted and rounded: 5,555 is stored as 5.56, and the window closes on the same press.
        QTest::keyClicks(editor, "5,555");
        Posta(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "Não é permitido valor negativo no campo \"Participação\"")
        .message(MessageType::Information, "\"abc\" não é um número válido!");
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(participacoes(), QString("1/14=60.0 1/31=70.0 2/14=5.56 2/31=30.0"));
}

// The answers travel as int and are turned back with Answer(resposta). Only "Cancelar" keeps the
// window, and there too the stored value remains 40, because the test then leaves through the
// navigator's Cancel.
void TstCadContratosRsg::fecharComParticipacaoMudada_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<double>("gravada");
    QTest::addColumn<bool>("fica");
    QTest::newRow("Sim: stored") << int(Answer::Yes) << 80.0 << false;
    QTest::newRow("Não: as it was") << int(Answer::No) << 40.0 << false;
    QTest::newRow("Cancelar: the editor stays") << int(Answer::Cancel) << 40.0 << true;
}

// A participation changed and the editor closed by its title bar's close box:
// asked whether to save, never dropped without a word.
void TstCadContratosRsg::fecharComParticipacaoMudada()
{
    QFETCH(int, resposta);
    QFETCH(double, gravada);
    QFETCH(bool, fica);
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [&](QDialog *d) {
        controle<QTabWidget>(d, "bokResseguros")->setCurrentWidget(controle<QWidget>(d, "tabParticipacao"));
        auto *grade = controle<TKervoStringGrid>(d, "grdParticipacao");
        grade->setCurrentCell(1, 1);
        auto *valor = controle<TKERVOFloatEdit>(d, "txtParticipacao");
        QCOMPARE(valor->text(), QString("40,00"));
        valor->setText("80");
        emit valor->editingFinished();
        QCOMPARE(grade->Cells(1, 1), QString("80,00"));
        // close() returns after the question has been answered, so the visibility checked next is
        // already the outcome.
        d->close();
        QCOMPARE(d->isVisible(), fica);
        if (fica) {
            QCOMPARE(grade->Cells(1, 1), QString("80,00"));
            // Without this the editor would stay open when the answer was "Cancelar". The changed
            // 80 is discarded here and the table keeps 40.
            static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbCancel)->click(); // asks nothing
        }
    });
    script.message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer(resposta));
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT rrsParticipacao FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1 "
                                          "AND rsgID = 2 AND ramCodigo = '14'").toDouble(),
             gravada);

    // Opened and closed without a change: nothing asked.
    script.dialog("frmCadContratosRsgDet", [](QDialog *d) {
        controle<QTabWidget>(d, "bokResseguros")->setCurrentWidget(controle<QWidget>(d, "tabParticipacao"));
        // Moving to another cell refreshes the boxes below but is no change, so no message is
        // queued for this close.
        controle<TKervoStringGrid>(d, "grdParticipacao")->setCurrentCell(1, 2);
        d->close();
        QVERIFY(!d->isVisible());
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// The two rows differ in how the box is answered: by the script at once, or as a real message box
// whose own event loop runs while the cell is still handing in its text.
void TstCadContratosRsg::participacaoLongaRecusada_data()
{
    QTest::addColumn<bool>("caixaReal");   // the box of the desktop, with its own event loop
    QTest::newRow("caixa do roteiro") << false;
    QTest::newRow("caixa real") << true;
}

// 23 digits typed into a cell and Tab: refused with the field's size, the
// cell keeps its value, nothing is stored, and the editor survives the box.
void TstCadContratosRsg::participacaoLongaRecusada()
{
    QFETCH(bool, caixaReal);
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    const QString longo = "12345678901234567890123";
    const QString recusa = "O valor '" + longo + "' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula.";
    QStringList caixas;
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [&](QDialog *d) {
        QLineEdit *editor = EditaCelula(PaginaParticipacao(d));
        QVERIFY(editor);
        auto *grade = controle<TKervoStringGrid>(d, "grdParticipacao");
        editor->selectAll();
        QTest::keyClicks(editor, longo);
        vek::ui::DialogBackend *roteiro = nullptr;
        QTimer responde;
        if (caixaReal) {
            // Setting a null backend brings up the real message box. The previous backend is
            // returned and kept, to be put back afterwards.
            roteiro = vek::ui::setDialogBackend(nullptr);
            connect(&responde, &QTimer::timeout, [&] {
                // A real box holds up the key press that raised it, so it has to be answered from
                // a timer. Until it appears the active modal widget may be the contract editor,
                // which the cast rejects.
                if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    caixas << caixa->text();
                    caixa->buttons().first()->click();
                }
            });
            responde.start(10);
        }
        QTest::keyClick(editor, Qt::Key_Tab);
        if (caixaReal) {
            // The timer stops and the script returns before the post, so that later boxes are the
            // script's again. The comparison also demands that the refusal came up exactly once.
            responde.stop();
            vek::ui::setDialogBackend(roteiro);
            QCOMPARE(caixas, QStringList{recusa});
        }
        QCOMPARE(grade->Cells(1, 1), QString("40,00"));
        QCOMPARE(controle<QLineEdit>(d, "txtParticipacao")->text(), QString("40,00"));
        // Handing in the editor again after the refusal must find 40,00 and raise nothing, since
        // no second box is queued.
        grade->ConfirmaEditor();
        Posta(d);
    });
    // In the other row the message box is real and its text is collected in caixas, so the script
    // must not wait for it.
    if (!caixaReal)
        script.message(MessageType::Error, recusa);
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT rrsParticipacao FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1 "
                                          "AND rsgID = 2 AND ramCodigo = '14'").toDouble(),
             40.0);
}

// 20 digits typed into "Participação:" and Tab, under a desktop: refused,
// they stay in the box and the focus comes back to it; the green tick then
// refuses them as Tab did: the box again, the editor open with the focus back
// in the box, nothing stored.
void TstCadContratosRsg::tiqueRecusaACaixa()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    const QString longo = "12345678901234567890";
    const QString recusa = "O valor '" + longo + "' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula.";
    RoteiroDaArea script;
    script.dialog("frmCadContratosRsgDet", [&](QDialog *d) {
        QVERIFY(PaginaParticipacao(d));
        auto *valor = controle<TKERVOFloatEdit>(d, "txtParticipacao");
        QCOMPARE(valor->text(), QString("40,00"));
        typeInto(valor, longo);
        QTest::keyClick(valor, Qt::Key_Tab);
        // The box closes before its window is active again, so returning the focus is still
        // pending at this point. The test waits for that to end before it looks at who holds the
        // focus.
        QTRY_VERIFY(!vek::ui::focusReturning());
        QTRY_VERIFY(valor->hasFocus());
        QCOMPARE(valor->text(), longo);
        vek::test::userActs();
        Posta(d);
        QVERIFY(d->isVisible());
        QTRY_VERIFY(!vek::ui::focusReturning());
        QTRY_VERIFY(valor->hasFocus());
        QCOMPARE(valor->text(), longo);
        QCOMPARE(valor->selectedText(), longo);
        // The refused digits are still in the box, so the editor is left through Cancel, which
        // asks nothing.
        static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbCancel)->click();
    });
    // The same refusal twice: once for leaving the box with Tab and once for the tick.
    script.message(MessageType::Error, recusa).message(MessageType::Error, recusa);
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(participacoes(), QString("1/14=60.0 1/31=70.0 2/14=40.0 2/31=30.0"));
}

// Contract -2 has a global cover. Confirming the change to a cover by lines deletes its
// participations at once, outside the edit that Cancel undoes. Afterwards the participations are
// gone while the contract still reads 'G'.
void TstCadContratosRsg::mudancaDeCoberturaFicaAposCancelar()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -2));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [](QDialog *d) {
        // The first click is answered with Cancel, so the choice has to jump back to global; only
        // then can the second click raise the question again.
        controle<QRadioButton>(d, "rdbPorRamos")->click();     // Cancel: still global
        QVERIFY(controle<QRadioButton>(d, "rdbGlobal")->isChecked());
        controle<QRadioButton>(d, "rdbPorRamos")->click();     // OK: the participations go at once
        auto *paginas = controle<QTabWidget>(d, "bokResseguros");
        QVERIFY(paginas->isTabVisible(paginas->indexOf(controle<QWidget>(d, "tabRamos"))));
        QVERIFY(!paginas->isTabVisible(paginas->indexOf(controle<QWidget>(d, "tabParticipacao"))));
        static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbCancel)->click();
    });
    const QString pergunta = "As informações de Participação serão removidas. Confirma mudança da cobertura para parcial?";
    script.message(MessageType::Confirmation, pergunta, Answer::Cancel)
        .message(MessageType::Confirmation, pergunta, Answer::Ok);
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE crsID = -2"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguro WHERE crsID = -2 AND crsRamosCobertura = 'G'"), 1);
}

// Unticking the contract's transfer box removes its transfers on saving, although the row in the
// transfer grid was still ticked.
void TstCadContratosRsg::transferenciasDesmarcadas()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [](QDialog *d) {
        auto *transferencias = controle<TKERVODBCtrlGridVEKTipo5>(d, "grpTransferencias");
        QCOMPARE(transferencias->RowCount(), 1);               // -3, cancelled; never the contract itself
        QVERIFY(transferencias->IsChecked(0));
        QCOMPARE(transferencias->Edit(0)->text(), QString("150.000,00"));
        controle<QCheckBox>(d, "chkTransferencia")->click();
        // isVisibleTo asks whether the pages themselves are hidden within the editor, so the
        // result does not depend on the editor being on screen.
        QVERIFY(!controle<QWidget>(d, "bokTransferencias")->isVisibleTo(d));
        Posta(d);
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("SELECT COUNT(*) FROM TransferenciasContratosResseguro"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguro WHERE crsID = -1 AND crsTransferencia = 0"), 1);
}

// Moving to the next contract inside the open editor has to reload the ticks and the cover too,
// not only the bound fields. The editor is opened for viewing and left without a question.
void TstCadContratosRsg::navegacaoRecarregaAsPaginas()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [](QDialog *d) {
        auto *cias = controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras");
        // Joins the keys of the ticked rows in grid order, so one comparison checks both which
        // companies are ticked and how they are sorted.
        auto marcadas = [cias] {
            QStringList m;
            for (int i = 0; i < cias->RowCount(); ++i)
                if (cias->IsChecked(i))
                    m << cias->GetKey(i).toString();
            return m.join(',');
        };
        QCOMPARE(marcadas(), QString("2,1"));   // by kind, then name: A before L
        QVERIFY(!controle<QComboBox>(d, "cmbTipContrato")->isEnabled());
        static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbNext)->click();
        // The next contract is a global one with companies 2 and 4; a leftover tick on company 1
        // would show here.
        QCOMPARE(marcadas(), QString("2,4"));
        QVERIFY(controle<QRadioButton>(d, "rdbGlobal")->isChecked());
        static_cast<TfrmNovoModelCadDetalhe *>(d)->btnSair->click();
    });
    frm->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// A save that fails partway must leave the contract, its companies and its participations as they
// were, and the editor ready for another attempt.
void TstCadContratosRsg::falhaAoGravarNaoMudaOContrato()
{
    TfrmCadContratosRsg *frm = abre(QStringLiteral("05432"), [](vek::test::TestDb &db) {
        // Makes the database refuse any insert of a participation, so the save fails on that table
        // while the number and the companies have changed as well.
        db.exec("CREATE TRIGGER falha BEFORE INSERT ON ContrRsgResseguradRamosSeguros "
                "BEGIN SELECT RAISE(ABORT, 'falha'); END;");
    });
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    // One text for the three tables: number, companies and participations. After the successful
    // save it is OUTRO|3|4, since the added company brings no participation with it.
    const QString estado = "SELECT (SELECT crsNumero FROM ContratosResseguro WHERE crsID = -1) || '|' || "
                           "(SELECT COUNT(*) FROM ContratosResseguroResseguradoras WHERE crsID = -1) || '|' || "
                           "(SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1)";
    const QString antes = fx->db().connection().scalar(estado).toString();
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [&](QDialog *d) {
        typeInto(controle<vek::data::DBEdit>(d, "txtNumero"), "OUTRO");
        auto *cias = controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras");
        cias->CheckBox(LinhaDe(cias, "Nordic"))->click();
        Posta(d);
        // Nothing stored, the editor open as typed, Post still offered.
        QVERIFY(d->isVisible());
        QCOMPARE(fx->db().connection().scalar(estado).toString(), antes);
        QCOMPARE(controle<vek::data::DBEdit>(d, "txtNumero")->text(), QString("OUTRO"));
        QVERIFY(cias->IsChecked(LinhaDe(cias, "Nordic")));
        QVERIFY(static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->isEnabled());
        // The dataset has to remain in Edit, or the second post would have nothing left to save.
        QCOMPARE(frm->sqlCadastro->state(), vek::data::DataSetState::Edit);
        // The cause gone, the same typing is stored.
        fx->db().exec("DROP TRIGGER falha");
        Posta(d);
        static_cast<TfrmNovoModelCadDetalhe *>(d)->btnSair->click();
    });
    // The user gets a general text, not the trigger's own 'falha'. One box is queued, so the
    // second post has to pass in silence.
    script.message(MessageType::Error, "A base de dados recusou a operação.");
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar(estado).toString(), QString("OUTRO|3|4"));
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    QCOMPARE(frm->sqlCadastro->fieldByName("crsNumero").asString(), QString("OUTRO"));
}

// The editor opens on the contract's number, selected: what is typed replaces it.
void TstCadContratosRsg::abreComONumeroSelecionado()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -3));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [](QDialog *d) {
        // QApplication::focusWidget() returns a widget only while its window is active, so the
        // activation has to be waited for first.
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        auto *numero = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(numero);
        QCOMPARE(numero->text(), QString("QP-2009/07"));
        QCOMPARE(numero->selectedText(), QString("QP-2009/07"));
        QTest::keyClicks(numero, "X");
        QCOMPARE(numero->text(), QString("X"));
    });
    // The lambda leaves the editor open with a changed number, so closing it asks; "No" drops the
    // X.
    script.message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Closed with a date it refuses in the focused field, the editor shows that
// refusal alone and stays, the date selected; corrected, the close asks and
// "Sim" stores it.
void TstCadContratosRsg::fecharComDataInvalida()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -3));
    DialogScript script;
    script.dialog("frmCadContratosRsgDet", [&script](QDialog *d) {
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        auto *inicio = controle<vek::data::DBDateEdit>(d, "txtInicioVigencia");
        auto *paginas = d->findChild<QTabWidget *>();
        // Brings forward the page that contains the date field, whichever one that is, because a
        // field on a hidden page cannot take the focus.
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->widget(i)->isAncestorOf(inicio))
                paginas->setCurrentIndex(i);
        QVERIFY(inicio->isVisible());
        inicio->setFocus();
        inicio->selectAll();
        // Only the digits are typed and the field shows them as 31/02/2010, a day that does not
        // exist.
        QTest::keyClicks(inicio, "31022010");
        d->close();
        // Checked in the middle of the dialog: the refusal is the only message queued so far, so
        // the close has raised it and no question about saving.
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(d->isVisible());
        QTRY_VERIFY(!vek::ui::focusReturning());
        // Asked of the dialog and not of the application, so the answer does not depend on the
        // window being active; it is activated again below, before the typing.
        QCOMPARE(d->focusWidget(), inicio);
        QCOMPARE(inicio->selectedText(), QString("31/02/2010"));
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTest::keyClicks(inicio, "01032010");
        // Queued only now: had it been in the script from the start, the finished() check above
        // could not have held.
        script.message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::Yes);
        d->close();
        QVERIFY(!d->isVisible());
    });
    script.onScreen().message(MessageType::Error, "'31/02/2010' não é uma data válida");
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The contract is looked up together with its month, and the date typed as 01032010 has to be
    // stored as 2010-03-01.
    QCOMPARE(fx->db().connection().scalar("SELECT crsInicioVigenciaCobertura FROM ContratosResseguro WHERE crsID = -3 "
                                          "AND mrfMesAno = '2010-05-01'").toString(),
             QString("2010-03-01"));
}

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TstCadContratosRsg)
#include "tst_cadcontratosrsg.moc"
