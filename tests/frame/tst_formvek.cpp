// The base window and the open-window registry, over a real main window offscreen.

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "app/Princ.h"
#include "platform/settings/Registry.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ReadingOrder.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "validation/ProcessaValidacao.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

using vek::ui::MessageType;

namespace {

const QString AvisoQuadro =
    QStringLiteral("Este quadro se encontra fora do período de vigência ou não é válido para o mercado atual.");

// A window of technical provisions (quadro 33) with edits of two catalogue fields.
class TfrmProvTeste : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmProvTeste(QWidget *owner = nullptr) : TFormVEKMDI(owner)
    {
        setObjectName("frmProvTeste");
        setWindowTitle("Provisões");
        QuadroBase = 33;
        dados.addField("valProvisao", vek::FieldType::Float);
        dados.addField("valSempre", vek::FieldType::Float);
        dados.createDataSet();
        auto *layout = new QVBoxLayout(this);
        auto *grupo = new QGroupBox("Valores", this);
        auto *layoutGrupo = new QVBoxLayout(grupo);
        edtProvisao = edit(grupo, "edtProvisao", "valProvisao");
        layoutGrupo->addWidget(edtProvisao);
        layout->addWidget(grupo);
        edtSempre = edit(this, "edtSempre", "valSempre");
        edtFixo = edit(this, "edtFixo", "valSempre");
        edtFixo->setReadOnly(true);
        edtOutraTabela = edit(this, "edtOutraTabela", "");
        RegistraCampo("edtOutraTabela", "OutraTabela", "valSempre", "Sempre", 0);
        chkMarca = new QCheckBox("Marca", this);
        chkMarca->setObjectName("chkMarca");
        btnOk = new QPushButton("OK", this);
        btnOk->setObjectName("btnOk");
        for (QWidget *w : {static_cast<QWidget *>(edtSempre), static_cast<QWidget *>(edtFixo),
                           static_cast<QWidget *>(edtOutraTabela), static_cast<QWidget *>(chkMarca),
                           static_cast<QWidget *>(btnOk)})
            layout->addWidget(w);
        resize(320, 260);
    }
    void DoChangeFilter() override { ++recargas; }

    vek::data::DataSet dados;
    vek::data::DataSource fonte{&dados};
    vek::data::DBEdit *edtProvisao, *edtSempre, *edtFixo, *edtOutraTabela;
    QCheckBox *chkMarca;
    QPushButton *btnOk;
    int recargas = 0;

private:
    vek::data::DBEdit *edit(QWidget *pai, const char *nome, const char *campo)
    {
        auto *e = new vek::data::DBEdit(pai);
        e->setObjectName(nome);
        e->setDataSource(&fonte);
        e->setDataField(campo);
        return e;
    }
};

// A window without a quadro, opened in several modes, with a close handler that may fail.
class TfrmModo : public TFormVEKMDI {
    Q_OBJECT
public:
    static QString Modo;
    static QString ChaveFormulario() { return Modo; }
    explicit TfrmModo(QWidget *owner = nullptr) : TFormVEKMDI(owner)
    {
        setObjectName("frmModo");
        resize(200, 100);
    }
    void DoChangeFilter() override { ++recargas; }
    int recargas = 0;
    std::function<void()> aoFechar;

protected:
    void FormClose(AcaoFechamento &) override
    {
        if (aoFechar)
            aoFechar();
    }
};
QString TfrmModo::Modo = "(default)";

// A window bigger than any free area.
class TfrmGrande : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmGrande(QWidget *owner = nullptr) : TFormVEKMDI(owner)
    {
        setObjectName("frmGrande");
        resize(3000, 100);
        AllowResize = true;
    }
};

// A dialog shown modally.
class TfrmDialogo : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmDialogo(QWidget *owner = nullptr) : TFormVEK(owner)
    {
        setObjectName("frmDialogo");
        resize(200, 100);
    }
    void DoChangeFilter() override { ++recargas; }
    int recargas = 0;
    int fechamentos = 0;

protected:
    void FormClose(AcaoFechamento &) override { ++fechamentos; }
};

// A dialog that draws "Imprimir" as its default button (or, without padrao,
// none): a number, a value, a box to tick, then the buttons.
class TfrmEnterPadrao : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmEnterPadrao(QWidget *owner = nullptr, bool padrao = true) : TFormVEK(owner)
    {
        setObjectName("frmEnterPadrao");
        edtNumero = new QLineEdit(this);
        edtNumero->setObjectName("edtNumero");
        edtValor = new TKERVOFloatEdit(this);
        edtValor->setObjectName("edtValor");
        edtValor->SetDecimalPlaces(2);
        chkTodas = new QCheckBox("Todas", this);
        chkTodas->setObjectName("chkTodas");
        btnImprimir = new QPushButton("&Imprimir", this);
        btnImprimir->setObjectName("btnImprimir");
        btnImprimir->setDefault(padrao);
        btnSair = new QPushButton("Sair", this);
        btnSair->setObjectName("btnSair");
        auto *layout = new QFormLayout(this);
        layout->addRow("Número:", edtNumero);
        layout->addRow("Valor:", edtValor);
        layout->addRow(chkTodas);
        layout->addRow(btnImprimir, btnSair);
        connect(btnImprimir, &QPushButton::clicked, this, [this] { impressos << edtValor->text(); });
        connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    }
    QLineEdit *edtNumero;
    TKERVOFloatEdit *edtValor;
    QCheckBox *chkTodas;
    QPushButton *btnImprimir;
    QPushButton *btnSair;
    QStringList impressos; // the value read by each press of "Imprimir"
};

// Fields in two columns of plain panels, a group box beside an edit, a
// button below: built bottom up and right to left, so that the order they
// were made in is not the order they are read in.
class TfrmLeitura : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmLeitura(QWidget *owner = nullptr) : TFormVEKMDI(owner)
    {
        setObjectName("frmLeitura");
        auto *btnOk = botao("btnOk");
        auto *meio = new QWidget(this);
        auto *edtNota = edit(meio, "edtNota");
        auto *grupo = new QGroupBox("Opções", meio);
        auto *chkB = new QCheckBox("B", grupo);
        chkB->setObjectName("chkB");
        auto *chkA = new QCheckBox("A", grupo);
        chkA->setObjectName("chkA");
        auto *layGrupo = new QVBoxLayout(grupo);
        layGrupo->addWidget(chkA);
        layGrupo->addWidget(chkB);
        auto *layMeio = new QHBoxLayout(meio);
        layMeio->addWidget(grupo);
        layMeio->addWidget(edtNota);
        auto *colunas = new QWidget(this);
        auto *direita = new QWidget(colunas);
        auto *edtProcesso = edit(direita, "edtProcesso");
        auto *edtPortaria = edit(direita, "edtPortaria");
        auto *esquerda = new QWidget(colunas);
        auto *edtAtividade = edit(esquerda, "edtAtividade");
        auto *edtCNPJ = edit(esquerda, "edtCNPJ");
        auto *layEsquerda = new QFormLayout(esquerda);
        layEsquerda->addRow("CNPJ:", edtCNPJ);
        layEsquerda->addRow("Ativ. Econ.:", edtAtividade);
        auto *layDireita = new QFormLayout(direita);
        layDireita->addRow("Nº da Portaria:", edtPortaria);
        layDireita->addRow("Processo:", edtProcesso);
        auto *layColunas = new QHBoxLayout(colunas);
        layColunas->addWidget(esquerda);
        layColunas->addWidget(direita);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(colunas);
        layout->addWidget(meio);
        layout->addWidget(btnOk);
        resize(420, 260);
    }

private:
    QLineEdit *edit(QWidget *pai, const char *nome)
    {
        auto *e = new QLineEdit(pai);
        e->setObjectName(nome);
        return e;
    }
    QPushButton *botao(const char *nome)
    {
        auto *b = new QPushButton("OK", this);
        b->setObjectName(nome);
        return b;
    }
};

// Runs what is pending, deleting the windows that were released.
void processa()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class T>
T *abreMDI()
{
    T *janela = nullptr;
    AbreFormulario(janela);
    MostraMDI(janela);
    processa();
    return janela;
}

QColor corBase(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

} // namespace

class TestFormVEK : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sameClassAndKeyGiveTheSameWindow();
    void placementInTheFreeArea_data();
    void placementInTheFreeArea();
    void positionKeptForTheRun();
    void dialogWhollyInsideTheScreen();
    void quadroCheck();
    void referenceChangeReloadsAndMarksReadOnly();
    void enterMovesToTheNextControl();
    void enterInTheLastFieldPressesTheDefault();
    void tabInReadingOrder();
    void tabPassesOverReadOnlyFields();
    void sizeLock();
    void titleIsNeverCut();
    void closeFailures();
    void closingAllWindows();
    void guardedHandlers();
    void modalWindow();

private:
    std::unique_ptr<vek::test::Sandbox> sandbox;
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmProcessaValidacao> modulo;
    std::unique_ptr<TfrmPrinc> frm;
};

void TestFormVEK::init()
{
    sandbox = std::make_unique<vek::test::Sandbox>();
    db = std::make_unique<vek::test::TestDb>();
    db->exec(R"(
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
            ('01234', '2009-06-01', 'Seguradora Atlântica'), ('01234', '2010-03-01', 'Seguradora Atlântica'),
            ('70001', '2009-06-01', 'Corretora Austral');
        INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpReqVg) VALUES
            (1, 'valProvisao', 'ValoresProvTec', 33, -1), (2, 'valSempre', 'ValoresProvTec', 33, 0);
        INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia) VALUES (1, '2009-01-01', '2009-12-01');
    )");
    db->connection().close();
    modulo = std::make_unique<TdmProcessaValidacao>();
    ErroInicializacao = false;
    PosicoesFormularios.clear();
    TfrmModo::Modo = "(default)";
    // A stored reference: the first show sets it instead of asking for one.
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("Empresa", "01234");
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("MesAno", "06/2009");
    frm = std::make_unique<TfrmPrinc>(QStringList{db->dir()});
    frm->setWindowState(Qt::WindowNoState);
    frm->setGeometry(0, 0, 1000, 700);
    frm->show();
    QCoreApplication::processEvents();
    frm->DefineReferencia("01234", QDate(2009, 6, 1));
}

void TestFormVEK::cleanup()
{
    frm.reset();
    QVERIFY(FormulariosAbertos.isEmpty());
    modulo.reset();
    db.reset();
    sandbox.reset();
}

void TestFormVEK::sameClassAndKeyGiveTheSameWindow()
{
    auto *a = abreMDI<TfrmModo>();
    auto *p = abreMDI<TfrmProvTeste>();
    QCOMPARE(frm->AreaMDI->activeSubWindow(), p->SubJanela());
    TfrmModo *outra = nullptr;
    QCOMPARE(AbreFormulario(outra), a);
    QCOMPARE(outra, a);
    QCOMPARE(frm->AreaMDI->activeSubWindow(), a->SubJanela()); // brought to the front
    QCOMPARE(TFormVEK::ContaFormularios(), 2);

    // Another mode of the same class is another window; asking for a mode again finds its window.
    TfrmModo::Modo = "7";
    auto *b = abreMDI<TfrmModo>();
    QVERIFY(b != a);
    QCOMPARE(ChavesFormularios.at(FormulariosAbertos.indexOf(b)), QString("7"));
    TfrmModo::Modo = "(default)";
    QCOMPARE(AbreFormulario(outra), a);
    QCOMPARE(TFormVEK::ContaFormularios(), 3);

    // Once closed, the next request creates a new window.
    a->Fecha();
    processa();
    QCOMPARE(TFormVEK::ContaFormularios(), 2);
    // A window created and not shown is not open to the user.
    QVERIFY(AbreFormulario(outra) != b);
    QCOMPARE(FormulariosAbertos.size(), 3);
    QCOMPARE(TFormVEK::ContaFormularios(), 2);
}

void TestFormVEK::placementInTheFreeArea_data()
{
    QTest::addColumn<bool>("projeto");
    QTest::addColumn<bool>("centralizar");
    QTest::addColumn<QString>("gravada");
    QTest::addColumn<QRect>("atual");
    QTest::addColumn<QPoint>("posicao");
    // Free area 800x500, screen 1280x1024.
    QTest::newRow("first time: centred") << true << true << "-1,-1" << QRect(0, 0, 200, 100) << QPoint(300, 200);
    QTest::newRow("stored position") << true << false << "120,80" << QRect(120, 80, 200, 100) << QPoint(120, 80);
    // The window has not moved yet: the stored position decides whether it fits.
    QTest::newRow("does not fit where it was: centred") << true << false << "700,80" << QRect(0, 0, 200, 100)
                                                        << QPoint(300, 200);
    QTest::newRow("too low where it was: centred") << true << false << "10,450" << QRect(0, 0, 200, 100)
                                                   << QPoint(300, 200);
    QTest::newRow("fits where it was, not where it is") << true << false << "10,10" << QRect(700, 450, 200, 100)
                                                        << QPoint(10, 10);
    QTest::newRow("wider than the area: left 0") << true << false << "10,10" << QRect(10, 10, 900, 100) << QPoint(0, 200);
    QTest::newRow("taller than the area: top 0") << true << false << "10,10" << QRect(10, 10, 200, 600) << QPoint(300, 0);
    QTest::newRow("stored left 0: centred") << true << false << "0,50" << QRect(0, 50, 200, 100) << QPoint(300, 200);
    QTest::newRow("stored text not a number: centred") << true << false << "x,50" << QRect(0, 50, 200, 100)
                                                       << QPoint(300, 200);
    QTest::newRow("stored off the screen: centred") << true << false << "1300,50" << QRect(0, 50, 200, 100)
                                                    << QPoint(300, 200);
    QTest::newRow("rule centred on the main window") << false << false << "" << QRect(5, 5, 200, 100) << QPoint(300, 200);
}

void TestFormVEK::placementInTheFreeArea()
{
    QFETCH(bool, projeto);
    QFETCH(bool, centralizar);
    QFETCH(QString, gravada);
    QFETCH(QRect, atual);
    QFETCH(QPoint, posicao);
    QCOMPARE(PosicaoFilhaMDI(projeto, centralizar, gravada.isEmpty() ? nullptr : &gravada, atual, QSize(800, 500),
                             QSize(1280, 1024)),
             posicao);
}

void TestFormVEK::positionKeptForTheRun()
{
    const QSize livre = frm->AreaMDI->viewport()->size();
    auto *j = abreMDI<TfrmModo>();
    QCOMPARE(PosicoesFormularios.value("frmModo"), QString("-1,-1"));
    const QSize tamanho = j->SubJanela()->size();
    QCOMPARE(j->SubJanela()->pos(),
             QPoint((livre.width() - tamanho.width()) / 2, (livre.height() - tamanho.height()) / 2));
    j->SubJanela()->move(120, 80);
    j->Fecha();
    processa();
    QCOMPARE(PosicoesFormularios.value("frmModo"), QString("120,80"));
    j = abreMDI<TfrmModo>();
    QCOMPARE(j->SubJanela()->pos(), QPoint(120, 80));
    // Closed where it no longer fits the area: centred when it comes back.
    const QPoint fora(livre.width() - tamanho.width() + 1, 80); // on the screen, one pixel over the area
    QVERIFY(fora.x() <= QGuiApplication::primaryScreen()->geometry().width());
    j->SubJanela()->move(fora);
    j->Fecha();
    processa();
    j = abreMDI<TfrmModo>();
    QCOMPARE(j->SubJanela()->pos(),
             QPoint((livre.width() - tamanho.width()) / 2, (livre.height() - tamanho.height()) / 2));

    auto *grande = abreMDI<TfrmGrande>();
    QCOMPARE(grande->SubJanela()->x(), 0);
}

void TestFormVEK::quadroCheck()
{
    // Valid for the insurer: opens and loads.
    auto *p = abreMDI<TfrmProvTeste>();
    QCOMPARE(p->recargas, 1);
    QVERIFY(p->isVisible());
    p->Fecha();
    processa();

    // Not valid for the broker: the warning, the window closes without loading.
    frm->DefineReferencia("70001", QDate(2009, 6, 1));
    vek::test::DialogScript script;
    script.message(MessageType::Warning, AvisoQuadro);
    TfrmProvTeste *janela = nullptr;
    AbreFormulario(janela);
    QPointer<TfrmProvTeste> q = janela;
    MostraMDI(janela);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(janela->recargas, 0);
    processa();
    QVERIFY(q.isNull());
    QVERIFY(FormulariosAbertos.isEmpty());

    // A window without a quadro opens whatever the reference.
    auto *m = abreMDI<TfrmModo>();
    QCOMPARE(m->recargas, 1);
}

void TestFormVEK::referenceChangeReloadsAndMarksReadOnly()
{
    auto *p = abreMDI<TfrmProvTeste>();
    auto *m = abreMDI<TfrmModo>();
    const QColor cinza = vek::ui::fromTColor(CorSomenteLeitura);
    QVERIFY(!p->edtProvisao->isReadOnly());
    QCOMPARE(corBase(p->edtProvisao), QColor(Qt::white));
    QVERIFY(p->edtFixo->isReadOnly()); // designed read-only, its field valid
    QCOMPARE(corBase(p->edtFixo), cinza);
    QVERIFY(p->edtOutraTabela->isReadOnly()); // its field is not valid in that table
    QVERIFY(!p->edtSempre->isReadOnly());

    // valProvisao is valid in 2009 only.
    frm->DefineReferencia("01234", QDate(2010, 3, 1));
    QCOMPARE(p->recargas, 2);
    QCOMPARE(m->recargas, 2);
    QVERIFY(p->edtProvisao->isReadOnly());
    QCOMPARE(corBase(p->edtProvisao), cinza);
    QVERIFY(!p->edtSempre->isReadOnly());
    QCOMPARE(corBase(p->edtSempre), QColor(Qt::white));

    // The broker: the quadro goes, its window closes; the other window reloads.
    vek::test::DialogScript script;
    script.message(MessageType::Warning, AvisoQuadro);
    QPointer<TfrmProvTeste> fechada = p;
    frm->DefineReferencia("70001", QDate(2009, 6, 1));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QTRY_VERIFY(fechada.isNull());
    QCOMPARE(m->recargas, 3);
}

void TestFormVEK::enterMovesToTheNextControl()
{
    auto *p = abreMDI<TfrmProvTeste>();
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    p->edtSempre->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), p->edtSempre);
    // The two read-only fields below it are passed over.
    QTest::keyClick(p->edtSempre, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), p->chkMarca);
    // The keypad's Enter too.
    p->edtProvisao->setFocus();
    QTest::keyClick(p->edtProvisao, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), p->edtSempre);
    // On a check box Enter is left to the control: the focus stays.
    p->chkMarca->setFocus();
    QTest::keyClick(p->chkMarca, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), p->chkMarca);
    QVERIFY(p->isVisible());
}

// Where a dialog draws a default button, Enter in its last field presses it
// as a click would (the field left first); elsewhere Enter moves on.
void TestFormVEK::enterInTheLastFieldPressesTheDefault()
{
    vek::test::DialogScript script;
    script.dialog("frmEnterPadrao", [&script](QDialog *d) {
        auto *w = static_cast<TfrmEnterPadrao *>(d);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->edtNumero->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w->edtNumero);
        QTest::keyClicks(w->edtNumero, "102");
        QTest::keyClick(w->edtNumero, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->edtValor);
        QVERIFY(w->impressos.isEmpty());

        // The last field (a box to tick is no field: Enter does not move on
        // from it). The value is left, and formatted, before the button reads it.
        QTest::keyClicks(w->edtValor, "12,5");
        QTest::keyClick(w->edtValor, Qt::Key_Return);
        QCOMPARE(w->impressos, QStringList{"12,50"});

        // A value the field refuses keeps the focus; nothing is pressed.
        w->edtValor->setFocus();
        w->edtValor->selectAll();
        QTest::keyClicks(w->edtValor, "12345678901234567");
        script.message(MessageType::Error, "O valor '12345678901234567' excede o tamanho do campo");
        QTest::keyClick(w->edtValor, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), w->edtValor);
        QCOMPARE(w->impressos.size(), 1);

        // On the box to tick, Enter presses it too.
        w->edtValor->setText("1");
        w->chkTodas->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w->chkTodas);
        QTest::keyClick(w->chkTodas, Qt::Key_Return);
        QCOMPARE(w->impressos, (QStringList{"12,50", "1,00"}));

        w->reject();
    });
    TfrmEnterPadrao janela(frm.get());
    vek::ui::execDialog(&janela);
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Without a default of its own no button is drawn as one, neither the
    // one Qt would pick nor a button the focus passed over, and Enter in the
    // last field moves on.
    vek::test::DialogScript semPadrao;
    semPadrao.dialog("frmEnterPadrao", [](QDialog *d) {
        auto *w = static_cast<TfrmEnterPadrao *>(d);
        QVERIFY(QTest::qWaitForWindowActive(w));
        const auto algumPadrao = [w] {
            return w->btnImprimir->isDefault() || w->btnSair->isDefault();
        };
        QVERIFY(!algumPadrao());
        w->btnImprimir->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), w->btnImprimir);
        w->edtValor->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), w->edtValor);
        QVERIFY(!algumPadrao());
        QTest::keyClick(w->edtValor, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->chkTodas);
        QVERIFY(w->impressos.isEmpty());
        w->reject();
    });
    TfrmEnterPadrao sem(frm.get(), false);
    vek::ui::execDialog(&sem);
    QVERIFY2(semPadrao.finished(), qPrintable(semPadrao.pending()));
}

// Tab, Shift+Tab and Enter go left to right, then down: the fields of two
// plain columns row by row, a group box whole where it stands; a window may
// name a few controls in an order of its own.
void TestFormVEK::tabInReadingOrder()
{
    auto *w = abreMDI<TfrmLeitura>();
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    auto percorre = [w](Qt::Key tecla, int vezes) {
        QStringList nomes;
        for (int i = 0; i < vezes; ++i) {
            QTest::keyClick(QApplication::focusWidget(), tecla);
            nomes << QApplication::focusWidget()->objectName();
        }
        return nomes;
    };
    w->findChild<QWidget *>("edtCNPJ")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString("edtCNPJ"));
    const QStringList leitura{"edtPortaria", "edtAtividade", "edtProcesso", "chkA", "chkB", "edtNota", "btnOk", "edtCNPJ"};
    QCOMPARE(percorre(Qt::Key_Tab, 8), leitura);
    QCOMPARE(percorre(Qt::Key_Backtab, 2), (QStringList{"btnOk", "edtNota"}));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("edtNota"));
    w->findChild<QWidget *>("edtCNPJ")->setFocus();
    QCOMPARE(percorre(Qt::Key_Return, 2), (QStringList{"edtPortaria", "edtAtividade"}));

    vek::ui::setTabSequence(w, {"edtProcesso", "edtAtividade"});
    w->findChild<QWidget *>("edtCNPJ")->setFocus();
    QCOMPARE(percorre(Qt::Key_Tab, 4), (QStringList{"edtPortaria", "edtProcesso", "edtAtividade", "chkA"}));
}

// A field the user cannot change is no Tab stop; clicked into, Tab and
// Shift+Tab leave it for the stops beside where it stands.
void TestFormVEK::tabPassesOverReadOnlyFields()
{
    auto *w = abreMDI<TfrmLeitura>();
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    auto *atividade = w->findChild<QLineEdit *>("edtAtividade");
    atividade->setReadOnly(true);
    w->findChild<QWidget *>("edtCNPJ")->setFocus();
    QStringList nomes;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        nomes << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(nomes, (QStringList{"edtPortaria", "edtProcesso", "chkA"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    atividade->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(atividade, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("edtProcesso"));
    atividade->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(atividade, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("edtPortaria"));
    // Editable again, it is a stop again.
    atividade->setReadOnly(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), atividade);
}

void TestFormVEK::sizeLock()
{
    auto *fixa = abreMDI<TfrmModo>();
    QMdiSubWindow *sub = fixa->SubJanela();
    QCOMPARE(fixa->size(), QSize(fixa->LarguraProjeto, fixa->AlturaProjeto));
    QCOMPARE(fixa->size(), QSize(200, 100));
    QCOMPARE(sub->minimumSize(), sub->maximumSize());
    const QSize antes = sub->size();
    sub->resize(antes + QSize(50, 50));
    QCOMPARE(sub->size(), antes);

    auto *livre = abreMDI<TfrmGrande>();
    livre->SubJanela()->resize(300, 200);
    QCOMPARE(livre->SubJanela()->size(), QSize(300, 200));
}

void TestFormVEK::titleIsNeverCut()
{
    const QString titulo = "Cadastro de Ouvidorias - Homologação Kervo";
    QVERIFY(LarguraMinimaTitulo(titulo) > 200);
    TfrmDialogo janela;
    janela.setWindowTitle(titulo);
    janela.show();
    QCOMPARE(janela.width(), LarguraMinimaTitulo(titulo));
    janela.resize(150, 100);
    QCOMPARE(janela.width(), LarguraMinimaTitulo(titulo));
    // A longer title set later widens the window.
    janela.setWindowTitle(titulo + " - Processos em andamento");
    QCOMPARE(janela.width(), LarguraMinimaTitulo(janela.windowTitle()));
    janela.hide();
}

void TestFormVEK::closeFailures()
{
    auto *j = abreMDI<TfrmModo>();
    j->aoFechar = [] { throw EVekError("Informe o valor antes de fechar."); };
    // An input error is shown every time the user closes; the window stays.
    for (int i = 0; i < 3; ++i) {
        vek::test::DialogScript script;
        script.message(MessageType::Error, "Informe o valor antes de fechar.");
        QTest::keyClick(j, Qt::Key_Escape, Qt::ShiftModifier); // the user's action between closes
        QVERIFY(!j->Fecha());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(j->isVisible());

    // Another failure is shown once; the second time the window goes without a message.
    j->aoFechar = [] { throw vek::DatabaseError("disk I/O error"); };
    {
        vek::test::DialogScript script;
        script.message(MessageType::Error, "disk I/O error");
        QVERIFY(!j->Fecha());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QPointer<TfrmModo> janela = j;
    vek::test::DialogScript nenhum;
    QTest::ignoreMessage(QtWarningMsg, "frmModo: closing failed again, the window is released");
    QVERIFY(j->Fecha());
    QTRY_VERIFY(janela.isNull());
    QVERIFY(FormulariosAbertos.isEmpty());
}

void TestFormVEK::closingAllWindows()
{
    auto *a = abreMDI<TfrmModo>();
    TfrmModo::Modo = "estatistica";
    QPointer<TfrmModo> estatistica = abreMDI<TfrmModo>();
    estatistica->IsTAMBRIX = true;
    QPointer<TfrmProvTeste> p = abreMDI<TfrmProvTeste>();
    QVERIFY(TFormVEK::FechaOutrosFormularios(p));
    processa();
    QCOMPARE(TFormVEK::ContaFormularios(), 2);
    Q_UNUSED(a)
    QVERIFY(TFormVEK::FechaFormularios());
    processa();
    QVERIFY(p.isNull());
    QVERIFY(!estatistica.isNull());
    QCOMPARE(TFormVEK::ContaFormularios(), 1);

    // A window that stays (its close refused) says so, and the windows after
    // it stay too, unless every window is asked.
    TfrmModo::Modo = "recusa";
    QPointer<TfrmModo> fica = abreMDI<TfrmModo>();
    fica->aoFechar = [] { throw EVekError("Informe o valor antes de fechar."); };
    QPointer<TfrmProvTeste> depois = abreMDI<TfrmProvTeste>();
    for (const auto apos : {TFormVEK::TAposUmaFicar::Para, TFormVEK::TAposUmaFicar::FechaTodas}) {
        vek::test::DialogScript script;
        script.message(MessageType::Error, "Informe o valor antes de fechar.");
        QTest::keyClick(fica, Qt::Key_Escape, Qt::ShiftModifier); // the user's action between closes
        QVERIFY(!TFormVEK::FechaOutrosFormularios(nullptr, apos));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        processa();
        QVERIFY(fica && fica->isVisible());
        QCOMPARE(depois.isNull(), apos == TFormVEK::TAposUmaFicar::FechaTodas);
    }
    fica->aoFechar = nullptr;
    QVERIFY(TFormVEK::FechaFormularios());
    processa();
    QVERIFY(fica.isNull());
}

void TestFormVEK::guardedHandlers()
{
    auto *p = abreMDI<TfrmProvTeste>();
    bool depois = false;
    vek::ui::connectGuarded(p->btnOk, &QPushButton::clicked, p, [&] {
        if (!depois)
            throw EVekError("Valor inválido.");
        throw vek::Abort();
    });
    vek::test::DialogScript script;
    script.message(MessageType::Error, "Valor inválido.");
    p->btnOk->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    depois = true;
    p->btnOk->click(); // an abort stays silent
    QVERIFY(script.shown().size() == 1);
}

void TestFormVEK::modalWindow()
{
    QRect geometria, dentro;
    vek::test::DialogScript script;
    auto fecha = [&geometria, &dentro](QDialog *d) {
        geometria = d->frameGeometry();
        dentro = d->geometry();
        d->accept();
    };
    script.dialog("frmDialogo", fecha).dialog("frmDialogo", fecha);
    {
        TfrmDialogo dialogo(frm.get());
        QCOMPARE(vek::ui::execDialog(&dialogo), int(QDialog::Accepted));
        QCOMPARE(dialogo.fechamentos, 1);
        QCOMPARE(dialogo.recargas, 1);
    }
    // The first time centred on the main window; then where it was closed,
    // remembered by where its inside was.
    QVERIFY((geometria.center() - frm->frameGeometry().center()).manhattanLength() <= 4);
    QCOMPARE(PosicoesFormularios.value("frmDialogo"), QString("%1,%2").arg(dentro.x()).arg(dentro.y()));
    const QPoint antes = geometria.topLeft();
    TfrmDialogo outro(frm.get());
    vek::ui::execDialog(&outro);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(geometria.topLeft(), antes);
    // Closed, it is hidden and still registered, no longer open to the user.
    QCOMPARE(FormulariosAbertos.size(), 1);
    QCOMPARE(TFormVEK::ContaFormularios(), 0);
}

// A dialog opens centred over the main window and wholly inside the
// screen's free area; it stays inside when it grows while shown; closed at
// another size than it opens with (a page it showed), it comes back around
// the same middle, not at the corner the larger page had.
void TestFormVEK::dialogWhollyInsideTheScreen()
{
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window in the lower right corner of the screen.
    frm->setGeometry(tela.right() - 300, tela.bottom() - 200, 300, 200);
    QCoreApplication::processEvents();
    QRect aberta, crescida;
    vek::test::DialogScript script;
    script.dialog("frmDialogo", [&](QDialog *d) {
        aberta = d->frameGeometry();
        d->resize(tela.width() / 2, tela.height() / 2);
        crescida = d->frameGeometry();
        d->accept();
    });
    TfrmDialogo dialogo(frm.get());
    dialogo.resize(400, 300);
    vek::ui::execDialog(&dialogo);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Centred over the main window it would stand out: moved just inside, frame and all.
    QCOMPARE(aberta.bottomRight(), tela.bottomRight());
    QCOMPARE(aberta.size() - QSize(400, 300), dialogo.frameGeometry().size() - dialogo.size());
    QVERIFY2(tela.contains(crescida), qPrintable(QString("%1,%2").arg(crescida.x()).arg(crescida.y())));

    // Closed at half the screen, opened again at 200x100: around the same middle.
    frm->setGeometry(tela);
    script.dialog("frmDialogo", [&](QDialog *d) {
        aberta = d->frameGeometry();
        d->accept();
    });
    TfrmDialogo outro(frm.get());
    vek::ui::execDialog(&outro);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(outro.size(), QSize(200, 100));
    QVERIFY((aberta.center() - crescida.center()).manhattanLength() <= 2);
}

QTEST_MAIN(TestFormVEK)
#include "tst_formvek.moc"
