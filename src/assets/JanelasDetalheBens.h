#pragma once

// What the line detail windows of every kind build alike: the window of a
// member row (a window class J constructed from its row, keyed by the row's
// class name), the row of a class name, a read-only list of the window and
// the read-only edit beside a combo that shows the name of its code.

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/NovoModelCadDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QLineEdit>
#include <span>

// The row of a window class in a member table; throws when there is none.
template <class M>
const M &MembroDaClasse(std::span<const M> membros, const QString &classe)
{
    for (const M &m : membros)
        if (classe.compare(QLatin1String(m.Classe), Qt::CaseInsensitive) == 0)
            return m;
    throw EVek(QStringLiteral("Janela de detalhe desconhecida: %1.").arg(classe));
}

// The detail class of a member row: a window J built with the row.
template <class J, class M>
TClasseDetalhe ClasseDetalheMembro(const M &membro)
{
    const M *m = &membro;
    return [m](TfrmNovoModelCadDetalhe *&instancia) -> TfrmNovoModelCadDetalhe * {
        const AmpulhetaEscopo ampulheta;
        auto *janela = new J(*m, DonoFormularios());
        formvek_DefineChave(janela, QLatin1String(m->Classe));
        janela->ConcluiCriacao();
        instancia = janela;
        return janela;
    };
}

// A read-only list of the window over the working database, and its source.
inline vek::data::DataSource *ListaDetalheBens(QObject *dono, const char *nome, const QString &sql)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, dono);
    d->setObjectName(QLatin1String(nome));
    d->setReadOnly(true);
    return new vek::data::DataSource(d, dono);
}

// The read-only edit that shows a name; the focus passes it by.
inline QLineEdit *NomeDetalheBens(QWidget *pai, const char *nome, const QString &dica)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setToolTip(dica);
    return e;
}
