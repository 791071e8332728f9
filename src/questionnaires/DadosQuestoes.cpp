/*
 * Prepares what the quarterly print-out needs for one question. PreparaDadosQuestao finds the step
 * for the question code in the Passos table, and the step fills the shared passo.Dados: row sets
 * kept for the page, text buffers, totals and flags. Steps that keep rows open them through
 * AbrePagina, while those that print just text read a local set from Consulta. The sums move the
 * cursor of the set they read, so the order of reading and rewinding matters. Buffer, total and
 * row set names usually end in the question code, and the page must look them up under the same
 * name.
 */
#include "questionnaires/ImpressaoTrimestral.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <functional>

// The data steps of the codes whose pages list records, amounts or text
// lines: each gives its page's queries their parameters, sums the totals,
// writes the text buffers and sets the has-rows flags in passo.Dados. A
// code without a step prints its question block alone.

namespace dadosquestoes_detail {

using vek::report::RowsDataSource;
using vek::text::Decimal;

// Amounts written into the text lines; the totals, summed as decimals, to the cent.
QString Valor(const Decimal &v)
{
    return vek::text::formatDecimal(QStringLiteral("#,##0.00"), v);
}

// The six columns of an age-bucket family ("oviVincendas" -> "oviVincendasPer1a30", ...).
QStringList FaixasDe(const QString &familia)
{
    QStringList r;
    for (const char *s : {"Per1a30", "Per31a60", "Per61a120", "Per121a180", "Per181a365", "PerSup365"})
        r << familia + QLatin1String(s);
    return r;
}

// Joins the six columns of each family into one flat list, in the order given: two families make
// twelve column names. SomaLinha can then add several families in a single call.
QStringList Faixas(std::initializer_list<const char *> familias)
{
    QStringList r;
    for (const char *f : familias)
        r << FaixasDe(QLatin1String(f));
    return r;
}

// The sum of some columns of the current row.
Decimal SomaLinha(const RowsDataSource &ds, const QStringList &campos)
{
    Decimal s;
    for (const QString &c : campos)
        s += vek::sql::toDecimal(ds.value(c));
    return s;
}

// The sum of some columns over every row; rows for which filtro says no are left out.
Decimal Soma(RowsDataSource &ds, const QStringList &campos,
                 const std::function<bool(const RowsDataSource &)> &filtro = {})
{
    Decimal s;
    // Walks the set from its first row wherever the cursor stood, and rewinds afterwards. The
    // rewind lets the next sum, or the page that prints the same set, begin at the top. An empty
    // set gives zero.
    for (ds.first(); !ds.eof(); ds.next())
        if (!filtro || filtro(ds))
            s += SomaLinha(ds, campos);
    ds.first();
    return s;
}

// Runs a statement with the print-out's company, quarter and question.
RowsDataSource Consulta(TPassoDados &p, const QString &sql)
{
    // The four parameters are set whatever the statement names, so a step can filter by question
    // or leave it out. The code goes in under two names, since some statements say :qstCodigo and
    // the property deals say :Questao.
    vek::report::QueryDataSource q(&p.Consultas.sqlAuxiliar.connection(), sql);
    q.params().set(QStringLiteral("entCodigo"), p.Referencia.Empresa, vek::FieldType::String);
    q.params().set(QStringLiteral("dtrTrimestre"), p.Referencia.Trimestre);
    q.params().set(QStringLiteral("qstCodigo"), p.Codigo, vek::FieldType::String);
    q.params().set(QStringLiteral("Questao"), p.Codigo, vek::FieldType::String);
    q.open();
    q.first();
    return q;
}

// Opens a page's query (kept for the page under its name and the code) and
// sets the code's flag when it has a row.
RowsDataSource &AbrePagina(TPassoDados &p, const QString &sql, int indice = -1,
                           const QString &nome = QStringLiteral("QryRel"))
{
    // The key is the name followed by the code, such as "QryRel12", and running the step again
    // replaces the set. The reference returned is to the kept entry, so a caller that moves its
    // cursor moves it for the page as well. The flag is only ever raised here, which lets two
    // lists share one index: a second, empty list doesn't undo the first. A negative index means
    // the code has no flag.
    RowsDataSource &ds = p.Dados.Consultas[nome + p.Codigo] = Consulta(p, sql);
    if (indice >= 0 && ds.recordCount() > 0)
        p.Dados.TemRegistros[indice] = true;
    return ds;
}

QStringList &Memo(TPassoDados &p, const char *nome)
{
    // Takes the full buffer name, code included, unlike Total, which appends the code itself.
    // Lines already in the buffer are kept, so a caller that assigns replaces them and one that
    // uses << adds to them.
    return p.Dados.Memos[QLatin1String(nome)];
}

Decimal &Total(TPassoDados &p, const char *nome)
{
    // Resets the total to zero before returning it, so asking for it is enough to make it exist
    // for the page, and asking again discards the earlier sum. The key carries the code:
    // "TotalQuestao" for question 5 becomes "TotalQuestao5".
    return p.Dados.Totais[QLatin1String(nome) + p.Codigo] = Decimal();
}

QString Texto(const RowsDataSource &ds, const char *campo)
{
    return vek::sql::toText(ds.value(QLatin1String(campo)));
}

Decimal Numero(const RowsDataSource &ds, const char *campo)
{
    return vek::sql::toDecimal(ds.value(QLatin1String(campo)));
}

// Loans with their sub-question (3 and 4): the sub-question's texts, the
// totals of related and other loans, the list and its marker.
void Emprestimos(TPassoDados &p)
{
    TfrmRelQuestionario &c = p.Consultas;
    const QString &cod = p.Codigo;
    // Replaces a buffer with a single line, under the name plus the code of the main question, not
    // of the sub-question: "SubTexto" for question 3 is stored as "SubTexto3".
    auto texto = [&p, &cod](const char *nome, const QString &valor) {
        p.Dados.Memos[QLatin1String(nome) + cod] = QStringList{valor};
    };
    c.sqlSubQuestoes.bind(QStringLiteral("Questao"), cod, vek::FieldType::String);
    c.sqlSubQuestoes.exec();
    if (c.sqlSubQuestoes.next()) {
        // Without a sub-question there is nothing to answer: its texts stay empty.
        QString sub = vek::sql::toText(c.sqlSubQuestoes.value(QStringLiteral("qstTexto"))).trimmed();
        const QString subTexto = vek::sql::toText(c.sqlSubQuestoes.value(QStringLiteral("qstSubTexto"))).trimmed();
        if (!subTexto.isEmpty())
            sub += QLatin1Char(' ') + subTexto;
        // The sub-question's own code is needed for the next query, because its answer is stored
        // under that code and not under the one being printed. It is read, with the heading,
        // before the statement is closed.
        const QString subCodigo = vek::sql::toText(c.sqlSubQuestoes.value(QStringLiteral("qstCodigo")));
        const QString justTitulo = vek::sql::toText(c.sqlSubQuestoes.value(QStringLiteral("qstJustTitulo"))).trimmed();
        c.sqlSubQuestoes.close();
        texto("SubTexto", sub);
        c.sqlSubRespostas.bind({{QStringLiteral("CodEnt"), p.Referencia.Empresa},
                                {QStringLiteral("Trimestre"), p.Referencia.Trimestre},
                                {QStringLiteral("Questao"), subCodigo}});
        c.sqlSubRespostas.exec();
        // A missing answer row is printed like a stored "Não". The justification is written just
        // for "Sim", while its heading further down is written in both cases.
        if (c.sqlSubRespostas.next() && vek::sql::toBool(c.sqlSubRespostas.value(QStringLiteral("resSN")))) {
            texto("RespostaSub", QStringLiteral("R : Sim."));
            texto("JustificativaSub",
                  vek::sql::toText(c.sqlSubRespostas.value(QStringLiteral("resJustificativa"))).trimmed());
        } else {
            texto("RespostaSub", QStringLiteral("R : Não."));
        }
        c.sqlSubRespostas.close();
        texto("JustTituloSub", justTitulo);
    } else {
        c.sqlSubQuestoes.close();
    }

    // Jet's TRUE and FALSE, as the column stores them.
    Decimal valor[2], garantia[2];
    c.sqlTotaisEmprestimos.setSql(QStringLiteral(
        "SELECT EXACTSUM(empValor) as ValorTotal, EXACTSUM(empValorGarantidor) as TotalGarantia FROM TrimEmprestimosProvisoes "
        "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
        "AND empLigada = :empLigada"));
    // The first pass binds -1 and collects the related loans in index 0, the second binds 0 and
    // collects the others in index 1. A pass that returns no row leaves its sums at zero. The
    // statement is closed at the end of each pass, before it is bound again.
    for (int i = 0; i < 2; ++i) {
        c.sqlTotaisEmprestimos.bind({{QStringLiteral("entCodigo"), p.Referencia.Empresa},
                                     {QStringLiteral("dtrTrimestre"), p.Referencia.Trimestre},
                                     {QStringLiteral("qstCodigo"), cod},
                                     {QStringLiteral("empLigada"), i == 0 ? -1 : 0}});
        c.sqlTotaisEmprestimos.exec();
        if (c.sqlTotaisEmprestimos.next()) {
            valor[i] = vek::sql::toDecimal(c.sqlTotaisEmprestimos.value(0));
            garantia[i] = vek::sql::toDecimal(c.sqlTotaisEmprestimos.value(1));
        }
        c.sqlTotaisEmprestimos.close();
    }

    // No flag index is passed, so these codes raise none. Ascending order on empLigada puts -1
    // before 0, which lists the related loans ahead of the others.
    const RowsDataSource &ds = AbrePagina(
        p, QStringLiteral("SELECT * FROM TrimEmprestimosProvisoes WHERE entCodigo = :entCodigo AND "
                          "dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo ORDER BY empLigada"));
    if (ds.recordCount() > 0)
        texto("MarcaLigadas", QStringLiteral("Ligadas"));

    // Builds a three-line block: title, value and cover. The general block adds the two pairs
    // already read instead of running a third query, so related loans of 1000 and others of 250
    // give 1250.
    auto linhas = [&](const char *memo, const QString &titulo, Decimal v, Decimal g) {
        p.Dados.Memos[QLatin1String(memo) + cod] = {titulo, QStringLiteral("Valor (R$) : ") + Valor(v),
                                                    QStringLiteral("Valor de cobertura : ") + Valor(g)};
    };
    linhas("MTotalLigadas", QStringLiteral("Total Ligadas"), valor[0], garantia[0]);
    linhas("MTotalNLigadas", QStringLiteral("Total Não Ligadas"), valor[1], garantia[1]);
    linhas("MTotalGeral", QStringLiteral("Total Geral"), valor[0] + valor[1], garantia[0] + garantia[1]);
}

// Loans granted (5 to 8): flags 0 to 3.
void EmprestimosConcedidos(TPassoDados &p)
{
    // The flag index is computed from the code, from 5 - 5 = 0 to 8 - 5 = 3. Passos must therefore
    // give this step no other code: 9 would yield 4, the flag that Cosseguros uses.
    const int indice = p.Codigo.toInt() - 5;
    RowsDataSource &ds = AbrePagina(p,
                                    QStringLiteral("SELECT * FROM TrimEmprestimosConcedidos WHERE entCodigo = :entCodigo "
                                                   "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo"),
                                    indice);
    Total(p, "TotalQuestao") = Soma(ds, {QStringLiteral("epcValor")});
}

void Cosseguros(TPassoDados &p)
{
    // Both joins are inner, so an acceptance whose branch or group isn't registered is neither
    // listed nor counted for the flag. The branch is matched on its code together with the
    // group's, as ramCodigo alone isn't relied on to identify it.
    AbrePagina(p,
               QStringLiteral("SELECT t1.*, t2.ramNome, t3.graNome FROM TrimAceitacoesCosseguros t1 "
                              "JOIN RamosSeguros t2 ON t2.ramCodigo = t1.ramCodigo AND t2.graCodigo = t1.graCodigo "
                              "JOIN GruposRamos t3 ON t3.graCodigo = t1.graCodigo "
                              "WHERE t1.entCodigo = :entCodigo AND t1.dtrTrimestre = :dtrTrimestre AND "
                              "t1.qstCodigo = :qstCodigo ORDER BY t1.acoCGCCongenere, t3.graNome, t2.ramNome"),
               p.Codigo == QLatin1String("9") ? 4 : 5);
}

// Overdue guides: taxes ("T") apart from contributions. The page lays its
// block out by the market when it has rows.
void Guias(TPassoDados &p)
{
    RowsDataSource &ds = AbrePagina(p,
                                    QStringLiteral("SELECT * FROM TrimGuiasAtrasadas WHERE entCodigo = :entCodigo AND "
                                                   "dtrTrimestre = :dtrTrimestre ORDER BY gatTipo"),
                                    6);
    // With no guides the three total buffers aren't written at all.
    if (ds.recordCount() == 0)
        return;
    // A guide whose type is anything but "T", an empty one included, counts as a contribution. The
    // second filter is the negation of this one, so each guide falls into exactly one sum and the
    // general total can be their addition.
    auto tributo = [](const RowsDataSource &r) { return Texto(r, "gatTipo") == QLatin1String("T"); };
    const Decimal tributos = Soma(ds, {QStringLiteral("gatValor")}, tributo);
    const Decimal contribuicoes =
        Soma(ds, {QStringLiteral("gatValor")}, [&](const RowsDataSource &r) { return !tributo(r); });
    Memo(p, "MTotalTributo12") = {QStringLiteral("Total de tributos R$ ") + Valor(tributos)};
    Memo(p, "MTotalContrib12") = {QStringLiteral("Total de contribuições R$ ") + Valor(contribuicoes)};
    Memo(p, "MTotalGeral12") = {QStringLiteral("Total geral R$ ") + Valor(tributos + contribuicoes)};
}

void AcoesJudiciais(TPassoDados &p)
{
    RowsDataSource &ds = AbrePagina(p, QStringLiteral("SELECT * FROM TrimAcoesJudiciais WHERE entCodigo = :entCodigo AND "
                                                      "dtrTrimestre = :dtrTrimestre ORDER BY acjCPFCGCReclamante"));
    // Both totals are created before the row test, so the page finds them at zero when there are
    // no lawsuits. This list raises no flag.
    Decimal &reclamado = Total(p, "TotalReclamado");
    Decimal &provisionado = Total(p, "TotalProvisionado");
    if (ds.recordCount() > 0) {
        reclamado = Soma(ds, {QStringLiteral("acjValorReclamado")});
        provisionado = Soma(ds, {QStringLiteral("acjValorProvisionado")});
    }
}

// Property deals: 15a always prints its totals, 15b only above zero.
void Negociacoes(TPassoDados &p)
{
    const bool venda = p.Codigo.compare(QLatin1String("15a"), Qt::CaseInsensitive) == 0;
    RowsDataSource &ds = AbrePagina(
        p,
        QStringLiteral("SELECT t1.*, t2.imoRGI, t2.imoEndereco FROM TrimNegociacaoImoveis t1 JOIN imoveis t2 "
                       "ON t2.imoCodigo = t1.imoCodigo AND t2.entCodigo = t1.entCodigo "
                       "WHERE t1.entCodigo = :entCodigo AND t1.dtrTrimestre = :dtrTrimestre AND t1.qstCodigo = :Questao "
                       "ORDER BY t1.ngiEmpresaLigada, t2.imoRGI"),
        venda ? 11 : 12);
    // These sums cover the whole list for either code. The profit or loss is summed separately
    // below, since it is printed for 15a alone.
    const Decimal valor = Soma(ds, {QStringLiteral("ngiValor")});
    const Decimal saldo = Soma(ds, {QStringLiteral("ngiSaldo")});
    if (venda)
        Memo(p, "MTextoTotal15a") = {QStringLiteral("Total Valor R$ ") + Valor(valor),
                                     QStringLiteral("Total Lucro/Prejuízo R$ ")
                                         + Valor(Soma(ds, {QStringLiteral("ngiLucroPrejuizo")})),
                                     QStringLiteral("Total Saldo a receber R$ ") + Valor(saldo)};
    else if (valor > Decimal())
        Memo(p, "MTextoTotal15b") = {QStringLiteral("Total Valor R$ ") + Valor(valor),
                                     QStringLiteral("Total Saldo R$ ") + Valor(saldo)};
}

// Shared by the steps of 16, 17 and 17a. There is no question condition, because one row of the
// quarter holds the columns of all three.
const char SqlDadosTrimestrais[] =
    "SELECT * FROM DadosTrimestrais WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre";

void Contas17a(TPassoDados &p)
{
    RowsDataSource &ds = AbrePagina(p, QLatin1String(SqlDadosTrimestrais), 18);
    if (ds.recordCount() == 0)
        return;
    // SomaLinha reads the row the set stands on, here the first, without moving. That is why the
    // empty set has to be turned away before this point. Each account is the sum of its six age
    // columns.
    const Decimal c2262 = SomaLinha(ds, Faixas({"pciConta2262"}));
    const Decimal c2264 = SomaLinha(ds, Faixas({"pciConta2264"}));
    const Decimal c2268 = SomaLinha(ds, Faixas({"pciConta2268"}));
    Memo(p, "MTexto17a") = {QStringLiteral("Total da Conta 2292 - Cobrança Antec. Prêmio : ") + Valor(c2262),
                            QStringLiteral("Total da Conta 2294 - Prêmio e Emol. Recebidos : ") + Valor(c2264),
                            QStringLiteral("Total da Conta 2298 - Outros Depósitos : ") + Valor(c2268),
                            QStringLiteral(" "),
                            QStringLiteral("Total Geral : ") + Valor(c2262 + c2264 + c2268)};
}

void Investimentos(TPassoDados &p)
{
    // The rows stay local, as this question is handed over as text and a total and not as a kept
    // set. Each investment adds four lines, the last a blank one that separates it from the next.
    RowsDataSource ds = Consulta(p, QStringLiteral("SELECT * FROM TrimInvestimentos WHERE entCodigo = :entCodigo AND "
                                                   "dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                                   "ORDER BY invCNPJAdministradora, invSeq"));
    QStringList &m = Memo(p, "MTexto6p");
    for (ds.first(); !ds.eof(); ds.next())
        m << QStringLiteral("CNPJ da instituição administradora : ") + FormataCPFCNPJ(Texto(ds, "invCNPJAdministradora"))
          << QStringLiteral("Nome da instituição administradora : ") + Texto(ds, "invNomeAdm")
          << QStringLiteral("Valor (R$) : ") + Valor(Numero(ds, "invValor")) << QStringLiteral(" ");
    // Soma goes back to the first row by itself, so it can follow the loop that left the cursor at
    // the end.
    Total(p, "TotalQuestao") = Soma(ds, {QStringLiteral("invValor")});
}

void Comissoes8p(TPassoDados &p)
{
    static const char *const Meses[4][3] = {{"Janeiro", "Fevereiro", "Março"},
                                           {"Abril", "Maio", "Junho"},
                                           {"Julho", "Agosto", "Setembro"},
                                           {"Outubro", "Novembro", "Dezembro"}};
    // The last digit of the quarter code is the quarter: 20234 % 10 = 4, which picks row 3 of
    // Meses, Outubro to Dezembro. Any digit outside 1 to 4 leaves the month names as they were,
    // which also keeps the array index in range.
    const int q = p.Referencia.Trimestre % 10;
    RowsDataSource ds = Consulta(p, QStringLiteral("SELECT * FROM TrimAdiantComissoes WHERE entCodigo = :entCodigo "
                                                   "AND dtrTrimestre = :dtrTrimestre"));
    // The month names are set inside the loop, so a quarter without a record gets neither names
    // nor month lines.
    for (ds.first(); !ds.eof(); ds.next()) {
        if (q >= 1 && q <= 4) {
            p.Dados.NomeMes1 = QString::fromUtf8(Meses[q - 1][0]);
            p.Dados.NomeMes2 = QString::fromUtf8(Meses[q - 1][1]);
            p.Dados.NomeMes3 = QString::fromUtf8(Meses[q - 1][2]);
        }
        for (int mes = 1; mes <= 3; ++mes) {
            const QString n = QString::number(mes);
            // The month number goes into both the buffer and the column names: month 2 fills
            // "MMes28p" from acmMes2Pagas and acmMes2Adiantamento. Lines are appended, four for
            // each record.
            p.Dados.Memos[QStringLiteral("MMes") + n + QStringLiteral("8p")]
                << QStringLiteral("Comis. Pagas R$ ") + Valor(vek::sql::toDecimal(ds.value(QStringLiteral("acmMes") + n + QStringLiteral("Pagas"))))
                << QStringLiteral("Adiantamentos R$ ")
                       + Valor(vek::sql::toDecimal(ds.value(QStringLiteral("acmMes") + n + QStringLiteral("Adiantamento"))));
        }
    }
}

// Other amounts falling due and overdue (14c: one flag for both lists; 15c: one each).
void OutrosValores(TPassoDados &p)
{
    const bool c14 = p.Codigo.compare(QLatin1String("14c"), Qt::CaseInsensitive) == 0;
    // The two lists are kept under different names because they belong to the same code:
    // "QryRelVincendas14c" and "QryRelVencidas14c" would otherwise overwrite each other. For 14c
    // both pass index 9, so rows in either list raise it; 15c uses 13 and 14.
    RowsDataSource &vincendas =
        AbrePagina(p,
                   QStringLiteral("SELECT * FROM TrimOutrosVincendas WHERE entCodigo = :entCodigo AND "
                                  "dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo ORDER BY oviSeq"),
                   c14 ? 9 : 13, QStringLiteral("QryRelVincendas"));
    RowsDataSource &vencidas =
        AbrePagina(p,
                   QStringLiteral("SELECT * FROM TrimOutrosVencidas WHERE entCodigo = :entCodigo AND "
                                  "dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo ORDER BY oveSeq"),
                   c14 ? 9 : 14, QStringLiteral("QryRelVencidas"));
    // Adds the six age columns over all the rows of each list. An empty list leaves its total at
    // zero.
    Total(p, "TotalVincendas") = Soma(vincendas, Faixas({"oviVincendas"}));
    Total(p, "TotalVencidas") = Soma(vencidas, Faixas({"oveVencidas"}));
}

void PassivosAtivos(TPassoDados &p)
{
    // Only 16c and 17c reach this step, so whatever isn't 16c is treated as 17c and uses flag 19.
    // A new code in Passos would share that flag unless this choice is extended.
    const bool c16 = p.Codigo.compare(QLatin1String("16c"), Qt::CaseInsensitive) == 0;
    RowsDataSource &ds =
        AbrePagina(p,
                   QStringLiteral("SELECT * FROM TrimPassivosAtivos WHERE entCodigo = :entCodigo AND "
                                  "dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo ORDER BY patSeq"),
                   c16 ? 16 : 19);
    // The total of a row is the sum of these five period columns, then added over all the rows. A
    // period column added to the table must be added here too, or the total leaves it out.
    Total(p, "TotalQuestao") = Soma(ds, {QStringLiteral("patValorPer13a18"), QStringLiteral("patValorPer19a24"),
                                         QStringLiteral("patValorPer25a36"), QStringLiteral("patValorPer37a48"),
                                         QStringLiteral("patValorPer49")});
}

void Sinistros(TPassoDados &p)
{
    // The list has no question condition and no totals. As with the coinsurance list, the inner
    // joins drop a claim row whose branch or group isn't registered, and the flag follows the
    // joined rows.
    AbrePagina(p,
               QStringLiteral("SELECT t1.*, t2.ramNome, t3.graNome FROM TrimSinistrosLiquidar t1 "
                              "JOIN RamosSeguros t2 ON t2.ramCodigo = t1.ramCodigo AND t2.graCodigo = t1.graCodigo "
                              "JOIN GruposRamos t3 ON t3.graCodigo = t1.graCodigo "
                              "WHERE t1.entCodigo = :entCodigo AND t1.dtrTrimestre = :dtrTrimestre "
                              "ORDER BY t3.graNome, t2.ramNome"),
               8);
}

// The situation of the properties, tied to provisions or not.
void SituacaoImoveis(TPassoDados &p)
{
    RowsDataSource &ds = AbrePagina(
        p,
        QStringLiteral("SELECT t1.*, t2.imoRGI, t2.imoEndereco FROM TrimSituacaoImoveis t1 JOIN imoveis t2 "
                       "ON t2.imoCodigo = t1.imoCodigo AND t2.entCodigo = t1.entCodigo "
                       "WHERE t1.entCodigo = :entCodigo AND t1.dtrTrimestre = :dtrTrimestre "
                       "ORDER BY t1.stiVinculado, t2.imoRGI"),
        10);
    if (ds.recordCount() == 0)
        return;
    // Column names in the same order as the labels in rotulos below. The two are paired by index,
    // so a change to one needs the same change in the other, and in the loop's limit of 5.
    static const char *const Campos[] = {"stiCustoAquisicao", "stiDepreciacao", "stiSaldoResidual",
                                         "stiProvisaoPerda", "stiValorContabil"};
    // Each pass makes one block, first the tied properties and then the others. Both blocks are
    // written whenever the list has rows, so a group without properties prints zero totals.
    for (const bool vinculado : {true, false}) {
        auto filtro = [vinculado](const RowsDataSource &r) {
            return vek::sql::toBool(r.value(QStringLiteral("stiVinculado"))) == vinculado;
        };
        QStringList linhas = {vinculado ? QStringLiteral("Totais Vinculados :") : QStringLiteral("Totais Não Vinculados :")};
        const QStringList rotulos = {vinculado ? QStringLiteral("Custo de aquisicão atualizado : ")
                                               : QStringLiteral("Custo de aquisicão acumulado : "),
                                     QStringLiteral("Depreciação acumulada : "),
                                     QStringLiteral("Saldo residual de reavaliações : "),
                                     QStringLiteral("Provisão para perdas : "), QStringLiteral("Valor contábil : ")};
        // Every amount is a separate walk over the whole list under the filter. Soma rewinds each
        // time, so the set is back at its first row for the page.
        for (int i = 0; i < 5; ++i)
            linhas << rotulos[i] + Valor(Soma(ds, {QLatin1String(Campos[i])}, filtro));
        Memo(p, vinculado ? "MTotalVinculado" : "MTotalNVinculado") = linhas;
    }
}

void Prazos16(TPassoDados &p)
{
    RowsDataSource &ds = AbrePagina(p, QLatin1String(SqlDadosTrimestrais), 15);
    if (ds.recordCount() == 0)
        return;
    // Adds twelve columns of the first row: six ages for each of two families. The line after it
    // does the same with the overdue families, in a buffer of its own.
    Memo(p, "MTextoTotal16Vincendas") = {QStringLiteral("Total Vincendas R$ ")
                                         + Valor(SomaLinha(ds, Faixas({"sacPremEmitVincendas", "sacSegurosVincendas"})))};
    Memo(p, "MTextoTotal16Vencidas") = {QStringLiteral("Total Vencidas R$ ")
                                        + Valor(SomaLinha(ds, Faixas({"sacPremEmitVencidas", "sacSegurosVencidas"})))};
}

void Prazos17(TPassoDados &p)
{
    RowsDataSource &ds = AbrePagina(p, QLatin1String(SqlDadosTrimestrais), 17);
    QStringList &m = Memo(p, "MTextoTotal17Vincendas");
    // Unlike 16, the amounts due and overdue go into one buffer, two lines for each row. With no
    // rows the buffer exists but gains no lines.
    for (ds.first(); !ds.eof(); ds.next())
        m << QStringLiteral("Total Vincendas R$ ")
                 + Valor(SomaLinha(ds, Faixas({"pciSegVencVincendas", "pciBenefALiqVincendas"})))
          << QStringLiteral("Total Vencidas R$ ")
                 + Valor(SomaLinha(ds, Faixas({"pciSegVencVencidas", "pciBenefALiqVencidas"})));
    // The loop leaves the kept set at its end; the page prints from the same set, so it is put
    // back at the first row.
    ds.first();
}

void CreditosTributarios(TPassoDados &p)
{
    RowsDataSource ds = Consulta(p, QStringLiteral("SELECT * FROM TrimCredTrib WHERE entCodigo = :entCodigo AND "
                                                   "dtrTrimestre = :dtrTrimestre ORDER BY ctrSeq"));
    QStringList &m = Memo(p, "MTexto11p");
    // Six lines for each credit, in ctrSeq order, ending with a blank separator. No total and no
    // flag come from this list.
    for (ds.first(); !ds.eof(); ds.next())
        m << QStringLiteral("Data da constituição : ")
                 + vek::text::formatDate(QStringLiteral("dd/mm/yyyy"), vek::sql::toDate(ds.value(QStringLiteral("ctrDataConst"))))
          << QStringLiteral("Origem : ") + Texto(ds, "ctrOrigem")
          << QStringLiteral("Valor Constituído (R$) : ") + Valor(Numero(ds, "ctrValorConst"))
          << QStringLiteral("Valor existente na data do balancete (R$) : ") + Valor(Numero(ds, "ctrValorExistente"))
          << QStringLiteral("Perspectiva de amortização do saldo (R$) : ") + Valor(Numero(ds, "ctrAmortizacao"))
          << QStringLiteral(" ");
}

void ComissoesCorretores(TPassoDados &p)
{
    RowsDataSource ds = Consulta(p, QStringLiteral("SELECT * FROM TrimComissaoCorretores WHERE entCodigo = :entCodigo "
                                                   "AND dtrTrimestre = :dtrTrimestre ORDER BY comSeq"));
    QStringList &m = Memo(p, "MTexto2ca");
    // Three lines for each commission, the third a blank separator; the total below covers the
    // same rows.
    for (ds.first(); !ds.eof(); ds.next())
        m << QStringLiteral("Prazo médio pagamento : ") + Texto(ds, "comPrazo")
          << QStringLiteral("Valor (R$) : ") + Valor(Numero(ds, "comValor")) << QStringLiteral(" ");
    Total(p, "TotalQuestao") = Soma(ds, {QStringLiteral("comValor")});
}

// Redemptions by age of every capitalisation plan of the company; the
// quarter and question are conditions of the join, so a plan without
// redemptions is listed too.
void Resgates(TPassoDados &p)
{
    RowsDataSource ds = Consulta(
        p, QStringLiteral("SELECT P.plnNumProc, P.plnNomePlano, P.plnNomeFantasia, R.* FROM Planos P "
                          "LEFT JOIN TrimResgatesTitulos R ON R.plnCodigo = P.plnCodigo AND R.entCodigo = P.entCodigo "
                          "AND R.dtrTrimestre = :dtrTrimestre AND R.qstCodigo = :qstCodigo "
                          "WHERE P.entCodigo = :entCodigo AND P.tpCodigo = 3 "
                          "ORDER BY P.plnNumProc, P.plnNomePlano, P.plnNomeFantasia"));
    // The code is lowered because the lookup in Passos ignores case: "11A" and "11a" both fill
    // "MTexto11a".
    QStringList &m = p.Dados.Memos[QStringLiteral("MTexto") + p.Codigo.toLower()];
    // The loop below only appends, so without this a second run for the same code would repeat
    // every plan.
    m.clear();
    static const char *const Rotulos[] = {"De 1 a 30 dias - ",   "De 31 a 60 dias - ",  "De 61 a 120 dias - ",
                                          "De 121 a 180 dias - ", "De 181 a 365 dias - ", "Acima de 365 dias - "};
    // Gives rtiPer1a30 to rtiPerSup365 in the order of Rotulos above, since the loop pairs label
    // and column by index. Each row of the join makes eight lines: the plan's heading, six ages
    // and a blank.
    const QStringList campos = FaixasDe(QStringLiteral("rti"));
    for (ds.first(); !ds.eof(); ds.next()) {
        m << Texto(ds, "plnNumProc") + QStringLiteral(" - ") + Texto(ds, "plnNomePlano") + QStringLiteral(" - ")
                 + Texto(ds, "plnNomeFantasia");
        for (int i = 0; i < 6; ++i)
            m << QLatin1String(Rotulos[i]) + Valor(vek::sql::toDecimal(ds.value(campos[i])));
        m << QStringLiteral(" ");
    }
}

void Capitalizacao13c(TPassoDados &p)
{
    RowsDataSource &ds = AbrePagina(p,
                                    QStringLiteral("SELECT * FROM DadosTrimestraisCap WHERE entCodigo = :entCodigo AND "
                                                   "dtrTrimestre = :dtrTrimestre"),
                                    7);
    QStringList &m = Memo(p, "MTotalVincendas13c");
    // Each sum adds eighteen columns of the row, six ages for each of three families. The cursor
    // is rewound after the loop because the page uses this same set.
    for (ds.first(); !ds.eof(); ds.next())
        m << QStringLiteral("Total Vincendas R$")
                 + Valor(SomaLinha(ds, Faixas({"capResgPagVincendas", "capTitSortVincendas", "capDepTerVincendas"})))
          << QStringLiteral("Total Vencidas R$")
                 + Valor(SomaLinha(ds, Faixas({"capResgPagVencidas", "capTitSortVencidas", "capDepTerVencidas"})));
    ds.first();
}

void ReceitasDespesas(TPassoDados &p)
{
    // Descending order on recTipo brings "R" ahead of a lower letter such as "D", so the income
    // comes first on the page.
    RowsDataSource &ds = AbrePagina(p,
                                    QStringLiteral("SELECT * FROM TrimRecDesp WHERE entCodigo = :entCodigo AND "
                                                   "dtrTrimestre = :dtrTrimestre ORDER BY recTipo DESC, recSeq"),
                                    20);
    // Any type other than "R" counts as an expense, so each row enters exactly one of the two
    // totals.
    auto receita = [](const RowsDataSource &r) { return Texto(r, "recTipo") == QLatin1String("R"); };
    Total(p, "TotalReceitas") = Soma(ds, {QStringLiteral("recValor")}, receita);
    Total(p, "TotalDespesas") = Soma(ds, {QStringLiteral("recValor")}, [&](const RowsDataSource &r) { return !receita(r); });
}

// Pairs a question code with the function that prepares it. The functions take nothing but the
// step, so one serving several codes tells them apart by p.Codigo.
struct TPasso {
    const char *Codigo;
    void (*Passo)(TPassoDados &);
};

// Each code stands here once, as the search stops at the first match. The flag indices chosen by
// the steps form one shared numbering from 0 to 20, so a new step needs an index no other code
// uses.
const TPasso Passos[] = {
    {"3", Emprestimos},          {"4", Emprestimos},       {"5", EmprestimosConcedidos},
    {"6", EmprestimosConcedidos}, {"7", EmprestimosConcedidos}, {"8", EmprestimosConcedidos},
    {"9", Cosseguros},           {"10", Cosseguros},       {"12", Guias},
    {"13", AcoesJudiciais},      {"15a", Negociacoes},     {"15b", Negociacoes},
    {"17a", Contas17a},          {"6p", Investimentos},    {"8p", Comissoes8p},
    {"14c", OutrosValores},      {"15c", OutrosValores},   {"16c", PassivosAtivos},
    {"17c", PassivosAtivos},     {"14", Sinistros},        {"15", SituacaoImoveis},
    {"16", Prazos16},            {"17", Prazos17},         {"11p", CreditosTributarios},
    {"2ca", ComissoesCorretores}, {"11a", Resgates},       {"11b", Resgates},
    {"13c", Capitalizacao13c},   {"18c", ReceitasDespesas},
};

} // namespace dadosquestoes_detail

void PreparaDadosQuestao(TPassoDados &passo)
{
    // The whole code is compared, so "15" doesn't match "15a" and the order of the table doesn't
    // matter. A code that isn't in the table leaves passo untouched.
    for (const dadosquestoes_detail::TPasso &p : dadosquestoes_detail::Passos)
        if (passo.Codigo.compare(QLatin1String(p.Codigo), Qt::CaseInsensitive) == 0) {
            p.Passo(passo);
            return;
        }
}
