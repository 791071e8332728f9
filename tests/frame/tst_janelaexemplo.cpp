// The example window of docs/base-window.md, written as a window unit would be,
// and tested the way that page says.

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "app/Princ.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QFormLayout>
#include <QPushButton>
#include <QtTest>

// --- the window (a header and a source file of its subsystem) ---------------------------

class TfrmNomeEmpresa : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmNomeEmpresa(QWidget *owner = nullptr);
    void DoChangeFilter() override;

    vek::data::DataSet qryEntidade;
    vek::data::DataSource dtsEntidade{&qryEntidade};
    vek::data::DBEdit *edtNome;
    QPushButton *btnGravar;

private:
    void btnGravarClick();
};

// The show procedure the menu calls.
void AbreNomeEmpresa();

TfrmNomeEmpresa::TfrmNomeEmpresa(QWidget *owner) : TFormVEKMDI(owner)
{
    setObjectName("frmNomeEmpresa"); // the name its position is remembered by
    setWindowTitle("Nome da empresa");
    QuadroBase = 139; // where quadro 139 is not valid the window warns and closes
    qryEntidade.setConnection(ConexaoBase);
    qryEntidade.setSql("SELECT entCodigo, mrfMesAno, ENTNOME FROM Entidades "
                       "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno");

    edtNome = new vek::data::DBEdit(this);
    edtNome->setObjectName("edtNome");
    edtNome->setDataSource(&dtsEntidade);
    edtNome->setDataField("ENTNOME");
    btnGravar = new QPushButton("&Gravar", this);
    btnGravar->setObjectName("btnGravar");
    auto *layout = new QFormLayout(this);
    layout->addRow("Nome:", edtNome);
    layout->addRow(btnGravar);
    resize(420, 90); // the design size; without AllowResize the user cannot change it

    vek::ui::connectGuarded(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
}

void TfrmNomeEmpresa::DoChangeFilter()
{
    qryEntidade.close();
    DefineParametro(qryEntidade, "entCodigo", EmpresaAtual, vek::FieldType::String);
    DefineParametro(qryEntidade, "mrfMesAno", MesAnoAtual, vek::FieldType::Date);
    qryEntidade.open();
}

void TfrmNomeEmpresa::btnGravarClick()
{
    qryEntidade.updateRecord(); // the text still in the edit
    if (qryEntidade.fieldByName("ENTNOME").asString().trimmed().isEmpty()) {
        edtNome->setFocus();
        throw EVekError("Informe o nome da empresa.");
    }
    qryEntidade.checkBrowseMode();
}

void AbreNomeEmpresa()
{
    TfrmNomeEmpresa *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}

// --- its test ------------------------------------------------------------------------------

class TestJanelaExemplo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void editsAndSavesTheName();
    void notValidForTheBroker();

private:
    TfrmNomeEmpresa *janela();
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestJanelaExemplo::init()
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            // The company, and the catalogue row that makes ENTNOME editable.
            db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES "
                    "('01234', '2009-06-01', 'Seguradora Antiga'), ('70001', '2009-06-01', 'Corretora Austral');"
                    "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpReqVg) VALUES "
                    "(9001, 'ENTNOME', 'Entidades', 139, 0);");
        },
        "01234", QDate(2009, 6, 1));
}

void TestJanelaExemplo::cleanup()
{
    fx.reset(); // the main window first: it closes and deletes its windows
}

TfrmNomeEmpresa *TestJanelaExemplo::janela()
{
    return fx->principal().findChild<TfrmNomeEmpresa *>("frmNomeEmpresa");
}

void TestJanelaExemplo::editsAndSavesTheName()
{
    AbreNomeEmpresa();
    TfrmNomeEmpresa *frm = janela();
    QVERIFY(frm);
    QCOMPARE(frm->edtNome->text(), QString("Seguradora Antiga"));
    QVERIFY(!frm->edtNome->isReadOnly());

    frm->edtNome->selectAll();
    QTest::keyClicks(frm->edtNome, "Seguradora Nova");
    frm->btnGravar->click();
    QCOMPARE(fx->db().connection().scalar("SELECT ENTNOME FROM Entidades WHERE entCodigo = '01234'").toString(),
             QString("Seguradora Nova"));

    // An empty name: the error box, nothing saved.
    vek::test::DialogScript script;
    script.message(vek::ui::MessageType::Error, "Informe o nome da empresa.");
    frm->edtNome->clear();
    QTest::keyClick(frm->edtNome, Qt::Key_Space);
    frm->btnGravar->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT ENTNOME FROM Entidades WHERE entCodigo = '01234'").toString(),
             QString("Seguradora Nova"));

    // Asked again, the open window comes to the front.
    AbreNomeEmpresa();
    QCOMPARE(TFormVEK::ContaFormularios(), 1);
}

void TestJanelaExemplo::notValidForTheBroker()
{
    fx->db().exec("DELETE FROM QuadrosMercado WHERE QUAID = 139 AND MERCODIGO = 8");
    fx->principal().DefineReferencia("70001", QDate(2009, 6, 1));
    vek::test::DialogScript script;
    script.message(vek::ui::MessageType::Warning, "Este quadro se encontra fora do período de vigência");
    AbreNomeEmpresa();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QTRY_VERIFY(!janela());
}

QTEST_MAIN(TestJanelaExemplo)
#include "tst_janelaexemplo.moc"
