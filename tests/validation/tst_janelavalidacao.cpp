// The validation window over the example month (support/MesExemplo.h), as a
// user meets it on a 1366x768 screen: from the main menu and from a list
// window's "Validar", the lists at the size of the screen, the progress
// dialog and its Cancel, the justifications of the go/no-go mode stored and
// shown again by the next run, the decision, the error-detail dialog and the
// report button; the values compared, of any size, each on one line.

#include "app/Princ.h"
#include "frame/ConfigValidacao.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/NovoModelCad.h"
#include "frame/kstrgrid.h"
#include "platform/report/Output.h"
#include "platform/ui/WindowMessage.h"
#include "support/DialogScript.h"
#include "support/FxTables.h"
#include "support/MainWindowFixture.h"
#include "support/MesExemplo.h"
#include "support/Pacote.h"
#include "support/PdfText.h"
#include "support/TelasTeste.h"
#include "validation/Aguarde.h"
#include "validation/ProcessaValidacao.h"
#include "validation/Validacao.h"
#include "validation/ValidacaoDetalhe.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const vek::test::TelasTeste tela(R"([{"name": "Tela1366", "x": 0, "y": 0, "width": 1366, "height": 768,
                                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}])");

const QDate Agosto(2009, 8, 1);

// A register whose "Validar" hands on the balance-sheet quadros.
class TfrmBalancos : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmBalancos(QWidget *owner = nullptr) : TfrmNovoModelCad(owner)
    {
        sqlCadastro->setSql("SELECT * FROM FxItens WHERE entCodigo = :entCodigo ORDER BY itmID");
        fraFiltroCadastro->grdCadastro->SetColumns({{"itmNome", "Nome"}});
        fraFiltroCadastro->QuadrosValidar = "34,35,36";
    }
};

QStringList Linha(TKStringGrid *g, int linha)
{
    QStringList r;
    for (int c = 0; c < g->VisibleCount(); ++c)
        r << g->GetCell(c, linha);
    return r;
}

bool AbaVisivel(TfrmValidacao *v, QWidget *aba)
{
    return v->bokValidacao->isTabVisible(v->bokValidacao->indexOf(aba));
}

QString Pagina(QStackedWidget *s)
{
    return s->currentWidget()->objectName();
}

void Digita(QPlainTextEdit *memo, const QString &texto)
{
    memo->setFocus();
    memo->setPlainText(texto); // typing: the text changes
}

void SaiDe(QWidget *w)
{
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &saida);
}

// Clicks the progress dialog's Cancel at the run's first step.
class CancelaNoPrimeiroPasso : public QObject {
public:
    bool clicou = false, escondido = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!clicou && vek::ui::isWindowMessage(e, WM_VALIDACAO_PASSO) && frmAgValidacao) {
            clicou = true;
            frmAgValidacao->btnCancel->click();
            escondido = frmAgValidacao->isHidden();
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

class TestJanelaValidacao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuOpensTheWindowWithTheFindings();
    void listsTakeTheScreen();
    void validarOpensTheMdiWindow();
    void nothingFoundClosesAtOnce();
    void justificationsAreStoredAndShownAgain();
    void blockingDateIsANoGo();
    void nothingFoundInGoNoGoIsAGo();
    void buttonsKeepTheirSizeWithoutWarnings();
    void cancelStopsTheRun();
    void detailDialog();
    void printsTheLists();
    void accentedJustificationComesBackWhole();
    void widestValuesOnOneLine();

private:
    void abre(const std::function<void(vek::test::TestDb &)> &mais = {});
    int erros(const QString &where);
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestJanelaValidacao::abre(const std::function<void(vek::test::TestDb &)> &mais)
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [&](vek::test::TestDb &db) {
            vek::test::createFxTables(db);
            db.exec(vek::test::MesExemplo);
            if (mais)
                mais(db);
        },
        "01234", Agosto);
}

void TestJanelaValidacao::init()
{
    PedeConfirmacaoAlertas = PrimeiraValidacao = MostraErrosRegra = false;
}

void TestJanelaValidacao::cleanup()
{
    fx.reset();
}

int TestJanelaValidacao::erros(const QString &where)
{
    return fx->db().connection().scalar("SELECT COUNT(*) FROM ERROS WHERE " + where).toInt();
}

void TestJanelaValidacao::menuOpensTheWindowWithTheFindings()
{
    abre();
    DialogScript script;
    script.dialog("frmConfigValidacao", [](QDialog *d) { static_cast<TfrmConfigValidacao *>(d)->btnOk->click(); })
        .dialog("frmValidacao", [](QDialog *d) {
            auto *v = static_cast<TfrmValidacao *>(d);
            QCOMPARE(Pagina(v->bok), QString("NORMAL"));
            QVERIFY(v->txtJustificativa->isHidden());
            // Every quadro: field errors, value errors and value warnings; no field warnings.
            QVERIFY(AbaVisivel(v, v->tabCampos));
            QVERIFY(AbaVisivel(v, v->tabRegras));
            QVERIFY(!AbaVisivel(v, v->TabAlertaC));
            QVERIFY(AbaVisivel(v, v->TabAlertaV));
            QCOMPARE(v->bokValidacao->currentWidget(), v->tabCampos);
            QCOMPARE(v->grdValidacaoCampos->RowCount(), 11);
            QCOMPARE(Linha(v->grdValidacaoCampos, 0),
                     QStringList({"107", "(Regra 107)",
                                  "Linhas dos mapas demonstrativos com ramo que não consta do cadastro de ramos",
                                  "Informação incorreta"}));
            // Descriptions over several lines show on one.
            QCOMPARE(Linha(v->grdValidacaoCampos, 1).at(2),
                     QString("Em Quadro 22A - Balanço Patrimonial - Ativo "));
            QCOMPARE(v->grdValidacao->RowCount(), 2);
            QCOMPARE(Linha(v->grdValidacao, 0),
                     QStringList({"101", "Total do Ativo", "1.000,00", "igual a", "990,00", "Total do Passivo"}));
            QCOMPARE(Linha(v->grdValidacao, 1).at(1),
                     QString("Prêmios Retidos do ramo (Para Ramo Compreensivo Residencial)"));
            QCOMPARE(v->grdAlertaV->RowCount(), 1);
            QCOMPARE(Linha(v->grdAlertaV, 0).at(0), QString("104"));
            // The menu asked for the warnings' confirmation.
            QVERIFY(!v->cbConfirmaW->isHidden());
            QVERIFY(!PedeConfirmacaoAlertas);
            // The detail button serves the value-rule tabs.
            QVERIFY(!v->btnDetalhe->isEnabled());
            v->bokValidacao->setCurrentWidget(v->tabRegras);
            QVERIFY(v->btnDetalhe->isEnabled());
            v->btnSair->click();
        });
    fx->principal().ExecutaComando("mnuValidacao");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Modal: released when closed; nothing stored by a normal run.
    QVERIFY(!fx->principal().findChild<TfrmValidacao *>());
    QCOMPARE(erros("1 = 1"), 0);
}

// On a 1366x768 screen the window takes most of the screen's height for its
// lists, with no empty band above its buttons; each list shows its columns
// without scrolling sideways, and each value, the widest negative one too,
// on one line.
void TestJanelaValidacao::listsTakeTheScreen()
{
    abre([](vek::test::TestDb &db) {
        db.exec("INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTOLERANCIA, REGTOLERANCIAESP, REGPERIODICIDADE, "
                "REGINICIOVIGENCIA, REGFIMVIGENCIA, REGTEXTOOP1, REGTEXTOOP2, REGSQLEXP, REGNUMCHAVESPIVOT, "
                "REGNUMCAMPOSPIVOT, REGWARNING, REGVALIDAPROG, REGTRATADOPELOPROG, REGVALIDAVEK) VALUES "
                "(9201, 'V', '<=', 0, 0, 1, '2008-01-01', '2100-01-01', 'Resultado do mês', 'zero', "
                "'SELECT -1680000.0, -123456789012.5', 0, 0, 'W', 'N', 0, 'S')");
    });
    DialogScript script;
    script.dialog("frmValidacao", [](QDialog *d) {
        auto *v = static_cast<TfrmValidacao *>(d);
        QCoreApplication::processEvents();
        const QRect livre = v->screen()->availableGeometry();
        QVERIFY(livre.contains(v->frameGeometry()));
        QVERIFY2(v->height() >= livre.height() * 3 / 4 - 1, qPrintable(QString::number(v->height())));
        // The buttons' row is as tall as its buttons.
        QVERIFY2(v->bok->height() <= v->btnSair->height() + 2, qPrintable(QString::number(v->bok->height())));
        QStringList valores;
        for (int i = 0; i < v->grdAlertaV->RowCount(); ++i)
            valores << Linha(v->grdAlertaV, i);
        QVERIFY(valores.contains("-1.680.000,00"));
        int maisLarga = 0; // the widest list's columns, its frame and scroll bar
        for (QWidget *aba : {v->tabCampos, v->tabRegras, v->TabAlertaV}) {
            v->bokValidacao->setCurrentWidget(aba);
            QCoreApplication::processEvents();
            auto *g = aba->findChild<TKStringGrid *>();
            int colunas = 2 * g->frameWidth() + g->verticalScrollBar()->width();
            for (int c = 0; c < g->VisibleCount(); ++c)
                colunas += g->Columns()[c]->Width();
            maisLarga = std::max(maisLarga, colunas);
            QVERIFY2(!g->horizontalScrollBar()->isVisible(), qPrintable(g->objectName()));
            QVERIFY2(g->viewport()->height() >= 400, qPrintable(QString::number(g->viewport()->height())));
            for (int c = 0; c < g->VisibleCount(); ++c) {
                if (g->Columns()[c]->Alignment() != taRightJustify)
                    continue;
                // A cell is drawn in its column's width less the grid's line.
                const QFontMetrics fm(g->Columns()[c]->Font().Font);
                const int celula = g->columnWidth(c) - 1;
                for (int i = 0; i < g->RowCount(); ++i)
                    QVERIFY2(TKStringGrid::LinhasCelula(g->GetCell(c, i), celula, fm).size() == 1,
                             qPrintable(g->GetCell(c, i)));
            }
        }
        // Wider than its own width only as far as the columns need.
        const int lista = v->grdValidacaoCampos->width();
        QVERIFY2(v->width() == 745 || lista <= maisLarga + 4, qPrintable(QString("%1 %2").arg(lista).arg(maisLarga)));
        v->btnSair->click();
    });
    AbreValidacao(QString(), true);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestJanelaValidacao::validarOpensTheMdiWindow()
{
    abre();
    TfrmBalancos *lista = nullptr;
    AbreFormulario(lista);
    MostraMDI(lista);
    DialogScript script;
    script.dialog("frmConfigValidacao", [](QDialog *d) { static_cast<TfrmConfigValidacao *>(d)->btnOk->click(); });
    lista->fraFiltroCadastro->SpeedButton1->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    auto *v = fx->principal().findChild<TfrmValidacao *>("frmValidacao");
    QVERIFY(v);
    QVERIFY(v->SubJanela());
    QVERIFY(v->isVisible());
    QCOMPARE(v->QuadrosValidacao, QString("34, 35, 36"));
    // The balance sheet's rules only: 101, the field of 112 and the warning 104.
    QCOMPARE(v->grdValidacao->RowCount(), 1);
    QCOMPARE(Linha(v->grdValidacaoCampos, 0).at(1), QString("Ativo Diferido"));
    QVERIFY(!AbaVisivel(v, v->TabAlertaC));
    QCOMPARE(Linha(v->grdAlertaV, 0).at(0), QString("104"));
    // Not from the menu: no confirmation of warnings.
    QVERIFY(v->cbConfirmaW->isHidden());
    // The list window stays open beside it.
    QVERIFY(lista->isVisible());

    // A second "Validar" brings the same window forward with the new run.
    script.dialog("frmConfigValidacao", [](QDialog *d) { static_cast<TfrmConfigValidacao *>(d)->btnOk->click(); });
    lista->fraFiltroCadastro->SpeedButton1->click();
    QCOMPARE(fx->principal().findChildren<TfrmValidacao *>().size(), 1);
    QCOMPARE(v->grdValidacao->RowCount(), 1);
}

void TestJanelaValidacao::nothingFoundClosesAtOnce()
{
    abre();
    DialogScript script;
    script.message(MessageType::Information, "Não há erros de validação");
    QCOMPARE(AbreValidacao("1", false), 0); // a quadro without rules
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fx->principal().findChild<TfrmValidacao *>());
}

void TestJanelaValidacao::justificationsAreStoredAndShownAgain()
{
    abre();
    DialogScript script;
    script
        .dialog("frmValidacao",
                [](QDialog *d) {
                    auto *v = static_cast<TfrmValidacao *>(d);
                    QCOMPARE(Pagina(v->bok), QString("GERA"));
                    QVERIFY(!v->txtJustificativa->isHidden());
                    // Value warnings to confirm before OK.
                    QVERIFY(!v->cbConfirmaW->isHidden());
                    QVERIFY(!v->btnIncluir->isEnabled());
                    v->bokValidacao->setCurrentWidget(v->tabRegras);
                    v->grdValidacao->SetActiveRow(0);
                    QCOMPARE(v->txtJustificativa->toPlainText(), QString());
                    Digita(v->txtJustificativa, "Conferido com o balancete");
                    SaiDe(v->txtJustificativa);
                    // Another row, its justification left in the memo when OK is pressed.
                    v->grdValidacao->SetActiveRow(1);
                    QCOMPARE(v->txtJustificativa->toPlainText(), QString());
                    Digita(v->txtJustificativa, "Ramo em revisão");
                    // Leaving a memo that was not changed stores nothing.
                    SaiDe(v->TxtJustificativaAlertaV);
                    v->cbConfirmaW->setChecked(true);
                    QVERIFY(v->btnIncluir->isEnabled());
                    v->btnIncluir->click();
                })
        .message(MessageType::Confirmation, "Existem erros e alertas de validação. Deseja gerar o disco assim mesmo?",
                 Answer::Yes);
    QVERIFY(ValidaParaEnvio(QString(), false));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(erros("ERRORIGEM = 1"), 14);
    QCOMPARE(erros("REGID = 101 AND ERRJUSTIFICATIVA = 'Conferido com o balancete'"), 1);
    QCOMPARE(erros("REGID = 106 AND ERRJUSTIFICATIVA = 'Ramo em revisão'"), 1);
    QCOMPARE(erros("ERRJUSTIFICATIVA IS NOT NULL"), 2);

    // The next run stores its findings anew and shows the justifications again.
    script
        .dialog("frmValidacao",
                [](QDialog *d) {
                    auto *v = static_cast<TfrmValidacao *>(d);
                    v->bokValidacao->setCurrentWidget(v->tabRegras);
                    v->grdValidacao->SetActiveRow(0);
                    QCOMPARE(v->txtJustificativa->toPlainText(), QString("Conferido com o balancete"));
                    v->grdValidacao->SetActiveRow(1);
                    QCOMPARE(v->txtJustificativa->toPlainText(), QString("Ramo em revisão"));
                    // Sorted by rule, descending: the memo follows the finding, not the row.
                    v->grdValidacao->Columns()[0]->SetSortOrder(csDsc);
                    v->grdValidacao->SetActiveRow(0);
                    QCOMPARE(Linha(v->grdValidacao, 0).at(0), QString("106"));
                    QCOMPARE(v->txtJustificativa->toPlainText(), QString("Ramo em revisão"));
                    v->btnCancelar->click();
                });
    QVERIFY(!ValidaParaEnvio(QString(), true));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(erros("ERRORIGEM = 1"), 14);
    QCOMPARE(erros("ERRORIGEM = 0"), 0);
    QCOMPARE(erros("ERRSEQ > 14 AND ERRJUSTIFICATIVA IS NOT NULL"), 2);
}

void TestJanelaValidacao::blockingDateIsANoGo()
{
    // A date before 1753 in a monthly table: the invalid-date check blocks.
    abre([](vek::test::TestDb &db) {
        db.exec("CREATE TABLE Sinistros (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, "
                "  sinID INTEGER NOT NULL, sinDataAviso DATE, PRIMARY KEY (entCodigo, mrfMesAno, sinID));"
                "INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder, tabMensal, tabTrimestral, TABSUPERNORMAL)"
                "  VALUES ('Sinistros', 0, 5000, -1, 0, 0);"
                "INSERT INTO Sinistros VALUES ('01234', '2009-08-01', 1, '1752-12-31');");
    });
    DialogScript script;
    script
        .dialog("frmValidacao",
                [](QDialog *d) {
                    auto *v = static_cast<TfrmValidacao *>(d);
                    v->cbConfirmaW->setChecked(true);
                    v->btnIncluir->click();
                })
        .message(MessageType::Confirmation,
                 "Existem erros e alertas de validação que impedem a transmissão dos dados.");
    QVERIFY(!ValidaParaEnvio(QString(), true));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(Bloqueio);
    QVERIFY(!PodeGerar);
}

void TestJanelaValidacao::nothingFoundInGoNoGoIsAGo()
{
    // The example month without its faults, and no rule that finds one elsewhere.
    abre([](vek::test::TestDb &db) { db.exec("UPDATE REGRAS SET REGVALIDAVEK = 'N'"); });
    // Asked from a modal window (the disk window's place), which stays open.
    TFormVEK espera(&fx->principal());
    espera.setObjectName("frmEspera");
    espera.setModal(true);
    DialogScript script;
    script
        .dialog("frmEspera",
                [](QDialog *d) {
                    QVERIFY(ValidaParaEnvio(QString(), false));
                    QVERIFY(d->isVisible());
                })
        .message(MessageType::Information, "Não há erros de validação. Deseja imprimir o relatório de nada consta?",
                 Answer::No);
    vek::ui::execDialog(&espera);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Before a sending with errors and no value warnings the confirmation is
// hidden: "Relatório", "OK" and "Cancelar" keep their size at the right.
void TestJanelaValidacao::buttonsKeepTheirSizeWithoutWarnings()
{
    abre([](vek::test::TestDb &db) { db.exec("UPDATE REGRAS SET REGWARNING = 'N'"); });
    DialogScript script;
    script.dialog("frmValidacao", [](QDialog *d) {
        auto *v = static_cast<TfrmValidacao *>(d);
        QCOMPARE(Pagina(v->bok), QString("GERA"));
        QVERIFY(v->cbConfirmaW->isHidden());
        QVERIFY(v->btnIncluir->isEnabled());
        for (QPushButton *b : {v->btnImprimeGeraDisco, v->btnIncluir, v->btnCancelar})
            QVERIFY2(b->width() <= b->sizeHint().width(),
                     qPrintable(QString("%1: %2 px, pede %3").arg(b->objectName()).arg(b->width()).arg(b->sizeHint().width())));
        QVERIFY(v->btnCancelar->geometry().right() > v->bok->width() - 20);
        v->btnCancelar->click();
    });
    QVERIFY(!ValidaParaEnvio(QString(), true));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestJanelaValidacao::cancelStopsTheRun()
{
    abre();
    CancelaNoPrimeiroPasso cancela;
    qApp->installEventFilter(&cancela);
    const auto retira = qScopeGuard([&] { qApp->removeEventFilter(&cancela); });
    DialogScript script; // no window and no box: the run stops and the window goes
    QVERIFY(!ValidaParaEnvio(QString(), false));
    QVERIFY(cancela.clicou);
    QVERIFY(cancela.escondido);
    QVERIFY(ModuloValidacao().Cancelado);
    QVERIFY(!frmAgValidacao);
    QCOMPARE(erros("1 = 1"), 0); // nothing stored
    // The reference is the user's again.
    QCOMPARE(EmpresaAtual, QString("01234"));
    QCOMPARE(MesAnoAtual, Agosto);
    QCOMPARE(ModuloValidacao().ParametrosExecucao.Valor("MRFMESANO").toDate(), Agosto);
    QVERIFY(!ModuloValidacao().HandleProgresso);

    // In normal mode the result is 1 and no window stays.
    cancela.clicou = false;
    QCOMPARE(AbreValidacao(QString(), false), 1);
    QVERIFY(cancela.clicou);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fx->principal().findChild<TfrmValidacao *>());
}

void TestJanelaValidacao::detailDialog()
{
    abre([](vek::test::TestDb &db) { db.exec("UPDATE Quadros SET QUANUM = 'Q22P' WHERE QUAID = 35"); });
    TListaRegra erros;
    TListaRegraW avisos;
    // 101: one field on each side; the liabilities' quadro number kept with its "Q".
    AdicionaErroCruzamento(erros, 101, 101, {1000.0, 990.0, "Total do Ativo", "Total do Passivo", "", "igual a"})
        .CasasDecimais = 2;
    // 102: two fields on the right.
    AdicionaErroCruzamento(erros, 102, 102, {1000.0, 1000.0, "Total do Ativo", "Ativo Circulante + Ativo Não Circulante",
                                             "", "igual a"})
        .CasasDecimais = 0;
    // 106: the line of business of the pivot row.
    auto chaves = std::make_unique<TParametros>();
    chaves->Define("RAMCODIGO", "14");
    chaves->Define("GRACODIGO", "01");
    AdicionaErroCruzamento(erros, 106, "14-01",
                           {250.0, 200.0, "Prêmios Retidos do ramo", "Prêmios Emitidos do ramo",
                            "(Para Ramo Compreensivo Residencial)", "menor ou igual a"},
                           std::move(chaves))
        .CasasDecimais = 2;
    // 103, a warning: the right side reads the month before.
    AdicionaAlertaCruzamento(avisos, 103, 103, "W", {800.0, 700.0, "Prêmios Ganhos", "Prêmios Ganhos anteriores", "",
                                                     "maior ou igual a"})
        .CasasDecimais = 2;
    // 107: no fields at all.
    AdicionaErroCruzamento(erros, 107, 107, {1.0, 0.0, "Linhas sem ramo", "zero", "", "igual a"});

    DialogScript script;
    script
        .dialog("frmValidacaoDetalhe",
                [](QDialog *d) {
                    auto *det = static_cast<TfrmValidacaoDetalhe *>(d);
                    QCOMPARE(det->windowTitle(), QString("Detalhamento de erro"));
                    QCOMPARE(det->lblRegra->text(), QString("101"));
                    QCOMPARE(det->lblOperador->text(), QString("igual a"));
                    QCOMPARE(det->txtValorEsq->text(), QString("1.000,00"));
                    QCOMPARE(Pagina(det->bokOpEsq), QString("Labels"));
                    QCOMPARE(det->lblQuadroEsq->text(), QString("22A"));
                    QCOMPARE(det->lblNomeQuadroEsq->text(), QString("Balanço Patrimonial - Ativo"));
                    QCOMPARE(det->lblCampoEsq->text(), QString("Total do Ativo"));
                    QCOMPARE(det->lblValorEsq->text(), QString("1.000,00"));
                    QCOMPARE(Pagina(det->bokOpDir), QString("Labels"));
                    QCOMPARE(det->lblQuadroDir->text(), QString("22P"));
                    QCOMPARE(det->lblValorDir->text(), QString("990,00"));
                    QCOMPARE(det->width(), 661);
                })
        .dialog("frmValidacaoDetalhe",
                [](QDialog *d) {
                    auto *det = static_cast<TfrmValidacaoDetalhe *>(d);
                    QCOMPARE(Pagina(det->bokOpEsq), QString("Labels"));
                    QCOMPARE(Pagina(det->bokOpDir), QString("Principal"));
                    QCOMPARE(det->mgrdOpDir->RowCount(), 2);
                    QStringList linhas{Linha(det->mgrdOpDir, 0).join('|'), Linha(det->mgrdOpDir, 1).join('|')};
                    linhas.sort();
                    QCOMPARE(linhas, QStringList({"22A|Balanço Patrimonial - Ativo|Ativo Circulante|600",
                                                  "22A|Balanço Patrimonial - Ativo|Ativo Não Circulante|400"}));
                })
        .dialog("frmValidacaoDetalhe",
                [](QDialog *d) {
                    auto *det = static_cast<TfrmValidacaoDetalhe *>(d);
                    QCOMPARE(det->txtOp1->toPlainText(),
                             QString("Prêmios Retidos do ramo (Para Ramo Compreensivo Residencial)"));
                    QCOMPARE(det->lblQuadroEsq->text(), QString("11"));
                    QCOMPARE(det->lblValorEsq->text(), QString("250,00"));
                    QCOMPARE(det->lblValorDir->text(), QString("200,00"));
                })
        .dialog("frmValidacaoDetalhe",
                [](QDialog *d) {
                    auto *det = static_cast<TfrmValidacaoDetalhe *>(d);
                    QCOMPARE(det->lblCampoDir->text(), QString("Prêmios Ganhos - Anterior"));
                    QCOMPARE(det->lblValorDir->text(), QString("700,00"));
                })
        .dialog("frmValidacaoDetalhe", [](QDialog *d) {
            auto *det = static_cast<TfrmValidacaoDetalhe *>(d);
            QCOMPARE(Pagina(det->bokOpEsq), QString("Vazia"));
            QCOMPARE(Pagina(det->bokOpDir), QString("Vazia"));
            QVERIFY(det->Vazio);
            // Narrowed to 250, or to what its operands' boxes need at least.
            QCOMPARE(det->width(), qMax(250, det->layout()->minimumSize().width()));
            QVERIFY(det->width() <= 260);
        });
    for (int i = 0; i < 3; ++i)
        AbreValidacaoDetalhe(erros[i]);
    AbreValidacaoDetalheW(avisos[0]);
    AbreValidacaoDetalhe(erros[3]);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!fx->principal().findChild<TfrmValidacaoDetalhe *>());
}

void TestJanelaValidacao::printsTheLists()
{
    abre();
    DialogScript script;
    QCOMPARE(AbreValidacao("34,35,36", false), 3);
    auto *v = fx->principal().findChild<TfrmValidacao *>("frmValidacao");
    QVERIFY(v);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("validacao.pdf");
    vek::report::currentPrinter().setOutputFileName(arquivo);
    const auto repoe = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    script.saveFile(arquivo);
    v->btnRelatorio->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Field errors, field warnings, value errors, value warnings, one after
    // another on the same printer: the file holds them all, in that order.
    const QString texto = vek::test::pdfText(arquivo);
    QVERIFY2(texto.contains("Relatório de Alertas - Cruzamento de Dados"), qPrintable(texto));
    QVERIFY(texto.contains("Sinistralidade retida do mês"));
    const qsizetype cruzamento = texto.indexOf("Relatório de Cruzamento de dados");
    QVERIFY2(cruzamento >= 0, qPrintable(texto));
    QVERIFY(cruzamento < texto.indexOf("Relatório de Alertas - Cruzamento de Dados"));
}

// Typed in the window, a justification with accents is the same text in the
// database, in the package and on the printed list.
void TestJanelaValidacao::accentedJustificationComesBackWhole()
{
    abre();
    const QString texto = "Ação já é";
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("validacao.pdf");
    vek::report::currentPrinter().setOutputFileName(arquivo);
    const auto repoe = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    DialogScript script;
    script
        .dialog("frmValidacao",
                [&texto](QDialog *d) {
                    auto *v = static_cast<TfrmValidacao *>(d);
                    v->bokValidacao->setCurrentWidget(v->tabRegras);
                    v->grdValidacao->SetActiveRow(0);
                    v->txtJustificativa->setFocus();
                    // Key by key, as a keyboard with accents sends them.
                    for (const QChar c : texto) {
                        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                        QCoreApplication::sendEvent(v->txtJustificativa, &tecla);
                    }
                    QCOMPARE(v->txtJustificativa->toPlainText(), texto);
                    SaiDe(v->txtJustificativa);
                    v->btnImprimeGeraDisco->click();
                    v->cbConfirmaW->setChecked(true);
                    v->btnIncluir->click();
                })
        .saveFile(arquivo)
        .message(MessageType::Confirmation, "Existem erros e alertas de validação.", Answer::Yes);
    QVERIFY(ValidaParaEnvio(QString(), false));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT ERRJUSTIFICATIVA FROM ERROS WHERE REGID = 101").toString(), texto);

    const QString impresso = vek::test::pdfText(arquivo);
    QVERIFY2(impresso.contains(texto), qPrintable(impresso));

    QString erro;
    const QString base = vek::test::GeraEExtraiPacote(dir.path(), erro);
    QCOMPARE(erro, QString());
    QVERIFY(!base.isEmpty());
    {
        vek::sql::Connection c;
        c.open(base);
        QCOMPARE(c.scalar("SELECT ERRJUSTIFICATIVA FROM ERROS WHERE REGID = 101").toString(), texto);
    }
}

void TestJanelaValidacao::widestValuesOnOneLine()
{
    abre();
    TfrmValidacao v(&fx->principal());
    AdicionaErroCruzamento(v.Erros, 101, 101,
                           {-9999999999999.99, -59999999999999.94, "Total do Ativo", "Total do Passivo", "", "igual a"})
        .CasasDecimais = 2;
    AdicionaAlertaCruzamento(v.Avisos, 103, 103, "W",
                             {1234567890123.45, -9999999999999.99, "Prêmios Ganhos", "Prêmios Ganhos anteriores", "",
                              "maior ou igual a"})
        .CasasDecimais = 2;
    v.PreencheCruzamentos();
    // A figure broken over two lines parts its sign from its digits.
    for (TKStringGrid *g : {v.grdValidacao, v.grdAlertaV})
        for (const int c : {2, 4}) {
            const QString texto = g->GetCell(c, 0);
            QVERIFY(texto.size() >= 20);
            // A cell is drawn within its column less the grid line.
            const int largura = g->VisibleColumn(c)->Width() - (g->showGrid() ? 1 : 0);
            const QFontMetrics fm(g->VisibleColumn(c)->Font().Font);
            QVERIFY2(TKStringGrid::LinhasCelula(texto, largura, fm).size() == 1 && fm.horizontalAdvance(texto) + 6 <= largura,
                     qPrintable(QStringLiteral("%1 em %2 px").arg(texto).arg(largura)));
        }
}

QTEST_MAIN(TestJanelaValidacao)
#include "tst_janelavalidacao.moc"
