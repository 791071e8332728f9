#pragma once

// The registration window "Dados Cadastrais" (Quadro 1) of the current
// company and month: an outline of 23 entries on the left chooses the page of
// a notebook of 28 pages on the right. Every page edits through the data
// module TdmCadastrais, created and freed with the window. A page's edits are
// posted when the user leaves it, validates or closes; a failed post brings
// the user back to the page. What the window decides without its controls is
// in RegrasDadosCadastrais.h; docs/registry.md tells how a page is added.
//
// The window keeps the outline, the navigation between entries, the notice
// pages and the company row (tblEntidades); each of its 20 data pages is an
// object of its own (PaginaCadastro*.h, base PaginaCadastro.h) that builds
// its page, keeps its controls and loads, saves and checks what it shows.
// The window tells its pages what happens through the hooks of the base.

#include "frame/FormVEK.h"
#include "registry/PaginaCadastro.h"
#include "registry/RegrasDadosCadastrais.h"

#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCaderno;
class TdmCadastrais;

class TfrmDadosCadastrais : public TFormVEKMDI, private TJanelaCadastro {
    Q_OBJECT
public:
    explicit TfrmDadosCadastrais(QWidget *owner = nullptr);
    ~TfrmDadosCadastrais() override;

    void DoChangeFilter() override;

    TdmCadastrais *dm;

    // --- window state
    int PaginaAtual = -1;            // the entry of the last completed switch; -1 before the first
    bool RecargaSuspensa = false;    // DoChangeFilter does nothing while set
    static bool TrocandoPagina;      // a page switch is under way (one for the whole program)
    int ContextoAjuda = 0;

    // --- what the window shows
    int EntradaSelecionada() const;  // 1 to 23, 0 when none
    QString PaginaMostrada() const;  // the name of the notebook page on the screen
    // Selects an entry as the user does (the switch runs).
    void SelecionaEntrada(int entrada);
    // Posts the company row, the administrators and the branches when they are being edited.
    void GravaEdicoes();

    // --- what the charts and trees hold
    int TipoOrganograma() const;     // the chart of the "Empresa" page: 1 the company's, 2 the holding's
    QString SiglaSelecionada() const; // the unit chosen in that chart
    // The node chosen in the shareholder or participation tree (0 the root,
    // or none) and the person of each node, by index.
    int NoSelecionado() const;
    std::vector<qint64> PessoasDaArvore() const;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    QTreeWidgetItem *ItemEntrada(int entrada) const { return itens_.at(size_t(entrada - 1)); }
    void outPaginasClick();
    bool VerificaPagina();
    void btnValidarClick();
    void btnSairClick();
    // Moves the outline without running the switch.
    void MarcaEntrada(int entrada);
    void AjustaTextoEntrada12();
    TReferenciaCadastro Referencia() const;
    void CorrigeEntidade();
    // The company's row and its DPVAT process, in one transaction.
    void GravaEmpresaEProcesso();
    // Saves the check list of the page being left.
    void GravaListaDaPagina(int pagina);
    // The failure path of a switch: the previous entry and its page again.
    void VoltaPaginaAnterior();
    void CarregaPaginaEscolhida(const TEscolhaPagina &escolha);
    // The page of that name is loaded whenever shown.
    bool CarregaAoMostrar(const QString &pagina) const;

    // --- TJanelaCadastro
    TFormVEK &Janela() override { return *this; }
    TdmCadastrais &Dados() override { return *dm; }
    QWidget *CriaPagina(const QString &nome) override;
    void MostraPagina(const QString &nome) override;
    QString TituloPagina() const override;
    void VoltaAEntrada(int entrada, const QString &pagina, const QString &titulo) override;
    bool EntradaCompanhias() override;
    int EntradaAtual() const override { return PaginaAtual; }
    bool AtualizandoEntidade() const override { return atualizandoEntidade_; }
    void SuspendeRecarga(bool suspensa) override { RecargaSuspensa = suspensa; }
    void MontaMenus() override;
    void PreparaPaginasEmpresa() override;
    void PostaEdicoesPaginas() override;

    // Builds a page and enters it in the table of pages.
    template <class P, class... A>
    void Registra(A &&...args)
    {
        auto pagina = std::make_unique<P>(static_cast<TJanelaCadastro &>(*this), std::forward<A>(args)...);
        P *p = pagina.get();
        ordem_.push_back(p);
        paginas_.Registra(p->Nome(), std::move(pagina));
    }
    // Runs a hook of every page, in the notebook's order.
    void ParaCada(void (TPaginaCadastro::*gancho)())
    {
        for (TPaginaCadastro *p : ordem_)
            (p->*gancho)();
    }
    // The page an entry shows when its check passes; null for none.
    TPaginaCadastro *PaginaDaEntrada(int entrada) const;
    // The page of that name, of its class.
    template <class P>
    P &Pagina(const QString &nome) const
    {
        return dynamic_cast<P &>(*paginas_.Pagina(nome));
    }

    // --- the frame
    QTreeWidget *outPaginas;
    QLabel *pnlNomePagina;
    TCaderno *bokDados;
    QPushButton *btnValidar, *btnSair;
    std::array<QTreeWidgetItem *, EntradasCadastro> itens_{};

    // --- the data pages, by notebook name and in the notebook's order
    TPaginasEsboco paginas_;
    std::vector<TPaginaCadastro *> ordem_;

    bool modoCompanhias_ = false; // entry 12 reads "Operação com Companhias"
    bool atualizandoEntidade_ = false; // the company row is being reloaded and corrected
};

// Opens the window (or brings it to the front).
void AbreDadosCadastrais();
