/*
 * Describes the question pages that print rows under the question, and prints them. Monta writes
 * each layout down as data: lists with their lines, fields and masks, and the totals. The page's
 * constructor turns that into bands and empty labels, most of them named after the fields; before
 * a run QrRelBeforePrint copies the query rows into the page's state, resets it and decides which
 * lists and totals are on; PreencheBloco then fills the labels block by block. Labels are found
 * again by name, so a name must read the same where it is built and where it is filled.
 */
#include "questionnaires/RelQuestoesListas.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <map>

namespace rpt = vek::report;

namespace relquestoeslistas_detail {

// M5 serves interest rates; M2 and M12 both give two decimals, M12 with one more group of three
// digits. The zeros in a mask make a nil amount print as zero and not as a blank.
const char M2[] = "###,###,##0.00";
const char M5[] = "###,###,##0.00000";
const char M12[] = "###,###,###,##0.00";

using L = TLinhaBloco;

// Grupo pairs suffix and label by position, so these three arrays must keep the same order and the
// same six entries.
const char *const Sufixos[] = {"Per1a30", "Per31a60", "Per61a120", "Per121a180", "Per181a365", "PerSup365"};
const char *const Dias[] = {"De 1 a 30 dias -",    "De 31 a 60 dias -",   "De 61 a 120 dias -",
                            "De 121 a 180 dias -", "De 181 a 365 dias -", "Superior a 365 dias -"};
// The fifth label reads 360 over the 181-to-365 column, as the form has always printed it.
const char *const Dias15c[] = {"De 1 a 30 dias :",    "De 31 a 60 dias :",   "De 61 a 120 dias :",
                               "De 121 a 180 dias :", "De 181 a 360 dias :", "Acima de 365 dias :"};

// Column names built once and kept for the life of the program (the lines hold pointers).
const char *Guarda(const QString &texto)
{
    // Growing the vector moves the QByteArray objects but not the characters they hold on the
    // heap, so pointers given out earlier stay good. That rests on entries being added and neither
    // changed nor removed.
    static std::vector<QByteArray> textos;
    textos.push_back(texto.toUtf8());
    return textos.back().constData();
}

// A bold group title over the six bucket rows of a column family.
void Grupo(std::vector<L> &linhas, const char *titulo, const char *familia, const char *const *rotulos,
           const char *mascara)
{
    if (titulo)
        linhas.push_back({titulo});
    // With family capResgPagVincendas and i = 1 the column is capResgPagVincendasPer31a60, under
    // the label for 31 to 60 days. The full name is made at run time, so Guarda has to keep it.
    for (int i = 0; i < 6; ++i)
        linhas.push_back({rotulos[i], Guarda(QLatin1String(familia) + QLatin1String(Sufixos[i])), mascara});
}

TListaRel Lista(int flag, std::vector<L> linhas, TBlocoEspecial especial = TBlocoEspecial::Nenhum)
{
    // Query, band, title, account and heading keep the defaults of TListaRel; callers that need
    // others set them on the result. A flag is a number asked of the print-out's data, or one of
    // ListaSempre and ListaPorMarca.
    TListaRel l;
    l.Flag = flag;
    l.Linhas = std::move(linhas);
    l.Especial = especial;
    return l;
}

// The two lists of the other amounts falling due and overdue (14c, 15c).
std::vector<TListaRel> Outros(int flagVincendas, int flagVencidas, const char *const *rotulos)
{
    // v holds the amounts falling due and d the overdue ones. Both land in one report, so the
    // second names its own band, query and labels. The constructor adds the bands in the order
    // returned.
    TListaRel v, d;
    v.Consulta = "QryRelVincendas";
    v.Flag = flagVincendas;
    v.Titulo = "Vincendas";
    v.NomeTitulo = "QRLVincendas";
    v.Conta = "QRLabel1";
    v.CampoConta = "oviConta";
    Grupo(v.Linhas, nullptr, "oviVincendas", rotulos, M12);
    d.Consulta = "QryRelVencidas";
    d.Flag = flagVencidas;
    d.Banda = "QRSubDetail2";
    d.Titulo = "Vencidas";
    d.NomeTitulo = "QRLVencidas";
    d.Conta = "QRLabel8";
    d.CampoConta = "oveConta";
    Grupo(d.Linhas, nullptr, "oveVencidas", rotulos, M12);
    return {v, d};
}

std::map<QString, TPaginaRegistros> Monta()
{
    // The key is the code of the member row, and a %1 in a name is replaced by it at print time.
    // References into a std::map hold while later pages are added, so e may be filled step by
    // step.
    std::map<QString, TPaginaRegistros> p;

    // Loans with coverage.
    for (const char *c : {"3", "4"}) {
        TPaginaRegistros &e = p[QLatin1String(c)];
        TListaRel l = Lista(ListaPorMarca, {{"Instituição :", "empCGCInstituicao", nullptr, true},
                                            {"Nº Contrato :", "empContrato"},
                                            {"Valor (R$) :", "empValor", M2},
                                            {"Taxa de juros :", "empTaxaJuros", M5},
                                            {"Período de amortização :", "empPeriodoAmort"},
                                            {"Valor de cobertura :", "empValorGarantidor", M2}});
        // Heading label, column, value to match, then the two captions. With a null value the
        // column is read as a boolean: true gives LIGADAS, false NÃO LIGADAS.
        l.Cabecalho = {"QRLLigadas", "empLigada", nullptr, "***** LIGADAS *****", "***** NÃO LIGADAS *****"};
        e.Listas = {l};
        // The first two totals share a line, at 8 and 360. The grand total starts at 8 as well and
        // would cover the first, so it goes to the child band under them.
        e.Totais = {{"QrmTotalLigadas", "MTotalLigadas%1"},
                    {"QrmTotalNLigadas", "MTotalNLigadas%1", nullptr, nullptr, nullptr, 360},
                    {"QrmTotalGeral", "MTotalGeral%1", nullptr, nullptr, nullptr, 8, true}};
        e.SubQuestao = true;
    }

    // Loans granted.
    for (int i = 0; i < 4; ++i) {
        // The question code and the flag of its list run together: i = 0 gives page 5 with flag 0,
        // i = 3 page 8 with flag 3.
        TPaginaRegistros &e = p[QString::number(5 + i)];
        e.Faixa = "Preencha a tabela abaixo.";
        e.Listas = {Lista(i, {{"CNPJ da Empresa :", "epcCGCEmpresa", nullptr, true},
                              {"Valor :", "epcValor", M2},
                              {"Taxa de juros :", "epcTaxaJuros", M5},
                              {"Período de amortização :", "epcPeriodoAmort", M2}})};
        e.Totais = {{"QrlTotalGeral", nullptr, "Total Geral R$ ", "TotalQuestao%1"}};
    }

    // Co-insurance accepted: the blocks are laid out row by row.
    p[QStringLiteral("9")].Listas = {Lista(4, {}, TBlocoEspecial::Cosseguros)};
    p[QStringLiteral("10")].Listas = {Lista(5, {}, TBlocoEspecial::Cosseguros)};

    // Overdue guides.
    {
        TPaginaRegistros &e = p[QStringLiteral("12")];
        TListaRel l = Lista(6, {{"Tributo :", "gatGuia", nullptr, true},
                                {"Valor :", "gatValor"},
                                {"Competência :", "gatCompetencia"},
                                {"Vencimento :", "gatVencimento"},
                                {"Período de atraso :", "gatPerAtraso"}},
                            TBlocoEspecial::Guias);
        // Here the column is text: T gives TRIBUTO and any other value CONTRIBUIÇÃO.
        l.Cabecalho = {"QRLTipo", "gatTipo", "T", "***** TRIBUTO *****", "***** CONTRIBUIÇÃO *****"};
        e.Listas = {l};
        e.Totais = {{"QrmTotalTributo", "MTotalTributo12"},
                    {"QrmTotalContrib", "MTotalContrib12", nullptr, nullptr, nullptr, 360},
                    {"QrmTotalGeral", "MTotalGeral12", nullptr, nullptr, nullptr, 8, true}};
    }

    // Lawsuits: always one block at least, and both totals.
    {
        TPaginaRegistros &e = p[QStringLiteral("13")];
        e.Listas = {Lista(ListaSempre, {{"CNPJ/CPF :", "acjCPFCGCReclamante", nullptr, true},
                                        {"Razão Social :", "acjRazaoSocial"},
                                        {"Valor reclamado (R$) :", "acjValorReclamado", M2},
                                        {"Valor provisionado (R$) :", "acjValorProvisionado", M2}})};
        e.Totais = {{"QrlTotalReclamado", nullptr, "Total Reclamado R$ ", "TotalReclamado%1"},
                    {"QrlTotalProvisionado", nullptr, "Total Provisionado R$ ", "TotalProvisionado%1", nullptr, 360}};
    }

    // Claims to settle, grouped.
    {
        // The label is empty and not null, since the block code looks at its first character. An
        // empty label lets the value take the label's place at the left.
        std::vector<L> linhas = {{"", "ramNome", nullptr, true}};
        const char *const rotulos[] = {"De 1 a 30 dias -",    "De 31 a 60 dias -",     "De 61 a 120 dias -",
                                       "De 121 a 180 dias -", "De 181 a 365 dias -",   "Superior a 365 dias -",
                                       "Em discussão judicial -"};
        const char *const campos[] = {"silPer1a30",    "silPer31a60",   "silPer61a120",     "silPer121a180",
                                      "silPer181a365", "silPerSup365", "silValorDiscussao"};
        for (int i = 0; i < 7; ++i)
            linhas.push_back({rotulos[i], campos[i], M2});
        p[QStringLiteral("14")].Listas = {Lista(8, linhas, TBlocoEspecial::Sinistros)};
    }

    // Property situation.
    {
        TPaginaRegistros &e = p[QStringLiteral("15")];
        TListaRel l = Lista(10, {{"RGI :", "imoRGI", nullptr, true},
                                 {"Endereço :", "imoEndereco"},
                                 {"Custo de aquisição atualizado :", "stiCustoAquisicao"},
                                 {"Depreciação acumulada :", "stiDepreciacao"},
                                 {"Saldo residual de reavaliações :", "stiSaldoResidual"},
                                 {"Provisão para perda :", "stiProvisaoPerda"},
                                 {"Valor contábil :", "stiValorContabil"},
                                 {"Data da última avaliação :", "stiDataUltReaval"}});
        l.Cabecalho = {"QRLVinculo", "stiVinculado", nullptr, "***** VINCULADO *****", "***** NÃO VINCULADO *****"};
        e.Listas = {l};
        e.Totais = {{"QrmTotalVinculado", "MTotalVinculado"},
                    {"QrmTotalNVinculado", "MTotalNVinculado", nullptr, nullptr, nullptr, 360}};
    }

    // Property sales and purchases.
    {
        TPaginaRegistros &e = p[QStringLiteral("15a")];
        // Both pages read the same ngi columns: the party is labelled buyer on 15a and seller on
        // 15b, and 15b leaves out the profit. The Venda and Compra shapes add three lines above
        // these.
        e.Listas = {Lista(11, {{"CNPJ/CPF do comprador :", "ngiCPFCGCComprador"},
                               {"Nome/Razão social  do comprador :", "ngiNomeComprador"},
                               {"Valor da venda :", "ngiValor", M2},
                               {"Lucro/Prejuízo com a venda :", "ngiLucroPrejuizo", M2},
                               {"Saldo a receber :", "ngiSaldo", M2}},
                          TBlocoEspecial::Venda)};
        e.Totais = {{"QrmTextoTotal15a", "MTextoTotal15a"}};
        TPaginaRegistros &f = p[QStringLiteral("15b")];
        f.Listas = {Lista(12, {{"CNPJ/CPF do vendedor :", "ngiCPFCGCComprador"},
                               {"Nome/Razão social  do vendedor :", "ngiNomeComprador"},
                               {"Valor da compra :", "ngiValor", M2},
                               {"Saldo não liquidado :", "ngiSaldo", M2}},
                          TBlocoEspecial::Compra)};
        f.Totais = {{"QrmTextoTotal15b", "MTextoTotal15b"}};
    }

    // Revenues and expenses: money with two decimals, as every amount, as the
    // window stores them and as their totals print below them.
    {
        TPaginaRegistros &e = p[QStringLiteral("18c")];
        TListaRel l = Lista(20, {{"Receita :", "recConta", nullptr, true}, {"Valor :", "recValor", M12}});
        l.Cabecalho = {"QRLTipo", "recTipo", "R", "***** RECEITAS *****", "***** DESPESAS *****"};
        e.Listas = {l};
        e.RespostaFixa = "Resposta";
        e.Totais = {{"QrmTotalReceitas", nullptr, "Total Receitas R$ ", "TotalReceitas%1"},
                    {"QrmTotalDespesas", nullptr, "Total Despesas R$ ", "TotalDespesas%1", nullptr, 360}};
    }

    // Fixed grids over the quarter's row.
    {
        // The six groups take seven lines each and the two centred titles one each, 44 in all. At
        // 18 a line the block comes to 4 + 792 + 3 = 799 high.
        std::vector<L> g;
        g.push_back({"Vincendas", nullptr, nullptr, false, true});
        Grupo(g, "Resgates a pagar", "capResgPagVincendas", Dias, M12);
        Grupo(g, "Títulos sorteados a pagar", "capTitSortVincendas", Dias, M12);
        Grupo(g, "Depósitos de terceiros", "capDepTerVincendas", Dias, M12);
        g.push_back({"Vencidas", nullptr, nullptr, false, true});
        Grupo(g, "Resgates a pagar", "capResgPagVencidas", Dias, M12);
        Grupo(g, "Títulos sorteados a pagar", "capTitSortVencidas", Dias, M12);
        Grupo(g, "Depósitos de terceiros", "capDepTerVencidas", Dias, M12);
        TPaginaRegistros &e = p[QStringLiteral("13c")];
        e.Listas = {Lista(7, g)};
        e.Totais = {{"QrmTotal", "MTotalVincendas13c"}};
    }
    {
        std::vector<L> g;
        g.push_back({"VINCENDAS", nullptr, nullptr, false, true});
        Grupo(g, "Prêmios emitidos", "sacPremEmitVincendas", Dias, M2);
        Grupo(g, "Seguradoras", "sacSegurosVincendas", Dias, M2);
        g.push_back({"VENCIDAS", nullptr, nullptr, false, true});
        Grupo(g, "Prêmios emitidos", "sacPremEmitVencidas", Dias, M2);
        Grupo(g, "Seguradoras", "sacSegurosVencidas", Dias, M2);
        TPaginaRegistros &e = p[QStringLiteral("16")];
        e.Listas = {Lista(15, g)};
        e.Totais = {{"QrmTotalVincendas", "MTextoTotal16Vincendas"},
                    {"QrmTotalVencidas", "MTextoTotal16Vencidas", nullptr, nullptr, nullptr, 360}};
    }
    {
        std::vector<L> g;
        g.push_back({"Vincendas", nullptr, nullptr, false, true});
        Grupo(g, "Seguros vencidos", "pciSegVencVincendas", Dias, M12);
        Grupo(g, "Benefícios a liquidar", "pciBenefALiqVincendas", Dias, M12);
        g.push_back({"Vencidas", nullptr, nullptr, false, true});
        Grupo(g, "Seguros vencidos", "pciSegVencVencidas", Dias, M12);
        Grupo(g, "Benefícios a liquidar", "pciBenefALiqVencidas", Dias, M12);
        TPaginaRegistros &e = p[QStringLiteral("17")];
        e.Listas = {Lista(17, g)};
        e.Totais = {{"QrmTotal", "MTextoTotal17Vincendas"}};
    }
    {
        // The titles name the accounts 2292, 2294 and 2298 over the 2262, 2264 and 2268 columns.
        std::vector<L> g;
        Grupo(g, "Conta 2292 - Cobrança Antec. Prêmio", "pciConta2262", Dias, M12);
        Grupo(g, "Conta 2294 - Prêmio e Emol. Recebidos", "pciConta2264", Dias, M12);
        Grupo(g, "Conta 2298 - Outros Depósitos", "pciConta2268", Dias, M12);
        TPaginaRegistros &e = p[QStringLiteral("17a")];
        e.Listas = {Lista(18, g)};
        e.Totais = {{"QrmTotal", "MTexto17a", nullptr, nullptr, nullptr, 8, false, true}};
    }

    // Two lists of accounts by day bucket.
    const std::vector<TTotalRel> totaisOutros = {
        {"QrmTotalVincendas", nullptr, "Total Vincendas R$ ", "TotalVincendas%1"},
        {"QrmTotalVencidas", nullptr, "Total Vencidas R$ ", "TotalVencidas%1", nullptr, 360},
        {"QrmTotalGeral", nullptr, "Total Geral R$ ", "TotalVincendas%1", "TotalVencidas%1", 8, true}};
    // On 14c both lists answer to flag 9 and are on or off together. On 15c they have flags of
    // their own, 13 and 14, and labels of their own too.
    p[QStringLiteral("14c")].Listas = Outros(9, 9, Dias);
    p[QStringLiteral("14c")].Totais = totaisOutros;
    p[QStringLiteral("15c")].Listas = Outros(13, 14, Dias15c);
    p[QStringLiteral("15c")].Totais = totaisOutros;

    // Accounts by month bucket.
    for (const auto &[codigo, flag] : {std::pair{"16c", 16}, std::pair{"17c", 19}}) {
        TListaRel l = Lista(flag, {{"De 13 a 18 meses :", "patValorPer13a18", M12},
                                   {"De 19 a 24 meses :", "patValorPer19a24", M12},
                                   {"De 25 a 36 meses :", "patValorPer25a36", M12},
                                   {"De 37 a 48 meses :", "patValorPer37a48", M12},
                                   {"Mais de 49 meses :", "patValorPer49", M12}});
        l.Conta = "QRLabel2";
        l.CampoConta = "patConta";
        TPaginaRegistros &e = p[QLatin1String(codigo)];
        e.Faixa = "Vincendas";
        e.Listas = {l};
        e.Totais = {{"QrlTotalVincendas", nullptr, "Total Vincendas R$ ", "TotalQuestao%1"}};
    }
    return p;
}

const std::map<QString, TPaginaRegistros> &Paginas()
{
    // Built on the first call and kept to the end of the program. Pages store references to its
    // entries and lines store pointers to kept names, so it must not be changed afterwards.
    static const std::map<QString, TPaginaRegistros> p = Monta();
    return p;
}

QString NomeDoCodigo(const char *nome, const QString &codigo)
{
    // MTotalLigadas%1 with code 3 becomes MTotalLigadas3, while MTotalVinculado passes unchanged.
    // The test comes first because QString::arg warns when there is no place marker to fill.
    const QString n = QString::fromUtf8(nome);
    return n.contains(QLatin1String("%1")) ? n.arg(codigo) : n;
}

// Labels start at 8 and values at 250. Items are 17 high, so a step of 18 leaves one unit between
// lines.
const double Rotulo = 8, Valor = 250, Passo = 18;

rpt::Item *Rotulado(rpt::Band &b, const QString &nome, double x, double y, double w, bool negrito)
{
    rpt::Item *i = b.addLabel(nome, QRectF(x, y, w, 17), QString());
    i->font.setBold(negrito);
    return i;
}

// The text of a value: an amount under a mask shows zero for a null.
QString TextoValor(const rpt::RowsDataSource &ds, const TLinhaBloco &l, bool consultada)
{
    // A list printed without its query's rows shows its labels with empty
    // values; its amounts read zero only when the query ran and found nothing.
    if (ds.recordCount() == 0)
        return l.Mascara && consultada ? vek::text::formatFloat(QLatin1String(l.Mascara), 0) : QString();
    const QVariant v = ds.value(QLatin1String(l.Campo));
    if (l.Mascara)
        return vek::text::formatFloat(QLatin1String(l.Mascara), vek::sql::toDouble(v));
    return rpt::displayValue(v, ds.fieldType(QLatin1String(l.Campo)));
}

} // namespace relquestoeslistas_detail

const TPaginaRegistros *PaginaRegistros(const QString &codigo)
{
    const auto &p = relquestoeslistas_detail::Paginas();
    // The map's own find minds case, so the keys are compared one by one to let 15A find 15a.
    for (const auto &[c, pagina] : p)
        if (c.compare(codigo, Qt::CaseInsensitive) == 0)
            return &pagina;
    return nullptr;
}

// estados_ gets one entry per list before any list band exists. Bands and hooks keep addresses
// inside it, so it must not grow or shrink later.
TFrmRelQuestaoRegistros::TFrmRelQuestaoRegistros(const TMembroRelQuestao &membro, const TPaginaRegistros &pagina,
                                                 const TDadosImpressao &dados)
    : TFrmRelQuestao(membro, dados), Pagina(pagina), estados_(pagina.Listas.size())
{
    using namespace relquestoeslistas_detail;
    const double w = 697;
    // The base constructor has already hung its bands from the question. Going down to the last
    // child puts the new ones beneath them.
    rpt::Band *ultima = qrbQuestao;
    while (ultima->child())
        ultima = ultima->child();
    auto banda = [&ultima, w](const char *nome, const char *item, bool negrito) {
        ultima = ultima->addChild(QLatin1String(nome), 22);
        rpt::Item *i = ultima->addLabel(QLatin1String(item), QRectF(8, 3, w, 17), QString());
        i->wordWrap = true;
        i->autoStretch = true;
        i->font.setBold(negrito);
        return ultima;
    };
    // The order of these four must match the list of texts in QrRelBeforePrint, which fills them
    // by position.
    if (pagina.SubQuestao)
        for (const auto &[b, i] : {std::pair{"qrbSubTexto", "QrmqstSubTexto"}, std::pair{"qrbResposta2", "QrlResposta2"},
                                   std::pair{"qrbresJustificativa", "QrmresJustificativa"},
                                   std::pair{"qrbqstJustTit", "QrmqstJustTit"}})
            subQuestao_.push_back(banda(b, i, false));
    if (pagina.RespostaFixa)
        banda("qrbRespostaFixa", "QrlRespostaFixa", false)->items().first()->caption = QString::fromUtf8(pagina.RespostaFixa);
    if (pagina.Faixa) {
        qrbFaixa = banda("qrbFaixa", "QrlFaixa", true);
        qrbFaixa->items().first()->caption = QString::fromUtf8(pagina.Faixa);
    }

    for (size_t i = 0; i < pagina.Listas.size(); ++i) {
        const TListaRel &l = pagina.Listas[i];
        rpt::Band *b = QrRel.addBand(rpt::BandType::SubDetail, QLatin1String(l.Banda), 20);
        b->dataSource = &estados_[i].Linhas;
        MontaBloco(l, *b);
        Estado &e = estados_[i];
        // The captured l and e refer to elements of Pagina.Listas and estados_, not to copies made
        // in the loop, so the hook may run long after the loop has ended.
        b->beforePrint = [this, &l, &e](rpt::Band &band, bool &) { PreencheBloco(l, band, e); };
        Listas.push_back(b);
    }

    if (!pagina.Totais.empty()) {
        qrbSummary = QrRel.addBand(rpt::BandType::Summary, QStringLiteral("qrbSummary"), 24);
        for (const TTotalRel &t : pagina.Totais) {
            rpt::Band *b = qrbSummary;
            // The child band is made when the first total asks for it and is shared by later ones.
            // Pages without such a total have none.
            if (t.Filho)
                b = qrbSummaryFilho ? qrbSummaryFilho : (qrbSummaryFilho = qrbSummary->addChild(QStringLiteral("qrbSummaryFilho"), 24));
            // The right column runs from 360 to 697. The left one ends at 8 + 340 = 348, so the
            // two do not touch.
            rpt::Item *i = b->addLabel(QLatin1String(t.Item), QRectF(t.X, 4, t.X > 8 ? 337 : 340, 17), QString());
            i->wordWrap = true;
            i->autoStretch = true;
            i->font.setBold(t.Negrito || t.Prefixo);
        }
    }
}

void TFrmRelQuestaoRegistros::MontaBloco(const TListaRel &l, rpt::Band &b)
{
    using namespace relquestoeslistas_detail;
    const double w = 697;
    // y is the top of the next item. Each optional part that is present moves it on by its steps,
    // so PreencheBloco need not know the places in an ordinary block.
    double y = 4;
    // This shape has no table lines, so it returns early. The places are those of a block with a
    // new group; PreencheBloco shifts them row by row.
    if (l.Especial == TBlocoEspecial::Cosseguros) {
        rpt::Item *c = Rotulado(b, QStringLiteral("QRLCongenere"), 232, 2, 460, true);
        Q_UNUSED(c)
        rpt::Item *g = Rotulado(b, QStringLiteral("QRLGrupo"), 32, 12, 600, false);
        g->font.setUnderline(true);
        Rotulado(b, QStringLiteral("QRLCosseguros"), 77, 32, 600, false);
        b.height = 45;
        return;
    }
    if (l.Especial == TBlocoEspecial::Sinistros) {
        rpt::Item *g = Rotulado(b, QStringLiteral("QRLGrupo"), 32, 7, 600, true);
        g->font.setUnderline(true);
        y = 35;
    }
    if (l.Cabecalho.Rotulo) {
        rpt::Item *c = Rotulado(b, QLatin1String(l.Cabecalho.Rotulo), l.Cabecalho.Campo == QLatin1String("stiVinculado") ? 296 : 8, y, 400, true);
        Q_UNUSED(c)
        y += Passo;
    }
    if (l.Titulo) {
        rpt::Item *t = Rotulado(b, QLatin1String(l.NomeTitulo), 0, y, w, true);
        t->alignment = Qt::AlignHCenter | Qt::AlignTop;
        y += Passo;
    }
    if (l.Conta) {
        Rotulado(b, QLatin1String(l.Conta), Rotulo, y, 400, true);
        y += Passo;
    }
    if (l.Especial == TBlocoEspecial::Venda || l.Especial == TBlocoEspecial::Compra) {
        // Property, linked company and payment: three lines that are not in the table, whose
        // sentences PreencheBloco writes.
        for (const char *n : {"QRLabel1", "QRLabel2", "QRLabel8"}) {
            Rotulado(b, QLatin1String(n), Rotulo, y, w, n == QLatin1String("QRLabel1"));
            y += Passo;
        }
    }
    int titulos = 0;
    for (const TLinhaBloco &linha : l.Linhas) {
        if (!linha.Campo) {
            // Titles can repeat within a block, as Resgates a pagar does on 13c, so they are named
            // by number, QRLTitulo1 onwards. Their caption is set here, since PreencheBloco passes
            // over lines without a field.
            rpt::Item *t = Rotulado(b, QStringLiteral("QRLTitulo%1").arg(++titulos), linha.Centrado ? 0 : Rotulo, y,
                                    linha.Centrado ? w : 400, true);
            t->caption = QString::fromUtf8(linha.Rotulo);
            if (linha.Centrado)
                t->alignment = Qt::AlignHCenter | Qt::AlignTop;
        } else {
            const QString campo = QLatin1String(linha.Campo);
            // The label is named lbl plus the column, and the value by the column alone. Later
            // steps find both by these names, so a column may appear once in a list. Without label
            // text the value starts at 8.
            if (*linha.Rotulo)
                Rotulado(b, QStringLiteral("lbl") + campo, Rotulo, y, Valor - Rotulo - 4, true)->caption =
                    QString::fromUtf8(linha.Rotulo);
            Rotulado(b, campo, *linha.Rotulo ? Valor : Rotulo, y, *linha.Rotulo ? w - Valor : 400, linha.Negrito);
        }
        y += Passo;
    }
    b.height = y + 3;
    // 35 + 8 lines of 18 + 3 is 182 as well. A ninth line would need this figure and the heights
    // in PreencheBloco changed together.
    if (l.Especial == TBlocoEspecial::Sinistros)
        b.height = 182;
}

void TFrmRelQuestaoRegistros::PreencheBloco(const TListaRel &l, rpt::Band &b, Estado &e)
{
    using namespace relquestoeslistas_detail;
    const rpt::RowsDataSource &ds = e.Linhas;
    // A list that is on but has no rows still prints one block, and there is no row to read then;
    // a null value stands in.
    auto valor = [&ds](const char *campo) {
        return ds.recordCount() == 0 ? QVariant() : ds.value(QLatin1String(campo));
    };
    auto texto = [&valor](const char *campo) { return vek::sql::toText(valor(campo)); };
    auto item = [&b](const char *nome) { return b.item(QLatin1String(nome)); };
    ++e.Blocos;

    if (l.Cabecalho.Rotulo) {
        rpt::Item *c = item(l.Cabecalho.Rotulo);
        const QVariant v = valor(l.Cabecalho.Campo);
        const bool sim = l.Cabecalho.Valor ? vek::sql::toText(v) == QLatin1String(l.Cabecalho.Valor) : vek::sql::toBool(v);
        // There is one pending mark per side: for rows linked, linked, not linked, headings show
        // on the first and third block. A side's heading does not return if its rows come back
        // later, so rows of one side should come together. A hidden heading keeps its room, as the
        // height is not changed.
        bool &pendente = sim ? e.CabecalhoSim : e.CabecalhoNao;
        c->enabled = pendente && ds.recordCount() > 0;
        if (c->enabled) {
            c->caption = QString::fromUtf8(sim ? l.Cabecalho.Sim : l.Cabecalho.Nao);
            pendente = false;
        }
    }
    if (l.Titulo) {
        rpt::Item *t = item(l.NomeTitulo);
        t->enabled = e.Blocos == 1;
        t->caption = QString::fromUtf8(l.Titulo);
    }
    if (l.Conta)
        item(l.Conta)->caption = QStringLiteral("Conta : ") + texto(l.CampoConta);
    for (const TLinhaBloco &linha : l.Linhas)
        if (linha.Campo)
            item(linha.Campo)->caption = TextoValor(ds, linha, e.Consultada);

    switch (l.Especial) {
    case TBlocoEspecial::Nenhum:
    case TBlocoEspecial::Guias: // laid out by market at the start of the run
        break;
    case TBlocoEspecial::Cosseguros: {
        // A new ceding insurer shows its line; a new group its name, in a taller block.
        rpt::Item *congenere = item("QRLCongenere"), *grupo = item("QRLGrupo"), *linha = item("QRLCosseguros");
        const QVariant cnpj = valor("acoCGCCongenere"), nomeGrupo = valor("graNome");
        // Lembrado is false on the first row of a run, which makes both tests true even if the
        // values are null. Later a row is held against the one before it, so a repeated insurer or
        // group is not printed again.
        congenere->enabled = !e.Lembrado || cnpj != e.Congenere;
        if (congenere->enabled)
            congenere->caption = QStringLiteral("Congênere - ") + FormataCPFCNPJ(vek::sql::toText(cnpj));
        const bool novoGrupo = !e.Lembrado || nomeGrupo != e.Grupo;
        grupo->enabled = novoGrupo;
        grupo->caption = vek::sql::toText(nomeGrupo);
        // A new group needs 45, with the name at 12 and the line at 32; otherwise the line moves
        // up to 2 and 21 is enough. The labels are reused from row to row, so both cases must set
        // both values.
        b.height = novoGrupo ? 45 : 21;
        linha->rect.moveTop(novoGrupo ? 32 : 2);
        linha->caption = texto("ramNome") + QStringLiteral(" - ")
                         + vek::text::formatFloat(QStringLiteral("#,##0.00"), vek::sql::toDouble(valor("acoValor")));
        e.Congenere = cnpj;
        e.Grupo = nomeGrupo;
        e.Lembrado = true;
        break;
    }
    case TBlocoEspecial::Sinistros: {
        const QVariant nomeGrupo = valor("graNome");
        const bool novoGrupo = !e.Lembrado || nomeGrupo != e.Grupo;
        rpt::Item *grupo = item("QRLGrupo");
        grupo->enabled = novoGrupo;
        grupo->caption = vek::sql::toText(nomeGrupo);
        grupo->rect.moveTop(novoGrupo ? 7 : 2);
        // The lines keep their places under a group name and move up 31 without one.
        const double topo = novoGrupo ? 35 : 4;
        double y = topo;
        for (const TLinhaBloco &linha : l.Linhas) {
            if (*linha.Rotulo)
                item(qPrintable(QStringLiteral("lbl") + QLatin1String(linha.Campo)))->rect.moveTop(y);
            item(linha.Campo)->rect.moveTop(y);
            y += Passo;
        }
        // Eight lines of 18 take 144: from 35 they end at 179, from 4 at 148.
        b.height = novoGrupo ? 182 : 150;
        e.Grupo = nomeGrupo;
        e.Lembrado = true;
        break;
    }
    case TBlocoEspecial::Venda:
    case TBlocoEspecial::Compra: {
        const bool venda = l.Especial == TBlocoEspecial::Venda;
        const bool ligada = vek::sql::toBool(valor("ngiEmpresaLigada"));
        item("QRLabel1")->caption = QStringLiteral("RGI / Endereço : ") + texto("imoRGI").trimmed() + QStringLiteral(" - ")
                                    + texto("imoEndereco").trimmed();
        item("QRLabel2")->caption =
            venda ? (ligada ? QStringLiteral("O comprador é uma empresa ligada")
                            : QStringLiteral("O comprador não é uma empresa ligada"))
                  : (ligada ? QStringLiteral("O vendedor era uma empresa ligada")
                            : QStringLiteral("O vendedor não era uma empresa ligada"));
        // V alone means payment at sight; any other value prints as a prazo.
        item("QRLabel8")->caption = texto("ngiTipo") == QLatin1String("V") ? QStringLiteral("Pagamento a vista")
                                                                            : QStringLiteral("Pagamento a prazo");
        break;
    }
    }
}

void TFrmRelQuestaoRegistros::QrRelBeforePrint()
{
    using namespace relquestoeslistas_detail;
    TFrmRelQuestao::QrRelBeforePrint();
    const QString codigo = QLatin1String(Membro.Codigo);

    // The sub-question's bands, each off when its text is blank.
    if (!subQuestao_.empty()) {
        const char *const textos[] = {"SubTexto", "RespostaSub", "JustificativaSub", "JustTituloSub"};
        for (size_t i = 0; i < subQuestao_.size(); ++i) {
            // Page 3 reads SubTexto3, RespostaSub3, JustificativaSub3 and JustTituloSub3, in the
            // order the constructor built the bands.
            const QString t = dados_.Memo(QLatin1String(textos[i]) + codigo);
            if (t.trimmed().isEmpty())
                DesligaBanda(*subQuestao_[i]);
            else
                subQuestao_[i]->items().first()->caption = t;
        }
    }

    bool todas = true;
    for (size_t i = 0; i < Pagina.Listas.size(); ++i) {
        const TListaRel &l = Pagina.Listas[i];
        Estado &e = estados_[i];
        const rpt::RowsDataSource *linhas = dados_.Consulta(QLatin1String(l.Consulta) + codigo);
        // The rows are copied into the state, so the pointer the band holds remains good. No
        // result under the name leaves an empty source and Consultada false, which makes amounts
        // blank and not zero.
        e.Linhas = linhas ? *linhas : rpt::RowsDataSource();
        e.Consultada = linhas != nullptr;
        // The state of an earlier run is wiped, so headings, title and groups start afresh when a
        // page is printed again.
        e.Blocos = 0;
        e.CabecalhoSim = e.CabecalhoNao = true;
        e.Lembrado = false;
        switch (l.Flag) {
        case ListaSempre: e.Ligada = true; break;
        // On 3 and 4 the list is on when the text MarcaLigadas plus the code has something in it.
        case ListaPorMarca: e.Ligada = !dados_.Memo(QStringLiteral("MarcaLigadas") + codigo).trimmed().isEmpty(); break;
        default: e.Ligada = dados_.Tem(l.Flag);
        }
        // A list that is on prints one block without data when its query has no row.
        Listas[i]->enabled = e.Ligada;
        Listas[i]->dataSource = e.Linhas.recordCount() > 0 ? &e.Linhas : nullptr;
        todas = todas && e.Ligada;

        if (l.Especial == TBlocoEspecial::Guias && e.Ligada) {
            // Pension entities see competence and due date; the others the delay, on the competence line.
            rpt::Band &b = *Listas[i];
            const bool previdencia = dados_.Mercado == 1;
            for (const char *n : {"lblgatCompetencia", "gatCompetencia", "lblgatVencimento", "gatVencimento"})
                b.item(QLatin1String(n))->enabled = previdencia;
            for (const char *n : {"lblgatPerAtraso", "gatPerAtraso"}) {
                rpt::Item *it = b.item(QLatin1String(n));
                it->enabled = !previdencia;
                // With the heading at 4, the lines stand at 22, 40, 58, 76 and 94. Pension
                // entities keep 58 and 76 and the block ends at 95, with the delay switched off;
                // the others get the delay moved up to 58 and the block ends at 77.
                it->rect.moveTop(previdencia ? 94 : 58);
            }
            b.height = previdencia ? 95 : 77;
        }
    }
    if (qrbFaixa) {
        const bool ligada = !estados_.empty() && estados_.front().Ligada;
        qrbFaixa->enabled = ligada;
    }

    if (qrbSummary) {
        // One list off hides the totals: on 15c with flag 13 set and 14 not, none are printed.
        qrbSummary->enabled = todas;
        bool algum = false;
        for (const TTotalRel &t : Pagina.Totais) {
            rpt::Item *i = (t.Filho ? qrbSummaryFilho : qrbSummary)->item(QLatin1String(t.Item));
            QString texto;
            if (t.Memo) {
                texto = dados_.Memo(NomeDoCodigo(t.Memo, codigo));
            } else {
                // A total its step never summed (the question answered "Não")
                // prints its caption without an amount.
                const QString nome = NomeDoCodigo(t.Total, codigo);
                const QString nome2 = t.Total2 ? NomeDoCodigo(t.Total2, codigo) : QString();
                texto = QString::fromUtf8(t.Prefixo);
                // For the grand total of 14c and 15c, one of the two sums is enough for an amount
                // to print.
                if (dados_.Totais.count(nome) || (t.Total2 && dados_.Totais.count(nome2))) {
                    vek::text::Decimal v = dados_.Total(nome);
                    if (t.Total2)
                        v += dados_.Total(nome2);
                    texto += vek::text::formatDecimal(QLatin1String(M12), v);
                }
            }
            i->caption = texto;
            // A blank memo hides its item. A caption with a prefix is not blank, so such a total
            // shows even without an amount.
            i->enabled = !texto.trimmed().isEmpty();
            algum = algum || i->enabled;
        }
        // Totals with nothing to say take no room.
        if (!algum)
            qrbSummary->enabled = false;
    }
}
