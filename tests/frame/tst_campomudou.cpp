// The detail window's "field changed" hook: a change to a field of the
// window's record reaches CampoMudou with that field, a move to another record
// with none; a window that does not take the hook changes nothing.

#include "frame/NovoModelCadDetalhe.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QtTest>

namespace {

// A detail window that writes down what reached its hook: the field's name, "*" for the whole record.
class TfrmCampos : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    QStringList Mudancas;
    vek::data::Field *Ultimo = nullptr;

protected:
    void CampoMudou(vek::data::Field *campo) override
    {
        Ultimo = campo;
        Mudancas << (campo ? campo->fieldName() : QStringLiteral("*"));
    }
};

// Two records of (codigo, nome) in memory.
void Preenche(vek::data::DataSet &d)
{
    d.addField(QStringLiteral("codigo"), vek::FieldType::Integer);
    d.addField(QStringLiteral("nome"), vek::FieldType::String, 20);
    d.createDataSet();
    for (const auto &[codigo, nome] : {std::pair{1, "Um"}, std::pair{2, "Dois"}}) {
        d.append();
        d.fieldByName(QStringLiteral("codigo")).setValue(codigo);
        d.fieldByName(QStringLiteral("nome")).setValue(QString::fromLatin1(nome));
        d.post();
    }
    d.first();
}

} // namespace

class TestCampoMudou : public QObject {
    Q_OBJECT
private slots:
    void campoMudadoChegaAoGancho();
};

void TestCampoMudou::campoMudadoChegaAoGancho()
{
    vek::data::DataSet d;
    Preenche(d);
    TfrmCampos janela;
    janela.DataSource1->setDataSet(&d);
    QVERIFY(janela.Mudancas.isEmpty());

    d.edit();
    d.fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Uno"));
    QCOMPARE(janela.Mudancas, QStringList{QStringLiteral("nome")});
    QCOMPARE(janela.Ultimo, &d.fieldByName(QStringLiteral("nome")));
    d.post();

    janela.Mudancas.clear();
    d.next();
    QVERIFY(!janela.Mudancas.isEmpty());
    QCOMPARE(janela.Mudancas.last(), QStringLiteral("*"));
    QCOMPARE(janela.Ultimo, nullptr);

    // Once the window lets go of the dataset, its changes no longer reach it.
    janela.DataSource1->setDataSet(nullptr);
    janela.Mudancas.clear();
    d.edit();
    d.fieldByName(QStringLiteral("codigo")).setValue(7);
    QVERIFY(janela.Mudancas.isEmpty());

    // A window without the hook takes the change and shows the new value.
    TfrmNovoModelCadDetalhe simples;
    simples.DataSource1->setDataSet(&d);
    d.fieldByName(QStringLiteral("codigo")).setValue(8);
    QCOMPARE(d.fieldByName(QStringLiteral("codigo")).asInteger(), 8);
}

QTEST_MAIN(TestCampoMudou)
#include "tst_campomudou.moc"
