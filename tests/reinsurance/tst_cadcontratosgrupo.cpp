// The contract register by reinsurance group as a user drives it, offscreen,
// from the main menu, on the sample's local reinsurer 30015 (January 2009:
// groups 01 and 02 operated, -1 accepted by group, -2 a ceded global cover).

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "reinsurance/AmostraResseguro.h"
#include "reinsurance/CadContratosRsg.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The month abre() uses by default; two of the sample's groups are operated in it.
const QDate Jan2009(2009, 1, 1);
const QDate Dez2008(2008, 12, 1);

// Saves the detail dialog through its navigator's post button, as a user would. The cast is
// unchecked, so d must be a TfrmNovoModelCadDetalhe.
void Posta(QDialog *d)
{
    static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
}

} // namespace

// Each test opens its own main window through abre() and drives the register from there; the
// results are then read from the list or straight from the tables.
class TstCadContratosGrupo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fx.reset(); }
    void localPropoeAceiteGlobalSemMaxima();
    void dezembroAbreComTodosOsGruposJaneiroRecusa();
    void exclusaoPelaLista();

private:
    // Returns null when the menu item opened no such window. The form belongs to the main window
    // in fx, so the pointer is good until the next abre() or cleanup().
    TfrmCadContratosRsg *abre(QDate mes = Jan2009, const QString &fixture = {});
    // Queries the database of the current fixture, so abre() must have run first.
    int conta(const QString &sql) { return fx->db().connection().scalar(sql).toInt(); }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

TfrmCadContratosRsg *TstCadContratosGrupo::abre(QDate mes, const QString &fixture)
{
    // Without this, the assignment below would build the new main window while the old one still
    // existed.
    fx.reset();
    fx = vek::test::AmostraEm("30015", mes, [&](vek::test::TestDb &db) {
        if (!fixture.isEmpty())
            db.exec(fixture);
    });
    // The object name is part of the search, so a form of the same class under another name does
    // not count.
    return vek::test::AbrePeloMenu<TfrmCadContratosRsg>(*fx, "ContratodeResseguro1", "frmCadContratosRsgR");
}

void TstCadContratosGrupo::localPropoeAceiteGlobalSemMaxima()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm);
    QCOMPARE(frm->fraFiltroCadastro->QuadrosValidar, QString("334"));
    vek::data::DataSet *lista = frm->sqlCadastro;
    QCOMPARE(lista->recordCount(), 2);
    // Moves the list to contract -1; the field checks below read whichever record is current.
    QVERIFY(lista->locate("crsID", -1));
    QCOMPARE(lista->fieldByName("TipoCont").asString(), QString("Aceite"));
    QCOMPARE(lista->fieldByName("CoberturaRamos").asString(), QString("cobertura por Grupos"));
    QCOMPARE(lista->fieldByName("RamoRetMax").asString(), QString("Pessoas"));

    // The script is filled before the click on the insert button, because the dialog and the
    // question after it are answered while that click is being handled.
    DialogScript script;
    script.dialog("frmCadContratosRsgRDet", [](QDialog *d) {
        // A local reinsurer's new contract is proposed as accepted; the user may switch it.
        auto *tipo = controle<QComboBox>(d, "cmbTipContrato");
        QCOMPARE(tipo->currentText(), QString("Aceite"));
        QVERIFY(tipo->isEnabled());
        auto *grupos = controle<TKERVODBCtrlGridVEKTipo5>(d, "grpRamosSelecionados");
        QCOMPARE(grupos->RowCount(), 2);   // those operated in the month
        QVERIFY(grupos->RowCaption(0).contains("Patrimonial"));
        typeInto(controle<vek::data::DBEdit>(d, "txtNumero"), "AC-NOVO");
        controle<vek::data::DBRadioGroup>(d, "grpOperacao")->setItemIndex(0);
        auto *moeda = controle<vek::data::DBLookupComboBox>(d, "cmbMoedaContrato");
        vek::test::chooseKey(moeda, moeda->listSource()->dataSet(), "moeCodigo", "BRL");
        controle<QRadioButton>(d, "rdbGlobal")->click();
        // Ticks the first reinsurer, which accounts for the single reinsurer row counted at the
        // end.
        controle<TKERVODBCtrlGridVEKTipo2>(d, "grpResseguradoras")->CheckBox(0)->click();
        // A global cover keeps the participation detail and an editable minimum;
        // the maximum follows the type.
        QVERIFY(controle<QWidget>(d, "grpDetalhe")->isVisibleTo(controle<QWidget>(d, "tabParticipacao")));
        // The minimum stays editable here although the maximum is locked for an accepted contract.
        QVERIFY(!controle<vek::data::DBEdit>(d, "txtRetencaoMinima")->isReadOnly());
        auto *maxima = controle<vek::data::DBEdit>(d, "txtRetencaoMaxima");
        QVERIFY(maxima->isReadOnly());
        // In Qt, setCurrentIndex() does not emit activated(), which stands for a user's choice, so
        // the signal is sent by hand. Index 0 unlocks the maximum; going back to index 1,
        // "Aceite", locks it again.
        tipo->setCurrentIndex(0);
        emit tipo->activated(0);
        QVERIFY(!maxima->isReadOnly());
        tipo->setCurrentIndex(1);
        emit tipo->activated(1);
        QVERIFY(maxima->isReadOnly());
        // "Limpar" takes the broker and its commissions away.
        auto *corretora = controle<vek::data::DBLookupComboBox>(d, "cmbCorretora");
        // Broker 8 and a commission of 2 are filled in first so that clearing has something to
        // remove; the saved row must then hold NULL in both columns.
        vek::test::chooseKey(corretora, corretora->listSource()->dataSet(), "rssId", 8);
        typeInto(controle<vek::data::DBEdit>(d, "txtComissaoCorretagemMin"), "2");
        controle<QPushButton>(d, "btnLimparCorretora")->click();
        QCOMPARE(controle<vek::data::DBEdit>(d, "txtComissaoCorretagemMin")->text(), QString());
        Posta(d);
    });
    // Comes up once the dialog posts. Answering No still lets the contract be saved, as the count
    // below shows.
    script.message(MessageType::Confirmation, "O campo \"Nota de cobertura\" não foi preenchido.", Answer::No);
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The sample has contracts -1 and -2, so the new one takes -3: the numbers run downwards.
    // crsCessaoAceite 1 is the "Aceite" position of the combo box, and the maximum left locked is
    // stored as NULL.
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguroR WHERE entCodigo = '30015' AND crsID = -3 "
                   "AND crsNumero = 'AC-NOVO' AND crsCessaoAceite = 1 AND crsRamosCobertura = 'G' "
                   "AND crsRetencaoMaxima IS NULL AND brkId IS NULL AND crsComissaoCorretagemMin IS NULL"),
             1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ContratosResseguroResseguradorasR WHERE entCodigo = '30015' AND crsID = -3"), 1);
}

// Both halves lack operated groups but differ in month. The extra rows create December 2008 and
// the company's entry in it.
void TstCadContratosGrupo::dezembroAbreComTodosOsGruposJaneiroRecusa()
{
    // December 2008: no group operated, every group offered.
    TfrmCadContratosRsg *frm = abre(Dez2008, "INSERT INTO MesesReferencia VALUES ('2008-12-01');"
                                             "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) "
                                             "VALUES ('30015', '2008-12-01', 'Resseguradora Amostra S.A.');");
    QVERIFY(frm);
    DialogScript script;
    script.dialog("frmCadContratosRsgRDet", [](QDialog *d) {
        // Three groups, against the two offered in January, where the list is limited to those
        // operated.
        QCOMPARE(controle<TKERVODBCtrlGridVEKTipo5>(d, "grpRamosSelecionados")->RowCount(), 3);
        // Leaves without posting, so no question about an empty field is expected in the script.
        d->reject();
    });
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // January 2009 without groups operated: refused.
    script.message(MessageType::Warning, "Não existem Grupos de Resseguros cadastrados.");
    // abre() discards the December window first, so frm must not be used from here on. The warning
    // is queued beforehand because it appears while the menu item is triggered, and the null
    // result shows that no form was left open.
    QVERIFY(!abre(Jan2009, "DELETE FROM GruposOperacao WHERE ENTCODIGO = '30015';"));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Deletes contract -1 from the list and checks that its dependent rows go with it while those of
// contract -2 stay.
void TstCadContratosGrupo::exclusaoPelaLista()
{
    TfrmCadContratosRsg *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("crsID", -1));
    DialogScript script;
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The contract itself and two tables that refer to it by crsID; a row left in either would
    // belong to no contract.
    for (const char *t : {"ContratosResseguroR", "ContrRsgResseguradGruposR", "ValoresMovResAceite"})
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = '30015' AND crsID = -1").arg(QLatin1String(t))), 0);
    // Contract -2 of the same company keeps its two rows, so the deletion must go by contract and
    // not by company alone.
    QCOMPARE(conta("SELECT COUNT(*) FROM ValoresMovResRepasse WHERE entCodigo = '30015' AND crsID = -2"), 2);
    // The open list has to drop from two contracts to one without being reopened.
    QCOMPARE(frm->sqlCadastro->recordCount(), 1);
}

QTEST_MAIN(TstCadContratosGrupo)
#include "tst_cadcontratosgrupo.moc"
