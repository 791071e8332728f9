#pragma once

// What the detail windows of the registration lists share on top of the
// detail model window: their look-up lists, the new sequence key of an insert
// and the refusal of a post by a failed check. A window closes once its row
// is stored.

#include "frame/NovoModelCadDetalhe.h"
#include "registry/ChavesCadastrais.h"
#include "registry/RegrasDetalhesCadastro.h"

#include <QList>

class QComboBox;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmDetalheCadastral : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmDetalheCadastral(QWidget *owner = nullptr);

protected:
    // A read-only look-up list on the main connection, closed with the window.
    vek::data::DataSet *Lista(const QString &sql);
    vek::data::DataSource *Fonte(vek::data::DataSet *lista);
    // A look-up box in a new row of the fields, bound to the column.
    vek::data::DBLookupComboBox *CaixaLista(const QString &nome, const QString &rotulo, const QString &campo,
                                            vek::data::DataSource *lista, const QString &chave,
                                            const QString &exibe);
    // A drop-down shows every row of a short list: at most `ate` rows.
    static void AjustaLinhas(QComboBox *caixa, int linhas, int ate);

    // The new key of an insert and the row's company and month.
    void NovaChave(TSequenciaCadastral lista, const QString &campo);

    // Refuses the post: the named control takes the focus and the message is
    // shown in an error box.
    [[noreturn]] void Recusa(const TFalhaCadastro &falha);
    // Frees an input (white) or locks it (grey); a locked edit is also
    // read-only, so that it stays grey when the window marks its edits.
    static void Habilita(QWidget *controle, bool habilita);

    void FormClose(AcaoFechamento &Acao) override;

private:
    QList<vek::data::DataSet *> listas_;
};
