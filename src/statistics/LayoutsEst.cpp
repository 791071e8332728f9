/*
 * Describes the fixed-width lines of the statistics tables as constant data and answers lookups
 * over it. Each layout lists its fields from left to right as name, first column counted from 1,
 * width and type, and the fields join without gap or overlap, so a changed width moves every later
 * start. A caller gets a layout by table number, then finds a field's position in it by name.
 * Fields with an empty name still hold their columns but can't be looked up. The data never
 * changes after start-up, so lookups share no mutable state.
 */
#include "statistics/LayoutsEst.h"

namespace est {

namespace {

using Tp = TipoCampoEst;

// Sinistros Retidos (270, 322), 96 characters.
constexpr TCampoLayoutEst CamposLayout270[] = {
    {"ESRSEQ", 1, 6, Tp::Inteiro},
    {"ENTCODIGO", 7, 5, Tp::Texto},
    {"MRFMESANO", 12, 8, Tp::Data},
    {"QUAID", 20, 3, Tp::Inteiro},
    {"TPMOID", 23, 4, Tp::Inteiro},
    {"CMPID", 27, 4, Tp::Inteiro},
    {"RAMCODIGO", 31, 4, Tp::Inteiro},
    {"ESRDATAINICIO", 35, 8, Tp::Data},
    {"ESRDATAFIM", 43, 8, Tp::Data},
    {"ESRDATAOCORR", 51, 8, Tp::Data},
    {"ESRDATAVISO", 59, 8, Tp::Data},
    {"ESRVALORMOV", 67, 13, Tp::Numero},
    {"ESRDATAVISO_2", 80, 8, Tp::Data},
    {"ESRCODCESS", 88, 5, Tp::Texto},
    {"ESRFREQ", 93, 4, Tp::Inteiro},
};

// Sinistros a Liquidar (271, 323), 97 characters.
constexpr TCampoLayoutEst CamposLayout271[] = {
    {"ESLSEQ", 1, 6, Tp::Inteiro},
    {"ENTCODIGO", 7, 5, Tp::Texto},
    {"MRFMESANO", 12, 8, Tp::Data},
    {"QUAID", 20, 3, Tp::Inteiro},
    {"CMPID", 23, 4, Tp::Inteiro},
    {"RAMCODIGO", 27, 4, Tp::Inteiro},
    {"ESLDATAINICIO", 31, 8, Tp::Data},
    {"ESLDATAFIM", 39, 8, Tp::Data},
    {"ESLDATAOCORR", 47, 8, Tp::Data},
    {"ESLDATAVISO", 55, 8, Tp::Data},
    {"ESLVALORMOV", 63, 13, Tp::Numero},
    {"ESLVALORMON", 76, 13, Tp::Numero},
    {"ESLCODCESS", 89, 5, Tp::Texto},
    {"ESLFREQ", 94, 4, Tp::Inteiro},
};

// Prêmios (272, 324), 117 characters: "RO" original risk, "RD" derived risk.
constexpr TCampoLayoutEst CamposLayout272[] = {
    {"ESPSEQ", 1, 6, Tp::Inteiro},
    {"ENTCODIGO", 7, 5, Tp::Texto},
    {"MRFMESANO", 12, 8, Tp::Data},
    {"QUAID", 20, 3, Tp::Inteiro},
    {"TPMOID", 23, 4, Tp::Inteiro},
    {"CMPID", 27, 4, Tp::Inteiro},
    {"RAMCODIGO", 31, 4, Tp::Inteiro},
    {"ESPDATAINICIORO", 35, 8, Tp::Data},
    {"ESPDATAFIMRO", 43, 8, Tp::Data},
    {"ESPDATAEMISSRO", 51, 8, Tp::Data},
    {"ESPVALORMOVRO", 59, 13, Tp::Numero},
    {"ESPDATAINICIORD", 72, 8, Tp::Data},
    {"ESPDATAFIMRD", 80, 8, Tp::Data},
    {"ESPDATAEMISSRD", 88, 8, Tp::Data},
    {"ESPVALORMOVRD", 96, 13, Tp::Numero},
    {"ESPCODCESS", 109, 5, Tp::Texto},
    {"ESPFREQ", 114, 4, Tp::Inteiro},
};

// Movimento Mensal de Benefícios (302), 242 characters.
constexpr TCampoLayoutEst CamposLayout302[] = {
    {"EBISEQ", 1, 6, Tp::Inteiro},
    {"ENTCODIGO", 7, 5, Tp::Texto},
    {"MRFMESANO", 12, 8, Tp::Data},
    {"PLNCODIGO", 20, 6, Tp::Inteiro},
    {"QUAID", 26, 3, Tp::Inteiro},
    {"TPVAID", 29, 4, Tp::Inteiro},
    {"TPMOID", 33, 4, Tp::Inteiro},
    {"EBIRENVEN", 37, 4, Tp::Inteiro},
    {"", 41, 21, Tp::Livre},
    {"EBICPFPART", 62, 11, Tp::CPF},
    {"EBICPFBENF", 73, 11, Tp::CPF},
    {"EBIDATAOCORR", 84, 8, Tp::Data},
    {"EBIDATAVISO", 92, 8, Tp::Data},
    {"EBIVALORBEN", 100, 13, Tp::Numero},
    {"EBIVALORPBAC", 113, 13, Tp::Numero},
    {"EBIVALORPBC", 126, 13, Tp::Numero},
    {"EBIVALORPG", 139, 13, Tp::Numero},
    {"EBIVALORAJBEN", 152, 13, Tp::Numero},
    {"EBIVALORAJATU", 165, 13, Tp::Numero},
    {"EBIVALORULATU", 178, 13, Tp::Numero},
    {"EBIVALORRENVEN", 191, 13, Tp::Numero},
    {"EBIVALORATRENVEN", 204, 13, Tp::Numero},
    {"EBIVALORCANCEL", 217, 13, Tp::Numero},
    {"EBIVALORATU", 230, 13, Tp::Numero},
};

// Benefícios a Regularizar (303), 114 characters.
constexpr TCampoLayoutEst CamposLayout303[] = {
    {"EBRSEQ", 1, 6, Tp::Inteiro},
    {"ENTCODIGO", 7, 5, Tp::Texto},
    {"MRFMESANO", 12, 8, Tp::Data},
    {"PLNCODIGO", 20, 6, Tp::Inteiro},
    {"QUAID", 26, 3, Tp::Inteiro},
    {"EBRTEMPO", 29, 4, Tp::Inteiro},
    {"", 33, 21, Tp::Livre},
    {"EBRCPFPART", 54, 11, Tp::CPF},
    {"EBRCPFBENF", 65, 11, Tp::CPF},
    {"EBRVALORPBAR", 76, 13, Tp::Numero},
    {"EBRVALORTOTBEM", 89, 13, Tp::Numero},
    {"EBRVALORTOTATU", 102, 13, Tp::Numero},
};

// Benefícios Concedidos (306), 153 characters.
constexpr TCampoLayoutEst CamposLayout306[] = {
    {"PBCSEQ", 1, 6, Tp::Inteiro},
    {"ENTCODIGO", 7, 5, Tp::Texto},
    {"MRFMESANO", 12, 8, Tp::Data},
    {"QUAID", 20, 3, Tp::Inteiro},
    {"PBCCPFPARTIC", 23, 11, Tp::CPF},
    {"PBCIDADE", 34, 4, Tp::Inteiro},
    {"PBCVALORBENEF", 38, 16, Tp::Numero},
    {"PBCVALORRESER", 54, 16, Tp::Numero},
    {"PBCNUMPROC", 70, 20, Tp::Texto},
    {"PLNCODIGO", 90, 6, Tp::CodigoZeros},
    {"TPEVID", 96, 1, Tp::Inteiro},
    {"TPRENID", 97, 2, Tp::Inteiro},
    {"TBOID", 99, 2, Tp::Inteiro},
    {"PBCTAXAJUROS", 101, 5, Tp::Numero},
    {"TFCID", 106, 1, Tp::Inteiro},
    {"PBCNUMRECEBAN", 107, 2, Tp::Inteiro},
    {"PBCMESRENDA13", 109, 2, Tp::Inteiro},
    {"TFPID", 111, 1, Tp::Inteiro},
    {"PBCTEMPORECEB", 112, 4, Tp::Inteiro},
    {"PBCTEMPORARIE", 116, 4, Tp::Inteiro},
    {"PBCIDADBENREV", 120, 4, Tp::Inteiro},
    {"TBOIDBENREV", 124, 2, Tp::Inteiro},
    {"PBCPERCREV", 126, 6, Tp::Numero},
    {"PBCDATULTATU", 132, 8, Tp::Data},
    {"PRAID", 140, 2, Tp::Inteiro},
    {"INDID", 142, 1, Tp::Inteiro},
    {"DFAID", 143, 1, Tp::Inteiro},
    {"", 144, 3, Tp::Livre},
    {"", 147, 6, Tp::NumeroExtraido},
    {"", 153, 1, Tp::Livre},
};

// Estatísticas de Contribuições (307), 163 characters.
constexpr TCampoLayoutEst CamposLayout307[] = {
    {"ESCSEQ", 1, 6, Tp::Inteiro},
    {"ENTCODIGO", 7, 5, Tp::Texto},
    {"MRFMESANO", 12, 8, Tp::Data},
    {"QUAID", 20, 3, Tp::Inteiro},
    {"ESCNUMPROC", 23, 20, Tp::Texto},
    {"PLNCODIGO", 43, 6, Tp::CodigoZeros},
    {"ESCDATAINICIO", 49, 8, Tp::Data},
    {"ESCDATAFIM", 57, 8, Tp::Data},
    {"ESCDATAEMISS", 65, 8, Tp::Data},
    {"ESCVALORMON", 73, 16, Tp::Numero},
    {"ESCVALORPROV", 89, 16, Tp::Numero},
    {"ESCIMPSEGBRU", 105, 16, Tp::Numero},
    {"ESCIMPSEGCED", 121, 16, Tp::Numero},
    {"ESCVLRTRANSF", 137, 16, Tp::Numero},
    {"RESSEGCODIGO", 153, 5, Tp::Texto},
    {"ESCFREQ", 158, 6, Tp::Inteiro},
};

// Each row gives the table number, the line length and the fields. The length must equal the last
// field's start plus its width less one: for 270 the last field starts at 93 with width 4, so 93 +
// 4 - 1 = 96. Tables 322, 323 and 324 have no row because LayoutEst maps them to these.
const TLayoutEst TabelaLayouts[] = {
    {270, 96, CamposLayout270},  {271, 97, CamposLayout271},  {272, 117, CamposLayout272}, {302, 242, CamposLayout302},
    {303, 114, CamposLayout303}, {306, 153, CamposLayout306}, {307, 163, CamposLayout307},
};

// Has to agree with LayoutEst: the seven numbers of TabelaLayouts plus the three it maps to a
// twin. A new layout needs its number here too, or it can be looked up but isn't listed.
constexpr int QuadrosComLayout[] = {270, 271, 272, 302, 303, 306, 307, 322, 323, 324};

} // namespace

// Returns the zero-based position in Campos, not a column of the line. QUAID, for example, is 3 in
// the layout of 270 but 4 in that of 302, where PLNCODIGO comes before it, so a position found in
// one layout can't be reused in another.
int TLayoutEst::Indice(std::string_view nome) const
{
    // The comparison is exact, case included. Without the test for an empty name, asking for "" in
    // table 302 would match the unnamed filler and return 8.
    for (size_t i = 0; i < Campos.size(); ++i)
        if (!nome.empty() && nome == Campos[i].Nome)
            return int(i);
    // Position 0 is a real field, the sequence, so absence needs a negative value; check for it
    // before indexing Campos.
    return -1;
}

// The pointer leads into the static table: it stays valid while the program runs and the caller
// must not free it. For a twin the layout's Quadro is the base number, so 322 yields one that says
// 270; a caller that needs the requested number must keep it itself.
const TLayoutEst *LayoutEst(int quadro)
{
    // The personal-insurance tables share the layouts of their twins.
    if (quadro == 322 || quadro == 323 || quadro == 324)
        quadro -= 52;
    // Compares the number after the mapping, so 324 arrives here as 272.
    for (const TLayoutEst &l : TabelaLayouts)
        if (l.Quadro == quadro)
            return &l;
    // Null is the answer for a number without a layout, so test the result before using it.
    return nullptr;
}

// The numbers come in ascending order, twins included, and LayoutEst finds a layout for each.
std::span<const int> QuadrosEst()
{
    // The span only refers to the static array, so it can be kept without copying.
    return QuadrosComLayout;
}

} // namespace est
