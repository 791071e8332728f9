/*
 * Holds the definitions of the age-bucket pages and the arithmetic of their totals, apart from
 * widgets and tables. Column names are put together from account prefix, type and period suffix,
 * and the amounts are fetched by that name through the caller's valor function.
 * CalculaTotaisPeriodos produces the row, column and general sums of each type, and
 * ConfereTotaisPeriodos tests totals of the same shape against the amounts, throwing a message
 * built from the page's own templates. Types, accounts and periods are matched by position
 * throughout.
 */
#include "questionnaires/PeriodosTrimestrais.h"

#include "frame/Global.h"
#include "platform/text/Decimal.h"
#include "questionnaires/GradeTotais.h"

namespace periodostrim_detail {

QString Mensagem(const char *modelo, const QString &tipo, const QString &conta = {}, const QString &periodo = {})
{
    QString m = QString::fromUtf8(modelo);
    m.replace(QLatin1String("<conta>"), conta);
    // The search is case-sensitive, so the two spellings are separate marks: Q16 uses <tipo> and
    // gets "(vincendas)", Q13c uses <Tipo> and gets "Vincendas" as it stands.
    m.replace(QLatin1String("<tipo>"), tipo.toLower());
    m.replace(QLatin1String("<Tipo>"), tipo);
    m.replace(QLatin1String("<periodo>"), periodo);
    return m;
}

// The last period is worded by the page: Q13c says "acima de 365 dias" where the shared list has
// "superior a 365 dias".
QString NaMensagem(const TPaginaPeriodosDef &def, int periodo)
{
    return periodo == PeriodosIdade().size() - 1 ? QString::fromUtf8(def.UltimoNaMensagem)
                                            : QString::fromUtf8(PeriodosIdade()[periodo].NaMensagem);
}

// These words are headings and message text but also part of the column names, so changing one
// changes the fields that are read.
const QStringList Blocos = {QStringLiteral("Vincendas"), QStringLiteral("Vencidas")};

} // namespace periodostrim_detail

const QList<TPeriodoIdade> &PeriodosIdade()
{
    // A period is known elsewhere by its index here, and the last entry gets special wording, so
    // the order matters as much as the suffixes.
    static const QList<TPeriodoIdade> periodos = {
        {"Per1a30", "De 1 a 30 dias", "de 1 a 30 dias"},
        {"Per31a60", "De 31 a 60 dias", "de 31 a 60 dias"},
        {"Per61a120", "De 61 a 120 dias", "de 61 a 120 dias"},
        {"Per121a180", "De 121 a 180 dias", "de 121 a 180 dias"},
        {"Per181a365", "De 181 a 365 dias", "de 181 a 365 dias"},
        {"PerSup365", "Mais de 365 dias", "superior a 365 dias"},
    };
    return periodos;
}

const QList<TPaginaPeriodosDef> &PaginasPeriodos()
{
    namespace d = periodostrim_detail;
    static const QList<TPaginaPeriodosDef> paginas = {
        {"Q16", false, true, 10, false,
         {{"sacPremEmit", "Prêmios emitidos", "prêmios emitidos"}, {"sacSeguros", "Seguradoras", "seguradoras"}},
         d::Blocos, "Mais de 365 dias", "superior a 365 dias",
         "O total para <conta> (<tipo>) está incorreto", "O total para o período <periodo> (<tipo>) está incorreto",
         "O total geral (<tipo>) está incorreto"},
        {"Q17", false, true, 10, false,
         {{"pciSegVenc", "Seguros vencidos", "seguros vencidos"},
          {"pciBenefALiq", "Benefícios a liquidar", "benefícios a liquidar"}},
         d::Blocos, "Mais de 365 dias", "superior a 365 dias",
         "O total para <conta> (<tipo>) está incorreto", "O total para o período <periodo> (<tipo>) está incorreto",
         "O total geral (<tipo>) está incorreto"},
        {"Q17a", false, false, 10, true,
         {{"pciConta2262", "Cobr. Antec. Prêmio", "Cobrança Antec. Prêmio"},
          {"pciConta2264", "Prêmio e Emol. Rec.", "Prêmio e Emol. Recebidos"},
          {"pciConta2268", "Outros Depósitos", "Outros Depósitos"}},
         {QString()}, "Mais de 365 dias", "superior a 365 dias",
         "O total para a conta \"<conta>\" está incorreto", "O total para o período <periodo> está incorreto",
         "O total geral está incorreto"},
        {"Q13c", true, true, 40, false,
         {{"capResgPag", "Resgates a pagar", "Resgates a pagar"},
          {"capTitSort", "Tits. Sort a pagar", "Tits. Sort a pagar"},
          {"capDepTer", "Depósitos de terceiros", "Depósitos de terceiros"}},
         d::Blocos, "Acima de 365 dias", "acima de 365 dias",
         "O total para <conta> (<tipo>) está incorreto", "O total de <Tipo> para o período <periodo> está incorreto",
         "O total geral de <Tipo> está incorreto"},
    };
    return paginas;
}

// The name must match exactly; an unknown page gives nullptr. A pointer returned stays valid
// because the table is static.
const TPaginaPeriodosDef *PaginaPeriodos(const QString &pagina)
{
    for (const TPaginaPeriodosDef &d : PaginasPeriodos())
        if (pagina == QLatin1String(d.Pagina))
            return &d;
    return nullptr;
}

// periodo must be 0 to 5, as it indexes the list unchecked. On Q17a the type adds nothing:
// pciConta2262 with period 0 gives pciConta2262Per1a30.
QString ColunaPeriodo(const TContaPeriodos &conta, const QString &tipo, int periodo)
{
    return QLatin1String(conta.Prefixo) + tipo + QLatin1String(PeriodosIdade()[periodo].Sufixo);
}

// Q16 yields 2 types x 2 accounts x 6 periods = 24 names, Q17a 1 x 3 x 6 = 18.
QStringList ColunasPeriodos(const TPaginaPeriodosDef &def)
{
    QStringList r;
    for (const QString &tipo : def.Tipos)
        for (const TContaPeriodos &c : def.Contas)
            for (int p = 0; p < PeriodosIdade().size(); ++p)
                r << ColunaPeriodo(c, tipo, p);
    return r;
}

QString TituloPeriodo(const TPaginaPeriodosDef &def, int periodo)
{
    return periodo == PeriodosIdade().size() - 1 ? QString::fromUtf8(def.UltimoTitulo)
                                            : QString::fromUtf8(PeriodosIdade()[periodo].Titulo);
}

int DigitosTotaisPeriodos(const TPaginaPeriodosDef &def, int digitosValor)
{
    // Counts the amounts under one general total. Q16 has 12 per block, which adds two digits:
    // twelve amounts of 9,999,999,999 make 119,999,999,988, twelve digits instead of ten.
    const qsizetype valores = def.Contas.size() * PeriodosIdade().size();
    return digitosValor + int(QString::number(valores).size());
}

TTotaisPeriodos CalculaTotaisPeriodos(const TPaginaPeriodosDef &def, const TValorPeriodo &valor)
{
    using vek::text::Decimal;
    const int n = int(PeriodosIdade().size());
    TTotaisPeriodos r;
    for (const QString &tipo : def.Tipos) {
        TTotaisBloco b;
        // Starts with n default elements, so the loop can add to colunas[p] directly.
        QList<Decimal> colunas(n);
        Decimal geral;
        for (const TContaPeriodos &c : def.Contas) {
            Decimal linha;
            for (int p = 0; p < n; ++p) {
                // Each amount is read once and added to both its row and its column. Nothing is
                // rounded here; that is left to whoever shows or compares the sums.
                const Decimal v = Decimal::fromDouble(valor(ColunaPeriodo(c, tipo, p)));
                linha += v;
                colunas[p] += v;
            }
            b.Linhas << linha;
            geral += linha;
        }
        b.Colunas = colunas;
        b.Geral = geral;
        r << b;
    }
    return r;
}

// Works block by block: rows first, then columns, then the general total. The first mismatch
// throws, so the user hears of one wrong total at a time.
void ConfereTotaisPeriodos(const TPaginaPeriodosDef &def, const TValorPeriodo &valor, const TTotaisPeriodos &totais)
{
    namespace d = periodostrim_detail;
    using vek::text::Decimal;
    const int n = int(PeriodosIdade().size());
    // What a total covers, as the page holds it and as its boxes show it.
    struct Soma {
        // Two amounts of 1.004, each shown as 1,00, add up to 2.008. guardada rounds that to 2.01,
        // while mostrada adds the rounded amounts to 2.00; either total is accepted, so a user
        // adding up what the boxes show is not refused.
        Decimal guardada, mostrada;
        void soma(const Decimal &v)
        {
            guardada += v;
            mostrada += v.rounded(CasasTotaisPeriodos);
        }
        bool confere(const Decimal &total) const
        {
            const Decimal t = total.rounded(CasasTotaisPeriodos);
            return TotalConfere(guardada.rounded(CasasTotaisPeriodos), t) || TotalConfere(mostrada, t);
        }
    };
    for (int b = 0; b < def.Tipos.size(); ++b) {
        const QString &tipo = def.Tipos[b];
        // value gives an empty block when the caller passed too few, and its missing totals are
        // then compared as default Decimals.
        const TTotaisBloco &t = totais.value(b);
        Soma linhas;
        for (int i = 0; i < def.Contas.size(); ++i) {
            Soma soma;
            for (int p = 0; p < n; ++p)
                soma.soma(Decimal::fromDouble(valor(ColunaPeriodo(def.Contas[i], tipo, p))));
            const Decimal total = t.Linhas.value(i);
            if (!soma.confere(total))
                throw EVekError(d::Mensagem(def.MensagemLinha, tipo, QString::fromUtf8(def.Contas[i].NaMensagem)));
            // Adds the total as given, not the recomputed sum, so the general total is held
            // against the row totals the user sees.
            linhas.soma(total);
        }
        for (int p = 0; p < n; ++p) {
            Soma soma;
            for (const TContaPeriodos &c : def.Contas)
                soma.soma(Decimal::fromDouble(valor(ColunaPeriodo(c, tipo, p))));
            if (!soma.confere(t.Colunas.value(p)))
                throw EVekError(d::Mensagem(def.MensagemColuna, tipo, {}, d::NaMensagem(def, p)));
        }
        // Row totals of 100.00 and 50.00 call for 150.00 here; the column totals play no part in
        // this test.
        if (!linhas.confere(t.Geral))
            throw EVekError(d::Mensagem(def.MensagemGeral, tipo));
    }
}
