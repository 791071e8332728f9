#include "statistics/rules/RegrasSinistros.h"

#include "frame/Global.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace est {

namespace {

// Texts after the file's prefix ("Sinistros Retidos") are written as they
// stand, slips and missing blanks included: they go into the error files the
// regulator reads.

// A date of the record: its format check (a valid date, then a year of
// 1901-2099) and its consistency check (the reference year minus and plus 30).
struct TDataSinistroEst {
    const char *Campo;
    const char *Critica;
    const char *TextoInvalida;
    const char *TextoAno;
    const char *CriticaJanela;
    const char *TextoJanela;
};

// A date that must not come after another one of the record (Antes: that
// must not come before it). Dates are compared as their texts, character by
// character: a date without a format check of its own takes part as written.
struct TOrdemDatasEst {
    const char *Critica;
    const char *Anterior;
    const char *Posterior;
    const char *TextoEsq;
    const char *TextoDir;
    bool Antes = false;
};

// An amount of the record and its format check.
struct TValorSinistroEst {
    const char *Campo;
    const char *Critica;
    const char *Texto;
};

// A warning on the code of the other side of the record (ESLCODCESS,
// ESRCODCESS) by the field the line names: the fields of one place in the
// quadro's blocks call for the company's own code, or for a reinsurer's code
// of one kind (local, admitted, occasional).
struct TCessaoSinistrosEst {
    const char *Critica;
    std::span<const int> Campos;      // the field codes that call for it
    const char *TextoEsq;             // after the prefix
    const char *TextoDir;
    const char *ValorDir;             // null: ENTCODIGO as read
    // 0: the code must be ENTCODIGO, byte for byte. Else an integer from
    // Minimo up to, not including, Maximo (30001 passes, 39999 fails); a code
    // that is no integer fails.
    int Minimo = 0;
    int Maximo = 0;
};

// What a claims file asks of both its twins.
struct TArquivoSinistrosEst {
    int Tabela;
    const char *NomeVisao;
    const char *Prefixo;
    const char *CampoSequencia;
    int Quadro;                       // quaID of the quadro the totals must equal
    const char *NumeroQuadro;         // the quadro as the texts name it
    std::span<const int> Campos;      // its fields, in the order of the columns
    const char *TextoCampos;          // the fields as check "CMPID in the list" names them
    const char *CriticaTipo;          // TPMOID not an integer; null when the record has no TPMOID
    const char *CriticaTipoLista;     // TPMOID outside 1-6
    const char *CriticaCampo;         // CMPID not an integer
    const char *CriticaCampoLista;    // CMPID not one of the fields
    const char *CriticaRamo;
    std::span<const TValorSinistroEst> Valores;
    const char *CriticaMesReferencia;
    std::span<const TDataSinistroEst> Datas;
    const char *CampoFrequencia;
    const char *CriticaFrequencia;
    const char *TextoFrequencia;
    const char *CriticaExcluido;
    std::span<const TOrdemDatasEst> Ordem;
    const char *CriticaAviso;         // a notice outside the reference month; null: no such check
    const char *CampoAviso;           // the notice date it looks at
    int CampoSemAviso;                // the field whose notices may come from another month
    const char *CriticaNegativo;      // a negative amount; null: no such check
    int TipoNegativo;                 // the movement type that may carry one
    std::span<const int> TiposSomam;      // empty: every record adds
    std::span<const int> TiposSubtraem;
    const char *CriticaTotais;
    const char *TextoTotais;
    const char *ArquivoTotais;
    const char *QuadroTotais;
    std::span<const int> CamposSemAviso = {}; // more fields whose notices may come from another month
};

// What one twin changes.
struct TMembroSinistrosEst {
    int RegID;
    const TArquivoSinistrosEst *Arquivo;
    bool PorGrupo;                    // codes of group and line, else the line alone
    const char *VigenciaTitulos;      // the title query's test of the end of validity
    std::span<const char *const> Excluidos;
    const char *TextoExcluidos;
    const char *RamoNaoOperadoEsq;
    const char *RamoNaoOperadoDir;
    const char *ExcluidoDir;
    int ValoresSomados;               // how many of the file's amounts, from the first, make the value
    const char *CriticaTextoProprio;  // a check whose first text this twin writes its own way
    const char *TextoProprio;         // that text, whole

    // The later course (6569, 6572 and the claims-retained pair of the same
    // years): parameters of ParametrosProgramaEst, so a member a check does
    // not set keeps the last check's; the cells never compared are
    // ParesSemComparacaoEst's, the quadro's values CondicaoGruposEst's.
    bool Programada = false;
    bool Pessoas = false;                       // the personal file (322, 323)
    const char *CriticaGrupo = nullptr;         // group check after the format checks, whatever they found
    const char *CriticaRegistro = nullptr;      // the other side's code in RessegKervo
    bool RegistroAntesDasSomas = false;         // right after the year windows (else after the sums)
    const char *CampoCessao = nullptr;          // the field of that code ("ESLCODCESS")
    std::span<const TCessaoSinistrosEst> Cessoes = {}; // after the year windows, in this order
    std::span<const char *const> CriticasJanela = {};  // the year windows' numbers, where not the file's
    // The claims retained pair (6570, 6573): the general group check's own
    // explanation; the notice-month check's title and its location naming
    // the field; the orders of the registration date, right after the
    // file's orders or after the year windows.
    const char *TextoGrupo = nullptr;
    const char *TextoAviso = nullptr;           // after the prefix; null: " - Data de aviso do sinistro"
    bool AvisoLocalCmpid = false;               // "(Cmpid f, tipo movimento Aviso e Linha n)"
    std::span<const TOrdemDatasEst> OrdemRegistro = {};
    bool OrdemRegistroAposOrdem = false;
    // The 2009 pair (5970, 5971): the quadro query leaves out the pairs of
    // CondicaoRamosGruposEst, and Excluidos are the cells never compared.
    bool ParesAntigos = false;
};

// --- claims retained (270) --------------------------------------------------

constexpr int CamposSin270[] = {1780, 1771, 1772, 1774, 1775, 1776, 1779};

constexpr TValorSinistroEst ValoresSin270[] = {
    {"ESRVALORMOV", "14", " - Valor monetário do sinistro (ESRVALORMOV) inválido"},
};

constexpr TDataSinistroEst DatasSin270[] = {
    {"ESRDATAINICIO", "16", " - Data de início de vigência do risco sinistrado (ESRDATAINICIO) inválida",
     " - Data de início de vigência do risco sinistrado (ESRDATAINICIO) inválida", "32",
     " - Data de início de vigência do risco sinistrado (ESRDATAINICIO) inválida"},
    {"ESRDATAFIM", "17", " - Data de fim de vigência do risco sinistrado (ESRDATAFIM) inválida",
     " - Data de fim de vigência do risco sinistrado (ESRDATAFIM) inválida", "33",
     " - Data de fim de vigência do risco sinistrado (ESRDATAFIM) inválida"},
    {"ESRDATAOCORR", "18", " - Data de ocorrência do sinistro (ESRDATAOCORR)inválida",
     " - Data de ocorrência do sinistro (ESRDATAOCORR) inválida", "34",
     " - Data de ocorrência do sinistro (ESRDATAOCORR) inválida"},
    {"ESRDATAVISO", "19", " - Data do aviso do sinistro (ESRDATAVISO)inválida",
     " - Data de ocorrência do sinistro (ESRDATAVISO) inválida", "35",
     " - Data de ocorrência do sinistro (ESRDATAVISO) inválida"},
};

constexpr TOrdemDatasEst OrdemSin270[] = {
    {"22", "ESRDATAINICIO", "ESRDATAFIM", " - Data de início de vigência do risco(ESRDATAINICIO)inválida ",
     "Data fim de vigência do risco "},
    {"23", "ESRDATAINICIO", "ESRDATAOCORR", " - Data do início de vigência do risco(ESRDATAINICIO)inválida",
     "Data de ocorrência do sinistro "},
    {"24", "ESRDATAOCORR", "ESRDATAVISO", " - Data de ocorrência do sinistro (ESRDATAOCORR) inválida",
     "Data de aviso do sinistro "},
    {"25", "ESRDATAINICIO", "MRFMESANO", " - Data de inicio de vigência do risco (ESRDATAINICIO) inválida",
     "Data do mês de referência"},
    {"26", "ESRDATAOCORR", "MRFMESANO", " - Data da ocorrência do sinistro(ESRDATAOCORR) inválida",
     "Data do mês de referência"},
    {"27", "ESRDATAVISO", "MRFMESANO", " - Data de aviso do sinistro(ESRDATAVISO) inválida",
     "Data do mês de referência"},
};

// Notices (1), payments (2) and reopenings (6) add; cancellations (5) subtract.
constexpr int TiposSomamSin270[] = {1, 2, 6};
constexpr int TiposSubtraemSin270[] = {5};

constexpr TArquivoSinistrosEst ArquivoSin270{
    .Tabela = 270,
    .NomeVisao = "V_ESTSINR",
    .Prefixo = "Sinistros Retidos",
    .CampoSequencia = "ESRSEQ",
    .Quadro = 20,
    .NumeroQuadro = "6",
    .Campos = CamposSin270,
    .TextoCampos = "Um dos campos (1771,1772,1774,1775,1776,1779,1780)",
    .CriticaTipo = "9",
    .CriticaTipoLista = "10",
    .CriticaCampo = "11",
    .CriticaCampoLista = "12",
    .CriticaRamo = "13",
    .Valores = ValoresSin270,
    .CriticaMesReferencia = "15",
    .Datas = DatasSin270,
    .CampoFrequencia = "ESRFREQ",
    .CriticaFrequencia = "20",
    .TextoFrequencia = " - Número de registros efetuados (ESRFREQ) inválido",
    .CriticaExcluido = "21",
    .Ordem = OrdemSin270,
    .CriticaAviso = "28",
    .CampoAviso = "ESRDATAVISO",
    .CampoSemAviso = 1779,
    .CriticaNegativo = "29",
    .TipoNegativo = 2,
    .TiposSomam = TiposSomamSin270,
    .TiposSubtraem = TiposSubtraemSin270,
    .CriticaTotais = "30",
    .TextoTotais = "Sinistros Retidos - O total do valor informado no campo ",
    .ArquivoTotais = " do arquivo EST270",
    .QuadroTotais = " do quadro 6",
};

// --- claims outstanding (271) -----------------------------------------------

constexpr int CamposSin271[] = {1767, 1759, 1760, 1764, 1762, 1763};

constexpr TValorSinistroEst ValoresSin271[] = {
    {"ESLVALORMOV", "12", " - Valor monetário do sinistro (ESLVALORMOV) inválido"},
    {"ESLVALORMON", "13", " - Valor referente a atualização monetária (ESLVALORMON) inválido"},
};

constexpr TDataSinistroEst DatasSin271[] = {
    {"ESLDATAINICIO", "15", " - Data de início de vigência do risco sinistrado (ESLDATAINICIO) inválida",
     " - Data de início de vigência do risco sinistrado (ESLDATAINICIO) inválida", "29",
     " - Data de início de vigência do risco sinistrado (ESLDATAINICIO) inválida"},
    {"ESLDATAFIM", "16", " - Data de fim de vigência do risco sinistrado (ESLDATAFIM) inválida",
     " - Data de fim de vigência do risco sinistrado (ESLDATAFIM) inválida", "30",
     " - Data de fim de vigência do risco sinistrado (ESLDATAFIM) inválida"},
    {"ESLDATAOCORR", "17", " - Data de ocorrência do sinistro (ESLDATAOCORR)inválida",
     " - Data de ocorrência do sinistro  (ESLDATAOCORR) inválida", "31",
     " - Data de ocorrência do sinistro  (ESLDATAOCORR) inválida"},
    {"ESLDATAVISO", "18", " - Data do aviso do sinistro (ESLDATAVISO)inválida",
     " - Data de aviso do sinistro  (ESLDATAVISO) inválida", "32",
     " - Data de aviso do sinistro  (ESLDATAVISO) inválida"},
};

constexpr TOrdemDatasEst OrdemSin271[] = {
    {"21", "ESLDATAINICIO", "ESLDATAFIM", " - Data de início de vigência do risco(ESLDATAINICIO)inválida ",
     "Data fim de vigência do risco "},
    {"22", "ESLDATAINICIO", "ESLDATAOCORR", " - Data do início de vigência do risco(ESLDATAINICIO)inválida",
     "Data de ocorrência do sinistro "},
    {"23", "ESLDATAOCORR", "ESLDATAVISO", " - Data de ocorrência do sinistro (ESLDATAOCORR) inválida",
     "Data de aviso do sinistro "},
    {"24", "ESLDATAINICIO", "MRFMESANO", " - Data de inicio de vigência do risco (ESLDATAINICIO) inválida",
     "Data do mês de referência"},
    {"25", "ESLDATAOCORR", "MRFMESANO", " - Data de ocorrência do sinistro (ESLDATAOCORR) inválida",
     "Data do mês de referência"},
    {"26", "ESLDATAVISO", "MRFMESANO", " - Data de aviso do sinistro (ESLDATAVISO) inválida",
     "Data do mês de referência"},
};

constexpr TArquivoSinistrosEst ArquivoSin271{
    .Tabela = 271,
    .NomeVisao = "V_ESTSINL",
    .Prefixo = "Sinistros a Liquidar",
    .CampoSequencia = "ESLSEQ",
    .Quadro = 21,
    .NumeroQuadro = "7",
    .Campos = CamposSin271,
    .TextoCampos = "Um dos campos (1759,1760,1762,1763,1764,1767)",
    .CriticaTipo = nullptr,
    .CriticaTipoLista = nullptr,
    .CriticaCampo = "9",
    .CriticaCampoLista = "10",
    .CriticaRamo = "11",
    .Valores = ValoresSin271,
    .CriticaMesReferencia = "14",
    .Datas = DatasSin271,
    .CampoFrequencia = "ESLFREQ",
    .CriticaFrequencia = "19",
    .TextoFrequencia = " - Número de registros efetuados (ESLFREQ) inválido",
    .CriticaExcluido = "20",
    .Ordem = OrdemSin271,
    .CriticaAviso = nullptr,
    .CampoAviso = nullptr,
    .CampoSemAviso = 0,
    .CriticaNegativo = nullptr,
    .TipoNegativo = 0,
    .TiposSomam = {},
    .TiposSubtraem = {},
    .CriticaTotais = "27",
    .TextoTotais = "Sinistros a Liquidar - O total do valor informado no campo ",
    .ArquivoTotais = " do arquivo EST271",
    .QuadroTotais = " do quadro 7",
};

// --- the twins --------------------------------------------------------------

constexpr const char *ExcluidosSinPorRamo[] = {"66", "88", "89", "91", "92", "94"};
// Line 66 of group 10, lines 88 and 89 of group 05, lines 91, 92 and 94 of
// group 09 (the pairs CondicaoRamosGruposEst keeps out of the quadro query).
constexpr const char *ExcluidosSinPorGrupo[] = {"1066", "0588", "0589", "0991", "0992", "0994"};

constexpr TMembroSinistrosEst GemeoPorRamo{
    .RegID = 0,
    .Arquivo = nullptr,
    .PorGrupo = false,
    .VigenciaTitulos = ">",
    .Excluidos = ExcluidosSinPorRamo,
    .TextoExcluidos = "(66,88,89,91,92,94)",
    .RamoNaoOperadoEsq = " - Código do ramo (RAMCODIGO) inválido",
    .RamoNaoOperadoDir = "Deve ser um ramo que a Empresa opera",
    .ExcluidoDir = "Preenchimento inválido para este ramo",
    .ValoresSomados = 1,
    .CriticaTextoProprio = nullptr,
    .TextoProprio = nullptr,
};

constexpr TMembroSinistrosEst GemeoPorGrupo{
    .RegID = 0,
    .Arquivo = nullptr,
    .PorGrupo = true,
    .VigenciaTitulos = ">=",
    .Excluidos = ExcluidosSinPorGrupo,
    .TextoExcluidos = "(1066,0588,0589,0991,0992,0994)",
    .RamoNaoOperadoEsq = " - Código do grupo e ramo (RAMCODIGO) inválido",
    .RamoNaoOperadoDir = "Deve ser um ramo que pertença a um grupo em que a Empresa opera",
    .ExcluidoDir = "Preenchimento inválido para este grupo e ramo",
    .ValoresSomados = 1,
    .CriticaTextoProprio = nullptr,
    .TextoProprio = nullptr,
};

constexpr TMembroSinistrosEst membroSinistros(TMembroSinistrosEst base, int regId, const TArquivoSinistrosEst &arquivo)
{
    base.RegID = regId;
    base.Arquivo = &arquivo;
    return base;
}

constexpr TMembroSinistrosEst Membro5710 = membroSinistros(GemeoPorRamo, 5710, ArquivoSin270);
constexpr TMembroSinistrosEst Membro5766 = membroSinistros(GemeoPorGrupo, 5766, ArquivoSin270);
// By line, the outstanding value includes its monetary restatement, and the
// start of cover against the month is written "Sinistro a Liquidar".
constexpr TMembroSinistrosEst Membro5711 = [] {
    TMembroSinistrosEst m = membroSinistros(GemeoPorRamo, 5711, ArquivoSin271);
    m.ValoresSomados = 2;
    m.CriticaTextoProprio = "24";
    m.TextoProprio = "Sinistro a Liquidar - Data de inicio de vigência do risco (ESLDATAINICIO) inválida";
    return m;
}();
constexpr TMembroSinistrosEst Membro5767 = membroSinistros(GemeoPorGrupo, 5767, ArquivoSin271);

// --- the later course: claims outstanding by blocks (271, 323) ----------------

// Four blocks of six fields; the place in a block says whose code the
// record's ESLCODCESS must be: the company's own (1), a local (4), an
// admitted (5) or an occasional reinsurer's (6).
constexpr int CamposSin271Blocos[] = {5946, 5947, 5948, 5949, 5950, 5951, 5954, 5955, 5956, 5957, 5958, 5959,
                                      5963, 5964, 5965, 5966, 5967, 5968, 5971, 5972, 5973, 5974, 5975, 5976};

constexpr TArquivoSinistrosEst ArquivoSin271Blocos = [] {
    TArquivoSinistrosEst a = ArquivoSin271;
    a.Campos = CamposSin271Blocos;
    a.TextoCampos = "Um dos campos válidos, conforme o manual dos quadros de estatísticos";
    return a;
}();

constexpr TArquivoSinistrosEst ArquivoSin323 = [] {
    TArquivoSinistrosEst a = ArquivoSin271Blocos;
    a.Tabela = 323;
    a.NomeVisao = "V_ESTSINLGR09";
    a.ArquivoTotais = " do arquivo EST323";
    return a;
}();

// Each warning names a first code outside the field list (1767, 1764, 1762,
// 1763): check 10 stops such a line before it, as the regulator's texts have it.
constexpr int CedenteSin271[] = {1767, 5946, 5954, 5963, 5971};
constexpr int LocalSin271[] = {1764, 5949, 5957, 5966, 5974};
constexpr int AdmitidaSin271[] = {1762, 5950, 5958, 5967, 5975};
constexpr int EventualSin271[] = {1763, 5951, 5959, 5968, 5976};

constexpr TCessaoSinistrosEst CessoesSin271[] = {
    {"35", CedenteSin271, " - código KERVO(ESLCODCESS) inválido para os cmpids (1767, 5946, 5954, 5963, 5971)",
     "código KERVO(ENTCODIGO)", nullptr},
    {"36", LocalSin271, " - código KERVO(ESLCODCESS) inválido para os cmpids (1764, 5949, 5957, 5966, 5974)",
     "código KERVO(ESLCODCESS) inválido", "EntCodigo referente a uma Resseguradora Local", 30001, 39999},
    {"37", AdmitidaSin271, " - código KERVO(ESLCODCESS) inválido para os cmpids (1762, 5950, 5958, 5967, 5975)",
     "código KERVO(ESLCODCESS) inválido", "EntCodigo referente a uma Resseguradora Admitida", 40001, 49999},
    {"38", EventualSin271, " - código KERVO(ESLCODCESS) inválido para os cmpids (1763, 5951, 5959, 5968, 5976)",
     "código KERVO(ESLCODCESS) inválido", "EntCodigo referente a uma Resseguradora Eventual", 50001, 59999},
};

// The codes that pass the line check unoperated, are warned about and added
// up, and are never compared (ParesSemComparacaoEst holds them).
constexpr const char *EspeciaisSinGerais[] = {"1066", "0588", "0589", "1061", "1198"};
constexpr const char *EspeciaisSinPessoas[] = {"0991", "0983", "0986", "0992", "0994", "1383", "1386", "1391", "1392"};
constexpr const char *JanelasSinPessoas[] = {"28", "29", "30", "31"};

constexpr TMembroSinistrosEst Membro6569 = [] {
    TMembroSinistrosEst m = membroSinistros(GemeoPorGrupo, 6569, ArquivoSin271Blocos);
    m.Excluidos = EspeciaisSinGerais;
    m.TextoExcluidos = "(1066,0588,0589,1061,1198)";
    m.Programada = true;
    m.CriticaGrupo = "33";
    m.CriticaRegistro = "34";
    m.CampoCessao = "ESLCODCESS";
    m.Cessoes = CessoesSin271;
    return m;
}();

constexpr TMembroSinistrosEst Membro6572 = [] {
    TMembroSinistrosEst m = membroSinistros(Membro6569, 6572, ArquivoSin323);
    m.Excluidos = EspeciaisSinPessoas;
    m.TextoExcluidos = "(0983,0986,0991,0992,0994,1383,1386,1391,1392)";
    m.Pessoas = true;
    m.CriticaGrupo = "32";
    m.CriticaRegistro = "33";
    m.Cessoes = {};
    m.CriticasJanela = JanelasSinPessoas;
    return m;
}();

// --- the later course: claims retained by blocks (270, 322) -------------------

// Four blocks of seven fields; the place in a block says whose code the
// record's ESRCODCESS must be: the company's own (1), a local (4), an
// admitted (5) or an occasional reinsurer's (6); a notice of the last one
// (7) may come from another month.
constexpr int CamposSin270Blocos[] = {5982, 5983, 5984, 5985, 5986, 5987, 5988, 5995, 5996, 5997,
                                      5998, 5999, 6000, 6001, 6008, 6009, 6010, 6011, 6012, 6013,
                                      6014, 6020, 6021, 6022, 6023, 6024, 6025, 6026};
constexpr int SemAvisoSin270Blocos[] = {5988, 6001, 6014, 6026};

// The occurrence against the notice (ESRDATAVISO_2) where the older file
// had the registration.
constexpr TOrdemDatasEst OrdemSin270Blocos[] = {
    {"22", "ESRDATAINICIO", "ESRDATAFIM", " - Data de início de vigência do risco(ESRDATAINICIO)inválida ",
     "Data fim de vigência do risco "},
    {"23", "ESRDATAINICIO", "ESRDATAOCORR", " - Data do início de vigência do risco(ESRDATAINICIO)inválida",
     "Data de ocorrência do sinistro "},
    {"24", "ESRDATAOCORR", "ESRDATAVISO_2", " - Data de ocorrência do sinistro (ESRDATAOCORR) inválida",
     "Data de aviso do sinistro "},
    {"25", "ESRDATAINICIO", "MRFMESANO", " - Data de inicio de vigência do risco (ESRDATAINICIO) inválida",
     "Data do mês de referência"},
    {"26", "ESRDATAOCORR", "MRFMESANO", " - Data da ocorrência do sinistro(ESRDATAOCORR) inválida",
     "Data do mês de referência"},
    {"27", "ESRDATAVISO_2", "MRFMESANO", " - Data de aviso do sinistro(ESRDATAVISO_2) inválida",
     "Data do mês de referência"},
};

// The 2009 file: the four blocks, the notice still in ESRDATAVISO.
constexpr TArquivoSinistrosEst ArquivoSin270Quadro2009 = [] {
    TArquivoSinistrosEst a = ArquivoSin270;
    a.Campos = CamposSin270Blocos;
    a.TextoCampos = "Um dos campos válidos, conforme o manual dos quadros de estatísticos";
    a.CampoSemAviso = 0;
    a.CamposSemAviso = SemAvisoSin270Blocos;
    return a;
}();

constexpr TArquivoSinistrosEst ArquivoSin270Blocos = [] {
    TArquivoSinistrosEst a = ArquivoSin270Quadro2009;
    a.Ordem = OrdemSin270Blocos;
    return a;
}();

constexpr TArquivoSinistrosEst ArquivoSin322 = [] {
    TArquivoSinistrosEst a = ArquivoSin270Blocos;
    a.Tabela = 322;
    a.NomeVisao = "V_ESTSINRGR09";
    a.ArquivoTotais = " do arquivo EST322";
    return a;
}();

// The registration (ESRDATAVISO) after the notice, and not before the occurrence.
constexpr TOrdemDatasEst RegistroSin270[] = {
    {"38", "ESRDATAVISO_2", "ESRDATAVISO", " - Data do aviso do sinistro(ESRDATAVISO_2)inválida ",
     "Data de registro do sinistro "},
    {"39", "ESRDATAVISO", "ESRDATAOCORR", " - Data do registro do sinistro(ESRDATAVISO)inválida ",
     "Data da ocorrência do sinistro ", true},
};
constexpr TOrdemDatasEst RegistroSin322[] = {
    {"37", "ESRDATAVISO_2", "ESRDATAVISO", " - Data do aviso do sinistro(ESRDATAVISO_2)inválida ",
     "Data de registro do sinistro "},
    {"38", "ESRDATAVISO", "ESRDATAOCORR", " - Data do registro do sinistro(ESRDATAVISO)inválida ",
     "Data da ocorrência do sinistro ", true},
};

constexpr int CedenteSin270[] = {1780, 5982, 5995, 6008, 6020};
constexpr int LocalSin270[] = {1776, 5985, 5998, 6011, 6023};
constexpr int AdmitidaSin270[] = {1774, 5986, 5999, 6012, 6024};
constexpr int EventualSin270[] = {1775, 5987, 6000, 6013, 6025};

constexpr TCessaoSinistrosEst CessoesSin270[] = {
    {"41", CedenteSin270, " - código KERVO(ESRCODCESS) inválido para os cmpids (1780,5982,5995,6008,6020)",
     "código KERVO(ENTCODIGO)", nullptr},
    {"42", LocalSin270, " - código KERVO(ESRCODCESS) inválido para os cmpids (1776, 5985, 5998, 6011, 6023)",
     "código KERVO(ESRCODCESS) inválido", "EntCodigo referente a uma Resseguradora Local", 30001, 39999},
    {"43", AdmitidaSin270, " - código KERVO(ESRCODCESS) inválido para os cmpids (1774, 5986, 5999, 6012, 6024)",
     "código KERVO(ESRCODCESS) inválido", "EntCodigo referente a uma Resseguradora Admitida", 40001, 49999},
    {"44", EventualSin270, " - código KERVO(ESRCODCESS) inválido para os cmpids (1775, 5987, 6000, 6013, 6025)",
     "código KERVO(ESRCODCESS) inválido", "EntCodigo referente a uma Resseguradora Eventual", 50001, 59999},
};

constexpr const char *JanelasSinRetidosPessoas[] = {"31", "32", "33", "34"};

constexpr TMembroSinistrosEst Membro6570 = [] {
    TMembroSinistrosEst m = membroSinistros(Membro6569, 6570, ArquivoSin270Blocos);
    m.CriticaGrupo = "36";
    m.TextoGrupo = "Este arquivo não deve conter registros do grupo 09 e 13.";
    m.CriticaRegistro = "40";
    m.RegistroAntesDasSomas = true;
    m.CampoCessao = "ESRCODCESS";
    m.Cessoes = CessoesSin270;
    m.TextoAviso = " - Data de Registro do Sinistro";
    m.AvisoLocalCmpid = true;
    m.OrdemRegistro = RegistroSin270;
    return m;
}();

// The register check after the sums, no code warnings, the registration
// orders right after the file's orders.
constexpr TMembroSinistrosEst Membro6573 = [] {
    TMembroSinistrosEst m = membroSinistros(Membro6570, 6573, ArquivoSin322);
    m.Excluidos = EspeciaisSinPessoas;
    m.TextoExcluidos = "(0983,0986,0991,0992,0994,1383,1386,1391,1392)";
    m.Pessoas = true;
    m.CriticaGrupo = "35";
    m.TextoGrupo = nullptr;
    m.CriticaRegistro = "39";
    m.RegistroAntesDasSomas = false;
    m.Cessoes = {};
    m.CriticasJanela = JanelasSinRetidosPessoas;
    m.TextoAviso = " - Data do Registro do Sinistro";
    m.OrdemRegistro = RegistroSin322;
    m.OrdemRegistroAposOrdem = true;
    return m;
}();

// --- the 2009 pair: the later course over the blocks, without the group
// check, the other side's code or the registration date ------------------------

constexpr TMembroSinistrosEst Membro5970 = [] {
    TMembroSinistrosEst m = membroSinistros(Membro6570, 5970, ArquivoSin270Quadro2009);
    m.Excluidos = ExcluidosSinPorGrupo;
    m.TextoExcluidos = GemeoPorGrupo.TextoExcluidos;
    m.ParesAntigos = true;
    m.CriticaGrupo = nullptr;
    m.TextoGrupo = nullptr;
    m.CriticaRegistro = nullptr;
    m.RegistroAntesDasSomas = false;
    m.CampoCessao = nullptr;
    m.Cessoes = {};
    m.TextoAviso = nullptr;
    m.OrdemRegistro = {};
    return m;
}();

constexpr TMembroSinistrosEst Membro5971 = [] {
    TMembroSinistrosEst m = membroSinistros(Membro6569, 5971, ArquivoSin271Blocos);
    m.Excluidos = ExcluidosSinPorGrupo;
    m.TextoExcluidos = GemeoPorGrupo.TextoExcluidos;
    m.ParesAntigos = true;
    m.CriticaGrupo = nullptr;
    m.CriticaRegistro = nullptr;
    m.CampoCessao = nullptr;
    m.Cessoes = {};
    return m;
}();

// The member that checks a table's file from a month on, latest first.
struct TMembroMesSinistrosEst {
    int Tabela;
    int Desde; // yyyymm
    const TMembroSinistrosEst *Membro;
};
constexpr TMembroMesSinistrosEst MembrosMesSinistros[] = {
    {271, 201001, &Membro6569},
    {323, 201001, &Membro6572},
    {270, 201001, &Membro6570},
    {322, 201001, &Membro6573},
    {271, 200901, &Membro5971},
    {270, 200901, &Membro5970},
};

const QString IgualSin = QStringLiteral("deveria ser igual a");


// A code of at most four characters as one number, its length above its
// bytes: the lists of codes are searched without comparing texts. A longer
// text gets a key no code can have.
std::uint64_t chaveCodigoSin(QByteArrayView c)
{
    if (c.size() > 4)
        return std::uint64_t(1) << 48;
    std::uint64_t k = std::uint64_t(c.size()) << 32;
    for (qsizetype i = 0; i < c.size(); ++i)
        k |= std::uint64_t(static_cast<unsigned char>(c[i])) << (8 * i);
    return k;
}

// Dates of the line are held as yyyymmdd numbers once valid: the line loop
// compares them and their years without building a QDate.
// The year of such a date within the window.
// (data is a valid date, so its year is data / 10000: the window is
// compared on the whole number, without a division.)
bool anoEntre(int data, int minimo, int maximo)
{
    return minimo * 10000 <= data && data < (maximo + 1) * 10000;
}

// Such a date on the last day of its month.
bool ultimoDiaMes(int data)
{
    return data % 100 == DiasNoMesEst(data / 10000, data / 100 % 100);
}

bool contemSin(std::span<const int> valores, int v)
{
    return std::find(valores.begin(), valores.end(), v) != valores.end();
}

TParametrosRegraEst parametrosSinistros(const TMembroSinistrosEst &m)
{
    const TArquivoSinistrosEst &a = *m.Arquivo;
    if (m.Programada) {
        TParametrosRegraEst p = ParametrosProgramaEst(m.RegID);
        p.Quadro = a.Quadro;
        p.Campos = a.Campos;
        p.PorGrupo = true;
        p.VigenciaTitulos = m.VigenciaTitulos;
        p.CodigosExcluidos = m.ParesAntigos ? m.Excluidos : ParesSemComparacaoEst(m.Pessoas);
        p.CriticaTotais = a.CriticaTotais;
        p.TextoTotais = a.TextoTotais;
        p.ArquivoTotais = a.ArquivoTotais;
        p.QuadroTotais = a.QuadroTotais;
        p.LocalTotaisCmpid = true;
        return p;
    }
    return {.RegID = m.RegID,
            .Tabela = a.Tabela,
            .NomeVisao = a.NomeVisao,
            .Prefixo = a.Prefixo,
            .CampoSequencia = a.CampoSequencia,
            .Quadro = a.Quadro,
            .Campos = a.Campos,
            .PorGrupo = m.PorGrupo,
            .VigenciaTitulos = m.VigenciaTitulos,
            .CodigosExcluidos = m.Excluidos,
            .CriticaTotais = a.CriticaTotais,
            .TextoTotais = a.TextoTotais,
            .ArquivoTotais = a.ArquivoTotais,
            .QuadroTotais = a.QuadroTotais};
}

class TRegraSinistrosEst final : public TRegraEst {
public:
    explicit TRegraSinistrosEst(const TMembroSinistrosEst &m)
        : TRegraEst(parametrosSinistros(m)), m_(m), a_(*m.Arquivo), layout_(*LayoutEst(a_.Tabela))
    {
        iTipo_ = a_.CriticaTipo ? indice("TPMOID") : -1;
        iCampo_ = indice("CMPID");
        iRamo_ = indice("RAMCODIGO");
        iMes_ = indice("MRFMESANO");
        iFrequencia_ = indice(a_.CampoFrequencia);
        iAviso_ = a_.CampoAviso ? indice(a_.CampoAviso) : -1;
        iCessao_ = m_.CampoCessao ? indice(m_.CampoCessao) : -1;
        iEntidade_ = indice("ENTCODIGO");
        for (const TValorSinistroEst &v : a_.Valores)
            iValores_.push_back(indice(v.Campo));
        for (const TDataSinistroEst &d : a_.Datas)
            iDatas_.push_back(indice(d.Campo));
        for (const TOrdemDatasEst &o : a_.Ordem)
            iOrdem_.push_back({indice(o.Anterior), indice(o.Posterior)});
        for (const TOrdemDatasEst &o : m_.OrdemRegistro)
            iOrdemRegistro_.push_back({indice(o.Anterior), indice(o.Posterior)});
        if (!a_.Campos.empty())
            ultimoCampo_ = a_.Campos.back();
        for (const TCampoLayoutEst &c : layout_.Campos)
            cortes_.push_back({c.Coluna - 1, c.Largura});
        datas_.resize(layout_.Campos.size());
        dataChecada_.assign(layout_.Campos.size(), 0);
        dataChecada_[size_t(iMes_)] = 1;
        for (const int i : iDatas_)
            dataChecada_[size_t(i)] = 1;
        for (const char *e : m_.Excluidos)
            excluidos_.push_back(chaveCodigoSin(QByteArrayView(e)));
        preparaRapida();
        for (int tipo = 0; tipo < int(std::size(sinais_)); ++tipo)
            sinais_[tipo] = static_cast<signed char>(sinalTipoLista(tipo));
        if (!a_.Campos.empty()) {
            const auto [minimo, maximo] = std::minmax_element(a_.Campos.begin(), a_.Campos.end());
            campoMinimo_ = *minimo;
            colunas_.assign(size_t(*maximo - *minimo + 1), -1);
            for (size_t k = a_.Campos.size(); k-- > 0;)
                colunas_[size_t(a_.Campos[k] - campoMinimo_)] = static_cast<signed char>(k);
        }
    }

protected:
    void Passo() override;
    void ChecagensFormato() override;
    void ChecagensConsistencia() override;
    void Acumula() override;
    QString SqlQuadro() const override;

private:
    int indice(const char *nome) const
    {
        const int i = layout_.Indice(nome);
        if (i < 0)
            throw EVek(QStringLiteral("O leiaute do quadro %1 não tem o campo %2.").arg(a_.Tabela).arg(TextoFixoEst(nome)));
        return i;
    }
    // The fields of the current line, cut once when its format checks begin.
    // A field of the current line: its columns, seen where the line lies
    // (a line of the layout's length holds every field whole).
    [[gnu::always_inline]] QByteArrayView campo(int i) const
    {
        const TCorteEst c = cortes_[size_t(i)];
        if (linhaInteira_) [[likely]]
            return QByteArrayView(linha_.data() + c.Inicio, c.Largura);
        return TrechoEst(linha_, c.Inicio, c.Largura);
    }
    void cortaLinha()
    {
        linha_ = Leitor.LinhaEst();
        linhaInteira_ = linha_.size() == layout_.Tamanho;
        valorLido_ = false;
        const QByteArrayView ramo = campo(iRamo_);
        codigoLinha_ = chaveCodigoSin(codigo(ramo));
        ramoNumerico_ = LeInteiroEst(ramo, &numeroRamo_);
        // Four plain digits: group and line are its halves.
        ramoQuatroDigitos_ = ramoNumerico_ && ramo.size() == 4 && ramo[0] != '+' && ramo[0] != '-';
        excluidoLinha_ = std::find(excluidos_.begin(), excluidos_.end(), codigoLinha_) != excluidos_.end();
        tipoLinha_ = 0;
        tipoValido_ = iTipo_ >= 0 && LeInteiroEst(campo(iTipo_), &tipoLinha_);
        campoLinha_ = 0;
        campoValido_ = LeInteiroEst(campo(iCampo_), &campoLinha_);
        colunaLinha_ = campoValido_ ? colunaCampo(campoLinha_) : -1;
    }
    // The column of a field code in the totals (the first of the rule's
    // fields that is the code), or -1.
    int colunaCampo(int cmpId) const
    {
        const unsigned i = unsigned(cmpId - campoMinimo_);
        return i < colunas_.size() ? colunas_[i] : -1;
    }
    void preparaRapida();
    // A date the quick way takes (valid, within dataMinima_ and dataAlem_)
    // as yyyymmdd. The dates of a month's file are few: each one taken is
    // remembered by its eight bytes in a small table and found there again.
    struct TDataVistaEst {
        std::uint64_t Bytes = 0;
        int Data = 0; // 0: an empty place
    };
    [[gnu::always_inline]] bool dataRapida(QByteArrayView v, int *data)
    {
        const std::uint64_t x = OitoBytesEst(v.data());
        TDataVistaEst &e = datasVistas_[size_t((x * 0x9E3779B97F4A7C15ULL) >> 56)];
        if (e.Bytes == x && e.Data != 0) {
            *data = e.Data;
            return true;
        }
        int d = 0;
        if (!LeDataEst(v, &d) || d < dataMinima_ || d >= dataAlem_)
            return false;
        e = {x, d};
        *data = d;
        return true;
    }
    // How a line of the movement type goes into the totals: 1 it adds, -1
    // it subtracts, 0 it stays out.
    int sinalTipoLista(int tipo) const
    {
        if (a_.TiposSomam.empty())
            return 1;
        return contemSin(a_.TiposSubtraem, tipo) ? -1 : contemSin(a_.TiposSomam, tipo) ? 1 : 0;
    }
    int sinalTipo(int tipo) const
    {
        return unsigned(tipo) < std::size(sinais_) ? sinais_[size_t(tipo)] : sinalTipoLista(tipo);
    }
    // The last day of a month yyyymm, as yyyymmdd, asked of every line.
    bool ultimoDiaMesLinha(int data)
    {
        if (data / 100 != mesUltimoDia_) {
            mesUltimoDia_ = data / 100;
            ultimoDia_ = mesUltimoDia_ * 100 + DiasNoMesEst(data / 10000, mesUltimoDia_ % 100);
        }
        return data == ultimoDia_;
    }
    bool linhaLimpa();
    bool ramoLimpo(int codigo);
    // Where a field of at most eight digits lies in the line, for the quick way.
    bool digitosRapidos(int indice, TDigitosEst *d);
    // The code the company's list is searched for: the whole group and line
    // code, or by line the line code (its last two characters).
    QByteArrayView codigo(QByteArrayView ramo) const { return m_.PorGrupo ? ramo : TrechoEst(ramo, 2, 2); }
    bool operado();
    [[gnu::always_inline]] void somaLinha();
    void checaRegistro()
    {
        if (m_.CriticaRegistro)
            ChecaRegistroKervo({m_.CriticaRegistro, true}, m_.CampoCessao);
    }
    bool cessaoFalha(const TCessaoSinistrosEst &c) const;
    void ordemDatas(const TOrdemDatasEst &o, std::pair<int, int> campos)
    {
        if (!ordemFalha(o, campos))
            return;
        registraOrdem(o, campos);
    }
    // Two dates of eight digits compare as their numbers yyyymmdd; a field
    // without a date check of its own compares as written.
    [[gnu::always_inline]] bool ordemFalha(const TOrdemDatasEst &o, std::pair<int, int> campos) const
    {
        int c = 0;
        if (dataChecada_[size_t(campos.first)] && dataChecada_[size_t(campos.second)]) {
            const int a = datas_[size_t(campos.first)], b = datas_[size_t(campos.second)];
            c = a < b ? -1 : a > b;
        } else {
            c = campo(campos.first).compare(campo(campos.second));
        }
        return o.Antes ? c < 0 : c > 0;
    }
    void registraOrdem(const TOrdemDatasEst &o, std::pair<int, int> campos);
    QString janelaAnos() const { return QStringLiteral("Ano de %1 e %2").arg(AnoMinimoEst).arg(AnoMaximoEst); }
    // The amount of a field of a well-formed line: a number with "," whose
    // sign can only come first, so ExtraiNumero would give it whole.
    vek::text::Decimal valor(int i) const
    {
        vek::text::Decimal d;
        ValorNumero(campo(i), &d);
        return d;
    }
    // The first amount of the line, read once for its checks and its totals.
    vek::text::Decimal primeiroValor()
    {
        if (!valorLido_) {
            primeiroValor_ = valor(iValores_[0]);
            valorLido_ = true;
        }
        return primeiroValor_;
    }
    // The format check of the first amount, which keeps what it read.
    bool leValor(QByteArrayView v)
    {
        vek::text::Decimal d;
        // A number too long for the sums is the format check's alone.
        if (v.size() > 18)
            return NumeroValido(v);
        if (!ValorNumero(v, &d))
            return false;
        primeiroValor_ = d;
        valorLido_ = true;
        return true;
    }

    const TMembroSinistrosEst &m_;
    const TArquivoSinistrosEst &a_;
    const TLayoutEst &layout_;
    int iTipo_ = -1, iCampo_ = -1, iRamo_ = -1, iMes_ = -1, iFrequencia_ = -1, iAviso_ = -1;
    int iCessao_ = -1, iEntidade_ = -1;
    std::vector<int> iValores_, iDatas_;
    std::vector<std::pair<int, int>> iOrdem_, iOrdemRegistro_;
    struct TCorteEst {
        qsizetype Inicio;
        qsizetype Largura;
    };
    std::vector<TCorteEst> cortes_; // the layout's fields: first byte and width
    QByteArrayView linha_;
    bool linhaInteira_ = false;
    std::vector<int> datas_; // yyyymmdd of each valid date of the line, by field
    vek::text::Decimal primeiroValor_;
    bool valorLido_ = false;
    std::vector<std::uint64_t> excluidos_;
    std::optional<std::vector<std::uint64_t>> operados_; // ListaRamosGrupos, read at the first line
    // What the line's checks ask more than once.
    std::uint64_t codigoLinha_ = 0;
    int numeroRamo_ = 0;
    bool ramoNumerico_ = false;
    bool ramoQuatroDigitos_ = false;
    bool excluidoLinha_ = false;
    int tipoLinha_ = 0;
    int campoLinha_ = 0;
    int colunaLinha_ = -1; // the column of the line's field in the totals
    bool tipoValido_ = false;
    bool campoValido_ = false;
    // The fields whose date check every line that reaches the consistency
    // checks has passed (MRFMESANO and the record's dates), by index.
    std::vector<char> dataChecada_;
    int ultimoCampo_ = 0; // the field of the last line that reached the consistency checks
    // The quick way over a line none of the checks has anything to say of.
    bool rapida_ = false;
    // Eight bytes of the line from Inicio: Mascara has 0x80 at those that
    // must be digits.
    struct TBlocoDigitosEst {
        qsizetype Inicio;
        std::uint64_t Mascara;
    };
    std::vector<TBlocoDigitosEst> blocos_;
    std::array<TDataVistaEst, 256> datasVistas_{};
    TDataVistaEst mesVisto_;
    qsizetype inicioMes_ = 0;
    signed char sinais_[8] = {}; // sinalTipoLista of the types 0-7
    // The orders of dates the line's checks ask (the file's and the
    // registration's), as ordemFalha compares them.
    struct TOrdemRapidaEst {
        int Anterior, Posterior;
        bool Antes, PorData;
    };
    std::vector<TOrdemRapidaEst> ordensRapidas_;
    int mesUltimoDia_ = -1, ultimoDia_ = 0;
    TDigitosEst sequencia_, quadro_, tipo_, campoCmp_, ramo_;
    qsizetype inicioEntidade_ = 0, larguraEntidade_ = 0;
    int campoMinimo_ = 0;
    std::vector<signed char> colunas_; // by field code less campoMinimo_: colunaCampo
    // By the four digits of a group and line code (by line, its two last):
    // 1 for a code the company operates that is not among the excluded ones.
    // Made at the first line that asks.
    std::vector<unsigned char> ramosLimpos_;
    const int anoReferencia_ = MesAnoEst.year();
    // The dates the quick way takes: within 1901-2099 and within 30 years
    // of the reference year, as yyyymmdd from dataMinima_ up to dataAlem_.
    const int dataMinima_ = std::max(1901, anoReferencia_ - 30) * 10000;
    const int dataAlem_ = (std::min(2099, anoReferencia_ + 30) + 1) * 10000;
};

bool TRegraSinistrosEst::operado()
{
    if (!operados_) {
        operados_.emplace();
        for (const QString &c : ListaRamosGrupos)
            operados_->push_back(chaveCodigoSin(QByteArrayView(c.toLatin1())));
    }
    return std::find(operados_->begin(), operados_->end(), codigoLinha_) != operados_->end();
}

bool TRegraSinistrosEst::digitosRapidos(int indice, TDigitosEst *d)
{
    if (indice < 0)
        return false;
    const TCampoLayoutEst &c = layout_.Campos[size_t(indice)];
    const qsizetype inicio = c.Coluna - 1, fim = inicio + c.Largura;
    if (c.Largura < 1 || c.Largura > 8 || fim > layout_.Tamanho || c.Tipo == TipoCampoEst::NumeroExtraido)
        return false;
    *d = TDigitosEst::Ate(fim, c.Largura);
    return true;
}

void TRegraSinistrosEst::preparaRapida()
{
    // The quick way knows every check of the members without a group,
    // register or reinsurer-code check of their own, over a layout whose
    // numbers it can read eight bytes at a time.
    rapida_ = !m_.CriticaGrupo && !m_.CriticaRegistro && m_.Cessoes.empty() && layout_.Tamanho >= 8;
    const int entidade = layout_.Indice("ENTCODIGO");
    rapida_ = rapida_ && entidade >= 0 && layout_.Campos[size_t(iRamo_)].Largura == 4
              && digitosRapidos(layout_.Indice(Parametros().CampoSequencia), &sequencia_)
              && digitosRapidos(layout_.Indice("QUAID"), &quadro_) && digitosRapidos(iCampo_, &campoCmp_)
              && digitosRapidos(iRamo_, &ramo_) && (iTipo_ < 0 || digitosRapidos(iTipo_, &tipo_));
    if (!rapida_)
        return;
    const auto ordem = [&](const TOrdemDatasEst &o, std::pair<int, int> campos) {
        ordensRapidas_.push_back({campos.first, campos.second, o.Antes,
                                  dataChecada_[size_t(campos.first)] && dataChecada_[size_t(campos.second)]});
    };
    for (size_t i = 0; i < a_.Ordem.size(); ++i)
        ordem(a_.Ordem[i], iOrdem_[i]);
    for (size_t i = 0; i < m_.OrdemRegistro.size(); ++i)
        ordem(m_.OrdemRegistro[i], iOrdemRegistro_[i]);
    // The dates are read as eight bytes of the line.
    for (const int i : iDatas_)
        rapida_ = rapida_ && layout_.Campos[size_t(i)].Largura == 8;
    rapida_ = rapida_ && layout_.Campos[size_t(iMes_)].Largura == 8;
    inicioMes_ = layout_.Campos[size_t(iMes_)].Coluna - 1;
    inicioEntidade_ = layout_.Campos[size_t(entidade)].Coluna - 1;
    larguraEntidade_ = layout_.Campos[size_t(entidade)].Largura;
    // The fields that must be plain digits.
    std::vector<char> digito(size_t(layout_.Tamanho), 0);
    const auto marca = [&](int indice) {
        if (indice < 0)
            return;
        const TCampoLayoutEst &c = layout_.Campos[size_t(indice)];
        for (qsizetype i = c.Coluna - 1; i < std::min<qsizetype>(c.Coluna - 1 + c.Largura, layout_.Tamanho); ++i)
            digito[size_t(i)] = 1;
    };
    for (const int i : {layout_.Indice(Parametros().CampoSequencia), layout_.Indice("QUAID"), iTipo_, iCampo_, iRamo_,
                        iMes_, iFrequencia_})
        marca(i);
    for (const int i : iDatas_)
        marca(i);
    for (qsizetype inicio = 0; inicio < layout_.Tamanho; inicio += 8) {
        const qsizetype carga = std::min<qsizetype>(inicio, layout_.Tamanho - 8);
        std::uint64_t mascara = 0;
        for (int k = 0; k < 8; ++k)
            if (digito[size_t(carga + k)])
                mascara |= std::uint64_t(0x80) << (8 * k);
        blocos_.push_back({carga, mascara});
    }
}

// A line of the record's length whose every checked field is well formed
// in its plainest form (digits without sign, a date of the window, an
// amount of at most 18 characters), whose codes are in the lists and whose
// dates are in order: none of the checks of Passo would record anything of
// it, so it goes straight to the totals. Any other line, or any doubt, takes
// the checks one by one, which record exactly what they find.
bool TRegraSinistrosEst::linhaLimpa()
{
    const QByteArrayView linha = Leitor.LinhaEst();
    if (Leitor.NumeroLinhaEst() == 1)
        mesVisto_ = {}; // a new pass, perhaps of another month
    if (!rapida_ || linha.size() != layout_.Tamanho || linha.size() != TamanhoLinhaPasso())
        return false;
    const char *p = linha.data();
    // Every digit at once, eight bytes at a time.
    std::uint64_t fora = 0;
    for (const TBlocoDigitosEst &b : blocos_)
        fora |= NaoDigitosEst(OitoBytesEst(p + b.Inicio)) & b.Mascara;
    const QByteArrayView empresa = EmpresaPasso();
    if (fora != 0 || empresa.size() != larguraEntidade_
        || std::memcmp(p + inicioEntidade_, empresa.data(), size_t(larguraEntidade_)) != 0
        || sequencia_.Le(p) != Leitor.NumeroLinhaEst() || quadro_.Le(p) != Parametros().Tabela)
        return false;
    linha_ = linha;
    linhaInteira_ = true;
    // The month of a file is the same on every line: the last one that
    // passed is remembered by its bytes.
    int mes = mesVisto_.Data;
    if (OitoBytesEst(p + inicioMes_) != mesVisto_.Bytes || mes == 0) {
        if (!LeDataEst(campo(iMes_), &mes) || mes / 100 != AnoMesPasso() || !ultimoDiaMesLinha(mes))
            return false;
        mesVisto_ = {OitoBytesEst(p + inicioMes_), mes};
    }
    valorLido_ = false;
    tipoLinha_ = 0;
    tipoValido_ = false;
    if (iTipo_ >= 0) {
        tipoLinha_ = tipo_.Le(p);
        if (tipoLinha_ < 1 || tipoLinha_ > 6)
            return false;
        tipoValido_ = true;
    }
    campoLinha_ = campoCmp_.Le(p);
    campoValido_ = true;
    colunaLinha_ = colunaCampo(campoLinha_);
    numeroRamo_ = ramo_.Le(p);
    if (colunaLinha_ < 0 || !ramoLimpo(numeroRamo_))
        return false;
    ramoNumerico_ = ramoQuatroDigitos_ = true;
    excluidoLinha_ = false;
    codigoLinha_ = chaveCodigoSin(codigo(campo(iRamo_)));

    for (size_t i = 0; i < a_.Valores.size(); ++i) {
        const QByteArrayView v = campo(iValores_[i]);
        if (i > 0) {
            if (!NumeroValido(v))
                return false;
        } else if (!LeValorUsualEst(v, &primeiroValor_)
                   && (v.size() > 18 || !vek::text::Decimal::parse(v, &primeiroValor_))) {
            return false;
        }
    }
    valorLido_ = true;
    datas_[size_t(iMes_)] = mes;
    for (const int i : iDatas_)
        if (!dataRapida(campo(i), &datas_[size_t(i)]))
            return false;

    const int *datas = datas_.data();
    for (const TOrdemRapidaEst &o : ordensRapidas_) {
        const int c = o.PorData ? (datas[o.Anterior] > datas[o.Posterior]) - (datas[o.Anterior] < datas[o.Posterior])
                                : campo(o.Anterior).compare(campo(o.Posterior));
        if (o.Antes ? c < 0 : c > 0)
            return false;
    }
    if (a_.CriticaAviso && tipoLinha_ == 1 && campoLinha_ != a_.CampoSemAviso && !contemSin(a_.CamposSemAviso, campoLinha_)
        && datas_[size_t(iAviso_)] / 100 != mes / 100)
        return false;
    return !(a_.CriticaNegativo && tipoLinha_ != a_.TipoNegativo && primeiroValor_.isNegative());
}

bool TRegraSinistrosEst::ramoLimpo(int codigo)
{
    if (ramosLimpos_.empty()) {
        operado(); // reads the company's list
        const unsigned largura = m_.PorGrupo ? 4 : 2;
        ramosLimpos_.assign(m_.PorGrupo ? 10000 : 100, 0);
        // A key of that many digits gives its place.
        const auto marca = [&](std::uint64_t chave, unsigned char valor) {
            if (chave >> 32 != largura)
                return;
            int n = 0;
            for (unsigned i = 0; i < largura; ++i) {
                const unsigned d = unsigned(chave >> (8 * i) & 0xFF) - '0';
                if (d > 9)
                    return;
                n = n * 10 + int(d);
            }
            ramosLimpos_[size_t(n)] = valor;
        };
        for (const std::uint64_t k : *operados_)
            marca(k, 1);
        for (const std::uint64_t k : excluidos_)
            marca(k, 0);
    }
    return ramosLimpos_[size_t(m_.PorGrupo ? codigo : codigo % 100)] != 0;
}

void TRegraSinistrosEst::Passo()
{
    if (!linhaLimpa()) {
        TRegraEst::Passo();
        return;
    }
    LinhaComErro = false;
    ultimoCampo_ = campoLinha_;
    somaLinha(); // Acumula, with no register check (see preparaRapida)
}

void TRegraSinistrosEst::ChecagensFormato()
{
    cortaLinha();
    const QString &igual = IgualSin;

    if (a_.CriticaTipo) {
        const QByteArrayView tipo = campo(iTipo_);
        const char *titulo = " - Código do tipo de movimento do sinistro (TPMOID) inválido";
        // The later course empties the key, and the first check names the
        // field of the last line that reached the consistency checks.
        const std::optional<QString> chave = m_.Programada ? std::optional<QString>(QString()) : std::nullopt;
        if (!tipoValido_)
            RegistraFormato(a_.CriticaTipo, {Titulo(titulo), QStringLiteral("Um número válido"), igual, TextoEst(tipo),
                                             QStringLiteral("Numérico"), std::nullopt, chave,
                                             m_.Programada ? std::optional<int>(ultimoCampo_) : std::nullopt});
        else if (tipoLinha_ < 1 || tipoLinha_ > 6)
            RegistraFormato(a_.CriticaTipoLista, {Titulo(titulo), QStringLiteral("Valores da tabela Tipos Movimentos"),
                                                  igual, TextoEst(tipo), QStringLiteral("Valor de 0001 à 0006"),
                                                  std::nullopt, chave});
    }

    const QByteArrayView cmp = campo(iCampo_);
    if (!campoValido_)
        RegistraFormato(a_.CriticaCampo,
                        {Titulo(" - Campo CMPID inválido"),
                         QStringLiteral("CMPID válido conforme tabela dos campos do quadro %1 do Vek").arg(TextoFixoEst(a_.NumeroQuadro)),
                         igual, TextoEst(cmp), QStringLiteral("inteiro"), std::nullopt, QString()});
    else if (colunaLinha_ < 0)
        RegistraFormato(a_.CriticaCampoLista, {Titulo(" - Código do tipo de sinistro (CMPID) inválido"),
                                               QStringLiteral("Campos do quadro %1 do Vek").arg(TextoFixoEst(a_.NumeroQuadro)),
                                               igual, TextoEst(cmp), TextoFixoEst(a_.TextoCampos), std::nullopt, QString()});

    const QByteArrayView ramo = campo(iRamo_);
    if (!ramoNumerico_)
        RegistraFormato(a_.CriticaRamo, {Titulo(" - Código do ramo (RAMCODIGO) inválido"),
                                         QStringLiteral("Deve ser um ramo válido"), igual, TextoEst(ramo),
                                         QStringLiteral("Numérico"), std::nullopt, QString()});
    else if (!excluidoLinha_ && !operado()) // an excluded code is the consistency check's
        RegistraFormato(a_.CriticaRamo, {Titulo(m_.RamoNaoOperadoEsq), TextoFixoEst(m_.RamoNaoOperadoDir),
                                         QStringLiteral("Deveria existir"), TextoEst(ramo),
                                         QStringLiteral("Na tabela RamosOperacao"), std::nullopt, QString()});

    for (size_t i = 0; i < a_.Valores.size(); ++i) {
        const QByteArrayView v = campo(iValores_[i]);
        // The first amount is read here once for its checks and its totals.
        if (i == 0 ? !leValor(v) : !NumeroValido(v))
            RegistraFormato(a_.Valores[i].Critica, {Titulo(a_.Valores[i].Texto), QStringLiteral("Caracter inválido"),
                                                    igual, TextoEst(v), QStringLiteral("Numérico"), std::nullopt,
                                                    QString()});
    }

    const QByteArrayView mes = campo(iMes_);
    if (!LeDataEst(mes, &datas_[size_t(iMes_)])) {
        RegistraFormato(a_.CriticaMesReferencia, {Titulo(" - Data do mês referência (MRFMESANO) inválida"),
                                                  QStringLiteral("Preenchimento obrigatório"), igual, TextoEst(mes),
                                                  QStringLiteral("Data válida")});
    } else {
        if (!ultimoDiaMes(datas_[size_t(iMes_)]))
            ChecaDiaReferencia({a_.CriticaMesReferencia, false}, " - Dia do mês referência (MRFMESANO) inválido");
    }

    for (size_t i = 0; i < a_.Datas.size(); ++i) {
        const TDataSinistroEst &d = a_.Datas[i];
        const QByteArrayView v = campo(iDatas_[i]);
        if (!LeDataEst(v, &datas_[size_t(iDatas_[i])])) {
            RegistraFormato(d.Critica, {Titulo(d.TextoInvalida), QStringLiteral("Preenchimento obrigatório"), igual,
                                        TextoEst(v), QStringLiteral("Data válida")});
            continue;
        }
        if (!anoEntre(datas_[size_t(iDatas_[i])], 1901, 2099) && !AnoValido(v, 1))
            RegistraFormato(d.Critica, {Titulo(d.TextoAno), QStringLiteral("Intervalo das datas válidas"),
                                        QStringLiteral("deveria estar entre o"), TextoEst(v), janelaAnos()});
    }

    const QByteArrayView frequencia = campo(iFrequencia_);
    int numeroFrequencia = 0;
    if (!LeInteiroEst(frequencia, &numeroFrequencia))
        RegistraFormato(a_.CriticaFrequencia, {Titulo(a_.TextoFrequencia), QStringLiteral("Um número válido"), igual,
                                               TextoEst(frequencia), QStringLiteral("Numérico"), std::nullopt, QString()});
    // The group check looks at every line, whatever the checks above found.
    if (m_.CriticaGrupo) {
        if (m_.Pessoas)
            ChecaGrupoPessoas({m_.CriticaGrupo, false});
        else if (m_.TextoGrupo)
            ChecaGrupoGeral({m_.CriticaGrupo, false}, m_.TextoGrupo);
        else
            ChecaGrupoGeral({m_.CriticaGrupo, false});
    }
}

void TRegraSinistrosEst::ChecagensConsistencia()
{
    if (excluidoLinha_)
        RegistraConsistencia(a_.CriticaExcluido,
                             {Titulo(" - Ramo(RAMCODIGO)inválido"), TextoFixoEst(m_.ExcluidoDir),
                              QStringLiteral("deveria ser diferente a"), TextoEst(campo(iRamo_)),
                              TextoFixoEst(m_.TextoExcluidos)});

    ultimoCampo_ = campoLinha_;
    for (size_t i = 0; i < a_.Ordem.size(); ++i)
        ordemDatas(a_.Ordem[i], iOrdem_[i]);
    if (m_.OrdemRegistroAposOrdem)
        for (size_t i = 0; i < m_.OrdemRegistro.size(); ++i)
            ordemDatas(m_.OrdemRegistro[i], iOrdemRegistro_[i]);

    if (a_.CriticaAviso) {
        const QByteArrayView aviso = campo(iAviso_);
        const QByteArrayView mes = campo(iMes_);
        if (tipoLinha_ == 1 && campoLinha_ != a_.CampoSemAviso && !contemSin(a_.CamposSemAviso, campoLinha_)
            && datas_[size_t(iAviso_)] / 100 != datas_[size_t(iMes_)] / 100)
            RegistraConsistencia(
                a_.CriticaAviso,
                {Titulo(m_.TextoAviso ? m_.TextoAviso : " - Data de aviso do sinistro"),
                 QStringLiteral("Data do mês de referência"), QStringLiteral("Deve ser com o mesmo ano/mês de "),
                 TextoEst(aviso), TextoEst(mes),
                 m_.AvisoLocalCmpid ? QStringLiteral("(Cmpid %1, tipo movimento Aviso e Linha %2)")
                                          .arg(campoLinha_)
                                          .arg(Leitor.NumeroLinhaEst())
                                    : QStringLiteral("(Para tipo movimento Aviso e Para Linha %1)")
                                          .arg(Leitor.NumeroLinhaEst())});
    }

    if (a_.CriticaNegativo && tipoLinha_ != a_.TipoNegativo && primeiroValor().isNegative())
        RegistraConsistencia(a_.CriticaNegativo,
                             {Titulo(" - Valor monetário (ESRVALORMOV) inválido"), QStringLiteral("Valor negativo"),
                              QStringLiteral("deveria ser maior que"), TextoEst(campo(iValores_[0])), QStringLiteral("0")});

    for (size_t i = 0; i < a_.Datas.size(); ++i) {
        const QByteArrayView v = campo(iDatas_[i]);
        if (anoEntre(datas_[size_t(iDatas_[i])], anoReferencia_ - 30, anoReferencia_ + 30) || AnoValido(v, 2))
            continue;
        const char *numero = m_.CriticasJanela.empty() ? a_.Datas[i].CriticaJanela : m_.CriticasJanela[i];
        const TTextosChecagem t{Titulo(a_.Datas[i].TextoJanela), QStringLiteral("Intervalo das datas válidas"),
                                QStringLiteral("deveria estar entre o"), TextoEst(v), janelaAnos()};
        // The later course leaves the key and the field of the last check.
        if (m_.Programada)
            RegistraChecagem({numero, true}, t);
        else
            RegistraConsistencia(numero, t);
    }
    if (!m_.OrdemRegistroAposOrdem)
        for (size_t i = 0; i < m_.OrdemRegistro.size(); ++i)
            ordemDatas(m_.OrdemRegistro[i], iOrdemRegistro_[i]);

    if (m_.RegistroAntesDasSomas)
        checaRegistro();

    for (const TCessaoSinistrosEst &c : m_.Cessoes)
        if (cessaoFalha(c))
            RegistraChecagem({c.Critica, true},
                             {Titulo(c.TextoEsq), TextoFixoEst(c.TextoDir), QStringLiteral("deveria ser igual a"),
                              TextoEst(campo(iCessao_)), c.ValorDir ? TextoFixoEst(c.ValorDir) : TextoEst(campo(iEntidade_))});
}

void TRegraSinistrosEst::registraOrdem(const TOrdemDatasEst &o, std::pair<int, int> campos)
{
    const QByteArrayView anterior = campo(campos.first);
    const QByteArrayView posterior = campo(campos.second);
    const bool proprio = m_.CriticaTextoProprio && std::string_view(m_.CriticaTextoProprio) == o.Critica;
    RegistraConsistencia(o.Critica, {proprio ? TextoFixoEst(m_.TextoProprio) : Titulo(o.TextoEsq), TextoFixoEst(o.TextoDir),
                                     QStringLiteral("deveria ser menor ou igual a"), TextoEst(anterior),
                                     TextoEst(posterior)});
}

bool TRegraSinistrosEst::cessaoFalha(const TCessaoSinistrosEst &c) const
{
    if (!contemSin(c.Campos, campoLinha_))
        return false;
    const QByteArrayView codigo = campo(iCessao_);
    if (c.Minimo == 0)
        return codigo != campo(iEntidade_);
    // A code that is no integer is no reinsurer's code: it fails, and the run goes on.
    if (!InteiroValido(codigo))
        return true;
    const int v = ValorInteiro(codigo);
    return v < c.Minimo || v >= c.Maximo;
}

void TRegraSinistrosEst::Acumula()
{
    somaLinha();
    if (!m_.RegistroAntesDasSomas)
        checaRegistro();
}

inline void TRegraSinistrosEst::somaLinha()
{
    const int sinal = sinalTipo(tipoLinha_);
    if (sinal == 0)
        return;
    vek::text::Decimal total = primeiroValor();
    for (int i = 1; i < m_.ValoresSomados; ++i)
        total += valor(iValores_[size_t(i)]);
    const QByteArrayView ramo = campo(iRamo_);
    const int linha = ramoQuatroDigitos_ ? numeroRamo_ % 100 : ValorInteiro(TrechoEst(ramo, 2, 2));
    const int grupo = !m_.PorGrupo ? 0 : ramoQuatroDigitos_ ? numeroRamo_ / 100 : ValorInteiro(TrechoEst(ramo, 0, 2));
    // The line's field has its column (check of the field list); the cell
    // is null for a code outside the totals.
    if (TListCampos *c = Celula(linha, colunaLinha_, grupo))
        c->Valor += sinal < 0 ? -total : total;
}

QString TRegraSinistrosEst::SqlQuadro() const
{
    if (m_.Programada && !m_.ParesAntigos)
        return SqlValoresQuadro(CondicaoGruposEst(m_.Pessoas, MesAnoEst));
    if (m_.PorGrupo)
        return SqlValoresQuadro(QStringLiteral(" AND NOT ") + CondicaoRamosGruposEst);
    QStringList codigos;
    for (const char *e : m_.Excluidos)
        codigos << QLatin1Char('\'') + TextoFixoEst(e) + QLatin1Char('\'');
    return SqlValoresQuadro(QStringLiteral(" AND NOT (V.RAMCODIGO IN (%1))").arg(codigos.join(QLatin1Char(','))));
}

} // namespace

std::span<const int> CamposSinistrosEst(int tabela)
{
    if (tabela == ArquivoSin270.Tabela)
        return ArquivoSin270.Campos;
    if (tabela == ArquivoSin271.Tabela)
        return ArquivoSin271.Campos;
    return {};
}

std::span<const int> CamposGeradosSinistrosEst(int tabela, QDate mes)
{
    const int anoMes = mes.year() * 100 + mes.month();
    for (const TMembroMesSinistrosEst &r : MembrosMesSinistros) {
        if (r.Tabela != tabela || anoMes < r.Desde)
            continue;
        // The fields whose code of the other side may be the company's own:
        // those no reinsurer-code warning asks of.
        static std::vector<std::vector<int>> listas(std::size(MembrosMesSinistros));
        std::vector<int> &lista = listas[size_t(&r - MembrosMesSinistros)];
        if (lista.empty())
            for (const int c : r.Membro->Arquivo->Campos)
                if (std::none_of(r.Membro->Cessoes.begin(), r.Membro->Cessoes.end(),
                                 [&](const TCessaoSinistrosEst &k) { return k.Minimo != 0 && contemSin(k.Campos, c); }))
                    lista.push_back(c);
        return lista;
    }
    return CamposSinistrosEst(tabela);
}

namespace {

const TMembroSinistrosEst *membroDoMesSin(int tabela, QDate mes)
{
    const int anoMes = mes.year() * 100 + mes.month();
    for (const TMembroMesSinistrosEst &r : MembrosMesSinistros)
        if (r.Tabela == tabela && anoMes >= r.Desde)
            return r.Membro;
    return nullptr;
}

} // namespace

std::span<const int> CamposTotaisSinistrosEst(int tabela, QDate mes)
{
    if (const TMembroSinistrosEst *m = membroDoMesSin(tabela, mes))
        return m->Arquivo->Campos;
    return CamposSinistrosEst(tabela);
}

TCessaoCampoEst CessaoCampoSinistrosEst(int tabela, QDate mes, int cmpId)
{
    if (const TMembroSinistrosEst *m = membroDoMesSin(tabela, mes))
        for (const TCessaoSinistrosEst &c : m->Cessoes)
            if (contemSin(c.Campos, cmpId))
                return c.Minimo == 0 ? TCessaoCampoEst{true, 0, 0} : TCessaoCampoEst{false, c.Minimo, c.Maximo - 1};
    return {};
}

} // namespace est

REGISTRA_MEMBRO_EST(5710, est::TRegraSinistrosEst, est::Membro5710);
REGISTRA_MEMBRO_EST(5766, est::TRegraSinistrosEst, est::Membro5766);
REGISTRA_MEMBRO_EST(5711, est::TRegraSinistrosEst, est::Membro5711);
REGISTRA_MEMBRO_EST(5767, est::TRegraSinistrosEst, est::Membro5767);
REGISTRA_MEMBRO_EST(6569, est::TRegraSinistrosEst, est::Membro6569);
REGISTRA_MEMBRO_EST(6572, est::TRegraSinistrosEst, est::Membro6572);
REGISTRA_MEMBRO_EST(6570, est::TRegraSinistrosEst, est::Membro6570);
REGISTRA_MEMBRO_EST(6573, est::TRegraSinistrosEst, est::Membro6573);
REGISTRA_MEMBRO_EST(5970, est::TRegraSinistrosEst, est::Membro5970);
REGISTRA_MEMBRO_EST(5971, est::TRegraSinistrosEst, est::Membro5971);
