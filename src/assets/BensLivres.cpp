/*
 * Describes the free-assets window as constant data, four list pages with their columns, and opens
 * it. The window's constructor reads the description through MestreBensLivres, so a page or column
 * is changed in the table here, not in the class.
 */
#include "assets/BensLivres.h"

#include "frame/Global.h"

namespace benslivres_detail {

constexpr TColunaMestre Codigo{"bemCodigo", "Código", 60};
constexpr TColunaMestre Tipo{"bemNome", "Tipo", 210};

// The array length is fixed at 4 and must grow with the table. The number in each row, 243 to 246,
// appears again in the list held by Livres, so a new page touches both places.
constexpr std::array<TPaginaMestre, 4> Paginas{{
    {"Quadro 17A  - Títulos Públicos", TListaMestre::Linhas, "Títulos públicos", "FrameFiltroCadastro4",
     "cdsBensTiposMoedas", 243, {Codigo, Tipo, {"bmvCodSelicCetip", "CETIP/SELIC", 120}}},
    {"Quadro 18A  - Ações", TListaMestre::Linhas, "Ações", "FrameFiltroCadastro1", "cdsBensTiposAcoes", 244,
     {Codigo, Tipo, {"acCodigo", "Ação", 80}, {"bmvCGCEmitente", "Emitente/administrador", 150}}},
    {"Quadro 19A  - Imóveis ", TListaMestre::Linhas, "ImóveisLivres", "FrameFiltroCadastro2",
     "cdsBensTiposImoveisLivres", 245, {Codigo, Tipo, {"imoRGI", "RGI", 90}, {"imoEndereco", "Endereço", 220}}},
    {"Quadro 20A  - Outras Aplicações", TListaMestre::Linhas, "Outras aplicações", "FrameFiltroCadastro5",
     "cdsBensTipos", 246, {Codigo, Tipo, {"bmvCGCEmitente", "Emitente / administrador", 150}}},
}};

const TMestreBens Livres{"TFrmBensLivres", "Bens Livres ", "138,243,244,245,246", 242, "N", Paginas, {759, 432}};

} // namespace benslivres_detail

const TMestreBens &MestreBensLivres()
{
    return benslivres_detail::Livres;
}

void AbreBensLivres()
{
    TFrmBensLivres *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
