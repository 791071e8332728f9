/*
 * Builds the window for a company's futures, swaps and options from a constant page table, which
 * gives each list page its dataset name, columns and query. The constructor picks up the two
 * datasets by those names, and the overrides supply the detail classes and item titles. A filter
 * change cancels pending edits, selects the page again and then reads both lists.
 */
#include "assets/Derivativos.h"

#include "assets/FuturosDet.h"
#include "assets/OpcoesDet.h"
#include "frame/Caderno.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/data/DataSet.h"

#include <QLabel>
#include <QTreeWidget>
#include <array>

namespace derivativos_detail {

constexpr TColunaMestre Vencimento{"bmvDataVencimento", "Data Vencimento", 110};
constexpr TColunaMestre Quantidade{"bmvQuantidade", "Quantidade", 100};

// The heading passes to the futures page.
constexpr std::array<TPaginaMestre, 3> Paginas{{
    {"Derivativos", TListaMestre::Titulo, "", "", "", 261, {}},
    {"Quadro 76 - Futuros e Swaps", TListaMestre::Linhas, "Futuros_Opcoes", "FrameFiltroCadastro1", "cdsFuturos", 262,
     {TColunaMestre{"TpdiD", "Código", 60}, {"TpdDescricao", "Tipo", 120}, Vencimento, Quantidade}, &SqlFuturos},
    {"Quadro 77 - Opções", TListaMestre::Linhas, "Opções", "FrameFiltroCadastro2", "cdsOpcoes", 263,
     {TColunaMestre{"bmvCodSelicCetip", "SELIC/CETIP", 100}, {"TpbDescricao", "Bolsa", 100}, {"bmvPosicao", "Posição", 60},
      Vencimento, Quantidade},
     &SqlOpcoes},
}};

const TMestreBens Mestre{"TfrmDerivativos", "Derivativos", "262,263", 261, "", Paginas, {640, 400}};

// These are positions in Paginas, where the heading is 0, so a page inserted or moved there must
// be matched here.
constexpr int PaginaFuturos = 1;
constexpr int PaginaOpcoes = 2;

} // namespace derivativos_detail

TfrmDerivativos::TfrmDerivativos(QWidget *owner)
    : TFrmMestreBens(derivativos_detail::Mestre, owner), TMestreDerivativos(QStringLiteral("TfrmDerivativos"))
{
    // The names must equal the dataset names in Paginas.
    cdsFuturos = Dados(QStringLiteral("cdsFuturos"));
    cdsOpcoes = Dados(QStringLiteral("cdsOpcoes"));
    if (QWidget *vigencia = bokDados->Pagina(PaginaVigenciaBens))
        if (auto *aviso = vigencia->findChild<QLabel *>())
            aviso->setText(QStringLiteral("Este quadro se encontra fora do período de vigência"));
}

void TfrmDerivativos::ReabreFuturos()
{
    AbreDados(derivativos_detail::PaginaFuturos);
}

void TfrmDerivativos::ReabreOpcoes()
{
    AbreDados(derivativos_detail::PaginaOpcoes);
}

void TfrmDerivativos::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    if (TServicosPrincipal *principal = Principal())
        principal->AtualizaMesAnoSQL();
    // A pending edit belongs to the list about to be replaced, so it is dropped before the lists
    // are read again.
    for (vek::data::DataSet *d : {cdsFuturos, cdsOpcoes})
        if (d->isEditing())
            d->cancel();
    // The page chosen stays chosen; its quadro may be out of force in the new month.
    outPaginasClick();
    ReabreFuturos();
    ReabreOpcoes();
}

// Both member rows with this master have no fund routine, so FundoDerivativo answers Null before
// it would call this.
QVariant TfrmDerivativos::CNPJFundo(const QString &rotina) const
{
    Q_UNUSED(rotina) // the company's own lines belong to no fund
    return {};
}

void TfrmDerivativos::DefineUltimoBmvID(int bmvID)
{
    UltimoBmvID = bmvID;
}

// The names are the classes of the first rows in the futures and options member tables. The
// heading page falls through to an empty class.
TClasseDetalhe TfrmDerivativos::ClasseDetalhePagina(int pagina) const
{
    if (pagina == derivativos_detail::PaginaFuturos)
        return ClasseFuturosDet("TFrmDerivativosOpDet");
    if (pagina == derivativos_detail::PaginaOpcoes)
        return ClasseOpcoesDet("TFrmDerivativosSwapDet");
    return {};
}

QString TfrmDerivativos::TituloItem(int item) const
{
    // The title is built from the tree's current entry; item matters just for the base class, when
    // that entry is missing or top-level.
    const QTreeWidgetItem *it = outPaginas->currentItem();
    if (!it || !it->parent())
        return TFrmMestreBens::TituloItem(item);
    return TituloDerivativos(it->text(0), it->parent()->text(0));
}

void AbreDerivativos()
{
    TfrmDerivativos *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
