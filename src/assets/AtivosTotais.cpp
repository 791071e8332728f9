/*
 * Describes the total assets master as a table of six notebook pages and maps outline items onto
 * them. One page is listed only for a company with blocked plans, so item positions and page
 * numbers differ after it; PaginasItensAtivosTotais decides which pages are listed, and the item
 * lookups go through it. The window rebuilds its outline when shown and when the filter changes.
 */
#include "assets/AtivosTotais.h"

#include "frame/Global.h"

namespace ativostotais_detail {

constexpr TColunaMestre Codigo{"bemCodigo", "Código", 60};
constexpr TColunaMestre Tipo{"bemNome", "Tipo", 210};
constexpr TColunaMestre Rgi{"imoRGI", "RGI", 90};
constexpr TColunaMestre Endereco{"imoEndereco", "Endereço", 220};

// Notebook pages; the blocked-plan real estate (page 4) is an outline item
// only for a company with blocked plans.
constexpr int PaginaImoveisBloqueados = 4;

// The position in this array, counted from 1, is the page number. PaginaImoveisBloqueados and
// TituloFixoAtivosTotais depend on it, so a page moved here must be renumbered there.
constexpr std::array<TPaginaMestre, 6> Paginas{{
    {"Quadro 17T - Títulos Públicos", TListaMestre::Linhas, "Títulos públicos", "FrameFiltroCadastro4",
     "cdsBensTiposMoedas", 275, {Codigo, Tipo, {"bmvCodSelicCetip", "CETIP/SELIC", 120}}},
    {"Quadro 18T - Ações", TListaMestre::Linhas, "Ações", "FrameFiltroCadastro1", "cdsBensTiposAcoes", 276,
     {Codigo, Tipo, {"acCodigo", "Ação", 80}, {"bmvCGCEmitente", "Emitente/administrador", 150}}},
    {"Quadro 19  - Imóveis Vinculados", TListaMestre::Linhas, "ImóveisVinc", "FrameFiltroCadastro3",
     "cdsBensTiposImoveis", 60, {Codigo, Tipo, Rgi, Endereco}},
    {"Quadro 19  - Imóveis Vinc. Plano Bloq.", TListaMestre::Linhas, "ImóveisVincBloq", "FrameFiltroCadastro6",
     "cdsBensTiposImoveisVincBloq", 60, {Codigo, Tipo, Rgi, Endereco}},
    {"Quadro 19A - Imóveis Livres", TListaMestre::Linhas, "ImóveisLivres", "FrameFiltroCadastro2",
     "cdsBensTiposImoveisLivres", 245, {Codigo, Tipo, Rgi, Endereco}},
    {"Quadro 20T - Outras Aplicações", TListaMestre::Linhas, "Outras aplicações", "FrameFiltroCadastro5",
     "cdsBensTipos", 277, {Codigo, Tipo, {"bmvCGCEmitente", "Emitente / administrador", 150}}},
}};

const TMestreBens Totais{"TFrmAtivosTotais", "Ativos Totais", "60,274,175,276,277,245,275", 274, "N", Paginas,
                         {805, 430}};

} // namespace ativostotais_detail

const TMestreBens &MestreAtivosTotais()
{
    return ativostotais_detail::Totais;
}

// Gives 1, 2, 3, 4, 5, 6 with blocked plans and 1, 2, 3, 5, 6 without.
std::vector<int> PaginasItensAtivosTotais(bool bloqueada)
{
    std::vector<int> r;
    for (int p = 1; p <= int(ativostotais_detail::Paginas.size()); ++p)
        if (bloqueada || p != ativostotais_detail::PaginaImoveisBloqueados)
            r.push_back(p);
    return r;
}

// Item 4 is page 4 with blocked plans and page 5 without. An item out of range gives 0: without
// blocked plans, item 6 already does.
int PaginaItemAtivosTotais(int item, bool bloqueada)
{
    const std::vector<int> paginas = PaginasItensAtivosTotais(bloqueada);
    return item >= 1 && item <= int(paginas.size()) ? paginas[size_t(item - 1)] : 0;
}

int QuadroItemAtivosTotais(int item, bool bloqueada)
{
    const int pagina = PaginaItemAtivosTotais(item, bloqueada);
    // Page 0 is tested first because it would index before the array. Item 4 without blocked plans
    // is page 5, so Paginas[4] gives 245.
    return pagina ? ativostotais_detail::Paginas[size_t(pagina - 1)].QuaID : 0;
}

// An empty result means the page has no fixed title, and TituloItem then uses the base one.
QString TituloFixoAtivosTotais(int pagina)
{
    switch (pagina) {
    case 3: return QStringLiteral("Quadro 19 - Bens Vinculados - Imóveis");
    case 4: return QStringLiteral("Quadro 19 - Bens Vinculados - Imóveis - Plano Bloqueados");
    case 5: return QStringLiteral("Quadro 19A - Bens Livres - Imóveis");
    default: return {};
    }
}

void TFrmAtivosTotais::MontaEsbocoEmpresa()
{
    // PrevidenciaBloqueada is read at each call, so the outline follows the current company.
    RefazEsboco(PaginasItensAtivosTotais(PrevidenciaBloqueada));
}

void TFrmAtivosTotais::FormShow()
{
    TFrmMestreBens::FormShow();
    MontaEsbocoEmpresa();
    // Selected only after the outline is rebuilt; page 1 is listed for every company, so item 1
    // exists.
    SelecionaItem(1);
}

void TFrmAtivosTotais::DoChangeFilter()
{
    // The company may have blocked plans where the last one had none, or the reverse.
    MontaEsbocoEmpresa();
    TFrmMestreBens::DoChangeFilter();
}

QString TFrmAtivosTotais::TituloItem(int item) const
{
    // The items are numbered by their page (RefazEsboco).
    const QString fixo = TituloFixoAtivosTotais(item);
    return fixo.isEmpty() ? TFrmMestreBens::TituloItem(item) : fixo;
}

void AbreAtivosTotais()
{
    TFrmAtivosTotais *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
