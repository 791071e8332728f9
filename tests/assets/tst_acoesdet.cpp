// The share line window: its rules on tables (value at risk, the store
// checks, the shares of a month, the groups, a new line's columns and its
// number), then the window on the tied window's "Ações" page opened from the
// main menu over the sample company's January 2010 (a new share line with the
// valuation and the fund-quota switch, an edited fund-quota line, a type
// whose code has a leading zero, a month without share types) and the
// fund-register row over a fund master of the test's own.

#include "app/Princ.h"
#include "assets/AcoesDet.h"
#include "assets/BensVinculados.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "platform/ui/TypingLimit.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/MestreFundosTeste.h"
#include "support/Typing.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

// The user picks the entry of that code in a lookup box.
void Escolhe(vek::data::DBLookupComboBox *c, const QVariant &codigo)
{
    // Codes are compared as text, so a code held as a number and one held as a string meet, and a
    // leading zero counts.
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i, Qt::UserRole).toString() == codigo.toString()) {
            c->setCurrentIndex(i);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the
            // user. Emitted by hand, it runs what hangs on such a choice; without it the box would
            // show the code while the share, the labels and the value at risk might stay as they
            // were.
            emit c->activated(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("%1 não oferece %2").arg(c->objectName(), codigo.toString())));
}

// Stores through the navigator's button, as the user does. A store that goes through closes the
// window; a refused one leaves it open on the same record, which the tests check with isVisible().
void Grava(TFrmDetalheAcoes *w)
{
    w->DBNavigatorVek1->Button(nbPost)->click();
}

// Gives the first column of each row as text, in the order of the query, so the joined results
// below check the sorting as well as the content. A null comes out as an empty entry.
QStringList Codigos(vek::sql::Connection &c, const QString &sql, const vek::sql::Params &p = {})
{
    vek::sql::Query q(c, sql);
    q.bind(p);
    q.exec();
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace

// Two kinds of test: those on the rules call free functions with plain values or a database, and
// those on the window mostly go through abre() and a DialogScript, whose lambda runs while the
// modal window is open inside the button's click(). Afterwards the stored line is read back with
// SQL, since what the controls show is no proof of what was stored.
class TestAcoesDet : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void valorEmRisco_data();
    void valorEmRisco();
    void verificacoes_data();
    void verificacoes();
    void listasDoMes();
    void linhaNovaENumero();
    void inclui();
    void editaQuotas();
    void codigoComZero();
    void mesSemTipos();
    void registroDeFundos();

private:
    void abre(const std::function<void(vek::test::TestDb &)> &mais = {});
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    // Holds the main window and the database. The three pointers after it are taken from that
    // window by abre() and must not be used once cleanup() has reset the fixture.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TFrmMestreBens *frm = nullptr;
    TFrameFiltroCadastro *frame = nullptr;
    vek::data::DataSet *linhas = nullptr;
};

void TestAcoesDet::cleanup()
{
    fx.reset();
}

// Brings the tied window up on its share page for a test. Changes made through mais have to be in
// the sample database before the menu item is triggered, so that the window's lists are read with
// them.
void TestAcoesDet::abre(const std::function<void(vek::test::TestDb &)> &mais)
{
    fx = vek::test::MainWindowFixture::withSample(mais);
    fx->principal().ItemMenu(QStringLiteral("Bensvinculados1"))->trigger();
    frm = fx->principal().findChild<TFrmMestreBens *>(QStringLiteral("FrmBensVinculadosPn"));
    QVERIFY(frm);
    frm->SelecionaItem(2);
    frame = frm->Frame(QStringLiteral("FrameFiltroCadastro1"));
    linhas = frm->Dados(QStringLiteral("cdsBensTiposAcoes"));
    // click() on a disabled button does nothing, so without this check the script would merely be
    // reported as unfinished later.
    QVERIFY(frame->btnInsere->isEnabled());
}

void TestAcoesDet::valorEmRisco_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("comVar");
    for (const char *c : {"2038", "2097", "2101", "5027", "5061", "5104", "5159", "5215", " 2038"})
        QTest::newRow(c) << c << true;
    // Codes outside the list, among them an empty one and one that is not a number, must give
    // false. The prefix "sem " gives the empty code a readable row name.
    for (const char *c : {"2100", "2150", "0123", "", "A038"})
        QTest::newRow(qPrintable(QStringLiteral("sem %1").arg(c))) << c << false;
}

void TestAcoesDet::valorEmRisco()
{
    QFETCH(QString, codigo);
    QFETCH(bool, comVar);
    QCOMPARE(TipoComValorEmRisco(codigo), comVar);
    // Only the tied and free windows keep a value at risk.
    QVERIFY(FamiliaComValorEmRisco(TFamiliaBens::Vinculados) && FamiliaComValorEmRisco(TFamiliaBens::Livres));
    QVERIFY(!FamiliaComValorEmRisco(TFamiliaBens::Totais) && !FamiliaComValorEmRisco(TFamiliaBens::Fundos));
}

// Each row names the control at fault and the message of the first rule broken. The rules come in
// the order share, quantity, type, so a row aimed at a later one fills in what the earlier ones
// ask for; "share first" leaves all three empty and gets the message about the share.
void TestAcoesDet::verificacoes_data()
{
    QTest::addColumn<bool>("linhaFundo");
    QTest::addColumn<bool>("acaoAberta");
    QTest::addColumn<QVariant>("acao");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<bool>("listaFundo");
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("mensagem");
    const QVariant nulo;
    const QVariant tipo("2100");
    QTest::newRow("share first") << false << true << nulo << "" << false << nulo << "cmbAcao"
                                 << "Selecione um Código de ação";
    QTest::newRow("empty share code") << false << true << QVariant("") << "1" << false << tipo << "cmbAcao"
                                      << "Selecione um Código de ação";
    // linhaFundo lifts the share check though the box is open, and a quantity of one blank counts
    // as missing.
    QTest::newRow("fund quota needs no share") << true << true << nulo << " " << true << tipo << "txtQtdAcoes"
                                               << "Entre com a Quantidade de Quotas";
    // A share box that is not open skips the share check too: the null share passes and the
    // quantity is reported.
    QTest::newRow("closed share box") << false << false << nulo << "" << false << tipo << "txtQtdAcoes"
                                      << "Entre com a Quantidade de Ações";
    // linhaFundo is false and listaFundo true: the first decides whether a share is needed, the
    // second whether the message speaks of Quotas or Ações.
    QTest::newRow("quantity worded by the list") << false << true << QVariant("PETR4") << "" << true << tipo
                                                 << "txtQtdAcoes" << "Entre com a Quantidade de Quotas";
    // "0" is a quantity: what is refused is a blank text, not a zero.
    QTest::newRow("no type in force") << false << true << QVariant("PETR4") << "0" << false << nulo << "cmbBemAcoes"
                                      << "Não há tipo de bem de ações vigente neste mês de referência.";
    QTest::newRow("passes") << false << true << QVariant("PETR4") << "0,00" << false << tipo << "" << "";
}

void TestAcoesDet::verificacoes()
{
    QFETCH(bool, linhaFundo);
    QFETCH(bool, acaoAberta);
    QFETCH(QVariant, acao);
    QFETCH(QString, quantidade);
    QFETCH(bool, listaFundo);
    QFETCH(QVariant, tipo);
    QFETCH(QString, controle);
    QFETCH(QString, mensagem);
    const TFalhaLinha f = ValidaAcoes(linhaFundo, acaoAberta, acao, quantidade, listaFundo, tipo);
    QCOMPARE(f.Controle, controle);
    QCOMPARE(f.Mensagem, mensagem);
}

void TestAcoesDet::listasDoMes()
{
    vek::test::TestDb db(vek::test::TestDb::Reference);
    vek::sql::Connection &c = db.connection();
    // ITAU4 ended in March 2009, ITUB4 started then; by trading name.
    const auto acoes = [&c](QDate mes) { return Codigos(c, SqlAcoesMes(), {{"MesRef", mes}}).join(','); };
    QCOMPARE(acoes(QDate(2009, 2, 1)), QString("KERVO,BBAS3,ITAU4,PETR4,VALE5"));
    // In the month of the change the old share is already gone and the new one there, so March
    // does not offer both.
    QCOMPARE(acoes(QDate(2009, 3, 1)), QString("KERVO,BBAS3,ITUB4,PETR4,VALE5"));
    QCOMPARE(acoes(QDate(2010, 1, 1)), QString("KERVO,BBAS3,ITUB4,PETR4,VALE5"));

    // Groups: the tied window before June 2002 the share groups among "2" and "3"; otherwise "0".
    QCOMPARE(Codigos(c, SqlGruposAcoes(TFamiliaBens::Vinculados, QDate(2002, 5, 1))).join(','), QString("3"));
    // June 2002 itself already follows the later rule; May is the last month with the old groups.
    QCOMPARE(Codigos(c, SqlGruposAcoes(TFamiliaBens::Vinculados, QDate(2002, 6, 1))).join(','), QString("0"));
    QCOMPARE(Codigos(c, SqlGruposAcoes(TFamiliaBens::Livres, QDate(2002, 5, 1))).join(','), QString("0"));

    // The presentation of the two kinds.
    QCOMPARE(ApresentacaoAcoes(true).Casas, 9);
    QCOMPARE(ApresentacaoAcoes(true).Emissor, QString("Administrador"));
    QCOMPARE(ApresentacaoAcoes(false).Rotulo, QString("Quantidade de Ações:"));
}

void TestAcoesDet::linhaNovaENumero()
{
    fx = vek::test::MainWindowFixture::withSample();
    // A share line sets no trading type, unit price or purchase price of its own when stored.
    const TFundoEscolhido fundo{QString("11111111000111"), QString("55555555000155")};
    // Writes the columns as campo=valor in their order, so that one comparison covers which
    // columns are set, their values and the absence of others. Dates come out as ISO text.
    const auto nomes = [](const std::vector<std::pair<QString, QVariant>> &v) {
        QStringList r;
        for (const auto &[campo, valor] : v)
            r << campo + '=' + valor.toString();
        return r.join(';');
    };
    QCOMPARE(nomes(ValoresLinhaNovaAcoes(MembroBens("TFrmBensVinculadosPb"), "3", "05432", QDate(2002, 5, 1), {})),
             QString("entCodigo=05432;mrfMesAno=2002-05-01;bmvOperacaoVinculada=S;bmvSituPlano=B;grpCodigo=3"));
    // The group "3" goes in here as it did above, but the line comes out with "0".
    QCOMPARE(nomes(ValoresLinhaNovaAcoes(MembroBens("TFrmAtivosTotais"), "3", "05432", QDate(2010, 1, 1), {})),
             QString("entCodigo=05432;mrfMesAno=2010-01-01;bmvOperacaoVinculada=T;bmvSituPlano=N;grpCodigo=0"));
    QCOMPARE(nomes(ValoresLinhaNovaAcoes(MembroBens("TFrmAtivosFundosVRSA"), "", "05432", QDate(2010, 1, 1), fundo)),
             QString("entCodigo=05432;mrfMesAno=2010-01-01;bmvOperacaoVinculada=Z;bmvSituPlano=N;grpCodigo=0;"
                     "entCodigoFundo=05432;funCGC=11111111000111;cnpjfiqe=55555555000155"));

    // Numbering: the greatest line of the month plus 1, 0 in an empty month;
    // a fund master numbers its own; the fund register over its table.
    const int maior = valor("SELECT MAX(bmvID) FROM BensVinculados WHERE entCodigo = '05432' "
                            "AND mrfMesAno = '2010-01-01'").toInt();
    // The tied and free windows number their lines over one table, so they share one sequence:
    // both expect the same next value.
    QCOMPARE(ProximoBmvIDAcoesMembro(MembroAcoes("TFrmBensVinculadosPnAcoesDet"), "05432"), maior + 1);
    QCOMPARE(ProximoBmvIDAcoesMembro(MembroAcoes("TFrmBensLivresAcoesDet"), "05432"), maior + 1);
    const int maiorFIE = valor("SELECT MAX(bmvID) FROM BensAtivosFIE WHERE entCodigo = '05432' "
                               "AND mrfMesAno = '2010-01-01'").toInt();
    QCOMPARE(ProximoBmvIDAcoesMembro(MembroAcoes("TFrmAcoesDetFIE"), "05432"), maiorFIE + 1);
    {
        // The block limits the master's life: while it exists its own number, 40, is given; once
        // it is destroyed, the same member falls back to the greatest line of the month plus 1.
        vek::test::MestreFundosTeste vrgp(fx->db().connection(), "TFrmAtivosFundosVRGP", false, 40);
        QCOMPARE(ProximoBmvIDAcoesMembro(MembroAcoes("TFrmVRGPAcoesDet"), "05432"), 40);
    }
    QCOMPARE(ProximoBmvIDAcoesMembro(MembroAcoes("TFrmVRGPAcoesDet"), "05432"), maior + 1);
    // Moves the program to a month without lines, where MAX() has nothing to take and the
    // numbering starts at 0. The calls themselves carry no month, which shows that it comes from
    // the main window.
    fx->principal().DefineReferencia("05432", QDate(2009, 12, 1));
    QCOMPARE(ProximoBmvIDAcoesMembro(MembroAcoes("TFrmBensVinculadosPbAcoesDet"), "05432"), 0);
    QCOMPARE(ProximoBmvIDAcoesMembro(MembroAcoes("TFrmAcoesDetFIE"), "05432"), 0);
}

void TestAcoesDet::inclui()
{
    abre([](vek::test::TestDb &db) {
        // Lets the test provoke a refusal by the database itself: an issuer named RECUSADO passes
        // the window's checks and fails in the INSERT, and other names are left alone.
        db.exec("CREATE TRIGGER RecusaLinha BEFORE INSERT ON BensVinculados WHEN NEW.bmvNomeEmitente = 'RECUSADO' "
                "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END;");
    });
    const int numero = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                             "AND mrfMesAno = '2010-01-01'").toInt();
    // The expectations are queued first: the click on btnInsere further down returns after the
    // window has closed, and the lambda and the three messages are served meanwhile.
    DialogScript script;
    script
        .dialog("FrmBensVinculadosPnAcoesDet",
                [this](QDialog *dlg) {
                    auto *w = qobject_cast<TFrmDetalheAcoes *>(dlg);
                    QVERIFY(w);
                    QCOMPARE(w->windowTitle(), QString("Quadro 18 - Ações"));
                    // A new line: the lowest share type of group "0", the first share by
                    // trading name, the first trading type but 1 and 4, marking 3, no quantity.
                    QCOMPARE(w->EscolhaBem().Caixa->currentText(), QString("2038"));
                    QCOMPARE(w->EscolhaBem().Nome->text(), QString("Ações - Mercado de Opções"));
                    QCOMPARE(w->EscolhaGrupo().Nome->text(), QString("Ativos Garantidores"));
                    QVERIFY(!w->EscolhaGrupo().Caixa->isEnabled());
                    QCOMPARE(linhas->fieldByName("acCodigo").asString(), QString("KERVO"));
                    QCOMPARE(w->txtNomeAcao->text(), QString("Ações sem código de negociação"));
                    QVERIFY(w->cmbAcao->isEnabled());
                    QCOMPARE(w->EscolhaNegociacao().Caixa->currentText(), QString("2"));
                    QCOMPARE(w->EscolhaNegociacao().Nome->text(), QString("Títulos Disponíveis para Venda"));
                    QCOMPARE(linhas->fieldByName("tpmid").asInteger(), 3);
                    QCOMPARE(w->txtQtdAcoes->text(), QString());
                    QCOMPARE(w->pnlEmitente->title(), QString("Emitente"));
                    // A price is bounded by the digits its column holds, never cut to ten characters.
                    QVERIFY(vek::ui::typingLimit(w->txtValorUnitAcoes) > 20);
                    // The options market keeps a value at risk.
                    QVERIFY(!w->TxtPerVar->isReadOnly());
                    linhas->fieldByName("bmvVAR").setValue(2.5);

                    // The valuation from the quantity box, to the even cent.
                    const QList<std::tuple<const char *, double, double>> casos{
                        {"2,5", 0.25, 0.62}, {"1", 0.135, 0.14}, {"1", 0.145, 0.14}, {"10", 12.345, 123.45}};
                    // Half cents go to the even neighbour: 2,5 x 0,25 = 0,625 gives 0,62, while
                    // 0,135 gives 0,14 and 0,145 also gives 0,14. The last row, 10 x 12,345 =
                    // 123,45, has nothing to round.
                    for (const auto &[quantidade, unitario, avaliacao] : casos) {
                        linhas->fieldByName("bmvValorUnitario").setValue(unitario);
                        w->txtQtdAcoes->setText(quantidade);
                        QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), avaliacao);
                    }
                    // An emptied quantity brings the valuation to 0 instead of leaving the 123,45
                    // of the last case.
                    w->txtQtdAcoes->clear();
                    QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 0.0);

                    // Another share and a type without a value at risk.
                    Escolhe(w->cmbAcao, "PETR4");
                    QCOMPARE(w->txtNomeAcao->text(), QString("PETROBRAS"));
                    QCOMPARE(w->txtPapel->text(), QString("PN"));
                    Escolhe(w->EscolhaBem().Caixa, "2100");
                    QVERIFY(w->TxtPerVar->isReadOnly());
                    // The 2,5 set above must go from the record as well; a read-only box alone
                    // would let it be stored with the new type.
                    QVERIFY(linhas->fieldByName("bmvVAR").isNull());
                    Grava(w); // no quantity
                    QVERIFY(w->isVisible());

                    // A fund quota names no share and counts quotas; a share type takes the share again.
                    w->txtQtdAcoes->setText("3");
                    Escolhe(w->EscolhaBem().Caixa, "2150");
                    QVERIFY(linhas->fieldByName("acCodigo").isNull());
                    QVERIFY(!w->cmbAcao->isEnabled());
                    QCOMPARE(w->cmbAcao->currentIndex(), -1);
                    QCOMPARE(w->txtNomeAcao->text(), QString());
                    QCOMPARE(w->lblQtdAcoes->text(), QString("Quantidade de Quotas:"));
                    QCOMPARE(w->pnlEmitente->title(), QString("Administrador"));
                    QCOMPARE(w->txtQtdAcoes->text(), QString("3,000000000"));
                    vek::test::typeInto(w->txtQtdAcoes, "1,234567891"); // typed: stored as it is shown
                    Escolhe(w->EscolhaBem().Caixa, "2100");
                    QVERIFY(w->cmbAcao->isEnabled());
                    // PETR4 comes back by itself: the share chosen before the switch is
                    // remembered, though the record had it null in between.
                    QCOMPARE(linhas->fieldByName("acCodigo").asString(), QString("PETR4"));
                    QCOMPARE(w->lblQtdAcoes->text(), QString("Quantidade de Ações:"));
                    // Back at two decimals, 1,234567891 is shortened in the record as well: the
                    // line stored in the end has 1.23 and the valuation 1.23 x 20 = 24.6, where
                    // the longer number would give 24.69.
                    QCOMPARE(w->txtQtdAcoes->text(), QString("1,23"));
                    linhas->fieldByName("acCodigo").clear();
                    Grava(w); // no share
                    QVERIFY(w->isVisible());
                    Escolhe(w->cmbAcao, "VALE5");

                    // A line the database refuses keeps the window and what was typed.
                    linhas->fieldByName("bmvValorUnitario").setValue(20.0);
                    linhas->fieldByName("bmvNomeEmitente").setValue("RECUSADO");
                    Grava(w);
                    QVERIFY(w->isVisible());
                    // Still Insert: the record was not given up, so the corrected line can be
                    // stored by the same button.
                    QCOMPARE(linhas->state(), vek::data::DataSetState::Insert);
                    QCOMPARE(w->txtQtdAcoes->text(), QString("1,23"));
                    linhas->fieldByName("bmvNomeEmitente").setValue("VALE S.A.");
                    // Without a trading type the line is expected to be stored with 4.
                    linhas->fieldByName("tpnid").clear();
                    Grava(w);
                })
        .message(MessageType::Error, "Entre com a Quantidade de Ações")
        .message(MessageType::Error, "Selecione um Código de ação")
        .message(MessageType::Error, "");
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // The row is joined into one text so that a single comparison covers it. SN0 is
    // bmvOperacaoVinculada, bmvSituPlano and grpCodigo; 43 is Tpnid 4 and Tpmid 3. ifnull() is
    // needed because || with a NULL would make the whole text NULL.
    QCOMPARE(valor(QStringLiteral("SELECT bmvOperacaoVinculada || bmvSituPlano || grpCodigo || '/' || bemCodigo || '/' || "
                                  "acCodigo || '/' || bmvQuantidade || '/' || bmvValorAvaliacao || '/' || Tpnid || Tpmid "
                                  "|| '/' || ifnull(bmvVAR, '-') FROM BensVinculados WHERE entCodigo = '05432' "
                                  "AND mrfMesAno = '2010-01-01' AND bmvID = %1")
                       .arg(numero))
                 .toString(),
             QString("SN0/2100/VALE5/1.23/24.6/43/-"));
    QCOMPARE(frm->UltimoBmvID.toInt(), numero);
}

void TestAcoesDet::editaQuotas()
{
    // The sample's fund-quota line: no share, nine decimals; stored as it is
    // with its trading type; a click into the issuer's box changes nothing.
    abre();
    QVERIFY(linhas->locate("bmvID", 35));
    DialogScript script;
    script.dialog("FrmBensVinculadosPnAcoesDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheAcoes *>(dlg);
        QCOMPARE(linhas->state(), vek::data::DataSetState::Edit);
        QCOMPARE(w->EscolhaBem().Caixa->currentText(), QString("2150"));
        QVERIFY(!w->cmbAcao->isEnabled());
        QCOMPARE(w->lblQtdAcoes->text(), QString("Quantidade de Quotas:"));
        QCOMPARE(w->pnlEmitente->title(), QString("Administrador"));
        QCOMPARE(w->txtQtdAcoes->text(), QString("1.234,567891234"));
        QCOMPARE(w->EscolhaNegociacao().Nome->text(), QString("Títulos Disponíveis para Venda"));
        QCOMPARE(w->KERVODBCPFCNPJ1->text(), QString("60.701.190/0001-04"));
        QVERIFY(w->TxtPerVar->isReadOnly());
        // The catalogue decorates the registered controls.
        // The line table's unit value has one catalogue row, shared with the other-investment window.
        QVERIFY(w->txtValorUnitAcoes->toolTip().startsWith("Cmpid : 17072"));
        QVERIFY(w->txtNomeEmitente->toolTip().startsWith("Cmpid : 17123"));
        QTest::mouseClick(w->txtNomeEmitente, Qt::LeftButton);
        QCOMPARE(linhas->fieldByName("tpnid").asInteger(), 2);
        // The valuation follows the new quantity: the 1050.0 expected below for 100 quotas means a
        // unit value of 10,50.
        w->txtQtdAcoes->setText("100");
        Grava(w);
    });
    frame->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT bemCodigo || '/' || ifnull(acCodigo, '-') || '/' || bmvQuantidade || '/' || "
                   "bmvValorAvaliacao || '/' || Tpnid || Tpmid FROM BensVinculados "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 35")
                 .toString(),
             QString("2150/-/100.0/1050.0/23"));

    // The share line without a trading type shows none and keeps 4; viewing changes nothing.
    QVERIFY(linhas->locate("bmvID", 0));
    script.dialog("FrmBensVinculadosPnAcoesDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheAcoes *>(dlg);
        QCOMPARE(linhas->state(), vek::data::DataSetState::Browse);
        QVERIFY(!w->cmbAcao->isEnabled());
        QCOMPARE(w->txtNomeAcao->text(), QString("PETROBRAS"));
        QCOMPARE(w->txtQtdAcoes->text(), QString("1.000,00"));
        QCOMPARE(w->EscolhaNegociacao().Nome->text(), QString());
        w->DBNavigatorVek1->Button(nbNext)->click();
        QCOMPARE(linhas->fieldByName("bmvID").asInteger(), 35);
        QCOMPARE(w->txtQtdAcoes->text(), QString("100,000000000"));
        w->btnSair->click();
    });
    frame->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Reads as PETR4, then Tpnid 4, Tpmid 3 and 30000.0, with no separators.
    QCOMPARE(valor("SELECT acCodigo || Tpnid || Tpmid || bmvValorAvaliacao FROM BensVinculados "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 0")
                 .toString(),
             QString("PETR44330000.0"));
}

void TestAcoesDet::codigoComZero()
{
    // A type whose code starts with a zero is stored as the list holds it.
    abre([](vek::test::TestDb &db) {
        // The group row is needed as well as the type, because the window offers the types of a
        // group, here "0". As text "0123" sorts before "2038", so a new line starts with it.
        db.exec("INSERT INTO TiposBens (bemCodigo, bemIndicador, bemNome, bemFundo, bemInicioVigencia, bemFimVigencia) "
                "VALUES ('0123', 'A', 'Ações de teste', 0, '2001-01-01', '2100-01-01');"
                "INSERT INTO GruposBens (grpCodigo, bemCodigo) VALUES ('0', '0123');");
    });
    DialogScript script;
    script.dialog("FrmBensVinculadosPnAcoesDet", [](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheAcoes *>(dlg);
        QCOMPARE(w->EscolhaBem().Caixa->currentText(), QString("0123"));
        QVERIFY(w->TxtPerVar->isReadOnly());
        w->txtQtdAcoes->setText("5");
        Grava(w);
    });
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The new line has the greatest number of the month, so MAX(bmvID) finds it. A code that
    // passed through a number on the way would be read back as 123.
    QCOMPARE(valor("SELECT bemCodigo FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                   "AND bmvID = (SELECT MAX(bmvID) FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01')")
                 .toString(),
             QString("0123"));
    QVERIFY(linhas->locate("bemCodigo", "0123")); // listed on the page
}

void TestAcoesDet::mesSemTipos()
{
    // No share type in force in the month: the store is refused with a message, nothing stored.
    abre([](vek::test::TestDb &db) { db.exec("UPDATE TiposBens SET bemFimVigencia = '2009-12-01' WHERE bemIndicador = 'A'"); });
    const QVariant antes = valor("SELECT COUNT(*) FROM BensVinculados");
    DialogScript script;
    script
        .dialog("FrmBensVinculadosPnAcoesDet",
                [](QDialog *dlg) {
                    auto *w = qobject_cast<TFrmDetalheAcoes *>(dlg);
                    QCOMPARE(w->EscolhaBem().Caixa->count(), 0);
                    // The quantity check comes before that of the type, so without a quantity
                    // another message would appear.
                    w->txtQtdAcoes->setText("5");
                    Grava(w);
                    QVERIFY(w->isVisible());
                    // A refused store leaves the window open; it has to be left by its button for
                    // the click on btnInsere to return.
                    w->btnSair->click();
                })
        .message(MessageType::Error, "Não há tipo de bem de ações vigente neste mês de referência.");
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT COUNT(*) FROM BensVinculados"), antes);
}

void TestAcoesDet::registroDeFundos()
{
    // The fund register's row over a dataset of its table: no group, no value
    // at risk; the fund from the master's cnpjFundo, the feeder fund, the
    // master's number; a fund quota stored without a share.
    fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &db) {
        // The title checked below, "Quadro 46B - Ações", matches QUANUM and QUASUBNOME of this
        // row. OR IGNORE skips the insert when the key is already there. The second statement
        // gives 350 the same markets that 32 has.
        db.exec("INSERT OR IGNORE INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME, QUASUBNOME) VALUES "
                "(350, 9350, '46B', 'Ativos dos Fundos', 'Ações');"
                "INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) "
                "SELECT 350, MERCODIGO, '2001-01-01', '2100-01-01' FROM "
                "(SELECT DISTINCT MERCODIGO FROM QuadrosMercado WHERE QUAID = 32);");
    });
    // Takes the part of the fund window that the detail asks for the fund and for the number, 12
    // here. It must stay alive until ShowDetail() has returned.
    vek::test::MestreFundosTeste registro(fx->db().connection(), "TFrmAtivosFundosFIE", true, 12);
    vek::data::DataSet d(fx->db().connection(), QStringLiteral("SELECT * FROM BensAtivosFIE WHERE entCodigo = '05432'"));
    // The dataset comes from a bare query: these two calls name the table to write to and the
    // columns that identify a row in it.
    d.setUpdateTable(QStringLiteral("BensAtivosFIE"));
    d.setKeyFields("entCodigo;mrfMesAno;bmvID");
    d.open();
    d.insert();
    DialogScript script;
    script.dialog("FrmAcoesDetFIE", [&d](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheAcoes *>(dlg);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Quadro 46B - Ações"));
        // Both are null for this class, so code shared by the windows has to test them before use.
        QVERIFY(!w->EscolhaGrupo().Caixa && !w->TxtPerVar);
        Escolhe(w->EscolhaBem().Caixa, "2150");
        QVERIFY(d.fieldByName("acCodigo").isNull());
        w->txtQtdAcoes->setText("2");
        d.fieldByName("bmvValorUnitario").setValue(1.5);
        Grava(w);
    });
    TfrmNovoModelCadDetalhe *instancia = nullptr;
    // The result is the key of the stored line or no value; value_or() turns the latter into 0,
    // which cannot pass for 12.
    const std::optional<QVariant> chave = TfrmNovoModelCadDetalhe::ShowDetail(&d, ClasseAcoesDet("TFrmAcoesDetFIE"), instancia);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(chave.value_or(QVariant()).toInt(), 12);
    // 00N is bmvOperacaoVinculada 0, grpCodigo 0 and bmvSituPlano N; "2150-" is the type with a
    // null share, 3.0 is 2 x 1,5, and 23 is Tpnid 2 and Tpmid 3.
    QCOMPARE(valor("SELECT bmvOperacaoVinculada || grpCodigo || bmvSituPlano || '/' || entCodigoFundo || '/' || funCGC "
                   "|| '/' || cnpjfiqe || '/' || bemCodigo || ifnull(acCodigo, '-') || '/' || bmvValorAvaliacao || '/' "
                   "|| Tpnid || Tpmid FROM BensAtivosFIE WHERE entCodigo = '05432' AND bmvID = 12")
                 .toString(),
             QString("00N/05432/44444444000144/55555555000155/2150-/3.0/23"));
}

QTEST_MAIN(TestAcoesDet)
#include "tst_acoesdet.moc"
