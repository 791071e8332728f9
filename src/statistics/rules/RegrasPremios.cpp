#include "statistics/rules/RegrasPremios.h"

#include "frame/Global.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace est {

namespace {

// Texts after the file's prefix ("Prêmios") are written as they stand, slips,
// missing blanks and trailing blanks included: they go into the error files
// the regulator reads and key the user's justifications.

// The columns of the totals.
constexpr int CamposPremios[] = {408, 986, 987, 990, 991, 995, 5092, 5093, 5130,
                                 5131, 5382, 5383, 5384, 5385, 5386, 5387, 5388, 5389};
constexpr int CamposEmissao[] = {995, 986, 987, 991, 990, 408};      // types 7 and 8
constexpr int CamposRestituicao[] = {5131, 5093, 5382, 5383, 5384, 5385}; // type 9
constexpr int CamposCancelamento[] = {5130, 5092, 5386, 5387, 5388, 5389}; // type 10

// A date of the record: its format check, a valid date and then a year of
// 1901-2099, and the consistency check of its year against the reference year.
struct TDataPremioEst {
    const char *Campo;
    const char *Critica;
    const char *Texto;
    const char *TextoAnoProprio; // the year's title of 5713 and 5768 where it differs
};

constexpr TDataPremioEst DatasPremio[] = {
    {"ESPDATAINICIORO", "17", " - Data de início de vigência do risco original (ESPDATAINICIORO) inválida", nullptr},
    {"ESPDATAINICIORD", "18", " - Data de início de vigência do risco derivado (ESPDATAINICIORD) inválida", nullptr},
    {"ESPDATAFIMRO", "19", " - Data de fim de vigência do risco original (ESPDATAFIMRO) inválida", nullptr},
    {"ESPDATAFIMRD", "20", " - Data de fim de vigência do risco derivado (ESPDATAFIMRD) inválida", nullptr},
    {"ESPDATAEMISSRO", "21", " - Data de emissão do risco original (ESPDATAEMISSRO) inválida",
     " - Data de fim de emissão do risco original (ESPDATAEMISSRO) inválida"},
    {"ESPDATAEMISSRD", "22", " - Data de emissão do risco derivado (ESPDATAEMISSRD) inválida",
     " - Data de fim de emissão do risco derivado (ESPDATAEMISSRD) inválida"},
};

// What a consistency check tests.
enum class TCondicaoPremioEst {
    Par,          // the movement type does not accept the field
    Depois,       // the left date after the right one
    Antes,        // the left date before the right one
    MesDiferente, // year and month of the left date other than the compared one's
    Excluido,     // an excluded code (of line, or of group and line)
    Igual,        // start and end of cover the same, outside line 82
    Diferente,    // the left date other than the right one
    Valores,      // the two amounts differ
    Janela,       // the year outside the reference year minus and plus 30
    Entidade,     // a field of CamposCmp whose left field differs from the right one
    Faixa,        // a field of CamposCmp whose left field is no integer strictly between Minimo and Maximo
};

// The movement types a check looks at.
enum class TTiposPremioEst { Todos, Emissao, Movimento };

// One consistency check, in the order the rules make them. Its number under
// each rule (5712, 5713, 5768, 6568, 6571); null where that rule does not make it.
struct TConsistenciaPremioEst {
    const char *Critica[5];
    TCondicaoPremioEst Condicao;
    TTiposPremioEst Tipos;
    const char *Esq;      // the field of ValorEsq, the left of the test
    const char *Dir;      // the field of ValorDir
    const char *Compara;  // the field the test compares with, when not Dir
    const char *TextoEsq; // after the prefix
    const char *TextoDir;
    const char *Operador;
    const char *ValorDirFixo; // ValorDir when no field gives it
    // The key 5713 writes: these fields' texts joined; null: the line number.
    const char *Chave1;
    const char *Chave2;
    bool Isenta0195;      // code 0195 passes
    bool Isenta0524 = false; // code 0524 passes
    std::span<const char *const> Codigos = {}; // Excluido: these codes, else the rule's excluded ones
    // Under 6568 and 6571 the check leaves CmpID and Chave as the last check
    // put them (else: the line's CMPID and number).
    bool MantemMembros = false;
    std::span<const int> CamposCmp = {}; // Entidade, Faixa: the fields the check looks at
    int Minimo = 0, Maximo = 0;          // Faixa: the codes strictly between pass
};

using CondP = TCondicaoPremioEst;
using TiposP = TTiposPremioEst;

constexpr const char *MenorIgualPremio = "deveria ser menor ou igual a";
constexpr const char *IgualAPremio = "deveria ser igual a";
constexpr const char *DiferenteAPremio = "deveria ser diferente a";
constexpr const char *EntreOPremio = "deveria estar entre o";
constexpr const char *MesReferenciaPremio = "Data do mês de referência";
constexpr const char *IntervaloPremio = "Intervalo das datas válidas";

// The codes of warning 33 (6568) and 31 (6571).
constexpr const char *EspeciaisGerais[] = {"1066", "0588", "0589", "1061", "1198"};
constexpr const char *EspeciaisPessoas[] = {"0991", "0983", "0986", "0992", "0994", "1383", "1386", "1391", "1392"};
// The fields whose ESPCODCESS names the company itself or a reinsurer.
constexpr int CamposCedente[] = {995, 5131, 5130};
constexpr int CamposLocal[] = {991, 5383, 5387};
constexpr int CamposAdmitida[] = {408, 5385, 5389};
constexpr int CamposEventual[] = {990, 5384, 5388};
constexpr const char *CodigoKervoInvalido = "código KERVO(ESPCODCESS) inválido";

constexpr TConsistenciaPremioEst ConsistenciasPremio[] = {
    {{"24", "24", "24", "24", "24"}, CondP::Par, TiposP::Todos, "TPMOID", "CMPID", nullptr, " - Tipo de movimento (TPMOID) ",
     "Código do tipo de prêmio (CMPID)", "Incompatível com ", nullptr, nullptr, nullptr, false},
    {{"25", "25", "25", "25", "25"}, CondP::Depois, TiposP::Emissao, "ESPDATAINICIORO", "ESPDATAFIMRO", nullptr,
     " - Data de início de vigência do risco orignal(ESPDATAINICIORO) inválida ",
     "Data fim de vigência do risco original", MenorIgualPremio, nullptr, nullptr, nullptr, false},
    {{"26", "26", nullptr}, CondP::Depois, TiposP::Emissao, "ESPDATAINICIORO", "MRFMESANO", nullptr,
     " - Data de inicio de vigência do risco original(ESPDATAINICIORO) inválida", MesReferenciaPremio, MenorIgualPremio, nullptr,
     nullptr, nullptr, false},
    {{nullptr, nullptr, "26"}, CondP::Depois, TiposP::Emissao, "ESPDATAINICIORO", "MRFMESANO", nullptr,
     " - Data de inicio de vigência do risco original(ESPDATAINICIORO) inválida", MesReferenciaPremio, MenorIgualPremio, nullptr,
     nullptr, nullptr, true},
    // Every movement type; lines 0195 and 0524 are both exempt.
    {{nullptr, nullptr, nullptr, "26", nullptr}, CondP::Depois, TiposP::Todos, "ESPDATAINICIORO", "MRFMESANO", nullptr,
     " - Data de inicio de vigência do risco original(ESPDATAINICIORO) inválida", MesReferenciaPremio, MenorIgualPremio, nullptr,
     nullptr, nullptr, true, true},
    {{"27", "27", nullptr}, CondP::Depois, TiposP::Emissao, "ESPDATAEMISSRO", "MRFMESANO", nullptr,
     " - Data de emissão do risco original(ESPDATAEMISSRO) inválida", MesReferenciaPremio, MenorIgualPremio, nullptr, nullptr,
     nullptr, false},
    {{nullptr, nullptr, "27", "27", "26"}, CondP::Depois, TiposP::Todos, "ESPDATAEMISSRO", "MRFMESANO", nullptr,
     " - Data de emissão do risco original(ESPDATAEMISSRO) inválida", MesReferenciaPremio, MenorIgualPremio, nullptr, nullptr,
     nullptr, false},
    {{"28", "28", "28", "28", "27"}, CondP::Depois, TiposP::Movimento, "ESPDATAINICIORD", "ESPDATAFIMRD", nullptr,
     " - Data de início de vigência do risco derivado(ESPDATAINICIORD) inválida",
     "Data de fim de vigência do risco derivado(ESPDATAFIMRD)", MenorIgualPremio, nullptr, nullptr, nullptr, false},
    {{"29", "29", nullptr}, CondP::Depois, TiposP::Movimento, "ESPDATAINICIORD", "MRFMESANO", nullptr,
     " - Data de inicio de vigência do risco derivado(ESPDATAINICIORD) inválida", MesReferenciaPremio, MenorIgualPremio, nullptr,
     nullptr, nullptr, false},
    {{nullptr, nullptr, "29", "29", nullptr}, CondP::Depois, TiposP::Movimento, "ESPDATAINICIORD", "MRFMESANO", nullptr,
     " - Data de inicio de vigência do risco derivado(ESPDATAINICIORD) inválida", MesReferenciaPremio, MenorIgualPremio, nullptr,
     nullptr, nullptr, true},
    {{"30", "30", "30", "30", "28"}, CondP::Depois, TiposP::Movimento, "ESPDATAEMISSRD", "MRFMESANO", nullptr,
     " - Data de emissão do risco derivado(ESPDATAEMISSRD) inválida", MesReferenciaPremio, MenorIgualPremio, nullptr, nullptr,
     nullptr, false},
    // By line the issue month is tested against the reference month but
    // written against the start of cover.
    {{nullptr, "31", nullptr}, CondP::MesDiferente, TiposP::Emissao, "ESPDATAEMISSRO", "ESPDATAINICIORO", "MRFMESANO",
     " - Data de emissão do risco original(ESPDATAEMISSRO) inválida",
     "Data de início(mês/ano) do risco original(ESPDATAINICIORO)", IgualAPremio, nullptr, nullptr, nullptr, false},
    {{nullptr, nullptr, "31", "31", "29"}, CondP::MesDiferente, TiposP::Emissao, "ESPDATAEMISSRO", "MRFMESANO", nullptr,
     " - Data de emissão do risco original(ESPDATAEMISSRO) inválida", MesReferenciaPremio, IgualAPremio, nullptr, nullptr,
     nullptr, false},
    {{nullptr, "32", "32", "32", "30"}, CondP::MesDiferente, TiposP::Movimento, "ESPDATAEMISSRD", "MRFMESANO", nullptr,
     " - Data de emissão do risco derivado(ESPDATAEMISSRD) inválida", MesReferenciaPremio, IgualAPremio, nullptr, "TPMOID",
     "ESPDATAEMISSRD", false},
    {{"34", "34", nullptr}, CondP::Excluido, TiposP::Todos, "RAMCODIGO", nullptr, nullptr, " - Ramo(RAMCODIGO)inválido",
     "Preenchimento inválido para este ramo", DiferenteAPremio, "(66,88,89,91,92,94)", "RAMCODIGO", nullptr, false},
    {{nullptr, nullptr, "33"}, CondP::Excluido, TiposP::Todos, "RAMCODIGO", nullptr, nullptr, " - Ramo(RAMCODIGO)inválido",
     "Preenchimento inválido para este grupo e ramo", DiferenteAPremio, "(1066,0588,0589,0991,0992,0994)", nullptr, nullptr,
     false},
    {{nullptr, nullptr, nullptr, "33", nullptr}, CondP::Excluido, TiposP::Todos, "RAMCODIGO", nullptr, nullptr,
     " - Ramo(RAMCODIGO)inválido", "Preenchimento inválido para este grupo e ramo", DiferenteAPremio,
     "(1066,0588,0589,1061,1198)", nullptr, nullptr, false, false, EspeciaisGerais},
    {{nullptr, nullptr, nullptr, nullptr, "31"}, CondP::Excluido, TiposP::Todos, "RAMCODIGO", nullptr, nullptr,
     " - Ramo(RAMCODIGO)inválido", "Preenchimento inválido para este grupo e ramo", DiferenteAPremio,
     "(0983,0986,0991,0992,0994,1383,1386,1391,1392)", nullptr, nullptr, false, false, EspeciaisPessoas},
    {{"33", nullptr, nullptr}, CondP::Igual, TiposP::Todos, "ESPDATAINICIORO", "ESPDATAFIMRO", nullptr,
     " - Data do início de vigência do risco original(ESPDATAINICIORO)",
     " Data do término de vigência do risco original(ESPDATAFIMRO)", DiferenteAPremio, nullptr, nullptr, nullptr, false},
    {{nullptr, "36", nullptr}, CondP::Igual, TiposP::Todos, "ESPDATAINICIORO", "ESPDATAFIMRO", nullptr,
     " - Data do início de vigência do risco original (ESPDATAINICIORO)",
     " Data do término de vigência do risco original (ESPDATAFIMRO)", DiferenteAPremio, nullptr, "ESPDATAINICIORO",
     "ESPDATAFIMRO", false},
    {{"34", "37", "37", "37", "32"}, CondP::Diferente, TiposP::Emissao, "ESPDATAEMISSRD", "ESPDATAEMISSRO", nullptr,
     " - Para Emissão de Prêmio, data de emissão do risco derivado (ESPDATAEMISSRD)",
     "Data de emissão do risco original", IgualAPremio, nullptr, "ESPDATAEMISSRO", "ESPDATAEMISSRD", false},
    {{"35", "38", "38", "38", "33"}, CondP::Diferente, TiposP::Emissao, "ESPDATAINICIORD", "ESPDATAINICIORO", nullptr,
     " - Para Emissão de Prêmio, data do início da vigência do risco derivado (ESPDATAINICIORD)",
     "Data do início da vigência do risco original", IgualAPremio, nullptr, "ESPDATAINICIORD", "ESPDATAINICIORO", false},
    {{"36", "39", "39", "39", "35"}, CondP::Diferente, TiposP::Emissao, "ESPDATAFIMRD", "ESPDATAFIMRO", nullptr,
     " - Para Emissão de Prêmio, data do fim da vigência do risco derivado (ESPDATAFIMRD)",
     "Data do fim da vigência do risco original", IgualAPremio, nullptr, "ESPDATAFIMRD", "ESPDATAFIMRO", false},
    {{"37", "40", "40", "40", "36"}, CondP::Valores, TiposP::Emissao, "ESPVALORMOVRD", "ESPVALORMOVRO", nullptr,
     " - Para Emissão de Prêmio, valor do prêmio do risco derivado (ESPVALORMOVRD)",
     "Valor do prêmio do risco original", IgualAPremio, nullptr, "ESPVALORMOVRD", "ESPVALORMOVRO", false},
    {{"38", nullptr, nullptr}, CondP::Igual, TiposP::Todos, "ESPDATAINICIORD", "ESPDATAFIMRD", nullptr,
     " - Data do início de vigência do risco derivado (ESPDATAINICIORD)",
     " Data do término de vigência do risco derivado (ESPDATAFIMRD)", DiferenteAPremio, nullptr, nullptr, nullptr, false},
    {{nullptr, "41", nullptr}, CondP::Igual, TiposP::Todos, "ESPDATAINICIORD", "ESPDATAFIMRD", nullptr,
     " - Data do início de vigência do risco derivado (ESPDATAINICIORD)",
     " Data do fim de vigência do risco derivado (ESPDATAFIMRD)", DiferenteAPremio, nullptr, "ESPDATAINICIORD",
     "ESPDATAFIMRD", false},
    {{"39", "42", "42", "42", "37"}, CondP::Janela, TiposP::Todos, "ESPDATAINICIORO", nullptr, nullptr,
     " - Data de início de vigência do risco original (ESPDATAINICIORO) inválida", IntervaloPremio, EntreOPremio, nullptr,
     "ESPDATAINICIORO", nullptr, false, false, {}, true},
    {{"40", "43", "43", "43", "38"}, CondP::Janela, TiposP::Todos, "ESPDATAINICIORD", nullptr, nullptr,
     " - Data de início de vigência do risco derivado (ESPDATAINICIORD) inválida", IntervaloPremio, EntreOPremio, nullptr,
     "ESPDATAINICIORD", nullptr, false, false, {}, true},
    {{"41", "44", "44", "44", "39"}, CondP::Janela, TiposP::Todos, "ESPDATAFIMRO", nullptr, nullptr,
     " - Data de fim de vigência do risco original (ESPDATAFIMRO) inválida", IntervaloPremio, EntreOPremio, nullptr,
     "ESPDATAFIMRO", nullptr, false, false, {}, true},
    {{"42", "45", "45", "45", "40"}, CondP::Janela, TiposP::Todos, "ESPDATAFIMRD", nullptr, nullptr,
     " - Data de fim de vigência do risco derivado (ESPDATAFIMRD) inválida", IntervaloPremio, EntreOPremio, nullptr,
     "ESPDATAFIMRD", nullptr, false, false, {}, true},
    {{"43", "46", "46", "46", "41"}, CondP::Janela, TiposP::Todos, "ESPDATAEMISSRO", nullptr, nullptr,
     " - Data de emissão do risco original (ESPDATAEMISSRO) inválida", IntervaloPremio, EntreOPremio, nullptr, "ESPDATAEMISSRO",
     nullptr, false, false, {}, true},
    {{"44", "47", "47", "47", "42"}, CondP::Janela, TiposP::Todos, "ESPDATAEMISSRD", nullptr, nullptr,
     " - Data de emissão do risco derivado (ESPDATAEMISSRD) inválida", IntervaloPremio, EntreOPremio, nullptr, "ESPDATAEMISSRD",
     nullptr, false, false, {}, true},
    {{nullptr, nullptr, "48", "48", "43"}, CondP::Antes, TiposP::Movimento, "ESPDATAINICIORD", "ESPDATAINICIORO", nullptr,
     " - Para Aumento de Prêmio, Restituição de Prêmio ou Cancelamento. Data de início de vigência do risco "
     "derivado (ESPDATAINICIORD) inválida",
     "Data de início de vigência do risco original (ESPDATAINICIORO)", "deveria ser maior que", nullptr, nullptr,
     nullptr, false, false, {}, true},
    // The other side of the record: the company itself, or a reinsurer of
    // the kind the field names (local, admitted, occasional).
    {{nullptr, nullptr, nullptr, "51", nullptr}, CondP::Entidade, TiposP::Todos, "ESPCODCESS", "ENTCODIGO", nullptr,
     " - código KERVO(ESPCODCESS) inválido para os cmpids (995, 5131, 5130)", "código KERVO(ENTCODIGO)", IgualAPremio,
     nullptr, nullptr, nullptr, false, false, {}, true, CamposCedente},
    {{nullptr, nullptr, nullptr, "52", nullptr}, CondP::Faixa, TiposP::Todos, "ESPCODCESS", nullptr, nullptr,
     " - código KERVO(ESPCODCESS) inválido para os cmpids (991, 5383, 5387)", CodigoKervoInvalido, IgualAPremio,
     "EntCodigo referente a uma Resseguradora Local", nullptr, nullptr, false, false, {}, true, CamposLocal, 30000,
     39999},
    {{nullptr, nullptr, nullptr, "53", nullptr}, CondP::Faixa, TiposP::Todos, "ESPCODCESS", nullptr, nullptr,
     " - código KERVO(ESPCODCESS) inválido para os cmpids (408, 5385, 5389)", CodigoKervoInvalido, IgualAPremio,
     "EntCodigo referente a uma Resseguradora Admitida", nullptr, nullptr, false, false, {}, true, CamposAdmitida, 40000,
     49999},
    {{nullptr, nullptr, nullptr, "54", nullptr}, CondP::Faixa, TiposP::Todos, "ESPCODCESS", nullptr, nullptr,
     " - código KERVO(ESPCODCESS) inválido para os cmpids (990, 5384, 5388)", CodigoKervoInvalido, IgualAPremio,
     "EntCodigo referente a uma Resseguradora Eventual", nullptr, nullptr, false, false, {}, true, CamposEventual, 50000,
     59999},
};

// What one premium rule does its own way.
struct TMembroPremiosEst {
    int RegID;
    int Coluna;                       // its column of ConsistenciasPremio::Critica
    bool PorGrupo;                    // codes of group and line, else the line alone
    bool Totais;                      // compares its totals with quadro 2
    std::span<const char *const> Excluidos;
    bool ExcluidoOperado;             // check 13 passes an excluded line (5712)
    const char *RamoNaoOperadoEsq;
    const char *RamoNaoOperadoDir;
    const char *DiaReferenciaDir;     // check 16's expectation of the day
    bool AnoEmissaoProprio;           // checks 21 and 22 write their year titles their own way
    bool ChaveConteudo;               // consistency keys made of the record (5713)
    bool ValoresFormatados;           // check 40's amounts "#,###0.00", else the plain number
    bool TotaisSoAposLinhaBoa;        // totals only when the last line read was well-formed (5768)
    const char *CriticaTotais;
    // The rules of the later course (6568, 6571): what the common course of
    // the programmed rules keeps, the file's table, its group check, the
    // register check of ESPCODCESS, and the groups its totals answer for.
    bool Programada = false;
    int Tabela = 272;
    const char *ArquivoTotais = " do arquivo EST272";
    bool Pessoas = false;             // the personal file (groups 09 and 13)
    const char *CriticaGrupo = nullptr;
    const char *CriticaRegistro = nullptr;
};

constexpr const char *ExcluidosPorRamo[] = {"66", "88", "89", "91", "92", "94"};
// Line 66 of group 10, lines 88 and 89 of group 05, lines 91, 92 and 94 of group 09.
constexpr const char *ExcluidosPorGrupo[] = {"1066", "0588", "0589", "0991", "0992", "0994"};

constexpr TMembroPremiosEst Membro5712{
    .RegID = 5712,
    .Coluna = 0,
    .PorGrupo = false,
    .Totais = false,
    .Excluidos = ExcluidosPorRamo,
    .ExcluidoOperado = true,
    .RamoNaoOperadoEsq = " - Código do ramo (RAMCODIGO) inválido",
    .RamoNaoOperadoDir = "Deve ser um ramo que a Empresa opera",
    .DiaReferenciaDir = "Último dia do mês referência",
    .AnoEmissaoProprio = false,
    .ChaveConteudo = false,
    .ValoresFormatados = false,
    .TotaisSoAposLinhaBoa = false,
    .CriticaTotais = "",
};

constexpr TMembroPremiosEst Membro5713 = [] {
    TMembroPremiosEst m = Membro5712;
    m.RegID = 5713;
    m.Coluna = 1;
    m.Totais = true;
    m.ExcluidoOperado = false;
    m.DiaReferenciaDir = "Último dia do mês referência  ";
    m.AnoEmissaoProprio = true;
    m.ChaveConteudo = true;
    m.CriticaTotais = "33";
    return m;
}();

constexpr TMembroPremiosEst Membro5768 = [] {
    TMembroPremiosEst m = Membro5713;
    m.RegID = 5768;
    m.Coluna = 2;
    m.PorGrupo = true;
    m.Excluidos = ExcluidosPorGrupo;
    m.RamoNaoOperadoEsq = " - Código do grupo e ramo (RAMCODIGO) inválido";
    m.RamoNaoOperadoDir = "Deve ser um ramo que pertença a um grupo em que a Empresa opera";
    m.ChaveConteudo = false;
    m.ValoresFormatados = true;
    m.TotaisSoAposLinhaBoa = true;
    m.CriticaTotais = "34";
    return m;
}();

constexpr TMembroPremiosEst Membro6568 = [] {
    TMembroPremiosEst m = Membro5768;
    m.RegID = 6568;
    m.Coluna = 3;
    m.Excluidos = {}; // the pairs left out of the totals are ParesSemComparacaoEst's
    m.Programada = true;
    m.CriticaGrupo = "49";
    m.CriticaRegistro = "50";
    return m;
}();

constexpr TMembroPremiosEst Membro6571 = [] {
    TMembroPremiosEst m = Membro6568;
    m.RegID = 6571;
    m.Coluna = 4;
    m.Tabela = 324;
    m.ArquivoTotais = " do arquivo EST324";
    m.Pessoas = true;
    m.CriticaGrupo = "44";
    m.CriticaRegistro = "45";
    return m;
}();


// Valid yyyymmdd texts compare in calendar order as texts.
int comparaTextosPremio(QByteArrayView a, QByteArrayView b)
{
    const int r = std::memcmp(a.data(), b.data(), size_t(qMin(a.size(), b.size())));
    if (r != 0)
        return r;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool contemPremio(std::span<const int> valores, int v)
{
    return std::find(valores.begin(), valores.end(), v) != valores.end();
}

TParametrosRegraEst parametrosPremios(const TMembroPremiosEst &m)
{
    if (m.Programada) {
        TParametrosRegraEst p = ParametrosProgramaEst(m.RegID);
        p.Quadro = 16;
        p.Campos = CamposPremios;
        p.PorGrupo = true;
        p.VigenciaTitulos = ">=";
        p.CodigosExcluidos = ParesSemComparacaoEst(m.Pessoas);
        p.CriticaTotais = m.CriticaTotais;
        p.TextoTotais = "Prêmios - O total do valor informado no campo ";
        p.ArquivoTotais = m.ArquivoTotais;
        p.QuadroTotais = " do quadro 2";
        return p;
    }
    return {.RegID = m.RegID,
            .Tabela = 272,
            .NomeVisao = "V_ESTPREMIO",
            .Prefixo = "Prêmios",
            .CampoSequencia = "ESPSEQ",
            .Quadro = m.Totais ? 16 : 0,
            .Campos = CamposPremios,
            .PorGrupo = m.PorGrupo,
            .VigenciaTitulos = ">=",
            .CodigosExcluidos = m.Excluidos,
            .CriticaTotais = m.CriticaTotais,
            .TextoTotais = "Prêmios - O total do valor informado no campo ",
            .ArquivoTotais = " do arquivo EST272",
            .QuadroTotais = " do quadro 2"};
}

class TRegraPremiosEst : public TRegraEst {
public:
    explicit TRegraPremiosEst(const TMembroPremiosEst &m)
        : TRegraEst(parametrosPremios(m)), m_(m), layout_(*LayoutEst(m.Tabela))
    {
        iTipo_ = indice("TPMOID");
        iCampo_ = indice("CMPID");
        iRamo_ = indice("RAMCODIGO");
        iMes_ = indice("MRFMESANO");
        iValorRO_ = indice("ESPVALORMOVRO");
        iValorRD_ = indice("ESPVALORMOVRD");
        iFrequencia_ = indice("ESPFREQ");
        for (const TDataPremioEst &d : DatasPremio)
            iDatas_.push_back(indice(d.Campo));
        for (const TConsistenciaPremioEst &c : ConsistenciasPremio) {
            const char *numero = c.Critica[m_.Coluna];
            if (!numero)
                continue;
            checagens_.push_back({&c, numero, indice(c.Esq), c.Dir ? indice(c.Dir) : -1,
                                  c.Compara ? indice(c.Compara) : (c.Dir ? indice(c.Dir) : -1),
                                  c.Chave1 ? indice(c.Chave1) : -1, c.Chave2 ? indice(c.Chave2) : -1});
        }
    }

protected:
    void Passo() override;
    void ChecagensFormato() override;
    void ChecagensConsistencia() override;
    void Acumula() override;
    void ChecaTotais() override;
    QString SqlQuadro() const override;

private:
    struct TChecagemPremioEst {
        const TConsistenciaPremioEst *Def;
        const char *Numero;
        int Esq, Dir, Compara, Chave1, Chave2;
    };

    int indice(const char *nome) const
    {
        const int i = layout_.Indice(nome);
        if (i < 0)
            throw EVek(QStringLiteral("O leiaute do quadro %1 não tem o campo %2.").arg(m_.Tabela).arg(TextoFixoEst(nome)));
        return i;
    }
    QByteArrayView campo(int i) const { return Leitor.Campo(i); }
    // The code the company's list is searched for: the whole group and line
    // code, or by line the line code (its last two characters).
    QByteArrayView codigo() const
    {
        const QByteArrayView ramo = campo(iRamo_);
        return m_.PorGrupo ? ramo : TrechoEst(ramo, 2, 2);
    }
    bool excluido() const
    {
        const QByteArrayView c = codigo();
        return std::any_of(m_.Excluidos.begin(), m_.Excluidos.end(),
                           [&](const char *e) { return c == QByteArrayView(e); });
    }
    bool operado() const
    {
        const QString c = TextoEst(codigo());
        return ListaRamosGrupos.contains(c);
    }
    vek::text::Decimal valor(int i) const
    {
        vek::text::Decimal d;
        ValorNumero(ExtraiNumero(campo(i)), &d);
        return d;
    }
    // The premium of the record: the original risk's on an issue, the
    // derived risk's on the other movements.
    vek::text::Decimal premio() const { return valor(ValorInteiro(campo(iTipo_)) == 7 ? iValorRO_ : iValorRD_); }
    bool tipoServe(TTiposPremioEst t) const
    {
        const int tipo = ValorInteiro(campo(iTipo_));
        switch (t) {
        case TTiposPremioEst::Todos:
            return true;
        case TTiposPremioEst::Emissao:
            return tipo == 7;
        case TTiposPremioEst::Movimento:
            return tipo >= 8 && tipo <= 10;
        }
        return false;
    }
    bool falha(const TChecagemPremioEst &c) const;
    QString janelaAnos() const { return QStringLiteral("Ano de %1 e %2").arg(AnoMinimoEst).arg(AnoMaximoEst); }
    // October 2004 is checked but neither added up nor compared.
    bool semTotaisNoMes() const { return m_.TotaisSoAposLinhaBoa && MesAnoEst.year() == 2004 && MesAnoEst.month() == 10; }

    const TMembroPremiosEst &m_;
    const TLayoutEst &layout_;
    int iTipo_ = -1, iCampo_ = -1, iRamo_ = -1, iMes_ = -1, iValorRO_ = -1, iValorRD_ = -1, iFrequencia_ = -1;
    std::vector<int> iDatas_;
    std::vector<TChecagemPremioEst> checagens_;
    bool ultimaLinhaBoa_ = false; // the last line read was well-formed
    int ultimoCampo_ = 5389;      // CMPID of the last line that reached the consistency checks (check 9's field)
};

void TRegraPremiosEst::Passo()
{
    TRegraEst::Passo();
    ultimaLinhaBoa_ = !LinhaComErro;
}

void TRegraPremiosEst::ChecagensFormato()
{
    const QString igual = QStringLiteral("deveria ser igual a");

    const QByteArrayView tipo = campo(iTipo_);
    if (!InteiroValido(tipo))
        RegistraFormato("9", {Titulo(" - Código do tipo de movimento do sinistro (TPMOID) inválido"),
                              QStringLiteral("Um número válido"), igual, TextoEst(tipo), QStringLiteral("Numérico"),
                              std::nullopt, QString(), m_.Programada ? std::optional<int>(ultimoCampo_) : std::nullopt});
    else if (const int t = ValorInteiro(tipo); t < 7 || t > 10)
        RegistraFormato("10", {Titulo(" - Código do tipo de movimento de prêmio (TPMOID) inválido"),
                               QStringLiteral("Valores da tabela Tipos Movimentos"), igual, TextoEst(tipo),
                               QStringLiteral("Valor de 0007 à 0010"), std::nullopt, QString()});

    const QByteArrayView cmp = campo(iCampo_);
    if (!InteiroValido(cmp))
        RegistraFormato("11", {Titulo(" - Campo CMPID inválido"),
                               QStringLiteral("CMPID válido conforme tabela dos campos do quadro 2 do Vek"), igual,
                               TextoEst(cmp), QStringLiteral("inteiro"), std::nullopt, QString()});
    else if (ColunaCampo(ValorInteiro(cmp)) < 0)
        // The list names 5393, which is no field of the quadro: as the file's users know it.
        RegistraFormato("12", {Titulo(" - Código do tipo de prêmio (CMPID) inválido"),
                               QStringLiteral("Campos do quadro 2 do Vek"), igual, TextoEst(cmp),
                               QStringLiteral("Um dos campos(995,986,987,991,990,408,5131,5093,5393,5382,5383,5384,"
                                              "5385,5130,5092,5386,5387,5388,5389)"),
                               std::nullopt, QString()});

    const QByteArrayView ramo = campo(iRamo_);
    if (!InteiroValido(ramo)) {
        RegistraFormato("13", {Titulo(" - Código do ramo (RAMCODIGO) inválido"), QStringLiteral("Deve ser um ramo válido"),
                               igual, TextoEst(ramo), QStringLiteral("Numérico"), std::nullopt, QString()});
    } else {
        // By line without totals an excluded line is the consistency check's;
        // a code cut short has no line to be excluded and is looked up.
        const bool isento = m_.ExcluidoOperado && codigo().size() == 2 && excluido();
        if (!isento && !operado())
            RegistraFormato("13", {Titulo(m_.RamoNaoOperadoEsq), TextoFixoEst(m_.RamoNaoOperadoDir),
                                   QStringLiteral("Deveria existir"), TextoEst(ramo),
                                   QStringLiteral("Na tabela RamosOperacao"), std::nullopt, QString()});
    }

    const QByteArrayView ro = campo(iValorRO_);
    if (!NumeroValido(ro))
        RegistraFormato("14", {Titulo(" - Valor monetário do prêmio do risco original(ESPVALORMOVRO) inválido"),
                               QStringLiteral("Caracter inválido"), igual, TextoEst(ro), QStringLiteral("Numérico"),
                               std::nullopt, QString()});
    const QByteArrayView rd = campo(iValorRD_);
    if (!NumeroValido(rd))
        RegistraFormato("15", {Titulo(" - Valor monetário do prêmio do risco derivado(ESPVALORMOVRD) inválido"),
                               QStringLiteral("Caracter inválido"), igual, TextoEst(rd), QStringLiteral("Numérico"),
                               std::nullopt, QString()});

    const QByteArrayView mes = campo(iMes_);
    if (!DataValida(mes))
        RegistraFormato("16", {Titulo(" - Data do mês referência (MRFMESANO) inválida"),
                               QStringLiteral("Preenchimento obrigatório"), igual, TextoEst(mes),
                               QStringLiteral("Data válida")});
    else
        ChecaDiaReferencia({"16", false}, " - Dia do mês referência (MRFMESANO) inválido", m_.DiaReferenciaDir);

    for (size_t i = 0; i < std::size(DatasPremio); ++i) {
        const TDataPremioEst &d = DatasPremio[i];
        const QByteArrayView v = campo(iDatas_[i]);
        if (!DataValida(v))
            RegistraFormato(d.Critica, {Titulo(d.Texto), QStringLiteral("Preenchimento obrigatório"), igual,
                                        TextoEst(v), QStringLiteral("Data válida")});
        else if (!AnoValido(v, 1))
            RegistraFormato(d.Critica,
                            {Titulo(m_.AnoEmissaoProprio && d.TextoAnoProprio ? d.TextoAnoProprio : d.Texto),
                             QStringLiteral("Intervalo das datas válidas"), QStringLiteral("deveria estar entre o"),
                             TextoEst(v), janelaAnos()});
    }

    const QByteArrayView frequencia = campo(iFrequencia_);
    if (!InteiroValido(frequencia))
        RegistraFormato("23", {Titulo(" - Número de registros efetuados (ESPFREQ) inválido"),
                               QStringLiteral("Um número válido"), igual, TextoEst(frequencia),
                               QStringLiteral("Numérico"), std::nullopt, QString()});
    if (m_.CriticaGrupo) {
        if (m_.Pessoas)
            ChecaGrupoPessoas({m_.CriticaGrupo, false});
        else
            ChecaGrupoGeral({m_.CriticaGrupo, false});
    }
}

bool TRegraPremiosEst::falha(const TChecagemPremioEst &c) const
{
    const TConsistenciaPremioEst &d = *c.Def;
    if (!tipoServe(d.Tipos))
        return false;
    if (d.Isenta0195 && campo(iRamo_) == QByteArrayView("0195"))
        return false;
    if (d.Isenta0524 && campo(iRamo_) == QByteArrayView("0524"))
        return false;
    switch (d.Condicao) {
    case TCondicaoPremioEst::Par: {
        const int tipo = ValorInteiro(campo(iTipo_));
        return !contemPremio(CamposTipoPremioEst(tipo), ValorInteiro(campo(iCampo_)));
    }
    case TCondicaoPremioEst::Depois:
        return comparaTextosPremio(campo(c.Esq), campo(c.Compara)) > 0;
    case TCondicaoPremioEst::Antes:
        return comparaTextosPremio(campo(c.Esq), campo(c.Compara)) < 0;
    case TCondicaoPremioEst::MesDiferente:
        return campo(c.Esq).first(6) != campo(c.Compara).first(6);
    case TCondicaoPremioEst::Excluido:
        if (d.Codigos.empty())
            return excluido();
        return std::any_of(d.Codigos.begin(), d.Codigos.end(),
                           [&](const char *e) { return campo(iRamo_) == QByteArrayView(e); });
    case TCondicaoPremioEst::Igual:
        return campo(c.Esq) == campo(c.Compara) && ValorInteiro(TrechoEst(campo(iRamo_), 2, 2)) != 82;
    case TCondicaoPremioEst::Diferente:
        return campo(c.Esq) != campo(c.Compara);
    case TCondicaoPremioEst::Valores:
        return valor(c.Esq) != valor(c.Compara);
    case TCondicaoPremioEst::Janela:
        return !AnoValido(campo(c.Esq), 2);
    case TCondicaoPremioEst::Entidade:
        return contemPremio(d.CamposCmp, ValorInteiro(campo(iCampo_))) && campo(c.Esq) != campo(c.Compara);
    case TCondicaoPremioEst::Faixa: {
        if (!contemPremio(d.CamposCmp, ValorInteiro(campo(iCampo_))))
            return false;
        // A code that is no integer is no reinsurer's code: it fails.
        const QByteArrayView codigo = campo(c.Esq);
        if (!InteiroValido(codigo))
            return true;
        const int v = ValorInteiro(codigo);
        return v <= d.Minimo || v >= d.Maximo;
    }
    }
    return false;
}

void TRegraPremiosEst::ChecagensConsistencia()
{
    ultimoCampo_ = ValorInteiro(campo(iCampo_));
    for (const TChecagemPremioEst &c : checagens_) {
        if (!falha(c))
            continue;
        const TConsistenciaPremioEst &d = *c.Def;
        TTextosChecagem t{Titulo(d.TextoEsq), TextoFixoEst(d.TextoDir), TextoFixoEst(d.Operador), TextoEst(campo(c.Esq)),
                          QString()};
        if (d.Condicao == TCondicaoPremioEst::Valores) {
            const vek::text::Decimal esq = valor(c.Esq), dir = valor(c.Dir);
            t.ValorEsq = m_.ValoresFormatados ? FormataValorEst(esq) : NumeroGeralEst(esq);
            t.ValorDir = m_.ValoresFormatados ? FormataValorEst(dir) : NumeroGeralEst(dir);
        } else if (d.Condicao == TCondicaoPremioEst::Janela) {
            t.ValorDir = janelaAnos();
        } else if (d.ValorDirFixo) {
            t.ValorDir = TextoFixoEst(d.ValorDirFixo);
        } else {
            t.ValorDir = TextoEst(campo(c.Dir));
        }
        if (m_.Programada && d.MantemMembros) {
            RegistraChecagem({c.Numero, true}, t);
            continue;
        }
        if (!m_.ChaveConteudo) {
            RegistraConsistencia(c.Numero, t);
            continue;
        }
        if (c.Chave1 < 0)
            t.Chave = QString::number(Leitor.NumeroLinhaEst());
        else
            t.Chave = TextoEst(campo(c.Chave1)) + (c.Chave2 < 0 ? QString() : TextoEst(campo(c.Chave2)));
        t.CmpID = ValorInteiro(campo(iCampo_));
        RegistraChecagem({c.Numero, true}, t);
    }
}

void TRegraPremiosEst::Acumula()
{
    if (!m_.Totais || semTotaisNoMes())
        return;
    // The record just checked: its own premium, line, field and group.
    const QByteArrayView ramo = campo(iRamo_);
    AcumulaValor(ValorInteiro(TrechoEst(ramo, 2, 2)), m_.PorGrupo ? ValorInteiro(TrechoEst(ramo, 0, 2)) : 0,
                 ValorInteiro(campo(iCampo_)), premio());
    if (m_.CriticaRegistro)
        ChecaRegistroKervo({m_.CriticaRegistro, true}, "ESPCODCESS");
}

void TRegraPremiosEst::ChecaTotais()
{
    if (m_.TotaisSoAposLinhaBoa && (!ultimaLinhaBoa_ || semTotaisNoMes()))
        return;
    TRegraEst::ChecaTotais();
}

QString TRegraPremiosEst::SqlQuadro() const
{
    if (m_.Programada)
        return SqlValoresQuadro(CondicaoGruposEst(m_.Pessoas, MesAnoEst));
    // By line nothing is left out here: the excluded lines are skipped cell by cell.
    return SqlValoresQuadro(m_.PorGrupo ? QStringLiteral(" AND NOT ") + CondicaoRamosGruposEst : QString());
}

} // namespace

std::span<const int> CamposPremiosEst()
{
    return CamposPremios;
}

std::span<const int> CamposTipoPremioEst(int tipo)
{
    switch (tipo) {
    case 7:
    case 8:
        return CamposEmissao;
    case 9:
        return CamposRestituicao;
    case 10:
        return CamposCancelamento;
    default:
        return {};
    }
}

TCessaoCampoEst CessaoCampoPremiosEst(int tabela, QDate mes, int cmpId)
{
    // Only 6568 (EST272 from 2010) looks at the code by field; its ranges
    // leave out both ends.
    if (tabela != Membro6568.Tabela || mes < QDate(2010, 1, 1))
        return {};
    for (const TConsistenciaPremioEst &c : ConsistenciasPremio) {
        if (!c.Critica[Membro6568.Coluna] || !contemPremio(c.CamposCmp, cmpId))
            continue;
        if (c.Condicao == TCondicaoPremioEst::Entidade)
            return {true, 0, 0};
        if (c.Condicao == TCondicaoPremioEst::Faixa)
            return {false, c.Minimo + 1, c.Maximo - 1};
    }
    return {};
}

} // namespace est

REGISTRA_MEMBRO_EST(5712, est::TRegraPremiosEst, est::Membro5712);
REGISTRA_MEMBRO_EST(5713, est::TRegraPremiosEst, est::Membro5713);
REGISTRA_MEMBRO_EST(5768, est::TRegraPremiosEst, est::Membro5768);
REGISTRA_MEMBRO_EST(6568, est::TRegraPremiosEst, est::Membro6568);
REGISTRA_MEMBRO_EST(6571, est::TRegraPremiosEst, est::Membro6571);
