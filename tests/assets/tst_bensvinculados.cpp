// The tied-asset windows over the sample company's January 2010: the pages
// of each plan situation, the title and "Vigência" rules, deleting a line and
// a quadro 21 row, reloading on a change of reference, a line entered through
// a detail window, and the rule that lists the sample's bond without maturity.

#include "app/Princ.h"
#include "assets/BensVinculados.h"
#include "frame/Caderno.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/NovoModelCadDetalhe.h"
#include "frame/DBNavigatorVek.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "validation/Achados.h"
#include "frame/ConfigValidacao.h"
#include "frame/kstrgrid.h"
#include "validation/Validacao.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The reference month these tests rely on by default: withSample is given no month here, and
// January 2010 is where the lines listed in paginas_data are found.
const QDate Janeiro(2010, 1, 1);

// Walks the whole dataset and returns one integer field of its rows in list order, so comparing
// two results checks order as well as content. The walk moves the cursor to the end, which means a
// caller that needs a certain current row must locate it again afterwards.
QList<int> Ids(vek::data::DataSet *d, const char *campo = "bmvID")
{
    QList<int> r;
    for (d->first(); !d->eof(); d->next())
        r << int(d->fieldByName(QString::fromLatin1(campo)).asInteger());
    return r;
}

// A detail window that only stores a new real-estate line, numbered as the
// share and real-estate windows number theirs.
class TfrmLinhaTeste : public TfrmNovoModelCadDetalhe {
public:
    explicit TfrmLinhaTeste(QWidget *owner = nullptr) : TfrmNovoModelCadDetalhe(owner)
    {
        // The dialog script in incluiPorDetalhe expects the window under this object name.
        setObjectName(QStringLiteral("frmLinhaTeste"));
        // The script's handler just clicks post and never closes the window, so this flag has to
        // end the dialog once a save is accepted.
        FechaAoGravar = true;
    }
    // Starts false so that the first post lacks the property and is refused; the handler then sets
    // it and posts again.
    bool ComImovel = false;

protected:
    // Fills the pending record and, for an insertion, writes it at once and hands its number to
    // the master window. The fields must be set before GravaLinhaNova, which stores the record as
    // it stands.
    void VerificaGravacao() override
    {
        vek::data::DataSet *d = Dados();
        // Company and month come from the current reference, so the line lands in the month the
        // master window is listing.
        d->fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d->fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        d->fieldByName(QStringLiteral("bmvOperacaoVinculada")).setValue(QStringLiteral("S"));
        // The situation "N" and the code "1100" put the line on the property page of the new
        // plans, where the test looks for it.
        d->fieldByName(QStringLiteral("bmvSituPlano")).setValue(QStringLiteral("N"));
        d->fieldByName(QStringLiteral("bemCodigo")).setValue(QStringLiteral("1100"));
        // Left out, these two fields make the save fail with "O campo 'Imóvel' deve ter um valor."
        // and the window stays open.
        if (ComImovel) {
            d->fieldByName(QStringLiteral("entCodigoImovel")).setValue(EmpresaAtual);
            d->fieldByName(QStringLiteral("imoCodigo")).setValue(1);
        }
        // The number GravaLinhaNova returns goes to the master, where the test reads it back as
        // UltimoBmvID. A line being edited already has its number and skips this.
        if (Inserindo())
            DeixaUltimoBmvIDMembro(MembroBens(QStringLiteral("TFrmBensVinculadosPn")), GravaLinhaNova(*d, true)); // the navigator's post then finds nothing pending
    }
};

} // namespace

// The tests that need the main window build it afresh over the sample, so a deletion in one is not
// seen by the next. Data and control mostly pass through the window that abre returns: a test
// picks an outline item, clicks a button, then checks the lists and the database.
class TestBensVinculados : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and after each data row, also when a check has
    // failed.
    void cleanup();
    void paginas_data();
    void paginas();
    void titulos();
    void exclui();
    void vigencia();
    void trocaReferencia();
    void incluiPorDetalhe();
    void tituloPassaAoPrimeiroItem();
    void validaBondSemVencimento();
    void validar();

private:
    // "mais" can change the sample database before the window is opened; left empty, the sample
    // stays as it is.
    TFrmMestreBens *abre(const char *item, const std::function<void(vek::test::TestDb &)> &mais = {});
    // Items count from 1 and the tree from 0, so item 5 is topLevelItem(4). This fits an outline
    // without headings, where the pages themselves are the top level.
    void escolhe(TFrmMestreBens *frm, int item) { frm->outPaginas->setCurrentItem(frm->outPaginas->topLevelItem(item - 1)); }
    int conta(const QString &sql) { return fx->db().connection().scalar(sql).toInt(); }
    // Owns the main window and with it the windows opened from it, so a TFrmMestreBens pointer
    // must not be used after fx is reset or replaced.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestBensVinculados::cleanup()
{
    fx.reset();
}

TFrmMestreBens *TestBensVinculados::abre(const char *item, const std::function<void(vek::test::TestDb &)> &mais)
{
    fx = vek::test::MainWindowFixture::withSample(mais);
    // Opening goes through the real menu action, and trigger() has run its handler by the time it
    // returns, so the window can be looked up straight away.
    fx->principal().ItemMenu(QString::fromLatin1(item))->trigger();
    // The menu item decides the object name: "PlanosBloqueados2" gives the blocked-plans window,
    // and another item gives the new-plans one.
    const QString nome = QString::fromLatin1(item) == QLatin1String("PlanosBloqueados2")
                             ? QStringLiteral("FrmBensVinculadosPb")
                             : QStringLiteral("FrmBensVinculadosPn");
    return fx->principal().findChild<TFrmMestreBens *>(nome);
}

void TestBensVinculados::paginas_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<int>>("titulos");
    QTest::addColumn<QList<int>>("acoes");
    QTest::addColumn<QList<int>>("imoveis");
    QTest::addColumn<QList<int>>("outras");
    QTest::addColumn<QString>("ativos");
    // The sample's lines: 0 share N, 1 and 2 bonds N, 3 property N, 4 other N,
    // 5 debenture ("M") without situation, 6 bond B, 33 deposit and 34 fund
    // quotas N (listed by type), 35 fund quota of shares N; two quadro 21 rows of N.
    QTest::newRow("new plans") << "Bensvinculados1" << QList<int>{1, 2} << QList<int>{0, 35} << QList<int>{3}
                               << QList<int>{34, 4, 5, 33} << "2100 Ações,3100 Títulos públicos";
    QTest::newRow("blocked plans") << "PlanosBloqueados2" << QList<int>{6} << QList<int>{} << QList<int>{}
                                   << QList<int>{5} << "";
}

void TestBensVinculados::paginas()
{
    QFETCH(QString, item);
    QFETCH(QList<int>, titulos);
    QFETCH(QList<int>, acoes);
    QFETCH(QList<int>, imoveis);
    QFETCH(QList<int>, outras);
    QFETCH(QString, ativos);
    TFrmMestreBens *frm = abre(qPrintable(item));
    QVERIFY(frm);
    QCOMPARE(Ids(frm->Dados("cdsBensTiposMoedas")), titulos);
    QCOMPARE(Ids(frm->Dados("cdsBensTiposAcoes")), acoes);
    QCOMPARE(Ids(frm->Dados("cdsBensTiposImoveis")), imoveis);
    QCOMPARE(Ids(frm->Dados("cdsBensTipos")), outras);
    // Joins code and type name into one text such as "2100 Ações,3100 Títulos públicos"; with no
    // rows the join is empty, as the blocked-plans row expects.
    QStringList linhas;
    vek::data::DataSet *a = frm->Dados("cdsAtivosTipos");
    for (a->first(); !a->eof(); a->next())
        linhas << a->fieldByName("bemCodigo").asString() + ' ' + a->fieldByName("TipoNome").asString();
    QCOMPARE(linhas.join(','), ativos);

    // Every page: its frame without its own "Validar"; insert, edit and view
    // on every page: each has its detail window now.
    for (const char *f : {"FrameFiltroCadastro1", "FrameFiltroCadastro2", "FrameFiltroCadastro3",
                          "FrameFiltroCadastro4", "FrameFiltroCadastro5"}) {
        TFrameFiltroCadastro *frame = frm->Frame(QString::fromLatin1(f));
        QVERIFY2(frame, f);
        const bool detalhe = true;
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // for a button on a page not currently shown, and would prove nothing.
        QVERIFY(frame->SpeedButton1->isHidden());
        QCOMPARE(frame->btnInsere->isEnabled(), detalhe);
        QCOMPARE(frame->btnEdita->isEnabled(), detalhe);
        QCOMPARE(frame->btnVisualiza->isEnabled(), detalhe);
        QVERIFY(frame->btnDeleta->isEnabled());
    }
}

void TestBensVinculados::titulos()
{
    TFrmMestreBens *frm = abre("Bensvinculados1");
    // January 2010, no blocked plans: the single item, captioned for properties.
    QCOMPARE(fx->principal().ItemMenu("Bensvinculados1")->text(), QString("Imóveis &Vinculados..."));
    QVERIFY(fx->principal().ItemMenu("Bensvinculados1")->isVisible());
    QVERIFY(fx->principal().ItemMenu("Bensvinculados1")->isEnabled());
    QCOMPARE(frm->windowTitle(), QString("Bens Vinculados - Planos Novos "));
    QCOMPARE(frm->ItemSelecionado(), 1);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Títulos públicos"));
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 17   - Bens Vinculados - Planos Novos  -  Títulos Públicos"));
    const QList<std::pair<int, const char *>> paginas{{2, "Ações"}, {3, "ImóveisLivres"}, {4, "Outras aplicações"}, {5, "Ativos"}};
    // The four remaining items are chosen through the tree, as a user would. Each must bring up
    // its page and keep "Validar" enabled, since these quadros are in force in January 2010.
    for (const auto &[item, pagina] : paginas) {
        escolhe(frm, item);
        QCOMPARE(frm->bokDados->Mostrada(), QString::fromUtf8(pagina));
        QVERIFY(frm->btnValidar->isEnabled());
    }
    // The loop ended on item 5, so the heading must now be that of quadro 21.
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 21  - Bens Vinculados - Planos Novos  -   Ativos Totais"));
    // The shares list shows the issuer's CNPJ formatted.
    QCOMPARE(frm->Dados("cdsBensTiposAcoes")->fieldByName("bmvCGCEmitente").displayText(),
             QString("33.000.167/0001-01"));
    QCOMPARE(frm->Dados("cdsBensTiposImoveis")->fieldByName("imoRGI").asString(), QString("12345"));
}

void TestBensVinculados::exclui()
{
    TFrmMestreBens *frm = abre("Bensvinculados1");
    escolhe(frm, 4);
    vek::data::DataSet *outras = frm->Dados("cdsBensTipos");
    const QList<int> antes = Ids(outras);
    QVERIFY(antes.contains(4) && antes.contains(5));
    QVERIFY(outras->locate("bmvID", 4));
    DialogScript script;
    // The answer is queued before the click, because the click does not return until the question
    // has been answered.
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::No);
    frm->Frame("FrameFiltroCadastro5")->btnDeleta->click();
    // Fails if the question was never asked, which the unchanged list below would not reveal.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Ids(outras), antes);

    QVERIFY(outras->locate("bmvID", 4));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->Frame("FrameFiltroCadastro5")->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QList<int> semALinha = antes;
    semALinha.removeAll(4);
    QCOMPARE(Ids(outras), semALinha);
    // Of the seven numbers 0 to 6 just 4 is gone, leaving 6. Counting in the table shows that the
    // deletion reached the database and took no line from another page.
    QCOMPARE(conta("SELECT COUNT(*) FROM BensVinculados WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                   "AND bmvID IN (0, 1, 2, 3, 4, 5, 6)"),
             6);

    // Quadro 21: the row of its type and situation only.
    escolhe(frm, 5);
    vek::data::DataSet *ativos = frm->Dados("cdsAtivosTipos");
    QVERIFY(ativos->locate("bemCodigo", "3100"));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->Frame("FrameFiltroCadastro3")->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Two rows, 2100 and 3100, less the one deleted; the count below confirms that 2100 is still
    // stored.
    QCOMPARE(ativos->recordCount(), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM AtivosLivres WHERE entCodigo = '05432' AND bemCodigo = '2100'"), 1);
}

void TestBensVinculados::vigencia()
{
    // December 2002: quadro 21 is not yet in force, the others are.
    TFrmMestreBens *frm = abre("Bensvinculados1", [](vek::test::TestDb &db) {
        // Copies the company's January 2010 registration to December 2002, so that it exists in
        // the month chosen below. Going through a temporary table changes the month without naming
        // the other columns.
        db.exec("CREATE TEMP TABLE e AS SELECT * FROM Entidades WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01';"
                "UPDATE e SET mrfMesAno = '2002-12-01'; INSERT INTO Entidades SELECT * FROM e; DROP TABLE e;");
    });
    fx->principal().DefineReferencia("05432", QDate(2002, 12, 1));
    // Makes sure the change was accepted; otherwise the checks below would be run against January.
    QCOMPARE(MesAnoAtual, QDate(2002, 12, 1));
    escolhe(frm, 5);
    // The page gives way to the "Vigência" one while the heading still names quadro 21.
    QCOMPARE(frm->bokDados->Mostrada(), PaginaVigenciaBens);
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 21  - Bens Vinculados - Planos Novos  -   Ativos Totais"));
    QVERIFY(!frm->btnValidar->isEnabled());
    escolhe(frm, 1);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Títulos públicos"));
    QVERIFY(frm->btnValidar->isEnabled());
}

void TestBensVinculados::trocaReferencia()
{
    TFrmMestreBens *frm = abre("Bensvinculados1");
    escolhe(frm, 3);
    QCOMPARE(frm->bokDados->Mostrada(), QString("ImóveisLivres"));
    // The sample has no tied lines in December 2009, so the lists must come back empty and not
    // keep January's rows. The window also returns from item 3 to item 1.
    fx->principal().DefineReferencia("05432", QDate(2009, 12, 1));
    QCOMPARE(frm->ItemSelecionado(), 1);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Títulos públicos"));
    QCOMPARE(frm->Dados("cdsBensTiposMoedas")->recordCount(), 0);
    QCOMPARE(frm->Dados("cdsAtivosTipos")->recordCount(), 0);
    fx->principal().DefineReferencia("05432", Janeiro);
    QCOMPARE(Ids(frm->Dados("cdsBensTiposMoedas")), (QList<int>{1, 2}));
}

void TestBensVinculados::incluiPorDetalhe()
{
    // The real-estate page with a detail window: the property is a required
    // field of quadro 19; the new line takes the next number, the list is
    // read again and stands on it.
    TFrmMestreBens *frm = abre("Bensvinculados1");
    escolhe(frm, 3);
    TFrameFiltroCadastro *frame = frm->Frame("FrameFiltroCadastro2");
    // Replaces the page's own detail window, so the insert button opens TfrmLinhaTeste.
    frame->ClasseDetalhe = ClasseDetalheDe<TfrmLinhaTeste>();
    frame->btnInsere->setEnabled(true);
    DialogScript script;
    // The two entries nest: the first post, made inside the dialog's handler, raises the error
    // that the second entry answers. The handler then goes on, finds the window still open,
    // supplies the property and posts again.
    script
        .dialog("frmLinhaTeste",
                [](QDialog *dlg) {
                    // The class has no Q_OBJECT, so qobject_cast cannot be used on it.
                    auto *d = static_cast<TfrmLinhaTeste *>(dlg);
                    d->DBNavigatorVek1->Button(nbPost)->click();
                    QVERIFY(d->isVisible());
                    d->ComImovel = true;
                    d->DBNavigatorVek1->Button(nbPost)->click();
                })
        .message(MessageType::Error, "O campo 'Imóvel' deve ter um valor.");
    // The next number of the month, whatever lines of other codes the sample holds.
    const int proximo = conta("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE entCodigo = '05432' "
                              "AND mrfMesAno = '2010-01-01'");
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->UltimoBmvID.toInt(), proximo);
    vek::data::DataSet *imoveis = frm->Dados("cdsBensTiposImoveis");
    // Checked before Ids, which would itself leave the list on its last row, the new line, and
    // hide a wrong position.
    QCOMPARE(imoveis->fieldByName("bmvID").asInteger(), proximo);
    QCOMPARE(Ids(imoveis), (QList<int>{3, proximo}));
}

void TestBensVinculados::tituloPassaAoPrimeiroItem()
{
    // A master whose outline has headings: choosing one shows its first item.
    static constexpr std::array<TPaginaMestre, 4> paginas{{
        {"Renda fixa", TListaMestre::Titulo, nullptr, nullptr, nullptr, 0, {}},
        {"Quadro 17 - Títulos", TListaMestre::Linhas, "Títulos", "FrameTitulos", "cdsBensTiposMoedas", 31,
         {{{"bemCodigo", "Código", 60}}}},
        {"Renda variável", TListaMestre::Titulo, nullptr, nullptr, nullptr, 0, {}},
        {"Quadro 18 - Ações", TListaMestre::Linhas, "Ações", "FrameAcoes", "cdsBensTiposAcoes", 32,
         {{{"bemCodigo", "Código", 60}}}},
    }};
    // Both tables are static, so they outlive the window built from them. "31,32" are the quadro
    // numbers of the two line pages.
    static const TMestreBens mestre{"TFrmBensVinculadosPn", "Títulos e Ações", "31,32", 0, "N", paginas, {600, 400}};
    fx = vek::test::MainWindowFixture::withSample();
    auto *frm = new TFrmMestreBens(mestre, &fx->principal());
    // No menu action opened this window, so the test itself makes the call that fills it.
    frm->DoChangeFilter();
    // Items are counted over the whole table: 1 and 3 are headings, 2 and 4 pages. The opening
    // falls on heading 1 and moves on to 2.
    QCOMPARE(frm->ItemSelecionado(), 2);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Títulos"));
    // Just the headings are at the top level, with the pages beneath them, so topLevelItem(1)
    // below is item 3 and must lead to item 4.
    QCOMPARE(frm->outPaginas->topLevelItemCount(), 2);
    frm->outPaginas->setCurrentItem(frm->outPaginas->topLevelItem(1));
    QCOMPARE(frm->ItemSelecionado(), 4);
    QCOMPARE(frm->bokDados->Mostrada(), QString("Ações"));
    QCOMPARE(Ids(frm->Dados("cdsBensTiposAcoes")), (QList<int>{0, 35}));
    // Deleting a child removes it from its parent, so the main window will not delete it a second
    // time.
    delete frm;
}

void TestBensVinculados::validaBondSemVencimento()
{
    // This rule needs no window: the validation runs directly on a sample database, declared first
    // so that it outlives the module connected to it.
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    TdmProcessaValidacao dm;
    dm.DefineConexao(&db.connection());
    vek::test::Execucao e;
    e.executa(dm, {}, 5806, Janeiro, QStringLiteral("05432"));
    const QStringList achados = e.achados();
    // Exactly one finding is expected, so a bond that has its maturity must not be listed; on
    // failure the findings are printed.
    QVERIFY2(achados.size() == 1, qPrintable(achados.join('\n')));
    QVERIFY2(achados.first().contains("Data de Vencimento") && achados.first().contains("3100"),
             qPrintable(achados.first()));
}

void TestBensVinculados::validar()
{
    // "Validar" hands the window's quadros to the validation, which lists the bond.
    TFrmMestreBens *frm = abre("Bensvinculados1");
    DialogScript script;
    // Accepts the options dialog unchanged, so the validation runs with what the window proposed.
    script.dialog("frmConfigValidacao", [](QDialog *d) { static_cast<TfrmConfigValidacao *>(d)->btnOk->click(); });
    frm->btnValidar->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    auto *v = fx->principal().findChild<TfrmValidacao *>("frmValidacao");
    QVERIFY(v);
    QStringList linhas;
    // Rows of both result grids are gathered as one text each, cells joined by "|", so the search
    // below does not depend on which grid shows the finding.
    for (TKStringGrid *g : {v->grdValidacaoCampos, v->grdValidacao})
        for (int i = 0; i < g->RowCount(); ++i) {
            QStringList celulas;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                celulas << g->GetCell(c, i);
            linhas << celulas.join('|');
        }
    QVERIFY2(linhas.filter("5806").size() == 1 && linhas.filter("5806").first().contains("Data de Vencimento"),
             qPrintable(linhas.join('\n')));
    // Closes the results window while the fixture still exists; cleanup then takes down the main
    // window.
    v->Fecha();
}

QTEST_MAIN(TestBensVinculados)
#include "tst_bensvinculados.moc"
