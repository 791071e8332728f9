#include "questionnaires/GradesTrimestrais.h"

#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"

#include <QHash>

const char *const SqlRamosTrimestre =
    "SELECT DISTINCT R.ramCodigo, R.ramNome, G.graCodigo, G.graNome FROM RamosOperacao O "
    "JOIN RamosSeguros R ON R.ramCodigo = O.ramCodigo AND R.graCodigo = O.graCodigo "
    "JOIN GruposRamos G ON G.graCodigo = R.graCodigo "
    "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno BETWEEN :pInicio AND :pFim "
    "AND R.ramInicioVigencia <= :pFim AND R.ramFimVigencia >= :pInicio ORDER BY R.ramNome";

const char *const MensagemSemRamos =
    "Não existem ramos de operação selecionados para esta empresa no mês de referência atual";

namespace gradestrim_detail {

const QString Moeda = QStringLiteral("#,##0.00");
const QString Taxa = QStringLiteral(",#0.00000");
const QString Inteiro = QStringLiteral(",#0");
const QString Dias = QStringLiteral("#,##");

using vek::text::Decimal;

QString Mostra(const QString &formato, const QVariant &v)
{
    return v.isNull() ? QString() : vek::text::formatFloat(formato, v.toDouble());
}

QString Soma(const Decimal &d)
{
    return vek::text::formatFloat(Moeda, d.toDouble());
}

Decimal Dec(double v)
{
    return Decimal::fromDouble(v);
}

vek::sql::Params Chave(const TContextoGrade &ctx)
{
    return {{QStringLiteral("entCodigo"), ctx.Questao.Empresa},
            {QStringLiteral("dtrTrimestre"), ctx.Questao.Trimestre},
            {QStringLiteral("qstCodigo"), ctx.Questao.Codigo}};
}

// A query's rows as records by column name.
QList<QHash<QString, QVariant>> Linhas(vek::sql::Connection &c, const QString &sql, const vek::sql::Params &p)
{
    vek::sql::Query q(c, sql);
    q.bind(p);
    q.exec();
    QList<QHash<QString, QVariant>> r;
    while (q.next()) {
        QHash<QString, QVariant> l;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            l.insert(rec.fieldName(i).toLower(), q.value(i));
        r << l;
    }
    return r;
}

void Titulos(TGradeTotais &g, const QStringList &titulos, const QList<int> &larguras)
{
    for (int c = 0; c < titulos.size(); ++c)
        g.SetCells(c, 0, titulos[c]);
    for (int c = 0; c < larguras.size(); ++c)
        g.SetLargura(c, larguras[c]);
}

// The lines of business of the quarter.
struct Ramo {
    QString ram, nome, gra, grupo;
};
QList<Ramo> RamosDoTrimestre(const TContextoGrade &ctx)
{
    QList<Ramo> r;
    for (const auto &l : Linhas(*ctx.Conexao, QString::fromLatin1(SqlRamosTrimestre),
                                {{QStringLiteral("entCodigo"), ctx.Questao.Empresa},
                                 {QStringLiteral("pInicio"), PrimeiroMesTrimestre(ctx.Questao.Trimestre)},
                                 {QStringLiteral("pFim"), UltimoMesTrimestre(ctx.Questao.Trimestre)}}))
        r << Ramo{l.value("ramcodigo").toString(), l.value("ramnome").toString(), l.value("gracodigo").toString(),
                  l.value("granome").toString()};
    return r;
}

// A matrix row's key: line and group.
QStringList ChaveRamo(const TGradeTotais &g, int row)
{
    return g.Chave(row).toStringList();
}

bool LinhaDeDados(const TGradeTotais &g)
{
    return g.Tipo(g.Row()) == TTipoLinha::Dados && g.Chave(g.Row()).isValid();
}

// --- Q03: loans and provisions by institution ------------------------------------------------

const QStringList MensagensQ03 = {
    QStringLiteral("Total do valor das instituições ligadas incorreto"),
    QStringLiteral("Total do valor de cobertura das instituições ligadas incorreto"),
    QStringLiteral("Total do valor das instituições não ligadas incorreto"),
    QStringLiteral("Total do valor de cobertura das instituições não ligadas incorreto"),
    QStringLiteral("Total do valor incorreto"),
    QStringLiteral("Total do valor de cobertura incorreto"),
};

void CarregaQ03(TGradeTotais &g, const TContextoGrade &ctx)
{
    const auto linhas = Linhas(*ctx.Conexao,
                               QStringLiteral("SELECT * FROM TrimEmprestimosProvisoes WHERE entCodigo = :entCodigo "
                                              "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                              "ORDER BY empCGCInstituicao, empSeq"),
                               Chave(ctx));
    g.Redimensiona(6, int(linhas.size()) + 4);
    g.FixedCols = 1;
    Titulos(g,
            {QStringLiteral("Instituição"), QStringLiteral("Nº Contrato"), QStringLiteral("Valor (R$)"),
             QStringLiteral("Juros"), QStringLiteral("Período amortização"), QStringLiteral("Valor de cobertura")},
            {130, 90, 100, 75, 80, 110});
    const QString semCobertura = QStringLiteral("--");
    int r = 1;
    Decimal valorGeral, coberturaGeral;
    auto total = [&](const QString &rotulo, const Decimal &valor, const Decimal &cobertura) {
        g.SetTipo(r, TTipoLinha::Total);
        g.SetCells(0, r, rotulo);
        for (int c : {1, 3, 4})
            g.SetCells(c, r, semCobertura);
        g.SetCells(2, r, Soma(valor));
        g.SetCells(5, r, ctx.SubSim ? Soma(cobertura) : semCobertura);
        ++r;
    };
    for (const bool ligada : {true, false}) {
        Decimal valor, cobertura;
        for (const auto &l : linhas) {
            if (vek::sql::toBool(l.value("empligada")) != ligada)
                continue;
            g.SetChave(r, l.value("empseq"));
            g.SetCells(0, r, FormataCPFCNPJ(l.value("empcgcinstituicao").toString()));
            g.SetCells(1, r, l.value("empcontrato").toString());
            g.SetCells(2, r, Mostra(Moeda, l.value("empvalor")));
            g.SetCells(3, r, Mostra(Taxa, l.value("emptaxajuros")));
            g.SetCells(4, r, Mostra(Inteiro, l.value("empperiodoamort")));
            g.SetCells(5, r, ctx.SubSim ? Mostra(Moeda, l.value("empvalorgarantidor")) : semCobertura);
            valor += Dec(l.value("empvalor").toDouble());
            cobertura += Dec(l.value("empvalorgarantidor").toDouble());
            ++r;
        }
        total(ligada ? QStringLiteral("Total ligadas") : QStringLiteral("Total não ligadas"), valor, cobertura);
        valorGeral += valor;
        coberturaGeral += cobertura;
    }
    total(QStringLiteral("TOTAL"), valorGeral, coberturaGeral);
    g.IniciaCelula(1, 1);
}

void EscreveQ03(const TGradeTotais &g, const TContextoGrade &ctx)
{
    const int totalLigadas = g.Linhas(TTipoLinha::Total).value(0, g.RowCount());
    vek::sql::Transaction t(*ctx.Conexao);
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.Tipo(r) != TTipoLinha::Dados || !g.Chave(r).isValid())
            continue;
        vek::sql::Params p = Chave(ctx);
        p << qMakePair(QStringLiteral("cnpj"), QVariant(SoDigitos(g.Cells(0, r))))
          << qMakePair(QStringLiteral("seq"), g.Chave(r))
          << qMakePair(QStringLiteral("contrato"), QVariant(g.Cells(1, r)))
          << qMakePair(QStringLiteral("valor"), QVariant(ValorCelula(g.Cells(2, r), Moeda)))
          << qMakePair(QStringLiteral("taxa"), QVariant(ValorCelula(g.Cells(3, r), Taxa)))
          << qMakePair(QStringLiteral("periodo"), QVariant(qRound(ValorCelula(g.Cells(4, r), Inteiro))))
          << qMakePair(QStringLiteral("cobertura"), QVariant(ValorCelula(g.Cells(5, r), Moeda)))
          << qMakePair(QStringLiteral("ligada"), QVariant(r < totalLigadas));
        ctx.Conexao->execute(
            QStringLiteral("UPDATE TrimEmprestimosProvisoes SET empContrato = :contrato, empValor = :valor, "
                           "empTaxaJuros = :taxa, empPeriodoAmort = :periodo, empValorGarantidor = :cobertura, "
                           "empLigada = :ligada WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                           "AND qstCodigo = :qstCodigo AND empCGCInstituicao = :cnpj AND empSeq = :seq"),
            p);
    }
    t.commit();
}

void ConfereQ03(TGradeTotais &g, const TContextoGrade &)
{
    ConfereGrupos(g, {2, 5}, MensagensQ03);
}

bool SelecionavelQ03(const TGradeTotais &g, const TContextoGrade &ctx, int col, int row)
{
    if (g.Tipo(row) == TTipoLinha::Total && (col == 1 || col == 3 || col == 4))
        return false;
    return col != 5 || ctx.SubSim;
}

bool ConfereAnteriorQ03(const TContextoGrade &, int col, int, int, int)
{
    return col >= 2 && col <= 5;
}

QString FormatoQ03(const TContextoGrade &, int col)
{
    if (col == 3)
        return Taxa;
    if (col == 1 || col == 4)
        return Inteiro;
    return Moeda;
}

void IncluiQ03(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int tag,
               const TPerguntasGrade &perguntas)
{
    QString cnpj;
    if (!perguntas.PedeCNPJ || !perguntas.PedeCNPJ(cnpj))
        return;
    AlteraGrade(
        def, g, ctx,
        [&] {
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("cnpj"), QVariant(cnpj))
              << qMakePair(QStringLiteral("ligada"), QVariant(tag == 1));
            ctx.Conexao->execute(
                QStringLiteral("INSERT INTO TrimEmprestimosProvisoes (entCodigo, dtrTrimestre, qstCodigo, "
                               "empCGCInstituicao, empSeq, empLigada) SELECT :entCodigo, :dtrTrimestre, :qstCodigo, "
                               ":cnpj, IFNULL(MAX(empSeq), 0) + 1, :ligada FROM TrimEmprestimosProvisoes "
                               "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                               "AND qstCodigo = :qstCodigo AND empCGCInstituicao = :cnpj"),
                p);
        },
        true);
}

void ExcluiQ03(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
               const TPerguntasGrade &perguntas)
{
    if (!LinhaDeDados(g) || !perguntas.Confirma || !perguntas.Confirma(QStringLiteral("Deseja mesmo excluir essa empresa?")))
        return;
    const int r = g.Row();
    vek::sql::Params p = Chave(ctx);
    p << qMakePair(QStringLiteral("cnpj"), QVariant(SoDigitos(g.Cells(0, r)))) << qMakePair(QStringLiteral("seq"), g.Chave(r));
    AlteraGrade(
        def, g, ctx,
        [&] {
            ctx.Conexao->execute(QStringLiteral("DELETE FROM TrimEmprestimosProvisoes WHERE entCodigo = :entCodigo "
                                                "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                                "AND empCGCInstituicao = :cnpj AND empSeq = :seq"),
                                 p);
        },
        false);
}

// --- Q12: overdue vouchers ----------------------------------------------------------------------

const QStringList MensagensQ12 = {
    QStringLiteral("O valor total dos tributos está incorreto"),
    QStringLiteral("O valor total das contribuições está incorreto"),
    QStringLiteral("O valor total geral está incorreto"),
};
const QString NovaGuia = QStringLiteral("(nova guia)");

void CarregaQ12(TGradeTotais &g, const TContextoGrade &ctx)
{
    const bool previdencia = ctx.Questao.Mercado == 1;
    const auto linhas = Linhas(*ctx.Conexao,
                               QStringLiteral("SELECT * FROM TrimGuiasAtrasadas WHERE entCodigo = :entCodigo "
                                              "AND dtrTrimestre = :dtrTrimestre ORDER BY gatTipo DESC, gatSeq"),
                               Chave(ctx));
    const int colunas = previdencia ? 4 : 3;
    g.Redimensiona(colunas, int(linhas.size()) + 4);
    g.FixedCols = 0;
    if (previdencia)
        Titulos(g,
                {QStringLiteral("Tributos e Contribuições"), QStringLiteral("Valor (R$)"), QStringLiteral("Competência"),
                 QStringLiteral("Vencimento")},
                {235, 110, 105, 105});
    else
        Titulos(g, {QStringLiteral("Tributos e Contribuições"), QStringLiteral("Valor (R$)"),
                    QStringLiteral("Período de atraso")},
                {250, 110, 105});
    int r = 1;
    auto total = [&](const QString &rotulo, const Decimal &soma) {
        g.SetTipo(r, TTipoLinha::Total);
        g.SetCells(0, r, rotulo);
        g.SetCells(1, r, Soma(soma));
        for (int c = 2; c < colunas; ++c)
            g.SetCells(c, r, QStringLiteral("--"));
        ++r;
    };
    Decimal tributos, contribuicoes;
    bool totalTributos = false;
    for (const auto &l : linhas) {
        const bool tributo = l.value("gattipo").toString() == QLatin1String("T");
        if (!tributo && !totalTributos) {
            total(QStringLiteral("TOTAL DOS TRIBUTOS"), tributos);
            totalTributos = true;
        }
        g.SetChave(r, l.value("gatseq"));
        g.SetCells(0, r, l.value("gatguia").toString());
        g.SetCells(1, r, Mostra(Moeda, l.value("gatvalor")));
        if (previdencia) {
            g.SetCells(2, r, l.value("gatcompetencia").toString());
            g.SetCells(3, r, l.value("gatvencimento").toString());
        } else {
            g.SetCells(2, r, Mostra(Dias, l.value("gatperatraso")));
        }
        (tributo ? tributos : contribuicoes) += Dec(l.value("gatvalor").toDouble());
        ++r;
    }
    if (!totalTributos)
        total(QStringLiteral("TOTAL DOS TRIBUTOS"), tributos);
    total(QStringLiteral("TOTAL DAS CONTRIBUIÇÕES"), contribuicoes);
    total(QStringLiteral("TOTAL GERAL"), tributos + contribuicoes);
    g.IniciaCelula(1, 1);
}

void EscreveQ12(const TGradeTotais &g, const TContextoGrade &ctx)
{
    const bool previdencia = ctx.Questao.Mercado == 1;
    vek::sql::Transaction t(*ctx.Conexao);
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.Tipo(r) != TTipoLinha::Dados || !g.Chave(r).isValid())
            continue;
        vek::sql::Params p = Chave(ctx);
        p << qMakePair(QStringLiteral("seq"), g.Chave(r)) << qMakePair(QStringLiteral("guia"), QVariant(g.Cells(0, r)))
          << qMakePair(QStringLiteral("valor"), QVariant(ValorCelula(g.Cells(1, r), Moeda)));
        if (previdencia) {
            p << qMakePair(QStringLiteral("competencia"), QVariant(g.Cells(2, r)))
              << qMakePair(QStringLiteral("vencimento"), QVariant(g.Cells(3, r)));
            ctx.Conexao->execute(QStringLiteral("UPDATE TrimGuiasAtrasadas SET gatGuia = :guia, gatValor = :valor, "
                                                "gatCompetencia = :competencia, gatVencimento = :vencimento "
                                                "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                                "AND gatSeq = :seq"),
                                 p);
        } else {
            p << qMakePair(QStringLiteral("atraso"), QVariant(qRound(ValorCelula(g.Cells(2, r), Dias))));
            ctx.Conexao->execute(QStringLiteral("UPDATE TrimGuiasAtrasadas SET gatGuia = :guia, gatValor = :valor, "
                                                "gatPerAtraso = :atraso WHERE entCodigo = :entCodigo "
                                                "AND dtrTrimestre = :dtrTrimestre AND gatSeq = :seq"),
                                 p);
        }
    }
    t.commit();
}

void ConfereQ12(TGradeTotais &g, const TContextoGrade &)
{
    const QList<int> totais = g.Linhas(TTipoLinha::Total);
    const int contribuicoes = totais.value(1, g.RowCount());
    for (int r = 1; r < contribuicoes; ++r)
        if (g.Tipo(r) == TTipoLinha::Dados && g.Cells(0, r).trimmed().isEmpty()) {
            g.VaiPara(0, r);
            throw EVekError(QStringLiteral("Entre com o nome da guia"));
        }
    ConfereGrupos(g, {1}, MensagensQ12);
}

bool SelecionavelQ12(const TGradeTotais &g, const TContextoGrade &, int col, int row)
{
    return g.Tipo(row) != TTipoLinha::Total || col == 1;
}

bool ConfereAnteriorQ12(const TContextoGrade &ctx, int, int, int colAnterior, int)
{
    return colAnterior == 1 || (colAnterior == 2 && ctx.Questao.Mercado != 1);
}

QString FormatoQ12(const TContextoGrade &, int col)
{
    return col == 2 ? Dias : Moeda;
}

TDisposicaoGrade DisposicaoQ12(int mercado)
{
    if (mercado == 1)
        return {40, 565, {40, 172, 304}};
    return {79, 474, {79, 211, 343}};
}

void IncluiQ12(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int tag,
               const TPerguntasGrade &)
{
    AlteraGrade(
        def, g, ctx,
        [&] {
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("tipo"), QVariant(tag == 1 ? QStringLiteral("C") : QStringLiteral("T")))
              << qMakePair(QStringLiteral("guia"), QVariant(NovaGuia));
            ctx.Conexao->execute(
                QStringLiteral("INSERT INTO TrimGuiasAtrasadas (entCodigo, dtrTrimestre, gatSeq, gatTipo, gatGuia) "
                               "SELECT :entCodigo, :dtrTrimestre, IFNULL(MAX(gatSeq), 0) + 1, :tipo, :guia "
                               "FROM TrimGuiasAtrasadas WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre"),
                p);
        },
        true);
    for (int r = 1; r < g.RowCount(); ++r)
        if (g.Tipo(r) == TTipoLinha::Dados && g.Cells(0, r) == NovaGuia) {
            g.VaiPara(0, r);
            break;
        }
}

void ExcluiQ12(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
               const TPerguntasGrade &perguntas)
{
    if (!perguntas.Confirma || !perguntas.Confirma(QStringLiteral("Deseja mesmo excluir esse registro?")))
        return;
    if (!LinhaDeDados(g))
        return;
    vek::sql::Params p = Chave(ctx);
    p << qMakePair(QStringLiteral("seq"), g.Chave(g.Row()));
    AlteraGrade(
        def, g, ctx,
        [&] {
            ctx.Conexao->execute(QStringLiteral("DELETE FROM TrimGuiasAtrasadas WHERE entCodigo = :entCodigo "
                                                "AND dtrTrimestre = :dtrTrimestre AND gatSeq = :seq"),
                                 p);
        },
        true);
}

// --- Q09: co-insurance by line and co-insurer ---------------------------------------------------

void CarregaQ09(TGradeTotais &g, const TContextoGrade &ctx)
{
    AmpulhetaEscopo ampulheta;
    const QList<Ramo> ramos = RamosDoTrimestre(ctx);
    QStringList cnpjs;
    for (const auto &l : Linhas(*ctx.Conexao,
                                QStringLiteral("SELECT DISTINCT acoCGCCongenere FROM TrimAceitacoesCosseguros "
                                               "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                               "AND qstCodigo = :qstCodigo ORDER BY acoCGCCongenere"),
                                Chave(ctx)))
        cnpjs << l.value("acocgccongenere").toString();
    const int ultimaCol = 2 + int(cnpjs.size());
    const int ultimaLinha = int(ramos.size()) + 1;
    g.Redimensiona(ultimaCol + 1, ultimaLinha + 1);
    g.FixedCols = 2;
    for (int c = 0; c <= ultimaCol; ++c)
        g.SetLargura(c, 110);
    g.SetCells(0, 0, QStringLiteral("Grupo/Ramo"));
    g.SetCells(1, 0, QStringLiteral("Ramo/Seguradora"));
    for (int i = 0; i < cnpjs.size(); ++i)
        g.SetCells(2 + i, 0, FormataCPFCNPJ(cnpjs[i]));
    if (cnpjs.isEmpty())
        g.SetLargura(ultimaCol, 1);
    else
        g.SetCells(ultimaCol, 0, QStringLiteral("TOTAL"));
    g.SetTipo(ultimaLinha, TTipoLinha::Total);
    g.SetCells(1, ultimaLinha, QStringLiteral("TOTAL"));

    if (!cnpjs.isEmpty()) {
        // Every line of the quarter gets its row for every co-insurer.
        vek::sql::Transaction t(*ctx.Conexao);
        for (int i = 0; i < ramos.size(); ++i) {
            const int r = i + 1;
            g.SetChave(r, QStringList{ramos[i].ram, ramos[i].gra});
            g.SetCells(0, r, ramos[i].grupo);
            g.SetCells(1, r, ramos[i].nome);
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("ram"), QVariant(ramos[i].ram))
              << qMakePair(QStringLiteral("gra"), QVariant(ramos[i].gra));
            QHash<QString, QVariant> valores;
            for (const auto &l : Linhas(*ctx.Conexao,
                                        QStringLiteral("SELECT acoCGCCongenere, acoValor FROM TrimAceitacoesCosseguros "
                                                       "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                                       "AND qstCodigo = :qstCodigo AND ramCodigo = :ram "
                                                       "AND graCodigo = :gra"),
                                        p))
                valores.insert(l.value("acocgccongenere").toString(), l.value("acovalor"));
            for (int k = 0; k < cnpjs.size(); ++k) {
                if (valores.contains(cnpjs[k])) {
                    g.SetCells(2 + k, r, Mostra(Moeda, valores.value(cnpjs[k])));
                    continue;
                }
                vek::sql::Params n = p;
                n << qMakePair(QStringLiteral("cnpj"), QVariant(cnpjs[k]));
                ctx.Conexao->execute(
                    QStringLiteral("INSERT INTO TrimAceitacoesCosseguros (entCodigo, dtrTrimestre, qstCodigo, "
                                   "ramCodigo, graCodigo, acoCGCCongenere) VALUES (:entCodigo, :dtrTrimestre, "
                                   ":qstCodigo, :ram, :gra, :cnpj)"),
                    n);
            }
        }
        t.commit();
    } else {
        for (int i = 0; i < ramos.size(); ++i) {
            g.SetChave(i + 1, QStringList{ramos[i].ram, ramos[i].gra});
            g.SetCells(0, i + 1, ramos[i].grupo);
            g.SetCells(1, i + 1, ramos[i].nome);
        }
    }

    QList<Decimal> colunas(cnpjs.size());
    Decimal geral;
    for (int r = 1; r < ultimaLinha; ++r) {
        Decimal linha;
        for (int c = 2; c < ultimaCol; ++c) {
            const Decimal v = Dec(TextoParaValor(g.Cells(c, r)));
            linha += v;
            colunas[c - 2] += v;
        }
        g.SetCells(ultimaCol, r, Soma(linha));
    }
    for (int c = 2; c < ultimaCol; ++c) {
        g.SetCells(c, ultimaLinha, Soma(colunas[c - 2]));
        geral += colunas[c - 2];
    }
    g.SetCells(ultimaCol, ultimaLinha, Soma(geral));
    g.IniciaCelula(2, 1);
}

void EscreveQ09(const TGradeTotais &g, const TContextoGrade &ctx)
{
    vek::sql::Transaction t(*ctx.Conexao);
    for (int r = 1; r < g.RowCount() - 1; ++r) {
        const QStringList chave = ChaveRamo(g, r);
        if (chave.size() < 2)
            continue;
        for (int c = g.FixedCols; c < g.ColCount() - 1; ++c) {
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("ram"), QVariant(chave[0])) << qMakePair(QStringLiteral("gra"), QVariant(chave[1]))
              << qMakePair(QStringLiteral("cnpj"), QVariant(SoDigitos(g.Cells(c, 0))))
              << qMakePair(QStringLiteral("valor"), QVariant(ValorCelula(g.Cells(c, r))));
            ctx.Conexao->execute(QStringLiteral("UPDATE TrimAceitacoesCosseguros SET acoValor = :valor "
                                                "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                                "AND qstCodigo = :qstCodigo AND ramCodigo = :ram "
                                                "AND graCodigo = :gra AND acoCGCCongenere = :cnpj"),
                                 p);
        }
    }
    t.commit();
}

void ConfereQ09(TGradeTotais &g, const TContextoGrade &)
{
    ConfereMatriz(
        g, [&g](int row) { return QStringLiteral("Total do ramo \"%1\" está incorreto").arg(g.Cells(0, row)); },
        QStringLiteral("Total do congênere \"%1\" está incorreto"), QStringLiteral("Total geral está incorreto"));
}

bool SelecionavelQ09(const TGradeTotais &g, const TContextoGrade &, int col, int)
{
    return !g.Cells(col, 0).isEmpty();
}

// A cell of a data row (the total row too) in a column that is not fixed.
bool ConfereAnteriorMatriz(const TContextoGrade &, int col, int row, int, int)
{
    return row >= 1 && col >= 2;
}

QString FormatoMoeda(const TContextoGrade &, int)
{
    return Moeda;
}

bool ColunaDeCongenere(const TGradeTotais &g)
{
    return g.Col() >= g.FixedCols && g.Col() < g.ColCount() - 1;
}

void ExigeRamos(const TGradeTotais &g)
{
    if (g.RowCount() <= 2)
        throw EVek(QString::fromUtf8(MensagemSemRamos));
}

void IncluiQ09(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
               const TPerguntasGrade &perguntas)
{
    ExigeRamos(g);
    QString cnpj;
    if (!perguntas.PedeCNPJ || !perguntas.PedeCNPJ(cnpj))
        return;
    vek::sql::Params p = Chave(ctx);
    p << qMakePair(QStringLiteral("cnpj"), QVariant(cnpj));
    if (ctx.Conexao->scalar(QStringLiteral("SELECT COUNT(*) FROM TrimAceitacoesCosseguros WHERE entCodigo = :entCodigo "
                                           "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                           "AND acoCGCCongenere = :cnpj"),
                            p)
            .toInt()
        > 0)
        throw EVekError(QStringLiteral("CGC já incluído"));
    AmpulhetaEscopo ampulheta;
    p << qMakePair(QStringLiteral("pInicio"), QVariant(PrimeiroMesTrimestre(ctx.Questao.Trimestre)))
      << qMakePair(QStringLiteral("pFim"), QVariant(UltimoMesTrimestre(ctx.Questao.Trimestre)));
    AlteraGrade(
        def, g, ctx,
        [&] {
            ctx.Conexao->execute(
                QStringLiteral("INSERT INTO TrimAceitacoesCosseguros (entCodigo, dtrTrimestre, qstCodigo, ramCodigo, "
                               "graCodigo, acoCGCCongenere, acoValor) SELECT DISTINCT :entCodigo, :dtrTrimestre, "
                               ":qstCodigo, ramCodigo, graCodigo, :cnpj, 0 FROM RamosOperacao "
                               "WHERE entCodigo = :entCodigo AND mrfMesAno BETWEEN :pInicio AND :pFim"),
                p);
        },
        false);
}

void ExcluiQ09(const TPaginaGradeDef &def, TGradeTotais &g, const TContextoGrade &ctx, int,
               const TPerguntasGrade &perguntas)
{
    ExigeRamos(g);
    if (!ColunaDeCongenere(g))
        return;
    const QString titulo = g.Cells(g.Col(), 0);
    if (!perguntas.Confirma
        || !perguntas.Confirma(QStringLiteral("Tem certeza de que deseja excluir a coluna da congênere %1?").arg(titulo)))
        return;
    vek::sql::Params p = Chave(ctx);
    p << qMakePair(QStringLiteral("cnpj"), QVariant(SoDigitos(titulo)));
    AlteraGrade(
        def, g, ctx,
        [&] {
            ctx.Conexao->execute(QStringLiteral("DELETE FROM TrimAceitacoesCosseguros WHERE entCodigo = :entCodigo "
                                                "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                                "AND acoCGCCongenere = :cnpj"),
                                 p);
        },
        false);
}

// --- Q14: claims to settle by line and age --------------------------------------------------------

const char *const ColunasQ14[] = {"silPer1a30",    "silPer31a60",  "silPer61a120",     "silPer121a180",
                                  "silPer181a365", "silPerSup365", "silValorDiscussao"};

void CarregaQ14(TGradeTotais &g, const TContextoGrade &ctx)
{
    const QList<Ramo> ramos = RamosDoTrimestre(ctx);
    const int ultimaLinha = int(ramos.size()) + 1;
    g.Redimensiona(10, ultimaLinha + 1);
    g.FixedCols = 2;
    Titulos(g,
            {QStringLiteral("Grupo              "), QStringLiteral("Ramo/Período (dias)"), QStringLiteral("de 1 a 30"),
             QStringLiteral("de 31 a 60"), QStringLiteral("de 61 a 120"), QStringLiteral("de 121 a 180"),
             QStringLiteral("de 181 a 365"), QStringLiteral("mais de 365"), QStringLiteral("Em discussão judicial"),
             QStringLiteral("TOTAL")},
            {110, 130, 90, 90, 90, 90, 90, 90, 120, 100});
    QHash<QString, QHash<QString, QVariant>> linhas;
    for (const auto &l : Linhas(*ctx.Conexao,
                                QStringLiteral("SELECT * FROM TrimSinistrosLiquidar WHERE entCodigo = :entCodigo "
                                               "AND dtrTrimestre = :dtrTrimestre"),
                                Chave(ctx)))
        linhas.insert(l.value("ramcodigo").toString(), l);
    QList<Decimal> colunas(7);
    vek::sql::Transaction t(*ctx.Conexao);
    for (int i = 0; i < ramos.size(); ++i) {
        const int r = i + 1;
        g.SetChave(r, QStringList{ramos[i].ram, ramos[i].gra});
        g.SetCells(0, r, ramos[i].grupo);
        g.SetCells(1, r, ramos[i].nome);
        if (!linhas.contains(ramos[i].ram)) {
            vek::sql::Params p = Chave(ctx);
            p << qMakePair(QStringLiteral("ram"), QVariant(ramos[i].ram))
              << qMakePair(QStringLiteral("gra"), QVariant(ramos[i].gra));
            ctx.Conexao->execute(QStringLiteral("INSERT INTO TrimSinistrosLiquidar (entCodigo, dtrTrimestre, "
                                                "ramCodigo, graCodigo) VALUES (:entCodigo, :dtrTrimestre, :ram, :gra)"),
                                 p);
            linhas.insert(ramos[i].ram, {});
            continue;
        }
        const auto &l = linhas[ramos[i].ram];
        Decimal soma;
        for (int k = 0; k < 7; ++k) {
            const QVariant v = l.value(QString::fromLatin1(ColunasQ14[k]).toLower());
            g.SetCells(2 + k, r, Mostra(Moeda, v));
            soma += Dec(v.toDouble());
            colunas[k] += Dec(v.toDouble());
        }
        g.SetCells(9, r, Soma(soma));
    }
    t.commit();
    g.SetTipo(ultimaLinha, TTipoLinha::Total);
    g.SetCells(0, ultimaLinha, QStringLiteral("TOTAL"));
    Decimal geral;
    for (int k = 0; k < 7; ++k) {
        g.SetCells(2 + k, ultimaLinha, Soma(colunas[k]));
        geral += colunas[k];
    }
    g.SetCells(9, ultimaLinha, Soma(geral));
    g.IniciaCelula(2, 1);
}

void EscreveQ14(const TGradeTotais &g, const TContextoGrade &ctx)
{
    vek::sql::Transaction t(*ctx.Conexao);
    for (int r = 1; r < g.RowCount() - 1; ++r) {
        const QStringList chave = ChaveRamo(g, r);
        if (chave.isEmpty())
            continue;
        vek::sql::Params p = Chave(ctx);
        p << qMakePair(QStringLiteral("ram"), QVariant(chave[0]));
        QStringList atribuicoes;
        for (int k = 0; k < 7; ++k) {
            const QString coluna = QString::fromLatin1(ColunasQ14[k]);
            atribuicoes << coluna + QStringLiteral(" = :") + coluna;
            p << qMakePair(coluna, QVariant(ValorCelula(g.Cells(2 + k, r))));
        }
        ctx.Conexao->execute(QStringLiteral("UPDATE TrimSinistrosLiquidar SET %1 WHERE entCodigo = :entCodigo "
                                            "AND dtrTrimestre = :dtrTrimestre AND ramCodigo = :ram")
                                 .arg(atribuicoes.join(QStringLiteral(", "))),
                             p);
    }
    t.commit();
}

void ConfereQ14(TGradeTotais &g, const TContextoGrade &)
{
    ConfereMatriz(
        g,
        [&g](int row) {
            return QStringLiteral("O valor do total do grupo \"%1\" do ramo \"%2\" está incorreto")
                .arg(g.Cells(0, row), g.Cells(1, row));
        },
        QStringLiteral("O total da coluna \"%1\" está incorreto"), QStringLiteral("O total geral está incorreto"));
}

bool SempreSelecionavel(const TGradeTotais &, const TContextoGrade &, int, int)
{
    return true;
}

TDisposicaoGrade DisposicaoPadrao(int)
{
    return {};
}

const TPaginaGradeDef *Procura(const QList<TPaginaGradeDef> &paginas, const QString &nome)
{
    for (const TPaginaGradeDef &d : paginas)
        if (nome == QLatin1String(d.Pagina))
            return &d;
    return nullptr;
}

} // namespace gradestrim_detail

// --- the table of pages ----------------------------------------------------------------------------

const QList<TPaginaGradeDef> &PaginasGrade()
{
    namespace d = gradestrim_detail;
    static const QList<TPaginaGradeDef> paginas = {
        {"Q03", "grdQ3", TFormaGrade::Grupos, 1, true, false, true, {2, 5}, d::CarregaQ03, d::EscreveQ03,
         d::ConfereQ03, d::SelecionavelQ03, d::ConfereAnteriorQ03, d::FormatoQ03, d::DisposicaoPadrao,
         {{"btnIncluiLigada", "Incluir ligada", 1, d::IncluiQ03},
          {"btnIncluiNaoLigada", "Incluir não ligada", 2, d::IncluiQ03},
          {"btnExcluiEmpresa", "Excluir empresa", 0, d::ExcluiQ03, d::LinhaDeDados}}},
        {"Q12", "grdQ12", TFormaGrade::Grupos, 0, false, false, false, {1}, d::CarregaQ12, d::EscreveQ12,
         d::ConfereQ12, d::SelecionavelQ12, d::ConfereAnteriorQ12, d::FormatoQ12, d::DisposicaoQ12,
         {{"btnIncluiTributo", "Incluir tributo", 2, d::IncluiQ12},
          {"btnIncluiContribuicao", "Incluir contribuição", 1, d::IncluiQ12},
          {"btnExcluiGuia", "Excluir", 0, d::ExcluiQ12, d::LinhaDeDados}}},
        {"Q09", "grdQ9", TFormaGrade::Matriz, 2, false, false, false, {}, d::CarregaQ09, d::EscreveQ09,
         d::ConfereQ09, d::SelecionavelQ09, d::ConfereAnteriorMatriz, d::FormatoMoeda, d::DisposicaoPadrao,
         {{"btnIncluiCongenere", "Incluir congênere", 0, d::IncluiQ09},
          {"btnExcluiCongenere", "Excluir congênere", 0, d::ExcluiQ09, d::ColunaDeCongenere}}},
        {"Q14", "grdQ14", TFormaGrade::Matriz, 2, false, true, false, {}, d::CarregaQ14, d::EscreveQ14,
         d::ConfereQ14, d::SempreSelecionavel, d::ConfereAnteriorMatriz, d::FormatoMoeda, d::DisposicaoPadrao, {}},
    };
    return paginas;
}

const TPaginaGradeDef &PaginaGrade(const QString &pagina)
{
    const TPaginaGradeDef *d = gradestrim_detail::Procura(PaginasGrade(), pagina);
    if (!d)
        throw EVek(QStringLiteral("Página de questionário desconhecida: %1").arg(pagina));
    return *d;
}

TContextoGrade ContextoGrade(vek::sql::Connection &conexao, const TQuestaoAtual &questao, bool subSim)
{
    TContextoGrade c;
    c.Conexao = &conexao;
    c.Questao = questao;
    c.SubSim = subSim;
    return c;
}

// --- the shape ---------------------------------------------------------------------------------------

void ArmaGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx)
{
    grade.Selecionavel = [&def, ctx, &grade](int col, int row) { return def.Selecionavel(grade, ctx, col, row); };
    grade.ConfereAnterior = [&def, ctx](int col, int row, int colAnterior, int rowAnterior) {
        return def.ConfereAnterior(ctx, col, row, colAnterior, rowAnterior);
    };
    grade.Formato = [&def, ctx](int col) { return def.Formato(ctx, col); };
}

void CarregaGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx)
{
    ArmaGrade(def, grade, ctx);
    def.Carrega(grade, ctx);
    // The load set the current cell; the cell left before it is forgotten.
    grade.IniciaCelula(grade.Col(), grade.Row());
}

void GravaGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx, bool confere)
{
    if (def.GravaAntesDeConferir) {
        def.Escreve(grade, ctx);
        if (confere)
            def.Confere(grade, ctx);
        return;
    }
    if (confere)
        def.Confere(grade, ctx);
    def.Escreve(grade, ctx);
}

void GravaAoSair(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx, bool confere)
{
    GravaGrade(def, grade, ctx, confere && (def.ConfereSempre || ctx.Questao.Resposta));
}

void AlteraGrade(const TPaginaGradeDef &def, TGradeTotais &grade, const TContextoGrade &ctx,
                 const std::function<void()> &altera, bool mantemTotais)
{
    const QStringList totais = mantemTotais ? grade.TotaisDigitados(def.ColunasTotais) : QStringList();
    {
        vek::sql::Transaction t(*ctx.Conexao);
        GravaGrade(def, grade, ctx, false);
        altera();
        t.commit();
    }
    CarregaGrade(def, grade, ctx);
    if (mantemTotais)
        grade.RestauraTotais(def.ColunasTotais, totais);
}

void ConfereGrupos(const TGradeTotais &grade, const QList<int> &colunas, const QStringList &mensagens)
{
    using vek::text::Decimal;
    QList<Decimal> grupo(colunas.size()), geral(colunas.size());
    int mensagem = 0;
    const QList<int> totais = grade.Linhas(TTipoLinha::Total);
    for (int r = 1; r < grade.RowCount(); ++r) {
        if (grade.Tipo(r) == TTipoLinha::Dados) {
            for (int i = 0; i < colunas.size(); ++i)
                grupo[i] += Decimal::fromDouble(ValorCelula(grade.Cells(colunas[i], r)));
            continue;
        }
        if (grade.Tipo(r) != TTipoLinha::Total)
            continue;
        const bool ultimo = r == totais.last();
        for (int i = 0; i < colunas.size(); ++i, ++mensagem) {
            const Decimal soma = ultimo ? geral[i] : grupo[i];
            if (!TotalConfere(soma, ValorCelula(grade.Cells(colunas[i], r))))
                throw EVekError(mensagens.value(mensagem));
            geral[i] += grupo[i];
            grupo[i] = Decimal();
        }
    }
}

void ConfereMatriz(const TGradeTotais &grade, const std::function<QString(int row)> &mensagemLinha,
                   const QString &mensagemColuna, const QString &mensagemGeral)
{
    using vek::text::Decimal;
    const int ultimaCol = grade.ColCount() - 1;
    const int ultimaLinha = grade.RowCount() - 1;
    auto valor = [&grade](int c, int r) { return Decimal::fromDouble(ValorCelula(grade.Cells(c, r))); };
    for (int r = 1; r < ultimaLinha; ++r) {
        Decimal soma;
        for (int c = grade.FixedCols; c < ultimaCol; ++c)
            soma += valor(c, r);
        if (!TotalConfere(soma, ValorCelula(grade.Cells(ultimaCol, r))))
            throw EVekError(mensagemLinha(r));
    }
    Decimal geral;
    for (int c = grade.FixedCols; c < ultimaCol; ++c) {
        Decimal soma;
        for (int r = 1; r < ultimaLinha; ++r)
            soma += valor(c, r);
        if (!TotalConfere(soma, ValorCelula(grade.Cells(c, ultimaLinha))))
            throw EVekError(mensagemColuna.arg(grade.Cells(c, 0)));
        geral += soma;
    }
    if (!TotalConfere(geral, ValorCelula(grade.Cells(ultimaCol, ultimaLinha))))
        throw EVekError(mensagemGeral);
}

// --- the pages' own routines -------------------------------------------------------------------------

void CarregaQ03(TGradeTotais &grade, const TContextoGrade &ctx)
{
    CarregaGrade(PaginaGrade(QStringLiteral("Q03")), grade, ctx);
}
void GravaQ03(TGradeTotais &grade, const TContextoGrade &ctx, bool confere)
{
    GravaGrade(PaginaGrade(QStringLiteral("Q03")), grade, ctx, confere);
}
void CarregaQ12(TGradeTotais &grade, const TContextoGrade &ctx)
{
    CarregaGrade(PaginaGrade(QStringLiteral("Q12")), grade, ctx);
}
void GravaQ12(TGradeTotais &grade, const TContextoGrade &ctx, bool confere)
{
    GravaGrade(PaginaGrade(QStringLiteral("Q12")), grade, ctx, confere);
}
void CarregaQ09(TGradeTotais &grade, const TContextoGrade &ctx)
{
    CarregaGrade(PaginaGrade(QStringLiteral("Q09")), grade, ctx);
}
void GravaQ09(TGradeTotais &grade, const TContextoGrade &ctx, bool confere)
{
    GravaGrade(PaginaGrade(QStringLiteral("Q09")), grade, ctx, confere);
}
void CarregaQ14(TGradeTotais &grade, const TContextoGrade &ctx)
{
    CarregaGrade(PaginaGrade(QStringLiteral("Q14")), grade, ctx);
}
void GravaQ14(TGradeTotais &grade, const TContextoGrade &ctx, bool confere)
{
    GravaGrade(PaginaGrade(QStringLiteral("Q14")), grade, ctx, confere);
}

void MudaSubRespostaQ03(TGradeTotais &grade, bool sim)
{
    for (int r = 1; r < grade.RowCount(); ++r)
        grade.SetCells(5, r, sim ? QStringLiteral("0,00") : QStringLiteral("--"));
}
