#pragma once

// What the line detail windows (bonds, shares, ...) build alike: their
// read-only lookup lists, lookup boxes and description boxes, the lookup of a
// member row by window class, the detail class a master page opens and the
// base window with the line's lookup rows.

#include "frame/FormVEK.h"
#include "assets/DetalheBens.h"
#include "frame/NovoModelCadDetalhe.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"

#include <QScopeGuard>
#include <QString>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QObject;
class TKERVODBDateEdit;
class QWidget;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;
class DataSource;
class Field;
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

// What every row of a kind of line window holds.
struct TMembroLinhaBens {
    const char *Classe;  // the window's class: its key, and its object name without the "T"
    const char *Mestre;  // the master whose page opens it, a row of MembrosBens()
    const char *Legenda; // the window's caption
    int Quadro;          // QuadroBase and ValidaQuadros
};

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

// The base of the asset line windows: a column of the line, read or written;
// the lookup rows of the line (asset type, group, trading and marking type,
// each with its description beside it) and their lists, reopened and closed
// here; the valuation row and the dates box. A window creates the rows it
// has (Cria...), lays them out and takes the hooks of the asset type row; the
// base shows the descriptions when the line changes (CampoMudou), gives the
// stored line's bmvID and closes every list it created when the window closes.
class TFrmDetalheLinhaBens : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    // The window of class classe (its object name without the "T"), its
    // caption and quadro; it closes once its line is stored.
    TFrmDetalheLinhaBens(const char *classe, const QString &legenda, int quadro, QWidget *owner);
    TFrmDetalheLinhaBens(const TMembroLinhaBens &membro, QWidget *owner)
        : TFrmDetalheLinhaBens(membro.Classe, QString::fromUtf8(membro.Legenda), membro.Quadro, owner)
    {
    }

    // A box on a column of the line with the name of its choice beside it.
    struct TEscolha {
        vek::data::DBLookupComboBox *Caixa;
        QLineEdit *Nome;
    };
    // The lookup rows, as a test drives and reads them (nulls: the window has none).
    TEscolha EscolhaBem() const { return {cmbBem, txtBem}; }
    TEscolha EscolhaGrupo() const { return {cmbGrupo, txtGrupo}; }
    TEscolha EscolhaNegociacao() const { return {DlCbNegociacao, edtnegociacao}; }
    TEscolha EscolhaMarcacao() const { return {DlCbMarcacao, edtmarcacao}; }

protected:
    // --- the lookup rows (nullptr: the window has none)
    vek::data::DBLookupComboBox *cmbBem = nullptr, *cmbGrupo = nullptr, *DlCbNegociacao = nullptr,
                                *DlCbMarcacao = nullptr;
    QLineEdit *txtBem = nullptr, *txtGrupo = nullptr, *edtnegociacao = nullptr, *edtmarcacao = nullptr;
    vek::data::DataSet *sqlBem = nullptr, *SqlGrupos = nullptr, *QryNegociacao = nullptr, *qrymarcacao = nullptr;

    // A column of the line; Null without a line or without that column.
    QVariant Linha(const char *campo) const;
    void Grava(const char *campo, const QVariant &valor);

    // True on the first showing over a line (FormShow before the line is set shows nothing).
    bool PrimeiraExibicao();
    bool Mostrada() const { return mostrada_; }
    // Every row shown again (CampoMudou(nullptr)) when the window is pointed at another dataset.
    void MostraAoTrocarDados();
    // Whether a change of the text of these edits reports a number it cannot
    // work out: not while the user types in one of them (the edit's own check
    // on leaving does), nor while the window shows its line (the texts it
    // writes then are the stored values, no change of the user's: a
    // valuation it cannot work out from them leaves the line as stored).
    bool ErroAoMudar(std::initializer_list<const QWidget *> edicoes) const;
    // Stores the valuation of quantity times unit price (AvaliacaoNoCampo).
    // One wider than its field is never stored: the line keeps its valuation
    // and the refusal is thrown, or, while the user still types in one of
    // edicoes, kept for when he leaves it (ConfereAvaliacao). False when not stored.
    bool GravaAvaliacao(double quantidade, double unitario, std::initializer_list<const QWidget *> edicoes);
    // When the user leaves a quantity or price edit, and before a post: a
    // valuation the field cannot hold is refused with its message. avalia is
    // the window's own valuation (its numbers read from its edits).
    void ConfereAvaliacao(QLineEdit *edicao, const std::function<void()> &avalia);
    // Puts the focus on the control a check names and throws its message.
    [[noreturn]] void Recusa(const TFalhaLinha &falha);

    // A read-only list of the window, named nome; closed with the window.
    vek::data::DataSource *Lista(const char *nome, const QString &sql);
    // The asset type row: the list (porGrupo: its SQL takes :Grupo), its box
    // on campo listing mostra and "Nome do Bem" beside it; escolhe: a choice
    // in the box calls BemEscolhido.
    void CriaBens(const char *lista, const QString &sql, bool porGrupo, const char *caixa, const char *nome,
                  bool escolhe = true, const char *mostra = "bemCodigo;bemNome", int largura = 270,
                  const char *campo = "bemCodigo");
    // The group row, its box disabled ("Nome do Grupo" beside it); segueLinha:
    // the line's group is shown (tied windows); escolhe: a choice in the box
    // reopens the asset types of the group (GrupoEscolhido).
    void CriaGrupos(const QString &sql, const char *caixa, const char *nome, int largura, bool segueLinha,
                    bool escolhe);
    // The trading and marking type rows (lists QryNegociacao and qrymarcacao, on tpnid and tpmid).
    void CriaNegociacao(const QString &sql, const char *caixa = "DlCbNegociacao", QWidget *pai = nullptr);
    void CriaMarcacao();
    // The rows "Pré/Pós Fixado" (bmvTipoFixado) and "Taxa de Juros / Indexador:" (bmvTaxaJuros).
    vek::data::DBRadioGroup *AdicionaPrefixado(const char *nome, const QString &dica);
    vek::data::DBEdit *AdicionaTaxa(const char *nome);
    // Reopens the groups of the month on the line's group and shows its name;
    // the group whose types the window lists ("0" but in the tied windows).
    QString AbreGrupos(const QString &sql);
    // Two controls side by side, the second taking the room left.
    static QHBoxLayout *Lado(QWidget *a, QWidget *b);

    // Reopens the asset types on a group and the current month, standing on
    // the line's type (or its first row), then handles the list's type (TipoDaLista).
    void AbreBens(const QString &grupo);
    // The list's current type is a fund quota.
    bool ListaFundo() const;

    // The descriptions of the rows whose field changed (every row for nullptr).
    void CampoMudou(vek::data::Field *campo) override;
    // A field test of CampoMudou: nullptr (the whole line) or the field of that name.
    static bool Mudou(const vek::data::Field *campo, const char *nome);
    void MostraGrupo();
    void MostraNegociacao();
    void MostraMarcacao();
    // The line's asset type changed: the list stands on it and its name is
    // shown; a type the list does not hold takes the group's first (tied
    // windows) or the box's choice.
    virtual void MostraBem();
    // The asset type box chose: the list stands on it, its name is shown, then TipoEscolhido.
    virtual void BemEscolhido();
    virtual void TipoEscolhido() { TipoDaLista(); }
    // The group box chose: the group's types, the line taking the list's type while edited.
    void GrupoEscolhido();
    // The name of the list's type beside the box.
    virtual void MostraNomeBem();
    // Calls TipoDaListaMudou when the list stands on another type than last time.
    void TipoDaLista();
    virtual void TipoDaListaMudou(const QVariant &tipo) { Q_UNUSED(tipo) }
    // Calls TipoDaListaMudou whatever type it handled last.
    void ReaplicaTipoDaLista();
    // While set, the line's type is being written by the window (no reopening from MostraBem).
    bool AtualizandoBem = false;
    // Writes the line's type from the list (the window's own write).
    void GravaBemDaLista();

    // A row of the window: the line's valuation, shown and never typed.
    vek::data::DBEdit *AdicionaAvaliacao(const char *nome, const QString &rotulo);
    // Rows of the window: the box "Datas" with the issue, purchase and
    // maturity dates, named txtDataEmissao<sufixo>, txtDataCompra<sufixo> and
    // txtDataVencimento<sufixo> (checked on leaving), then the SELIC/CETIP
    // code, named txtSelicCetip<sufixo>, with its caption.
    vek::data::DBEdit *AdicionaDatas(const char *sufixo, const QString &rotuloSelic);
    // Registers the three dates and the SELIC/CETIP code in the catalogue, as columns of tabela.
    void RegistraDatas(const QString &tabela);

    // The stored line's bmvID.
    QVariant ChaveGravada() const override;
    // Closes every list of the window.
    void FormClose(AcaoFechamento &Acao) override;
    void showEvent(QShowEvent *e) override;

private:
    TEscolha Escolha(QWidget *pai, const char *caixa, const char *campo, vek::data::DataSource *lista,
                     const char *chave, const char *mostra, int largura, const char *nome, const QString &dica);
    std::vector<vek::data::DataSet *> listas_; // children of the window
    bool porGrupo_ = true;
    bool grupoSegueLinha_ = false;
    QVariant bemDaLista_; // the list's type last handled by TipoDaLista
    bool mostrada_ = false;
    bool exibindoLinha_ = false; // the line being bound or the window shown (ErroAoMudar)
    QString sufixoDatas_, rotuloSelic_; // of AdicionaDatas
    vek::data::DBEdit *avaliacao_ = nullptr; // of AdicionaAvaliacao
    // The valuation is an amount: shown with thousands and two decimals, as every amount is.
    void FormataAvaliacao();
};

// A line window of a kind built from a row of its member table (M, a
// TMembroLinhaBens) and serving the master the row names.
template <class M>
class TFrmDetalheMembroBens : public TFrmDetalheLinhaBens {
public:
    TFrmDetalheMembroBens(const M &membro, QWidget *owner)
        : TFrmDetalheLinhaBens(membro, owner), Membro(membro), Base(MembroBens(QLatin1String(membro.Mestre)))
    {
    }

    const M &Membro;
    const TMembroBens &Base;
};
