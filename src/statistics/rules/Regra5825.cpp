// Rule 5825: the monthly benefit movement file (EST302). Every line's fields
// and the money values its movement type may carry; for a line left without
// a pending error, its values and dates against each other and its plan
// against the company's plan register (from January 2011 also the values the
// plan's payment form and financing regime ask of a notice).
//
// Texts after the prefix are written as they stand, blanks and slips
// included: they go into the error files the regulator reads.
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QDate>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <string_view>

namespace est {

namespace {

using vek::text::Decimal;

// The types check 10 accepts. Its message spells them out in a text of its own, which must be kept
// in step with this array.
constexpr int TiposMovimento5825[] = {1, 5, 11, 12, 13};

// A money value of the line: its check, the one movement type that may carry
// it and its title after the prefix.
struct TValorMovimento5825 {
    const char *Campo;
    const char *Critica;
    // On a line of any other type the field also goes through ChecaValorSemTipo, under the same
    // check number.
    int Tipo;
    const char *Titulo;
};

// Checked from top to bottom, so the errors of a line are recorded in this order.
constexpr TValorMovimento5825 ValoresMovimento5825[] = {
    {"EBIVALORBEN", "21", 1, " - Valor monetário do Benefício (EBIVALORBEN) inválido"},
    {"EBIVALORPBAC", "22", 1, " - Valor da Provisão de Benefícios a Conceder (EBIVALORPBAC) inválido"},
    {"EBIVALORPBC", "23", 1, " - Valor da Provisão de Benefícios Concedidos (EBIVALORPBC) inválido"},
    {"EBIVALORPG", "24", 11, " - Valor Pago ao Beneficiário (EBIVALORPG) inválido"},
    {"EBIVALORAJBEN", "25", 12, " - Valor a ser ajustado no Benefício Acumulado (EBIVALORAJBEN) inválido"},
    {"EBIVALORAJATU", "26", 12, " - Valor do Ajuste na Atualização Acumulada (EBIVALORAJATU) inválido"},
    {"EBIVALORULATU", "27", 11,
     " - Valor da Atualização no Período do Início do Mês até a Data do Pagamento (EBIVALORULATU) inválido"},
    {"EBIVALORRENVEN", "28", 13, " - Valor da Renda Vencida (EBIVALORRENVEN) inválido"},
    {"EBIVALORATRENVEN", "29", 13, " - Valor da Atualização da Renda Vencida (EBIVALORATRENVEN) inválido"},
    {"EBIVALORCANCEL", "30", 5,
     " - Valor da Provisão de Benefícios a regularizar do mês anterior (EBIVALORCANCEL) inválido"},
    {"EBIVALORATU", "31", 1,
     " - Valor da Atualização desde a data de ocorrência até a data de pagamento (EBIVALORATU) inválido"},
};

// A value that must not be negative once the line is clean.
struct TValorNegativo5825 {
    const char *Critica;
    const char *Campo;
    const char *Titulo;    // after the prefix
    // Goes into the message and nowhere else: the sign of the value is tested whatever type the
    // line has.
    const char *Movimento; // the movement type the expected side names
};

constexpr TValorNegativo5825 ValoresNegativos5825[] = {
    {"34", "EBIVALORPBAC", " - Valor da Provisão de Benefícios a Conceder(EBIVALORPBAC) inválido", "Aviso"},
    {"35", "EBIVALORPBC", " - Valor da Provisão de Benefícios Concedidos (EBIVALORPBC) inválido", "Aviso"},
    {"36", "EBIVALORPG", " - Valor Pago ao Beneficiário (EBIVALORPG) inválido", "Pagamentos de Benefícios"},
    {"38", "EBIVALORULATU",
     " - Valor da Atualização no Período do Início do Mês até a Data do Pagamento (EBIVALORULATU) inválido",
     "Cancelamento"},
    {"39", "EBIVALORRENVEN", " - Valor da Renda Vencida (EBIVALORRENVEN) inválido", "Inclusão de Renda Vencida"},
    {"40", "EBIVALORATRENVEN", " - Valor da Atualização da Renda Vencida (EBIVALORATRENVEN) inválido",
     "Inclusão de Renda Vencida"},
    {"41", "EBIVALORCANCEL",
     " - Valor da Provisão de Benefícios a regularizar do mês anterior (EBIVALORCANCEL) inválido", "Cancelamento"},
};

// Two dates of the line in order (compared as yyyymmdd text).
struct TOrdemDatas5825 {
    // The check fails when the earlier field is greater than the later one. Equal dates pass.
    const char *Critica;
    const char *Anterior;
    const char *Posterior;
    const char *Titulo; // whole
    const char *TextoDir;
};

// Shared by checks 42 and 43, which test the same field against two different limits.
constexpr const char *TituloOcorrencia5825 =
    " Movimento Mensal de Benefícios - Data de Ocorrência do Evento(EBIDATAOCORR) inválida";
constexpr TOrdemDatas5825 OrdemDatas5825[] = {
    {"42", "EBIDATAOCORR", "EBIDATAVISO", TituloOcorrencia5825, "Data da habilitação"},
    {"43", "EBIDATAOCORR", "MRFMESANO", TituloOcorrencia5825, "Mês de Referência"},
    {"44", "EBIDATAVISO", "MRFMESANO",
     " Movimento Mensal de Benefícios - Data da habilitação(EBIDATAVISO) inválida", "Mês de Referência"},
};

// What a notice must carry, by the plan's payment form (tppgid) and financing
// regime (trgcodigo): it fails when any of the values is 0.
struct TTipoPlano5825 {
    // This and the regime form the key. Each pair occurs once in the table, and the search stops
    // at the first match.
    int Tppgid;
    int Trgcodigo;
    const char *Critica;
    // Names of the fields to test, not their contents. One field at 0 is enough to fail the check.
    const char *Valores[2]; // the second may be null
    const char *Titulo; // whole
    // A sentence that stands where the other checks put the value found, since two fields may be
    // concerned.
    const char *ValorEsq;
};

// Covers forms 1 and 2 with regimes 1 to 3. A plan with any other pair gets no check of this kind.
constexpr TTipoPlano5825 TiposPlano5825[] = {
    {1, 1, "45", {"EBIVALORBEN", "EBIVALORPBAC"},
     "Para pagamento \"Único\", regime \"Capitalização\" e tipo de movimento \"Aviso\"",
     "Campos \"Benefício\" e \"PBAC\" devem ser preenchidos"},
    {1, 2, "46", {"EBIVALORBEN", nullptr},
     "Para pagamento \"Único\" e regime \"Repartição simples\" e tipo de movimento \"Aviso\"",
     "Campo \"Benefício\" deve ser preenchido"},
    {1, 3, "47", {"EBIVALORBEN", nullptr},
     "Para pagamento \"Único\" e regime \"Repartição de capitais de cobertura\" e tipo de movimento \"Aviso\"",
     "Campo \"Benefício\" deve ser preenchido"},
    {2, 1, "48", {"EBIVALORPBC", "EBIVALORPBAC"},
     "Para pagamento \"Renda\" e regime \"Capitalização\" e tipo de movimento \"Aviso\"",
     "Campos \"PBC\" e \"PBAC\" devem ser preenchidos"},
    {2, 2, "49", {"EBIVALORBEN", nullptr},
     "Para pagamento \"Renda\" e regime \"Repartição simples\" e tipo de movimento \"Aviso\"",
     "Campo \"Benefício\" deve ser preenchido"},
    {2, 3, "50", {"EBIVALORPBC", nullptr},
     "Para pagamento \"Renda\" e regime \"Repartição de capitais de cobertura\" e tipo de movimento \"Aviso\"",
     "Campo \"PBC\" deve ser preenchido"},
};

// Compared with >=, so January 2011 itself is already included.
const QDate InicioTiposPlano5825(2011, 1, 1);

class TRegra5825 final : public TRegraEst {
public:
    TRegra5825() : TRegraEst(ParametrosProgramaEst(5825)) {}

protected:
    void ChecagensFormato() override;
    void ChecagensConsistencia() override;

private:
    // Short form for the format checks that share the operator "deveria ser igual a". It passes
    // the check number without the second value true, which the criticisms of this rule carry.
    void RegistraErro(const char *critica, const char *titulo, const QString &textoDir, const QString &valorEsq,
                      const QString &valorDir)
    {
        RegistraChecagem({critica}, {Titulo(titulo), textoDir, QStringLiteral("deveria ser igual a"), valorEsq,
                                     valorDir});
    }
    void ChecaTipoPlano(int tipo);

    // Set by ChecagensFormato and read by ChecagensConsistencia, so the format checks of a line
    // have to run first.
    int tipo_ = 0;
    // Created at the first notice that needs it and then kept, so later lines just bind new
    // values.
    std::unique_ptr<vek::sql::Query> consultaTipo_;
};

// Checks each field by itself, starting with the movement type because most later checks depend on
// it.
void TRegra5825::ChecagensFormato()
{
    static constexpr const char *TituloTipo = " - Código do tipo de movimento (TPMOID) inválido";
    // The list check runs only if the code is an integer, so a bad type gives one error, 9 or 10,
    // and not both. Without a valid type the method stops, as it could not tell which fields the
    // line may fill.
    if (!ChecaCodigoInteiro({"9"}, "TPMOID", "  - Código do tipo de movimento (TPMOID) inválido")
        || !ChecaCodigoLista({"10"}, "TPMOID", TituloTipo, "Tipos Movimentos", TiposMovimento5825, "1,5,11,12 ou 13"))
        return;
    tipo_ = Inteiro("TPMOID");
    const QString desc = Leitor.DescricaoTipoMovimento(tipo_);
    const QString semInformacao = QStringLiteral("Sem informação para o tipo de movimento ") + desc;

    const QByteArrayView plano = Campo("PLNCODIGO");
    // Both failures are recorded as check 11 and differ in the value expected: text that is no
    // integer asks for "inteiro", while exactly six zeros ask for a plan code.
    if (!InteiroValido(plano))
        RegistraErro("11", " - Campo PLNCODIGO inválido", QStringLiteral("PLNCODIGO válido conforme tabela Planos do Vek"),
                     TextoEst(plano), QStringLiteral("inteiro"));
    else if (plano == QByteArrayView("000000"))
        RegistraErro("11", " - Campo PLNCODIGO inválido", QStringLiteral("PLNCODIGO válido conforme tabela Planos do Vek"),
                     TextoEst(plano), QStringLiteral("Código do plano"));

    if (ChecaCodigoInteiro({"12"}, "TPVAID", "  - Código do tipo de Aviso (TPVAID) inválido")) {
        const int aviso = Inteiro("TPVAID");
        // A notice (type 1) needs 1 or 2 here, and the other types need 0. A payment of type 11
        // with a 1 in this field is therefore recorded as 13 with "0000" expected.
        if (tipo_ == 1 && aviso != 1 && aviso != 2)
            RegistraErro("13", " - Código do tipo de Aviso (TPVAID) inválido",
                         QStringLiteral("Valores da tabela TiposAvisos"), Texto("TPVAID"),
                         QStringLiteral("Valores (1 ou 2)"));
        else if (tipo_ != 1 && aviso != 0)
            RegistraErro("13", " - Código do tipo de Aviso (TPVAID) inválido",
                         QStringLiteral("Sem preenchimento para o tipo de movimento ") + desc, Texto("TPVAID"),
                         QStringLiteral("0000"));
    }

    // The overdue annuities are compared as text: only "0000" is zero here.
    static constexpr const char *TituloRendas = "  - Número de rendas vencidas (EBIRENVEN) inválido";
    // A type 5 line with "0003" is recorded, while a notice may carry any number that passes the
    // integer check.
    if (ChecaCodigoInteiro({"14"}, "EBIRENVEN", TituloRendas) && tipo_ != 1
        && Campo("EBIRENVEN") != QByteArrayView("0000"))
        RegistraErro("14", TituloRendas, semInformacao, Texto("EBIRENVEN"), QStringLiteral("0000"));

    // A CPF made of zeros has its own checks, 32 and 33, in ChecagensConsistencia.
    ChecaCPF({"16"}, "EBICPFPART", "  - Número do CPF do Participante (EBICPFPART) inválido",
             " - CPF do Participante (EBICPFPART) inválido");
    ChecaCPF({"17"}, "EBICPFBENF", "  - Número do CPF do Beneficiário (EBICPFBENF) inválido",
             " - CPF do Beneficiário (EBICPFBENF) inválido");
    // The day is looked at only when the field holds a valid date.
    if (ChecaData({"18"}, "MRFMESANO", " - Data do mês referência (MRFMESANO) inválida"))
        ChecaDiaReferencia({"18"}, " - Dia do mês referência (MRFMESANO) inválido");

    // The date of the event is a criticism, and the one check that clears
    // the line mark: the line then gets its cross checks.
    static constexpr const char *TituloOcorrencia = " - Data de ocorrência do Evento (EBIDATAOCORR) inválida";
    // The chain stops at the first failure, so at most one of the three checks fails for a line.
    // Its place matters: clearing the mark also drops what the checks above have set, while the
    // notice date and the money values come afterwards and can still mark the line.
    if (!ChecaData({"19", true}, "EBIDATAOCORR", " - Data de Ocorrência do Evento (EBIDATAOCORR) inválida", tipo_)
        || !ChecaAnoData({"19", true}, "EBIDATAOCORR", TituloOcorrencia, 1, tipo_)
        || !ChecaAnoData({"19", true}, "EBIDATAOCORR", TituloOcorrencia, 2, tipo_))
        LinhaComErro = false;

    static constexpr const char *TituloAviso = " - Data de Aviso (EBIDATAVISO) inválida";
    // Each step needs the one before: the year checks make sense only for a valid date. Unlike the
    // date of the event, a failure here leaves the mark alone.
    if (ChecaData({"20"}, "EBIDATAVISO", TituloAviso, tipo_)
        && ChecaAnoData({"20"}, "EBIDATAVISO", TituloAviso, 1, tipo_))
        ChecaAnoData({"20"}, "EBIDATAVISO", TituloAviso, 2, tipo_);

    // The value must first be well formed. EBIVALORPG belongs to type 11, so on a notice it is
    // tested again by ChecaValorSemTipo, also as check 24.
    for (const TValorMovimento5825 &v : ValoresMovimento5825)
        if (ChecaValor({v.Critica}, v.Campo, v.Titulo) && v.Tipo != tipo_)
            ChecaValorSemTipo({v.Critica}, v.Campo, v.Titulo, tipo_);
}

// Compares the fields of a line with each other and with the plan register. The failures recorded
// here carry true in their check, as criticisms do.
void TRegra5825::ChecagensConsistencia()
{
    const QString igual = QStringLiteral("deveria ser igual a");
    for (const char *campo : {"EBICPFPART", "EBICPFBENF"}) {
        Decimal cpf;
        // A field that cannot be read as a number is passed over, and so is any CPF other than
        // zero.
        if (!ValorNumero(Campo(campo), &cpf) || !cpf.isZero())
            continue;
        // Wrapped in a string_view to compare the characters. Two plain pointers would be compared
        // by address.
        const bool participante = std::string_view(campo) == "EBICPFPART";
        RegistraChecagem({participante ? "32" : "33", true},
                         {Titulo(participante ? " - CPF do Participante (EBICPFPART) inválido"
                                              : " - CPF do Beneficiário (EBICPFBENF) inválido"),
                          QStringLiteral("Número válido para o CPF"), igual, Texto(campo),
                          QStringLiteral("CPF Válido")});
    }

    for (const TValorNegativo5825 &v : ValoresNegativos5825) {
        Decimal valor;
        // Zero passes and -0.01 fails. A field that is no number is skipped.
        if (ValorNumero(Campo(v.Campo), &valor) && valor.isNegative())
            RegistraChecagem({v.Critica, true},
                             {Titulo(v.Titulo),
                              QStringLiteral("Valor inválido para o tipo de movimento ") + QString::fromUtf8(v.Movimento),
                              QStringLiteral("deveria ser maior ou igual a"), Texto(v.Campo), QStringLiteral("0")});
    }

    // Year, month and day stand in this order with fixed widths, so byte order is date order. An
    // event of 20110215 with a notice of 20110210 fails check 42, as the first text is the
    // greater.
    for (const TOrdemDatas5825 &o : OrdemDatas5825)
        if (Campo(o.Anterior).toByteArray() > Campo(o.Posterior).toByteArray())
            RegistraChecagem({o.Critica, true},
                             {QString::fromUtf8(o.Titulo), QString::fromUtf8(o.TextoDir),
                              QStringLiteral("deveria ser menor ou igual a"), Texto(o.Anterior), Texto(o.Posterior)});

    // A plan code that is no integer is not put to the database: the line
    // already has its error 11 and gets no plan check.
    if (!InteiroValido(Campo("PLNCODIGO")))
        return;
    // Runs before the check that the plan exists, so a plan missing from the register passes
    // through it without an error and is left to check 51.
    if (MesAnoEst >= InicioTiposPlano5825)
        ChecaTipoPlano(tipo_);
    ChecaPlanoExiste({"51", true}, 302);
}

// Looks up the payment form and regime of the line's plan and requires the values that pair asks
// for. The caller must have made sure that PLNCODIGO is an integer, because it is converted here
// without another test.
void TRegra5825::ChecaTipoPlano(int tipo)
{
    // Only a notice has values the plan's type asks for.
    if (tipo != 1)
        return;
    if (!consultaTipo_)
        consultaTipo_ = std::make_unique<vek::sql::Query>(
            *ConexaoBase, QStringLiteral("SELECT tppgid, trgcodigo, plnNumProc FROM Planos "
                                         "WHERE entCodigo = :empresa AND plnCodigo = :plano"));
    vek::sql::Query &q = *consultaTipo_;
    // The company is part of the key, since a plan code alone does not tell whose plan it is.
    q.bind(QStringLiteral("empresa"), EmpresaEst);
    q.bind(QStringLiteral("plano"), ValorInteiro(Campo("PLNCODIGO")));
    q.exec();
    if (!q.next()) {
        // Closed on this path too, so the kept query is ready to run again for the next line.
        q.close();
        return;
    }
    // The three values are copied out before the query is closed, because its row can no longer be
    // read afterwards.
    const QVariant tppgid = q.value(0);
    const QVariant trgcodigo = q.value(1);
    const QString processo = q.value(2).toString();
    q.close();
    // A plan with no form or regime on record has nothing to compare with. Read as integers, the
    // nulls would become 0, which is in no entry of the table.
    if (tppgid.isNull() || trgcodigo.isNull())
        return;
    for (const TTipoPlano5825 &t : TiposPlano5825) {
        if (t.Tppgid != tppgid.toInt() || t.Trgcodigo != trgcodigo.toInt())
            continue;
        // The null that fills the second place is skipped. For a plan with form 1 and regime 1, a
        // benefit of 100 and an EBIVALORPBAC of 0 give error 45. Both at 0 still give a single
        // error.
        const bool falta = std::any_of(std::begin(t.Valores), std::end(t.Valores), [&](const char *campo) {
            Decimal v;
            return campo && ValorNumero(Campo(campo), &v) && v.isZero();
        });
        // The process number goes into the message, so that the reader can find the plan.
        if (falta)
            RegistraChecagem({t.Critica, true},
                             {QString::fromUtf8(t.Titulo), QStringLiteral("Plano: ") + processo,
                              QStringLiteral("deveria ser maior que"), QString::fromUtf8(t.ValorEsq),
                              QStringLiteral("0")});
        break;
    }
}

} // namespace
} // namespace est

// The class lives in an unnamed namespace and cannot be named from other files, so the
// registration has to stay in this one.
REGISTRA_REGRA_EST(5825, est::TRegra5825);
