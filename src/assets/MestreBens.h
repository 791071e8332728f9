#pragma once

// The shell every asset master window shares (tied, free and total assets,
// the derivative, exclusive-fund and fund-composition windows, the fund asset
// windows): an outline of quadros beside a notebook with one list page per
// quadro and a "Vigência" page, a title bar, "Validar" and "Sai&r". A master
// is a row of TMestreBens with its table of pages; each page is a list frame
// over one dataset (asset lines of the shared query, or the quadro 21 totals)
// whose insert, edit and view buttons open the page's detail window.
// docs/assets.md shows how to add a master or a page.

#include "assets/DetalheBens.h"
#include "assets/LinhasBens.h"
#include "frame/FormVEK.h"
#include "frame/NovoModelCadDetalhe.h"
#include "frame/PaginaEsboco.h"

#include <QSize>
#include <QVariant>
#include <array>
#include <span>
#include <typeinfo>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCaderno;
class TFrameFiltroCadastro;

namespace vek::data {
class DataSet;
}

// What a page lists.
enum class TListaMestre {
    Titulo,      // an outline heading: choosing it chooses the item below it
    Linhas,      // asset lines, bound by the master's row of LigacoesBens()
    AtivosTipos, // the quadro 21 totals of the master's plan situation
};

struct TColunaMestre {
    const char *Campo = nullptr;
    const char *Titulo = nullptr;
    int Largura = 0;
};

// One outline item and its page.
struct TPaginaMestre {
    const char *Item;      // outline text
    TListaMestre Lista;
    const char *Pagina;    // notebook page
    const char *Frame;     // the page's list frame
    const char *Dados;     // its dataset (the binding's name for a line page)
    int QuaID;             // the quadro the page shows; its validity decides "Vigência"
    std::array<TColunaMestre, 5> Colunas;
    // A line page's own query over :entCodigo and :mrfMesAno (the derivative
    // lists); nullptr: the shared line query of the master's binding.
    QString (*Consulta)() = nullptr;
};

struct TMestreBens {
    const char *Classe;          // the window class, as the binding table names it
    const char *Legenda;         // caption set when shown
    const char *ValidaQuadros;
    int QuadroBase;
    const char *SituacaoAtivos;  // plan situation of the quadro 21 rows
    std::span<const TPaginaMestre> Paginas;
    QSize Tamanho;
    // The master's own page bindings; empty: its rows of LigacoesBens().
    std::span<const TLigacaoBens> Ligacoes = {};
};

class TFrmMestreBens : public TFormVEKMDI, public TMestreLinhasBens {
    Q_OBJECT
public:
    TFrmMestreBens(const TMestreBens &mestre, QWidget *owner);
    ~TFrmMestreBens() override;

    void DoChangeFilter() override;

    // --- components
    QTreeWidget *outPaginas;
    QLabel *pnlNomePagina;
    TCaderno *bokDados;
    QPushButton *btnValidar, *btnSair;

    // The line to find again after a detail window closes: a bmvID on a line
    // page, the asset type code (text) on the quadro 21 page.
    QVariant UltimoBmvID;
    void DeixaUltimoBmvID(int bmvID) override { UltimoBmvID = bmvID; }

    const TMestreBens &Mestre() const { return mestre_; }
    int ItemSelecionado() const;              // 1 based; 0: none
    void SelecionaItem(int item);             // and handles the choice
    TFrameFiltroCadastro *Frame(const QString &nome) const;
    vek::data::DataSet *Dados(const QString &nome) const;

    // --- the pages
    // The texts of the line datasets from the shared line query.
    void MontaSQLBens();
    // Closes the line dataset and binds its kinds and code, then renews the
    // required marks of every line dataset.
    void ParametrizaConsultaBens(vek::data::DataSet &dados);
    // False (the "Vigência" page shown, "Validar" off) when the chosen item's quadro is not valid.
    bool VerificaVigenciaPagina();
    // Closes and opens the dataset of the chosen page.
    void ReabreDataSetPagina();
    void outPaginasClick();
    void btnValidarClick();

protected:
    // The detail window of a page (by its index in the master's table): the
    // member row of the page's kind whose master is this one (the quadro 21
    // window of its plan situation; for real estate, of the page's code and
    // situation); none: the page's insert, edit and view stay disabled.
    virtual TClasseDetalhe ClasseDetalhePagina(int pagina) const;
    // The title bar's text for an outline item (1 based).
    virtual QString TituloItem(int item) const;
    // Reads the page's dataset again (by its index in the master's table).
    void AbreDados(int pagina);
    // Builds the outline again with the items of these pages (1 based, in
    // outline order); an item keeps its page's number (ItemSelecionado).
    void RefazEsboco(std::span<const int> paginas);
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    void Loaded() override;

private:
    friend class TPaginaListaBens;
    const TPaginaMestre &PaginaItem(int item) const { return mestre_.Paginas[size_t(item - 1)]; }
    const TLigacaoBens &Ligacao(const QString &dados) const;
    void MarcaObrigatorios();
    void LigaFrame(int pagina);
    void LigaDetalhe(int pagina);
    void EscreveTitulo();
    void Localiza(int pagina);

    const TMestreBens &mestre_;
    std::vector<TFrameFiltroCadastro *> frames_;   // by page, null for a heading
    std::vector<vek::data::DataSet *> dados_;      // by page, null for a heading
    std::vector<QTreeWidgetItem *> itens_;
    TPaginasEsboco paginas_;
    bool escolhendo_ = false;
};

// A list page: reads its dataset again; available while its quadro is valid.
class TPaginaListaBens : public TPaginaEsboco {
public:
    TPaginaListaBens(TFrmMestreBens &janela, int pagina) : janela_(janela), pagina_(pagina) {}
    void Carrega() override;
    bool Disponivel(QDate mes, int mercado) const override;

private:
    TFrmMestreBens &janela_;
    int pagina_;
};

// The title and notice of the notebook page shown when the item's quadro is not valid.
inline const QString PaginaVigenciaBens = QStringLiteral("Vigência");
