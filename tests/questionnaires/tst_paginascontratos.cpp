// The reinsurance pages on the quarterly questionnaire window, offscreen,
// from the menu on the sample company in September 2004 (contract -41 in
// August and September, -42 in September, one arbitration of -41 with one
// reinsurer): accepted contracts under "25" and arbitrations under "31"
// through their dialogs, with what a cancel, a refused confirmation and a
// change of contract leave stored.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "questionnaires/Questionario.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// A third contract of September with -42's number.
const char *const MesmoNumero = "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero) "
                                "VALUES ('05432', '2004-09-01', -43, 'AC-2004/09');";

// Both dialogs give this same text when confirmed without a contract.
const char *const SemContrato = "É necessário informar o número do contrato!";

// Chooses a contract in a dialog's list by its position, as a user would.
void Escolhe(QDialog *d, const char *lista, int linha)
{
    auto *c = controle<vek::data::DBLookupComboBox>(d, lista);
    // QVERIFY returns from Escolhe alone: the failure is recorded, but the caller goes on.
    QVERIFY(linha < c->count());
    c->setCurrentIndex(linha);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted by
    // hand; without it, whatever the dialog hangs on that signal would not run.
    emit c->activated(linha);
}

} // namespace

class TestPaginasContratos : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function, also after one that failed halfway, so the
    // next test starts without the old window.
    void cleanup();
    void contratosAssumidos();
    void arbitragens();
    void trocaDeContrato();

private:
    // Owns the main window and the database; f only points to the questionnaire window opened from
    // it.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TfrmQuestionario *f = nullptr;
    // Builds the sample in September 2004, with "extra" as SQL added to it, opens the
    // questionnaire by its menu item and takes the window from the global frmQuestionario. It must
    // run before valor, conta, celula or clica, which use fx or f.
    void abre(const QString &questao, const QString &extra = {})
    {
        fx = vek::test::MainWindowFixture::withSample("05432", QDate(2004, 9, 1), extra);
        fx->principal().ItemMenu("mnuQTSeg")->trigger();
        f = frmQuestionario;
        // A failure here leaves abre but not the test that called it.
        QVERIFY(f);
        f->SelecionaQuestaoMenu(questao);
    }
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    // Counts rows of company 05432 in the third quarter of 2004, the one that holds September.
    // "onde" is pasted in as SQL, so "1" counts every row of that quarter.
    int conta(const QString &tabela, const QString &onde)
    {
        return valor(QString("SELECT COUNT(*) FROM %1 WHERE entCodigo = '05432' AND dtrTrimestre = 20043 AND %2")
                         .arg(tabela, onde))
            .toInt();
    }
    // Column first, then row; row 0 holds the captions.
    QString celula(int c, int r) { return controle<TKervoStringGrid>(f, "grdQ25")->Cells(c, r); }
    // As the user clicks: each click a new action, told again of the same refusal.
    void clica(const char *botao) { QTest::mouseClick(controle<QPushButton>(f, botao), Qt::LeftButton); }
};

void TestPaginasContratos::cleanup()
{
    // The window goes with the fixture, so f must be cleared too or it would dangle.
    fx.reset();
    f = nullptr;
}

// One stored state runs through the whole test: contracts -41, -43 and -42 are included, -42 is
// deleted, and -43 is then moved to -42. Steps cannot be reordered without changing the positions
// and counts expected later.
void TestPaginasContratos::contratosAssumidos()
{
    abre("25", MesmoNumero);
    QCOMPARE(f->PaginaMostrada(), QString("Q25"));
    auto *grade = controle<TKervoStringGrid>(f, "grdQ25");
    auto *editar = controle<QPushButton>(f, "btnEditarContrato");
    auto *excluir = controle<QPushButton>(f, "btnExcluirContrato");
    // No contract: one empty row, nothing to edit or delete.
    QCOMPARE(grade->RowCount(), 2);
    QCOMPARE(celula(0, 0), QString("Número do Contrato"));
    QCOMPARE(celula(0, 1), QString());
    QVERIFY(!editar->isEnabled());
    QVERIFY(!excluir->isEnabled());

    // A cancelled include stores nothing.
    {
        // The expected dialogs are laid down before the click, since the dialog is open and
        // answered while the click is still running. finished() then tells whether every expected
        // step came, and pending() names what did not.
        DialogScript script;
        script.dialog("frmdlgInsContratoResseguro", [](QDialog *d) {
            Escolhe(d, "cmbContrato", 0);
            controle<QPushButton>(d, "btnCancel")->click();
        });
        clica("btnIncluirContrato");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(conta("TrimContratosResseguros", "1"), 0);

    // "Confirma" without a contract stays; the contract of two months is offered once.
    {
        DialogScript script;
        // The error comes up while the dialog's step is still running, at its first btnOk, so the
        // message is listed after the dialog that causes it.
        script
            .dialog("frmdlgInsContratoResseguro",
                    [](QDialog *d) {
                        QCOMPARE(d->windowTitle(), QString("Insira o Contrato"));
                        // -41 exists in August and September but appears once. The two equal
                        // entries are different contracts, -43 and -42, which share a number.
                        QCOMPARE(vek::test::itensCombo(controle<QComboBox>(d, "cmbContrato")),
                                 QStringList({"AC-2004/08", "AC-2004/09", "AC-2004/09"}));
                        controle<QPushButton>(d, "btnOk")->click();
                        // The refused confirmation must leave the dialog open, or the choice below
                        // would have nothing to act on.
                        QVERIFY(d->isVisible());
                        Escolhe(d, "cmbContrato", 0);
                        controle<QPlainTextEdit>(d, "txtJust")->setPlainText("aceito em agosto");
                        controle<QPushButton>(d, "btnOk")->click();
                    })
            .message(MessageType::Error, SemContrato);
        clica("btnIncluirContrato");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(celula(0, 1), QString("AC-2004/08"));
    QCOMPARE(celula(1, 1), QString("aceito em agosto"));
    // The grid shows the number, but the row is stored under the question and crsID.
    QCOMPARE(conta("TrimContratosResseguros", "qstCodigo = '25' AND crsID = -41"), 1);

    // Both contracts of one number, by crsID: -43 before -42.
    for (int i = 0; i < 2; ++i) {
        DialogScript script;
        script.dialog("frmdlgInsContratoResseguro", [](QDialog *d) {
            // Position 0 both times: a contract already listed is no longer offered, so the first
            // round takes -43 and the second finds -42 in its place.
            Escolhe(d, "cmbContrato", 0);
            controle<QPushButton>(d, "btnOk")->click();
        });
        clica("btnIncluirContrato");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The caption row and three contracts.
    QCOMPARE(grade->RowCount(), 4);
    QCOMPARE(celula(0, 2), QString("AC-2004/09"));
    QCOMPARE(celula(0, 3), QString("AC-2004/09"));

    // With every contract listed, an edit offers the row's own, chosen:
    // confirmed untouched, it keeps the row as it was.
    grade->setCurrentCell(3, 0);
    QVERIFY(editar->isEnabled());
    // A snapshot of ids and justifications. The ifnull matters: joining with NULL gives NULL,
    // which group_concat skips, so a row without justification would vanish from the comparison.
    const QString antes = valor("SELECT group_concat(crsID || ':' || ifnull(tcrJustificativa, ''), ';') "
                                "FROM TrimContratosResseguros").toString();
    {
        DialogScript script;
        script.dialog("frmdlgInsContratoResseguro", [](QDialog *d) {
            QCOMPARE(d->windowTitle(), QString("Altere o Contrato"));
            auto *lista = controle<QComboBox>(d, "cmbContrato");
            // The other contracts are taken by their own rows, so the edited row's contract is the
            // single one left to offer.
            QCOMPARE(vek::test::itensCombo(lista), QStringList({"AC-2004/09"}));
            QCOMPARE(lista->currentIndex(), 0);
            controle<QPushButton>(d, "btnOk")->click();
        });
        clica("btnEditarContrato");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor("SELECT group_concat(crsID || ':' || ifnull(tcrJustificativa, ''), ';') "
                   "FROM TrimContratosResseguros").toString(),
             antes);
    QCOMPARE(grade->RowCount(), 4);

    // Deleting the row of -42 (the last) leaves -43 and its number.
    {
        DialogScript script;
        // The deletion acts on the current row, still row 3 after the edit.
        script.message(MessageType::Confirmation, "Deseja mesmo excluir esse registro?", Answer::Yes);
        clica("btnExcluirContrato");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Checked by crsID, as the number could not tell the two rows apart: deleting by number would
    // have taken both.
    QCOMPARE(conta("TrimContratosResseguros", "crsID = -42"), 0);
    QCOMPARE(conta("TrimContratosResseguros", "crsID = -43"), 1);
    QCOMPARE(grade->RowCount(), 3);

    // Editing -43 (row 2) moves it to -42 with the new justification.
    grade->setCurrentCell(2, 0);
    {
        DialogScript script;
        script.dialog("frmdlgInsContratoResseguro", [](QDialog *d) {
            // -43 was included without a justification, and a NULL or empty one opens as empty
            // text.
            QCOMPARE(controle<QPlainTextEdit>(d, "txtJust")->toPlainText(), QString());
            // The row's own contract -43 and the -42 set free by the deletion, alike on screen and
            // in crsID order, so position 1 is -42.
            QCOMPARE(vek::test::itensCombo(controle<QComboBox>(d, "cmbContrato")),
                     QStringList({"AC-2004/09", "AC-2004/09"}));
            Escolhe(d, "cmbContrato", 1);
            controle<QPlainTextEdit>(d, "txtJust")->setPlainText("renumerado");
            controle<QPushButton>(d, "btnOk")->click();
        });
        clica("btnEditarContrato");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor("SELECT tcrJustificativa FROM TrimContratosResseguros WHERE crsID = -42").toString(),
             QString("renumerado"));
    // The edit changes the contract of the same row; it does not add a second one.
    QCOMPARE(conta("TrimContratosResseguros", "crsID = -43"), 0);
    QCOMPARE(conta("TrimContratosResseguros", "crsID = -41"), 1);

    // "30" takes the same contracts independently.
    f->SelecionaQuestaoMenu("30");
    // Questions 25 and 30 share this page, so the grid has to be reloaded for the question chosen:
    // it is empty again.
    QCOMPARE(f->PaginaMostrada(), QString("Q25"));
    QCOMPARE(celula(0, 1), QString());
    {
        DialogScript script;
        script.dialog("frmdlgInsContratoResseguro", [](QDialog *d) {
            // Question 25 still holds two of these contracts, and all three are offered: a
            // contract is taken within its own question.
            QCOMPARE(controle<QComboBox>(d, "cmbContrato")->count(), 3);
            controle<QPushButton>(d, "btnCancel")->click();
        });
        clica("btnIncluirContrato");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
}

void TestPaginasContratos::arbitragens()
{
    // The trigger makes the database itself refuse an amount of 666, which gives a failure after
    // the dialog's own checks have passed.
    abre("31", "CREATE TRIGGER Recusa BEFORE INSERT ON TrimArbitragensResseguro WHEN NEW.tarMontante = 666 "
               "BEGIN SELECT RAISE(ABORT, 'recusada'); END;");
    QCOMPARE(f->PaginaMostrada(), QString("Q31"));
    vek::data::DataSet *lista = controle<vek::data::DataSet>(f, "sqlArbitragemResseguros");
    auto *grade = controle<TKERVODBGrid>(f, "grdQ31");
    QCOMPARE(lista->recordCount(), 1);
    QCOMPARE(grade->model()->index(0, 0).data().toString(), QString("AC-2004/08"));
    // The amount is shown with points between thousands and two decimals, although it is stored as
    // 150000.
    QCOMPARE(grade->model()->index(0, 2).data().toString(), QString("150.000,00"));
    QCOMPARE(grade->model()->index(0, 3).data().toString(), QString("Resseguradora Nacional S.A."));
    QVERIFY(controle<QPushButton>(f, "btnExcluiContratoArbitragem")->isEnabled());

    // An edit shows the row's own contract chosen, with its reinsurer;
    // confirmed untouched, it keeps the row as it was.
    {
        DialogScript script;
        script.dialog("frmdlgInsereArbitragem", [](QDialog *d) {
            auto *contrato = controle<QComboBox>(d, "cmbContratoArbitragem");
            // The row's own contract joins the free ones in an edit; an include offers the free
            // ones alone.
            QCOMPARE(vek::test::itensCombo(contrato), QStringList({"AC-2004/08", "AC-2004/09"}));
            QCOMPARE(contrato->currentText(), QString("AC-2004/08"));
            QVERIFY(controle<QLineEdit>(d, "txtMontante")->isEnabled());
            auto *r = controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras");
            QVERIFY(r->isEnabled());
            QCOMPARE(r->RowCount(), 2);
            // Row 1 is the reinsurer stored for -41. The grid lists every reinsurer that can be
            // chosen, and the ticks say which are involved.
            QVERIFY(!r->IsChecked(0) && r->IsChecked(1));
            controle<QPushButton>(d, "btnConfirma")->click();
        });
        controle<QPushButton>(f, "btnEditaContratoArbitragem")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(conta("TrimArbitragensResseguro", "crsID = -41 AND tarInicio = '2004-08-16' AND tarMontante = 150000"), 1);
    // Confirming must neither drop the reinsurer nor store it twice.
    QCOMPARE(valor("SELECT group_concat(rsgID) FROM TrimArbitragensResseguroResseguradoras WHERE crsID = -41")
                 .toString(),
             QString("1"));

    // A cancelled include leaves no row; nothing can be typed before a contract is chosen.
    {
        DialogScript script;
        script
            .dialog("frmdlgInsereArbitragem",
                    [](QDialog *d) {
                        QVERIFY(controle<QLineEdit>(d, "txtInicio")->isReadOnly());
                        QVERIFY(!controle<QLineEdit>(d, "txtMontante")->isEnabled());
                        QVERIFY(!controle<QWidget>(d, "grpResseguradoras")->isEnabled());
                        // -41 already has its arbitration, so -42 is what remains.
                        QCOMPARE(vek::test::itensCombo(controle<QComboBox>(d, "cmbContratoArbitragem")),
                                 QStringList({"AC-2004/09"}));
                        // Refused for want of a contract, with the error listed after the dialog;
                        // the dialog stays open for the steps below.
                        controle<QPushButton>(d, "btnConfirma")->click();
                        Escolhe(d, "cmbContratoArbitragem", 0);
                        QVERIFY(!controle<QLineEdit>(d, "txtInicio")->isReadOnly());
                        QVERIFY(controle<QLineEdit>(d, "txtMontante")->isEnabled());
                        auto *r = controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras");
                        QVERIFY(r->isEnabled());
                        QCOMPARE(r->RowCount(), 2);
                        QCOMPARE(r->RowCaption(0), QString("Atlântica Resseguros S.A."));
                        // Ticked before the cancel on purpose: the count for -42 further down
                        // shows that the tick was not stored either.
                        r->CheckBox(0)->click();
                        controle<QPushButton>(d, "btnCancela")->click();
                    })
            .message(MessageType::Error, SemContrato);
        controle<QPushButton>(f, "btnIncluiContratoArbitragem")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(lista->recordCount(), 1);
    // The dialog works on the list's own data set, so a cancel has to end the insert; left open,
    // it would carry over into the next action.
    QVERIFY(!lista->isEditing());
    // Off again once the include is over, whether cancelled or, as checked later, confirmed.
    QVERIFY(!f->PermiteInclusao);
    QCOMPARE(conta("TrimArbitragensResseguro", "1"), 1);
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimArbitragensResseguroResseguradoras WHERE crsID = -42").toInt(), 0);

    // The include, with a date, an amount and two reinsurers; the first try
    // is refused as its row is stored, and nothing of it stays.
    const auto inclui = [&](const QString &montante) {
        DialogScript script;
        script.dialog("frmdlgInsereArbitragem", [montante](QDialog *d) {
            Escolhe(d, "cmbContratoArbitragem", 0);
            // The digits alone are typed, as the edit brings its own separators: 01092004 becomes
            // 01/09/2004, stored as 2004-09-01.
            vek::test::typeInto(controle<QLineEdit>(d, "txtInicio"), "01092004");
            vek::test::typeInto(controle<QLineEdit>(d, "txtMontante"), montante);
            auto *r = controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras");
            r->CheckBox(0)->click();
            r->CheckBox(1)->click();
            controle<QPushButton>(d, "btnConfirma")->click();
        });
        // The amount refused by the trigger is the one that brings an error message.
        if (montante == "666")
            script.message(MessageType::Error, "");
        controle<QPushButton>(f, "btnIncluiContratoArbitragem")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    };
    inclui("666");
    QCOMPARE(conta("TrimArbitragensResseguro", "crsID = -42"), 0);
    // The two ticked reinsurers must not outlive the arbitration that could not be stored.
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimArbitragensResseguroResseguradoras WHERE crsID = -42").toInt(), 0);
    QVERIFY(!lista->isEditing());
    QCOMPARE(lista->recordCount(), 1);
    // The same contract can be included now, so the refused try did not leave it marked as taken.
    // The comma is the decimal sign: 2500,50 is stored as 2500.5.
    inclui("2500,50");
    QCOMPARE(valor("SELECT tarMontante FROM TrimArbitragensResseguro WHERE crsID = -42").toDouble(), 2500.5);
    QCOMPARE(valor("SELECT tarInicio FROM TrimArbitragensResseguro WHERE crsID = -42").toString(), QString("2004-09-01"));
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimArbitragensResseguroResseguradoras WHERE entCodigo = '05432' "
                   "AND qstCodigo = '31' AND dtrTrimestre = 20043 AND crsID = -42")
                 .toInt(),
             2);
    QCOMPARE(lista->recordCount(), 2);
    // Also makes -42 the current row, which is the one the deletion below acts on.
    QVERIFY(lista->locate("crsID", -42));
    // With two reinsurers the list shows "Parte"; a single one is shown by name.
    QCOMPARE(lista->fieldByName("Envolvidos").asString(), QString("Parte"));
    QVERIFY(!f->PermiteInclusao);

    // "Excluir" takes the arbitration's reinsurers with it.
    {
        DialogScript script;
        script.message(MessageType::Confirmation, "Deseja mesmo excluir esse contrato?", Answer::Yes);
        controle<QPushButton>(f, "btnExcluiContratoArbitragem")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(conta("TrimArbitragensResseguro", "crsID = -42"), 0);
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimArbitragensResseguroResseguradoras WHERE crsID = -42").toInt(), 0);
    // The reinsurer of the other arbitration stays: the deletion goes by contract.
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimArbitragensResseguroResseguradoras WHERE crsID = -41").toInt(), 1);
}

void TestPaginasContratos::trocaDeContrato()
{
    // The third contract gives the list three positions: 0 is -41, the row's own, 1 is -43 and 2
    // is -42.
    abre("31", MesmoNumero);
    vek::data::DataSet *lista = controle<vek::data::DataSet>(f, "sqlArbitragemResseguros");
    QVERIFY(lista->locate("crsID", -41));
    const auto resseguradoras = [&](int crsID) {
        // Read from the database, since a dialog may show ticks that are not stored yet.
        return valor(QString("SELECT COUNT(*) FROM TrimArbitragensResseguroResseguradoras WHERE crsID = %1").arg(crsID))
            .toInt();
    };
    const char *const Perdidas = "As resseguradoras envolvidas serão perdidas! Confirma mudança do contrato?";

    // "Sim" to the change, then "Cancela": the reinsurers stay.
    // "Não": the row's own contract comes back, as the edit opened.
    for (const Answer resposta : {Answer::Yes, Answer::No}) {
        DialogScript script;
        script
            .dialog("frmdlgInsereArbitragem",
                    [resposta](QDialog *d) {
                        // Choosing another contract raises the confirmation at once, inside this
                        // call; when it returns, the answer has already taken effect.
                        Escolhe(d, "cmbContratoArbitragem", 1);
                        if (resposta == Answer::No) {
                            QCOMPARE(controle<QComboBox>(d, "cmbContratoArbitragem")->currentText(),
                                     QString("AC-2004/08"));
                            // After the refusal the dialog is still usable, not back in the locked
                            // state it has without a contract.
                            QVERIFY(controle<QLineEdit>(d, "txtMontante")->isEnabled());
                        }
                        controle<QPushButton>(d, "btnCancela")->click();
                    })
            .message(MessageType::Confirmation, Perdidas, resposta);
        controle<QPushButton>(f, "btnEditaContratoArbitragem")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // Agreeing to lose the reinsurers is not final: the stored ones go with "Confirma", so a
        // cancel keeps them.
        QCOMPARE(resseguradoras(-41), 1);
        QCOMPARE(conta("TrimArbitragensResseguro", "crsID = -41"), 1);
        QVERIFY(!lista->isEditing());
    }

    // "Sim" and "Confirma": the row moves to the new contract with its new
    // reinsurer, the old contract's reinsurers go.
    QVERIFY(lista->locate("crsID", -41));
    {
        DialogScript script;
        script
            .dialog("frmdlgInsereArbitragem",
                    [](QDialog *d) {
                        Escolhe(d, "cmbContratoArbitragem", 2);
                        auto *r = controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras");
                        // The reinsurer ticked for -41 is not carried over to the new contract.
                        QVERIFY(!r->IsChecked(0) && !r->IsChecked(1));
                        // The same reinsurer is ticked again, so its row under -42 comes from this
                        // click and not from the old contract.
                        r->CheckBox(1)->click();
                        controle<QPushButton>(d, "btnConfirma")->click();
                    })
            .message(MessageType::Confirmation, Perdidas, Answer::Yes);
        controle<QPushButton>(f, "btnEditaContratoArbitragem")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(conta("TrimArbitragensResseguro", "crsID = -41"), 0);
    QCOMPARE(resseguradoras(-41), 0);
    // One scalar is enough, as the row of -41 was just shown to be gone. Position 2 led to -42
    // although -43 has the same number.
    QCOMPARE(valor("SELECT crsID FROM TrimArbitragensResseguro WHERE qstCodigo = '31'").toInt(), -42);
    // The amount belongs to the arbitration, not to the contract, so the change keeps it.
    QCOMPARE(valor("SELECT tarMontante FROM TrimArbitragensResseguro WHERE crsID = -42").toDouble(), 150000.0);
    QCOMPARE(valor("SELECT rsgID FROM TrimArbitragensResseguroResseguradoras WHERE crsID = -42").toInt(), 1);
    QVERIFY(lista->locate("crsID", -42));
    QCOMPARE(lista->fieldByName("Envolvidos").asString(), QString("Resseguradora Nacional S.A."));
}

QTEST_MAIN(TestPaginasContratos)
#include "tst_paginascontratos.moc"
