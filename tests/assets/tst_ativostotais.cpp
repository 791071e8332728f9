// The free-assets and total-assets windows over the sample company's January
// 2010: the pages each lists, the outline of the total window with and
// without blocked plans (its pages, quadros and titles), a reference change
// between the two, a property entered on the total window's tied real-estate
// page that the tied window lists, deletes, the "Vigência" page, and the rule
// that lists the total window's investment matured before the month.

#include "app/Princ.h"
#include "assets/AtivosTotais.h"
#include "assets/BensLivres.h"
#include "assets/ImoveisDet.h"
#include "frame/Caderno.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "support/DetalheUsuario.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "validation/Achados.h"
#include "validation/ProcessaValidacao.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const QDate Janeiro(2010, 1, 1);
const QDate Dezembro(2009, 12, 1);

QList<int> Ids(vek::data::DataSet *d)
{
    QList<int> r;
    for (d->first(); !d->eof(); d->next())
        r << int(d->fieldByName(QStringLiteral("bmvID")).asInteger());
    return r;
}

QStringList Itens(const TFrmMestreBens *frm)
{
    QStringList r;
    for (int i = 0; i < frm->outPaginas->topLevelItemCount(); ++i)
        r << frm->outPaginas->topLevelItem(i)->text(0);
    return r;
}

void Escolhe(TFrmMestreBens *frm, int item)
{
    frm->outPaginas->setCurrentItem(frm->outPaginas->topLevelItem(item - 1));
}

} // namespace

class TestAtivosTotais : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void itens_data();
    void itens();
    void livres();
    void livresVigencia();
    void totais();
    void totaisComBloqueados();
    void imovelVinculadoPeloTotal();
    void excluiLinhaTotal();
    void vencimentoAntesDoMes();

private:
    template <class T>
    T *abre(const char *item, const std::function<void(vek::test::TestDb &)> &mais = {})
    {
        fx = vek::test::MainWindowFixture::withSample(mais);
        fx->principal().ItemMenu(QString::fromLatin1(item))->trigger();
        return fx->principal().findChild<T *>();
    }
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestAtivosTotais::cleanup()
{
    fx.reset();
}

void TestAtivosTotais::itens_data()
{
    QTest::addColumn<bool>("bloqueada");
    QTest::addColumn<QList<int>>("paginas");
    QTest::addColumn<QList<int>>("quadros");
    // Items 1..n and one past the last.
    QTest::newRow("without blocked plans") << false << QList<int>{1, 2, 3, 5, 6, 0} << QList<int>{275, 276, 60, 245, 277, 0};
    QTest::newRow("with blocked plans") << true << QList<int>{1, 2, 3, 4, 5, 6, 0}
                                        << QList<int>{275, 276, 60, 60, 245, 277, 0};
}

void TestAtivosTotais::itens()
{
    QFETCH(bool, bloqueada);
    QFETCH(QList<int>, paginas);
    QFETCH(QList<int>, quadros);
    QList<int> p, q;
    for (int item = 1; item <= paginas.size(); ++item) {
        p << PaginaItemAtivosTotais(item, bloqueada);
        q << QuadroItemAtivosTotais(item, bloqueada);
    }
    QCOMPARE(p, paginas);
    QCOMPARE(q, quadros);
    QCOMPARE(PaginaItemAtivosTotais(0, bloqueada), 0);
}

void TestAtivosTotais::livres()
{
    // Free lines (code "L") of the sample: 40 bond, 41 share, 42 the exclusive
    // fund's quotas; plus one without situation (listed) and one of blocked
    // plans (not listed). No tied or total line shows here.
    auto *frm = abre<TFrmBensLivres>("BensLivres1", [](vek::test::TestDb &db) {
        db.exec("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, "
                "bmvSituPlano, bemCodigo, bmvValorAvaliacao, bmvCGCEmitente) VALUES "
                "('05432', '2010-01-01', 50, 'L', '0', NULL, '4100', 10, '60701190000104'), "
                "('05432', '2010-01-01', 51, 'L', '0', 'B', '4100', 20, '60701190000104');");
    });
    QVERIFY(frm);
    QCOMPARE(fx->principal().ItemMenu("BensLivres1")->text(), QString("Imóveis Livres..."));
    QCOMPARE(frm->windowTitle(), QString("Bens Livres "));
    QCOMPARE(frm->ValidaQuadros, QString("138,243,244,245,246"));
    QCOMPARE(Ids(frm->Dados("cdsBensTiposMoedas")), QList<int>{40});
    QCOMPARE(Ids(frm->Dados("cdsBensTiposAcoes")), QList<int>{41});
    QCOMPARE(Ids(frm->Dados("cdsBensTiposImoveisLivres")), QList<int>{});
    QCOMPARE(Ids(frm->Dados("cdsBensTipos")), (QList<int>{42, 50}));
    // The issuer's CNPJ as a CNPJ; quadro 20A requires it.
    vek::data::Field &emitente = frm->Dados("cdsBensTipos")->fieldByName("bmvCGCEmitente");
    frm->Dados("cdsBensTipos")->first();
    QCOMPARE(emitente.displayText(), QString("11.222.333/0001-81"));
    QVERIFY(emitente.isRequired());

    const QList<std::pair<const char *, const char *>> paginas{
        {"Títulos públicos", " Quadro 17A   - Bens Livres  -  Títulos Públicos"},
        {"Ações", " Quadro 18A   - Bens Livres  -  Ações"},
        {"ImóveisLivres", " Quadro 19A   - Bens Livres  -  Imóveis "},
        {"Outras aplicações", " Quadro 20A   - Bens Livres  -  Outras Aplicações"}};
    for (int i = 0; i < paginas.size(); ++i) {
        Escolhe(frm, i + 1);
        QCOMPARE(frm->bokDados->Mostrada(), QString::fromUtf8(paginas[i].first));
        QCOMPARE(frm->pnlNomePagina->text(), QString::fromUtf8(paginas[i].second));
        QVERIFY(frm->btnValidar->isEnabled());
        for (QToolButton *b : {frm->Frame("FrameFiltroCadastro4")->btnInsere, frm->Frame("FrameFiltroCadastro2")->btnEdita})
            QVERIFY(b->isEnabled());
    }

    // The tied windows list none of the free lines.
    fx->principal().ItemMenu("Bensvinculados1")->trigger();
    auto *vinc = fx->principal().findChild<TFrmMestreBens *>("FrmBensVinculadosPn");
    QVERIFY(vinc);
    for (const char *d : {"cdsBensTiposMoedas", "cdsBensTiposAcoes", "cdsBensTiposImoveis", "cdsBensTipos"})
        for (const int id : Ids(vinc->Dados(QString::fromLatin1(d))))
            QVERIFY2(id < 40 || id > 59, d);
}

void TestAtivosTotais::livresVigencia()
{
    // 19A not in force: its item shows "Vigência" and turns "Validar" off; the next item turns it on.
    auto *frm = abre<TFrmBensLivres>("BensLivres1", [](vek::test::TestDb &db) {
        db.exec("UPDATE QuadrosMercado SET quaInicioVigencia = '2011-01-01' WHERE QUAID = 245;");
    });
    Escolhe(frm, 3);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Vigência"));
    QVERIFY(!frm->btnValidar->isEnabled());
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 19A   - Bens Livres  -  Imóveis "));
    Escolhe(frm, 4);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Outras aplicações"));
    QVERIFY(frm->btnValidar->isEnabled());
}

void TestAtivosTotais::totais()
{
    // No blocked plans in January: five items; item 4 opens the free real estate.
    auto *frm = abre<TFrmAtivosTotais>("mnuAtivosTotais");
    QVERIFY(frm);
    QVERIFY(!PrevidenciaBloqueada);
    QCOMPARE(frm->windowTitle(), QString("Ativos Totais"));
    QCOMPARE(frm->ValidaQuadros, QString("60,274,175,276,277,245,275"));
    QCOMPARE(Itens(frm), (QStringList{"Quadro 17T - Títulos Públicos", "Quadro 18T - Ações",
                                      "Quadro 19  - Imóveis Vinculados", "Quadro 19A - Imóveis Livres",
                                      "Quadro 20T - Outras Aplicações"}));
    // Total lines of the sample: 45 bond, 46 share, 47 investment; the tied
    // property 3 of new plans; no free property.
    QCOMPARE(Ids(frm->Dados("cdsBensTiposMoedas")), QList<int>{45});
    QCOMPARE(Ids(frm->Dados("cdsBensTiposAcoes")), QList<int>{46});
    QCOMPARE(Ids(frm->Dados("cdsBensTiposImoveis")), QList<int>{3});
    QCOMPARE(Ids(frm->Dados("cdsBensTiposImoveisLivres")), QList<int>{});
    QCOMPARE(Ids(frm->Dados("cdsBensTipos")), QList<int>{47});

    const QList<std::tuple<int, const char *, const char *>> itens{
        {1, "Títulos públicos", " Quadro 17T  - Ativos Totais -  Títulos Públicos"},
        {2, "Ações", " Quadro 18T  - Ativos Totais -  Ações"},
        {3, "ImóveisVinc", "Quadro 19 - Bens Vinculados - Imóveis"},
        {4, "ImóveisLivres", "Quadro 19A - Bens Livres - Imóveis"},
        {5, "Outras aplicações", " Quadro 20T  - Ativos Totais -  Outras Aplicações"}};
    for (const auto &[item, pagina, titulo] : itens) {
        Escolhe(frm, item);
        QCOMPARE(frm->bokDados->Mostrada(), QString::fromUtf8(pagina));
        QCOMPARE(frm->pnlNomePagina->text(), QString::fromUtf8(titulo));
    }
}

void TestAtivosTotais::totaisComBloqueados()
{
    // December 2009 has blocked plans, with a tied property of blocked plans
    // and one without situation (listed by the tied windows, not here).
    auto *frm = abre<TFrmAtivosTotais>("mnuAtivosTotais", [](vek::test::TestDb &db) {
        db.exec("UPDATE Entidades SET pdeOperPrevidenciaBloq = -1 WHERE entCodigo = '05432' AND mrfMesAno = '2009-12-01';"
                "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, "
                "bmvSituPlano, bemCodigo, entCodigoImovel, imoCodigo, bmvValorAvaliacao) VALUES "
                "('05432', '2009-12-01', 1, 'S', '0', 'B', '1100', '05432', 1, 1000), "
                "('05432', '2009-12-01', 2, 'S', '0', NULL, '1100', '05432', 2, 2000);");
    });
    QCOMPARE(frm->outPaginas->topLevelItemCount(), 5);
    Escolhe(frm, 4);
    fx->principal().DefineReferencia("05432", Dezembro);
    QVERIFY(PrevidenciaBloqueada);
    QCOMPARE(Itens(frm).size(), 6);
    QCOMPARE(Itens(frm).at(3), QString("Quadro 19  - Imóveis Vinc. Plano Bloq."));
    QCOMPARE(frm->bokDados->Mostrada(), QString("Títulos públicos"));
    QCOMPARE(Ids(frm->Dados("cdsBensTiposImoveisVincBloq")), QList<int>{1});
    QCOMPARE(Ids(frm->Dados("cdsBensTiposImoveis")), QList<int>{});
    const QList<std::tuple<int, const char *, const char *>> itens{
        {3, "ImóveisVinc", "Quadro 19 - Bens Vinculados - Imóveis"},
        {4, "ImóveisVincBloq", "Quadro 19 - Bens Vinculados - Imóveis - Plano Bloqueados"},
        {5, "ImóveisLivres", "Quadro 19A - Bens Livres - Imóveis"},
        {6, "Outras aplicações", " Quadro 20T  - Ativos Totais -  Outras Aplicações"}};
    for (const auto &[item, pagina, titulo] : itens) {
        Escolhe(frm, item);
        QCOMPARE(frm->bokDados->Mostrada(), QString::fromUtf8(pagina));
        QCOMPARE(frm->pnlNomePagina->text(), QString::fromUtf8(titulo));
    }
    // Back to January: five items again, item 1 chosen.
    fx->principal().DefineReferencia("05432", Janeiro);
    QCOMPARE(Itens(frm).size(), 5);
    QCOMPARE(frm->ItemSelecionado(), 1);
    Escolhe(frm, 4);
    QCOMPARE(frm->bokDados->Mostrada(), QString("ImóveisLivres"));
}

void TestAtivosTotais::imovelVinculadoPeloTotal()
{
    // A property entered on "Imóveis Vinculados" is a tied line of new plans:
    // the total window stands on it and the tied window lists it.
    auto *frm = abre<TFrmAtivosTotais>("mnuAtivosTotais");
    Escolhe(frm, 3);
    TFrameFiltroCadastro *frame = frm->Frame("FrameFiltroCadastro3");
    const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'")
                            .toInt();
    vek::data::DataSet *imoveis = frm->Dados("cdsBensTiposImoveis");
    DialogScript script;
    script.dialog("FrmAtivosTotaisBensVincImoveisDet", [imoveis](QDialog *dlg) {
        auto *w = static_cast<TFrmDetalheImoveis *>(dlg);
        // The one property no line reports is offered and taken.
        QCOMPARE(imoveis->fieldByName("imoCodigo").asInteger(), 2);
        imoveis->fieldByName("bmvValorAvaliacao").setValue(250000.0);
        vek::test::Grava(w);
    });
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor(QString("SELECT bmvOperacaoVinculada || bmvSituPlano || '/' || imoCodigo FROM BensVinculados "
                           "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bmvID = %1")
                       .arg(proximo))
                 .toString(),
             QString("SN/2"));
    QCOMPARE(frm->UltimoBmvID.toInt(), proximo);
    QCOMPARE(Ids(imoveis), (QList<int>{3, proximo}));
    QVERIFY(LocalizaLinhaBens(*imoveis, proximo));

    fx->principal().ItemMenu("Bensvinculados1")->trigger();
    auto *vinc = fx->principal().findChild<TFrmMestreBens *>("FrmBensVinculadosPn");
    QVERIFY(Ids(vinc->Dados("cdsBensTiposImoveis")).contains(proximo));
}

void TestAtivosTotais::excluiLinhaTotal()
{
    // Deleting the total bond removes that line only; the free bond of the same type stays.
    auto *frm = abre<TFrmAtivosTotais>("mnuAtivosTotais");
    TFrameFiltroCadastro *frame = frm->Frame("FrameFiltroCadastro4");
    DialogScript script;
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frame->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Ids(frm->Dados("cdsBensTiposMoedas")), QList<int>{});
    QCOMPARE(valor("SELECT group_concat(bmvID) FROM BensVinculados WHERE entCodigo = '05432' "
                   "AND mrfMesAno = '2010-01-01' AND bmvID IN (40, 45)")
                 .toString(),
             QString("40"));
}

void TestAtivosTotais::vencimentoAntesDoMes()
{
    // The sample's total investment matured in December 2009.
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    TdmProcessaValidacao dm;
    dm.DefineConexao(&db.connection());
    vek::test::Execucao e;
    e.executa(dm, {}, 5991, Janeiro, QStringLiteral("05432"));
    const QStringList achados = e.achados();
    QVERIFY2(achados.size() == 1, qPrintable(achados.join('\n')));
    QVERIFY2(achados.first().contains("Quadro 20T") && achados.first().contains("15/12/2009"),
             qPrintable(achados.first()));
}

QTEST_MAIN(TestAtivosTotais)
#include "tst_ativostotais.moc"
