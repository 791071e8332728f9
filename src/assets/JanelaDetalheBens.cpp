#include "assets/JanelaDetalheBens.h"

#include "frame/Global.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QAbstractItemView>
#include <QLineEdit>

vek::data::DataSource *ListaDetalheBens(QObject *dono, const char *nome, const QString &sql)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, dono);
    d->setObjectName(QLatin1String(nome));
    d->setReadOnly(true);
    return new vek::data::DataSource(d, dono);
}

vek::data::DBLookupComboBox *LookupDetalheBens(QWidget *pai, const char *nome, vek::data::DataSource *fonte,
                                               const char *campo, vek::data::DataSource *lista, const char *chave,
                                               const char *mostra, int largura)
{
    auto *c = vek::data::createBound<vek::data::DBLookupComboBox>(pai, QLatin1String(nome), fonte,
                                                                 QLatin1String(campo));
    c->setList(lista, QLatin1String(chave), QLatin1String(mostra));
    if (largura > 0)
        c->view()->setMinimumWidth(largura);
    return c;
}

QLineEdit *DescricaoDetalheBens(QWidget *pai, const char *nome, const QString &dica)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setToolTip(dica);
    return e;
}
