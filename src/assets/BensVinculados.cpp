/*
 * Describes the two tied-asset windows and opens each one. Both descriptions point at the same
 * table of five pages, and each window's constructor reads its own through MestreBensVinculadosPn
 * or MestreBensVinculadosPb. Whatever is changed in the table therefore shows in both windows.
 */
#include "assets/BensVinculados.h"

#include "frame/Global.h"

namespace bensvinculados_detail {

constexpr TColunaMestre Codigo{"bemCodigo", "Código", 60};
constexpr TColunaMestre Tipo{"bemNome", "Tipo", 210};

// Four pages list asset lines; the fifth, of kind AtivosTipos, shows three value columns per asset
// type instead. The numbers 31, 32, 60, 61 and 62 are repeated in the lists of Pn and Pb, so a new
// page has to be entered there too.
constexpr std::array<TPaginaMestre, 5> Paginas{{
    {"Quadro 17  - Títulos Públicos", TListaMestre::Linhas, "Títulos públicos", "FrameFiltroCadastro4",
     "cdsBensTiposMoedas", 31, {Codigo, Tipo, {"bmvCodSelicCetip", "CETIP/SELIC", 120}}},
    {"Quadro 18  - Ações", TListaMestre::Linhas, "Ações", "FrameFiltroCadastro1", "cdsBensTiposAcoes", 32,
     {Codigo, Tipo, {"acCodigo", "Ação", 80}, {"bmvCGCEmitente", "Emitente/administrador", 150}}},
    {"Quadro 19  - Imóveis ", TListaMestre::Linhas, "ImóveisLivres", "FrameFiltroCadastro2", "cdsBensTiposImoveis", 60,
     {Codigo, Tipo, {"imoRGI", "RGI", 90}, {"imoEndereco", "Endereço", 220}}},
    {"Quadro 20  - Outras Aplicações", TListaMestre::Linhas, "Outras aplicações", "FrameFiltroCadastro5", "cdsBensTipos",
     61, {Codigo, Tipo, {"bmvCGCEmitente", "Emitente / administrador", 150}}},
    {"Quadro 21 -  Ativos Totais", TListaMestre::AtivosTipos, "Ativos", "FrameFiltroCadastro3", "cdsAtivosTipos", 62,
     {Codigo, Tipo, {"atlCobertura", "Val. Ativo Cobertura", 110}, {"atlLivreCobertura", "Val. Ativo Livre", 100},
      {"atlTotal", "Valor Total", 100}}},
}};

const TMestreBens Pn{"TFrmBensVinculadosPn", "Bens Vinculados - Planos Novos ", "138,31,32,60,61,62", 138, "N",
                     Paginas, {759, 432}};
// Differs from Pn in class name, title and the letter, "B" against "N"; the rest must stay equal
// for the two windows to keep one design.
const TMestreBens Pb{"TFrmBensVinculadosPb", "Bens Vinculados - Planos Bloqueados ", "138,31,32,60,61,62", 138, "B",
                     Paginas, {759, 432}};

} // namespace bensvinculados_detail

const TMestreBens &MestreBensVinculadosPn()
{
    return bensvinculados_detail::Pn;
}

const TMestreBens &MestreBensVinculadosPb()
{
    return bensvinculados_detail::Pb;
}

void AbreBensVinculadosPn()
{
    TFrmBensVinculadosPn *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}

void AbreBensVinculadosPb()
{
    TFrmBensVinculadosPb *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
