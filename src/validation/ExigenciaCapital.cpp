// The capital requirement rule (5998) and its arithmetic.
#include "validation/ExigenciaCapital.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "validation/ProgRegras.h"

#include <QHash>
#include <QSqlRecord>
#include <QStringList>
#include <cmath>
#include <memory>
#include <utility>

// Pads on the left and never cuts: "7" to size 2 gives "07", while "123" stays as it is.
QString CompletaZeros(const QString &Texto, int Tamanho)
{
    return Texto.size() >= Tamanho ? Texto : QString(Tamanho - Texto.size(), QLatin1Char('0')) + Texto;
}

// Position i stands for region i + 1, as Regra5998 fills the array. Regions 1 and 5 give 1200000 +
// 120000 + 600000 = 1920000; without regions the fixed 1200000 remains.
double CapitalBase(const std::array<bool, 8> &Regioes)
{
    static constexpr std::array<double, 8> Adicional{120000, 120000, 180000, 180000, 600000, 2800000, 8800000, 1000000};
    double cb = 1200000;
    for (size_t i = 0; i < Regioes.size(); ++i)
        if (Regioes[i])
            cb += Adicional[i];
    return cb;
}

// Case and outer spaces do not matter. Whatever is not listed, an empty or unknown state included,
// falls into region "1".
QString RegiaoDaUF(const QString &UF)
{
    const QString uf = UF.trimmed().toUpper();
    if (uf == QLatin1String("SP"))
        return QStringLiteral("3");
    static const QStringList Regiao2{QStringLiteral("RJ"), QStringLiteral("ES"), QStringLiteral("MG"),
                                     QStringLiteral("PR"), QStringLiteral("SC"), QStringLiteral("RS")};
    return Regiao2.contains(uf) ? QStringLiteral("2") : QStringLiteral("1");
}

// Brings the operating-region digit of the projections to the same three regions RegiaoDaUF gives
// for states. Unlike there, an unknown code has no fallback: it gives an empty region.
QString RegiaoDaOperacao(const QString &RegOperacao)
{
    const QString r = RegOperacao.trimmed();
    if (r.size() != 1)
        return {};
    switch (r.at(0).toLatin1()) {
    case '1': case '2': case '3': case '4': case '5':
        return QStringLiteral("1");
    case '6': case '8':
        return QStringLiteral("2");
    case '7':
        return QStringLiteral("3");
    default:
        return {};
    }
}

// The day plays no part. A start in March 2007 covers 200703 to 200802, so February 2008 is in and
// March 2008 is out. An invalid date on either side gives false.
bool ProjecaoVigente(QDate Inicio, QDate Mes)
{
    if (!Inicio.isValid() || !Mes.isValid())
        return false;
    // The padded month makes text order the same as time order; unpadded, "20079" would sort after
    // "200710".
    const auto texto = [](int ano, int mes) {
        return QString::number(ano) + CompletaZeros(QString::number(mes), 2);
    };
    // Twelve months: January runs to December of its year, month m > 1 to
    // month m - 1 of the next year.
    const QString inicio = texto(Inicio.year(), Inicio.month());
    const QString fim = Inicio.month() == 1 ? texto(Inicio.year(), 12) : texto(Inicio.year() + 1, Inicio.month() - 1);
    const QString mes = texto(Mes.year(), Mes.month());
    return inicio <= mes && mes <= fim;
}

namespace exigenciacapital_detail {

// Sum over i, j of v(i) v(j) M(i, j), with the sum of the terms' sizes.
template <size_t N>
std::pair<double, double> formaQuadratica(const std::array<double, N> &v, const std::array<std::array<double, N>, N> &M)
{
    // For v = (3, 4) and a matrix with 1 on the diagonal and 0.5 elsewhere, soma is 9 + 6 + 6 + 16
    // = 37. tamanho adds the same terms without their signs, which gives the caller a scale for
    // judging rounding errors.
    double soma = 0, tamanho = 0;
    for (size_t i = 0; i < N; ++i)
        for (size_t j = 0; j < N; ++j) {
            const double termo = v[i] * v[j] * M[i][j];
            soma += termo;
            tamanho += std::fabs(termo);
        }
    return {soma, tamanho};
}

// Multiplies each amount by the factor at the same position, so both arrays must follow the same
// order of risks.
template <size_t N>
std::array<double, N> ponderados(const std::array<double, N> &valores, const std::array<double, N> &fatores)
{
    std::array<double, N> v{};
    for (size_t i = 0; i < N; ++i)
        v[i] = valores[i] * fatores[i];
    return v;
}

} // namespace exigenciacapital_detail

// Premiums and claims are each combined through their own matrix, then added with no cross term
// before the root is taken: parts of 9 and 16 give 5. The amounts, factors and matrices of Riscos
// must all be filled in before the call.
double CapitalAdicionalSubscricao(const TRiscosSubscricao &Riscos)
{
    using namespace exigenciacapital_detail;
    const auto premios = formaQuadratica(ponderados(Riscos.Premios, Riscos.FatoresPremio), Riscos.CorrelacaoPremios);
    const auto sinistros =
        formaQuadratica(ponderados(Riscos.Sinistros, Riscos.FatoresSinistro), Riscos.CorrelacaoSinistros);
    const double soma = premios.first + sinistros.first;
    // A correlation matrix never makes the sum negative; what rounding leaves
    // below zero of a sum that is zero counts as zero.
    if (soma < 0) {
        // The tolerance grows with the terms: when their sizes add up to 1e12, a sum down to -1000
        // counts as zero and anything lower raises the error.
        if (soma < -1e-9 * (premios.second + sinistros.second))
            throw EVek(QStringLiteral("As matrizes de correlação do capital adicional de subscrição (Matriz1Anexo3, "
                                      "Matriz2Anexo3) não são válidas: a variância calculada é negativa."));
        return 0;
    }
    return std::sqrt(soma);
}

// Gives six fixed items and then, unless EC is zero, two more on sufficiency or insufficiency.
// Regra5998 reports them in this order.
std::vector<TItemCapital> ItensExigenciaCapital(double PLA, double MS, double CB, double CAS)
{
    const double CMR = CB + CAS;
    // EC is the larger of MS and the CMR: a company must hold at least the
    // minimum required capital, base capital included, whatever its margin.
    const double EC = MS > CMR ? MS : CMR;
    std::vector<TItemCapital> itens{
        {QStringLiteral("Patrimônio Líquido Ajustado - PLA"),
         QStringLiteral("Valor relativo a Patrimônio Líquido Ajustado"), PLA},
        {QStringLiteral("Margem de Solvência - MS"), QStringLiteral("Valor relativo a Margem de Solvência."), MS},
        {QStringLiteral("Capital Base - CB"),
         QStringLiteral("Q1 - Dados Cadastrais - Regiões : Valor relativo às autorizações de operação por região."), CB},
        {QStringLiteral("Capital Adicional de Subscrição - CAS"),
         QStringLiteral("Resultado do cálculo do Capital Adicional de Subscrição"), CAS},
        {QStringLiteral("Capital Mínimo Requerido - CMR"),
         QStringLiteral("Soma do capital case com o capital adicional de subscrição: CMR = CB + CAS"), CMR},
        {QStringLiteral("Exigência de Capital - EC"),
         QStringLiteral("Será o maior valor entre a margem de solvência (Q27) e o capital adicional de subscrição "
                        "(CAS)"),
         EC},
    };
    // Avoids the division by zero below. Regra5998 does not get here with zero, since its base
    // capital alone is at least 1200000.
    if (EC == 0)
        return itens;
    // With EC 12 million, a PLA of 15 million gives 25% and 3 million of sufficiency. A PLA of
    // exactly EC counts as sufficient, with zeros.
    const double razao = (PLA - EC) / EC;
    if (razao >= 0) {
        itens.push_back({QStringLiteral("Suficiência de capital (% da EC)"), QString(), razao * 100});
        itens.push_back({QStringLiteral("Suficiência de capital (R$)"), QString(), PLA - EC});
    } else {
        // The percentage is turned positive while the amount keeps its sign: PLA 9 million against
        // EC 12 million shows 25% and -3 million.
        itens.push_back({QStringLiteral("Insuficiência de capital (% da EC)"), QString(), razao * -100});
        itens.push_back({QStringLiteral("Insuficiência de capital (R$)"), QString(), PLA - EC});
    }
    return itens;
}

namespace exigenciacapital_detail {

// Lines whose values never enter the premiums or the claims (group and line).
const char *const RamosExcluidos = "'0457', '1066', '0583', '1286', '1287', '0588', '0589', '0991', '0992', '0994'";

// The projection fields of one grouping (0 premiums, 1 claims), in order, as
// an SQL list.
QString camposProjecao(TContextoRegra &r, int Grupamento)
{
    // Each id passes through an integer, so the result holds only numbers and commas and can be
    // spliced into an IN list, which a single parameter could not fill.
    const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT CMPID FROM BIB_DEFCAMPOS WHERE TABNOME = "
                                                      "'ValoresSinPremProjetados' AND CMPGRUPAMENTO = :GRUPAMENTO "
                                                      "ORDER BY CMPID"),
                                       {{QStringLiteral("GRUPAMENTO"), Grupamento}});
    QStringList campos;
    while (q->next())
        campos << QString::number(InteiroDaRegra(q->value(0)));
    return campos.join(QLatin1Char(','));
}

// The premium pairs and the claims classes of AnexoPremio, in order, by key.
struct TRiscos {
    // The index is the position of the pair in the premium amounts, the premium factors and the
    // first correlation matrix.
    QHash<QString, int> Pares;  // "class|region" -> index
    // The same for the claims arrays and the second matrix.
    QHash<qint64, int> Classes; // class -> index
};

// The separator keeps keys apart that would otherwise run together: class 1 with region "12" gives
// "1|12", class 11 with region "2" gives "11|2".
QString chavePar(qint64 Classe, const QString &Regiao) { return QString::number(Classe) + QLatin1Char('|') + Regiao; }

// Numbers the risks by their place in the sorted annex. The factor queries sort by the same
// columns, and that shared order is the only thing that ties an amount to its factor; a change to
// one ORDER BY has to be made in the others too.
TRiscos riscosDoAnexo(TContextoRegra &r)
{
    TRiscos riscos;
    {
        const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT DISTINCT CLACODIGO, APREREGATUACAO FROM ANEXOPREMIO "
                                                          "ORDER BY CLACODIGO, APREREGATUACAO"));
        // The size is read before the insertion, so the first pair gets index 0 and the next ones
        // follow without gaps.
        while (q->next())
            riscos.Pares.insert(chavePar(InteiroDaRegra(q->value(0)), vek::sql::toText(q->value(1)).trimmed()),
                                int(riscos.Pares.size()));
    }
    {
        const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT DISTINCT CLACODIGO FROM ANEXOPREMIO ORDER BY CLACODIGO"));
        while (q->next())
            riscos.Classes.insert(InteiroDaRegra(q->value(0)), int(riscos.Classes.size()));
    }
    // The indexes address arrays of fixed size, so any other count has to stop here: a surplus
    // pair would be written past the end of the premiums.
    if (riscos.Pares.size() != ParesPremio || riscos.Classes.size() != ClassesSinistro)
        throw EVek(QStringLiteral("A tabela AnexoPremio deve ter %1 pares de classe de negócio e região de atuação "
                                  "em %2 classes; tem %3 pares em %4 classes.")
                       .arg(ParesPremio)
                       .arg(ClassesSinistro)
                       .arg(riscos.Pares.size())
                       .arg(riscos.Classes.size()));
    return riscos;
}

// The factors of an annex in the order of the risks; exactly N of them.
template <size_t N>
std::array<double, N> fatores(TContextoRegra &r, const QString &Sql, const QString &Anexo, const QString &Tabela)
{
    // The query must return the factors in the order of riscosDoAnexo, as they are stored purely
    // by position.
    std::array<double, N> f{};
    const auto q = r.AbreConsultaRegra(Sql, {{QStringLiteral("ANEXO"), Anexo}});
    size_t n = 0;
    while (q->next()) {
        // Rows beyond N are counted but not stored, so the message below can give the real number.
        if (n < N)
            f[n] = NumeroDaRegra(q->value(0));
        ++n;
    }
    if (n != N)
        throw EVek(QStringLiteral("A tabela %1 deve ter %2 fatores no anexo %3; tem %4.")
                       .arg(Tabela)
                       .arg(N)
                       .arg(Anexo)
                       .arg(n));
    return f;
}

// The first N rows of a correlation matrix, in the order of their labels;
// each row's label followed by N numbers.
template <size_t N>
std::array<std::array<double, N>, N> matriz(TContextoRegra &r, const QString &Tabela, const QString &Rotulo)
{
    std::array<std::array<double, N>, N> m{};
    // Table and column names cannot be bound and are spliced in; the callers pass fixed names. The
    // label has to be the table's first column, because the values are read from the second one
    // on.
    const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Tabela, Rotulo));
    // Checked before any row is read, as the loop below fetches columns 1 to N by number.
    if (q->record().count() < int(N) + 1)
        throw EVek(QStringLiteral("A tabela %1 deve ter %2 colunas de valores.").arg(Tabela).arg(N));
    size_t i = 0;
    // i is tested before next(), so reading stops after N rows. Surplus rows are ignored here,
    // whereas fatores rejects them; too few rows raise the error below.
    for (; i < N && q->next(); ++i)
        for (size_t j = 0; j < N; ++j)
            m[i][j] = NumeroDaRegra(q->value(int(j) + 1));
    if (i != N)
        throw EVek(QStringLiteral("A tabela %1 deve ter %2 linhas; tem %3.").arg(Tabela).arg(N).arg(i));
    return m;
}

// The latest answer of the company to a question, or an empty text.
QString ultimaResposta(TContextoRegra &r, const QString &Sql)
{
    // Reads just the first row, so the query itself has to sort the latest month to the top. No
    // value is passed for :ENTCODIGO, here or in the other queries of the rule; that is left to
    // the context r.
    const auto q = r.AbreConsultaRegra(Sql);
    return q->next() ? vek::sql::toText(q->value(0)).trimmed() : QString();
}

// The internal-model case: questions 77 and 78 answered "Sim" and the
// answer 1 in table 111 of question 78, each in its latest month answered.
bool modeloInterno(TContextoRegra &r)
{
    const auto simNao = [&r](int questao) {
        return ultimaResposta(r, QStringLiteral("SELECT RSNSIMNAO FROM RESPOSTASSIMNAO WHERE ENTCODIGO = :ENTCODIGO "
                                                "AND QSTID = %1 ORDER BY MRFMESANO DESC LIMIT 1")
                                     .arg(questao));
    };
    // A question never answered gives an empty text and so counts as not met. The three answers
    // may come from different months, and the later ones are looked up only while the earlier ones
    // hold.
    return simNao(77) == QLatin1String("S") && simNao(78) == QLatin1String("S")
           && ultimaResposta(r, QStringLiteral("SELECT RESVALOR FROM RESPOSTAS WHERE ENTCODIGO = :ENTCODIGO AND "
                                               "QSTID = 78 AND TQTID = 111 ORDER BY MRFMESANO DESC, RESID LIMIT 1"))
                  == QLatin1String("1");
}

// The values of one line added to the premiums by pair or to the claims by
// class: the query gives the class, the state or operating region (premiums
// only) and the sum.
void somaPremios(TContextoRegra &r, const QString &Sql, const vek::sql::Params &Valores, const TRiscos &riscos,
                 bool Projetados, TRiscosSubscricao &calculo)
{
    // Adds to what calculo already holds, because it runs once for each line of business and
    // several lines can share a class.
    const auto q = r.AbreConsultaRegra(Sql, Valores);
    while (q->next()) {
        const QString local = vek::sql::toText(q->value(1));
        // Projected rows carry an operating-region code and actual rows a state; both must end up
        // as the region used in the annex keys.
        const QString regiao = Projetados ? RegiaoDaOperacao(local) : RegiaoDaUF(local);
        const auto par = riscos.Pares.constFind(chavePar(InteiroDaRegra(q->value(0)), regiao));
        // An amount whose class and region are not in the annex is left out without an error.
        if (par != riscos.Pares.cend())
            calculo.Premios[size_t(par.value())] += NumeroDaRegra(q->value(2));
    }
}

// The counterpart of somaPremios for claims, which are grouped by class alone: no region is
// involved and the sum is the second column.
void somaSinistros(TContextoRegra &r, const QString &Sql, const vek::sql::Params &Valores, const TRiscos &riscos,
                   TRiscosSubscricao &calculo)
{
    const auto q = r.AbreConsultaRegra(Sql, Valores);
    while (q->next()) {
        // A class absent from the annex is skipped, as with the premiums.
        const auto classe = riscos.Classes.constFind(InteiroDaRegra(q->value(0)));
        if (classe != riscos.Classes.cend())
            calculo.Sinistros[size_t(classe.value())] += NumeroDaRegra(q->value(1));
    }
}

// The premiums and claims of each line of business: the twelve months before
// the reference month, or the projections of the reference month while the
// line is in the first twelve months of its projection.
void premiosESinistros(TContextoRegra &r, const TRiscos &riscos, TRiscosSubscricao &calculo)
{
    // Fetched once, before the loop, since the lists are the same for every line of business.
    const QString projetadosPremio = camposProjecao(r, 0), projetadosSinistro = camposProjecao(r, 1);
    // Group and line are compared as one joined text, in the form RamosExcluidos lists them. All
    // four sums share this filter, so an excluded line adds nothing, projected or not.
    const QString filtro = QStringLiteral("V.ENTCODIGO = :ENTCODIGO AND V.GRACODIGO = :GRUPO AND V.RAMCODIGO = :RAMO "
                                          "AND V.GRACODIGO || V.RAMCODIGO NOT IN (%1)")
                               .arg(QLatin1String(RamosExcluidos));
    // The join brings in the business class of each line; a line without a row in CLASSESNEGOCIO
    // therefore adds nothing.
    const QString junta = QStringLiteral(" V INNER JOIN CLASSESNEGOCIO C ON C.GRACODIGO = V.GRACODIGO "
                                         "AND C.RAMCODIGO = V.RAMCODIGO WHERE ");
    const QString dozeMeses = QStringLiteral(" AND V.MRFMESANO BETWEEN :INICIO AND :FIM");
    const QString doMes = QStringLiteral(" AND V.MRFMESANO = :MES");
    // Actual premiums come by state over a range of months, while the projected ones below come by
    // operating region for a single month. Both put class, place and sum in the same columns, as
    // somaPremios expects.
    const QString premiosReais = QStringLiteral("SELECT C.CLACODIGO, V.UFSIGLA, SUM(V.VDRVALOR) FROM VALORESDISTREGRAMO")
                                 + junta + filtro + QStringLiteral(" AND V.CMPID IN (1701, 7292)") + dozeMeses
                                 + QStringLiteral(" GROUP BY C.CLACODIGO, V.UFSIGLA");
    const QString premiosProjetados =
        QStringLiteral("SELECT C.CLACODIGO, V.REGOPERACAO, SUM(V.SPPVALOR) FROM VALORESSINPREMPROJETADOS") + junta + filtro
        + QStringLiteral(" AND V.CMPID IN (%1)").arg(projetadosPremio) + doMes
        + QStringLiteral(" GROUP BY C.CLACODIGO, V.REGOPERACAO");
    const QString sinistrosReais = QStringLiteral("SELECT C.CLACODIGO, SUM(V.VDRVALOR) FROM VALORESMOVRAMOS") + junta
                                   + filtro + QStringLiteral(" AND V.CMPID IN (6035, 6951)") + dozeMeses
                                   + QStringLiteral(" GROUP BY C.CLACODIGO");
    const QString sinistrosProjetados = QStringLiteral("SELECT C.CLACODIGO, SUM(V.SPPVALOR) FROM VALORESSINPREMPROJETADOS")
                                        + junta + filtro + QStringLiteral(" AND V.CMPID IN (%1)").arg(projetadosSinistro)
                                        + doMes + QStringLiteral(" GROUP BY C.CLACODIGO");

    const QDate mes = MesAnoAtual;
    // Stays open while up to three more queries run for each line: the start date, the premiums
    // and the claims.
    const auto ramos = r.AbreConsultaRegra(QStringLiteral("SELECT GRACODIGO, RAMCODIGO FROM RAMOSSEGUROS "
                                                          "ORDER BY GRACODIGO, RAMCODIGO"));
    while (ramos->next()) {
        const QString grupo = vek::sql::toText(ramos->value(0)), ramo = vek::sql::toText(ramos->value(1));
        const vek::sql::Params linha{{QStringLiteral("GRUPO"), grupo}, {QStringLiteral("RAMO"), ramo}};
        // A start row without a date gives no window (the empty date read as a
        // date is the zero date of 1899): the line keeps its actual values.
        QDate inicio;
        {
            // Looks for the start date recorded in the reference month itself; without such a row
            // inicio stays invalid and the line uses its actual values.
            const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT SPPDATAINICIO FROM SINPREMPROJETADOSDATAINICIO "
                                                              "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MES "
                                                              "AND GRACODIGO = :GRUPO AND RAMCODIGO = :RAMO"),
                                               linha + vek::sql::Params{{QStringLiteral("MES"), mes}});
            if (q->next())
                inicio = vek::sql::toDate(q->value(0));
        }
        // Projection or actual values, never a mix: the choice holds for both the premiums and the
        // claims of the line.
        if (ProjecaoVigente(inicio, mes)) {
            const vek::sql::Params valores = linha + vek::sql::Params{{QStringLiteral("MES"), mes}};
            somaPremios(r, premiosProjetados, valores, riscos, true, calculo);
            somaSinistros(r, sinistrosProjetados, valores, riscos, calculo);
        } else {
            // For a reference month of June 2007 the window runs from June 2006 to May 2007; the
            // reference month itself stays out.
            const vek::sql::Params valores =
                linha
                + vek::sql::Params{{QStringLiteral("INICIO"), mes.addMonths(-12)}, {QStringLiteral("FIM"), mes.addMonths(-1)}};
            somaPremios(r, premiosReais, valores, riscos, false, calculo);
            somaSinistros(r, sinistrosReais, valores, riscos, calculo);
        }
    }
}

// A figure of the balance sheet of the month, 0 when missing.
double balanco(TContextoRegra &r, int Campo)
{
    return r.ValorDaConsulta(QStringLiteral("SELECT VDRVALOR FROM VALORESBALANDEMON WHERE ENTCODIGO = :ENTCODIGO "
                                            "AND MRFMESANO = :MES AND VALSITUPLANO = 'N' AND CMPID = :CAMPO"),
                             {{QStringLiteral("MES"), MesAnoAtual}, {QStringLiteral("CAMPO"), Campo}});
}

// Insurers: the capital requirement of the month and its sufficiency, always
// as warnings.
void Regra5998(TContextoRegra &r)
{
    // Companies without the prefix "0" leave here, with nothing calculated or reported.
    if (!EmpresaComPrefixo(QStringLiteral("0")))
        return;
    // Starts with no region set, so a company without a row for the month gets the fixed part of
    // the base capital only.
    std::array<bool, 8> regioes{};
    {
        const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT RGOREGIAO1, RGOREGIAO2, RGOREGIAO3, RGOREGIAO4, "
                                                          "RGOREGIAO5, RGOREGIAO6, RGOREGIAO7, RGOREGIAO8 FROM REGIOES "
                                                          "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MES ORDER BY RGOID"),
                                           {{QStringLiteral("MES"), MesAnoAtual}});
        // Only the first row by RGOID counts if the month has several.
        if (q->next())
            for (int i = 0; i < 8; ++i)
                regioes[size_t(i)] = vek::sql::toBool(q->value(i));
    }
    const double CB = CapitalBase(regioes);

    // Comes first because the sums below need its indexes, and because a wrong annex then stops
    // the rule before the longer queries run.
    const TRiscos riscos = riscosDoAnexo(r);
    // The structure carries two whole matrices, so it is kept on the heap rather than the stack.
    // It starts out zeroed, which the += of the sums depends on.
    auto calculo = std::make_unique<TRiscosSubscricao>();
    premiosESinistros(r, riscos, *calculo);
    // Rows and columns are matched to the risks by position alone, so the labels must sort in the
    // same order as the classes and regions of the annex.
    calculo->CorrelacaoPremios = matriz<ParesPremio>(r, QStringLiteral("MATRIZ1ANEXO3"), QStringLiteral("M1AROTULO"));
    calculo->CorrelacaoSinistros =
        matriz<ClassesSinistro>(r, QStringLiteral("MATRIZ2ANEXO3"), QStringLiteral("M2AROTULO"));
    // One answer selects both factor sets: annexes 1 and 2 for an internal model, 4 and 5
    // otherwise.
    const bool interno = modeloInterno(r);
    calculo->FatoresPremio = fatores<ParesPremio>(
        r, QStringLiteral("SELECT APREFATOR FROM ANEXOPREMIO WHERE APREANEXO = :ANEXO ORDER BY CLACODIGO, APREREGATUACAO"),
        interno ? QStringLiteral("1") : QStringLiteral("4"), QStringLiteral("AnexoPremio"));
    calculo->FatoresSinistro = fatores<ClassesSinistro>(
        r, QStringLiteral("SELECT APROFATOR FROM ANEXOPROVISAO WHERE APROANEXO = :ANEXO ORDER BY CLACODIGO"),
        interno ? QStringLiteral("2") : QStringLiteral("5"), QStringLiteral("AnexoProvisao"));
    const double CAS = CapitalAdicionalSubscricao(*calculo);

    // A missing figure counts as 0. Without MS the requirement becomes the CMR; without PLA the
    // whole requirement shows up as insufficiency.
    const double MS = balanco(r, 1643), PLA = balanco(r, 5047);
    r.AvisoRegraAtual = QStringLiteral("S");
    // These four hold for all items, so they are blanked once; the loop sets only the name, label
    // and value that differ.
    r.Variaveis.TextoOperador = QStringLiteral(" ");
    r.Variaveis.Pivot = QStringLiteral(" ");
    r.Variaveis.Detalhe = QStringLiteral(" ");
    r.Variaveis.TextoOp2 = QStringLiteral(" ");
    for (const TItemCapital &item : ItensExigenciaCapital(PLA, MS, CB, CAS)) {
        r.Variaveis.TextoOp1 = item.Nome;
        r.Variaveis.Rotulo = item.Descricao;
        r.Variaveis.ValorOp1 = item.Valor;
        // Called once per item, after its three fields are set, so each figure becomes a report
        // line of its own.
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(5998, Regra5998);

} // namespace exigenciacapital_detail
