#pragma once

// What the line detail windows (bonds, shares, ...) build alike: their
// read-only lookup lists, lookup boxes and description boxes, the lookup of a
// member row by window class and the detail class a master page opens.

#include "frame/FormVEK.h"
#include "frame/NovoModelCadDetalhe.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"

#include <QScopeGuard>
#include <QString>
#include <span>

class QLineEdit;
class QObject;
class QWidget;

namespace vek::data {
class DBLookupComboBox;
class DataSource;
}

// A read-only list on the working database, named nome, and its source.
vek::data::DataSource *ListaDetalheBens(QObject *dono, const char *nome, const QString &sql);
// A lookup box on campo of fonte, listing chave and the fields of mostra; a
// drop-down at least largura wide (0: as it comes).
vek::data::DBLookupComboBox *LookupDetalheBens(QWidget *pai, const char *nome, vek::data::DataSource *fonte,
                                               const char *campo, vek::data::DataSource *lista, const char *chave,
                                               const char *mostra, int largura = 270);
// A grey box that shows a name beside a code; the Tab key skips it.
QLineEdit *DescricaoDetalheBens(QWidget *pai, const char *nome, const QString &dica);

// The row of a member table whose Classe is classe; throws with the kind's name when there is none.
template <class Membro>
const Membro &MembroPorClasse(std::span<const Membro> membros, const QString &classe, const char *especie)
{
    for (const Membro &m : membros)
        if (classe.compare(QLatin1String(m.Classe), Qt::CaseInsensitive) == 0)
            return m;
    throw EVek(QStringLiteral("Janela de %1 desconhecida: %2.").arg(QString::fromUtf8(especie), classe));
}

// The detail class that opens a Janela of the member, keyed by its class name.
template <class Janela, class Membro>
TClasseDetalhe ClasseDetalheBens(const Membro *membro)
{
    return [membro](TfrmNovoModelCadDetalhe *&instancia) -> TfrmNovoModelCadDetalhe * {
        formvek_Ampulheta(true);
        const auto apaga = qScopeGuard([] { formvek_Ampulheta(false); });
        auto *janela = new Janela(*membro, DonoFormularios());
        formvek_DefineChave(janela, QLatin1String(membro->Classe));
        janela->ConcluiCriacao();
        instancia = janela;
        return janela;
    };
}
