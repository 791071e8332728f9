// The shareholder and participation trees: the holding window's rules and
// writes (numbering from 1, the roles of a holding, a pair's existing node
// kept, everything undone when a write fails), the window as a user drives it,
// the trees as indented text (a cycle in the stored links ends), and the
// printed trees.

#include "app/Princ.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/report/Output.h"
#include "frame/KERVOEdits.h"
#include "registry/ArvoresCadastro.h"
#include "registry/CadAcionistaParticipada.h"
#include "registry/IncluiPessoa.h"
#include "registry/RelOrganogramas.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::MessageType;

namespace {

// The month's base rows, loaded before every test's own rows. Marks are stored as 0 or -1, so
// GAMMA starts out marked in pesParticipPulverizada. Its total of 400 is the only one filled in,
// and the editing test computes its first percentage from it. CARLOS is the one natural person.
const char *const Empresa = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('01234', 'Seguradora'), ('05678', 'Outra');
    INSERT INTO MesesReferencia VALUES ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
        ('01234', '2009-06-01', 'SEGURADORA DE TESTES E DEMONSTRACOES GERAIS S.A.'), ('05678', '2009-06-01', 'Outra');
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesRazaoSocial, pesQtdTotalOrdinaria,
                         pesParticipPulverizada) VALUES
        ('01234', '2009-06-01', 0, 'J', 'SEGURADORA', NULL, 0),
        ('01234', '2009-06-01', 1, 'J', 'HOLDING ALFA', NULL, 0),
        ('01234', '2009-06-01', 2, 'J', 'HOLDING BETA', NULL, 0),
        ('01234', '2009-06-01', 3, 'F', 'CARLOS SOCIO', NULL, 0),
        ('01234', '2009-06-01', 4, 'J', 'GAMMA PARTICIPACOES', 400, -1);
)";

// A shareholder tree three levels deep whose last link leads back up, and an
// organisation chart likewise; the other company's rows share the numbers.
const char *const Arvores = R"(
    INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid, unoid) VALUES
        ('01234', '2009-06-01', 1, 0, 3, 1), ('01234', '2009-06-01', 3, 0, 3, 2), ('01234', '2009-06-01', 4, 1, 3, 3),
        ('01234', '2009-06-01', 0, 4, 4, 1);
    INSERT INTO RelacionamentoAcionista (entCodigo, mrfMesAno, rloid, tpoid, unoid, unoidfilha) VALUES
        ('01234', '2009-06-01', 1, 3, 0, 1), ('01234', '2009-06-01', 2, 3, 0, 2), ('01234', '2009-06-01', 3, 3, 1, 3),
        ('01234', '2009-06-01', 4, 3, 3, 1), ('01234', '2009-06-01', 1, 4, 0, 1),
        ('05678', '2009-06-01', 1, 3, 0, 1);
    INSERT INTO UnidadesOrganogramas (entcodigo, mrfmesano, tpoid, unoid, unosigla) VALUES
        ('01234', '2009-06-01', 1, 1, 'PRESIDENCIA'), ('01234', '2009-06-01', 1, 2, 'DIRETORIA'),
        ('01234', '2009-06-01', 1, 3, 'FINANCEIRO'), ('01234', '2009-06-01', 1, 4, 'AUDITORIA'),
        ('05678', '2009-06-01', 1, 3, 'OUTRA UNIDADE');
    INSERT INTO RelacionamentosOrganogramas (entcodigo, mrfmesano, tpoid, rloid, unoid, unoidfilha) VALUES
        ('01234', '2009-06-01', 1, 1, 0, 1), ('01234', '2009-06-01', 1, 2, 1, 2), ('01234', '2009-06-01', 1, 4, 1, 4),
        ('01234', '2009-06-01', 1, 3, 2, 3), ('01234', '2009-06-01', 1, 5, 3, 1);
)";

// Has to match the '2009-06-01' written in the SQL literals above; with another date the window
// and the queries would find none of those rows.
const QDate Junho(2009, 6, 1);

} // namespace

// Each test opens its own database and main window through abre() and reads the results back with
// valor(), so the numbers expected in one test do not depend on what another one stored.
class TestParticipacoes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each data row, also when a check has
    // failed and left the function early.
    void cleanup();
    void percentages_data();
    void percentages();
    void holdingWritesNumberFromOneInOneTransaction();
    void marksOfASubtree();
    void windowAddsAShareholder();
    void windowEditsAParticipation();
    void treesAsIndentedText();
    void treeReportLayoutAndFont();
    void chartReportPrintsToPdf();

private:
    // Must run before valor() or any use of fx, which is null until then. The argument is SQL
    // added to the base rows.
    void abre(const char *extra = "");
    // Gives a single value, so the tests that compare several rows or columns fold them into one
    // string in SQL with || and group_concat.
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestParticipacoes::cleanup()
{
    fx.reset();
}

void TestParticipacoes::abre(const char *extra)
{
    // The callback captures only the pointer, not the text, so callers pass string literals, which
    // outlive the fixture.
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [extra](vek::test::TestDb &db) {
            db.exec(Empresa);
            // Runs after Empresa because the extra SQL may change its rows: the UPDATE Pessoas
            // passed by windowAddsAShareholder would match nothing if it came first.
            db.exec(extra);
        },
        "01234", Junho);
}

// Qt Test pairs this with percentages() by the _data suffix. Quantities are texts as typed in the
// boxes, with a dot for thousands and a comma for decimals.
void TestParticipacoes::percentages_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<double>("percentual");
    // A total of zero, an empty one or a negative one yields 0 instead of a division by zero or a
    // negative share: 5 of -10 is 0, not -50.
    QTest::newRow("total 0") << "0" << "250" << 0.0;
    QTest::newRow("empty total") << "" << "5" << 0.0;
    QTest::newRow("negative total") << "-10" << "5" << 0.0;
    // The dot groups thousands, so this is 250 of 1000. Read as a decimal point it would be 250 of
    // 1, or 25000 percent.
    QTest::newRow("a quarter") << "1.000" << "250" << 25.0;
    QTest::newRow("four places") << "3" << "1" << 33.3333;
    // 1.5 / 1000.5 is 0.00149925, which is 0.149925 percent and is rounded to four places as
    // 0.1499.
    QTest::newRow("decimals") << "1.000,5" << "1,5" << 0.1499;
    QTest::newRow("empty quantity") << "10" << "" << 0.0;
}

void TestParticipacoes::percentages()
{
    QFETCH(QString, total);
    QFETCH(QString, quantidade);
    QFETCH(double, percentual);
    // QCOMPARE allows doubles to differ by only about one part in 10^12, so the result has to be
    // really rounded: an unrounded 33.33333333 would fail against 33.3333.
    QCOMPARE(PercentualAcoes(total, quantidade), percentual);
}

// Runs several writes in a row on one database, and each expected number depends on the writes
// before it. Keep the order of the blocks when adding a case.
void TestParticipacoes::holdingWritesNumberFromOneInOneTransaction()
{
    abre();
    vek::sql::Connection &c = fx->db().connection();
    // The same two persons swap roles with the tree. In tree 3 the chosen person (9) holds shares
    // of the base person (7); in tree 4 the base person holds shares of the chosen one.
    QCOMPARE(PapeisParticipacao(3, 7, 9).Acionista, qint64(9));
    QCOMPARE(PapeisParticipacao(4, 7, 9).Acionista, qint64(7));

    // The first shareholder of the company: node 1 under node 0, edge 1; the totals are the company's.
    TGravacaoParticipacao g;
    // UnidadePai is left at its default, which puts the node directly under the root: the edge
    // read back below is 0>1.
    g.Tipo = 3;
    g.PessoaBase = 0;
    g.PessoaEscolhida = 1;
    g.QtdON = 250.0;
    g.GravaProcesso = true;
    // Without this flag the totals of the person held are left alone, as with the second holding
    // below. Here the 1000 goes to person 0, the one whose shares are held.
    g.GravaTotais = true;
    g.TotalON = 1000.0;
    QCOMPARE(GravaParticipacao(c, "01234", Junho, g), qint64(1));
    // Its own shareholder: node 2 under node 1, whatever the parent.
    TGravacaoParticipacao h;
    h.Tipo = 3;
    h.PessoaBase = 1;
    h.PessoaEscolhida = 3;
    // The parent is a node number of the tree, not a person. Here both happen to be 1, as ALFA was
    // given node 1 by the first write.
    h.UnidadePai = 1;
    QCOMPARE(GravaParticipacao(c, "01234", Junho, h), qint64(2));
    // The participation tree numbers apart; the totals are the chosen company's.
    TGravacaoParticipacao p;
    p.Tipo = 4;
    p.PessoaBase = 0;
    p.PessoaEscolhida = 4;
    p.GravaTotais = true;
    p.TotalON = 800.0;
    QCOMPARE(GravaParticipacao(c, "01234", Junho, p), qint64(1));
    // Each holding reads shareholder>held:tree#node=shares. In "3>1:3#2=-" CARLOS holds ALFA in
    // tree 3 at node 2, and the dash shows that a quantity not given is stored as NULL, not as 0.
    QCOMPARE(valor("SELECT group_concat(pesIDAcionista || '>' || pesIDParticipada || ':' || tpoid || '#' || unoid || "
                   "'=' || IFNULL(prtQtdAcaoON, '-'), ' ') FROM (SELECT * FROM ParticipacoesAcionarias "
                   "ORDER BY tpoid, unoid)")
                 .toString(),
             QString("1>0:3#1=250.0 3>1:3#2=- 0>4:4#1=-"));
    // Edges read tree:edge=parent>child. Tree 4 begins again at edge 1, so an edge number
    // identifies a row only together with its tree.
    QCOMPARE(valor("SELECT group_concat(tpoid || ':' || rloid || '=' || unoid || '>' || unoidfilha, ' ') FROM "
                   "(SELECT * FROM RelacionamentoAcionista ORDER BY tpoid, rloid)")
                 .toString(),
             QString("3:1=0>1 3:2=1>2 4:1=0>1"));
    // GAMMA's 400 from the base rows has been replaced by 800. ALFA is absent because the second
    // write did not ask for totals, so its total is still NULL.
    QCOMPARE(valor("SELECT group_concat(pesID || '=' || pesQtdTotalOrdinaria, ' ') FROM Pessoas "
                   "WHERE pesQtdTotalOrdinaria IS NOT NULL ORDER BY pesID")
                 .toString(),
             QString("0=1000.0 4=800.0"));

    // A pair that already has its holding keeps its node: a second parent links to it.
    c.execute("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid, "
              "unoid) VALUES ('01234', '2009-06-01', 2, 0, 3, 7)");
    // The pair 2>0 was inserted above as node 7 without any edge, so this write has to find the
    // holding, update it and add only the missing link.
    TGravacaoParticipacao r;
    r.Tipo = 3;
    r.PessoaBase = 0;
    r.PessoaEscolhida = 2;
    r.QtdON = 10.0;
    // The node found is returned, not a fresh number. One row remains for the pair, and its
    // quantity goes from empty to 10.
    QCOMPARE(GravaParticipacao(c, "01234", Junho, r), qint64(7));
    QCOMPARE(valor("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE pesIDAcionista = 2").toInt(), 1);
    QCOMPARE(valor("SELECT prtQtdAcaoON FROM ParticipacoesAcionarias WHERE pesIDAcionista = 2").toDouble(), 10.0);
    // Edges are counted apart from nodes: tree 3 already has edges 1 and 2, so the link to node 7
    // becomes edge 3.
    QCOMPARE(valor("SELECT rloid FROM RelacionamentoAcionista WHERE unoidfilha = 7").toInt(), 3);

    // A failing edge leaves no holding behind.
    c.execute("CREATE TRIGGER recusa BEFORE INSERT ON RelacionamentoAcionista BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    // This pair is new in tree 3, so the write needs a holding, a total and an edge. The trigger
    // refuses the edge, and whatever was written besides has to be undone.
    TGravacaoParticipacao f;
    f.Tipo = 3;
    f.PessoaBase = 1;
    f.PessoaEscolhida = 4;
    f.UnidadePai = 1;
    f.GravaTotais = true;
    f.TotalON = 5.0;
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, GravaParticipacao(c, "01234", Junho, f));
    QCOMPARE(valor("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE pesIDAcionista = 4 AND tpoid = 3").toInt(), 0);
    // The total of 5 was meant for ALFA, the person held, and its column is still NULL as in the
    // base rows.
    QCOMPARE(valor("SELECT pesQtdTotalOrdinaria FROM Pessoas WHERE pesID = 1").isNull(), true);
    // The rollback must also close the transaction, or the next write on this connection would
    // start inside the failed one.
    QVERIFY(!c.inTransaction());
}

void TestParticipacoes::marksOfASubtree()
{
    abre(Arvores);
    vek::sql::Connection &c = fx->db().connection();
    // The question is asked per tree. Person 4 is held by the company in tree 4, which does not
    // count as a shareholder in tree 3; it also holds ALFA in tree 3, which does not count as a
    // participation in tree 4.
    QVERIFY(PessoaTemFilhos(c, "01234", Junho, 3, 1));   // GAMMA holds shares of HOLDING ALFA
    QVERIFY(!PessoaTemFilhos(c, "01234", Junho, 3, 4));
    QVERIFY(PessoaTemFilhos(c, "01234", Junho, 4, 0));
    QVERIFY(!PessoaTemFilhos(c, "01234", Junho, 4, 4));
    // The flag picks which of the two marks the message names. The second mark has a different
    // label in each tree: "Preenchimento não aplicável" for shareholders, "Sem Participação" for
    // participations.
    QCOMPARE(MensagemMarcaRecusada(3, true), QString("Não é possível definir \"Pulverizado\" enquanto existirem acionistas"));
    QCOMPARE(MensagemMarcaRecusada(3, false),
             QString("Não é possível definir \"Preenchimento não aplicável\" enquanto existirem acionistas"));
    QCOMPARE(MensagemMarcaRecusada(4, true),
             QString("Não é possível definir \"Pulverizado\" enquanto existirem empresas participadas"));
    QCOMPARE(MensagemMarcaRecusada(4, false),
             QString("Não é possível definir \"Sem Participação\" enquanto existirem empresas participadas"));

    // Setting one mark clears the other of the same tree only.
    c.execute("UPDATE Pessoas SET pesAcionistaNaoPreenchida = -1 WHERE pesID = 4");
    GravaMarcaParticipacao(c, "01234", Junho, 4, 4, false, true);
    // The string joins three marks, 0, -1 and -1: GAMMA's initial dispersed mark is cleared, the
    // new one is set, and the shareholder mark set by the UPDATE above is untouched.
    QCOMPARE(valor("SELECT pesParticipPulverizada || pesParticipNaoPreenchida || pesAcionistaNaoPreenchida FROM Pessoas "
                   "WHERE pesID = 4")
                 .toString(),
             QString("0-1-1"));
    // With both flags false the tree's marks are cleared, leaving the person with none.
    GravaMarcaParticipacao(c, "01234", Junho, 4, 4, false, false);
    QCOMPARE(valor("SELECT pesParticipNaoPreenchida FROM Pessoas WHERE pesID = 4").toInt(), 0);
}

void TestParticipacoes::windowAddsAShareholder()
{
    // HOLDING ALFA has a shareholder of its own already, and its mark "not applicable".
    abre("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid, unoid) "
         "VALUES ('01234', '2009-06-01', 4, 1, 3, 1);"
         "UPDATE Pessoas SET pesAcionistaNaoPreenchida = -1 WHERE pesID = 1;");
    DialogScript script;
    // The handler takes the script by reference because it queues further dialogs while this one
    // is open. Each expected message or window must be queued before the click that brings it up.
    script.dialog("frmCadAcionistaParticipada", [&script](QDialog *dlg) {
        auto *w = static_cast<TfrmCadAcionistaParticipada *>(dlg);
        QCOMPARE(w->windowTitle(), QString("Cadastro de Acionista"));
        // Totals and marks belong to a person, so they stay closed until the picker has been used.
        QVERIFY(!w->AcoesAcionista[0].Total->isEnabled() && !w->chkPulverizadoAcionista->isEnabled());
        script.message(MessageType::Information, "Escolha uma Pessoa para inserir!");
        w->ok->click();
        QVERIFY(w->isVisible());
        // Cancelling the picker leaves the window without a person, its boxes open.
        script.dialog("frmIncluiPessoa", [](QDialog *p) { static_cast<TfrmIncluiPessoa *>(p)->btnCancelar->click(); });
        w->btnIncluiAcionista->click();
        QVERIFY(w->txtPessoa->text().isEmpty());
        QVERIFY(w->AcoesAcionista[0].Total->isEnabled());
        script.dialog("frmIncluiPessoa", [](QDialog *dp) {
            auto *p = static_cast<TfrmIncluiPessoa *>(dp);
            QVERIFY(p->srcPessoas->dataSet()->locate("pesID", 1));
            p->btnIncluir->click();
        });
        w->btnIncluiAcionista->click();
        QCOMPARE(w->txtPessoa->text(), QString("HOLDING ALFA"));
        // Only the participation page loads the marks of the company chosen.
        QVERIFY(!w->chkNAAcionista->isChecked() && !w->chkPulverizadoAcionista->isChecked());
        typeInto(w->AcoesAcionista[0].Total, "1000");
        typeInto(w->AcoesAcionista[0].Quantidade, "250");
        // The box shows three decimals, although PercentualAcoes rounds to four: 250 of 1000 reads
        // 25,000.
        QCOMPARE(w->AcoesAcionista[0].Percentual->text(), QString("25,000"));
        // Index 0 is the ordinary quantity, stored in prtQtdAcaoON; index 1 ends up in
        // prtQtdAcaoPreferencialSDV, as the query after the window shows.
        typeInto(w->AcoesAcionista[1].Quantidade, "10");  // no total: 0
        QCOMPARE(w->AcoesAcionista[1].Percentual->text(), QString("0,000"));
        // A mark of a person that has shareholders is refused and not stored.
        script.message(MessageType::Error, "Não é possível definir \"Pulverizado\" enquanto existirem acionistas");
        // Refused because of the holding 4>1 inserted at the start of the test. The box has to go
        // back to unchecked so that it agrees with what is stored.
        w->chkPulverizadoAcionista->click();
        QVERIFY(!w->chkPulverizadoAcionista->isChecked());
        w->ok->click();
    });
    // Returns true when the window was confirmed. The checks inside the handler run during this
    // call.
    QVERIFY(AbreCadAcionistaParticipada(3, "inserir", 0, 0, 0));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The node is 2 because the inserted holding already uses 1 in this tree. The edge checked
    // next is 1, since that holding came without a link.
    QCOMPARE(valor("SELECT unoid || '/' || prtQtdAcaoON || '/' || prtQtdAcaoPreferencialSDV FROM ParticipacoesAcionarias "
                   "WHERE pesIDAcionista = 1 AND pesIDParticipada = 0 AND tpoid = 3")
                 .toString(),
             QString("2/250.0/10.0"));
    QCOMPARE(valor("SELECT rloid || ':' || unoid || '>' || unoidfilha FROM RelacionamentoAcionista").toString(),
             QString("1:0>2"));
    // The query returns the company's row first: the total typed in the window belongs to person
    // 0, whose shares are held, not to the shareholder chosen.
    QCOMPARE(valor("SELECT pesQtdTotalOrdinaria || '/' || pesAcionistaPulverizada FROM Pessoas WHERE pesID IN (0, 1) "
                   "ORDER BY pesID")
                 .toString(),
             QString("1000.0/0"));
}

void TestParticipacoes::windowEditsAParticipation()
{
    abre(Arvores);
    DialogScript script;
    script.dialog("frmCadAcionistaParticipada", [](QDialog *dlg) {
        auto *w = static_cast<TfrmCadAcionistaParticipada *>(dlg);
        QCOMPARE(w->windowTitle(), QString("Cadastro de Participada"));
        // When editing, the pair is fixed: the picker is closed and the person already filled in,
        // so only quantities, totals and marks can change.
        QVERIFY(!w->bbtnIncluiParticipada->isEnabled());
        QCOMPARE(w->txtparticipada->text(), QString("GAMMA PARTICIPACOES"));
        QVERIFY(w->chkPulverizadoParticipadas->isChecked());
        typeInto(w->AcoesParticipada[0].Quantidade, "100");
        // 100 of the 400 stored for GAMMA. Typing a new total further down recomputes it as well:
        // 100 of 200 gives 50.
        QCOMPARE(w->AcoesParticipada[0].Percentual->text(), QString("25,000"));
        // GAMMA holds no shares below it: the mark is stored at once and clears the other.
        w->chkNAParticipadas->click();
        QVERIFY(!w->chkPulverizadoParticipadas->isChecked());
        typeInto(w->AcoesParticipada[0].Total, "200");
        QCOMPARE(w->AcoesParticipada[0].Percentual->text(), QString("50,000"));
        w->ok->click();
    });
    QVERIFY(AbreCadAcionistaParticipada(4, "alterar", 0, 0, 4));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The holding keeps node 1, so the edges that refer to it stay valid.
    QCOMPARE(valor("SELECT prtQtdAcaoON || '/' || unoid FROM ParticipacoesAcionarias WHERE tpoid = 4").toString(),
             QString("100.0/1"));
    QCOMPARE(valor("SELECT pesQtdTotalOrdinaria || '/' || pesParticipPulverizada || pesParticipNaoPreenchida "
                   "FROM Pessoas WHERE pesID = 4")
                 .toString(),
             QString("200.0/0-1"));
    // Arvores inserts six links: four in tree 3 and one in tree 4 for this company, and one for
    // the other. Editing a holding adds none.
    QCOMPARE(valor("SELECT COUNT(*) FROM RelacionamentoAcionista").toInt(), 6);

    // Cancelling keeps the stored mark and drops the typed quantity.
    script.dialog("frmCadAcionistaParticipada", [](QDialog *dlg) {
        auto *w = static_cast<TfrmCadAcionistaParticipada *>(dlg);
        // The mark stored by the first visit is loaded again, which shows that it reached the
        // database and not only the window.
        QVERIFY(w->chkNAParticipadas->isChecked());
        typeInto(w->AcoesParticipada[0].Quantidade, "1");
        w->btnCancelar->click();
    });
    QVERIFY(!AbreCadAcionistaParticipada(4, "alterar", 0, 0, 4));
    QCOMPARE(valor("SELECT prtQtdAcaoON FROM ParticipacoesAcionarias WHERE tpoid = 4").toDouble(), 100.0);
}

void TestParticipacoes::treesAsIndentedText()
{
    abre(Arvores);
    vek::sql::Connection &c = fx->db().connection();
    const auto organograma = CarregaOrganograma(c, "01234", Junho, OrganogramaEmpresa);
    QVERIFY(organograma);
    // One tab per level. The stored link 3>1 leads from FINANCEIRO back to PRESIDENCIA; the walk
    // must stop there, or the tree would never end.
    QCOMPARE(LinhasArvore(*organograma).join('\n'), QString("PRESIDENCIA\n\tDIRETORIA\n\t\tFINANCEIRO\n\tAUDITORIA"));
    // A chart without rows gives a null result, not an empty tree, so callers have to test it
    // before using it.
    QVERIFY(!CarregaOrganograma(c, "01234", Junho, OrganogramaHolding));

    const auto acionistas = CarregaArvoreParticipacoes(c, "01234", Junho, ArvoreAcionistas);
    QVERIFY(acionistas);
    // The root is the company's registered name cut to 35 characters, not its name as a person.
    // GAMMA's link back to node 1 is not followed, so ALFA appears once.
    QCOMPARE(LinhasArvore(*acionistas).join('\n'),
             QString("SEGURADORA DE TESTES E DEMONSTRACOE\n\tHOLDING ALFA\n\t\tGAMMA PARTICIPACOES\n\tCARLOS SOCIO"));
    const TNoArvore &gamma = acionistas->Filhos[0].Filhos[0];
    // Node and person numbers are different things: GAMMA is person 4 at node 3. PessoaLigada is
    // the other side of the holding, here ALFA (1), whose shares it holds; in the participation
    // tree below it is the holder, person 0.
    QCOMPARE(gamma.Unoid, qint64(3));
    QCOMPARE(gamma.PessoaNo, qint64(4));
    QCOMPARE(gamma.PessoaLigada, qint64(1));
    const auto participadas = CarregaArvoreParticipacoes(c, "01234", Junho, ArvoreParticipadas);
    QCOMPARE(LinhasArvore(*participadas).join('\n'), QString("SEGURADORA DE TESTES E DEMONSTRACOE\n\tGAMMA PARTICIPACOES"));
    QCOMPARE(participadas->Filhos[0].PessoaLigada, qint64(0));
    QVERIFY(!CarregaArvoreParticipacoes(c, "01234", QDate(2009, 7, 1), ArvoreAcionistas));
}

void TestParticipacoes::treeReportLayoutAndFont()
{
    abre();
    const QStringList linhas{"RAIZ", "\tFILHO", "\t\tNETO", "\tOUTRO FILHO"};
    TfrmRelOrgAcionista rel(" Quadro 1 - Dados Cadastrais - Acionistas", linhas);
    // The page and its items are used below by reference and pointer into this document, so it has
    // to stay alive in a local variable.
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    const vek::report::Page &p = doc.pages.first();
    QCOMPARE(p.text("lblTitulo"), QString(" Quadro 1 - Dados Cadastrais - Acionistas"));
    const QList<const vek::report::PageItem *> itens = p.named("QRRichText1");
    QCOMPARE(itens.size(), 4);
    QStringList textos;
    for (const auto *i : itens)
        textos << i->text;
    // The leading tabs are taken off the printed text and turned into a horizontal offset, one
    // TabulacaoUnidades per tab.
    QCOMPARE(textos, QStringList({"RAIZ", "FILHO", "NETO", "OUTRO FILHO"}));
    const double x = itens[0]->rect.left();
    QCOMPARE(itens[1]->rect.left() - x, TfrmRelArvore::TabulacaoUnidades);
    QCOMPARE(itens[2]->rect.left() - x, 2 * TfrmRelArvore::TabulacaoUnidades);
    QCOMPARE(itens[3]->rect.left() - x, TfrmRelArvore::TabulacaoUnidades);
    QVERIFY(itens[1]->rect.top() > itens[0]->rect.top());
    QCOMPARE(itens[0]->font.pointSizeF(), 8.0);

    // Above 250 lines the smaller font, over several pages.
    QStringList muitas;
    // The <= is deliberate: counting from 0 through the limit makes one line more than the limit,
    // the smallest list that gets the smaller font.
    for (int i = 0; i <= TfrmRelArvore::LimiteLinhas; ++i)
        muitas << QStringLiteral("\tUNIDADE %1").arg(i);
    TfrmRelRelacionamentosOrg grande("Organograma", muitas);
    const vek::report::Document g = grande.Documento();
    QVERIFY(g.pageCount() > 1);
    QCOMPARE(g.pages.first().named("QRRichText1").first()->font.pointSizeF(), 6.0);
    // With one line less the list is exactly at the limit and still prints at 8 points, so the
    // limit itself belongs to the larger font.
    muitas.removeLast();
    TfrmRelRelacionamentosOrg limite("Organograma", muitas);
    QCOMPARE(limite.Documento().pages.first().named("QRRichText1").first()->font.pointSizeF(), 8.0);
}

void TestParticipacoes::chartReportPrintsToPdf()
{
    abre(Arvores);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("organograma.pdf");
    vek::report::currentPrinter().setOutputFileName(pdf);
    {
        vek::test::DialogScript script;
        script.saveFile(pdf);
        // The last argument chooses the destination: false prints, here to the PDF file, and true
        // opens the preview, as in the call at the end.
        ImprimeRelacionamentosOrg(OrganogramaEmpresa, " Quadro 1 - Dados Cadastrais - Empresa", false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The printer is shared by the whole program; a file name left behind would send later output
    // into a temporary directory that is removed when this test ends.
    vek::report::currentPrinter().setOutputFileName(QString());
    const QString texto = vek::test::pdfText(pdf);
    QVERIFY2(texto.contains("Quadro 1 - Dados Cadastrais - Empresa"), qPrintable(texto));
    const QStringList linhas = texto.split('\n', Qt::SkipEmptyParts);
    // Compares trimmed text but returns the whole line, since its leading spaces are what show the
    // indentation. A missing line gives an empty string, so indexOf yields -1 and the check below
    // fails.
    auto linha = [&linhas](const QString &t) {
        for (const QString &l : linhas)
            if (l.trimmed() == t)
                return l;
        return QString();
    };
    // Each level further right than its parent.
    const qsizetype raiz = linha("PRESIDENCIA").indexOf("PRESIDENCIA");
    const qsizetype filho = linha("DIRETORIA").indexOf("DIRETORIA");
    const qsizetype neto = linha("FINANCEIRO").indexOf("FINANCEIRO");
    QVERIFY2(raiz >= 0 && filho > raiz && neto > filho, qPrintable(texto));
    // The other company's unit has number 3, like FINANCEIRO, so a query that forgot the company
    // code would bring it in.
    QVERIFY(!texto.contains("OUTRA UNIDADE"));

    // The participation tree goes to the preview.
    vek::test::PreviewRecorder recorder;
    ImprimeOrgParticipada("Participadas", true);
    QCOMPARE(recorder.documents.size(), 1);
    QVERIFY(recorder.documents.first().texts().contains("GAMMA PARTICIPACOES"));
}

// Supplies main() with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestParticipacoes)
#include "tst_participacoes.moc"
