// The foot of the three data-driven questionnaire windows, opened from the
// menu on the sample company: whichever buttons a question shows, none cuts
// its caption or covers another, and the question's number stands whole.

#include "app/Princ.h"
#include "frame/Global.h"
#include "questionnaires/FormQuestoesInformatica.h"
#include "questionnaires/FormQuestoesR.h"
#include "questionnaires/Questoes.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "JanelasQuestionario.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using janelas_questionario::Filho;

namespace {

// Every shown button of the window's foot and the question's number, checked as they stand.
void ConfereRodape(QDialog *d, const QString &onde)
{
    QList<QPushButton *> botoes;
    for (QPushButton *b : d->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(d))
            botoes << b;
    QVERIFY2(!botoes.isEmpty(), qPrintable(onde));
    for (QPushButton *b : botoes) {
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(onde + ": " + b->text()));
        QVERIFY2(d->rect().contains(b->geometry()), qPrintable(onde + ": " + b->text()));
        for (QPushButton *outro : botoes)
            QVERIFY2(b == outro || !b->geometry().intersects(outro->geometry()),
                     qPrintable(onde + ": " + b->text() + " / " + outro->text()));
    }
    auto *numero = Filho<QLabel>(d, "lblQuestao");
    QVERIFY2(numero->width() >= numero->sizeHint().width(), qPrintable(onde + ": " + numero->text()));
    QVERIFY2(numero->parentWidget()->rect().contains(numero->geometry()), qPrintable(onde + ": " + numero->text()));
}

// Goes through every question; an unanswered yes/no question is answered "Sim",
// which builds its detail and the buttons that go with it.
template <class Janela>
void PercorreQuestoes(QDialog *d)
{
    auto *f = static_cast<Janela *>(d);
    for (int i = 0; i < int(f->Questoes().size()); ++i) {
        f->VaiParaQuestao(i);
        const QString onde = QStringLiteral("question %1").arg(f->Questoes()[size_t(i)].QstId);
        ConfereRodape(d, onde);
        auto *sim = Filho<QRadioButton>(d, "rbtSim");
        if (sim && sim->isVisible() && !sim->isChecked()) {
            sim->click();
            ConfereRodape(d, onde + " after Sim");
        }
    }
    d->close();
}

} // namespace

class TestRodapeQuestoes : public QObject {
    Q_OBJECT
private slots:
    void botoesInteiros_data();
    void botoesInteiros();
};

void TestRodapeQuestoes::botoesInteiros_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("janela");
    QTest::newRow("quarterly") << QDate(2010, 2, 1) << "QuestionrioTrimestral2" << "formQuestoes";
    QTest::newRow("risks") << QDate(2010, 1, 1) << "QuestionriodeRiscos3" << "formQuestoesR";
    QTest::newRow("information technology") << QDate(2009, 12, 1) << "QuestionriodeInformtica1"
                                            << "formQuestoesInformatica";
}

void TestRodapeQuestoes::botoesInteiros()
{
    QFETCH(QDate, mes);
    QFETCH(QString, comando);
    QFETCH(QString, janela);
    auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), mes);
    vek::test::DialogScript script;
    script.dialog(janela, [&janela](QDialog *d) {
        if (janela == QLatin1String("formQuestoes"))
            PercorreQuestoes<TformQuestoes>(d);
        else if (janela == QLatin1String("formQuestoesR"))
            PercorreQuestoes<TformQuestoesR>(d);
        else
            PercorreQuestoes<TformQuestoesInformatica>(d);
    });
    fx->principal().ExecutaComando(comando);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

QTEST_MAIN(TestRodapeQuestoes)
#include "tst_rodapequestoes.moc"
