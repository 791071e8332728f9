/*
 * Gives the detail windows their common working parts: read-only lists that feed look-up boxes,
 * the key of a new row and the refusal of a failed check. A list passes from Lista through Fonte
 * into CaixaLista, and Lista also records it in listas_, which FormClose walks to close each one
 * before the base class handles the closing.
 */
#include "registry/DetalheCadastral.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"

#include <QLineEdit>

TfrmDetalheCadastral::TfrmDetalheCadastral(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    FechaAoGravar = true;
}

vek::data::DataSet *TfrmDetalheCadastral::Lista(const QString &sql)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, this);
    d->setReadOnly(true);
    listas_ << d;
    return d;
}

vek::data::DataSource *TfrmDetalheCadastral::Fonte(vek::data::DataSet *lista)
{
    return new vek::data::DataSource(lista, this);
}

vek::data::DBLookupComboBox *TfrmDetalheCadastral::CaixaLista(const QString &nome, const QString &rotulo,
                                                               const QString &campo, vek::data::DataSource *lista,
                                                               const QString &chave, const QString &exibe)
{
    auto *c = AdicionaCampo<vek::data::DBLookupComboBox>(nome, rotulo, campo);
    c->setListSource(lista);
    c->setKeyField(chave);
    c->setListField(exibe);
    return c;
}

void TfrmDetalheCadastral::AjustaLinhas(QComboBox *caixa, int linhas, int ate)
{
    // An empty list, or one longer than ate, leaves the box's own limit: with ate at 20, 12 rows
    // show 12 and 25 rows change nothing.
    if (linhas > 0 && linhas <= ate)
        caixa->setMaxVisibleItems(linhas);
}

void TfrmDetalheCadastral::NovaChave(TSequenciaCadastral lista, const QString &campo)
{
    vek::data::DataSet &d = *Dados();
    // The number is drawn for the same company and month that are stored in the row below, so the
    // three must stay in step.
    d.fieldByName(campo).setValue(NovaSequencia(*d.connection(), lista, EmpresaAtual, MesAnoAtual));
    d.fieldByName(QStringLiteral("ENTCODIGO")).setValue(EmpresaAtual);
    d.fieldByName(QStringLiteral("MRFMESANO")).setValue(MesAnoAtual);
}

void TfrmDetalheCadastral::Recusa(const TFalhaCadastro &falha)
{
    // The focus has to move before the throw ends the method; a name that matches no child widget
    // still raises the message.
    if (!falha.Controle.isEmpty())
        if (auto *c = findChild<QWidget *>(falha.Controle))
            c->setFocus();
    throw EVekError(falha.Mensagem);
}

void TfrmDetalheCadastral::Habilita(QWidget *controle, bool habilita)
{
    controle->setEnabled(habilita);
    if (auto *e = qobject_cast<QLineEdit *>(controle))
        e->setReadOnly(!habilita);
    AplicaCorEdicao(controle, habilita);
}

void TfrmDetalheCadastral::FormClose(AcaoFechamento &Acao)
{
    for (vek::data::DataSet *d : listas_)
        d->close();
    TfrmNovoModelCadDetalhe::FormClose(Acao);
}
