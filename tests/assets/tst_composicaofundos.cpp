// The fund composition window by category over the sample company (January
// 2010): headings, pages out of force, the zero fill of the four results
// pages, values kept across pages and references, a fund chosen on one list
// page, a line inserted on 79D, and a company without funds.

#include "app/Princ.h"
#include "assets/ComposicaoFundos.h"
#include "assets/OpcoesDet.h"
#include "frame/Caderno.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBCtrls.h"
#include "plans/CadFundos.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using vek::test::DialogScript;

namespace {

// The fund most tests choose, in bare digits because it is compared with and written into the
// tables in that form.
const QString Fundo = QStringLiteral("45678901000175");
const QDate Janeiro(2010, 1, 1);

// Outline items (1 based) of the pages used here.
enum Item {
  // Every category takes five items: a heading, then 78, 79, 80 and 81. Headings are 1, 6, 11 and
  // 16, so 79D is 16 + 2 = 18. Dados, Frame, Grade, CaixaFundo and the buttons take a page index
  // counted from 0, hence the "- 1" at their calls.
  Futuros78A = 2, Ativos80A = 4, Resultados81A = 5, Resultados81B = 10,
  Opcoes79C = 13, Ativos80C = 14, Resultados81C = 15, Opcoes79D = 18,
  Ativos80D = 19, Resultados81D = 20,
};

QStringList Ids(vek::data::DataSet *d) {
  QStringList r;
  // A closed dataset gives an empty list, so this result alone does not tell a list that was never
  // read from one without lines.
  if (d->isActive())
    for (d->first(); !d->eof(); d->next())
      r << d->fieldByName("bmvID").asString();
  return r;
}

} // namespace

// Each test opens the window over its own copy of the sample. Typical steps are to show a page
// with SelecionaItem, choose a fund with escolhe, and then compare the page's list or grid with
// what linhas and valor read straight from the database.
class TestComposicaoFundos : public QObject {
  Q_OBJECT
private slots:
  void cleanup();
  void cabecalhos_data();
  void cabecalhos();
  void foraDeVigencia_data();
  void foraDeVigencia();
  void amostra();
  void zeroSoNoFundoComValores();
  void valoresPendentesGravados();
  void fundoDeUmaPaginaDeLista();
  void insercaoEm79D();
  void inclusaoQueFalhaLiberaReferencia();
  void empresaSemFundos();
  void trocaRecusadaMantemArvore();

private:
  // "mais" is SQL given to the fixture together with the sample. The result is null when the menu
  // does not offer the window, so callers check it first.
  TFrmComposicaoFundos *abre(const QString &empresa = "05432",
                             const QString &mais = {});
  // Chooses the fund in the page's own box, by its key, without showing that page: the window
  // stays on the item it had.
  void escolhe(TFrmComposicaoFundos *frm, int item, const QString &fundo) {
    vek::test::chooseKey(frm->CaixaFundo(item - 1),
                         frm->ConsultaFundo(item - 1), "funCGC", fundo);
  }
  QVariant valor(const QString &sql) {
    return fx->db().connection().scalar(sql);
  }
  // Value rows of the fund in the month under a quadro's type code; with
  // "zeros", only those holding 0.
  int linhas(int tipo, QDate mes = Janeiro, bool zeros = false) {
    // Type codes 11, 12, 13 and 14 belong to 81A, 81B, 81C and 81D. The two-argument arg() fills
    // %1 and %2 together; %4 becomes either the zero condition or nothing.
    return valor(QStringLiteral("SELECT COUNT(*) FROM ValoresResOutros WHERE "
                                "entCodigo = '05432' AND mrfMesAno = '%1' AND "
                                "FUNCGC = '%2' AND tpCodigo = %3%4")
                     .arg(mes.toString(Qt::ISODate), Fundo)
                     .arg(tipo)
                     .arg(zeros ? " AND vdrValor = 0" : ""))
        .toInt();
  }
  std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestComposicaoFundos::cleanup() { fx.reset(); }

TFrmComposicaoFundos *TestComposicaoFundos::abre(const QString &empresa,
                                                 const QString &mais) {
  // The old main window goes before the next is built. The assignment alone would create the new
  // one first, and both would exist for a while.
  fx.reset();
  fx = vek::test::MainWindowFixture::withSample(empresa, Janeiro, mais);
  QAction *item = fx->principal().ItemMenu(QStringLiteral("mnucompfundos"));
  // A missing or hidden item counts as the window not being offered.
  if (!item || !item->isVisible())
    return nullptr;
  item->trigger();
  return fx->principal().findChild<TFrmComposicaoFundos *>(
      QStringLiteral("FrmComposicaoFundos"));
}

void TestComposicaoFundos::cabecalhos_data() {
  QTest::addColumn<int>("cabecalho");
  QTest::addColumn<QString>("pagina");
  QTest::addColumn<QString>("titulo");
  // The number is the heading's item; its futures page is the item after it, so heading 1 leads to
  // 2 and heading 16 to 17.
  QTest::newRow("A") << 1 << "Futuros"
                     << " Quadro 78A  -  Investimento de Curto Prazo  -  "
                        "Futuros e Swaps";
  QTest::newRow("B") << 6 << "FuturosB"
                     << " Quadro 78B  -  Investimento Referenciado  -  "
                        "Futuros e Swaps";
  QTest::newRow("C") << 11 << "FuturosC"
                     << " Quadro 78C  -  Investimento Cambial  -  Futuros e "
                        "Swaps";
  QTest::newRow("D") << 16 << "FuturosD"
                     << " Quadro 78D  -  Investimento de Renda Fixa -  "
                        "Futuros e Swaps";
}

void TestComposicaoFundos::cabecalhos() {
  QFETCH(int, cabecalho);
  QFETCH(QString, pagina);
  QFETCH(QString, titulo);
  TFrmComposicaoFundos *frm = abre();
  QVERIFY(frm);
  QCOMPARE(frm->windowTitle(),
           QString("Composição de Fundos Exclusivos de Títulos Públicos"));
  // The window opens on 78A; a heading passes to its futures page.
  QCOMPARE(frm->bokDados->Mostrada(), QString("Futuros"));
  // Moves away first, since the window opens on 78A and heading A would otherwise pass without any
  // change of page.
  frm->SelecionaItem(Opcoes79C);
  frm->SelecionaItem(cabecalho);
  // Both the item selected and the item shown must have moved past the heading. As indexes count
  // from 0, the heading's number is also the index of its futures page, which is why
  // Dados(cabecalho) is used below.
  QCOMPARE(frm->ItemSelecionado(), cabecalho + 1);
  QCOMPARE(frm->ItemMostrado(), cabecalho + 1);
  QCOMPARE(frm->bokDados->Mostrada(), pagina);
  QCOMPARE(frm->pnlNomePagina->text(), titulo);
  QVERIFY(frm->btnValidar->isEnabled());
  // The page's list was read for its fund.
  QVERIFY(frm->Dados(cabecalho)->isActive());
}

void TestComposicaoFundos::foraDeVigencia_data() {
  QTest::addColumn<int>("item");
  QTest::addColumn<int>("quadro");
  QTest::newRow("80C") << int(Ativos80C) << 293;
  QTest::newRow("81C") << int(Resultados81C) << 294;
}

void TestComposicaoFundos::foraDeVigencia() {
  QFETCH(int, item);
  QFETCH(int, quadro);
  // Without its QuadrosMercado row the quadro is out of force: 293 for 80C and 294 for 81C. The
  // row is removed before the window opens.
  TFrmComposicaoFundos *frm = abre(
      "05432",
      QStringLiteral("DELETE FROM QuadrosMercado WHERE QUAID = %1;").arg(quadro));
  QVERIFY(frm);
  // The fund is chosen while it has no values on 81C. Chosen after the insertion below, it could
  // itself trigger the zero fill that this test must not see.
  escolhe(frm, Resultados81C, Fundo);
  // A value of 81C: choosing its page out of force completes nothing.
  fx->db().exec("INSERT INTO ValoresResOutros VALUES ('05432', '2010-01-01', "
                "13, '45678901000175', '05432', 29401, 5);");
  frm->SelecionaItem(item);
  QCOMPARE(frm->bokDados->Mostrada(), QString("Vigência"));
  QVERIFY(!frm->btnValidar->isEnabled());
  // Still the one inserted row: completing the fund would have raised it to ten.
  QCOMPARE(linhas(13), 1);
  // The "Vigência" page does not count as an item shown, so this stays on 78A, where the window
  // opened.
  QCOMPARE(frm->ItemMostrado(), int(Futuros78A));
  // Its neighbour still works.
  frm->SelecionaItem(Opcoes79C);
  QCOMPARE(frm->bokDados->Mostrada(), QString("OpcoesC"));
  QVERIFY(frm->btnValidar->isEnabled());
}

void TestComposicaoFundos::amostra() {
  TFrmComposicaoFundos *frm = abre();
  QVERIFY(frm);
  // Each page lists the fund's lines of its own code.
  const QList<std::pair<int, QStringList>> listas{
      {Futuros78A, {"100"}}, {3, {}}, {8, {"101"}}, {Ativos80C, {"102"}},
      {17, {}}, {Opcoes79D, {}}};
  // The bare numbers 3, 8 and 17 are 79A, 79B and 78D. An empty list means the fund has no line
  // there, not that the page failed to open.
  for (const auto &[item, ids] : listas) {
    frm->SelecionaItem(item);
    escolhe(frm, item, Fundo);
    QCOMPARE(Ids(frm->Dados(item - 1)), ids);
  }
  // 81D holds three of its ten values: choosing the fund completes the rest.
  QCOMPARE(linhas(14), 3);
  frm->SelecionaItem(Resultados81D);
  escolhe(frm, Resultados81D, Fundo);
  QCOMPARE(linhas(14), 10);
  // Ten rows with seven at zero means the three values already stored were kept and just the
  // missing fields were added.
  QCOMPARE(linhas(14, Janeiro, true), 7);
  TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(Resultados81D - 1);
  QVERIFY(g->EnableCtrls());
  QCOMPARE(g->RowCount(), 10);
  // Edit counts fields from 0, so this is the second field of 81D, shown with a decimal comma.
  QCOMPARE(g->Edit(1)->text(), QString("1,96"));
}

void TestComposicaoFundos::zeroSoNoFundoComValores() {
  TFrmComposicaoFundos *frm = abre();
  QVERIFY(frm);
  // Neither page has values for the fund yet, so choosing it completes nothing; the rows are then
  // inserted directly in the database.
  escolhe(frm, Resultados81A, Fundo);
  escolhe(frm, Resultados81B, Fundo);
  // Values in two fields of 81B, and a row of another type code on a field of
  // 81A, which is not 81A's.
  fx->db().exec("INSERT INTO ValoresResOutros VALUES "
                "('05432', '2010-01-01', 12, '45678901000175', '05432', 28902, "
                "3.5), "
                "('05432', '2010-01-01', 12, '45678901000175', '05432', 28907, "
                "40), "
                "('05432', '2010-01-01', 12, '45678901000175', '05432', 28401, "
                "9);");
  // Leaving for another page is what runs the completion, and it covers pages that were never
  // shown.
  frm->SelecionaItem(Ativos80A);
  // The two values, eight zeros for the other fields of 81B and the stray row on 28401 make 11.
  QCOMPARE(linhas(12), 11);
  // Fields 28901 to 28910 less 28902 and 28907 leave eight. SQLite's typeof must say "real", so a
  // zero stored as an integer or as text would not be counted.
  QCOMPARE(valor("SELECT COUNT(*) FROM ValoresResOutros WHERE tpCodigo = 12 "
                 "AND cmpID BETWEEN 28901 AND 28910 AND vdrValor = 0 AND "
                 "typeof(vdrValor) = 'real'")
               .toInt(),
           8);
  // 81A had no value of its own type, so it is not filled; the stray row neither starts the
  // filling nor appears in the grid.
  QCOMPARE(linhas(11), 0);
  QCOMPARE(frm->Grade(Resultados81A - 1)->Edit(0)->text(), QString());
  // The field's position is its number less 28901: 28902 is Edit(1), and 28903, completed with
  // zero, is Edit(2). The grid therefore shows the completed rows as well.
  QCOMPARE(frm->Grade(Resultados81B - 1)->Edit(1)->text(), QString("3,50"));
  QCOMPARE(frm->Grade(Resultados81B - 1)->Edit(2)->text(), QString("0,00"));
}

void TestComposicaoFundos::valoresPendentesGravados() {
  TFrmComposicaoFundos *frm = abre();
  QVERIFY(frm);
  frm->SelecionaItem(Resultados81C);
  escolhe(frm, Resultados81C, Fundo);
  TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(Resultados81C - 1);
  QVERIFY(g->EnableCtrls());
  // Typed but not yet stored; the enabled undo button shows that a change is pending.
  vek::test::typeInto(g->Edit(2), "12,5");
  QVERIFY(frm->BotaoDesfazer(Resultados81C - 1)->isEnabled());

  // Another page: stored, and the fund's other fields completed.
  frm->SelecionaItem(Opcoes79D);
  // Edit(2) is field 29403, the third one counted from 29401.
  QCOMPARE(valor("SELECT vdrValor FROM ValoresResOutros WHERE tpCodigo = 13 "
                 "AND cmpID = 29403")
               .toDouble(),
           12.5);
  // The typed value plus nine completed fields.
  QCOMPARE(linhas(13), 10);

  // Typed again, then another reference: stored under January.
  frm->SelecionaItem(Resultados81C);
  vek::test::typeInto(g->Edit(4), "7");
  // The pending 7 has to be written before the current month changes, or it would be filed under
  // December.
  fx->principal().DefineReferencia("05432", QDate(2009, 12, 1));
  QVERIFY(!frm->Liberando());
  QCOMPARE(valor("SELECT vdrValor FROM ValoresResOutros WHERE tpCodigo = 13 "
                 "AND cmpID = 29405 AND mrfMesAno = '2010-01-01'")
               .toDouble(),
           7.0);
  // December receives neither the typed value nor zeros, because a fund without values in the
  // month is not completed.
  QCOMPARE(linhas(13, QDate(2009, 12, 1)), 0);
  // December: the same page, the same fund, no values.
  QCOMPARE(frm->bokDados->Mostrada(), QString("OutrosValoresC"));
  QCOMPARE(frm->CaixaFundo(Resultados81C - 1)->keyValue().toString(), Fundo);
  // Empty, not "0,00": there is no row for this field in December.
  QCOMPARE(g->Edit(2)->text(), QString());

  // Back in January the values are there.
  fx->principal().DefineReferencia("05432", Janeiro);
  QCOMPARE(g->Edit(2)->text(), QString("12,50"));
  QCOMPARE(g->Edit(4)->text(), QString("7,00"));
}

void TestComposicaoFundos::fundoDeUmaPaginaDeLista() {
  TFrmComposicaoFundos *frm = abre();
  QVERIFY(frm);
  escolhe(frm, Futuros78A, Fundo);
  QCOMPARE(Ids(frm->Dados(Futuros78A - 1)), QStringList{"100"});
  // A second future of the fund, and an asset of another fund on 80A.
  const QString outro =
      valor("SELECT MIN(funCGC) FROM Fundos WHERE entCodigo = '05432'")
          .toString();
  fx->db().exec(QStringLiteral(
                    "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, "
                    "bmvOperacaoVinculada, bemCodigo, bmvCGCFundo, TpDID) "
                    "VALUES ('05432', '2010-01-01', 110, 'B', '1189', '%1', 1);"
                    "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, "
                    "bmvOperacaoVinculada, bemCodigo, bmvCGCFundo) VALUES "
                    "('05432', '2010-01-01', 111, 'G', '3100', '%2');")
                    .arg(Fundo, outro));
  escolhe(frm, Ativos80A, Fundo);
  QVERIFY(Ids(frm->Dados(Ativos80A - 1)).isEmpty());
  escolhe(frm, Ativos80A, outro);
  QCOMPARE(frm->CNPJFundo("CNPJFundoAtivosA").toString(), outro);
  QCOMPARE(Ids(frm->Dados(Ativos80A - 1)), QStringList{"111"});
  // 78A was not read again and keeps its fund.
  QCOMPARE(Ids(frm->Dados(Futuros78A - 1)), QStringList{"100"});
  // The fund is kept separately for each page, so the choice made on 80A leaves that of 78A alone.
  QCOMPARE(frm->CNPJFundo("CNPJFundoFuturosA").toString(), Fundo);
  // Shown again, it is.
  frm->SelecionaItem(Futuros78A);
  QCOMPARE(Ids(frm->Dados(Futuros78A - 1)), (QStringList{"100", "110"}));
}

void TestComposicaoFundos::insercaoEm79D() {
  TFrmComposicaoFundos *frm = abre();
  QVERIFY(frm);
  frm->SelecionaItem(Opcoes79D);
  escolhe(frm, Opcoes79D, Fundo);
  vek::data::DataSet *d = frm->Dados(Opcoes79D - 1);
  // Read before the insertion, since afterwards the maximum would already include the new line.
  const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE "
                            "entCodigo = '05432' AND mrfMesAno = '2010-01-01'")
                          .toInt();
  DialogScript script;
  // Runs while the insert click below is still in progress, so the locals captured by reference
  // are alive. It fills the list's own dataset, which is the one the detail window posts.
  script.dialog("FrmCompFundosSwapD", [&](QDialog *dlg) {
    auto *w = qobject_cast<TFrmDetalheOpcoes *>(dlg);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Quadro 79D - Opções"));
    QVERIFY(frm->Inserindo);
    d->fieldByName("TpBId").setValue(2);
    d->fieldByName("bmvPosicao").setValue("C");
    d->fieldByName("bmvCodSelicCetip").setValue("OPCD44");
    d->fieldByName("bmvDataVencimento").setValue(QDate(2010, 3, 15));
    d->fieldByName("bmvQuantidade").setValue(40);
    w->DBNavigatorVek1->Button(nbPost)->click();
  });
  frm->Frame(Opcoes79D - 1)->btnInsere->click();
  QVERIFY2(script.finished(), qPrintable(script.pending()));
  QVERIFY(!frm->Inserindo);
  // The handler never sets the operation, the asset code or the fund; "R", "1192" and the CNPJ
  // must have been supplied by the insertion itself.
  QCOMPARE(valor(QStringLiteral("SELECT bmvOperacaoVinculada || '/' || "
                                "bemCodigo || '/' || bmvCGCFundo FROM "
                                "BensVinculados WHERE entCodigo = '05432' AND "
                                "mrfMesAno = '2010-01-01' AND bmvID = %1")
                     .arg(proximo))
               .toString(),
           QString("R/1192/") + Fundo);
  QCOMPARE(Ids(d), QStringList{QString::number(proximo)});
  // Ids has just run to the end of the list, so this reads the row the dataset still stands on
  // there, which is the only one.
  QCOMPARE(d->fieldByName("bmvID").asInteger(), proximo);
}

void TestComposicaoFundos::inclusaoQueFalhaLiberaReferencia() {
  // An asset of 80D in December.
  TFrmComposicaoFundos *frm = abre(
      "05432", "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, "
               "bmvOperacaoVinculada, bemCodigo, bmvCGCFundo) VALUES ('05432', "
               "'2009-12-01', 115, 'U', '3100', '45678901000175');");
  QVERIFY(frm);
  // The assets page of each category, its detail window failing.
  for (int item : {4, 9, 14, 19}) {
    frm->SelecionaItem(item);
    // The function that should create the detail window throws, so the insertion fails after it
    // has begun.
    frm->Frame(item - 1)->ClasseDetalhe =
        [](TfrmNovoModelCadDetalhe *&) -> TfrmNovoModelCadDetalhe * {
      throw EVekError("falhou");
    };
    QVERIFY_THROWS_EXCEPTION(EVekError, frm->Insere(item - 1));
    // The flag must be cleared on the way out of the exception too; left set, the window would
    // still count as inserting when the reference changes below.
    QVERIFY(!frm->Inserindo);
  }
  // A new reference is still taken.
  escolhe(frm, 19, Fundo);
  fx->principal().DefineReferencia("05432", QDate(2009, 12, 1));
  QCOMPARE(frm->ItemMostrado(), 19);
  QCOMPARE(Ids(frm->Dados(18)), QStringList{"115"});
}

void TestComposicaoFundos::empresaSemFundos() {
  // Another insurer of the sample, without registered funds.
  TFrmComposicaoFundos *frm = abre("01007");
  QVERIFY(frm);
  const int n = int(frm->Composicao().Paginas.size());
  for (int i = 0; i < n; ++i) {
    // Headings have no fund box and are passed over.
    if (!frm->CaixaFundo(i))
      continue;
    QCOMPARE(frm->CaixaFundo(i)->currentIndex(), -1);
    // Pages with a frame are lists, where inserting must be refused; the others are value grids,
    // which must stay locked.
    if (frm->Frame(i)) {
      frm->SelecionaItem(i + 1);
      QVERIFY(frm->Dados(i)->isEmpty());
      try {
        // Must throw before a line is created; reaching the next statement fails the test.
        frm->Insere(i);
        QFAIL("inserted without a fund");
      } catch (const EVek &e) {
        QCOMPARE(e.message(), QString("Escolha um CNPJ"));
      }
    } else {
      QVERIFY(!frm->Grade(i)->EnableCtrls());
    }
  }
  // Confirms in the database that none of the refused insertions left a line behind, whichever
  // page's code it would carry.
  QCOMPARE(valor("SELECT COUNT(*) FROM BensVinculados WHERE entCodigo = "
                 "'01007' AND bmvOperacaoVinculada IN ('B', 'C', 'G', 'H', "
                 "'I', 'J', 'M', 'N', 'P', 'Q', 'R', 'U')")
               .toInt(),
           0);

  // A fund registered from 81C becomes that page's fund only.
  frm->SelecionaItem(Resultados81C);
  DialogScript script;
  script.dialog("frmFundos", [](QDialog *dlg) {
    auto *f = static_cast<TfrmFundos *>(dlg);
    vek::test::typeInto(f->txtCGCFundo, "44555666000181");
    f->btnOk->click();
  });
  frm->BotaoFundo(Resultados81C - 1)->click();
  QVERIFY2(script.finished(), qPrintable(script.pending()));
  // The new fund is registered and also chosen on the page whose button was used, which unlocks
  // its grid; 81D still has none chosen.
  QCOMPARE(frm->CaixaFundo(Resultados81C - 1)->keyValue().toString(),
           QString("44555666000181"));
  QVERIFY(frm->Grade(Resultados81C - 1)->EnableCtrls());
  QCOMPARE(frm->CaixaFundo(Resultados81D - 1)->currentIndex(), -1);
}

// A page switch the save refuses leaves the page and the tree on the quadro
// shown, also when the switch came from a click on the tree as the desktop
// delivers it (press, the box running the event loop, release); the value
// refused takes the focus back, selected, and its refusal is shown once.
void TestComposicaoFundos::trocaRecusadaMantemArvore() {
  TFrmComposicaoFundos *frm = abre();
  QVERIFY(frm);
  frm->SelecionaItem(Resultados81D);
  escolhe(frm, Resultados81D, Fundo);
  TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(Resultados81D - 1);
  QLineEdit *valor = g->Edit(3);
  // Twenty digits, more than the field takes, so leaving it raises the size error.
  const QString noves(20, QLatin1Char('9'));
  {
    DialogScript script;
    script.onScreen().message(vek::ui::MessageType::Error,
                              "O valor '" + noves + "' excede o tamanho do campo");
    valor->setFocus();
    QTest::keyClicks(valor, noves);
    // Tab makes the field lose focus, which triggers the check and its message; the short wait
    // lets the event loop deliver what is still queued.
    QTest::keyClick(valor, Qt::Key_Tab);
    QTest::qWait(20);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
  }
  QVERIFY(valor->hasFocus());
  QCOMPARE(valor->selectedText(), noves);
  QTreeWidgetItem *mostrado = frm->outPaginas->currentItem();
  // The row above 81D in the tree is 80D, which the next check confirms.
  QTreeWidgetItem *outro = frm->outPaginas->itemAbove(mostrado);
  QVERIFY(outro && outro->text(0).startsWith("Quadro 80D"));
  // The click needs a position inside the visible part of the tree.
  frm->outPaginas->scrollToItem(outro);
  {
    DialogScript script;
    // One message is scripted for the whole click, covering the press, the box and the release.
    script.onScreen().message(vek::ui::MessageType::Error, "O valor '" + noves + "' excede");
    // A tree view receives its mouse events through the viewport, and visualItemRect is given in
    // the viewport's coordinates.
    vek::test::deliverClick(frm->outPaginas->viewport(),
                            frm->outPaginas->visualItemRect(outro).center());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
  }
  QCOMPARE(frm->ItemMostrado(), int(Resultados81D));
  QCOMPARE(frm->bokDados->Mostrada(), QString("OutrosValoresD"));
  QCOMPARE(frm->outPaginas->currentItem(), mostrado);
  // Qt keeps the current item and the selection apart, so both are checked; either could have
  // stayed on 80D.
  QCOMPARE(frm->outPaginas->selectedItems(), QList<QTreeWidgetItem *>{mostrado});
  QVERIFY(frm->pnlNomePagina->text().contains("81D"));
  QVERIFY(valor->hasFocus());
  QCOMPARE(valor->selectedText(), noves);
}

// Provides main() with the application object and runs the test slots; the .moc line after it is
// needed because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestComposicaoFundos)
#include "tst_composicaofundos.moc"
