// The real-estate line window: the properties a line may take over a month
// of lines, the values a new line of each window takes, the groups by month;
// then from the main menu's tied window over the sample company (January
// 2010: property 1 on a tied line, property 2 free): a new line, a property
// registered from the line, editing, viewing two lines, and May 2002's groups;
// and the free-assets window over a dataset of the line table.

#include "app/Princ.h"
#include "assets/BensVinculados.h"
#include "assets/ImoveisDet.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "support/Controle.h"
#include "support/DetalheUsuario.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::Escolhe;
using vek::test::Grava;
using vek::ui::MessageType;

namespace {

// The codes a lookup box offers, in order.
QString Oferecidos(const QComboBox *c)
{
    // The property code sits in the item's UserRole data, not in the text shown, so the result
    // compares codes. The separator keeps order visible: "3,2" differs from "2,3". An empty box
    // gives an empty string.
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemData(i, Qt::UserRole).toString();
    return r.join(',');
}

} // namespace

// The first four tests call the rules and queries directly, with a bare TestDb where they need
// one. The others drive real windows: abre fills fx, frm, frame and linhas, a DialogScript answers
// the dialogs, and SQL then checks what was stored. The last one, livres, fills only fx and works
// on its own dataset.
class TestImoveisDet : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void imoveisOferecidos_data();
    void imoveisOferecidos();
    void valoresLinhaNova_data();
    void valoresLinhaNova();
    void gruposPorMes();
    void validaImovel();
    void incluiComImovelNovo();
    void editaEVisualiza();
    void gruposAntesDeJunho2002();
    void livres();

private:
    // mais lets a test add rows to the sample database, and mes is the month the main window is
    // opened on. The default, January 2010, is the month of the sample's lines.
    void abre(const std::function<void(vek::test::TestDb &)> &mais = {}, QDate mes = QDate(2010, 1, 1));
    // Reads through the fixture's database, so it can be called only once fx is filled.
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    // Owns the main window and its database. The three pointers below are looked up through that
    // window and are used only between abre and cleanup.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TFrmMestreBens *frm = nullptr;
    TFrameFiltroCadastro *frame = nullptr;
    vek::data::DataSet *linhas = nullptr;
};

void TestImoveisDet::cleanup()
{
    // Runs after each test and data row, also when a check failed, so no window or changed
    // database reaches the next one. For tests that never fill fx this does nothing.
    fx.reset();
}

void TestImoveisDet::imoveisOferecidos_data()
{
    QTest::addColumn<QString>("mes");
    // The property already on the line being edited, or -1 for a new line. No property inserted
    // here has the code -1, so that value keeps nothing extra in the list.
    QTest::addColumn<int>("atual");
    QTest::addColumn<QString>("oferecidos");
    // March: 1 on a free line, 2 on a tied line of blocked plans, 3 on a
    // total-assets bond line, 4 on a line of another company; April: none.
    QTest::newRow("mês sem linhas: todos") << "2009-04-01" << -1 << "1,2,3,4";
    QTest::newRow("L e S de qualquer situação fora") << "2009-03-01" << -1 << "3,4";
    // Property 2 comes back although a tied line holds it, because it is the line's own. Property
    // 1 stays out, since its L line is another line: "2,3,4" against "3,4" in the row above.
    QTest::newRow("o da própria linha fica") << "2009-03-01" << 2 << "2,3,4";
}

void TestImoveisDet::imoveisOferecidos()
{
    QFETCH(QString, mes);
    QFETCH(int, atual);
    QFETCH(QString, oferecidos);
    vek::test::TestDb db;
    // Company E0002 also has a property 1, with an RGI that sorts first. If the query ignored the
    // company, the full list would hold a second 1. Properties 3 and 4 share one RGI, so both must
    // be listed even when the number repeats.
    db.exec("INSERT INTO Imoveis (entCodigo, imoCodigo, imoRGI, imoEndereco) VALUES "
            "('E0001', 1, 'R1', 'A'), ('E0001', 2, 'R2', 'B'), ('E0001', 3, 'R3', 'C'), ('E0001', 4, 'R3', 'D'), "
            "('E0002', 1, 'R0', 'Z');"
            "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, imoCodigo) VALUES "
            "('E0001', '2009-03-01', 0, 'L', 'N', 1), ('E0001', '2009-03-01', 1, 'S', 'B', 2), "
            "('E0001', '2009-03-01', 2, 'T', 'N', 3), ('E0002', '2009-03-01', 0, 'S', 'N', 4);");
    vek::sql::Query q(db.connection(), SqlImoveisOferecidos());
    q.bind("entCodigo", "E0001").bind("mrfMesAno", QDate::fromString(mes, Qt::ISODate)).bind("imoCodigoAtual", atual);
    q.exec();
    QStringList r;
    while (q.next())
        r << q.value("imoCodigo").toString();
    // Comparing the joined text checks the order as well as the set of codes.
    QCOMPARE(r.join(','), oferecidos);
}

void TestImoveisDet::valoresLinhaNova_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("esperado"); // code, situation, group, marking, trading, property company
    QTest::newRow("livres") << "TFrmBensLivresImoveisDet" << "L/N/0/3/4/E0001";
    QTest::newRow("vinculados novos") << "TFrmBensVinculadosPnImoveisDet" << "S/N/3/3/4/E0001";
    QTest::newRow("vinculados bloqueados") << "TFrmBensVinculadosPbImoveisDet" << "S/B/3/3/4/E0001";
    // The total-assets windows store S or L for real estate, like the tied and free ones, and not
    // T. They differ from the tied windows in the group, which is 0 even when group 3 is shown.
    QTest::newRow("totais vinculados") << "TFrmAtivosTotaisBensVincImoveisDet" << "S/N/0/3/4/E0001";
    QTest::newRow("totais bloqueados") << "TFrmAtivosTotaisBensVincImoveisBloqDet" << "S/B/0/3/4/E0001";
    QTest::newRow("totais livres") << "TFrmAtivosTotaisBensLivresImoveisDet" << "L/N/0/3/4/E0001";
}

void TestImoveisDet::valoresLinhaNova()
{
    QFETCH(QString, classe);
    QFETCH(QString, esperado);
    // The group shown is "3": only the tied windows keep it.
    QHash<QString, QVariant> v;
    // The values come as pairs of field and value. Lowering the field names makes the look-ups
    // below independent of how the names are capitalised.
    for (const auto &[campo, valor] : ValoresLinhaImovel(MembroImoveis(classe), "3", "E0001", QDate(2002, 5, 1)))
        v.insert(campo.toLower(), valor);
    QCOMPARE(v.value("entcodigo").toString(), QString("E0001"));
    QCOMPARE(v.value("mrfmesano").toDate(), QDate(2002, 5, 1));
    // Same order as the expected text. For the new-plans window the pieces S, N, 3, 3, 4 and E0001
    // join to "S/N/3/3/4/E0001". A field missing from the hash would give an empty piece and so a
    // mismatch.
    const QStringList r{v.value("bmvoperacaovinculada").toString(), v.value("bmvsituplano").toString(),
                        v.value("grpcodigo").toString(),          v.value("tpmid").toString(),
                        v.value("tpnid").toString(),              v.value("entcodigoimovel").toString()};
    QCOMPARE(r.join('/'), esperado);
}

void TestImoveisDet::gruposPorMes()
{
    vek::test::TestDb db;
    // Runs the group query for one family and month and joins the codes in query order. The test
    // inserts no rows of its own.
    const auto grupos = [&db](TFamiliaBens familia, QDate mes) {
        vek::sql::Query q(db.connection(), SqlGruposImoveis(familia, mes));
        q.exec();
        QStringList r;
        while (q.next())
            r << q.value("grpCodigo").toString();
        return r.join(',');
    };
    // These two months are the two sides of the change: May 2002 is the last with groups 2 and 3
    // for tied assets, and from June the only group is 0. Free assets have group 0 in May already.
    QCOMPARE(grupos(TFamiliaBens::Vinculados, QDate(2002, 5, 1)), QString("2,3"));
    QCOMPARE(grupos(TFamiliaBens::Vinculados, QDate(2002, 6, 1)), QString("0"));
    QCOMPARE(grupos(TFamiliaBens::Livres, QDate(2002, 5, 1)), QString("0"));
}

void TestImoveisDet::validaImovel()
{
    // A null, a zero and a negative code all count as no property and give the same message, tied
    // to the RGI box.
    for (const QVariant &sem : {QVariant(), QVariant(0), QVariant(-1)}) {
        const TFalhaLinha f = ValidaImovel(sem);
        QCOMPARE(f.Mensagem, QString("O número do RGI do imóvel deve ser preenchido"));
        QCOMPARE(f.Controle, QString("cmbRGI"));
    }
    // The result tests as true when there is a failure, so a valid code must give a false one.
    QVERIFY(!ValidaImovel(2));
}

void TestImoveisDet::abre(const std::function<void(vek::test::TestDb &)> &mais, QDate mes)
{
    fx = vek::test::MainWindowFixture::withSample(mais, mes);
    // The menu item opens the master window, so the look-up by name on the next line has to come
    // after it.
    fx->principal().ItemMenu(QStringLiteral("Bensvinculados1"))->trigger();
    frm = fx->principal().findChild<TFrmMestreBens *>(QStringLiteral("FrmBensVinculadosPn"));
    QVERIFY(frm);
    frame = frm->Frame(QStringLiteral("FrameFiltroCadastro2"));
    linhas = frm->Dados(QStringLiteral("cdsBensTiposImoveis"));
    // A click on a disabled button does nothing, so this check tells a locked page apart from a
    // window that failed to open.
    QVERIFY(frame->btnInsere->isEnabled());
}

void TestImoveisDet::incluiComImovelNovo()
{
    abre();
    DialogScript script;
    // The handler is registered before the insert button is clicked, because that click returns
    // only after the window has closed. Everything inside runs while the window is open.
    script.dialog("FrmBensVinculadosPnImoveisDet", [this, &script](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheImoveis *>(dlg);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Quadro 19 - Imóveis"));
        // Property 1 is on the month's tied line: only 2 is offered, and taken.
        QCOMPARE(Oferecidos(w->cmbRGI), QString("2"));
        // With one property on offer the line takes it without a choice by the user, and the
        // address boxes below follow from it.
        QCOMPARE(linhas->fieldByName("imoCodigo").asInteger(), 2);
        QCOMPARE(w->edtEndereco->text(), QString("AV. PAULISTA, 900"));
        QCOMPARE(w->edtCEP->text(), QString("01.310-100"));
        QVERIFY(w->edtEndereco->isReadOnly());
        QCOMPARE(linhas->fieldByName("bemCodigo").asString(), QString("1100"));
        QCOMPARE(w->EscolhaBem().Nome->text(), QString("Imóveis Urbanos"));
        QCOMPARE(w->EscolhaGrupo().Nome->text(), QString("Ativos Garantidores"));
        // In January 2010 there is just one group, so the box is locked. The May 2002 test shows
        // it open.
        QVERIFY(!w->EscolhaGrupo().Caixa->isEnabled());
        QVERIFY(w->txtValorCobertura && !w->txtValorCobertura->isReadOnly());
        QVERIFY(w->btnIncluiImovel->isEnabled());

        // Without a property the line is refused and the window keeps what was typed.
        linhas->fieldByName("bmvValorAvaliacao").setValue(750000.0);
        // Deliberately not the value a new line is stored with: the final query finds 4, which
        // shows that saving sets the trading type again.
        linhas->fieldByName("TpnID").setValue(1);
        // Changing the index in code sends no activated signal, so the field is cleared separately
        // to leave both the box and the line without a property.
        w->cmbRGI->setCurrentIndex(-1);
        linhas->fieldByName("imoCodigo").clear();
        QVERIFY(w->edtEndereco->text().isEmpty());
        Grava(w);
        QVERIFY(w->isVisible());
        // The refused save must leave the dataset inserting. If it had cancelled or posted, the
        // value typed above would be lost or a line without a property stored.
        QCOMPARE(linhas->state(), vek::data::DataSetState::Insert);
        QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 750000.0);

        // A property registered from the line becomes its property at once.
        script.dialog("frmCadImoveisDet", [](QDialog *d) {
            auto *uf = vek::test::controle<QComboBox>(d, "cmbUF");
            uf->setCurrentIndex(uf->findText("MG"));
            // setCurrentIndex does not emit activated, which Qt sends only for a choice by the
            // user, so the test sends it by hand to let the window react as it would to one.
            emit uf->activated(uf->currentIndex());
            vek::test::typeInto(vek::test::controle<QLineEdit>(d, "txtRGI"), "55555");
            vek::test::typeInto(vek::test::controle<QLineEdit>(d, "txtEndereco"), "Praca Sete, 1");
            static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
        });
        w->btnIncluiImovel->click();
        // The sample company has properties 1 and 2, so the one just registered gets 3 and goes
        // straight into the open line. RGI 55555 sorts before 67890, which puts 3 ahead of 2 in
        // the box.
        QCOMPARE(linhas->fieldByName("imoCodigo").asInteger(), 3);
        QCOMPARE(w->cmbRGI->keyValue().toInt(), 3);
        QCOMPARE(Oferecidos(w->cmbRGI), QString("3,2")); // by RGI
        QCOMPARE(w->edtEndereco->text(), QString("PRACA SETE, 1"));
        // The second save has a property, so it goes through and closes the window, which lets the
        // insert click return.
        Grava(w);
    });
    // Answers the first Grava in the handler above. It is registered later in the text but still
    // before the click, so it is ready when the message appears.
    script.message(MessageType::Error, "O número do RGI do imóvel deve ser preenchido");
    // Read before the insert, over lines of every code in the month, so the test does not depend
    // on how many lines the sample holds.
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'").toInt();
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Whatever trading type was set, a new line is stored with 3 and 4; numbered after the month's lines.
    QCOMPARE(valor("SELECT bmvID || bmvOperacaoVinculada || bmvSituPlano || grpCodigo || '/' || bemCodigo || '/' || "
                   "entCodigoImovel || '/' || imoCodigo || '/' || bmvValorAvaliacao || '/' || Tpmid || Tpnid "
                   "FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND imoCodigo = 3")
                 .toString(),
             QString::number(proximo) + "SN0/1100/05432/3/750000.0/34");
    // The master remembers the number of the line just stored, and the list stands on that line
    // again.
    QCOMPARE(frm->UltimoBmvID.toInt(), proximo);
    QCOMPARE(linhas->fieldByName("imoCodigo").asInteger(), 3);
}

void TestImoveisDet::editaEVisualiza()
{
    // A second tied line on property 2, to move between.
    abre([](vek::test::TestDb &db) {
        db.exec("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, bmvSituPlano, "
                "bemCodigo, entCodigoImovel, imoCodigo, bmvValorAvaliacao) VALUES "
                "('05432', '2010-01-01', 90, 'S', '0', 'N', '3018', '05432', 2, 90000);");
    });
    QVERIFY(linhas->locate("bmvID", 3));
    DialogScript script;
    script.dialog("FrmBensVinculadosPnImoveisDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheImoveis *>(dlg);
        // Editing: its own property with none of another line's.
        QCOMPARE(linhas->state(), vek::data::DataSetState::Edit);
        QCOMPARE(Oferecidos(w->cmbRGI), QString("1"));
        QCOMPARE(w->edtEndereco->text(), QString("RUA DA ASSEMBLEIA, 10"));
        QVERIFY(w->txtValor->toolTip().startsWith("Cmpid : 17008"));
        QVERIFY(w->txtValorCobertura->toolTip().startsWith("Cmpid : 17141"));
        linhas->fieldByName("bmvValorCobertura").setValue(400000.0);
        Grava(w);
    });
    frame->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Joining with || gives null as soon as one piece is null, hence the ifnull. The "-" shows
    // that editing leaves an empty Tpmid alone, while a new line is stored with 3.
    QCOMPARE(valor("SELECT bmvValorCobertura || '/' || imoCodigo || '/' || ifnull(Tpmid, '-') FROM BensVinculados "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = 3")
                 .toString(),
             QString("400000.0/1/-"));

    // Viewing: each move shows the property of the line moved to.
    QVERIFY(linhas->locate("bmvID", 3));
    script.dialog("FrmBensVinculadosPnImoveisDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheImoveis *>(dlg);
        QCOMPARE(linhas->state(), vek::data::DataSetState::Browse);
        QVERIFY(!w->btnIncluiImovel->isEnabled());
        QCOMPARE(w->edtEndereco->text(), QString("RUA DA ASSEMBLEIA, 10"));
        w->DBNavigatorVek1->Button(nbNext)->click();
        QCOMPARE(linhas->fieldByName("bmvID").asInteger(), 90);
        QCOMPARE(w->edtEndereco->text(), QString("AV. PAULISTA, 900"));
        QCOMPARE(w->cmbRGI->currentText(), QString("67890"));
        QCOMPARE(w->EscolhaBem().Nome->text(), QString("Imóveis Vinculados"));
        w->DBNavigatorVek1->Button(nbPrior)->click();
        QCOMPARE(w->edtCidade->text(), QString("RIO DE JANEIRO"));
        // Viewing posts nothing, so the window is left by its exit button. Until it closes, the
        // click on btnVisualiza does not return.
        w->btnSair->click();
    });
    frame->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestImoveisDet::gruposAntesDeJunho2002()
{
    abre([](vek::test::TestDb &db) {
        // The temporary table copies the company's row with all its columns and changes only the
        // month, so the test need not name the columns. May 2002 then exists both as a month and
        // for the company.
        db.exec("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2002-05-01');"
                "CREATE TEMP TABLE c AS SELECT * FROM Entidades WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01';"
                "UPDATE c SET mrfMesAno = '2002-05-01'; INSERT INTO Entidades SELECT * FROM c; DROP TABLE c;");
    });
    // The master was opened on January 2010. Moving the reference afterwards makes the same window
    // work on May 2002.
    fx->principal().DefineReferencia("05432", QDate(2002, 5, 1));
    DialogScript script;
    script.dialog("FrmBensVinculadosPnImoveisDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheImoveis *>(dlg);
        QVERIFY(w->EscolhaGrupo().Caixa->isEnabled());
        QCOMPARE(Oferecidos(w->EscolhaGrupo().Caixa), QString("2,3"));
        // A new line starts on the first group offered, and the list of types is limited to that
        // group: group 2 leaves only 1110.
        QCOMPARE(linhas->fieldByName("grpCodigo").asString(), QString("2"));
        QCOMPARE(Oferecidos(w->EscolhaBem().Caixa), QString("1110"));
        QCOMPARE(linhas->fieldByName("bemCodigo").asString(), QString("1110"));
        // No real-estate line in the month: both properties are offered.
        QCOMPARE(Oferecidos(w->cmbRGI), QString("1,2"));
        // Choosing a group refills the types and replaces the type on the line. 1110 is not in
        // group 3, so the line takes 1100, the first of the new list.
        Escolhe(w->EscolhaGrupo().Caixa, "3");
        QCOMPARE(Oferecidos(w->EscolhaBem().Caixa), QString("1100,3018"));
        QCOMPARE(linhas->fieldByName("bemCodigo").asString(), QString("1100"));
        QCOMPARE(w->EscolhaGrupo().Nome->text(), QString("Grupo 3 - Renda Variável"));
        Grava(w);
    });
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The text reads as number 0, group 3, type 1100 and property 1. The month had no lines, so
    // the numbering starts at 0.
    QCOMPARE(valor("SELECT bmvID || grpCodigo || bemCodigo || imoCodigo FROM BensVinculados "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2002-05-01'")
                 .toString(),
             QString("0311001"));
}

void TestImoveisDet::livres()
{
    // The free-assets window over a dataset of the line table (its master comes later).
    fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &db) {
        // The window title is built from these rows: number 19A and the subname give "Quadro 19A -
        // Imóveis". The markets are copied from quadro 60 with a period that covers the tested
        // month. OR IGNORE keeps rows that already exist.
        db.exec("INSERT OR IGNORE INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME, QUASUBNOME) VALUES "
                "(245, 9245, '19A', 'Bens Livres', 'Imóveis');"
                "INSERT OR IGNORE INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) "
                "SELECT 245, MERCODIGO, '2001-01-01', '2100-01-01' FROM QuadrosMercado WHERE QUAID = 60;");
    });
    vek::data::DataSet d(fx->db().connection(), "SELECT * FROM BensVinculados WHERE entCodigo = '05432'");
    // The table and key fields tell the dataset where a posted line goes and which row it is. They
    // are set before the dataset opens.
    d.setUpdateTable("BensVinculados");
    d.setKeyFields("entCodigo;mrfMesAno;bmvID");
    d.open();
    // No master frame starts the new line here, so the dataset must already be inserting when the
    // window is shown on it.
    d.insert();
    DialogScript script;
    script.dialog("FrmBensLivresImoveisDet", [&d](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheImoveis *>(dlg);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Quadro 19A - Imóveis"));
        QVERIFY(!w->EscolhaGrupo().Caixa->isEnabled());
        QCOMPARE(d.fieldByName("grpCodigo").asString(), QString("0"));
        // Coverage can be typed only for tied assets; compare the new line in incluiComImovelNovo.
        QVERIFY(w->txtValorCobertura->isReadOnly());
        // Property 1 is on a tied line of the same month, so the free window cannot take it
        // either.
        QCOMPARE(d.fieldByName("imoCodigo").asInteger(), 2);
        d.fieldByName("bmvValorAvaliacao").setValue(1000.0);
        Grava(w);
    });
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'").toInt();
    TfrmNovoModelCadDetalhe *instancia = nullptr;
    // Shows the window and returns once it has closed, so the checks below see the stored line.
    TfrmNovoModelCadDetalhe::ShowDetail(&d, ClasseImoveisDet("TFrmBensLivresImoveisDet"), instancia);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // After the number come L, N, group 0 and the types 3 and 4, the same values valoresLinhaNova
    // expects for the free window.
    QCOMPARE(valor("SELECT bmvID || bmvOperacaoVinculada || bmvSituPlano || grpCodigo || Tpmid || Tpnid FROM "
                   "BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND imoCodigo = 2")
                 .toString(),
             QString::number(proximo) + "LN034");
}

// The tests create real widgets, so they need the full application object this macro sets up.
QTEST_MAIN(TestImoveisDet)
#include "tst_imoveisdet.moc"
