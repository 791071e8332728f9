/*
 * Creates and wires the controls that dialogs have in common, giving each new object a parent or
 * owner so that Qt releases it. Disposicao builds on LinhaBotoes, whose row has no parent until
 * the caller adds it to a layout. HabilitaComAlteracoes is the one function with lasting
 * behaviour: it connects datasets and edits to a check that sets the button's state again at every
 * change.
 */
#include "frame/Controles.h"

#include "frame/Global.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace controles {

// ConexaoBase is dereferenced here, so it must be set before the call. The dataset is only created
// and configured, not opened.
vek::data::DataSet *Lista(QObject *dono, const QString &sql, const char *nome)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, dono);
    d->setObjectName(QLatin1String(nome));
    d->setReadOnly(true);
    return d;
}

vek::data::DBLookupComboBox *Escolha(QWidget *pai, const char *nome, vek::data::DataSource *lista,
                                     const QString &chave, const QString &mostra)
{
    auto *c = new vek::data::DBLookupComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setList(lista, chave, mostra);
    return c;
}

void HabilitaComAlteracoes(QAbstractButton *botao, std::initializer_list<vek::data::DataSet *> dados, QWidget *pagina)
{
    // Guarded pointers are copied into the lambda, so a dataset or page destroyed before the
    // button is skipped.
    QList<QPointer<vek::data::DataSet>> conjuntos;
    for (vek::data::DataSet *d : dados)
        conjuntos << d;
    const QPointer<QWidget> onde(pagina);
    const auto atualiza = [botao, conjuntos, onde] {
        bool alterado = false;
        for (const QPointer<vek::data::DataSet> &d : conjuntos)
            alterado = alterado || (d && d->isEditing() && d->isModified());
        // The edits are searched for at each check. An edit counts only with its modified flag
        // set, which typing does and setText clears, so text loaded by code does not enable the
        // button.
        if (onde)
            for (const QLineEdit *e : onde->findChildren<QLineEdit *>())
                alterado = alterado || (e->isModified() && !e->isReadOnly());
        botao->setEnabled(alterado);
    };
    // The button is the context of each connection, so they all end when it is destroyed.
    for (vek::data::DataSet *d : dados) {
        QObject::connect(d, &vek::data::DataSet::stateChanged, botao, atualiza);
        QObject::connect(d, &vek::data::DataSet::recordChanged, botao, atualiza);
        QObject::connect(d, &vek::data::DataSet::dataSetChanged, botao, atualiza);
    }
    // Only edits already on the page are connected, so call this after the page is built; pagina
    // must not be null.
    for (QLineEdit *e : pagina->findChildren<QLineEdit *>())
        QObject::connect(e, &QLineEdit::textChanged, botao, atualiza);
    atualiza();
}

QGroupBox *Moldura(QWidget *pai, const QString &titulo, QWidget *dentro)
{
    // Adding the widget to the box's layout also makes the box its parent.
    auto *m = new QGroupBox(titulo, pai);
    (new QVBoxLayout(m))->addWidget(dentro);
    return m;
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica, bool padrao)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setDefault(padrao);
    return b;
}

QHBoxLayout *LinhaBotoes(std::initializer_list<QWidget *> esquerda, std::initializer_list<QWidget *> direita)
{
    auto *linha = new QHBoxLayout;
    for (QWidget *b : esquerda)
        linha->addWidget(b);
    // The stretch takes the spare width; with an empty left group it pushes the buttons to the
    // right edge.
    linha->addStretch();
    for (QWidget *b : direita)
        linha->addWidget(b);
    return linha;
}

QFormLayout *Disposicao(QWidget *janela, std::initializer_list<QWidget *> botoes)
{
    // The layout is installed on the window itself, which must not have one yet.
    auto *layout = new QVBoxLayout(janela);
    auto *campos = new QFormLayout;
    layout->addLayout(campos);
    layout->addLayout(LinhaBotoes({}, botoes));
    return campos;
}

} // namespace controles
