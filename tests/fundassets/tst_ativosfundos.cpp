// The fund asset windows: the fund lists and existence checks of the members
// by month on a small register, the feeder funds, the row restriction and the
// layout; then the windows from the main menu: the fund register's window over
// the sample's January 2010 (choosing funds and feeder funds, keeping them
// across a change of fund and of reference, numbering and deleting in its own
// table), a plan-type window in a fixture month of 2009 (refusing a new line
// without a fund, storing a new line with its code, fund and feeder fund) and
// the month gate of the menu.

#include "app/Princ.h"
#include "assets/TitulosDet.h"
#include "frame/Caderno.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVOEdits.h"
#include "frame/Global.h"
#include "fundassets/AtivosFundos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "support/DetalheUsuario.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::Escolhe;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const QString F1 = QStringLiteral("11111111000111"); // type 4, not a fund of quotas
const QString F2 = QStringLiteral("22222222000122"); // type 4, a fund of quotas with feeder funds
const QString F3 = QStringLiteral("33333333000133"); // type 5, registered under a longer company code
const QString F4 = QStringLiteral("44444444000144"); // type 7, in force until March 2009
const QString F5 = QStringLiteral("55555555000155"); // the register only, from May 2009
const QString F9 = QStringLiteral("99999999000199"); // a plan fund out of the register

// Company 01234: plans of types 4, 5 and 7 and their funds in the register.
void Registro(vek::test::TestDb &db)
{
    db.exec("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo) VALUES ('01234', 1, 4), ('01234', 2, 5), "
            "('01234', 3, 7);"
            "INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES ('01234', 1, '11111111000111'), "
            "('01234', 1, '22222222000122'), ('01234', 1, '99999999000199'), ('01234', 2, '33333333000133'), "
            "('01234', 3, '44444444000144');"
            "INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO, cnfInicioVigencia, cnfFimVigencia, CNFFUNDOCOTAS) "
            "VALUES ('01234', '11111111000111', 4, '2009-04-01', '2100-01-01', 'N'), "
            "('01234', '22222222000122', 4, '2009-04-01', '2100-01-01', 'S'), "
            "('012345', '33333333000133', 5, '2009-04-01', '2100-01-01', 'N'), "
            "('01234', '44444444000144', 7, '2008-01-01', '2009-03-01', 'N'), "
            "('01234', '55555555000155', 4, '2009-05-01', '2100-01-01', 'N');"
            "INSERT INTO CnpjFiqe (cnpjfiqe, cnpjfundo) VALUES ('22222222000122', '11111111000111'), "
            "('22222222000122', '55555555000155');");
}

QStringList Fundos(vek::sql::Connection &c, const TMembroAtivosFundos &m, QDate mes)
{
    QStringList r;
    vek::sql::Query q(c, SqlFundosAtivos(m, mes));
    q.bind(ParametrosFundosAtivos(m, QStringLiteral("01234"), mes));
    q.exec();
    while (q.next())
        r << q.value(0).toString() + '=' + q.value(1).toString();
    return r;
}

QStringList Pares(const QStringList &fundos)
{
    QStringList r;
    for (const QString &f : fundos)
        r << f + '=' + f;
    return r;
}

QList<int> Ids(vek::data::DataSet *d)
{
    QList<int> r;
    for (d->first(); !d->eof(); d->next())
        r << int(d->fieldByName(QStringLiteral("bmvID")).asInteger());
    std::sort(r.begin(), r.end());
    return r;
}

// The sample company in a month of its own (its January 2010 header copied).
void MesProprio(vek::test::TestDb &db, const char *mes)
{
    db.exec(QStringLiteral("CREATE TEMP TABLE e AS SELECT * FROM Entidades WHERE entCodigo = '05432' "
                           "AND mrfMesAno = '2010-01-01'; UPDATE e SET mrfMesAno = '%1'; "
                           "INSERT INTO Entidades SELECT * FROM e; DROP TABLE e;")
                .arg(QLatin1String(mes)));
}

} // namespace

class TestAtivosFundos : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void membros();
    void fundos_data();
    void fundos();
    void regras();
    void cadastro();
    void cadastroNumeraEExclui();
    void tipoPlano();
    void vigenciaDoMenu();

private:
    TFrmAtivosFundosMestre *abre(const char *item, const char *objeto);
    int conta(const QString &sql) { return fx->db().connection().scalar(sql).toInt(); }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestAtivosFundos::cleanup()
{
    fx.reset();
}

TFrmAtivosFundosMestre *TestAtivosFundos::abre(const char *item, const char *objeto)
{
    fx->principal().ItemMenu(QString::fromLatin1(item))->trigger();
    return fx->principal().findChild<TFrmAtivosFundosMestre *>(QString::fromLatin1(objeto));
}

void TestAtivosFundos::membros()
{
    // Every member has its detail windows, its own menu item, and its pages
    // bound to its code and table.
    QSet<QString> itens;
    for (const TMembroAtivosFundos &m : MembrosAtivosFundos()) {
        QVERIFY(!itens.contains(QLatin1String(m.ItemMenu)));
        itens << QLatin1String(m.ItemMenu);
        const TMestreBens &mestre = MestreAtivosFundos(m);
        QCOMPARE(mestre.Ligacoes.size(), size_t(3));
        for (const TLigacaoBens &l : mestre.Ligacoes) {
            QCOMPARE(QLatin1String(l.Operacao), QLatin1String(m.Operacao));
            QVERIFY(SqlLinhasBens(l).contains(QStringLiteral("FROM %1 BV").arg(QLatin1String(m.Tabela))));
        }
    }
    QCOMPARE(itens.size(), 12);
    // VGBL's other investments take situation "N" alone; the others Null too.
    const auto outras = [](const char *classe) {
        return SqlLinhasBens(MestreAtivosFundos(MembroAtivosFundos(classe)).Ligacoes[2]);
    };
    QVERIFY(!outras("TFrmAtivosFundosVGBL").contains("bmvSituPlano IS NULL"));
    QVERIFY(outras("TFrmAtivosFundosPGBL").contains("bmvSituPlano IS NULL"));
    // The register's lines have no property, coverage, VaR or purchase columns.
    QVERIFY(!outras("TFrmAtivosFundosFIE").contains("bmvVAR"));
}

void TestAtivosFundos::fundos_data()
{
    QTest::addColumn<QString>("membro");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QStringList>("fundos");
    const QDate marco(2009, 3, 1), abril(2009, 4, 1), maio(2009, 5, 1);
    // Before April 2009 every fund of a plan of the type; from April those the
    // register lists for the type (the company matched on five characters) as
    // a fund that holds no quotas or as a fund of quotas with feeder funds.
    QTest::newRow("PGBL 03/2009") << "TFrmAtivosFundosPGBL" << marco << QStringList{F1, F2, F9};
    QTest::newRow("PGBL 04/2009") << "TFrmAtivosFundosPGBL" << abril << QStringList{F1, F2};
    QTest::newRow("PAGP 04/2009") << "TFrmAtivosFundosPAGP" << abril << QStringList{F3};
    QTest::newRow("PRGP 03/2009") << "TFrmAtivosFundosPRGP" << marco << QStringList{};
    QTest::newRow("VGBL 04/2009, register out of force") << "TFrmAtivosFundosVGBL" << abril << QStringList{F4};
    // Own funds: plan funds in the register, any type, any month.
    QTest::newRow("own 03/2009") << "TFrmAtivosFundos" << marco << QStringList{F1, F2, F3, F4};
    // The register: its funds in force in the month, the company code itself.
    QTest::newRow("register 03/2009") << "TFrmAtivosFundosFIE" << marco << QStringList{F4};
    QTest::newRow("register 04/2009") << "TFrmAtivosFundosFIE" << abril << QStringList{F1, F2};
    QTest::newRow("register 05/2009") << "TFrmAtivosFundosFIE" << maio << QStringList{F1, F2, F5};
}

void TestAtivosFundos::fundos()
{
    QFETCH(QString, membro);
    QFETCH(QDate, mes);
    QFETCH(QStringList, fundos);
    vek::test::TestDb db;
    Registro(db);
    const TMembroAtivosFundos &m = MembroAtivosFundos(membro);
    QCOMPARE(Fundos(db.connection(), m, mes), Pares(fundos));
    QCOMPARE(ExistemPlanosComFundos(db.connection(), m, QStringLiteral("01234"), mes), !fundos.isEmpty());
    QVERIFY(!ExistemPlanosComFundos(db.connection(), m, QStringLiteral("09999"), mes));
}

void TestAtivosFundos::regras()
{
    vek::test::TestDb db;
    Registro(db);
    QCOMPARE(db.connection().scalar(QStringLiteral("SELECT group_concat(cnpjfundo) FROM (") + SqlFundosFIQE() + ')',
                                    {{QStringLiteral("cnpjfiqe"), F2}}),
             QVariant(F1 + ',' + F5));

    struct Caso {
        const char *funCGC, *cnpjfiqe, *fundo, *fiqe;
        bool mostra;
    };
    const Caso casos[] = {
        {"A", "", "", "", true},   // no fund chosen: every line
        {"A", "X", "A", "", true}, // a fund without feeder funds: its lines
        {"B", "", "A", "", false},
        {"A", "X", "A", "X", true},
        {"A", "Y", "A", "X", false},
        {"A", "", "A", "X", false}, // a line without a feeder fund is hidden while one is chosen
    };
    for (const Caso &c : casos)
        QCOMPARE(LinhaDoFundo(c.funCGC, c.cnpjfiqe, c.fundo, c.fiqe), c.mostra);

    QCOMPARE(DisposicaoFundos(QDate(2009, 3, 1)).Painel, 33);
    QCOMPARE(DisposicaoFundos(QDate(2009, 4, 1)).Faixa, 81);
}

void TestAtivosFundos::cadastro()
{
    // A second fund shares the feeder fund 45678901000175 with the fund of quotas.
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(
        [](vek::test::TestDb &db) {
            db.exec("INSERT INTO CnpjFiqe (cnpjfiqe, cnpjfundo) VALUES ('34567890000130', '45678901000175')");
        }));
    TFrmAtivosFundosMestre *frm = abre("AtivosB1", "FrmAtivosFundosFIE");
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Ativos"));
    QCOMPARE(frm->bokDados->Mostrada(), QString("Ações"));
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 46B  - Ativos -  Ações"));
    QVERIFY(frm->Label2->isVisibleTo(frm));
    QCOMPARE(frm->PnlCNPJFundo->height(), 71);
    QCOMPARE(frm->Frame("FrameFiltroCadastro1")->Bevel1->height(), 38); // the strip is not stretched with the panel
    QCOMPARE(frm->cmbCGCFundo->count(), 3);
    QCOMPARE(frm->cmbCGCFundo->itemText(0), QString("12.345.678/0001-95"));

    vek::data::DataSet *acoes = frm->Dados("cdsBensTiposAcoes");
    vek::data::DataSet *titulos = frm->Dados("cdsBensTiposMoedas");
    vek::data::DataSet *outras = frm->Dados("cdsBensTipos");
    // The first fund holds no quotas: no feeder fund, its lines on each page.
    QCOMPARE(frm->cmbCGCFundo->keyValue().toString(), QString("12345678000195"));
    QVERIFY(!frm->cmbCGCFundoFIQE->isEnabled());
    QCOMPARE(Ids(acoes), QList<int>{60});
    QCOMPARE(Ids(titulos), QList<int>{61});
    QCOMPARE(Ids(outras), QList<int>{62});
    QCOMPARE(acoes->fieldByName("bmvCGCEmitente").displayText(), QString("33.000.167/0001-01"));

    // The fund of quotas: its first feeder fund is chosen; its share line without one is hidden.
    Escolhe(frm->cmbCGCFundo, "23456789000195");
    QVERIFY(frm->cmbCGCFundoFIQE->isEnabled());
    QCOMPARE(frm->cmbCGCFundoFIQE->keyValue().toString(), QString("12345678000195"));
    QCOMPARE(Ids(titulos), QList<int>{63});
    QCOMPARE(Ids(outras), QList<int>{});
    QCOMPARE(Ids(acoes), QList<int>{});
    Escolhe(frm->cmbCGCFundoFIQE, "45678901000175");
    QCOMPARE(Ids(outras), QList<int>{64});
    QCOMPARE(Ids(titulos), QList<int>{});
    QCOMPARE(frm->ListaFundosFIQE()->fieldByName("cnpjfundo").asString(), QString("45678901000175"));

    // Another fund with the same feeder fund keeps it; so does a change of reference.
    Escolhe(frm->cmbCGCFundo, "34567890000130");
    QCOMPARE(frm->cmbCGCFundoFIQE->keyValue().toString(), QString("45678901000175"));
    Escolhe(frm->cmbCGCFundo, "23456789000195");
    QCOMPARE(frm->cmbCGCFundoFIQE->keyValue().toString(), QString("45678901000175"));
    frm->SelecionaItem(3);
    fx->principal().DefineReferencia("05432", QDate(2009, 12, 1));
    QCOMPARE(frm->ItemSelecionado(), 1);
    QCOMPARE(frm->ListaFundos()->fieldByName("cnpjFundo").asString(), QString("23456789000195"));
    QCOMPARE(frm->cmbCGCFundoFIQE->keyValue().toString(), QString("45678901000175"));
    QCOMPARE(outras->recordCount(), 0);
    fx->principal().DefineReferencia("05432", QDate(2010, 1, 1));
    QCOMPARE(Ids(outras), QList<int>{64});

    // One instance per member.
    QCOMPARE(abre("AtivosB1", "FrmAtivosFundosFIE"), frm);
    QCOMPARE(fx->principal().findChildren<TFrmAtivosFundosMestre *>().size(), 1);
}

void TestAtivosFundos::cadastroNumeraEExclui()
{
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>());
    TFrmAtivosFundosMestre *frm = abre("AtivosB1", "FrmAtivosFundosFIE");
    QVERIFY(frm);
    const QString mes = QStringLiteral("entCodigo = '05432' AND mrfMesAno = '2010-01-01'");
    const int proximo = conta("SELECT MAX(bmvID) + 1 FROM BensAtivosFIE WHERE " + mes);
    const int vinculados = conta("SELECT COUNT(*) FROM BensVinculados WHERE " + mes);
    // Numbering runs over the register's own table, whatever the month given.
    QCOMPARE(TMestreFundosBens::Aberto("TFrmAtivosFundosFIE"), static_cast<TMestreFundosBens *>(frm));
    QCOMPARE(frm->ProximoBmvID("05432", QDate(2001, 1, 1)), proximo);
    QCOMPARE(frm->ProximoBmvIDAcoes("05432"), proximo);
    QCOMPARE(frm->UltimoBmvID.toInt(), proximo);
    QCOMPARE(frm->ProximoBmvID("09999", QDate()), 1);
    QCOMPARE(frm->ProximoBmvIDAcoes("09999"), 0);

    // Deleting the deposit of the first fund removes that row alone.
    frm->SelecionaItem(3);
    vek::data::DataSet *outras = frm->Dados("cdsBensTipos");
    QVERIFY(outras->locate("bmvID", 62));
    DialogScript script;
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->Frame("FrameFiltroCadastro5")->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Ids(outras), QList<int>{});
    QCOMPARE(conta("SELECT COUNT(*) FROM BensAtivosFIE WHERE " + mes + " AND bmvID = 62"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM BensAtivosFIE WHERE " + mes + " AND bmvID IN (60, 61, 63, 64, 65)"), 5);
    QCOMPARE(conta("SELECT COUNT(*) FROM BensVinculados WHERE " + mes), vinculados);
}

void TestAtivosFundos::tipoPlano()
{
    // VRSA (type 17, code "Z") in April 2009: its plan fund is a fund of
    // quotas of the register with one feeder fund; a VRSA line of another
    // fund and a PGBL line of that fund are not listed.
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(
        [](vek::test::TestDb &db) {
            MesProprio(db, "2009-04-01");
            MesProprio(db, "2009-03-01");
            db.exec("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo) VALUES ('05432', 17, 17);"
                    "INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES ('05432', 17, '77777777000177');"
                    "INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO, cnfInicioVigencia, cnfFimVigencia, "
                    "CNFFUNDOCOTAS) VALUES ('05432', '77777777000177', 17, '2009-04-01', '2100-01-01', 'S');"
                    "INSERT INTO CnpjFiqe (cnpjfiqe, cnpjfundo) VALUES ('77777777000177', '12345678000195');"
                    "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, funCGC, cnpjfiqe, "
                    "bmvSituPlano, bemCodigo, bmvQuantidade, bmvDataVencimento) VALUES "
                    "('05432', '2009-04-01', 5, 'Z', '77777777000177', '12345678000195', NULL, '3100', 1, '2015-01-01'),"
                    "('05432', '2009-04-01', 6, 'Z', '88888888000188', NULL, 'N', '3100', 1, '2015-01-01'),"
                    "('05432', '2009-04-01', 7, '4', '77777777000177', '12345678000195', 'N', '3100', 1, '2015-01-01')");
        }),
        QDate(2009, 4, 1));
    TFrmAtivosFundosMestre *frm = abre("VRSA3", "FrmAtivosFundosVRSA");
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("VRSA - Ativos"));
    frm->SelecionaItem(2);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Títulos públicos"));
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 47  - VRSA - Ativos -  Titulos Públicos"));
    vek::data::DataSet *titulos = frm->Dados("cdsBensTiposMoedas");
    QCOMPARE(Ids(titulos), QList<int>{5});

    // A new bond line takes the member's code, the fund and the feeder fund.
    const int proximo = conta("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2009-04-01'");
    DialogScript script;
    script.dialog("FrmVRSATitulosDet", [titulos](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
        QVERIFY(w);
        w->pnlPrefixadoTitulos->setItemIndex(0);
        w->txtQtdTitulos->setText("5");
        titulos->fieldByName("bmvDataVencimento").setValue(QDate(2016, 1, 1));
        vek::test::Grava(w);
    });
    frm->Frame("FrameFiltroCadastro4")->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM BensVinculados WHERE entCodigo = '05432' AND "
                                  "mrfMesAno = '2009-04-01' AND bmvID = %1 AND bmvOperacaoVinculada = 'Z' AND "
                                  "funCGC = '77777777000177' AND cnpjfiqe = '12345678000195' AND entCodigoFundo = "
                                  "'05432' AND bmvQuantidade = 5")
                       .arg(proximo)),
             1);
    QCOMPARE(Ids(titulos), (QList<int>{5, proximo}));
    QCOMPARE(titulos->fieldByName("bmvID").asInteger(), proximo);

    // March 2009: the plan's funds without the register, no feeder fund, the smaller layout.
    fx->principal().DefineReferencia("05432", QDate(2009, 3, 1));
    QVERIFY(!frm->Label2->isVisibleTo(frm));
    QCOMPARE(frm->PnlCNPJFundo->height(), 33);
    QCOMPARE(frm->Frame("FrameFiltroCadastro4")->Bevel1->height(), 38);
    QCOMPARE(frm->cmbCGCFundo->keyValue().toString(), QString("77777777000177"));
    QVERIFY(!frm->ListaFundosFIQE()->isActive());

    // Without a fund every line of the code shows, and a new line is refused.
    fx->db().connection().execute("DELETE FROM PlanosCNPJ WHERE plnCodigo = 17");
    fx->principal().DefineReferencia("05432", QDate(2009, 4, 1));
    QCOMPARE(frm->cmbCGCFundo->count(), 0);
    frm->SelecionaItem(2);
    QCOMPARE(Ids(titulos), (QList<int>{5, 6, proximo}));
    script.message(MessageType::Error, "Escolha um CNPJ");
    frm->Frame("FrameFiltroCadastro4")->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("SELECT COUNT(*) FROM BensVinculados WHERE bmvOperacaoVinculada = 'Z'"), 3);

    // Without any fund the menu item refuses before it looks for the window.
    script.message(MessageType::Error, SemPlanosComFundos);
    fx->principal().ItemMenu("VRSA3")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestAtivosFundos::vigenciaDoMenu()
{
    // December 2002: PGBL opens (its plans have funds), PAGP answers with the month.
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(
        [](vek::test::TestDb &db) { MesProprio(db, "2002-12-01"); }),
        QDate(2002, 12, 1));
    DialogScript script;
    script.message(MessageType::Information, "Quadro fora de vigência!");
    fx->principal().ItemMenu("PAGP1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!fx->principal().findChild<TFrmAtivosFundosMestre *>());
    TFrmAtivosFundosMestre *frm = abre("PGBL1", "FrmAtivosFundosPGBL");
    QVERIFY(frm);
    QCOMPARE(frm->cmbCGCFundo->count(), 2);
    QCOMPARE(frm->Dados("cdsBensTiposAcoes")->recordCount(), 0);
}

QTEST_MAIN(TestAtivosFundos)
#include "tst_ativosfundos.moc"
