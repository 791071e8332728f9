#pragma once

// Small builders the plan registers' windows share: a read-only look-up list
// over the database, a control bound to a field, and a look-up combo.

#include "frame/Global.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QString>
#include <QTabWidget>

namespace controlesplanos {

inline vek::data::DataSource *Lista(QObject *dono, const QString &sql)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, dono);
    d->setReadOnly(true);
    return new vek::data::DataSource(d, dono);
}

template <class C>
C *Controle(QWidget *pai, const char *nome, vek::data::DataSource *fonte, const char *campo)
{
    return vek::data::createBound<C>(pai, QLatin1String(nome), fonte, QLatin1String(campo));
}

inline vek::data::DBLookupComboBox *Lookup(QWidget *pai, const char *nome, vek::data::DataSource *fonte,
                                           const char *campo, vek::data::DataSource *lista, const char *chave,
                                           const char *mostra)
{
    auto *c = Controle<vek::data::DBLookupComboBox>(pai, nome, fonte, campo);
    c->setList(lista, QLatin1String(chave), QLatin1String(mostra));
    return c;
}

// A page of a notebook, named and captioned.
inline QWidget *Pagina(QTabWidget *abas, const char *nome, const QString &titulo)
{
    auto *p = new QWidget(abas);
    p->setObjectName(QLatin1String(nome));
    abas->addTab(p, titulo);
    return p;
}

} // namespace controlesplanos
