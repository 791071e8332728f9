// The bond line window on the tied window's "Títulos públicos" page, opened
// from the main menu over the sample company's January 2010: a new line with
// its defaults, the trading and marking switch, the quantity by kind of type,
// the valuation, the checks and a store refused by the database; editing a
// line; viewing lines without changing them.

#include "app/Princ.h"
#include "assets/BensVinculados.h"
#include "assets/TitulosDet.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "platform/text/Format.h"
#include "support/DetalheUsuario.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/MestreFundosTeste.h"
#include "support/Typing.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::Escolhe;
using vek::test::Grava;
using vek::test::typeInto;
using vek::ui::MessageType;

class TestTitulosDet : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void inclui();
    void edita();
    void avaliacaoLargaNaoGrava();
    void visualiza();
    void totalEFundos();
    void gruposAntesDeJunho2002();
    void livreConfereQuantidadeAoSair();
    void quantidadeGravadaMostradaSemRecusa();
    void quantidadeGuardadaInteira();

private:
    void abre(const std::function<void(vek::test::TestDb &)> &mais = {});
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TFrmMestreBens *frm = nullptr;
    TFrameFiltroCadastro *frame = nullptr;
    vek::data::DataSet *linhas = nullptr;
};

void TestTitulosDet::cleanup()
{
    fx.reset();
}

void TestTitulosDet::abre(const std::function<void(vek::test::TestDb &)> &mais)
{
    fx = vek::test::MainWindowFixture::withSample(mais);
    fx->principal().ItemMenu(QStringLiteral("Bensvinculados1"))->trigger();
    frm = fx->principal().findChild<TFrmMestreBens *>(QStringLiteral("FrmBensVinculadosPn"));
    QVERIFY(frm);
    frame = frm->Frame(QStringLiteral("FrameFiltroCadastro4"));
    linhas = frm->Dados(QStringLiteral("cdsBensTiposMoedas"));
    QVERIFY(frame->btnInsere->isEnabled());
}

void TestTitulosDet::inclui()
{
    abre([](vek::test::TestDb &db) {
        db.exec("CREATE TRIGGER RecusaLinha BEFORE INSERT ON BensVinculados WHEN NEW.bmvCodSelicCetip = 'RECUSADO' "
                "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END;");
    });
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'")
                            .toInt();
    DialogScript script;
    script
        .dialog("FrmBensVinculadosPnTitulosDet",
                [this](QDialog *dlg) {
                    auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
                    QVERIFY(w);
                    QCOMPARE(w->windowTitle(), QString("Quadro 17 - Títulos Públicos"));
                    // A new line: the lowest bond type of group "0", trading type 1, marking closed.
                    QCOMPARE(w->txtQtdTitulos->text(), QString("0,00"));
                    QCOMPARE(w->EscolhaBem().Caixa->currentText(), QString("3100"));
                    QCOMPARE(w->EscolhaBem().Nome->text(), QString("Notas do Tesouro Nacional"));
                    QCOMPARE(w->EscolhaGrupo().Nome->text(), QString("Ativos Garantidores"));
                    QVERIFY(!w->EscolhaGrupo().Caixa->isEnabled());
                    QCOMPARE(w->EscolhaNegociacao().Caixa->currentText(), QString("1"));
                    QCOMPARE(w->EscolhaNegociacao().Nome->text(), QString("Títulos para Negociação"));
                    QCOMPARE(w->EscolhaMarcacao().Caixa->currentIndex(), -1);
                    QCOMPARE(w->EscolhaMarcacao().Nome->text(), QString());

                    Grava(w); // no yield kind: the box, nothing else
                    QVERIFY(w->isVisible());
                    w->pnlPrefixadoTitulos->setItemIndex(0);

                    // Another trading type opens the marking with its first type; 1 closes it again.
                    Escolhe(w->EscolhaNegociacao().Caixa, 2);
                    QVERIFY(w->EscolhaMarcacao().Caixa->isEnabled());
                    QCOMPARE(linhas->fieldByName("tpmid").asInteger(), 1);
                    QCOMPARE(w->EscolhaMarcacao().Nome->text(), QString("Marcação a Mercado"));
                    Escolhe(w->EscolhaNegociacao().Caixa, 1);
                    QVERIFY(!w->EscolhaMarcacao().Caixa->isEnabled());
                    QCOMPARE(w->EscolhaMarcacao().Caixa->currentIndex(), -1);
                    QCOMPARE(w->EscolhaMarcacao().Nome->text(), QString());

                    // Quantity by kind of type, valuation to the even cent.
                    w->txtQtdTitulos->setText("3");
                    linhas->fieldByName("bmvValorUnitario").setValue(0.125);
                    QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 0.38);
                    Escolhe(w->EscolhaBem().Caixa, "3150");
                    QCOMPARE(w->lblQtdTitulos->text(), QString("Quantidade de Quotas:"));
                    QCOMPARE(w->txtQtdTitulos->text(), QString("3,000000000"));
                    w->txtQtdTitulos->setText("1,234567891");
                    Escolhe(w->EscolhaBem().Caixa, "3100");
                    QCOMPARE(w->lblQtdTitulos->text(), QString("Quantidade de Títulos:"));
                    QCOMPARE(w->txtQtdTitulos->text(), QString("1,23"));
                    QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 0.15);
                    w->txtQtdTitulos->setText("3");

                    // Dates out of order, then a line the database refuses: the window keeps it all.
                    linhas->fieldByName("bmvDataEmissao").setValue(QDate(2009, 2, 1));
                    linhas->fieldByName("bmvDataAquisicao").setValue(QDate(2009, 1, 1));
                    Grava(w);
                    QVERIFY(w->isVisible());
                    linhas->fieldByName("bmvDataAquisicao").setValue(QDate(2009, 2, 1));
                    linhas->fieldByName("bmvDataVencimento").setValue(QDate(2015, 1, 1));
                    linhas->fieldByName("bmvCodSelicCetip").setValue("RECUSADO");
                    Grava(w);
                    QVERIFY(w->isVisible());
                    QCOMPARE(linhas->state(), vek::data::DataSetState::Insert);
                    QCOMPARE(w->txtQtdTitulos->text(), QString("3,00"));
                    QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 0.38);
                    linhas->fieldByName("bmvCodSelicCetip").setValue("760300");
                    Grava(w);
                })
        .message(MessageType::Error, "O campo \"Pré/Pós Fixado\" não foi preenchido.")
        .message(MessageType::Error, "A data de aquisição do título não pode ser anterior à data de emissão")
        .message(MessageType::Error, "");
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    const QVariantList esperado{proximo, "S", "N", "0", "3100", "PRE", 1, 3, 3.0, 0.125, 0.38};
    vek::sql::Query q(fx->db().connection(),
                      "SELECT bmvID, bmvOperacaoVinculada, bmvSituPlano, grpCodigo, bemCodigo, bmvTipoFixado, Tpnid, "
                      "Tpmid, bmvQuantidade, bmvValorUnitario, bmvValorAvaliacao FROM BensVinculados "
                      "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvCodSelicCetip = '760300'");
    q.exec();
    QVERIFY(q.next());
    for (int i = 0; i < esperado.size(); ++i)
        QCOMPARE(q.value(i).toString(), esperado[i].toString());
    QCOMPARE(frm->UltimoBmvID.toInt(), proximo);
    QCOMPARE(linhas->fieldByName("bmvID").asInteger(), proximo);
}

void TestTitulosDet::edita()
{
    abre();
    QVERIFY(linhas->locate("bmvID", 1));
    DialogScript script;
    script.dialog("FrmBensVinculadosPnTitulosDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
        QCOMPARE(linhas->state(), vek::data::DataSetState::Edit);
        QCOMPARE(w->txtQtdTitulos->text(), QString("100,00"));
        QCOMPARE(w->EscolhaNegociacao().Nome->text(), QString("Títulos Disponíveis para Venda"));
        QCOMPARE(w->EscolhaMarcacao().Nome->text(), QString("Marcação a Mercado"));
        QVERIFY(w->EscolhaMarcacao().Caixa->isEnabled());
        // The registered controls are decorated from the catalogue, and stay editable.
        QVERIFY(w->txtQtdTitulos->toolTip().startsWith("Cmpid : 17001"));
        QVERIFY(w->txtValorUnitTitulos->toolTip().startsWith("Cmpid : 17007"));
        QVERIFY(w->txtSelicCetipTitulos->toolTip().startsWith("Cmpid : 17011"));
        QVERIFY(!w->txtValorUnitTitulos->isReadOnly());
        QVERIFY(!w->txtTaxaTitulos->isReadOnly());
        QCOMPARE(w->txtValorUnitTitulos->text(), QString("1.000,000000")); // six decimals, shown whole
        w->txtQtdTitulos->setText("150");
        QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 150000.0);
        Grava(w);
    });
    frame->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT bmvQuantidade || '/' || bmvValorAvaliacao || '/' || Tpnid || '/' || Tpmid FROM BensVinculados "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 1")
                 .toString(),
             QString("150.0/150000.0/2/1"));
}

// A line whose quantity times unit price passes 13 digits before the comma:
// opening it shows the stored valuation and says nothing; stored untouched it
// writes nothing, and a change stored with it is refused with the field's
// message, the valuation never stored cut.
void TestTitulosDet::avaliacaoLargaNaoGrava()
{
    abre([](vek::test::TestDb &db) {
        db.exec("UPDATE BensVinculados SET bmvQuantidade = 123456.78, bmvValorUnitario = 123456789.123456, "
                "bmvValorAvaliacao = 5 WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 1");
    });
    const QString sql = "SELECT bmvQuantidade || '/' || bmvValorAvaliacao || '/' || ifnull(bmvCodSelicCetip, '-') "
                        "FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 1";
    const QString antes = valor(sql).toString();
    QVERIFY(antes.startsWith("123456.78/5.0/"));
    const QString largo = "' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula.";
    for (const bool digita : {false, true}) {
        QVERIFY(linhas->locate("bmvID", 1));
        vek::test::userActs();
        DialogScript script;
        script.dialog("FrmBensVinculadosPnTitulosDet", [&](QDialog *dlg) {
            auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
            QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 5.0);
            if (digita) {
                // The post says it again: the stored valuation no longer goes with the line.
                script.message(MessageType::Error, "O valor '15.241.577.654.320,9");
                typeInto(w->txtSelicCetipTitulos, "760300");
            }
            Grava(w);
            QVERIFY(w->isVisible() == digita);
            if (digita)
                w->DBNavigatorVek1->Button(nbCancel)->click();
        });
        frame->btnEdita->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // Only the post of the change says it.
        QStringList caixas;
        for (const vek::test::ShownDialog &c : script.shown())
            if (c.kind == vek::test::ShownDialog::Message)
                caixas << c.text;
        QCOMPARE(caixas.size(), digita ? 1 : 0);
        if (digita)
            QVERIFY(caixas.at(0).endsWith(largo));
        QCOMPARE(valor(sql).toString(), antes);
    }
}

void TestTitulosDet::visualiza()
{
    // Viewing moves through the page's lines and changes none, also the line
    // without a maturity date that would not pass the checks.
    abre();
    const QString antes = valor("SELECT group_concat(bmvID || bemCodigo || bmvValorAvaliacao || ifnull(Tpmid, '-'), ';') "
                                "FROM BensVinculados WHERE entCodigo = '05432'")
                              .toString();
    QVERIFY(linhas->locate("bmvID", 1));
    DialogScript script;
    script.dialog("FrmBensVinculadosPnTitulosDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
        QCOMPARE(linhas->state(), vek::data::DataSetState::Browse);
        QVERIFY(w->txtQtdTitulos->isReadOnly());
        QVERIFY(!w->EscolhaBem().Caixa->isEnabled());
        w->DBNavigatorVek1->Button(nbNext)->click();
        QCOMPARE(linhas->fieldByName("bmvID").asInteger(), 2);
        QCOMPARE(linhas->state(), vek::data::DataSetState::Browse);
        QCOMPARE(w->txtQtdTitulos->text(), QString("50,00"));
        w->btnSair->click();
    });
    frame->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT group_concat(bmvID || bemCodigo || bmvValorAvaliacao || ifnull(Tpmid, '-'), ';') "
                   "FROM BensVinculados WHERE entCodigo = '05432'")
                 .toString(),
             antes);
}

void TestTitulosDet::totalEFundos()
{
    // Members whose masters come later, over a line dataset of their table:
    // the total assets' purchase price follows the trading type; the fund
    // register's line takes its fund from the master's cnpjFundo and goes to
    // BensAtivosFIE with the master's number.
    fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &db) {
        db.exec("INSERT OR IGNORE INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME, QUASUBNOME) VALUES "
                "(275, 9275, '17T', 'Ativos Totais', 'Títulos Públicos'), "
                "(351, 9351, '47B', 'Ativos dos Fundos', 'Títulos Públicos');"
                "INSERT OR IGNORE INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) "
                "SELECT Q.q, M.MERCODIGO, '2001-01-01', '2100-01-01' FROM (SELECT 275 AS q UNION SELECT 351) Q, "
                "(SELECT DISTINCT MERCODIGO FROM QuadrosMercado WHERE QUAID = 31) M;");
    });
    fx->principal().DefineReferencia("05432", QDate(2010, 1, 1));
    vek::test::MestreFundosTeste registro(fx->db().connection(), "TFrmAtivosFundosFIE", true, 12);
    const auto inclui = [this](const char *tabela, const char *classe, const std::function<void(TFrmDetalheTitulos *)> &f) {
        vek::data::DataSet d(fx->db().connection(),
                             QStringLiteral("SELECT * FROM %1 WHERE entCodigo = '05432'").arg(tabela));
        d.setUpdateTable(QLatin1String(tabela));
        d.setKeyFields("entCodigo;mrfMesAno;bmvID");
        d.open();
        d.insert();
        DialogScript script;
        script.dialog(QLatin1String(classe).mid(1), [&f, &d](QDialog *dlg) {
            auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
            QVERIFY(w);
            w->pnlPrefixadoTitulos->setItemIndex(1);
            w->txtQtdTitulos->setText("2");
            d.fieldByName("bmvValorUnitario").setValue(1.5);
            f(w);
            Grava(w);
        });
        TfrmNovoModelCadDetalhe *instancia = nullptr;
        TfrmNovoModelCadDetalhe::ShowDetail(&d, ClasseTitulosDet(classe), instancia);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    };

    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'").toInt();
    inclui("BensVinculados", "TFrmAtivosTotaisTitulosDet", [](TFrmDetalheTitulos *w) {
        QVERIFY(w->txtValorCompra);
        QVERIFY(!w->EscolhaGrupo().Caixa);
        vek::data::Field &compra = w->txtValorCompra->field()->dataSet().fieldByName("bmvValorCompra");
        QCOMPARE(compra.asFloat(), 0.0);
        Escolhe(w->EscolhaNegociacao().Caixa, 2);
        QVERIFY(w->txtValorCompra->isReadOnly());
        Escolhe(w->EscolhaNegociacao().Caixa, 1);
        QVERIFY(!w->txtValorCompra->isReadOnly());
        compra.setValue(99.5);
        Escolhe(w->EscolhaNegociacao().Caixa, 3);
        QCOMPARE(compra.asFloat(), 0.0);
        QVERIFY(w->txtValorCompra->isReadOnly());
        Escolhe(w->EscolhaNegociacao().Caixa, 1);
        compra.setValue(99.5);
    });
    QCOMPARE(valor("SELECT bmvOperacaoVinculada || grpCodigo || bmvSituPlano || '/' || bmvValorCompra || '/' || "
                   "bmvValorAvaliacao || '/' || Tpnid || Tpmid FROM BensVinculados "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = " + QString::number(proximo))
                 .toString(),
             QString("T0N/99.5/3.0/13"));

    inclui("BensAtivosFIE", "TFrmTitulosdetFIE", [](TFrmDetalheTitulos *w) {
        QVERIFY(!w->EscolhaGrupo().Caixa && !w->txtValorCompra);
        QCOMPARE(w->windowTitle(), QString("Quadro 47B - Títulos Públicos"));
    });
    QCOMPARE(valor("SELECT bmvOperacaoVinculada || grpCodigo || '/' || entCodigoFundo || '/' || funCGC || '/' || "
                   "cnpjfiqe || '/' || bmvValorAvaliacao FROM BensAtivosFIE WHERE entCodigo = '05432' AND bmvID = 12")
                 .toString(),
             QString("00/05432/44444444000144/55555555000155/3.0"));
}

void TestTitulosDet::gruposAntesDeJunho2002()
{
    // May 2002: the tied window offers groups "2" and "3" and the types follow the group chosen.
    abre([](vek::test::TestDb &db) {
        // The company as in January 2010, also in May 2002.
        db.exec("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2002-05-01');"
                "CREATE TEMP TABLE c AS SELECT * FROM Entidades WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01';"
                "UPDATE c SET mrfMesAno = '2002-05-01'; INSERT INTO Entidades SELECT * FROM c; DROP TABLE c;");
    });
    fx->principal().DefineReferencia("05432", QDate(2002, 5, 1));
    QVERIFY(frame->btnInsere->isEnabled());
    DialogScript script;
    script.dialog("FrmBensVinculadosPnTitulosDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
        QVERIFY(w->EscolhaGrupo().Caixa->isEnabled());
        QCOMPARE(w->EscolhaGrupo().Caixa->count(), 2);
        QCOMPARE(linhas->fieldByName("grpCodigo").asString(), QString("2"));
        QCOMPARE(w->EscolhaBem().Caixa->currentText(), QString("3099"));
        Escolhe(w->EscolhaGrupo().Caixa, "3");
        QCOMPARE(linhas->fieldByName("bemCodigo").asString(), QString("3150"));
        QCOMPARE(w->EscolhaBem().Nome->text(), QString("Quotas de Fundos de Renda Fixa - Títulos Públicos"));
        QCOMPARE(w->lblQtdTitulos->text(), QString("Quantidade de Quotas:"));
        QCOMPARE(w->EscolhaGrupo().Nome->text(), QString("Grupo 3 - Renda Variável"));
        w->btnSair->click();
    });
    script.message(MessageType::Confirmation, "Deseja salvar as alterações?", vek::ui::Answer::No);
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// The free window reports a quantity it cannot read, but when the edit is
// left, not at the key that made it so (the keys after it all arrive); the
// focus comes back with the text selected; a valuation beyond 15 digits is
// shown in full, with its thousands and its decimals.
void TestTitulosDet::livreConfereQuantidadeAoSair()
{
    fx = vek::test::MainWindowFixture::withSample();
    fx->principal().ItemMenu(QStringLiteral("BensLivres1"))->trigger();
    frm = fx->principal().findChild<TFrmMestreBens *>(QStringLiteral("FrmBensLivres"));
    QVERIFY(frm);
    frame = frm->Frame(QStringLiteral("FrameFiltroCadastro4"));
    linhas = frm->Dados(QStringLiteral("cdsBensTiposMoedas"));
    const QString longo = QStringLiteral("123456789012345678");
    DialogScript script;
    script.dialog("FrmBensLivresTitulosDet", [&](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        linhas->fieldByName("bmvValorUnitario").setValue(1000.0);
        TKERVOFloatEdit *qtd = w->txtQtdTitulos;
        qtd->setFocus();
        qtd->selectAll();
        QTest::keyClicks(qtd, longo); // an unexpected box fails the test
        QCOMPARE(qtd->text(), longo);
        QVERIFY(script.finished());

        script.message(MessageType::Error, "O valor '" + longo + "' excede o tamanho do campo");
        QTest::keyClick(qtd, Qt::Key_Tab);
        QApplication::processEvents();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(qtd->hasFocus());
        QCOMPARE(qtd->selectedText(), longo);

        // A quantity the edit holds whose valuation its field cannot: said
        // when the edit is left, not at each digit; the valuation stays the
        // last one that fitted, shown whole.
        QTest::keyClicks(qtd, "1234567890123");
        QVERIFY(script.finished());
        script.message(MessageType::Error, "O valor '1.234.567.890.123.000,00' excede o tamanho do campo: no máximo 13 "
                                           "dígitos antes da vírgula.");
        QTest::keyClick(qtd, Qt::Key_Tab);
        QApplication::processEvents();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(qtd->text(), QString("1.234.567.890.123,00"));
        QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 1234567890000.0);
        const QString avaliacao = w->findChild<QLineEdit *>(QStringLiteral("txtAvalTitulos"))->text();
        QVERIFY2(!avaliacao.contains('E'), qPrintable(avaliacao));
        QCOMPARE(vek::text::readNumber(avaliacao), 1234567890000.0);
        // An amount, shown as every amount is.
        QCOMPARE(avaliacao, QString("1.234.567.890.000,00"));
        w->DBNavigatorVek1->Button(nbCancel)->click();
    });
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// A quantity the line holds is shown as stored each time the line is opened,
// never refused (the window sets its decimals up as it opens).
void TestTitulosDet::quantidadeGravadaMostradaSemRecusa()
{
    fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &db) {
        // At a unit price of 1 its valuation fits its field.
        db.exec("UPDATE BensVinculados SET bmvQuantidade = 1234567890123, bmvValorUnitario = 1 WHERE entCodigo = '05432' "
                "AND mrfMesAno = '2010-01-01' AND bmvID = 40");
    });
    fx->principal().ItemMenu(QStringLiteral("BensLivres1"))->trigger();
    frm = fx->principal().findChild<TFrmMestreBens *>(QStringLiteral("FrmBensLivres"));
    QVERIFY(frm);
    frame = frm->Frame(QStringLiteral("FrameFiltroCadastro4"));
    linhas = frm->Dados(QStringLiteral("cdsBensTiposMoedas"));
    QVERIFY(linhas->locate("bmvID", 40));
    for (int vez = 0; vez < 2; ++vez) {
        DialogScript script; // any box fails the test
        script.dialog("FrmBensLivresTitulosDet", [](QDialog *dlg) {
            auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
            QCOMPARE(w->txtQtdTitulos->text(), QString("1.234.567.890.123,00"));
            w->DBNavigatorVek1->Button(nbCancel)->click();
        });
        frame->btnEdita->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor("SELECT bmvQuantidade FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                   "AND bmvID = 40").toDouble(),
             1234567890123.0);
}

// A quantity stored with more digits than a number's text shows (17
// significant ones), the line stored after another box was typed into: the
// quantity nobody typed stays as it is stored.
void TestTitulosDet::quantidadeGuardadaInteira()
{
    abre([](vek::test::TestDb &db) {
        db.exec("UPDATE BensVinculados SET bmvQuantidade = 1234.5678901234567 WHERE entCodigo = '05432' "
                "AND mrfMesAno = '2010-01-01' AND bmvID = 1");
    });
    QVERIFY(linhas->locate("bmvID", 1));
    DialogScript script;
    script.dialog("FrmBensVinculadosPnTitulosDet", [](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
        QCOMPARE(w->txtQtdTitulos->text(), QString("1.234,57"));
        typeInto(w->txtTaxaTitulos, "7,25");
        Grava(w);
    });
    frame->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT bmvTaxaJuros || '/' || (bmvQuantidade = 1234.5678901234567) FROM BensVinculados "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 1")
                 .toString(),
             QString("7.25/1"));
}

QTEST_MAIN(TestTitulosDet)
#include "tst_titulosdet.moc"
