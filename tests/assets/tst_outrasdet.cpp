// The other-investment line window: the asset types a family lists by month,
// the value-at-risk sets, the store checks in order and a new line's values
// per member; on the tied window's "Outras aplicações" page over the sample
// company's January 2010, a new fund-quota line through every check and a
// store refused by the page, editing and viewing lines; the total-assets and
// fund-register rows over a dataset of their table.

#include "app/Princ.h"
#include "assets/BensVinculados.h"
#include "assets/OutrasDet.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"
#include "support/MestreFundosTeste.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

// The match is on the code kept under Qt::UserRole, not on the text shown, so it must be the exact
// code. An empty box gives false.
bool Oferece(vek::data::DBLookupComboBox *c, const QString &codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i, Qt::UserRole).toString() == codigo)
            return true;
    return false;
}

// The user picks the entry of that code in a lookup box.
void Escolhe(vek::data::DBLookupComboBox *c, const QString &codigo)
{
    // Codes are looked up in list order and the first match wins.
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i, Qt::UserRole).toString() == codigo) {
            // Setting the index from code does not emit activated, which Qt keeps for a choice
            // made by the user. The signal is therefore emitted by hand, after the index, so a
            // handler that reads the current entry finds the new one.
            c->setCurrentIndex(i);
            emit c->activated(i);
            return;
        }
    // QFAIL marks the test as failed but returns from this helper alone; the lambda that called it
    // goes on with the type it had before.
    QFAIL(qPrintable(QStringLiteral("%1 não oferece %2").arg(c->objectName(), codigo)));
}

// Stores through the navigator's post button rather than the dataset, so the window's own checks
// run first. A refused store shows a message box, which the running DialogScript must be
// expecting.
void Grava(TFrmDetalheOutras *w)
{
    w->DBNavigatorVek1->Button(nbPost)->click();
}

// The company of January 2010 also in these months.
void CopiaEmpresa(vek::test::TestDb &db, const QStringList &meses)
{
    // The row goes through a temporary table because its month has to change before it is inserted
    // again. Dropping the table at the end lets the next month create it anew. The single arg
    // fills both places that hold the month, so months are given as ISO text such as 2009-02-01.
    for (const QString &mes : meses)
        db.exec(QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('%1');"
                               "CREATE TEMP TABLE c AS SELECT * FROM Entidades WHERE entCodigo = '05432' "
                               "AND mrfMesAno = '2010-01-01'; UPDATE c SET mrfMesAno = '%1';"
                               "INSERT INTO Entidades SELECT * FROM c; DROP TABLE c;")
                    .arg(mes));
}

} // namespace

// Three kinds of test share the class. VarAberto and ValidaOutras are called on plain values, the
// type lists and new-line values need a bare TestDb, and the rest drive real windows through the
// fixture in fx. The window tests that call abre also use frm, frame and linhas; totalERegistro
// builds its own fixture and leaves those three alone.
class TestOutrasDet : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and every data row, failed ones included, so no
    // row inherits the windows or the data of the one before.
    void cleanup();
    void tiposPorMes_data();
    void tiposPorMes();
    void valorEmRisco_data();
    void valorEmRisco();
    void validaOutras_data();
    void validaOutras();
    void linhaNova_data();
    void linhaNova();
    void inclui();
    void edita();
    void valoresGuardadosInteiros();
    void visualiza();
    void totalERegistro();

private:
    // The optional function receives the test database and can change the sample data the window
    // will work on.
    void abre(const std::function<void(vek::test::TestDb &)> &mais = {});
    // Reads one value over the fixture's own connection, as text, so a test can compare several
    // columns joined in one string. It needs fx to be set. In SQLite a null operand makes the
    // whole || result null, hence the ifnull around columns that may be empty.
    QString valor(const QString &sql) { return fx->db().connection().scalar(sql).toString(); }
    // Owns the main window and the database for the length of one test.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // This pointer and the two below are borrowed from the fixture's window. They are set by abre
    // and must not be used once cleanup has reset fx.
    TFrmMestreBens *frm = nullptr;
    TFrameFiltroCadastro *frame = nullptr;
    vek::data::DataSet *linhas = nullptr;
};

void TestOutrasDet::cleanup()
{
    // Resetting an empty pointer does nothing, so the tests that never build a fixture pass
    // through here too.
    fx.reset();
}

void TestOutrasDet::abre(const std::function<void(vek::test::TestDb &)> &mais)
{
    fx = vek::test::MainWindowFixture::withSample(mais);
    // The page is opened from its menu entry, as a user would, and has to exist before findChild
    // can look it up by name.
    fx->principal().ItemMenu(QStringLiteral("Bensvinculados1"))->trigger();
    frm = fx->principal().findChild<TFrmMestreBens *>(QStringLiteral("FrmBensVinculadosPn"));
    QVERIFY(frm);
    // The frame and the dataset belong to the same page, so a locate on linhas decides which line
    // the frame's edit and view buttons open.
    frame = frm->Frame(QStringLiteral("FrameFiltroCadastro5"));
    linhas = frm->Dados(QStringLiteral("cdsBensTipos"));
    // A click on a disabled button does nothing, so this is checked before a script starts waiting
    // for a window.
    QVERIFY(frame->btnInsere->isEnabled());
}

void TestOutrasDet::tiposPorMes_data()
{
    // The family travels as an int in the data table and is cast back to the enum in the test.
    QTest::addColumn<int>("familia");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("com4600");
    // These two months are the two sides of the limit: the fund family has 4600 in the first and
    // no longer in the second.
    const QDate fevereiro(2009, 2, 1), marco(2009, 3, 1);
    QTest::newRow("fundos, fevereiro de 2009") << int(TFamiliaBens::Fundos) << fevereiro << true;
    QTest::newRow("fundos, março de 2009") << int(TFamiliaBens::Fundos) << marco << false;
    QTest::newRow("fundos, 2010") << int(TFamiliaBens::Fundos) << QDate(2010, 1, 1) << false;
    // The same March for two other families shows that the limit belongs to the fund family and
    // not to the month alone.
    QTest::newRow("vinculados, março de 2009") << int(TFamiliaBens::Vinculados) << marco << true;
    QTest::newRow("totais, março de 2009") << int(TFamiliaBens::Totais) << marco << true;
}

void TestOutrasDet::tiposPorMes()
{
    // 4600 is a type of every month; only the fund windows drop it from March 2009.
    QFETCH(int, familia);
    QFETCH(QDate, mes);
    QFETCH(bool, com4600);
    vek::test::TestDb db;
    vek::data::DataSet d(db.connection(), SqlBemOutros(TFamiliaBens(familia), mes));
    // The fund query is opened with the month as its one parameter; the other families also get a
    // group, bound as text.
    if (TFamiliaBens(familia) != TFamiliaBens::Fundos)
        DefineParametro(d, QStringLiteral("Grupo"), QStringLiteral("0"), vek::FieldType::String);
    DefineParametro(d, QStringLiteral("MesAnoReferencia"), mes, vek::FieldType::Date);
    d.open();
    QStringList codigos;
    for (d.first(); !d.eof(); d.next())
        codigos << d.fieldByName("bemCodigo").asString();
    // Compares presence with the row's expectation, so a type wrongly kept fails just like a type
    // wrongly dropped.
    QCOMPARE(codigos.contains("4600"), com4600);
    QVERIFY(codigos.contains("1188") && codigos.contains("5340")); // "O" and "M"
    // A list that was simply unfiltered would pass the checks above; this code must be missing
    // whatever the family or month.
    QVERIFY(!codigos.contains("3100"));
    // The codes must come in ascending text order. The windows rely on it, since a new line starts
    // on the first entry of the list.
    QVERIFY(std::is_sorted(codigos.begin(), codigos.end()));
}

// The same code can answer differently per family: 4406 is closed for the tied assets and open for
// the total assets, while 4405 is open for the tied ones and closed for the funds. A change to one
// family's set must leave the others as they are.
void TestOutrasDet::valorEmRisco_data()
{
    QTest::addColumn<int>("familia");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("aberto");
    const int vinculados = int(TFamiliaBens::Vinculados), totais = int(TFamiliaBens::Totais);
    QTest::newRow("vinculados 4405") << vinculados << "4405" << true;
    QTest::newRow("vinculados 4406") << vinculados << "4406" << false;
    QTest::newRow("vinculados 4456") << vinculados << "4456" << true;
    QTest::newRow("vinculados 1188") << vinculados << "1188" << false;
    QTest::newRow("livres 4421") << int(TFamiliaBens::Livres) << "4421" << true;
    QTest::newRow("totais 4406") << totais << "4406" << true;
    QTest::newRow("totais 1188") << totais << "1188" << true;
    QTest::newRow("totais 1193") << totais << "1193" << false;
    QTest::newRow("totais 4411") << totais << "4411" << false;
    QTest::newRow("totais 4448") << totais << "4448" << true;
    // 5326 and 5325 are neighbours with opposite answers, so a range in place of exact codes would
    // be caught here.
    QTest::newRow("totais 5326") << totais << "5326" << true;
    QTest::newRow("totais 5325") << totais << "5325" << false;
    QTest::newRow("fundos 4405") << int(TFamiliaBens::Fundos) << "4405" << false;
    // A code with a letter in it has to give false, even for the family with the widest set in
    // this table.
    QTest::newRow("não numérico") << totais << "44A5" << false;
}

void TestOutrasDet::valorEmRisco()
{
    QFETCH(int, familia);
    QFETCH(QString, codigo);
    QFETCH(bool, aberto);
    QCOMPARE(VarAberto(TFamiliaBens(familia), codigo), aberto);
}

// Most failing rows carry a second error further down the order, so they pin which check speaks
// first as well as the message. An empty control and message mean that the line is accepted.
void TestOutrasDet::validaOutras_data()
{
    QTest::addColumn<bool>("fundoLinha");
    QTest::addColumn<bool>("cnpjAberto");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QVariant>("emissao");
    QTest::addColumn<QVariant>("aquisicao");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("unitario");
    QTest::addColumn<bool>("fundoLista");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("mensagem");
    // A null variant stands for a date not filled in, and the date checks let it pass. The other
    // two are a month apart, on either side of the fixed maturity of 31 January 2009 used in the
    // test.
    const QVariant nada, d1(QDate(2009, 1, 1)), d2(QDate(2009, 2, 1));
    const QString cnpj("45678901000175");
    const QString aquisicao("A data de aquisição do título não pode ser anterior à data de emissão");
    // Issue on 1 January, purchase on 1 February and maturity on 31 January are accepted together:
    // both later dates are compared with the issue date, not with each other.
    QTest::newRow("quota completa") << true << true << cnpj << d1 << d2 << "1" << "2" << true << "" << "";
    // Here the CNPJ is missing, the purchase of 1 January precedes the issue of 1 February, and
    // quantity and price are blank. The CNPJ must be the one reported.
    QTest::newRow("quota sem CNPJ do fundo, antes de tudo") << true << true << "" << d2 << d1 << "" << "" << true
                                                           << "txtCGCFundo" << "Entre com o CNPJ do fundo";
    // With the CNPJ box closed an empty CNPJ is no error, even on a fund line.
    QTest::newRow("CNPJ do fundo fechado") << true << false << "" << nada << nada << "1" << "2" << true << "" << "";
    // The maturity, quantity and price of this row would fail as well, but the purchase date is
    // checked before them.
    QTest::newRow("datas antes da quantidade") << false << false << "" << d2 << d1 << "" << "" << false
                                              << "txtDataCompraOutros" << aquisicao;
    // Issue and purchase fall on the same day, 1 February, which is allowed. The maturity of 31
    // January is one day too early, so that check answers.
    QTest::newRow("vencimento antes da emissão") << false << false << "" << d2 << d2 << "1" << "2" << false
                                           << "txtDataVencimentoOutros"
                                           << "A data de vencimento do título não pode ser anterior à data de emissão";
    // A single space counts as empty. The price is empty too, yet the quantity is reported first,
    // and the word "quotas" comes with the fund list flag.
    QTest::newRow("sem quantidade de quotas") << true << true << cnpj << nada << nada << " " << "" << true
                                             << "txtQtdOutros" << "Entre com a quantidade de quotas";
    QTest::newRow("sem quantidade de títulos") << false << false << "" << nada << nada << "" << "2" << false
                                              << "txtQtdOutros" << "Entre com a quantidade de títulos";
    // A quantity of "0" counts as filled in, so the check moves on to the price, where two spaces
    // count as empty.
    QTest::newRow("sem valor unitário") << false << false << "" << nada << nada << "0" << "  " << false
                                       << "txtValorUnitOutros" << "Entre com o valor unitário";
}

void TestOutrasDet::validaOutras()
{
    QFETCH(bool, fundoLinha);
    QFETCH(bool, cnpjAberto);
    QFETCH(QString, cnpj);
    QFETCH(QVariant, emissao);
    QFETCH(QVariant, aquisicao);
    QFETCH(QString, quantidade);
    QFETCH(QString, unitario);
    QFETCH(bool, fundoLista);
    QFETCH(QString, controle);
    QFETCH(QString, mensagem);
    TLinhaOutras l;
    l.FundoLinha = fundoLinha;
    l.CnpjFundoAberto = cnpjAberto;
    // An empty CNPJ is handed over as null rather than as an empty string.
    l.CnpjFundo = cnpj.isEmpty() ? QVariant() : QVariant(cnpj);
    l.Emissao = emissao;
    l.Aquisicao = aquisicao;
    // Fixed for all rows: it lies after an issue on 1 January and before one on 1 February, so the
    // choice of issue date alone decides whether the maturity check can fail.
    l.Vencimento = QDate(2009, 1, 31);
    l.Quantidade = quantidade;
    l.Unitario = unitario;
    l.FundoLista = fundoLista;
    // The first failure found is the one returned, as a control name and its message.
    const TFalhaLinha f = ValidaOutras(l);
    QCOMPARE(f.Controle, controle);
    QCOMPARE(f.Mensagem, mensagem);
}

// The expected text lists field=value pairs in the order the function returns them, so a missing,
// extra or reordered field fails as well as a wrong value.
void TestOutrasDet::linhaNova_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("esperado");
    const QString zeros("bmvValorAvaliacao=0 bmvQuantidade=0 bmvValorUnitario=0");
    QTest::newRow("vinculados pn") << "TFrmBensVinculadospnOutrasDet"
                                   << "entCodigo=05432 mrfMesAno=2010-01-01 bmvOperacaoVinculada=S bmvSituPlano=N "
                                      "grpCodigo=2 " + zeros;
    // The two tied pages differ in bmvSituPlano alone, N for the first and B for this one.
    QTest::newRow("vinculados pb") << "TFrmBensVinculadospbOutrasDet"
                                   << "entCodigo=05432 mrfMesAno=2010-01-01 bmvOperacaoVinculada=S bmvSituPlano=B "
                                      "grpCodigo=2 " + zeros;
    QTest::newRow("livres") << "TFrmBensLivresOutrasDet"
                            << "entCodigo=05432 mrfMesAno=2010-01-01 bmvOperacaoVinculada=L bmvSituPlano=N "
                               "grpCodigo=0 " + zeros;
    // No purchase price appears in the list, so the field stays null on a new line; totalERegistro
    // checks the same in the stored row.
    QTest::newRow("totais, sem preço de compra") << "TFrmAtivosTotaisOutrasDet"
                                                 << "entCodigo=05432 mrfMesAno=2010-01-01 bmvOperacaoVinculada=T "
                                                    "bmvSituPlano=N grpCodigo=0 " + zeros;
    // This member and the next also take the fund, its number and the feeder fund from their
    // master. The funCGC values differ between the two rows, which shows that each reads its own
    // master.
    QTest::newRow("VRGP") << "TFrmVRGPOutrasDet"
                          << "entCodigo=05432 mrfMesAno=2010-01-01 bmvOperacaoVinculada=9 bmvSituPlano=N grpCodigo=0 "
                             "entCodigoFundo=05432 funCGC=33333333000133 cnpjfiqe=55555555000155 " + zeros;
    QTest::newRow("registro de fundos") << "TFrmOutrasDetFIE"
                                        << "entCodigo=05432 mrfMesAno=2010-01-01 bmvOperacaoVinculada=0 "
                                           "bmvSituPlano=N grpCodigo=0 entCodigoFundo=05432 funCGC=44444444000144 "
                                           "cnpjfiqe=55555555000155 " + zeros;
}

void TestOutrasDet::linhaNova()
{
    QFETCH(QString, classe);
    QFETCH(QString, esperado);
    vek::test::TestDb db;
    // The detail class leads to its master member, whose class name then tells the helper which
    // master to set up for FundoDoMestre to read.
    const TMembroBens &mestre = MembroBens(QLatin1String(MembroOutras(classe).Mestre));
    vek::test::MestreFundosTeste fundos(db.connection(), QLatin1String(mestre.Mestre), true);
    QStringList colunas;
    // Group "2" is passed for every member, but the expected rows keep it for the two tied pages;
    // the others must write 0.
    for (const auto &[campo, valor] :
         ValoresLinhaNovaOutras(mestre, "2", "05432", QDate(2010, 1, 1), FundoDoMestre(mestre)))
        colunas << campo + "=" + (valor.typeId() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate)
                                                                      : valor.toString());
    QCOMPARE(colunas.join(' '), esperado);
}

void TestOutrasDet::inclui()
{
    abre();
    // Taken before the insertion, within the company and month, because the new line is expected
    // to get this number. It later finds the stored row and is compared with UltimoBmvID.
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'")
                            .toInt();
    // The whole conversation is scripted before the click on the insert button, because the window
    // and its message boxes run inside that click. The four messages at the end answer, in order,
    // the four refused stores made in the window.
    DialogScript script;
    script
        .dialog("FrmBensVinculadospnOutrasDet",
                [this](QDialog *dlg) {
                    auto *w = qobject_cast<TFrmDetalheOutras *>(dlg);
                    QVERIFY(w);
                    // A live reference to the line's valuation field, so later reads see what the
                    // window has just calculated.
                    vek::data::Field &aval = linhas->fieldByName("bmvValorAvaliacao");
                    QCOMPARE(w->windowTitle(), QString("Quadro 20 - Outras Aplicações"));
                    // A new line: the lowest other-investment type of group "0", the first trading type.
                    QCOMPARE(w->EscolhaBem().Caixa->currentText(), QString("1031"));
                    QCOMPARE(w->EscolhaBem().Nome->text(), QString("Letras Financeiras"));
                    QCOMPARE(w->EscolhaGrupo().Nome->text(), QString("Ativos Garantidores"));
                    QVERIFY(!w->EscolhaGrupo().Caixa->isEnabled());
                    QCOMPARE(w->EscolhaNegociacao().Caixa->currentText(), QString("2"));
                    QCOMPARE(w->EscolhaNegociacao().Nome->text(), QString("Títulos Disponíveis para Venda"));
                    // Trading types 1 and 4 are not on offer here, which is why edita can meet a
                    // stored type the box cannot show.
                    QVERIFY(!Oferece(w->EscolhaNegociacao().Caixa, "1") && !Oferece(w->EscolhaNegociacao().Caixa, "4"));
                    QCOMPARE(w->txtQtdOutros->text(), QString("0,000000"));
                    QCOMPARE(w->txtValorUnitOutros->text(), QString("0,000000"));
                    // The new line starts with a valuation of zero, not null; null is kept for a
                    // missing factor, as seen further down.
                    QVERIFY(!aval.isNull() && aval.asFloat() == 0.0);
                    QCOMPARE(w->lblPerVar->text(), QString("Percentual do VAR:"));
                    QVERIFY(w->TxtPerVar->isReadOnly());
                    QVERIFY(w->txtCGCFundo->isReadOnly());

                    Grava(w); // no yield kind: the box, nothing else
                    QVERIFY(w->isVisible());
                    w->pnlPrefixadoOutros->setItemIndex(0);

                    // The value at risk opens for 4405 only; leaving it clears the line's.
                    Escolhe(w->EscolhaBem().Caixa, "4405");
                    QVERIFY(!w->TxtPerVar->isReadOnly());
                    // The value is set on the field directly so that there is something to clear
                    // when the type changes.
                    linhas->fieldByName("bmvVAR").setValue(2.5);
                    Escolhe(w->EscolhaBem().Caixa, "4406");
                    QVERIFY(w->TxtPerVar->isReadOnly());
                    QVERIFY(linhas->fieldByName("bmvVAR").isNull());

                    // A fund quota: nine decimals, the administrator, the fund CNPJ open.
                    Escolhe(w->EscolhaBem().Caixa, "1188");
                    QCOMPARE(w->lblQtdOutros->text(), QString("Quantidade de Quotas:"));
                    QCOMPARE(w->pnlEmitenteOutros->title(), QString("Administrador"));
                    // The zero is written again with nine decimals in place of six as soon as the
                    // type becomes a fund quota.
                    QCOMPARE(w->txtQtdOutros->text(), QString("0,000000000"));
                    QVERIFY(!w->txtCGCFundo->isReadOnly());
                    w->txtQtdOutros->setText("1,5");
                    w->txtValorUnitOutros->setText("2,333333");
                    // 1.5 × 2.333333 is 3.4999995, and the valuation is held rounded, as 3.5.
                    // QCOMPARE's tolerance for doubles is far too small to hide that difference.
                    QCOMPARE(aval.asFloat(), 3.5);
                    QCOMPARE(linhas->fieldByName("bmvQuantidade").asFloat(), 1.5);
                    QCOMPARE(linhas->fieldByName("bmvValorUnitario").asFloat(), 2.333333);
                    w->txtValorUnitOutros->clear();
                    // Without a price the valuation becomes null instead of zero or the last
                    // product.
                    QVERIFY(aval.isNull());

                    Grava(w); // the fund CNPJ comes first
                    linhas->fieldByName("bmvCGCFundo").setValue("45678901000175");
                    // The quantity of 1,5 is still in place and the CNPJ is now given, so the
                    // check gets as far as the price.
                    Grava(w); // then the unit price
                    w->txtValorUnitOutros->setText("2,333333");

                    // Another kind of type clears and closes the fund CNPJ.
                    Escolhe(w->EscolhaBem().Caixa, "4100");
                    QVERIFY(linhas->fieldByName("bmvCGCFundo").isNull());
                    QVERIFY(w->txtCGCFundo->isReadOnly());
                    QCOMPARE(w->pnlEmitenteOutros->title(), QString("Emitente"));
                    // Going back to six decimals rewrites the text but keeps the quantity typed.
                    QCOMPARE(w->txtQtdOutros->text(), QString("1,500000"));
                    Escolhe(w->EscolhaBem().Caixa, "1188");
                    // The CNPJ has to be given again, since the passage through 4100 cleared it.
                    linhas->fieldByName("bmvCGCFundo").setValue("45678901000175");

                    // The page requires the issuer: the refused store keeps the window and what was typed.
                    Grava(w);
                    QVERIFY(w->isVisible());
                    // A refused store must leave the dataset inserting; otherwise the corrected
                    // line could not be stored by the next click.
                    QCOMPARE(linhas->state(), vek::data::DataSetState::Insert);
                    QCOMPARE(w->txtQtdOutros->text(), QString("1,500000000"));
                    QCOMPARE(aval.asFloat(), 3.5);
                    linhas->fieldByName("bmvCGCEmitente").setValue("11222333000181");
                    // With the issuer given this fifth store goes through, so it has no message in
                    // the script.
                    Grava(w);
                })
        .message(MessageType::Error, "O campo \"Pré/Pós Fixado\" não foi preenchido.")
        .message(MessageType::Error, "Entre com o CNPJ do fundo")
        .message(MessageType::Error, "Entre com o valor unitário")
        .message(MessageType::Error, "O campo '");
    // Returns once the window has closed, so the script can be checked at once and the database
    // read after it.
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // "SN0" joins operation S, plan N and group 0, and "23" is trading type 2 with marking type 3.
    // The final dash shows that the value at risk cleared in the window reached the table as null.
    QCOMPARE(valor(QStringLiteral("SELECT bmvOperacaoVinculada || bmvSituPlano || grpCodigo || '/' || bemCodigo || "
                                  "'/' || bmvTipoFixado || '/' || Tpnid || Tpmid || '/' || bmvQuantidade || '/' || "
                                  "bmvValorUnitario || '/' || bmvValorAvaliacao || '/' || bmvCGCFundo || '/' || "
                                  "ifnull(bmvVAR, '-') FROM BensVinculados WHERE entCodigo = '05432' AND "
                                  "mrfMesAno = '2010-01-01' AND bmvID = %1")
                       .arg(proximo)),
             QString("SN0/1188/PRE/23/1.5/2.333333/3.5/45678901000175/-"));
    QCOMPARE(frm->UltimoBmvID.toInt(), proximo);
}

// A quantity and a unit price stored with more digits than a number's text
// shows (17 significant ones), the line stored after another box was typed
// into: both stay as they are stored.
void TestOutrasDet::valoresGuardadosInteiros()
{
    abre([](vek::test::TestDb &db) {
        db.exec("UPDATE BensVinculados SET bmvQuantidade = 1234.5678901234567, bmvValorUnitario = 2.4000000000000004 "
                "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 34");
    });
    // The edit button opens the dataset's current line, so the line is located first.
    QVERIFY(linhas->locate("bmvID", 34));
    DialogScript script;
    script.dialog("FrmBensVinculadospnOutrasDet", [](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheOutras *>(dlg);
        // The box shows nine decimals, fewer than are stored. Writing this text back would lose
        // the digits after 1234.567890123.
        QCOMPARE(w->txtQtdOutros->text(), QString("1.234,567890123"));
        QCOMPARE(w->txtValorUnitOutros->text(), QString("2,400000000"));
        // The rate is changed so that the store has something to write, while quantity and price
        // are left alone.
        vek::test::typeInto(w->txtTaxaOutros, "7,25");
        Grava(w);
    });
    frame->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // SQLite gives 1 for a true comparison, so "11" means that both numbers are still exactly
    // equal to the ones put in at the start.
    QCOMPARE(valor("SELECT bmvTaxaJuros || '/' || (bmvQuantidade = 1234.5678901234567) || "
                   "(bmvValorUnitario = 2.4000000000000004) FROM BensVinculados "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 34"),
             QString("7.25/11"));
}

void TestOutrasDet::edita()
{
    // The deposit holds trading type 1, which this window does not offer.
    abre([](vek::test::TestDb &db) { db.exec("UPDATE BensVinculados SET Tpnid = 1, Tpmid = 1 WHERE bmvID = 33"); });
    QVERIFY(linhas->locate("bmvID", 34));
    DialogScript script;
    script.dialog("FrmBensVinculadospnOutrasDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheOutras *>(dlg);
        QCOMPARE(linhas->state(), vek::data::DataSetState::Edit);
        QCOMPARE(w->txtQtdOutros->text(), QString("12.500,000000000"));
        QCOMPARE(w->txtValorUnitOutros->text(), QString("2,400000000"));
        QCOMPARE(w->pnlEmitenteOutros->title(), QString("Administrador"));
        QVERIFY(!w->txtCGCFundo->isReadOnly());
        QCOMPARE(w->EscolhaNegociacao().Nome->text(), QString("Títulos Disponíveis para Venda"));
        // The registered controls are decorated from the catalogue.
        QVERIFY(w->txtQtdOutros->toolTip().startsWith("Cmpid : 17001"));
        QVERIFY(w->txtValorUnitOutros->toolTip().startsWith("Cmpid : 17072"));
        QVERIFY(w->txtCGCFundo->toolTip().startsWith("Cmpid : 17071"));
        QVERIFY(w->txtCGC->toolTip().startsWith("Cmpid : 17070"));
        // Only the valuation follows the typing; the quantity waits for the store.
        w->txtQtdOutros->setText("10000");
        // 10000 × 2.4 gives 24000 while the field still holds the old quantity of 12500, so the
        // valuation is worked out from the text in the boxes.
        QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 24000.0);
        QCOMPARE(linhas->fieldByName("bmvQuantidade").asFloat(), 12500.0);
        Grava(w);
    });
    frame->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT bmvQuantidade || '/' || bmvValorAvaliacao || '/' || Tpnid || Tpmid FROM BensVinculados "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 34"),
             QString("10000.0/24000.0/23"));

    // Stored untouched, the line keeps its types; stored with a change, it
    // takes trading type 4 (the box shows none) and marking type 3.
    for (const bool digita : {false, true}) {
        // The untouched pass has to come first: the second one rewrites the types and would leave
        // no "11" to preserve.
        QVERIFY(linhas->locate("bmvID", 33));
        script.dialog("FrmBensVinculadospnOutrasDet", [digita](QDialog *dlg) {
            auto *w = qobject_cast<TFrmDetalheOutras *>(dlg);
            // No entry is selected, because the line's stored type 1 is not in the list.
            QCOMPARE(w->EscolhaNegociacao().Caixa->currentIndex(), -1);
            QVERIFY(w->txtCGCFundo->isReadOnly());
            if (digita)
                vek::test::typeInto(w->txtQtdOutros, "100");
            Grava(w);
        });
        frame->btnEdita->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // "11" is the pair as set up at the start, "43" the pair written once a quantity has been
        // typed.
        QCOMPARE(valor("SELECT Tpnid || Tpmid FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                       "AND bmvID = 33"),
                 QString(digita ? "43" : "11"));
    }
}

void TestOutrasDet::visualiza()
{
    // Viewing moves through the page's lines and changes none.
    abre();
    // A snapshot of the company's lines in one string. The nullable columns go through ifnull,
    // since a null would make that line's text null and group_concat would skip it.
    const QString consulta("SELECT group_concat(bmvID || bemCodigo || bmvValorAvaliacao || ifnull(bmvCGCFundo, '-') "
                           "|| ifnull(Tpnid, '-'), ';') FROM BensVinculados WHERE entCodigo = '05432'");
    const QString antes = valor(consulta);
    QVERIFY(linhas->locate("bmvID", 34));
    DialogScript script;
    script.dialog("FrmBensVinculadospnOutrasDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheOutras *>(dlg);
        // Viewing never puts the dataset in edit state, and the loop below checks this again after
        // every move.
        QCOMPARE(linhas->state(), vek::data::DataSetState::Browse);
        QCOMPARE(w->lblQtdOutros->text(), QString("Quantidade de Quotas:"));
        QVERIFY(w->txtCGCFundo->isReadOnly());
        QVERIFY(w->txtQtdOutros->isReadOnly());
        // After each move the type's name must match the current row, so the boxes follow the
        // dataset and do not keep the first line's texts.
        for (TNavigateBtn b : {nbFirst, nbNext, nbNext, nbLast}) {
            w->DBNavigatorVek1->Button(b)->click();
            QCOMPARE(linhas->state(), vek::data::DataSetState::Browse);
            QCOMPARE(w->EscolhaBem().Nome->text(), linhas->fieldByName("bemNome").asString());
        }
        w->btnSair->click();
    });
    frame->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor(consulta), antes);
}

void TestOutrasDet::totalERegistro()
{
    // Members whose masters come later, over a line dataset of their table:
    // the total assets offer trading type 1 and their own value-at-risk set;
    // the fund register lists "4600" in February 2009 and not in March, and
    // its new line takes the master's fund, feeder fund and number.
    fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &db) {
        // OR IGNORE keeps the form rows that already exist. Both forms are then made valid for the
        // same market codes as form 61, over a wide span of dates.
        db.exec("INSERT OR IGNORE INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME, QUASUBNOME) VALUES "
                "(277, 9277, '20T', 'Ativos Totais', 'Outras Aplicações'), "
                "(352, 9352, '48B', 'Ativos dos Fundos', 'Outras Aplicações');"
                "INSERT OR IGNORE INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) "
                "SELECT Q.q, M.MERCODIGO, '2001-01-01', '2100-01-01' FROM (SELECT 277 AS q UNION SELECT 352) Q, "
                "(SELECT DISTINCT MERCODIGO FROM QuadrosMercado WHERE QUAID = 61) M;");
        // The reference is later moved to these two months, so the company must have a row in
        // them.
        CopiaEmpresa(db, {"2009-02-01", "2009-03-01"});
    });
    // Stays alive for the whole test because the register's windows read their master from it. The
    // 12 is also the bmvID under which the February line is found below.
    vek::test::MestreFundosTeste registro(fx->db().connection(), "TFrmAtivosFundosFIE", true, 12);
    // Opens a detail window of the given class on a new line of the given table. The caller's
    // function checks the window and picks the type; the lambda then fills in the common values,
    // stores, and waits for the window to close.
    const auto inclui = [this](const char *tabela, const char *classe, QDate mes,
                               const std::function<void(TFrmDetalheOutras *)> &f) {
        // The reference month is set before the dataset and the window exist, since the list of
        // types depends on it.
        fx->principal().DefineReferencia("05432", mes);
        vek::data::DataSet d(fx->db().connection(),
                             QStringLiteral("SELECT * FROM %1 WHERE entCodigo = '05432'").arg(tabela));
        // The update table and its key fields tell the dataset where the new line is to be
        // written, as no page prepares it here.
        d.setUpdateTable(QLatin1String(tabela));
        d.setKeyFields("entCodigo;mrfMesAno;bmvID");
        d.open();
        d.insert();
        DialogScript script;
        // The window's object name is the class name without its leading T.
        script.dialog(QLatin1String(classe).mid(1), [&f](QDialog *dlg) {
            auto *w = qobject_cast<TFrmDetalheOutras *>(dlg);
            QVERIFY(w);
            // Without a yield kind the store would be refused, as inclui shows.
            w->pnlPrefixadoOutros->setItemIndex(1);
            f(w);
            // Typed after the caller's function has picked the type. 2 × 1.5 gives the valuation
            // of 3.0 that both queries below expect.
            w->txtQtdOutros->setText("2");
            w->txtValorUnitOutros->setText("1,5");
            Grava(w);
        });
        TfrmNovoModelCadDetalhe *instancia = nullptr;
        TfrmNovoModelCadDetalhe::ShowDetail(&d, ClasseOutrasDet(classe), instancia);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    };

    inclui("BensVinculados", "TFrmAtivosTotaisOutrasDet", QDate(2010, 1, 1), [](TFrmDetalheOutras *w) {
        // This member has no group box at all, so the pointer itself is null.
        QVERIFY(!w->EscolhaGrupo().Caixa);
        QCOMPARE(w->EscolhaNegociacao().Caixa->currentText(), QString("1"));
        QCOMPARE(w->lblPerVar->text(), QString("VaR (Value at Risk): (%)"));
        Escolhe(w->EscolhaBem().Caixa, "4406");
        QVERIFY(!w->TxtPerVar->isReadOnly());
        w->TxtPerVar->field()->setValue(1.25);
    });
    // The row is found by operation and type, as its number is not known here. The dash is the
    // purchase price left null, and "13" is trading type 1 with marking type 3.
    QCOMPARE(valor("SELECT bmvOperacaoVinculada || grpCodigo || bmvSituPlano || '/' || bemCodigo || '/' || bmvVAR || "
                   "'/' || ifnull(bmvValorCompra, '-') || '/' || bmvValorAvaliacao || '/' || Tpnid || Tpmid "
                   "FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                   "AND bmvOperacaoVinculada = 'T' AND bemCodigo = '4406'"),
             QString("T0N/4406/1.25/-/3.0/13"));

    inclui("BensAtivosFIE", "TFrmOutrasDetFIE", QDate(2009, 2, 1), [](TFrmDetalheOutras *w) {
        // The number and title come from the form row 352 set up at the start.
        QCOMPARE(w->windowTitle(), QString("Quadro 48B - Outras Aplicações"));
        QVERIFY(!w->EscolhaGrupo().Caixa && !w->TxtPerVar);
        Escolhe(w->EscolhaBem().Caixa, "4600");
        QVERIFY(!w->txtCGCFundo->isReadOnly());
        w->txtCGCFundo->field()->setValue("45678901000175");
    });
    // The leading "00" is operation 0 and group 0. The fund, its number and the feeder fund were
    // never typed in the window; they come from the master.
    QCOMPARE(valor("SELECT bmvOperacaoVinculada || grpCodigo || '/' || bemCodigo || '/' || entCodigoFundo || '/' || "
                   "funCGC || '/' || cnpjfiqe || '/' || bmvCGCFundo || '/' || bmvValorAvaliacao FROM BensAtivosFIE "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2009-02-01' AND bmvID = 12"),
             QString("00/4600/05432/44444444000144/55555555000155/45678901000175/3.0"));

    // No type is picked this time, so the line is stored with the list's first one; what matters
    // is which codes are on offer one month after February.
    inclui("BensAtivosFIE", "TFrmOutrasDetFIE", QDate(2009, 3, 1), [](TFrmDetalheOutras *w) {
        QVERIFY(!Oferece(w->EscolhaBem().Caixa, "4600"));
        QVERIFY(Oferece(w->EscolhaBem().Caixa, "1188"));
    });
}

// Builds the application object that the widgets need and runs the private slots. The moc include
// after it is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestOutrasDet)
#include "tst_outrasdet.moc"
