// The derivatives window over the sample company's January 2010 (a future, a
// swap and an option): pages and titles, the swap rule while editing, the
// checks of both designs, whole contracts, inserting and deleting lines; a
// fund member of each design over a fake master.

#include "app/Princ.h"
#include "assets/Derivativos.h"
#include "assets/FuturosDet.h"
#include "assets/OpcoesDet.h"
#include "frame/Caderno.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Picks the entry whose stored code equals the one asked for, compared as text so that 14 matches
// whatever integer type the list holds. A Qt combo box emits activated for a user's choice and not
// for setCurrentIndex, so the signal is sent by hand; without it the code that answers a choice of
// type would not run.
void Escolhe(vek::data::DBLookupComboBox *c, const QVariant &codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i, Qt::UserRole).toString() == codigo.toString()) {
            c->setCurrentIndex(i);
            emit c->activated(i);
            return;
        }
    // QFAIL marks the test as failed and returns from this helper alone. The steps of the caller
    // still run, so later mismatches in the same test may just follow from this one.
    QFAIL(qPrintable(QStringLiteral("%1 não oferece %2").arg(c->objectName(), codigo.toString())));
}

// Saves through the navigator's post button, as a user would, and not by posting the dataset
// directly. The checks of the window therefore run first, and a refused line leaves it open.
void Grava(TfrmNovoModelCadDetalhe *w)
{
    w->DBNavigatorVek1->Button(nbPost)->click();
}

// Walks the whole list in its own order, so comparisons with it also check the order. It leaves
// the cursor at the end: locate a line again before doing anything that depends on the current
// one.
QList<int> Ids(vek::data::DataSet *d)
{
    QList<int> r;
    for (d->first(); !d->eof(); d->next())
        r << d->fieldByName("bmvID").asInteger();
    return r;
}

// A fund master of the composition window: the fund of each routine, and the line it stands on.
class MestreComposicaoTeste : public TMestreDerivativos {
public:
    // The tests never hand this object to a detail window, yet its methods are reached when a line
    // is saved. It has to be constructed before ShowDetail and stay alive until the window closes.
    MestreComposicaoTeste() : TMestreDerivativos(QStringLiteral("TFrmComposicaoFundos")) {}
    // One routine name gets its own fund and the others share a second one. Finding 11222333000181
    // in a stored line therefore proves that the window asked with exactly this routine name.
    QVariant CNPJFundo(const QString &rotina) const override
    {
        return rotina == QLatin1String("CNPJFundoFuturosB") ? QVariant("11222333000181") : QVariant("99888777000166");
    }
    void DefineUltimoBmvID(int bmvID) override { Ultimo = bmvID; }
    // -1 stands for "not called". A test can put it back to -1 to see whether a later save reports
    // a number.
    int Ultimo = -1;
};

// A line to check: "campo=valor" pairs over a valid future, swap or option.
QVariant Valor(const QString &v)
{
    // "Posicao=" arrives here as an empty text and becomes a null value, which is how a row of the
    // table leaves a field out.
    if (v.isEmpty())
        return {};
    // "2011-01-02" becomes a date, while "0,00", "SWAP" or a single blank is no ISO date and stays
    // the text that was typed.
    const QDate d = QDate::fromString(v, Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant(v);
}

} // namespace

// Each test builds its own fixture, through abre() for the derivatives window or directly for the
// fund windows, and drives the dialogs with a DialogScript. The slots ending in _data supply the
// rows for the slot of the same name.
class TestDerivativos : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void paginasETitulos();
    void regraSwap_data();
    void regraSwap();
    void verificacoes_data();
    void verificacoes();
    void incluiFuturoInteiro();
    void incluiOpcao();
    void exclui();
    void membroDeFundo();
    void linhaDeFundoEditada_data();
    void linhaDeFundoEditada();

private:
    TfrmDerivativos *abre();
    // Reads the database itself and not the window's datasets, so a comparison shows what was
    // really stored. A null result comes back as an empty string.
    QString valor(const QString &sql) { return fx->db().connection().scalar(sql).toString(); }
    // Holds the main window and the database of the running test. Windows found under the main
    // window are not to be used after it is reset.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestDerivativos::cleanup()
{
    // QtTest runs this after every test function and after every data row, also when one has
    // failed, so the next row starts by building a fixture of its own.
    fx.reset();
}

// Prepares the sample, opens the window through the menu and returns it, or null when no window of
// that name exists. The main window keeps ownership.
TfrmDerivativos *TestDerivativos::abre()
{
    // Each INSERT works out MAX(bmvID) + 1 for itself, so the second line follows the first. Tests
    // that read the next free number after this call, n, will find the two lines at n - 2 and n -
    // 1.
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>([](vek::test::TestDb &db) {
        // A future of a type and an option of an exchange the reference tables do not hold.
        // Numbered after the month's lines.
        for (const char *linha : {"'D', '1188', 99, NULL", "'O', '1188', NULL, 99"})
            db.exec(QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, "
                                   "bemCodigo, TpDID, TpBId) SELECT '05432', '2010-01-01', MAX(bmvID) + 1, %1 "
                                   "FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01';")
                        .arg(QLatin1String(linha)));
        // Options from January 2010 on: out of force in the sample's December 2009.
        db.exec("UPDATE QuadrosMercado SET quaInicioVigencia = '2010-01-01' WHERE QUAID = 263;");
    }));
    // The menu entry is triggered as a user would do it, and the window is then looked up by its
    // object name, so the name is part of what these tests rely on.
    fx->principal().ItemMenu(QStringLiteral("Derivativos1"))->trigger();
    auto *frm = fx->principal().findChild<TfrmDerivativos *>(QStringLiteral("frmDerivativos"));
    return frm;
}

void TestDerivativos::paginasETitulos()
{
    TfrmDerivativos *frm = abre();
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Derivativos"));
    // Lines of an unknown type or exchange are not listed.
    QCOMPARE(Ids(frm->cdsFuturos), (QList<int>{7, 8}));
    QCOMPARE(Ids(frm->cdsOpcoes), QList<int>{9});

    frm->SelecionaItem(3);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Opções"));
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 77 -  Derivativos -  Opções"));
    // The heading shows quadro 76.
    frm->SelecionaItem(1);
    // Item 1 was asked for and item 2 is selected: the heading has no page of its own and passes
    // the choice on to the futures.
    QCOMPARE(frm->ItemSelecionado(), 2);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Futuros_Opcoes"));
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 76 -  Derivativos -  Futuros e Swaps"));
    QVERIFY(frm->btnValidar->isEnabled());

    // A month before the options: "Vigência" on the page chosen, whose list is still read.
    frm->SelecionaItem(3);
    // abre() moved the start of quadro 263 to 2010-01-01, so December 2009 falls before it. The
    // window is already open here, which makes this a test of reacting to a change of month and
    // not of opening in one.
    fx->principal().DefineReferencia("05432", QDate(2009, 12, 1));
    QCOMPARE(MesAnoAtual, QDate(2009, 12, 1));
    QCOMPARE(frm->ItemSelecionado(), 3);
    QCOMPARE(frm->bokDados->Mostrada(), PaginaVigenciaBens);
    QVERIFY(!frm->btnValidar->isEnabled());
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 77 -  Derivativos -  Opções"));
    // Active and empty are checked together: the list must have been read for the new month and
    // found without lines, and not merely been closed.
    QVERIFY(frm->cdsOpcoes->isActive() && frm->cdsOpcoes->isEmpty());
}

void TestDerivativos::regraSwap_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("tipo");
    // Five values joined by "/", with nothing between the slashes for a null. "///1/" means that
    // only the index is filled, with 1; "20////" means that only the quantity is left.
    QTest::addColumn<QString>("colunas"); // quantity/principal/initial date/index/rate after the choice
    QTest::addColumn<bool>("quantidadeAberta");
    QTest::addColumn<bool>("mudou"); // leaving asks whether to save
    // Turning a future into a swap empties the quantity and proposes index 1. The next rows show
    // the other cases: another kind of future keeps the quantity 20, a swap made a future loses
    // principal, initial date, index and rate, and choosing the type already set changes nothing.
    QTest::newRow("future to swap") << 7 << 14 << "///1/" << false << true;
    QTest::newRow("future to future") << 7 << 2 << "20////" << true << true;
    QTest::newRow("swap to future") << 8 << 1 << "////" << true << true;
    QTest::newRow("swap stays swap") << 8 << 14 << "/500000/2009-10-01/1/10.5" << false << false;
}

void TestDerivativos::regraSwap()
{
    QFETCH(int, linha);
    QFETCH(int, tipo);
    QFETCH(QString, colunas);
    QFETCH(bool, quantidadeAberta);
    QFETCH(bool, mudou);
    TfrmDerivativos *frm = abre();
    vek::data::DataSet *d = frm->cdsFuturos;
    // The edit button works on the current line, so the cursor has to be on the wanted one before
    // the click.
    QVERIFY(d->locate("bmvID", linha));
    // A snapshot of quantities and principals, compared again at the end. The ifnull calls matter:
    // in SQL a null joined to a text gives null, and group_concat skips nulls, so a line holding
    // just one of the two values would drop out of the comparison.
    const QString antes = valor("SELECT group_concat(ifnull(bmvQuantidade, '') || ifnull(bmvPrincipal, ''), ';') "
                                "FROM BensVinculados WHERE entCodigo = '05432'");
    // The steps are queued before the click because the click opens the window and returns only
    // after it has closed. The script must then be finished; a step that never came up is reported
    // by pending().
    DialogScript script;
    script.dialog("FrmDerivativosOpDet", [&](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheFuturos *>(dlg);
        QVERIFY(w);
        QCOMPARE(d->state(), vek::data::DataSetState::Edit);
        // Before any choice the window must already fit the line: 7 is a future and opens with the
        // quantity enabled, 8 is a swap and opens with it disabled.
        QCOMPARE(w->edtQuantidade->isEnabled(), linha == 7);
        Escolhe(w->DlCbNegociacao, tipo);
        QStringList valores;
        // The values are read from the dataset and not from the controls, so the test sees what
        // the choice wrote into the line, including fields whose control is disabled.
        for (const char *c : {"bmvQuantidade", "bmvPrincipal", "bmvDataAquisicao", "Tid", "bmvTaxaJuros"}) {
            const vek::data::Field &f = d->fieldByName(c);
            // Null is tested first, since a null number would otherwise show as a value. The 'g'
            // format drops trailing zeros, so a stored 20.0 compares as "20" and 10.5 stays
            // "10.5".
            if (f.isNull())
                valores << QString();
            else if (f.value().typeId() == QMetaType::QDate)
                valores << f.value().toDate().toString(Qt::ISODate);
            else
                valores << QString::number(f.asFloat(), 'g', 12);
        }
        QCOMPARE(valores.join('/'), colunas);
        // Quantity belongs to futures, principal and index to swaps. Exactly one side is open at a
        // time, which is why a single column of the table decides all of these checks.
        QCOMPARE(w->edtQuantidade->isEnabled(), quantidadeAberta);
        QCOMPARE(w->edtPrincipal->isEnabled(), !quantidadeAberta);
        QCOMPARE(w->cmbIndice->isEnabled(), !quantidadeAberta);
        QCOMPARE(w->EdtIndice->text(), quantidadeAberta ? QString() : QString("CDI"));
        w->btnSair->click(); // nothing stored
    });
    // The question is expected just for rows whose choice altered the line. Answering No must drop
    // the edit, which the comparison with the snapshot confirms; the row that stays a swap has to
    // close without asking.
    if (mudou)
        script.message(MessageType::Confirmation, "Deseja salvar as alterações?", vek::ui::Answer::No);
    frm->Frame("FrameFiltroCadastro1")->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT group_concat(ifnull(bmvQuantidade, '') || ifnull(bmvPrincipal, ''), ';') "
                   "FROM BensVinculados WHERE entCodigo = '05432'"),
             antes);
}

void TestDerivativos::verificacoes_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("linha"); // changes to a valid line: "campo=valor;..."
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("mensagem");
    // The class name chooses the member, and with it the names of the controls and some of the
    // rules. f76 and f78 are both checked as futures and swaps, o77 as an option.
    const QString f76 = "TFrmDerivativosOpDet", f78 = "TFrmCompFundosFuturosB", o77 = "TFrmDerivativosSwapDet";
    QTest::newRow("future") << f76 << "" << "" << "";
    QTest::newRow("swap") << f76 << "Descricao=SWAP" << "" << "";
    // Many rows break two fields at once and expect one message, which fixes the order of the
    // checks. Here type and position are both missing and the type must be reported.
    QTest::newRow("no type before no position") << f76 << "Tipo=;Posicao=" << "DlCbNegociacao"
                                                << "Tipo de Derivativos não pode ser nulo";
    QTest::newRow("no position") << f76 << "Posicao=;Vencimento=" << "DbPosicao" << "Posição não pode ser nula";
    QTest::newRow("future without due date") << f76 << "Vencimento=;Quantidade=" << "DbVencimento"
                                             << "A data de Vencimento não pode ser nula";
    QTest::newRow("future without quantity") << f76 << "Quantidade=" << "edtQuantidade"
                                             << "A Quantidade não pode ser nula";
    // The initial date is one day after the due date and the principal is zero as well; the dates
    // must be reported first. The next row puts both on the same day, which is accepted.
    QTest::newRow("swap initial date after due date")
        << f76 << "Descricao=SWAP;DataInicial=2011-01-02;Vencimento=2011-01-01;Principal=0,00" << "DbDateAquisicao"
        << "A data Inicial não pode ser maior que data do Vencimento";
    QTest::newRow("swap initial date on due date") << f76 << "Descricao=SWAP;DataInicial=2011-01-01;Vencimento=2011-01-01"
                                                   << "" << "";
    // Read together, the swap rows give this order: type, position, due date, initial date later
    // than due date, principal, missing initial date, index, rate. A missing initial date must
    // therefore get past the comparison of dates without a message.
    QTest::newRow("swap without dates") << f76 << "Descricao=SWAP;DataInicial=;Vencimento=;Principal=" << "DbVencimento"
                                        << "A data de Vencimento não pode ser nula";
    // A principal of 0,00 counts as missing in this window, but the fund window in the next row
    // accepts it. A principal left empty is refused in the fund window too.
    QTest::newRow("swap principal 0,00") << f76 << "Descricao=SWAP;Principal=0,00;DataInicial=" << "edtPrincipal"
                                         << "O Principal da Operação não pode ser nulo";
    QTest::newRow("fund swap principal 0,00") << f78 << "Descricao=SWAP;Principal=0,00" << "" << "";
    QTest::newRow("fund swap without principal") << f78 << "Descricao=SWAP;Principal=;Indice=" << "edtPrincipal"
                                                 << "O Principal da Operação não pode ser nulo";
    QTest::newRow("swap without initial date") << f76 << "Descricao=SWAP;DataInicial=;Indice=" << "DbDateAquisicao"
                                               << "A data Inicial não pode ser nula";
    QTest::newRow("swap without index") << f76 << "Descricao=SWAP;Indice=;Taxa=" << "cmbIndice"
                                        << "O Índice não pode ser nulo";
    QTest::newRow("swap without rate") << f76 << "Descricao=SWAP;Taxa=" << "EdtTaxa"
                                       << "A Taxa de Juros não pode ser nula";
    QTest::newRow("option") << o77 << "" << "" << "";
    QTest::newRow("option without position") << o77 << "Posicao=;Bolsa=" << "DbPosicao" << "Posição não pode ser nula";
    QTest::newRow("option without exchange") << o77 << "Bolsa=;Codigo=" << "DbBolsa" << "Bolsa não pode ser nula";
    // The code is a single blank, not an empty text: blanks alone must count as no code.
    QTest::newRow("option without code") << o77 << "Codigo= ;Vencimento=" << "EdtCodigo"
                                         << "Código SELIC/CETIP não pode ser nulo";
    // The message is the same as in the quadro 77 window but the control is DBEdit2 and not
    // EdtCodigo, so the control name has to come from the member.
    QTest::newRow("fund option without code") << "TFrmCompFundosSwapD" << "Codigo=" << "DBEdit2"
                                              << "Código SELIC/CETIP não pode ser nulo";
    QTest::newRow("option without due date") << o77 << "Vencimento=;Quantidade=" << "DbVencimento"
                                             << "A data de Vencimento não pode ser nula";
    QTest::newRow("option without quantity") << o77 << "Quantidade=" << "DBEdit1" << "A Quantidade não pode ser nula";
}

void TestDerivativos::verificacoes()
{
    QFETCH(QString, classe);
    QFETCH(QString, linha);
    QFETCH(QString, controle);
    QFETCH(QString, mensagem);
    // One line that is valid for every design, since it fills the columns of futures, swaps and
    // options together. The swap rows change just Descricao to "SWAP" and leave Tipo at 1.
    QHash<QString, QVariant> v{{"Tipo", 1},           {"Descricao", "DOLAR"},      {"Posicao", "C"},
                               {"DataInicial", QDate(2010, 1, 4)}, {"Vencimento", QDate(2011, 1, 3)},
                               {"Principal", "1.000,00"}, {"Quantidade", "20"},    {"Indice", 1},
                               {"Taxa", 10.5},        {"Bolsa", 2},                {"Codigo", "OPCB30"}};
    // "Tipo=;Posicao=" gives two pairs that replace the values above with nulls. An empty row
    // changes nothing and tests the valid line itself.
    for (const QString &par : linha.split(';', Qt::SkipEmptyParts))
        v[par.section('=', 0, 0)] = Valor(par.section('=', 1));
    TFalhaLinha falha;
    // The names mislead here: classes with "Swap" in their name are the option windows, while
    // swaps are checked together with futures in the other branch.
    if (classe.contains("Swap"))
        falha = ValidaOperacaoOpcao({v["Posicao"], v["Bolsa"], v["Codigo"].toString(), v["Vencimento"],
                                     v["Quantidade"].toString()},
                                    MembroOpcoes(classe));
    else
        falha = ValidaOperacaoFuturo({v["Tipo"], v["Descricao"].toString(), v["Posicao"], v["DataInicial"],
                                      v["Vencimento"], v["Principal"].toString(), v["Quantidade"].toString(),
                                      v["Indice"], v["Taxa"]},
                                     MembroFuturos(classe));
    // A line that passes gives back an empty control and an empty message, which is what the rows
    // with two empty texts expect.
    QCOMPARE(falha.Controle, controle);
    QCOMPARE(falha.Mensagem, mensagem);
}

void TestDerivativos::incluiFuturoInteiro()
{
    // Two and a half contracts are refused in Portuguese and the window keeps
    // the line; three are stored under the number the window took on opening.
    QVERIFY(QuantidadeContratos(3.0, "3") == 3);
    TfrmDerivativos *frm = abre();
    // Read after abre(), because that call adds two lines to the month and moves the next number.
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'").toInt();
    vek::data::DataSet *d = frm->cdsFuturos;
    DialogScript script;
    // The message is queued after the dialog although it appears while the dialog is still open:
    // the first save inside the lambda raises it, before the lambda has ended.
    script
        .dialog("FrmDerivativosOpDet",
                [&](QDialog *dlg) {
                    auto *w = qobject_cast<TFrmDetalheFuturos *>(dlg);
                    QCOMPARE(w->windowTitle(), QString("Quadro 76 - Futuros e Swaps"));
                    // It opens on its first field, not on the navigator's post button.
                    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->DlCbNegociacao));
                    // This window takes its number on opening, before anything is saved, and the
                    // list window already knows it. The fund windows number a line when it is
                    // saved.
                    QCOMPARE(d->fieldByName("bmvID").asInteger(), proximo);
                    QCOMPARE(frm->UltimoBmvID.toInt(), proximo);
                    // The test has not chosen anything yet: type DOLAR and position C are what a
                    // new line starts with. As that type is a future, the principal is closed.
                    QCOMPARE(w->edtDerivativo->text(), QString("DOLAR"));
                    QCOMPARE(d->fieldByName("bmvPosicao").asString(), QString("C"));
                    QVERIFY(!w->edtPrincipal->isEnabled());
                    d->fieldByName("bmvDataVencimento").setValue(QDate(2010, 6, 1));
                    d->fieldByName("bmvQuantidade").setValue(2.5);
                    Grava(w);
                    // After the refusal the window is still there and the dataset is still
                    // inserting, so the quantity can be corrected and the same line saved again
                    // under the same number.
                    QVERIFY(w->isVisible());
                    QCOMPARE(d->state(), vek::data::DataSetState::Insert);
                    d->fieldByName("bmvQuantidade").setValue(3.0);
                    Grava(w);
                })
        .message(MessageType::Error, "\"2,5\" não é um número inteiro de contratos: corrija o campo "
                                     "\"Quantidade de Contratos\".");
    frm->Frame("FrameFiltroCadastro1")->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The two dashes stand for a null principal and a null fund: a line of the company's own has
    // no fund, and a future has no principal.
    QCOMPARE(valor(QString("SELECT bmvOperacaoVinculada || '/' || bemCodigo || '/' || TpDID || '/' || bmvQuantidade "
                           "|| '/' || ifnull(bmvPrincipal, '-') || ifnull(bmvCGCFundo, '-') FROM BensVinculados "
                           "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = %1")
                       .arg(proximo)),
             QString("D/1188/1/3.0/--"));
    QCOMPARE(d->fieldByName("bmvID").asInteger(), proximo);
}

void TestDerivativos::incluiOpcao()
{
    TfrmDerivativos *frm = abre();
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'").toInt();
    frm->SelecionaItem(3);
    vek::data::DataSet *d = frm->cdsOpcoes;
    DialogScript script;
    script
        .dialog("FrmDerivativosSwapDet",
                [&](QDialog *dlg) {
                    auto *w = qobject_cast<TFrmDetalheOpcoes *>(dlg);
                    QCOMPARE(w->windowTitle(), QString("Quadro 77 - Opções"));
                    // A new option starts with exchange 2, shown by its name, and the first
                    // position. The test moves to the second position, which is stored as V.
                    QCOMPARE(d->fieldByName("TpBId").asInteger(), 2);
                    QCOMPARE(w->DbBolsa->currentText(), QString("BOLSA"));
                    QCOMPARE(w->DbPosicao->itemIndex(), 0);
                    w->DbPosicao->setItemIndex(1);
                    d->fieldByName("bmvDataVencimento").setValue(QDate(2010, 3, 15));
                    d->fieldByName("bmvQuantidade").setValue(50);
                    // Everything except the code has been filled in by now, so the missing code is
                    // the only reason this first save can be refused.
                    Grava(w);
                    QVERIFY(w->isVisible());
                    d->fieldByName("bmvCodSelicCetip").setValue("OPCC31");
                    Grava(w);
                })
        .message(MessageType::Error, "Código SELIC/CETIP não pode ser nulo");
    frm->Frame("FrameFiltroCadastro2")->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The list stands on the new line.
    QCOMPARE(d->fieldByName("bmvCodSelicCetip").asString(), QString("OPCC31"));
    QCOMPARE(d->fieldByName("TpbDescricao").asString(), QString("BOLSA"));
    QCOMPARE(valor("SELECT bmvID || '/' || bmvOperacaoVinculada || '/' || bemCodigo || '/' || bmvPosicao || '/' || "
                   "TpBId || '/' || bmvQuantidade FROM BensVinculados WHERE bmvCodSelicCetip = 'OPCC31'"),
             QString("%1/O/1188/V/2/50.0").arg(proximo));

    // Editing keeps the number and the list stands on the line again.
    QVERIFY(d->locate("bmvID", 9));
    // The script was finished above and takes a further step for the second window.
    script.dialog("FrmDerivativosSwapDet", [&](QDialog *dlg) {
        d->fieldByName("bmvQuantidade").setValue(120);
        Grava(qobject_cast<TFrmDetalheOpcoes *>(dlg));
    });
    frm->Frame("FrameFiltroCadastro2")->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(d->fieldByName("bmvID").asInteger(), 9);
    QCOMPARE(valor("SELECT bmvQuantidade FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                   "AND bmvID = 9")
                 .toDouble(),
             120.0);
}

void TestDerivativos::exclui()
{
    TfrmDerivativos *frm = abre();
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'").toInt();
    QVERIFY(frm->cdsFuturos->locate("bmvID", 8));
    DialogScript script;
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->Frame("FrameFiltroCadastro1")->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Ids(frm->cdsFuturos), QList<int>{7});
    // The inner query sorts the numbers, so that group_concat joins them in a known order. Number
    // 8 is gone and the others keep theirs: deleting does not close the gap.
    QCOMPARE(valor("SELECT group_concat(bmvID) FROM (SELECT bmvID FROM BensVinculados WHERE entCodigo = '05432' "
                   "AND mrfMesAno = '2010-01-01' AND bmvOperacaoVinculada IN ('D', 'O') ORDER BY bmvID)"),
             QString("7,9,%1,%2").arg(proximo - 2).arg(proximo - 1)); // the two lines of abre()
}

void TestDerivativos::membroDeFundo()
{
    // A quadro 78B line over the composition master's dataset: numbered and
    // stored with the member's type, code and fund when saved; saved again
    // unchanged, nothing is written and it keeps its number.
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>{});
    // The test never fills entCodigo or mrfMesAno in the new line, yet looks for it under this
    // company and month, so they have to be set before the window opens.
    fx->principal().DefineReferencia("05432", QDate(2010, 1, 1));
    MestreComposicaoTeste mestre;
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'").toInt();
    vek::data::DataSet d(fx->db().connection(), "SELECT * FROM BensVinculados WHERE entCodigo = '05432'");
    d.setUpdateTable("BensVinculados");
    // bmvID is counted within a company and a month, so it identifies a line only together with
    // the other two columns.
    d.setKeyFields("entCodigo;mrfMesAno;bmvID");
    d.open();
    // ShowDetail is given a dataset that is already inserting or editing; the caller puts it into
    // that state, here and before the second call.
    d.insert();
    DialogScript script;
    script.dialog("FrmCompFundosFuturosB", [&](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheFuturos *>(dlg);
        QCOMPARE(w->windowTitle(), QString("Quadro 78B - Futuros e Swaps"));
        QVERIFY(d.fieldByName("bmvID").isNull()); // numbered when saved
        QVERIFY(d.fieldByName("bemCodigo").isNull());
        // Choosing the swap type also proposes the index. The test does not set Tid itself, so the
        // 1 in the stored line comes from this choice.
        Escolhe(w->DlCbNegociacao, 14);
        QCOMPARE(w->edtDerivativo->text(), QString("SWAP"));
        d.fieldByName("bmvDataAquisicao").setValue(QDate(2010, 1, 4));
        d.fieldByName("bmvDataVencimento").setValue(QDate(2012, 1, 2));
        d.fieldByName("bmvPrincipal").setValue(250000.0);
        d.fieldByName("bmvTaxaJuros").setValue(9.25);
        Grava(w);
    });
    TfrmNovoModelCadDetalhe *instancia = nullptr;
    const std::optional<QVariant> chave =
        TfrmNovoModelCadDetalhe::ShowDetail(&d, ClasseFuturosDet("TFrmCompFundosFuturosB"), instancia);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(chave && chave->toInt() == proximo);
    QCOMPARE(mestre.Ultimo, proximo);
    const QString linha = "SELECT bemCodigo || '/' || bmvOperacaoVinculada || '/' || bmvCGCFundo || '/' || TpDID || '/' "
                          "|| Tid || '/' || bmvPrincipal || '/' || ifnull(bmvQuantidade, '-') FROM BensVinculados "
                          "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = " + QString::number(proximo);
    QCOMPARE(valor(linha), QString("1190/H/11222333000181/14/1/250000.0/-"));

    QVERIFY(d.locate("bmvID", proximo));
    d.edit();
    script.dialog("FrmCompFundosFuturosB", [&](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheFuturos *>(dlg);
        // Opened again, the stored line must show the swap's fields without a new choice of type.
        QVERIFY(w->edtPrincipal->isEnabled());
        QVERIFY(!w->edtQuantidade->isEnabled());
        Grava(w);
    });
    // Put back so that a call during the second save could be told apart from the one made by the
    // first.
    mestre.Ultimo = -1;
    TfrmNovoModelCadDetalhe::ShowDetail(&d, ClasseFuturosDet("TFrmCompFundosFuturosB"), instancia);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(mestre.Ultimo, -1); // nothing was stored: the list has no line to go to
    QCOMPARE(valor(linha), QString("1190/H/11222333000181/14/1/250000.0/-"));
    QCOMPARE(valor("SELECT MAX(bmvID) FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01'"),
             QString::number(proximo));
}

void TestDerivativos::linhaDeFundoEditada_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<int>("bmvID");
    QTest::addColumn<bool>("opcao");
    QTest::newRow("78A future") << "TFrmCompFundosFuturosA" << 100 << false;
    QTest::newRow("79B option") << "TFrmCompFundosSwapB" << 101 << true;
}

// A fund line of the sample changed and saved takes the month's next number,
// which the master is given to stand on; its old number is gone.
void TestDerivativos::linhaDeFundoEditada()
{
    QFETCH(QString, classe);
    QFETCH(int, bmvID);
    QFETCH(bool, opcao);
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>{});
    fx->principal().DefineReferencia("05432", QDate(2010, 1, 1));
    MestreComposicaoTeste mestre;
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'").toInt();
    // If the next number were the old one, the checks below could not tell a renumbered line from
    // one that stayed where it was.
    QVERIFY(proximo > bmvID);
    vek::data::DataSet d(fx->db().connection(), "SELECT * FROM BensVinculados WHERE entCodigo = '05432'");
    d.setUpdateTable("BensVinculados");
    d.setKeyFields("entCodigo;mrfMesAno;bmvID");
    d.open();
    // The dataset holds every month of the company, so the month has to be part of the search; the
    // number alone could stop on a line of another month.
    QVERIFY(d.locate("mrfMesAno;bmvID", QVariantList{QDate(2010, 1, 1), bmvID}));
    // Operation, code and fund of the line before the change. They must be found unaltered under
    // the new number.
    const QString antes = valor(QStringLiteral("SELECT bmvOperacaoVinculada || '/' || bemCodigo || '/' || bmvCGCFundo "
                                               "FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = "
                                               "'2010-01-01' AND bmvID = %1").arg(bmvID));
    d.edit();
    DialogScript script;
    // The window's object name is its class name without the leading T: "TFrmCompFundosFuturosA"
    // is announced as "FrmCompFundosFuturosA".
    script.dialog(classe.mid(1), [&](QDialog *dlg) {
        // 77 also serves as a mark: the query by this quantity below must give the new number
        // alone, so a second copy left under the old number would show up.
        d.fieldByName("bmvQuantidade").setValue(77);
        Grava(qobject_cast<TfrmNovoModelCadDetalhe *>(dlg));
    });
    TfrmNovoModelCadDetalhe *instancia = nullptr;
    TfrmNovoModelCadDetalhe::ShowDetail(&d, opcao ? ClasseOpcoesDet(qPrintable(classe)) : ClasseFuturosDet(qPrintable(classe)),
                                      instancia);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(mestre.Ultimo, proximo);
    QCOMPARE(valor("SELECT group_concat(bmvID) FROM BensVinculados WHERE entCodigo = '05432' "
                   "AND mrfMesAno = '2010-01-01' AND bmvQuantidade = 77"),
             QString::number(proximo));
    QCOMPARE(valor(QStringLiteral("SELECT bmvOperacaoVinculada || '/' || bemCodigo || '/' || bmvCGCFundo "
                                  "FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                                  "AND bmvID = %1").arg(proximo)),
             antes);
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM BensVinculados WHERE entCodigo = '05432' "
                                  "AND mrfMesAno = '2010-01-01' AND bmvID = %1").arg(bmvID)),
             QString("0"));
}

// Creates the QApplication that the windows need and runs the slots. The moc file is included
// below because a class with Q_OBJECT declared in a .cpp file needs its generated code in the same
// unit.
QTEST_MAIN(TestDerivativos)
#include "tst_derivativos.moc"
