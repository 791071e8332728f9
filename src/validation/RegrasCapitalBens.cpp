// Programmed rules over quadro 90 of the additional capital for credit risk
// against the total assets of quadro 20T (BensVinculados, operation "T"):
// bank deposits, private fixed-income securities of financial and of
// non-financial issuers, and time deposits with special guarantee (DPGE),
// split by the term to maturity and by the guarantee per issuer. Four fields
// are each tested by two rules that select and compare differently; the rule
// base decides which of them run.
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "validation/ProgRegras.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace regrascapitalbens_detail {

// The asset codes of each family.
const char *const Financeiras = "'1031', '1091', '2103', '4014', '4111', '4112', '4138', '4146', '4162', '5322', "
                                "'5333', '5336', '5339'";
const char *const FinanceirasSem4138 = "'1031', '1091', '2103', '4014', '4111', '4112', '4146', '4162', '5322', "
                                       "'5333', '5336', '5339'";
const char *const Depositos = "'5325', '5332'";
const char *const Dpge = "'5337'";
const char *const NaoFinanceiras = "'4113', '4114', '4120', '4154', '4502', '4618', '4708', '4719', '4720', '5171', "
                                   "'5330', '5340'";

const char *const SoO = "'O'";
const char *const OeM = "'O', 'M'";

constexpr int TresMeses = 90;          // days
constexpr double Garantia = 20000000.0; // guaranteed per issuer

// The last day of the run's month, from which the terms are counted.
QDate diaE() { return UltimoDiaMes(MesAnoAtual); }

// The whole days between a maturity and E, before or after it alike.
qint64 diasAteE(QDate vencimento) { return std::llabs(diaE().daysTo(vencimento)); }

// The field of quadro 90: as stored (0 when it has no row) and as displayed.
struct TCampo {
    double Valor = 0;
    double Arredondado = 0;
};

TCampo campoQuadro90(TContextoRegra &r, int Campo)
{
    TCampo c;
    c.Valor = r.ValorDaConsulta(QStringLiteral("SELECT VDRVALOR FROM VALORESCACRED2 WHERE ENTCODIGO = :ENTCODIGO "
                                               "AND MRFMESANO = %1 AND CMPID = %2")
                                    .arg(MesDaRegra(0))
                                    .arg(Campo));
    c.Arredondado = ArredondaExibicao(c.Valor);
    return c;
}

// One asset line of quadro 20T.
struct TLinhaBem {
    double Valor = 0;      // a line without valuation counts 0
    QVariant Vencimento;   // as stored; null when not filled
    QString Emitente;      // the issuer's CNPJ; empty: no issuer
    QDate data() const { return vek::sql::toDate(Vencimento); }
};

// The total-asset lines of the company and month of the given codes and
// asset classes, with a further condition on B (and its values), in order of
// the line or of issuer and maturity.
std::vector<TLinhaBem> linhasBens(TContextoRegra &r, const char *Codigos, const char *Indicadores,
                                  bool PorEmitente = false, const QString &Condicao = {},
                                  const vek::sql::Params &Valores = {})
{
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT B.BMVVALORAVALIACAO, B.BMVDATAVENCIMENTO, B.BMVCGCEMITENTE FROM BENSVINCULADOS B "
                       "INNER JOIN TIPOSBENS T ON T.BEMCODIGO = B.BEMCODIGO WHERE B.ENTCODIGO = :ENTCODIGO "
                       "AND B.MRFMESANO = %1 AND B.BMVOPERACAOVINCULADA = 'T' AND B.BEMCODIGO IN (%2) "
                       "AND T.BEMINDICADOR IN (%3)%4 ORDER BY %5")
            .arg(MesDaRegra(0), QLatin1String(Codigos), QLatin1String(Indicadores),
                 Condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + Condicao,
                 PorEmitente ? QStringLiteral("B.BMVCGCEMITENTE, B.BMVDATAVENCIMENTO, B.BMVID")
                             : QStringLiteral("B.BMVID")),
        Valores);
    std::vector<TLinhaBem> linhas;
    while (q->next())
        linhas.push_back({NumeroDaRegra(q->value(0)), q->value(1), vek::sql::toText(q->value(2)).trimmed()});
    return linhas;
}

// The sum of the valuations of the lines, as the database gives it (0 without lines).
double somaBens(TContextoRegra &r, const char *Codigos, const char *Indicadores)
{
    return r.ValorDaConsulta(QStringLiteral("SELECT SUM(B.BMVVALORAVALIACAO) FROM BENSVINCULADOS B "
                                            "INNER JOIN TIPOSBENS T ON T.BEMCODIGO = B.BEMCODIGO "
                                            "WHERE B.ENTCODIGO = :ENTCODIGO AND B.MRFMESANO = %1 "
                                            "AND B.BMVOPERACAOVINCULADA = 'T' AND B.BEMCODIGO IN (%2) "
                                            "AND T.BEMINDICADOR IN (%3)")
                                 .arg(MesDaRegra(0), QLatin1String(Codigos), QLatin1String(Indicadores)));
}

// The days to E of a DPGE line whose maturity these rules read through its
// text: a line without one stops the rule, which the run reports.
qint64 diasDpge(const TLinhaBem &l)
{
    const QDate data = l.data();
    if (!data.isValid())
        throw EVek(QStringLiteral("A data de vencimento \"%1\" de uma aplicação em DPGE do quadro 20T não é uma data "
                                  "válida.")
                       .arg(vek::sql::toText(l.Vencimento)));
    return diasAteE(data);
}

// Exact rules report when the operands differ; the others when they differ by
// more than 3.
bool confere(double A, double B, bool Exata)
{
    return Exata ? A == B : ComparaComTolerancia(0, QStringLiteral("="), A, B, 3);
}

void reporta(TContextoRegra &r, const QString &TextoOp1, const QString &TextoOp2, double ValorOp1, double ValorOp2)
{
    r.Variaveis.DefineTextos(TextoOp1, QStringLiteral("deveria ser igual a"), TextoOp2);
    r.Variaveis.ValorOp1 = ValorOp1;
    r.Variaveis.ValorOp2 = ValorOp2;
    r.Variaveis.Pivot = QStringLiteral(" ");
    r.Variaveis.Detalhe = QStringLiteral(" ");
    r.Reporta();
}

// The rules that most markets skip do not run for admitted reinsurers.
bool semResseguradoraAdmitida() { return MercadoAtual != 4; }

// Bank deposits of indicator "O", both sides as displayed.
void Regra6869(TContextoRegra &r)
{
    const TCampo campo = campoQuadro90(r, 7395);
    const double bens = ArredondaExibicao(somaBens(r, Depositos, SoO));
    if (confere(campo.Arredondado, bens, true))
        return;
    reporta(r, QStringLiteral("Valores de Depósitos Bancários (Q90)"),
            QStringLiteral("Valor de Conta Corrrente mais o valor de Dep. a Prazo Fixo/Moeda Estrang. no País para a "
                           "mesma (Q20T)"),
            campo.Arredondado, bens);
}
REGISTRA_REGRA_PROGRAMADA(6869, Regra6869);

// Bank deposits of indicators "O" and "M", tolerance 3.
void Regra7036(TContextoRegra &r)
{
    const TCampo campo = campoQuadro90(r, 7395);
    const double bens = ArredondaExibicao(somaBens(r, Depositos, OeM));
    if (confere(campo.Arredondado, bens, false))
        return;
    reporta(r, QStringLiteral("O valor registrado no campo(01), Depósitos bancários (Q90)"),
            QStringLiteral("Valor dos numerários de propriedade da Sociedade supervisionada em poder da rede bancária "
                           "registrados no quadro 20T."),
            campo.Valor, bens);
}
REGISTRA_REGRA_PROGRAMADA(7036, Regra7036);

const char *const TextoAte3Meses = "O valor do campo(06), Títulos Privados de renda fixa, com prazo de vencimento em "
                                   "até 3 meses, emitidos por instituição finceiras(Q90)";
const char *const TextoAte3MesesBens = "Soma dos títulos privados de renda fixa, com prazo de vencimento em até 3 "
                                       "meses, emitidos por instituições financeiras, registrados no quadro(Q20T)";

// Securities of financial issuers maturing at most 90 days from E, before or
// after it.
void Regra6902(TContextoRegra &r)
{
    if (!semResseguradoraAdmitida())
        return;
    const TCampo campo = campoQuadro90(r, 7400);
    double soma = 0;
    for (const TLinhaBem &l : linhasBens(r, Financeiras, SoO))
        if (l.data().isValid() && diasAteE(l.data()) <= TresMeses)
            soma += l.Valor;
    const double bens = ArredondaExibicao(soma);
    if (confere(campo.Arredondado, bens, true))
        return;
    reporta(r, QString::fromUtf8(TextoAte3Meses), QString::fromUtf8(TextoAte3MesesBens), campo.Valor, bens);
}
REGISTRA_REGRA_PROGRAMADA(6902, Regra6902);

// Securities of financial issuers maturing from E to E + 90, tolerance 3.
void Regra7041(TContextoRegra &r)
{
    const TCampo campo = campoQuadro90(r, 7400);
    const QDate E = diaE(), fim = E.addDays(TresMeses);
    double soma = 0;
    for (const TLinhaBem &l : linhasBens(r, Financeiras, OeM, false,
                                         QStringLiteral("B.BMVDATAVENCIMENTO BETWEEN :INICIO AND :FIM"),
                                         {{QStringLiteral("INICIO"), E}, {QStringLiteral("FIM"), fim}}))
        if (l.data() >= E && l.data() <= fim)
            soma += l.Valor;
    const double bens = ArredondaExibicao(soma);
    if (confere(campo.Arredondado, bens, false))
        return;
    reporta(r, QString::fromUtf8(TextoAte3Meses), QString::fromUtf8(TextoAte3MesesBens), campo.Valor, bens);
}
REGISTRA_REGRA_PROGRAMADA(7041, Regra7041);

// The lines maturing more than 90 days from E, before or after it.
double somaAlemDe3Meses(const std::vector<TLinhaBem> &linhas)
{
    double soma = 0;
    for (const TLinhaBem &l : linhas)
        if (l.data().isValid() && diasAteE(l.data()) > TresMeses)
            soma += l.Valor;
    return soma;
}

// Securities of financial issuers maturing beyond three months, as displayed.
void Regra6903(TContextoRegra &r)
{
    if (!semResseguradoraAdmitida())
        return;
    const TCampo campo = campoQuadro90(r, 7406);
    const double bens = ArredondaExibicao(somaAlemDe3Meses(linhasBens(r, Financeiras, SoO)));
    if (confere(campo.Arredondado, bens, true))
        return;
    reporta(r,
            QStringLiteral("O valor do campo(12), Títulos Privados de renda fixa, com prazo de vencimento superior a 3 "
                           "meses, emitidos por instituição finceiras(Q90)"),
            QStringLiteral("Soma dos títulos privados de renda fixa, com prazo de vencimento superior a 3 meses, "
                           "emitidos por instituições financeiras, registrados no quadro(Q20T)"),
            campo.Valor, bens);
}
REGISTRA_REGRA_PROGRAMADA(6903, Regra6903);

// The same without the bills of exchange (4138), the sum as stored, tolerance 3.
void Regra7044(TContextoRegra &r)
{
    if (!semResseguradoraAdmitida())
        return;
    const TCampo campo = campoQuadro90(r, 7406);
    const double bens = somaAlemDe3Meses(linhasBens(r, FinanceirasSem4138, SoO));
    if (confere(campo.Arredondado, bens, false))
        return;
    reporta(r,
            QStringLiteral("O Valor do campo 12, Titulos privados de renda fixa, com prazo de vencimento superior a 3 "
                           "meses, emitidos por IF, (Q90)."),
            QStringLiteral("Valor dos títulos privados de renda fixa com prazo de vencimento superior a 3 meses, "
                           "emitidos por IF registyrado no quadro 20T"),
            campo.Valor, bens);
}
REGISTRA_REGRA_PROGRAMADA(7044, Regra7044);

// DPGE line by line: the guaranteed or short-term part. A line maturing
// within three months of E counts whole, a later one up to the guarantee.
void Regra6904(TContextoRegra &r)
{
    if (!semResseguradoraAdmitida())
        return;
    const TCampo campo = campoQuadro90(r, 7402);
    double soma = 0;
    for (const TLinhaBem &l : linhasBens(r, Dpge, SoO))
        soma += diasDpge(l) <= TresMeses ? l.Valor : std::min(l.Valor, Garantia);
    const double bens = ArredondaExibicao(soma);
    if (confere(campo.Arredondado, bens, true))
        return;
    reporta(r,
            QStringLiteral("O valor registrado no campo(08), Valores aplicados em DPGEs garantidos pelo FGC ou com "
                           "prazo de vencimento em até 3 meses"),
            QStringLiteral("Soma dos Valores aplicados em DPGEs garantidos pelo FGC ou com prazo de vencimento em até 3 "
                           "meses, registrados no (Q20T)"),
            campo.Valor, bens);
}
REGISTRA_REGRA_PROGRAMADA(6904, Regra6904);

// DPGE line by line: the part of a line maturing beyond three months that
// exceeds the guarantee.
void Regra6905(TContextoRegra &r)
{
    if (!semResseguradoraAdmitida())
        return;
    const TCampo campo = campoQuadro90(r, 7404);
    double soma = 0;
    for (const TLinhaBem &l : linhasBens(r, Dpge, SoO))
        if (diasDpge(l) > TresMeses && l.Valor > Garantia)
            soma += l.Valor - Garantia;
    const double bens = ArredondaExibicao(soma);
    if (confere(campo.Arredondado, bens, true))
        return;
    reporta(r,
            QStringLiteral("O valor registrado no campo(10), Valores aplicados em DPGEs não garantidos pelo FGC e com "
                           "prazo de vencimento superior a 3 meses"),
            QStringLiteral("Soma dos Valores aplicados em DPGEs não garantidos pelo FGC e com prazo de vencimento "
                           "superior a 3 meses, registrados no (Q20T)"),
            campo.Valor, bens);
}
REGISTRA_REGRA_PROGRAMADA(6905, Regra6905);

// DPGE by issuer: the guaranteed or short-term part. The lines come by issuer
// and maturity, so an issuer's lines maturing from L (the first day after the
// month) to U = L + 90 count first and whole, and the later ones fill its
// amount up to the guarantee. A line without maturity counts as maturing
// before L: an issuer's adds nothing, one without issuer counts when it is
// within the guarantee.
void Regra7042(TContextoRegra &r)
{
    const TCampo campo = campoQuadro90(r, 7402);
    const QDate L = diaE().addDays(1), U = L.addDays(TresMeses);
    double total = 0, emissor = 0;
    const std::vector<TLinhaBem> linhas = linhasBens(r, Dpge, OeM, true);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaBem &l = linhas[i];
        const QDate data = l.data();
        const bool curto = data.isValid() && data >= L && data <= U;
        if (l.Emitente.isEmpty()) {
            if (curto || l.Valor <= Garantia)
                total += l.Valor;
        } else if (curto) {
            emissor += l.Valor;
        } else if (data.isValid() && data > U && !(emissor > Garantia)) {
            emissor = emissor + l.Valor > Garantia ? Garantia : emissor + l.Valor;
        }
        if (i + 1 == linhas.size() || linhas[i + 1].Emitente != l.Emitente) {
            total += emissor;
            emissor = 0;
        }
    }
    const double bens = ArredondaExibicao(total);
    if (confere(campo.Arredondado, bens, false))
        return;
    reporta(r,
            QStringLiteral("O valor do campo(08), Valores aplicados em DPGE´s garantidos pelo FGC ou com prazo de "
                           "vencimento em até 3 meses, (Q90)"),
            QStringLiteral("Soma dos valores informados no quadro 20T referentes às aplicações em DPGE garantidas pelo "
                           "FGC com prazo de vencimento em até 3 meses."),
            campo.Valor, bens);
}
REGISTRA_REGRA_PROGRAMADA(7042, Regra7042);

// DPGE by issuer: the part above the guarantee. An issuer's lines within
// three months of E fill its guaranteed amount first; the later ones fill it
// up to the guarantee and the rest is the excess. A line without issuer
// maturing beyond three months exceeds by what passes the guarantee.
void Regra7043(TContextoRegra &r)
{
    if (!semResseguradoraAdmitida())
        return;
    const TCampo campo = campoQuadro90(r, 7404);
    double total = 0, garantido = 0, excesso = 0;
    const std::vector<TLinhaBem> linhas = linhasBens(r, Dpge, OeM, true);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaBem &l = linhas[i];
        const qint64 d = diasDpge(l);
        if (l.Emitente.isEmpty()) {
            if (d > TresMeses && l.Valor > Garantia)
                total += l.Valor - Garantia;
        } else if (d < TresMeses) {
            garantido += l.Valor;
        } else if (garantido >= Garantia) {
            excesso += l.Valor;
        } else if (l.Valor >= Garantia - garantido) {
            excesso += l.Valor - (Garantia - garantido);
            garantido = Garantia;
        } else {
            garantido += l.Valor;
        }
        if (i + 1 == linhas.size() || linhas[i + 1].Emitente != l.Emitente) {
            total += excesso;
            garantido = excesso = 0;
        }
    }
    if (confere(campo.Arredondado, total, false))
        return;
    reporta(r,
            QStringLiteral("O valor do campo 10, Valores aplicados em DPGE´s não garantidos pelo FGC e com prazo de "
                           "vencimento superior a 3 meses, (Q90)"),
            QStringLiteral("Soma dos valores informados no quadro 20T referentes as aplicações em DPGE não garantidas "
                           "pelo FGC e com prazo de vencimento superior a 3 meses."),
            campo.Arredondado, total);
}
REGISTRA_REGRA_PROGRAMADA(7043, Regra7043);

// Securities of non-financial issuers of indicator "O", compared as displayed.
void Regra6906(TContextoRegra &r)
{
    if (!semResseguradoraAdmitida())
        return;
    const TCampo campo = campoQuadro90(r, 7418);
    const double soma = somaBens(r, NaoFinanceiras, SoO);
    if (confere(campo.Arredondado, ArredondaExibicao(soma), true))
        return;
    reporta(r,
            QStringLiteral("O Valor registrado no campo(24), Títulos privados de renda fixa emitidos por instituições "
                           "não financeiras(Q90)"),
            QStringLiteral("Soma dos Títulos privados de renda fixa emitidos por instituições não financeiras, "
                           "registrados no (Q20T)"),
            campo.Valor, soma);
}
REGISTRA_REGRA_PROGRAMADA(6906, Regra6906);

} // namespace regrascapitalbens_detail
