#pragma once

// What the line detail windows (bonds, shares, ...) build alike: their
// read-only lookup lists, lookup boxes and description boxes, the lookup of a
// member row by window class, the detail class a master page opens and the
// base window that reads and writes the line and reopens the asset-type list.

#include "frame/FormVEK.h"
#include "frame/NovoModelCadDetalhe.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"

#include <QScopeGuard>
#include <QString>
#include <span>

class QLineEdit;
class QObject;
class TKERVODBDateEdit;
class QWidget;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}

// A read-only list on the working database, named nome, and its source.
vek::data::DataSource *ListaDetalheBens(QObject *dono, const char *nome, const QString &sql);
// A lookup box on campo of fonte, listing chave and the fields of mostra; a
// drop-down at least largura wide (0: as it comes).
vek::data::DBLookupComboBox *LookupDetalheBens(QWidget *pai, const char *nome, vek::data::DataSource *fonte,
                                               const char *campo, vek::data::DataSource *lista, const char *chave,
                                               const char *mostra, int largura = 270);
// A grey box that shows a name beside a code, from its first letter; the Tab key skips it.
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

// The base of the asset line windows: a column of the line, read or written,
// and the window's list of asset types, reopened on a group and the month.
class TFrmDetalheLinhaBens : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TFrmDetalheLinhaBens(QWidget *owner = nullptr);

protected:
    // A column of the line; Null without a line or without that column.
    QVariant Linha(const char *campo) const;
    void Grava(const char *campo, const QVariant &valor);

    // The list AbreBens reopens; porGrupo: its SQL takes :Grupo.
    void DefineListaBens(vek::data::DataSet *lista, bool porGrupo);
    // Reopens the list on the group and the current month, standing on the
    // line's type (or its first row), then calls ListaBensReaberta.
    void AbreBens(const QString &grupo);
    virtual void ListaBensReaberta() {}
    // The list's current type is a fund quota.
    bool ListaFundo() const;

    // A row of the window: the line's valuation, shown and never typed.
    vek::data::DBEdit *AdicionaAvaliacao(const char *nome, const QString &rotulo);
    // A row of the window: the box "Datas" with the issue, purchase and
    // maturity dates, named txtDataEmissao<sufixo>, txtDataCompra<sufixo> and
    // txtDataVencimento<sufixo>; checked on leaving.
    struct TDatasLinha {
        TKERVODBDateEdit *Emissao, *Compra, *Vencimento;
    };
    TDatasLinha AdicionaDatas(const char *sufixo);

private:
    vek::data::DataSet *listaBens_ = nullptr;
    bool porGrupo_ = true;
};
