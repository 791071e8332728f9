// Rule 5996, the benefits-granted file (EST306): the line checks. What the
// rule knows is data: the field checks 9-40 with their forms, the reference
// tables, the eighteen annuity kinds and the fields each kind asks to be zero
// or filled (43-105).
//
// Texts after the prefix are written as they stand, blanks and slips
// included: they go into the error files the regulator reads.
#include "statistics/rules/Regra5996.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QVariant>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace est {

namespace {

using vek::text::Decimal;

// One row per reference table that a field check can look a code up in. CarregaReferencias uses
// Tabela and Campo to read it, and Existe uses the two flags to decide how a field is compared
// with what was read.
struct TTabelaReferencia5996 {
    Referencia5996 Referencia;
    const char *Tabela;
    const char *Campo;
    bool Texto;      // the code as the two characters read (else an integer)
    bool ZeroAceito; // 0 passes without a look-up
};

// Only TiposRenda and Periodicidades keep their codes as text. Tabuas is the only row that lets 0
// through, because TBOID and TBOIDBENREV are asked to be zero for some annuity kinds; whether 0
// fits the kind is decided later, by checks 43-105, 111 and 112.
constexpr TTabelaReferencia5996 TabelasReferencia5996[NumReferencias5996] = {
    {Referencia5996::TiposEventos, "TiposEventosPrev", "TPEVID", false, false},
    {Referencia5996::TiposRenda, "TipoRenda", "TPRENID", true, false},
    {Referencia5996::Tabuas, "TabuaBiometrica", "TBOID", false, true},
    {Referencia5996::FormasCalculo, "TiposFormaCalc", "TFCID", false, false},
    {Referencia5996::FormasPagamento, "TiposFormaPagto", "TFPID", false, false},
    {Referencia5996::Periodicidades, "PeriodicidadeAtu", "PRAID", true, false},
    {Referencia5996::Indexadores, "Indexadores", "INDID", false, false},
    {Referencia5996::Defasagens, "DefasIndex", "DFAID", false, false},
};

// The table is indexed by the enumeration.
constexpr bool ReferenciasEmOrdem5996()
{
    // Runs at compile time and compares each row's enumerator value with its position, which is
    // what lets Existe use the enumerator directly as an index.
    for (int i = 0; i < NumReferencias5996; ++i)
        if (int(TabelasReferencia5996[i].Referencia) != i)
            return false;
    return true;
}
// Swapping two rows, or adding an enumerator in the middle without its row, stops the build here
// instead of sending look-ups to the wrong table.
static_assert(ReferenciasEmOrdem5996());

// What a field check tests. A form after the first of its number runs only
// when the earlier ones passed; a form on a value runs only on a field that
// has one (a number, an integer).
enum class Teste5996 {
    NaoNumero,      // not a number with ","
    CPFInvalido,    // a number with wrong CPF check digits
    NaoInteiro,     // not an integer
    // "000000" is a valid integer, so the NaoInteiro form of the same number lets it pass and this
    // form has to catch it. The comparison is on the exact six characters, not on the value.
    PlanoZerado,    // exactly "000000"
    ProcessoVazio,  // twenty "0" or nothing but blanks
    ForaReferencia, // an integer not in the field's reference table
    Recebimentos,   // an integer other than 12 and 13
    // 12 fails here: it is outside 0-11 and is not 99. What passes is then matched against
    // PBCNUMRECEBAN by the next two forms.
    MesDecimo,      // an integer neither 0-11 nor 99
    MesDecimo13,    // 99 with PBCNUMRECEBAN 13
    MesDecimo12,    // 0-11 with PBCNUMRECEBAN 12
    ForaPercentual, // a number below 0 or above 100
    DataInvalida,   // not a yyyymmdd date
    NaoPositivo,    // a number of 0 or less
};

// What a recorded check does with the Chave: Mantido passes no value, so the one left by the
// previous check stays, while Vazio passes an empty text that replaces it.
enum class Complemento5996 { Mantido, Vazio };
constexpr auto Mantido5996 = Complemento5996::Mantido;
constexpr auto Vazio5996 = Complemento5996::Vazio;

// One form of a field check, as data for the loop in ChecagensCampos. Rows sharing a Numero must
// stand next to each other, from the most basic test to the most specific, because the loop only
// remembers the last number it recorded.
struct TCampo5996 {
    // Kept as text because it goes into the recorded check as it is, and is compared by content to
    // recognise further forms of the same number.
    const char *Numero;
    const char *Campo;
    Teste5996 Teste;
    const char *Titulo; // after the prefix
    const char *TextoDir;
    const char *ValorDir;
    Complemento5996 Complemento;
    // It comes before Referencia in the initialiser, so a row that names a reference table has to
    // spell the operator out even when it is the usual one.
    const char *Operador = "deveria ser igual a";
    // Read only when Teste is ForaReferencia, so the default has no effect on rows with another
    // test. A ForaReferencia row that omits it would silently be looked up in TiposEventos.
    Referencia5996 Referencia = Referencia5996::TiposEventos; // for ForaReferencia
};

// These titles are shared by the several forms of one check number, so that the forms differ only
// in the expected text and value.
constexpr const char *TituloCPF5996 = " - Número do CPF do Participante/Segurado/Beneficiário (PBCCPFPARTIC) inválido";
constexpr const char *TituloPlano5996 = " - Campo PLNCODIGO inválido";
constexpr const char *TextoPlano5996 = "PLNCODIGO válido conforme tabela Planos do Vek";
constexpr const char *TituloRecebimentos5996 = " - Campo PBCNUMRECEBAN inválido";
constexpr const char *TituloMesDecimo5996 = " - Campo PBCMESRENDA13 inválido";
constexpr const char *TituloPercentual5996 = " - Percentual de reversão do benefício (PBCPERCREV) inválido";
constexpr const char *TituloBeneficio5996 = " - Valor do benefício pago sob a forma de renda (PBCVALORBENEF) inválido";
constexpr const char *TituloReserva5996 =
    " - Valor da reserva do participante/segurado/beneficiário (PBCVALORRESER) inválido";

// Checks 9-40 in their order.
constexpr TCampo5996 Campos5996[] = {
    {"9", "PBCCPFPARTIC", Teste5996::NaoNumero, TituloCPF5996, "Um número válido", "Numérico", Mantido5996},
    {"9", "PBCCPFPARTIC", Teste5996::CPFInvalido, TituloCPF5996, "Número válido para o CPF", "CPF Válido", Mantido5996},
    {"10", "PBCIDADE", Teste5996::NaoInteiro, " - Idade do Participante/Segurado/Beneficiário (PBCIDADE) inválido",
     "Um número válido", "Numérico", Vazio5996},
    {"11", "PLNCODIGO", Teste5996::NaoInteiro, TituloPlano5996, TextoPlano5996, "inteiro", Mantido5996},
    {"11", "PLNCODIGO", Teste5996::PlanoZerado, TituloPlano5996, TextoPlano5996, "Código do plano", Mantido5996},
    {"12", "PBCNUMPROC", Teste5996::ProcessoVazio, " - Campo PBCNUMPROC inválido", "Preenchimento válido",
     "Número do Processo aprovado pela Kervo", Mantido5996},
    {"13", "TPEVID", Teste5996::NaoInteiro, " - Campo TPEVID inválido", "TPEVID válido conforme tabela TiposEventosPrev do Vek",
     "inteiro", Mantido5996},
    {"14", "TPEVID", Teste5996::ForaReferencia, " - Código do tipo de evento (TPEVID) inválido",
     "Valores da tabela TiposEventosPrev", "Tipo válido", Vazio5996, "deveria ser igual a", Referencia5996::TiposEventos},
    {"15", "TPRENID", Teste5996::NaoInteiro, " - Campo TPRENID inválido", "TPRENID válido conforme tabela TipoRenda do Vek",
     "inteiro", Mantido5996},
    {"16", "TPRENID", Teste5996::ForaReferencia, " - Código do tipo de renda (TPRENID) inválido", "Valores da tabela TipoRenda",
     "Tipo válido", Vazio5996, "deveria ser igual a", Referencia5996::TiposRenda},
    {"17", "TBOID", Teste5996::NaoInteiro, " - Campo TBOID inválido", "TBOID válido conforme tabela TabuaBiometrica do Vek",
     "inteiro", Mantido5996},
    {"18", "TBOID", Teste5996::ForaReferencia, " - Código correspondente a tábua biométrica (TBOID) inválido",
     "Valores da tabela TabuaBiometrica", "Código válido", Vazio5996, "deveria ser igual a", Referencia5996::Tabuas},
    {"19", "TFCID", Teste5996::NaoInteiro, " - Campo TFCID inválido", "TFCID válido conforme tabela TiposFormaCalc do Vek",
     "inteiro", Mantido5996},
    {"20", "TFCID", Teste5996::ForaReferencia, " - Base de cálculo das anuidades (TFCID) inválido",
     "Valores da tabela TiposFormaCalc", "Código válido", Vazio5996, "deveria ser igual a", Referencia5996::FormasCalculo},
    {"21", "PBCNUMRECEBAN", Teste5996::NaoInteiro, TituloRecebimentos5996, "Número válido", "inteiro", Mantido5996},
    {"21", "PBCNUMRECEBAN", Teste5996::Recebimentos, TituloRecebimentos5996, "Número válido", "12 ou 13", Mantido5996},
    {"22", "PBCMESRENDA13", Teste5996::NaoInteiro, TituloMesDecimo5996, "Número válido", "inteiro", Mantido5996},
    {"22", "PBCMESRENDA13", Teste5996::MesDecimo, TituloMesDecimo5996, "Mês em que é paga a décima terceira renda",
     "00 à 11 ou 99", Mantido5996},
    {"22", "PBCMESRENDA13", Teste5996::MesDecimo13, TituloMesDecimo5996, "Para PBCNUMRECEBAN=13", "00 à 12", Mantido5996},
    {"22", "PBCMESRENDA13", Teste5996::MesDecimo12, TituloMesDecimo5996, "Para PBCNUMRECEBAN=12", "99", Mantido5996},
    {"23", "TFPID", Teste5996::NaoInteiro, " - Campo TFPID inválido", "Número válido", "inteiro", Mantido5996},
    {"24", "TFPID", Teste5996::ForaReferencia, " - Forma de pagamento das anuidades (TFPID) inválida",
     "Valores da tabela TiposFormaPagto", "Código válido", Vazio5996, "deveria ser igual a", Referencia5996::FormasPagamento},
    {"25", "PBCTEMPORECEB", Teste5996::NaoInteiro, " - Campo PBCTEMPORECEB inválido", "Número válido", "inteiro", Mantido5996},
    {"26", "PBCTEMPORARIE", Teste5996::NaoInteiro, " - Campo PBCTEMPORARIE inválido", "Número válido", "inteiro", Mantido5996},
    {"27", "PBCIDADBENREV", Teste5996::NaoInteiro, " - Campo PBCIDADBENREV inválido", "Número válido", "inteiro", Mantido5996},
    {"28", "TBOIDBENREV", Teste5996::NaoInteiro, " - Campo TBOIDBENREV inválido", "Número válido", "inteiro", Mantido5996},
    {"29", "TBOIDBENREV", Teste5996::ForaReferencia, " - Código correspondente à tábua biométrica (TBOIDBENREV) inválido",
     "Valores da tabela TabuaBiometrica", "Código válido", Vazio5996, "deveria ser igual a", Referencia5996::Tabuas},
    {"30", "PRAID", Teste5996::NaoInteiro, " - Campo PRAID inválido", "PRAID válido conforme tabela PeriodicidadeAtu do Vek",
     "inteiro", Mantido5996},
    {"31", "PRAID", Teste5996::ForaReferencia, " - Periodicidade de atualização (PRAID) inválido",
     "Valores da tabela PeriodicidadeAtu", "Código válido", Vazio5996, "deveria ser igual a", Referencia5996::Periodicidades},
    {"32", "INDID", Teste5996::NaoInteiro, " - Campo INDID inválido", "INDID válido conforme tabela Indexadores do Vek",
     "inteiro", Mantido5996},
    {"33", "INDID", Teste5996::ForaReferencia, " - Indexador adotado na atualização (INDID) inválido",
     "Valores da tabela Indexadores", "Código válido", Vazio5996, "deveria ser igual a", Referencia5996::Indexadores},
    {"34", "DFAID", Teste5996::NaoInteiro, " - Campo DFAID inválido", "DFAID válido conforme tabela DefasIndex do Vek",
     "inteiro", Mantido5996},
    {"35", "DFAID", Teste5996::ForaReferencia, " - Número de meses de defasagem do indexador (DFAID) inválido",
     "Valores da tabela DefasIndex", "Código válido", Vazio5996, "deveria ser igual a", Referencia5996::Defasagens},
    {"36", "PBCTAXAJUROS", Teste5996::NaoNumero, " - Taxa de juros utilizada no plano (PBCTAXAJUROS) inválida", "Valor válido",
     "Ex:6% informado como 6,00", Vazio5996},
    {"37", "PBCPERCREV", Teste5996::NaoNumero, TituloPercentual5996, "Valor válido", "Ex:10% informado como 010,00", Vazio5996},
    {"37", "PBCPERCREV", Teste5996::ForaPercentual, TituloPercentual5996, "Intervalo válido", "0 e 100", Vazio5996,
     "deveria ser entre"},
    {"38", "PBCDATULTATU", Teste5996::DataInvalida, " - Data da última atualização do benefício (PBCDATULTATU)",
     "Data sob o formato AAAAMMDD", "Data válida", Vazio5996},
    {"39", "PBCVALORBENEF", Teste5996::NaoNumero, TituloBeneficio5996, "Valor numérico", "Numérico", Vazio5996},
    {"39", "PBCVALORBENEF", Teste5996::NaoPositivo, TituloBeneficio5996, "Valor válido", "zero", Vazio5996, "deveria ser maior que"},
    {"40", "PBCVALORRESER", Teste5996::NaoNumero, TituloReserva5996, "Caracter inválido", "Numérico", Vazio5996},
    {"40", "PBCVALORRESER", Teste5996::NaoPositivo, TituloReserva5996, "Valor válido", "zero", Vazio5996, "deveria ser maior que"},
};

// The annuity kinds, by event type (1 death, 2 disability, 3 survival) and
// income type.
struct TTipoRenda5996 {
    int Tpevid;
    int Tprenid;
    const char *Texto;
};

// Three event types times the six income types 1, 2, 6, 7, 8 and 9. Texts need not be unique: (1,
// 8) and (3, 8) read the same, and only the pair written after the text tells them apart in the
// title.
constexpr TTipoRenda5996 TiposRenda5996[] = {
    {1, 1, "Pensão por prazo certo"},
    {2, 1, "Renda certa por invalidez"},
    {3, 1, "Renda certa por sobrevivência"},
    {1, 2, "Pensão temporária"},
    {2, 2, "Pensão por invalidez temporária"},
    {3, 2, "Renda por sobrevivência temporária"},
    {1, 6, "Pensão vitalícia"},
    {2, 6, "Renda por invalidez vitalícia"},
    {3, 6, "Renda por sobrevivência vitalícia"},
    {1, 7, "Pensão vitalícia reversível"},
    {2, 7, "Renda por invalidez vitalícia reversível"},
    {3, 7, "Renda vitalícia reversível"},
    {1, 8, "Renda vitalícia com mínimo garantido"},
    {2, 8, "Renda por invalidez vitalícia com mínimo garantido"},
    {3, 8, "Renda vitalícia com mínimo garantido"},
    {1, 9, "Pensão vitalícia reversível com mínimo garantido"},
    {2, 9, "Renda por invalidez vitalícia reversível com mínimo garantido"},
    {3, 9, "Renda vitalícia reversível com mínimo garantido"},
};

// What a kind asks of a field: to be zero, that the two ages are not both
// zero, or that the reversion percentage is filled.
enum class Forma5996 { Zero, Idades, Reversao };

// One demand that an annuity kind makes on a line. ChecagensTipoRenda walks the rows whose Tpevid
// and Tprenid both match the line, so a kind can have several rows and each can record its own
// check.
struct TRenda5996 {
    int Numero;
    int Tpevid;
    int Tprenid;
    // Must be set for a Zero row, since the check builds a string_view from it and reads that
    // field. Idades rows leave it null because they test two fixed fields.
    const char *Campo; // Idades: none
    Forma5996 Forma;
    // Overridden only in rows 86 and 105, which write the text with a small initial letter.
    const char *TextoDir = nullptr;   // Reversao: "Valor incorreto" unless given
    // Only row 101 changes it, to two blanks. Being the last member, it forces that row to give
    // TextoDir explicitly as nullptr, which still yields the usual text.
    const char *AntesDoPar = " ";     // between the kind's text and "(TPEVID="
};

// Compared through string_view, that is by characters. Some rows write the literal and others use
// this constant, so comparing the pointers would not be reliable.
constexpr const char *Reversao5996 = "PBCPERCREV";

// Checks 43-105, in number order.
constexpr TRenda5996 Rendas5996[] = {
    {43, 1, 1, "TBOID", Forma5996::Zero},           {44, 1, 1, "PBCIDADBENREV", Forma5996::Zero},
    {45, 1, 1, "TBOIDBENREV", Forma5996::Zero},     {46, 1, 1, "PBCPERCREV", Forma5996::Zero},
    {47, 2, 1, "TBOID", Forma5996::Zero},           {48, 2, 1, "PBCIDADBENREV", Forma5996::Zero},
    {49, 2, 1, "PBCPERCREV", Forma5996::Zero},      {50, 2, 1, "TBOIDBENREV", Forma5996::Zero},
    {51, 3, 1, "TBOID", Forma5996::Zero},           {52, 3, 1, "PBCIDADBENREV", Forma5996::Zero},
    {53, 3, 1, "TBOIDBENREV", Forma5996::Zero},     {54, 3, 1, "PBCPERCREV", Forma5996::Zero},
    {55, 1, 2, "PBCIDADBENREV", Forma5996::Zero},   {56, 1, 2, "TBOIDBENREV", Forma5996::Zero},
    {57, 1, 2, "PBCPERCREV", Forma5996::Zero},      {58, 2, 2, "PBCIDADBENREV", Forma5996::Zero},
    {59, 2, 2, "TBOIDBENREV", Forma5996::Zero},     {60, 2, 2, "PBCPERCREV", Forma5996::Zero},
    {61, 3, 2, "PBCIDADBENREV", Forma5996::Zero},   {62, 3, 2, "TBOIDBENREV", Forma5996::Zero},
    {63, 3, 2, "PBCPERCREV", Forma5996::Zero},      {64, 1, 6, "PBCIDADBENREV", Forma5996::Zero},
    {65, 1, 6, "PBCTEMPORECEB", Forma5996::Zero},   {66, 1, 6, "PBCTEMPORARIE", Forma5996::Zero},
    {67, 1, 6, "TBOIDBENREV", Forma5996::Zero},     {68, 1, 6, "PBCPERCREV", Forma5996::Zero},
    {69, 2, 6, "PBCIDADBENREV", Forma5996::Zero},   {70, 2, 6, "PBCTEMPORECEB", Forma5996::Zero},
    {71, 2, 6, "PBCTEMPORARIE", Forma5996::Zero},   {72, 2, 6, "TBOIDBENREV", Forma5996::Zero},
    {73, 2, 6, "PBCPERCREV", Forma5996::Zero},      {74, 3, 6, "PBCIDADBENREV", Forma5996::Zero},
    {75, 3, 6, "PBCTEMPORECEB", Forma5996::Zero},   {76, 3, 6, "PBCTEMPORARIE", Forma5996::Zero},
    {77, 3, 6, "TBOIDBENREV", Forma5996::Zero},     {78, 3, 6, "PBCPERCREV", Forma5996::Zero},
    {79, 1, 7, "PBCTEMPORECEB", Forma5996::Zero},   {80, 1, 7, "PBCTEMPORARIE", Forma5996::Zero},
    {81, 1, 7, nullptr, Forma5996::Idades},         {82, 1, 7, Reversao5996, Forma5996::Reversao},
    {83, 2, 7, nullptr, Forma5996::Idades},         {84, 2, 7, "PBCTEMPORECEB", Forma5996::Zero},
    {85, 2, 7, "PBCTEMPORARIE", Forma5996::Zero},   {86, 2, 7, Reversao5996, Forma5996::Reversao, "valor incorreto"},
    {87, 3, 7, "PBCTEMPORECEB", Forma5996::Zero},   {88, 3, 7, "PBCTEMPORARIE", Forma5996::Zero},
    {89, 3, 7, nullptr, Forma5996::Idades},         {90, 3, 7, Reversao5996, Forma5996::Reversao},
    {91, 1, 8, "PBCIDADBENREV", Forma5996::Zero},   {92, 1, 8, "TBOIDBENREV", Forma5996::Zero},
    {93, 1, 8, "PBCPERCREV", Forma5996::Zero},      {94, 2, 8, "PBCIDADBENREV", Forma5996::Zero},
    {95, 2, 8, "TBOIDBENREV", Forma5996::Zero},     {96, 2, 8, "PBCPERCREV", Forma5996::Zero},
    {97, 3, 8, "PBCIDADBENREV", Forma5996::Zero},   {98, 3, 8, "TBOIDBENREV", Forma5996::Zero},
    {99, 3, 8, "PBCPERCREV", Forma5996::Zero},      {100, 1, 9, nullptr, Forma5996::Idades},
    {101, 1, 9, Reversao5996, Forma5996::Reversao, nullptr, "  "},
    {102, 2, 9, nullptr, Forma5996::Idades},        {103, 2, 9, Reversao5996, Forma5996::Reversao},
    {104, 3, 9, nullptr, Forma5996::Idades},        {105, 3, 9, Reversao5996, Forma5996::Reversao, "valor incorreto"},
};

// The zero a field of the kind checks is written as.
QString ZeroDoCampo5996(std::string_view campo)
{
    // The text is only shown as the expected value in the error; whether the field is zero is
    // decided numerically by the caller.
    if (campo == "TBOID" || campo == "TBOIDBENREV")
        return QStringLiteral("00");
    if (campo == Reversao5996)
        return QStringLiteral("000,00");
    // What remains among the Zero rows is PBCIDADBENREV, PBCTEMPORECEB and PBCTEMPORARIE. A new
    // Zero row on a field of another width needs its own case above.
    return QStringLiteral("0000");
}

// Returns a pointer into the constant table, valid for the whole run, or null when the pair is
// none of the eighteen kinds, for example TPRENID 3.
const TTipoRenda5996 *TipoRenda5996(int tpevid, int tprenid)
{
    for (const TTipoRenda5996 &t : TiposRenda5996)
        if (t.Tpevid == tpevid && t.Tprenid == tprenid)
            return &t;
    return nullptr;
}

bool ProcessoVazio5996(QByteArrayView v)
{
    // An empty field also counts as blank, since trimming leaves it empty. Zeros count only when
    // there are exactly twenty of them; nineteen zeros and a blank pass.
    return v == QByteArrayView("00000000000000000000") || v.trimmed().isEmpty();
}

} // namespace

// The lambda is called on the spot so that the parameters can be adjusted before the base class is
// constructed from them. It runs before any member exists and so must not touch the object.
TRegra5996::TRegra5996() : TRegraEst([] {
    TParametrosRegraEst p = ParametrosProgramaEst(5996);
    p.AberturaEsvaziaChave = true;
    return p;
}())
{
}

TRegra5996::~TRegra5996() = default;

// Loading waits for the first step rather than the constructor because it needs ConexaoBase. It
// must come before the base step, since the field checks look codes up in the loaded sets and
// would reject valid codes if these were empty.
void TRegra5996::Passo()
{
    // The reference tables are read once, before the first line.
    if (!referenciasCarregadas_)
        CarregaReferencias();
    TRegraEst::Passo();
}

// Reads the code column of each reference table into memory, as text or as integers according to
// the row, so that checking a line needs no query for these codes. A missing column throws and
// leaves the loaded flag unset.
void TRegra5996::CarregaReferencias()
{
    for (const TTabelaReferencia5996 &t : TabelasReferencia5996) {
        // A table name cannot be a bound parameter, so it is put into the text; it comes only from
        // the constant table above. Selecting all columns lets a missing one be found by
        // fieldIndex and reported by name.
        vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t.Tabela)));
        q.exec();
        const int coluna = q.fieldIndex(QLatin1String(t.Campo));
        if (coluna < 0)
            throw EVek(QStringLiteral("Regra 5996: a tabela %1 não tem o campo %2.")
                           .arg(QLatin1String(t.Tabela), QLatin1String(t.Campo)));
        const size_t i = size_t(t.Referencia);
        while (q.next()) {
            const QVariant v = q.value(coluna);
            // Without this skip, a NULL in a table kept as text would be stored as an empty text
            // and make an empty code count as known.
            if (v.isNull())
                continue;
            if (t.Texto) {
                textos_[i].insert(v.toString());
            } else {
                bool ok = false;
                const qint64 n = v.toLongLong(&ok);
                // A code that does not convert to an integer is left out, so it can never match a
                // field; storing it anyway would add 0 as a known code.
                if (ok)
                    codigos_[i].insert(n);
            }
        }
    }
    // Set only after all the tables have been read, so an exception on the way does not leave a
    // partial load marked as complete.
    referenciasCarregadas_ = true;
}

// Tells whether a field's code is in its reference table. It expects CarregaReferencias to have
// run and, for the tables kept as integers, a field already found to be an integer.
bool TRegra5996::Existe(Referencia5996 r, QByteArrayView campo) const
{
    const TTabelaReferencia5996 &t = TabelasReferencia5996[size_t(r)];
    // Compared as text, so leading zeros matter: "6" does not match a stored "06". In the integer
    // tables below, both would be the same code.
    if (t.Texto)
        return textos_[size_t(r)].contains(TextoEst(campo));
    const int codigo = ValorInteiro(campo);
    return (t.ZeroAceito && codigo == 0) || codigos_[size_t(r)].contains(codigo);
}

void TRegra5996::ChecagensMesReferencia()
{
    // Two more forms of check 6: the day of a date in the month, and a date
    // that is no date. Both keep the last check's Chave.
    const QByteArrayView mes = Campo("MRFMESANO");
    if (!DataValida(mes)) {
        RegistraChecagem({"6"}, {Titulo(" - Data do mês referência (MRFMESANO) inválida"),
                                 QStringLiteral("Preenchimento obrigatório"), QStringLiteral("deveria ser igual a"),
                                 TextoEst(mes), QStringLiteral("Data Válida")});
        // Stops here so that one date does not get both forms, and because the comparison below
        // takes the first six characters, which a valid date is sure to have.
        return;
    }
    // The day is checked only when year and month are those being processed: for March 2020,
    // "20200331" goes on to the day check and "20200430" does not. The temporary byte array behind
    // the view lives until the condition has been evaluated.
    if (mes.first(6) == QByteArrayView(MesAnoEst.toString(QStringLiteral("yyyyMM")).toLatin1()))
        ChecaDiaReferencia({"6"}, " - Dia do mês referência (MRFMESANO) inválido");
}

void TRegra5996::ChecagensFormato()
{
    ChecagensCampos();
}

// Runs the rows of Campos5996 in order against the current line. Each row yields a yes or no from
// its test, and a failure is recorded with the row's texts. A failure stops only the later forms
// of the same number; the other numbers are still checked.
void TRegra5996::ChecagensCampos()
{
    // With PBCNUMRECEBAN not an integer, the first form of 21 is recorded and the 12-or-13 form is
    // skipped; the loop then goes on with 22.
    const char *falhou = nullptr; // the number of the last form recorded
    for (const TCampo5996 &c : Campos5996) {
        // At most one form of a number is recorded for a line.
        if (falhou && std::strcmp(falhou, c.Numero) == 0)
            continue;
        const QByteArrayView v = Campo(c.Campo);
        const bool numero = NumeroValido(v);
        Decimal valor;
        if (numero)
            ValorNumero(ExtraiNumero(v), &valor);
        const bool inteiro = InteiroValido(v);
        // Computed even when the field is no integer, so every case that uses n tests inteiro
        // first. The same holds for valor and numero.
        const int n = ValorInteiro(v);
        bool falha = false;
        switch (c.Teste) {
        case Teste5996::NaoNumero:
            falha = !numero;
            break;
        case Teste5996::CPFInvalido:
            falha = numero && !ValidaCPF(v);
            break;
        case Teste5996::NaoInteiro:
            falha = !inteiro;
            break;
        case Teste5996::PlanoZerado:
            falha = v == QByteArrayView("000000");
            break;
        case Teste5996::ProcessoVazio:
            falha = ProcessoVazio5996(v);
            break;
        case Teste5996::ForaReferencia:
            // A code that is no integer is left to the check numbered just before, such as 13 for
            // TPEVID, so that one bad field does not get two numbers.
            falha = inteiro && !Existe(c.Referencia, v);
            break;
        case Teste5996::Recebimentos:
            falha = inteiro && n != 12 && n != 13;
            break;
        case Teste5996::MesDecimo:
            falha = inteiro && !(n >= 0 && n <= 11) && n != 99;
            break;
        case Teste5996::MesDecimo13:
        case Teste5996::MesDecimo12: {
            const QByteArrayView recebimentos = Campo("PBCNUMRECEBAN");
            // Both fields must be integers before they can be compared. Leaving the switch here
            // keeps falha false, and a bad PBCNUMRECEBAN has already been recorded under 21.
            if (!inteiro || !InteiroValido(recebimentos))
                break;
            // Month 99 with 13 payments fails the first form and month 5 with 12 payments fails
            // the second; 99 with 12 and 5 with 13 pass both.
            falha = c.Teste == Teste5996::MesDecimo13 ? n == 99 && ValorInteiro(recebimentos) == 13
                                              : n >= 0 && n <= 11 && ValorInteiro(recebimentos) == 12;
            break;
        }
        case Teste5996::ForaPercentual:
            // Both ends are allowed: 0 and 100 pass, 100,01 fails.
            falha = numero && (valor.isNegative() || valor > Decimal::fromInt(100));
            break;
        case Teste5996::DataInvalida:
            falha = !DataValida(v);
            break;
        case Teste5996::NaoPositivo:
            falha = numero && (valor.isNegative() || valor.isZero());
            break;
        }
        if (!falha)
            continue;
        // The texts are built in one go: GCC takes an optional member assigned
        // afterwards for one read uninitialised (-Wmaybe-uninitialized).
        std::optional<QString> chave;
        // An optional holding an empty text differs from one holding nothing: the first empties
        // the Chave, the second leaves it alone.
        if (c.Complemento == Complemento5996::Vazio)
            chave.emplace();
        RegistraChecagem({c.Numero}, {Titulo(c.Titulo), QString::fromUtf8(c.TextoDir), QString::fromUtf8(c.Operador),
                                      TextoEst(v), QString::fromUtf8(c.ValorDir), std::nullopt, std::move(chave)});
        falhou = c.Numero;
    }
}

// Checks fields against each other. The annuity-kind checks come first, and their order matters
// for the output: when one of them records, its Chave, made of TPEVID and TPRENID, is the one that
// 106 and 110-114 then keep.
void TRegra5996::ChecagensConsistencia()
{
    ChecagensTipoRenda();

    // 106 and 110-114 keep the Chave the last check left.
    const QString diferente = QStringLiteral("deveria ser diferente a");
    const QString justifique = QStringLiteral("Valor informado 99, justifique a tábua utilizada");
    const int tprenid = Inteiro("TPRENID");
    const int temporariedade = Inteiro("PBCTEMPORARIE");
    const int tboid = Inteiro("TBOID");
    const int tboidReversao = Inteiro("TBOIDBENREV");
    // Equal values pass, so the two zeros that income types 6 and 7 are asked for raise nothing
    // here. PBCTEMPORARIE 60 with PBCTEMPORECEB 120 is recorded.
    if (temporariedade < Inteiro("PBCTEMPORECEB"))
        RegistraChecagem({"106", true}, {Titulo(" - Valor do campo PBCTEMPORARIE inválido"),
                                         QStringLiteral("Valor do campo PBCTEMPORECEB"),
                                         QStringLiteral("deveria ser maior ou igual a"), Texto("PBCTEMPORARIE"),
                                         Texto("PBCTEMPORECEB")});
    if ((tprenid == 1 || tprenid == 2) && temporariedade <= 0)
        RegistraChecagem({"110", true}, {Titulo(" - O campo PBCTEMPORARIE"), QStringLiteral("zero"),
                                         QStringLiteral("deveria ser maior que"), Texto("PBCTEMPORARIE"),
                                         QStringLiteral("0")});
    // Income type 1 is excluded because checks 43, 47 and 51 ask for a zero TBOID there; demanding
    // a filled one as well would make every such line fail. Type 8 may have either.
    if (tprenid != 1 && tprenid != 8 && tboid == 0)
        RegistraChecagem({"111", true},
                         {Titulo(" - O campo TBOID"), QStringLiteral("zero"), diferente, Texto("TBOID"), QStringLiteral("0")});
    // The counterpart of the Zero rows: income types 1, 2, 6 and 8 are asked for a zero
    // TBOIDBENREV, and types 7 and 9 for a filled one.
    if ((tprenid == 7 || tprenid == 9) && tboidReversao == 0)
        RegistraChecagem({"112", true}, {Titulo(" - O campo TBOIDBENREV"), QStringLiteral("zero"), diferente,
                                         Texto("TBOIDBENREV"), QStringLiteral("0")});
    // 99 asks for a justification whether or not the code is in the reference table, which is
    // checked separately under 18. Since 99 is not zero, 111 and 113 cannot both be recorded for a
    // line.
    if (tboid == 99)
        RegistraChecagem({"113", true}, {Titulo(" - O campo TBOID"), justifique, QStringLiteral(" "), Texto("TBOID"),
                                         QStringLiteral(" ")});
    if (tboidReversao == 99)
        RegistraChecagem({"114", true}, {Titulo(" - O campo TBOIDBENREV"), justifique, QStringLiteral(" "),
                                         Texto("TBOIDBENREV"), QStringLiteral(" ")});

    ChecagensPlano();
}

// Finds the line's annuity kind and applies the rows of Rendas5996 that belong to it. A pair
// outside the eighteen kinds ends the method without recording anything.
void TRegra5996::ChecagensTipoRenda()
{
    const int tpevid = Inteiro("TPEVID");
    const int tprenid = Inteiro("TPRENID");
    const TTipoRenda5996 *tipo = TipoRenda5996(tpevid, tprenid);
    if (!tipo)
        return;
    // The income type is padded to two digits, so event 1 with income 6 reads "(TPEVID=1 e
    // TPRENID=06)".
    const QString par = QStringLiteral("(TPEVID=%1 e TPRENID=%2)").arg(tpevid).arg(tprenid, 2, 10, QLatin1Char('0'));
    // Joins the two fields' texts, not their numbers. Passing it explicitly replaces whatever
    // Chave an earlier check left.
    const QString chave = Texto("TPEVID") + Texto("TPRENID");
    const QString prefixo = Titulo(" - ") + QString::fromUtf8(tipo->Texto);
    for (const TRenda5996 &r : Rendas5996) {
        if (r.Tpevid != tpevid || r.Tprenid != tprenid)
            continue;
        const QString titulo = prefixo + QString::fromUtf8(r.AntesDoPar) + par;
        const QString numero = QString::number(r.Numero);
        // Kept in a named variable because constData only points into it; the bytes have to stay
        // alive while the check is being recorded.
        const QByteArray critica = numero.toLatin1();
        switch (r.Forma) {
        case Forma5996::Zero: {
            // The percentage has decimals and is read as a decimal value, so that 0,50 counts as
            // filled; the other fields are whole numbers.
            const bool zero = std::string_view(r.Campo) == Reversao5996 ? Valor(r.Campo).isZero() : Inteiro(r.Campo) == 0;
            if (!zero)
                RegistraChecagem({critica.constData(), true},
                                 {titulo + QStringLiteral(", preenchimento inválido para ") + QLatin1String(r.Campo),
                                  QStringLiteral("Valor correto"), QStringLiteral("deveria ser igual a"), Texto(r.Campo),
                                  ZeroDoCampo5996(r.Campo), std::nullopt, chave});
            break;
        }
        case Forma5996::Idades:
            // Only both ages at zero is an error: PBCIDADE 60 with PBCIDADBENREV 0 passes.
            if (Inteiro("PBCIDADBENREV") == 0 && Inteiro("PBCIDADE") == 0)
                RegistraChecagem({critica.constData(), true},
                                 {titulo + QStringLiteral(", campos PBCIDADBENREV e PBCIDADE"),
                                  QStringLiteral("Sem preenchimento simultâneo"), QStringLiteral("deveria ser diferente a"),
                                  Texto("PBCIDADBENREV"), Texto("PBCIDADE"), std::nullopt, chave});
            break;
        case Forma5996::Reversao:
            // The opposite of the Zero form: here a reversion percentage of zero is the error, so
            // the expected-value text shows the value the field must differ from.
            if (Valor(Reversao5996).isZero())
                RegistraChecagem({critica.constData(), true},
                                 {titulo + QStringLiteral(", preenchimento inválido para ") + QLatin1String(Reversao5996),
                                  QString::fromUtf8(r.TextoDir ? r.TextoDir : "Valor incorreto"),
                                  QStringLiteral("deveria ser diferente a"), Texto(Reversao5996),
                                  QStringLiteral("000,00"), std::nullopt, chave});
            break;
        }
    }
}

} // namespace est

// The number is the same one the constructor passes to ParametrosProgramaEst; the two have to be
// changed together.
REGISTRA_REGRA_EST(5996, est::TRegra5996);
