// Buttons that delete stored values: the focus never lands on one by itself
// (the window shown or active again, the focused control disabled, Enter
// moving on), while the mouse and Tab still reach it.

#include "app/Princ.h"
#include "frame/BotaoExclusao.h"
#include "frame/FormVEK.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The delete button above two fields, then "Validar": the button first in
// the window's reading order, as windows of a quadro often have it.
class TfrmComApagar : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmComApagar(QWidget *owner = nullptr) : TFormVEKMDI(owner)
    {
        setObjectName("frmComApagar");
        setWindowTitle("Janela com Apagar");
        auto *layout = new QVBoxLayout(this);
        btnApagar = new QPushButton("Apagar", this);
        btnApagar->setObjectName("btnApagar");
        MarcaBotaoExclusao(btnApagar);
        edtUm = new QLineEdit(this);
        edtUm->setObjectName("edtUm");
        edtDois = new QLineEdit(this);
        edtDois->setObjectName("edtDois");
        btnValidar = new QPushButton("Validar", this);
        btnValidar->setObjectName("btnValidar");
        for (QWidget *w : {static_cast<QWidget *>(btnApagar), static_cast<QWidget *>(edtUm),
                           static_cast<QWidget *>(edtDois), static_cast<QWidget *>(btnValidar)})
            layout->addWidget(w);
        resize(300, 200);
    }
    QPushButton *btnApagar, *btnValidar;
    QLineEdit *edtUm, *edtDois;
};

class TfrmOutra : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmOutra(QWidget *owner = nullptr) : TFormVEKMDI(owner)
    {
        setObjectName("frmOutra");
        setWindowTitle("Outra");
        (new QVBoxLayout(this))->addWidget(new QLineEdit(this));
        resize(200, 100);
    }
};

QWidget *foco()
{
    return QApplication::focusWidget();
}

} // namespace

class TestBotaoExclusao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void focoNuncaCaiNoBotaoPorSi();
    void usuarioAindaChegaAoBotao();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TfrmComApagar *abre()
    {
        TfrmComApagar *frm = nullptr;
        AbreFormulario(frm);
        MostraMDI(frm);
        QApplication::setActiveWindow(&fx->principal());
        (void)QTest::qWaitForWindowActive(&fx->principal()); // a wait only: its result is not needed here
        QCoreApplication::processEvents();
        return frm;
    }
};

void TestBotaoExclusao::init()
{
    fx = std::make_unique<vek::test::MainWindowFixture>([](vek::test::TestDb &) {}, "01234", QDate(2009, 6, 1));
    fx->principal().show();
}

void TestBotaoExclusao::cleanup()
{
    fx.reset();
}

void TestBotaoExclusao::focoNuncaCaiNoBotaoPorSi()
{
    TfrmComApagar *frm = abre();
    // Shown: the first field, though the button comes first in the window.
    frm->btnApagar->setFocus(Qt::OtherFocusReason);
    QCOMPARE(foco(), frm->edtUm);

    // Enter in the field before it passes over it.
    frm->edtUm->setFocus(Qt::TabFocusReason);
    QTest::keyClick(frm->edtUm, Qt::Key_Return);
    QCOMPARE(foco(), frm->edtDois);

    // The focused control disabled: the focus does not move onto the button.
    frm->edtUm->setFocus(Qt::TabFocusReason);
    frm->edtUm->setEnabled(false);
    QVERIFY(foco() != frm->btnApagar);
    frm->edtUm->setEnabled(true);

    // Another window in front, then this one again: the focus goes back to
    // where it was, also when the button was the last one clicked.
    frm->edtDois->setFocus(Qt::MouseFocusReason);
    frm->btnApagar->setFocus(Qt::MouseFocusReason);
    QCOMPARE(foco(), frm->btnApagar);
    TfrmOutra *outra = nullptr;
    AbreFormulario(outra);
    MostraMDI(outra);
    QCoreApplication::processEvents();
    QVERIFY(outra->isAncestorOf(foco()));
    outra->Fecha();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fx->principal().AreaDocumentos()->activeSubWindow(), frm->SubJanela());
    QCOMPARE(foco(), frm->edtDois);
}

void TestBotaoExclusao::usuarioAindaChegaAoBotao()
{
    TfrmComApagar *frm = abre();
    // Tab goes in reading order: the button, above the fields, comes first.
    frm->edtUm->setFocus(Qt::TabFocusReason);
    QTest::keyClick(frm->edtUm, Qt::Key_Backtab);
    QCOMPARE(foco(), frm->btnApagar);
    QTest::keyClick(frm->btnApagar, Qt::Key_Tab);
    QCOMPARE(foco(), frm->edtUm);
    QTest::keyClick(frm->edtUm, Qt::Key_Backtab);
    QCOMPARE(foco(), frm->btnApagar);
    QTest::mouseClick(frm->btnValidar, Qt::LeftButton);
    QTest::mouseClick(frm->btnApagar, Qt::LeftButton);
    QCOMPARE(foco(), frm->btnApagar);
}

QTEST_MAIN(TestBotaoExclusao)
#include "tst_botaoexclusao.moc"
