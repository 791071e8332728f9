// The exclusive funds window over the sample company: the funds of the month
// by mode (June and July 2004), the opening guard, the zero fill of quadro
// 81, a fund kept across reloads, values saved under their fund, the warning
// after a change of reference, a failed insert, and the quadro 80 line window.

#include "app/Princ.h"
#include "assets/ComposicaoFundosRegras.h"
#include "assets/FundosExclusivos.h"
#include "assets/TitulosDet.h"
#include "database/Referencia.h"
#include "frame/Caderno.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

// Fundo is on the lines of June 2004 and also in the register. FundoLivre is on those lines but
// not in the register, which is how the tests tell the two sources of funds apart.
const QString Fundo = QStringLiteral("45678901000175");
const QString FundoLivre = QStringLiteral("56789012000100");

// Chooses an item as a user would. setCurrentIndex alone does not emit activated, the signal Qt
// keeps for a user's choice, so it is emitted by hand. Codes are compared as text, so 2 and "2"
// match. When the code is missing, QFAIL marks the test as failed but returns only from this
// helper.
void Escolhe(vek::data::DBLookupComboBox *c, const QVariant &codigo) {
  for (int i = 0; i < c->count(); ++i)
    if (c->itemData(i, Qt::UserRole).toString() == codigo.toString()) {
      c->setCurrentIndex(i);
      emit c->activated(i);
      return;
    }
  QFAIL(qPrintable(QStringLiteral("%1 não oferece %2")
                       .arg(c->objectName(), codigo.toString())));
}

// Walks the whole data set and leaves it at its end, so the current row is not the one the caller
// had before.
QStringList Coluna(vek::data::DataSet *d, const char *campo) {
  QStringList r;
  for (d->first(); !d->eof(); d->next())
    r << d->fieldByName(QLatin1String(campo)).asString();
  return r;
}

} // namespace

class TestFundosExclusivos : public QObject {
  Q_OBJECT
private slots:
  void cleanup();
  void abertura_data();
  void abertura();
  void iniciaZero_data();
  void iniciaZero();
  void modoPorMes();
  void guardaAoAbrir();
  void fundoMantidoNasRecargas();
  void valoresGravadosNoFundo();
  void avisoAposMudancaDeReferencia();
  void inclusaoQueFalhaLiberaReferencia();
  void linhaDeAtivos();

private:
  // Starts a new main window over the sample, with extra SQL if given, and opens the funds window
  // from the menu. Pointers to windows from an earlier call are dead afterwards.
  TfrmFundosExclusivos *abre(QDate mes, const QString &mais = {});
  TfrmFundosExclusivos *menu();
  // Reads straight from the database, so the checks see what was stored and not what a window
  // holds. Needs a live fixture.
  QVariant valor(const QString &sql) {
    return fx->db().connection().scalar(sql);
  }
  // Owns the main window and its database; the funds window is found among the main window's
  // children and never deleted by the tests.
  std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestFundosExclusivos::cleanup() { fx.reset(); }

// The old fixture is destroyed before the new one is built. A plain assignment would build the
// second while the first was still alive.
TfrmFundosExclusivos *TestFundosExclusivos::abre(QDate mes,
                                                 const QString &mais) {
  fx.reset();
  fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), mes,
                                                mais);
  return menu();
}

// Goes through the real menu action, so the opening guard runs too. When the guard refuses, no
// window is created and the result is null, which guardaAoAbrir() relies on.
TfrmFundosExclusivos *TestFundosExclusivos::menu() {
  fx->principal()
      .ItemMenu(QStringLiteral("ComposiodosFundosExclusivosdeTtulosPblicos1"))
      ->trigger();
  return fx->principal().findChild<TfrmFundosExclusivos *>(
      QStringLiteral("frmFundosExclusivos"));
}

// validos are the ids of the quadros in force, fundos what the count would answer, and esperado
// the decision, carried as int to need no metatype.
void TestFundosExclusivos::abertura_data() {
  QTest::addColumn<QDate>("mes");
  QTest::addColumn<QStringList>("validos");
  QTest::addColumn<int>("fundos");
  QTest::addColumn<int>("esperado");
  const QDate junho(2004, 6, 1), julho(2004, 7, 1);
  const auto abre = int(TAberturaFundos::Abre),
             nada = int(TAberturaFundos::Nada),
             semFundo = int(TAberturaFundos::SemFundo);
  QTest::newRow("61 primeiro")
      << junho << QStringList{"61", "31", "264"} << 1 << abre;
  // The position in the list does not matter, and either of the two ids is enough.
  QTest::newRow("246 no fim")
      << junho << QStringList{"31", "264", "246"} << 2 << abre;
  // 610 and 2460 begin with the wanted ids, so matching by part of the text would wrongly open the
  // window.
  QTest::newRow("nenhum dos dois")
      << junho << QStringList{"31", "610", "2460"} << 1 << nada;
  // With a quadro in force but a count of 0 the answer is SemFundo, the case that has a message,
  // and not Nada.
  QTest::newRow("sem fundo") << junho << QStringList{"246"} << 0 << semFundo;
  // From July 2004 neither the quadros nor the count matter: an empty list and 0 funds still open
  // the window.
  QTest::newRow("cadastro") << julho << QStringList{} << 0 << abre;
}

void TestFundosExclusivos::abertura() {
  QFETCH(QDate, mes);
  QFETCH(QStringList, validos);
  QFETCH(int, fundos);
  QFETCH(int, esperado);
  bool contou = false;
  // The count comes in as a function, so that it is made only when it is needed; contou records
  // whether it was called.
  const auto r = AberturaFundosExclusivos(mes, validos, [&] {
    contou = true;
    return fundos;
  });
  QCOMPARE(int(r), esperado);
  // The lines are counted only in an old-mode month with quadro 20 or 20A.
  QCOMPARE(contou, ModoAntigoFundos(mes) && QuadrosFundosAntigos(validos));
}

// Each row gives the SQL run beforehand, the fund, and how many zeros must be added. Only a fund
// that already has at least one value is completed.
void TestFundosExclusivos::iniciaZero_data() {
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<QString>("fundo");
  QTest::addColumn<int>("inseridos");
  const QString um = "INSERT INTO ValoresResOutros VALUES ('05432', "
                     "'2006-06-01', 10, '45678901000175', '05432', "
                     "26805, 7.5);";
  // One of the twelve components is stored, 26805 with 7,5, so 11 are missing.
  QTest::newRow("um de doze") << um << Fundo << 11;
  // With nothing stored the fill adds nothing, so a fund that was never filled in stays empty.
  QTest::newRow("nenhum") << QString() << Fundo << 0;
  QTest::newRow("sem fundo") << um << QString() << 0;
  // Rows of another type code (the category windows) are not this window's.
  QTest::newRow("outro tipo")
      << QString(um).replace(", 10, ", ", 11, ") << Fundo << 0;
  // Builds all twelve components, 26801 to 26812, so nothing is left to add.
  QString todos;
  for (int c = 26801; c <= 26812; ++c)
    todos += QStringLiteral("INSERT INTO ValoresResOutros VALUES ('05432', "
                            "'2006-06-01', 10, '45678901000175', "
                            "'05432', %1, 1);")
                 .arg(c);
  QTest::newRow("todos") << todos << Fundo << 0;
}

void TestFundosExclusivos::iniciaZero() {
  QFETCH(QString, fixture);
  QFETCH(QString, fundo);
  QFETCH(int, inseridos);
  // Uses a small database of its own, without the main window: the fill needs only a connection.
  vek::test::TestDb db;
  if (!fixture.isEmpty())
    db.exec(fixture);
  vek::sql::Connection &c = db.connection();
  // The total before and after is compared too, so a wrong count returned by the function, or rows
  // written elsewhere in the table, would show.
  const int antes = c.scalar("SELECT COUNT(*) FROM ValoresResOutros").toInt();
  QCOMPARE(IniciaZeroResultados(c, "05432", QDate(2006, 6, 1), 268, 10, fundo),
           inseridos);
  QCOMPARE(c.scalar("SELECT COUNT(*) FROM ValoresResOutros").toInt(),
           antes + inseridos);
  // Rows that insert nothing have no zeros to inspect, and some of them have no 26805 either.
  if (inseridos) {
    // Zeros, not a text, and the stored value untouched.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ValoresResOutros WHERE vdrValor = "
                      "0 AND typeof(vdrValor) = 'real' "
                      "AND tpCodigo = 10 AND ENTCODIGOFUN = '05432'")
                 .toInt(),
             inseridos);
    QCOMPARE(
        c.scalar("SELECT vdrValor FROM ValoresResOutros WHERE cmpID = 26805")
            .toDouble(),
        7.5);
  }
}

void TestFundosExclusivos::modoPorMes() {
  // June 2004: the funds of the month's 1188 lines, no register.
  TfrmFundosExclusivos *frm = abre(QDate(2004, 6, 1));
  QVERIFY(frm);
  QCOMPARE(frm->windowTitle(), QString("Composição de Fundos"));
  // The assets of the first fund, by code.
  QCOMPARE(frm->CNPJFundoAtivos(), Fundo);
  QCOMPARE(Coluna(frm->cdsAtivosTipos, "bmvID"), QStringList{"82"});
  // FundoLivre is offered although the register lacks it, because in this month the list comes
  // from the lines themselves.
  QCOMPARE(Coluna(frm->SqlCNPJAtivos, "BMVCGCFUNDO"),
           (QStringList{Fundo, FundoLivre}));
  // A fund can be included only where there is a register to put it in, so the four buttons are
  // off in June and on in July.
  for (const char *b : {"btnIncluiFundo", "BtnIncluiFundosOpcoes",
                        "BtnIncluiFundoAtivo", "BtnIncluiFundoValores"})
    QVERIFY(!frm->findChild<QToolButton *>(b)->isEnabled());
  // The heading passed to quadro 78.
  QCOMPARE(frm->ItemSelecionado(), 2);
  // Item 2 is the one selected when the window opens. The page shown and the heading have to
  // follow it.
  QCOMPARE(frm->bokDados->Mostrada(), QString("Futuros"));
  QCOMPARE(frm->pnlNomePagina->text(),
           QString(" Quadro 78  -  Fundos -  Futuros e Swaps"));
  // Each page has its own fund list; this one also stands on the first fund without anyone
  // choosing it.
  frm->SelecionaItem(5);
  QCOMPARE(frm->bokDados->Mostrada(), QString("OutrosValores"));
  QCOMPARE(frm->CmbResFundos->keyValue().toString(), Fundo);

  // July 2004: the register, include buttons on.
  abre(QDate(2004, 7, 1));
  // Looked up again because abre() destroyed the window that frm pointed to.
  frm = fx->principal().findChild<TfrmFundosExclusivos *>(
      QStringLiteral("frmFundosExclusivos"));
  QVERIFY(frm);
  QVERIFY(Coluna(frm->SqlCNPJAtivos, "funCGC").contains(Fundo));
  QVERIFY(!Coluna(frm->SqlCNPJAtivos, "funCGC").contains(FundoLivre));
  for (const char *b : {"btnIncluiFundo", "BtnIncluiFundosOpcoes",
                        "BtnIncluiFundoAtivo", "BtnIncluiFundoValores"})
    QVERIFY(frm->findChild<QToolButton *>(b)->isEnabled());
}

void TestFundosExclusivos::guardaAoAbrir() {
  {
    // Neither quadro 20 nor 20A in force: nothing, and no message.
    fx = vek::test::MainWindowFixture::withSample(
        "05432", QDate(2004, 6, 1),
        "DELETE FROM QuadrosMercado WHERE QUAID IN (61, 246);");
    // An empty script: no dialog is expected.
    DialogScript script;
    QVERIFY(!menu());
  }
  {
    // No fund on the month's lines.
    fx.reset();
    // The quadros stay in force here, so the guard gets as far as counting the funds and finds
    // none.
    fx = vek::test::MainWindowFixture::withSample(
        "05432", QDate(2004, 6, 1),
        "UPDATE BensVinculados SET bmvCGCFundo = NULL WHERE bemCodigo = "
        "'1188';");
    DialogScript script;
    // Scripted before the menu is triggered, because the message appears while the action is still
    // running.
    script.message(MessageType::Error, MensagemSemFundo);
    QVERIFY(!menu());
    // The missing window alone would not prove that the message was shown; a finished script does.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
  }
}

void TestFundosExclusivos::fundoMantidoNasRecargas() {
  TfrmFundosExclusivos *frm = abre(QDate(2004, 6, 1));
  QVERIFY(frm);
  Escolhe(frm->cmbCNPJAtivos, FundoLivre);
  QCOMPARE(frm->CNPJFundoAtivos(), FundoLivre);
  // FundoLivre has no asset lines, so an empty list shows that the choice really filtered the data
  // set.
  QVERIFY(frm->cdsAtivosTipos->isEmpty());
  QCOMPARE(frm->CNPJFundoFuturos(), Fundo); // each page keeps its own fund

  // Still listed in the month: kept over a reload of the lists.
  frm->SelecionaItem(3);
  QCOMPARE(frm->CNPJFundoAtivos(), FundoLivre);
  QCOMPARE(frm->cmbCNPJAtivos->keyValue().toString(), FundoLivre);

  // July 2004 does not list it: the register's first fund.
  fx->principal().DefineReferencia("05432", QDate(2004, 7, 1));
  // The list is sorted by CNPJ, so its first fund is the lowest one of the company.
  const QString primeiro =
      valor("SELECT MIN(funCGC) FROM Fundos WHERE entCodigo = '05432'")
          .toString();
  QCOMPARE(frm->CNPJFundoAtivos(), primeiro);
  Escolhe(frm->cmbCNPJAtivos, Fundo);
  QCOMPARE(Coluna(frm->cdsAtivosTipos, "bmvID"), QStringList{"80"});
  // Fundo is in the register in both months, so the choice survives the change and only the lines
  // are reloaded: 80 in July 2004, 82 in June 2006.
  fx->principal().DefineReferencia("05432", QDate(2006, 6, 1));
  QCOMPARE(frm->CNPJFundoAtivos(), Fundo);
  QCOMPARE(Coluna(frm->cdsAtivosTipos, "bmvID"), QStringList{"82"});
}

void TestFundosExclusivos::valoresGravadosNoFundo() {
  TfrmFundosExclusivos *frm = abre(QDate(2004, 7, 1));
  QVERIFY(frm);
  frm->SelecionaItem(5);
  // Choosing the fund is what runs the zero fill, so the twelve values counted next exist before
  // anything is typed.
  Escolhe(frm->CmbResFundos, Fundo);
  // The zero fill completed the fund's one value.
  QCOMPARE(valor("SELECT COUNT(*) FROM ValoresResOutros WHERE mrfMesAno = "
                 "'2004-07-01' AND FUNCGC = '45678901000175' "
                 "AND tpCodigo = 10")
               .toInt(),
           12);
  // Edits count from 0 and components from 26801, so Edit(2) is 26803, as the end of its name
  // confirms.
  QLineEdit *edit = frm->grpQ2->Edit(2);
  QVERIFY(edit);
  QVERIFY(edit->objectName().endsWith("_26803"));
  // Typed with the decimal comma and not yet saved; the undo button turning on shows that the
  // window knows of the pending change.
  edit->setText("2,75");
  QVERIFY(frm->findChild<QPushButton *>("btnDesfazer1")->isEnabled());

  // Another fund: what was typed is stored under the fund it was typed for.
  const QString outro =
      valor("SELECT MIN(funCGC) FROM Fundos WHERE entCodigo = '05432'")
          .toString();
  // Switching funds has to save first and change the fund afterwards. In the other order the 2,75
  // would go to the new fund.
  Escolhe(frm->CmbResFundos, outro);
  QCOMPARE(
      valor("SELECT vdrValor FROM ValoresResOutros WHERE mrfMesAno = "
            "'2004-07-01' "
            "AND FUNCGC = '45678901000175' AND tpCodigo = 10 AND cmpID = 26803")
          .toDouble(),
      2.75);
  // A fund without values gets none.
  QCOMPARE(valor("SELECT COUNT(*) FROM ValoresResOutros WHERE FUNCGC = '" +
                 outro + "'")
               .toInt(),
           0);
}

void TestFundosExclusivos::avisoAposMudancaDeReferencia() {
  // Clears the funds of June 2004 only. July still opens from the register, and moving to June
  // then leaves the window without a fund.
  const QString semFundos =
      "UPDATE BensVinculados SET bmvCGCFundo = NULL WHERE bemCodigo = '1188' "
      "AND mrfMesAno = '2004-06-01';";
  {
    TfrmFundosExclusivos *frm = abre(QDate(2004, 7, 1), semFundos);
    QVERIFY(frm);
    // Becomes null when the window is deleted, so the check below can be made safely after the
    // close.
    QPointer<TfrmFundosExclusivos> janela(frm);
    // The change comes from the reference dialog: the warning once reloaded,
    // then the close.
    TfrmReferencia *ref = nullptr;
    // The open reference dialog is what separates this block from the next one: only while it
    // exists is the warning given.
    AbreFormulario(ref);
    // Destroys the dialog at the end of the block, so the second block runs without it.
    const std::unique_ptr<TfrmReferencia> dono(ref);
    DialogScript script;
    script.message(MessageType::Warning, MensagemSemFundo);
    fx->principal().DefineReferencia("05432", QDate(2004, 6, 1));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The close may finish only in the event loop, so the check is repeated while events run.
    // Either state is accepted: already deleted, or being released.
    QTRY_VERIFY(!janela || janela->Liberando());
  }
  {
    // Any other change: the window closes without a word.
    TfrmFundosExclusivos *frm = abre(QDate(2004, 7, 1), semFundos);
    QPointer<TfrmFundosExclusivos> janela(frm);
    // Nothing is scripted, since this path shows no warning before it closes.
    DialogScript script;
    fx->principal().DefineReferencia("05432", QDate(2004, 6, 1));
    QTRY_VERIFY(!janela || janela->Liberando());
  }
}

void TestFundosExclusivos::inclusaoQueFalhaLiberaReferencia() {
  TfrmFundosExclusivos *frm = abre(QDate(2004, 7, 1));
  QVERIFY(frm);
  const int ativos = frm->PaginaDe("cdsAtivosTipos");
  Escolhe(frm->cmbCNPJAtivos, Fundo);
  // Replaces the function that makes the line window with one that throws, so the insert fails
  // after it has begun.
  frm->Frame(ativos)->ClasseDetalhe =
      [](TfrmNovoModelCadDetalhe *&) -> TfrmNovoModelCadDetalhe * {
    throw EVekError("falhou");
  };
  QVERIFY_THROWS_EXCEPTION(EVekError, frm->Insere(ativos));
  // The flag has to be cleared on the way out of a failure too. Left on, it would keep the window
  // from following a new reference, which the next step checks.
  QVERIFY(!frm->Inserindo);
  // A new reference is still taken.
  fx->principal().DefineReferencia("05432", QDate(2006, 6, 1));
  QCOMPARE(Coluna(frm->cdsAtivosTipos, "bmvID"), QStringList{"82"});

  // Without a fund nothing is inserted.
  frm->cmbCNPJAtivos->setKeyValue(QVariant());
  // Clears the visible choice along with the key, so neither of them still gives a fund.
  frm->cmbCNPJAtivos->setCurrentIndex(-1);
  try {
    frm->Insere(ativos);
    QFAIL("inserted without a fund");
  } catch (const EVek &e) {
    QCOMPARE(e.message(), QString("Escolha um CNPJ"));
  }
}

void TestFundosExclusivos::linhaDeAtivos() {
  TfrmFundosExclusivos *frm = abre(QDate(2006, 6, 1));
  QVERIFY(frm);
  frm->SelecionaItem(4);
  Escolhe(frm->cmbCNPJAtivos, Fundo);
  const int ativos = frm->PaginaDe("cdsAtivosTipos");
  vek::data::DataSet *linhas = frm->cdsAtivosTipos;
  // Read before the insert: the new line must get the highest number of the month plus one.
  const int proximo = valor("SELECT MAX(bmvID) + 1 FROM BensVinculados WHERE "
                            "entCodigo = '05432' AND mrfMesAno = '2006-06-01'")
                          .toInt();

  DialogScript script;
  // The function runs while the line window is open. The click on btnInsere below starts it and
  // returns only when the window has closed, so what follows sees the saved line.
  script.dialog("FrmDerivativosDet", [&](QDialog *dlg) {
    auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(),
             QString("Quadro 80 - Composição dos Fundos - Ativos"));
    // The title shows the CNPJ with its punctuation, while the data keeps the 14 digits of Fundo.
    QCOMPARE(w->grpCNPJ->title(), QString("CNPJ do Fundo: 45.678.901/0001-75"));
    // Group "0" bonds in force: the series ended in 2005 is not offered.
    QStringList bens;
    for (int i = 0; i < w->EscolhaBem().Caixa->count(); ++i)
      bens << w->EscolhaBem().Caixa->itemData(i, Qt::UserRole).toString();
    QCOMPARE(bens, (QStringList{"3100", "3150"}));
    // A new line starts with trading type 1, so the purchase price is open from the beginning.
    QCOMPARE(linhas->fieldByName("tpnid").asInteger(), 1);

    // Trading type 1 takes a purchase price; another sets it to 0 and locks it.
    QVERIFY(!w->txtValorCompra->isReadOnly());
    // A value other than 0, so that the change to type 2 has something to erase.
    linhas->fieldByName("bmvValorCompra").setValue(900.0);
    Escolhe(w->EscolhaNegociacao().Caixa, 2);
    QCOMPARE(linhas->fieldByName("bmvValorCompra").asFloat(), 0.0);
    QVERIFY(w->txtValorCompra->isReadOnly());
    Escolhe(w->EscolhaNegociacao().Caixa, 1);
    // Going back to type 1 unlocks the field but does not bring the 900 back.
    QCOMPARE(linhas->fieldByName("bmvValorCompra").asFloat(), 0.0);
    QVERIFY(!w->txtValorCompra->isReadOnly());
    linhas->fieldByName("bmvValorCompra").setValue(3000.0);

    // Valued as the stored double: 3 × 1,005 = 3,01.
    w->txtQtdTitulos->setText("3");
    // The new unit value makes the valuation run again with the quantity 3. The product is a
    // little under 3,015, because the double nearest to 1,005 lies below it, and so it gives 3,01.
    linhas->fieldByName("bmvValorUnitario").setValue(1.005);
    QCOMPARE(linhas->fieldByName("bmvValorAvaliacao").asFloat(), 3.01);
    w->DBNavigatorVek1->Button(nbPost)->click(); // no "Pré/Pós" needed
  });
  // Opens the line window and runs the function above from start to finish.
  frm->Frame(ativos)->btnInsere->click();
  QVERIFY2(script.finished(), qPrintable(script.pending()));

  {
    vek::sql::Query q(fx->db().connection(),
                      "SELECT bmvOperacaoVinculada, bmvCGCFundo, bmvSituPlano "
                      "IS NULL, grpCodigo IS NULL, bemCodigo, "
                      "Tpnid, Tpmid, bmvQuantidade, bmvValorCompra, "
                      "bmvValorAvaliacao FROM BensVinculados "
                      "WHERE entCodigo = '05432' AND mrfMesAno = '2006-06-01' "
                      "AND bmvID = :id");
    q.bind("id", proximo);
    q.exec();
    QVERIFY(q.next());
    // The two 1s after the fund answer IS NULL: the plan situation and the group stay empty on
    // these lines. 3100 is the first bond on offer, which the script never chose, and 3 is the
    // marking type stored when none is shown.
    const QVariantList esperado{"A", Fundo, 1,   1,      "3100",
                                1,   3,     3.0, 3000.0, 3.01};
    // Compared as text, so 3.0 matches whether the database returns an integer or a real.
    for (int i = 0; i < esperado.size(); ++i)
      QCOMPARE(q.value(i).toString(), esperado[i].toString());
  } // the read ends before the program writes again
  // The window remembers the number it gave, and the list stands on the new line, which the edit
  // below depends on.
  QCOMPARE(frm->UltimoBmvID.toInt(), proximo);
  QCOMPARE(linhas->fieldByName("bmvID").asInteger(), proximo);

  // An edited line keeps its number.
  DialogScript edicao;
  // Only the quantity changes here, so any other difference would come from the saving itself.
  edicao.dialog("FrmDerivativosDet", [&](QDialog *dlg) {
    auto *w = qobject_cast<TFrmDetalheTitulos *>(dlg);
    w->txtQtdTitulos->setText("4");
    w->DBNavigatorVek1->Button(nbPost)->click();
  });
  frm->Frame(ativos)->btnEdita->click();
  QVERIFY2(edicao.finished(), qPrintable(edicao.pending()));
  // Looks the line up by its old number: had the edit given it a new one, the quantity 4 would not
  // be found here.
  QCOMPARE(valor(QStringLiteral("SELECT bmvQuantidade FROM BensVinculados "
                                "WHERE entCodigo = '05432' "
                                "AND mrfMesAno = '2006-06-01' AND bmvID = %1")
                     .arg(proximo))
               .toDouble(),
           4.0);
  QCOMPARE(linhas->fieldByName("bmvID").asInteger(), proximo);
}

// These tests open real windows, so they need the QApplication this macro creates, unlike a test
// that uses only data.
QTEST_MAIN(TestFundosExclusivos)
#include "tst_fundosexclusivos.moc"
