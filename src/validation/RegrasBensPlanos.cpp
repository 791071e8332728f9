// Programmed rules over the asset registers (tied assets and fund assets),
// the fund register and the plan register: required columns of asset lines,
// maturities before the month, an asset kind that must not appear in fund
// assets, funds without returns and required fields of plans.
#include "validation/RegrasBensPlanos.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "validation/ProgRegras.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace regrasbensplanos_detail {

// Plain character pointers let the table be constexpr. Coluna must be in upper case, because
// TituloCampoBem compares it with an upper-cased name; Titulo holds accented text and is read as
// UTF-8.
struct TTituloColuna {
    const char *Coluna;
    const char *Titulo;
};

// Columns whose label does not depend on the asset.
constexpr std::array<TTituloColuna, 11> TitulosFixos{{
    {"BEMCODIGO", "Bem"},
    {"BMVCGCEMITENTE", "CNPJ do Emitente"},
    {"BMVNOMEEMITENTE", "Nome do Emitente"},
    {"GRPCODIGO", "Grupo"},
    {"BMVDATAAVALIACAO", "Última Avaliação"},
    {"IMOCODIGO", "Número do RGI"},
    {"BMVDATAAQUISICAO", "Data da Compra"},
    {"BMVDATAEMISSAO", "Data de Emissão"},
    {"BMVDATAVENCIMENTO", "Data de Vencimento"},
    {"BMVTAXAJUROS", "Taxa de Juros/Indexador"},
    {"BMVTIPOFIXADO", "Pré/Pós Fixado"},
}};

// The plan type an asset line's operation code stands for: "V", "X", "Z" and
// "K" are 15 to 18, the others (4 to 9 and the rest) stay as they are.
QString tipoPlanoDaOperacao(const QString &operacao)
{
    static const QHash<QString, QString> tipos{{QStringLiteral("V"), QStringLiteral("15")},
                                               {QStringLiteral("X"), QStringLiteral("16")},
                                               {QStringLiteral("Z"), QStringLiteral("17")},
                                               {QStringLiteral("K"), QStringLiteral("18")}};
    // The lookup ignores case, but an unknown code comes back exactly as given: "v" gives "15",
    // "4" gives "4" and "S" gives "S".
    return tipos.value(operacao.toUpper(), operacao);
}

// The operation code of a plan type, the inverse of tipoPlanoDaOperacao.
QString operacaoDoTipoPlano(qint64 tipo)
{
    // Must stay in step with the table in tipoPlanoDaOperacao. Type 15 gives "V", while type 4
    // falls to the default and gives "4".
    switch (tipo) {
    case 15: return QStringLiteral("V");
    case 16: return QStringLiteral("X");
    case 17: return QStringLiteral("Z");
    case 18: return QStringLiteral("K");
    default: return QString::number(tipo);
    }
}

// A reference table read whole: its first column (as text, upper case) to its second.
QHash<QString, QString> leTabela(const TContextoRegra &r, const QString &sql)
{
    // Lookups must use an upper-case key, because the keys are stored that way. When two rows
    // share a key, the later one replaces the earlier.
    QHash<QString, QString> valores;
    // The SQL has no ENTCODIGO parameter, so the closed query of CriaConsultaRegra is used and
    // opened here, rather than AbreConsultaRegra, which sets that parameter.
    const auto q = r.CriaConsultaRegra(sql);
    q->exec();
    while (q->next())
        valores.insert(vek::sql::toText(q->value(0)).toUpper(), vek::sql::toText(q->value(1)));
    return valores;
}

// The asset lines of the quadros in the table that miss a required column:
// one item per null column of each line.
void verificaCamposBens(TContextoRegra &r, const QString &tabela, const QStringList &quadros)
{
    const QHash<QString, QString> derivativos =
        leTabela(r, QStringLiteral("SELECT TPCODIGO, TPNOME FROM TIPOSPLANOSDERIVATIVOS"));
    struct TTipoBem {
        QString Indicador;
        bool Fundo = false;
    };
    // Asset kinds by upper-case BEMCODIGO, read once so that the loop over asset lines needs no
    // further query for each line.
    QHash<QString, TTipoBem> tipos;
    {
        const auto q = r.CriaConsultaRegra(QStringLiteral("SELECT BEMCODIGO, BEMINDICADOR, BEMFUNDO FROM TIPOSBENS"));
        q->exec();
        while (q->next())
            tipos.insert(vek::sql::toText(q->value(0)).toUpper(),
                         TTipoBem{vek::sql::toText(q->value(1)), vek::sql::toBool(q->value(2))});
    }
    // These texts are the same for all items of the rule, so they are set once; Reporta takes
    // whatever Variaveis holds at the time of the call. The loops below change only Pivot, Detalhe
    // and Rotulo.
    r.Variaveis.TextoOperador = QString();
    r.Variaveis.TextoOp2 = QStringLiteral("Campo de preenchimento obrigatório");
    for (const QString &quadro : quadros) {
        const TConsultaCamposBens consulta = MontaConsultaCamposBens(r.ConexaoRegra(), quadro, tabela);
        const auto q = r.AbreConsultaRegra(consulta.Sql, consulta.Parametros);
        // The SQL selects the columns of consulta.Colunas in the same order and then BEMCODIGO, so
        // the asset code sits one past the last listed column. With three required columns,
        // Colunas has five entries (0 to 4) and the code is at 5.
        const int colunaBem = int(consulta.Colunas.size());
        while (q->next()) {
            const QString bem = vek::sql::toText(q->value(colunaBem));
            // An asset code that TIPOSBENS lacks gives an empty Indicador and Fundo false; the
            // line is still checked, with the general labels of TituloCampoBem.
            const TTipoBem tipo = tipos.value(bem.toUpper());
            // Positions 0 and 1 are the two columns that MontaConsultaCamposBens puts in front of
            // the required ones: first the plan situation, then the operation.
            const QString situacao = vek::sql::toText(q->value(0));
            const QString operacao = vek::sql::toText(q->value(1));
            const QString tipoPlano = tipoPlanoDaOperacao(operacao);
            QString textoPlano;
            // A name from the derivatives table wins; the blocked and new plan texts apply only to
            // indicator "I" with operation "S". Operation "V" is looked up as "15", so the table
            // is keyed by plan type and not by operation letter. When nothing matches, the text
            // stays empty.
            if (derivativos.contains(tipoPlano))
                textoPlano = QLatin1Char('-') + derivativos.value(tipoPlano);
            else if (tipo.Indicador == QLatin1String("I") && operacao == QLatin1String("S")
                     && situacao == QLatin1String("B"))
                textoPlano = QStringLiteral(" - Planos bloqueados");
            else if (tipo.Indicador == QLatin1String("I") && operacao == QLatin1String("S")
                     && situacao == QLatin1String("N"))
                textoPlano = QStringLiteral(" - Planos Novos");
            // The key describes the kind of line, not the single row: indicator "I", operation
            // "S", situation "B" and asset 0101 give "I-S-B-0101". Lines that agree in these four
            // parts share one pivot, as do the null columns of one line.
            r.Variaveis.Pivot = tipo.Indicador + QLatin1Char('-') + tipoPlano + QLatin1Char('-') + situacao
                                + QLatin1Char('-') + bem;
            r.Variaveis.Detalhe = QStringLiteral("Para o Quadro ") + quadro + QLatin1Char(' ') + textoPlano
                                  + QStringLiteral(" e Para o Bem ") + bem;
            // The SQL returns a line when at least one required column is null, so each column is
            // tested again here to find which. The first two are covered by the loop too, but they
            // had to equal a parameter in the SQL, which a database null cannot do.
            for (int i = 0; i < consulta.Colunas.size(); ++i) {
                if (!vek::sql::isNull(q->value(i)))
                    continue;
                r.Variaveis.Rotulo = TituloCampoBem(consulta.Colunas.at(i), tipo.Indicador, tipo.Fundo);
                r.Reporta();
            }
        }
    }
}

// Asset kinds whose maturity is not checked.
constexpr std::array<int, 70> BensSemVencimento{
    1189, 1190, 1191, 1192, 2089, 2090, 2101, 4406, 4407, 4408, 4409, 4410, 4421, 4422, 4423, 4424, 4425, 4426,
    4457, 4458, 4752, 5027, 5028, 5029, 5038, 5061, 5062, 5063, 5064, 5065, 5066, 5067, 5071, 5104, 5105, 5106,
    5107, 5108, 5115, 5148, 5159, 5204, 5205, 5206, 5207, 5208, 5215, 5300, 5301, 5302, 5303, 5304, 5305, 5306,
    5307, 5308, 5309, 5310, 5311, 5312, 5313, 5314, 5315, 5316, 5317, 5320, 5321, 5324, 5325, 5326};

// How the quadros 47 and 48 name the plan type of an asset line's operation.
QString sufixoPlano(const QString &operacao)
{
    // Some names end with a space and some do not; they are appended as they stand to the end of a
    // label. A code outside the table gives an empty suffix.
    static const QHash<QString, QString> sufixos{
        {QStringLiteral("4"), QStringLiteral("PGBL ")},  {QStringLiteral("5"), QStringLiteral("PAGP ")},
        {QStringLiteral("6"), QStringLiteral("PRGP ")},  {QStringLiteral("7"), QStringLiteral("VGBL ")},
        {QStringLiteral("8"), QStringLiteral("VAGP ")},  {QStringLiteral("9"), QStringLiteral("VRGP ")},
        {QStringLiteral("K"), QStringLiteral("PRI - Vida Individual ")},
        {QStringLiteral("V"), QStringLiteral("PRSA ")},  {QStringLiteral("X"), QStringLiteral("PRI -Previdência")},
        {QStringLiteral("Z"), QStringLiteral("VRSA")}};
    return sufixos.value(operacao.toUpper());
}

// The funds of the register without returns in the month in the table for
// the quadros, limited by what the company operates: a pension entity only
// when it runs PGBL (or does not say), an insurer by its PGBL and VGBL flags.
void verificaRentabilidade(TContextoRegra &r, const QString &tabela, int quadro1, int quadro2, const QString &rotulo)
{
    // The month enters the SQL as literal text, not as a parameter, so it is put in with arg in
    // both the flag query and the fund query.
    const QString mes = MesDaRegra(0);
    const QString sqlFlags = QStringLiteral("SELECT PDEOPERVGBL, PDEOPERPGBL FROM ENTIDADES WHERE ENTCODIGO = :ENTCODIGO "
                                            "AND MRFMESANO = %1")
                                 .arg(mes);
    // Prefix "1" stops the rule only when the month's row exists and its PGBL flag is filled and
    // false. Without a row the funds are checked, unlike for prefix "0" below.
    if (EmpresaComPrefixo(QStringLiteral("1"))) {
        const auto q = r.AbreConsultaRegra(sqlFlags);
        // A null flag is not false: the funds are checked.
        if (q->next() && !vek::sql::isNull(q->value(1)) && !vek::sql::toBool(q->value(1)))
            return;
    }
    QString tipos;
    if (EmpresaComPrefixo(QStringLiteral("0"))) {
        const auto q = r.AbreConsultaRegra(sqlFlags);
        // Here a missing row counts as both flags false, and the rule ends without a finding. The
        // test of temLinha must come first, so that no value is read from a query without a row.
        const bool temLinha = q->next();
        const bool vgbl = temLinha && vek::sql::toBool(q->value(0));
        const bool pgbl = temLinha && vek::sql::toBool(q->value(1));
        if (!vgbl && !pgbl)
            return;
        // The list narrows the funds to the plan types of the products in operation: PGBL alone
        // gives 4, 5, 6, 15 and 16, VGBL alone 7, 8, 9, 17 and 18. For a company whose prefix is
        // neither "0" nor "1" tipos stays empty and the SQL gets no type filter.
        tipos = vgbl && pgbl ? QStringLiteral("4, 5, 6, 15, 16, 7, 8, 9, 17, 18")
                : vgbl       ? QStringLiteral("7, 8, 9, 17, 18")
                             : QStringLiteral("4, 5, 6, 15, 16");
    }
    r.Variaveis.TextoOp2 = QStringLiteral("O CNPJ não possui informações para o Quadro.");
    r.Variaveis.TextoOperador = QString();
    r.Variaveis.Rotulo = rotulo;
    // A fund is found when neither quadro has a row for it in the month, since both numbers stand
    // in one IN list. The LEFT JOIN keeps funds whose plan type has no name. Each arg call fills
    // the lowest marker still open, so the order must stay month and table (%1, %2), the quadros
    // (%3, %4), then the type filter (%5).
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT F.CNPJFUNDO, T.TPNOME FROM CNPJFIE F LEFT JOIN TIPOSPLANOS T ON T.TPCODIGO = F.TPCODIGO "
                       "WHERE F.ENTCODIGO = :ENTCODIGO AND F.CNPJFUNDO NOT IN (SELECT R.FUNCGC FROM %2 R "
                       "WHERE R.ENTCODIGO = :ENTCODIGO AND R.MRFMESANO = %1 AND R.QUAID IN (%3, %4))%5 "
                       "ORDER BY F.CNPJFUNDO")
            .arg(mes, tabela)
            .arg(quadro1)
            .arg(quadro2)
            .arg(tipos.isEmpty() ? QString() : QStringLiteral(" AND F.TPCODIGO IN (%1)").arg(tipos)));
    // One item per row of the fund register. Pivot is not set here, so it keeps the null it got
    // when Variaveis was emptied before the rule.
    while (q->next()) {
        r.Variaveis.Detalhe = QStringLiteral("O CNPJ não possui informações para o Quadro. Plano: ")
                              + vek::sql::toText(q->value(1)) + QStringLiteral(" - CNPJ: ")
                              + vek::sql::toText(q->value(0));
        r.Reporta();
    }
}

// The zero date of the plan register's dates, which counts as not filled.
const QString DataZero = QStringLiteral("'1899-12-30'");

// The plan types a plan rule checks by the company's operations in the month:
// life and pension, pension only, life only (all types when it runs neither).
struct TTiposPorOperacao {
    // The members are filled by position in the rules' braces, so their order matters: both,
    // pension, life. Each is a ready list for an SQL IN, such as "4, 5, 6, 15, 16".
    const char *Ambas;
    const char *Previdencia;
    const char *Vida;
};

// One item per missing field of a plan.
class TItensPlano {
public:
    // Keeps references to the context and the titles, so both must outlive this object; the rules
    // declare the titles just before it.
    TItensPlano(TContextoRegra &r, const TTitulosPlanos &titulos) : r_(r), titulos_(titulos)
    {
        r_.Variaveis.TextoOperador = QStringLiteral("=");
    }
    // Must be called for each plan before Campo or Campos. Detalhe stays in the context, and the
    // items that follow would otherwise carry the text of the previous plan.
    void Plano(const QString &tipo, const QString &processo)
    {
        r_.Variaveis.Detalhe = QStringLiteral("Para o cadastro de Planos, Tipo: ") + tipo
                               + QStringLiteral(", Plano número: ") + processo;
    }
    void Campo(const QString &coluna) { reporta(titulos_.TituloCampoPlano(coluna), false); }
    // Makes one item for a pair of fields that are required together, with both titles joined and
    // the message in the plural; it does not say which of the two is missing.
    void Campos(const QString &coluna1, const QString &coluna2)
    {
        reporta(titulos_.TituloCampoPlano(coluna1) + QStringLiteral(" e\\ou ") + titulos_.TituloCampoPlano(coluna2),
                true);
    }

private:
    void reporta(const QString &titulo, bool plural)
    {
        // The title serves as both label and pivot, so the same field missing in two plans gives
        // the same pivot, and only Detalhe tells the plans apart. A column without a title in
        // TTitulosPlanos gives an empty one.
        r_.Variaveis.TextoOp2 = plural ? QStringLiteral("Campos de preenchimento obrigatório")
                                       : QStringLiteral("Campo de preenchimento obrigatório");
        r_.Variaveis.Rotulo = titulo;
        r_.Variaveis.Pivot = titulo;
        r_.Reporta();
    }
    TContextoRegra &r_;
    const TTitulosPlanos &titulos_;
};

// The plans of the company (of every month) that meet the condition, their
// columns and last the plan type's name, limited to the types of the
// operations the company runs in the month.
std::unique_ptr<vek::sql::Query> planosIncompletos(TContextoRegra &r, const QString &colunas, const QString &condicao,
                                                   const TTiposPorOperacao &tipos)
{
    // Only the operation flags are taken for the run's month; the plan query below has no month
    // condition.
    const auto e = r.AbreConsultaRegra(
        QStringLiteral("SELECT PDEOPERVIDA, PDEOPERPREVIDENCIA FROM ENTIDADES WHERE ENTCODIGO = :ENTCODIGO "
                       "AND MRFMESANO = %1")
            .arg(MesDaRegra(0)));
    const bool temLinha = e->next();
    const bool vida = temLinha && vek::sql::toBool(e->value(0));
    const bool previdencia = temLinha && vek::sql::toBool(e->value(1));
    // Both flags choose Ambas, one flag its own list, and none gives null, which leaves out the
    // type filter. A missing row in ENTIDADES counts as none, so plans of all types are then
    // checked.
    const char *lista = vida && previdencia ? tipos.Ambas : previdencia ? tipos.Previdencia : vida ? tipos.Vida : nullptr;
    // The parentheses around the condition are needed: it is a chain of ORs, and without them AND
    // would bind to its first term only and let in plans of other companies. The type name is
    // selected after the caller's columns, so its position is the number of those columns.
    return r.AbreConsultaRegra(
        QStringLiteral("SELECT %1, T.TPNOME FROM PLANOS P LEFT JOIN TIPOSPLANOS T ON T.TPCODIGO = P.TPCODIGO "
                       "WHERE P.ENTCODIGO = :ENTCODIGO AND (%2)%3 ORDER BY P.PLNCODIGO")
            .arg(colunas, condicao,
                 lista ? QStringLiteral(" AND P.TPCODIGO IN (%1)").arg(QString::fromLatin1(lista)) : QString()));
}

// The start is inclusive: a run for June 2010 applies the plan rules, one for May 2010 does not.
bool aplicaCadastroPlanos() { return MesAnoAtual >= QDate(2010, 6, 1); }

} // namespace regrasbensplanos_detail

QString TituloCampoBem(const QString &Coluna, const QString &Indicador, bool Fundo)
{
    using namespace regrasbensplanos_detail;
    // Column names arrive in mixed case, such as "bmvSituPlano", and the names compared below are
    // in upper case.
    const QString c = Coluna.toUpper();
    if (c == QLatin1String("BMVVALORAVALIACAO"))
        return Indicador == QLatin1String("I") ? QStringLiteral("Valor do Imóvel") : QStringLiteral("Valor de Avaliação");
    // The indicator's first letter decides, so "A", "M" and "O" give "Valor Unitário"; an empty or
    // other indicator gives "Preço Unitário".
    if (c == QLatin1String("BMVVALORUNITARIO"))
        return Indicador.startsWith(QLatin1Char('A')) || Indicador.startsWith(QLatin1Char('M'))
                       || Indicador.startsWith(QLatin1Char('O'))
                   ? QStringLiteral("Valor Unitário")
                   : QStringLiteral("Preço Unitário");
    if (c == QLatin1String("BMVQUANTIDADE"))
        return Fundo ? QStringLiteral("Quantidade Quotas") : QStringLiteral("Quantidade de Títulos");
    for (const TTituloColuna &t : TitulosFixos)
        if (c == QLatin1String(t.Coluna))
            return QString::fromUtf8(t.Titulo);
    // A column without a title is shown by its own name, in the case the caller used.
    return Coluna;
}

TTitulosPlanos::TTitulosPlanos(vek::sql::Connection &Conexao)
{
    vek::sql::Query q(Conexao, QStringLiteral("SELECT CMPID, CMPNOME, CMPTITULO FROM BIB_DEFCAMPOS "
                                              "WHERE TABNOME = 'Planos' ORDER BY CMPID"));
    q.exec();
    while (q.next()) {
        const QString nome = vek::sql::toText(q.value(1)).toUpper();
        // Because of the order by CMPID, the entry with the lowest id keeps the name; without this
        // test a later duplicate would overwrite its title.
        if (!titulos_.contains(nome))
            titulos_.insert(nome, vek::sql::toText(q.value(2)));
    }
}

QString TTitulosPlanos::TituloCampoPlano(const QString &Coluna) const
{
    // An unknown column gives an empty title, not the column name as TituloCampoBem does.
    return titulos_.value(Coluna.toUpper());
}

TConsultaCamposBens MontaConsultaCamposBens(vek::sql::Connection &Conexao, const QString &Quadro,
                                            const QString &Tabela)
{
    TConsultaCamposBens c;
    {
        // The required columns and the asset combinations of the quadro are read by two separate
        // queries, so the SQL built below tests every listed column on lines of every listed
        // combination.
        vek::sql::Query q(Conexao, QStringLiteral("SELECT DISTINCT CMPNOME FROM ATIVOSCAMPOSOBRIGATORIOS "
                                                  "WHERE QUANUM = :QUANUM ORDER BY CMPNOME"));
        q.bind(QStringLiteral("QUANUM"), Quadro);
        q.exec();
        while (q.next())
            c.Colunas << vek::sql::toText(q.value(0));
    }
    QStringList combinacoes;
    {
        vek::sql::Query q(Conexao, QStringLiteral("SELECT DISTINCT BEMINDICADOR, BMVOPERACAOVINCULADA, BMVSITUPLANO "
                                                  "FROM ATIVOSCAMPOSOBRIGATORIOS WHERE QUANUM = :QUANUM "
                                                  "ORDER BY BEMINDICADOR, BMVOPERACAOVINCULADA, BMVSITUPLANO"));
        q.bind(QStringLiteral("QUANUM"), Quadro);
        q.exec();
        // Each combination gets its own numbered parameters, so one statement can hold them all:
        // the first uses :IND0, :OP0 and :SIT0, the second :IND1, :OP1 and :SIT1. The names added
        // to Parametros must match these exactly.
        for (int i = 0; q.next(); ++i) {
            const QString n = QString::number(i);
            combinacoes << QStringLiteral("(B.BEMCODIGO IN (SELECT T.BEMCODIGO FROM TIPOSBENS T WHERE T.BEMINDICADOR = "
                                          ":IND%1) AND B.BMVOPERACAOVINCULADA = :OP%1 AND B.BMVSITUPLANO = :SIT%1)")
                               .arg(n);
            c.Parametros << qMakePair(QStringLiteral("IND") + n, q.value(0))
                         << qMakePair(QStringLiteral("OP") + n, q.value(1))
                         << qMakePair(QStringLiteral("SIT") + n, q.value(2));
        }
    }
    QStringList colunas, nulas;
    // Column names cannot be bound as parameters, so they enter the SQL text through
    // identifierLiteral. The null tests are built here, before the two fixed columns are added, so
    // those two are not themselves tested.
    for (const QString &coluna : std::as_const(c.Colunas)) {
        colunas << QStringLiteral("B.") + vek::sql::identifierLiteral(coluna);
        nulas << QStringLiteral("B.") + vek::sql::identifierLiteral(coluna) + QStringLiteral(" IS NULL");
    }
    // Each prepend goes to the front, so the situation added last ends at position 0 and the
    // operation at 1. The same order is repeated for the SQL columns below; verificaCamposBens
    // reads both lists by the same index.
    c.Colunas.prepend(QStringLiteral("bmvoperacaovinculada"));
    c.Colunas.prepend(QStringLiteral("bmvSituPlano"));
    colunas.prepend(QStringLiteral("B.BMVOPERACAOVINCULADA"));
    colunas.prepend(QStringLiteral("B.BMVSITUPLANO"));
    // Added only to the SQL and not to c.Colunas, which keeps it out of the null check while the
    // caller still finds it right after the listed columns.
    colunas << QStringLiteral("B.BEMCODIGO");
    // A quadro without required columns or without combinations gets "0 = 1" in that place, which
    // keeps the SQL valid and returns no rows. ENTCODIGO is not in Parametros, because
    // AbreConsultaRegra sets it.
    c.Sql = QStringLiteral("SELECT %1 FROM %2 B WHERE B.ENTCODIGO = :ENTCODIGO AND B.MRFMESANO = %3 "
                           "AND (%4) AND (%5) ORDER BY B.BMVID")
                .arg(colunas.join(QStringLiteral(", ")), vek::sql::identifierLiteral(Tabela), MesDaRegra(0),
                     nulas.isEmpty() ? QStringLiteral("0 = 1") : nulas.join(QStringLiteral(" OR ")),
                     combinacoes.isEmpty() ? QStringLiteral("0 = 1") : combinacoes.join(QStringLiteral(" OR ")));
    return c;
}

// Required columns of the tied assets, every quadro of the table of required columns.
void Regra5806(TContextoRegra &r)
{
    // The quadros are collected first and then passed on as a list, in the order of QUANUM, which
    // is also the order in which the findings are reported.
    QStringList quadros;
    const auto q = r.CriaConsultaRegra(
        QStringLiteral("SELECT DISTINCT QUANUM FROM ATIVOSCAMPOSOBRIGATORIOS ORDER BY QUANUM"));
    q->exec();
    while (q->next())
        quadros << vek::sql::toText(q->value(0));
    regrasbensplanos_detail::verificaCamposBens(r, QStringLiteral("BensVinculados"), quadros);
}
// Defines a static variable named after the id, so using the same id twice in this file does not
// compile.
REGISTRA_REGRA_PROGRAMADA(5806, Regra5806);

// Required columns of the funds' assets, quadros 46B to 48B.
void Regra6786(TContextoRegra &r)
{
    // The list is fixed, unlike in Regra5806. A quadro with no entries in ATIVOSCAMPOSOBRIGATORIOS
    // simply yields no findings.
    regrasbensplanos_detail::verificaCamposBens(r, QStringLiteral("BensAtivosFIE"),
                                                {QStringLiteral("Q46B"), QStringLiteral("Q47B"), QStringLiteral("Q48B")});
}
REGISTRA_REGRA_PROGRAMADA(6786, Regra6786);

// Bonds and other investments of the total assets and of the plans' funds
// whose maturity is before the month (kinds without maturity excepted).
void Regra5991(TContextoRegra &r)
{
    using namespace regrasbensplanos_detail;
    QStringList excluidos;
    // The codes are quoted because BEMCODIGO is compared as text. The size in the declaration of
    // BensSemVencimento must equal its number of entries: a larger one would fill the rest with
    // zeros and add '0' to the exclusions.
    for (const int bem : BensSemVencimento)
        excluidos << QLatin1Char('\'') + QString::number(bem) + QLatin1Char('\'');
    r.Variaveis.TextoOp2 = QStringLiteral("O campo Data de Vencimento deve ser maior ou igual  ao Mês de Referência");
    r.Variaveis.TextoOperador = QString();
    const QString mes = MesDaRegra(0);
    // The comparison is strict, so a maturity equal to the month's date is accepted, and lines
    // without a maturity are left out. The month literal is used twice through the same marker %1.
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT B.BMVOPERACAOVINCULADA, T.BEMINDICADOR, T.BEMNOME, B.BMVCODSELICCETIP, "
                       "B.BMVCGCEMITENTE, B.BMVDATAVENCIMENTO, B.FUNCGC FROM BENSVINCULADOS B "
                       "INNER JOIN TIPOSBENS T ON T.BEMCODIGO = B.BEMCODIGO "
                       "WHERE B.ENTCODIGO = :ENTCODIGO AND B.MRFMESANO = %1 "
                       "AND B.BMVOPERACAOVINCULADA IN ('4', '5', '6', '7', '8', '9', 'K', 'V', 'X', 'Z', 'T') "
                       "AND T.BEMINDICADOR IN ('O', 'M', 'T') AND B.BEMCODIGO NOT IN (%2) "
                       "AND B.BMVDATAVENCIMENTO IS NOT NULL AND B.BMVDATAVENCIMENTO < %1 ORDER BY B.BMVID")
            .arg(mes, excluidos.join(QStringLiteral(", "))));
    while (q->next()) {
        const QString operacao = vek::sql::toText(q->value(0)).toUpper();
        // This "T" is the asset indicator, while the "T" tested on operacao below is an operation
        // code; the two are independent and together choose one of four labels.
        const bool titulos = vek::sql::toText(q->value(1)).toUpper() == QLatin1String("T");
        const QString vencimento =
            QStringLiteral(", para Dt.Vencimento:  ")
            + vek::text::formatDate(QStringLiteral("dd/mm/yyyy"), vek::sql::toDate(q->value(5)));
        // Lines with indicator "T" are identified by their Cetip/Selic code, the others by the
        // issuer.
        QString detalhe = QStringLiteral("Para Tipo: ") + vek::sql::toText(q->value(2))
                          + (titulos ? QStringLiteral(", para Cetip/Selic: ") + vek::sql::toText(q->value(3))
                                     : QStringLiteral(", para Emitente: ") + vek::sql::toText(q->value(4)))
                          + vencimento;
        // Operation "T" stands for the total assets and names no fund. The other codes belong to a
        // plan type, so their label gets the plan suffix and their detail the fund: operation "K"
        // with indicator "T" gives "Quadro 47 - Ativos - Títulos Públicos - PRI - Vida Individual
        // ".
        if (operacao == QLatin1String("T")) {
            r.Variaveis.Rotulo = titulos ? QStringLiteral("Quadro 17T - Ativos Totais - Títulos Públicos ")
                                         : QStringLiteral("Quadro 20T - Ativos Totais - Outras Aplicações e Ajuste DPVAT ");
        } else {
            r.Variaveis.Rotulo = (titulos ? QStringLiteral("Quadro 47 - Ativos - Títulos Públicos - ")
                                          : QStringLiteral("Quadro 48 - Ativos - Outras Aplicações - "))
                                 + sufixoPlano(operacao);
            detalhe += QStringLiteral(", para Fundo: ") + vek::sql::toText(q->value(6));
        }
        r.Variaveis.Detalhe = detalhe;
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(5991, Regra5991);

// The fund quota kind 4600 must not be declared for the funds of a plan type:
// one item per plan type that has such a line in the month.
void Regra6722(TContextoRegra &r)
{
    using namespace regrasbensplanos_detail;
    QString codigo, nome;
    {
        // The inner block ends this query before the loop over plan types begins; only the code
        // and the name are kept for the labels.
        const auto q = r.CriaConsultaRegra(QStringLiteral("SELECT BEMCODIGO, BEMNOME FROM TIPOSBENS WHERE BEMCODIGO = '4600'"));
        q->exec();
        // Without the kind no asset line can carry it.
        if (!q->next())
            return;
        codigo = vek::sql::toText(q->value(0));
        nome = vek::sql::toText(q->value(1));
    }
    r.Variaveis.TextoOp2 = QStringLiteral("Campo preenchido de forma inadequada.");
    r.Variaveis.TextoOperador = QString();
    // A reference table without a company column, hence the query without ENTCODIGO.
    const auto planos = r.CriaConsultaRegra(QStringLiteral(
        "SELECT TPCODIGO, TPNOME FROM TIPOSPLANOS WHERE TPCODIGO IN (4, 5, 6, 7, 8, 9, 15, 16, 17, 18) ORDER BY TPCODIGO"));
    planos->exec();
    while (planos->next()) {
        r.Variaveis.Rotulo = QStringLiteral("O Bem ") + codigo + QStringLiteral(" - ") + nome
                             + QStringLiteral(" não deve ser preenchido para o quadro 48 - Ativos de Fundos - ") + nome
                             + QStringLiteral(" - ") + vek::sql::toText(planos->value(1));
        // Asset lines hold the operation code, not the plan type, so the type is converted first:
        // 15 searches for "V", 4 for "4".
        const auto q = r.AbreConsultaRegra(
            QStringLiteral("SELECT BMVCGCEMITENTE FROM BENSVINCULADOS WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = %1 "
                           "AND BEMCODIGO = '4600' AND BMVOPERACAOVINCULADA = :OPERACAO ORDER BY BMVID")
                .arg(MesDaRegra(0)),
            {{QStringLiteral("OPERACAO"), operacaoDoTipoPlano(InteiroDaRegra(planos->value(0)))}});
        // Only the first line, by BMVID, is read. A plan type with several such lines still gives
        // one item, which names the issuer of the first.
        if (!q->next())
            continue;
        r.Variaveis.Detalhe = QStringLiteral("Para o Emitente: ") + vek::sql::toText(q->value(0));
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(6722, Regra6722);

// Funds without returns in the month: PGBL deferral and benefit (quadros 231,
// 232), fund assets in deferral and benefit (341, 342).
void Regra6729(TContextoRegra &r)
{
    // The label is fixed by the rule, while the funds come from the search; the finding does not
    // repeat the quadro numbers.
    regrasbensplanos_detail::verificaRentabilidade(r, QStringLiteral("PGBLRENT"), 231, 232,
                                                   QStringLiteral("Q49A - PGBL - Rentabilidade - Período de Diferimento"));
}
REGISTRA_REGRA_PROGRAMADA(6729, Regra6729);

void Regra6730(TContextoRegra &r)
{
    // The order of the two quadros does not affect which funds are found, because both go into one
    // IN list; the label sets this rule's findings apart.
    regrasbensplanos_detail::verificaRentabilidade(r, QStringLiteral("PGBLRENT"), 232, 231,
                                                   QStringLiteral("Q49B - PGBL - Rentabilidade - Período de Benefício"));
}
REGISTRA_REGRA_PROGRAMADA(6730, Regra6730);

void Regra6772(TContextoRegra &r)
{
    // Uses the same search on another table, which must therefore also have the columns ENTCODIGO,
    // MRFMESANO, QUAID and FUNCGC.
    regrasbensplanos_detail::verificaRentabilidade(r, QStringLiteral("RENTABILIDADEFUNDOS"), 341, 342,
                                                   QStringLiteral("Q49C - Patrimônio em Diferimento"));
}
REGISTRA_REGRA_PROGRAMADA(6772, Regra6772);

void Regra6773(TContextoRegra &r)
{
    regrasbensplanos_detail::verificaRentabilidade(r, QStringLiteral("RENTABILIDADEFUNDOS"), 342, 341,
                                                   QStringLiteral("Q49D - Patrimônio em Benefício"));
}
REGISTRA_REGRA_PROGRAMADA(6773, Regra6773);

// Required fields of the plans of the PGBL and VGBL families, from June 2010.
// A date of 30/12/1899 (the zero date) is not filled.
void Regra6792(TContextoRegra &r)
{
    using namespace regrasbensplanos_detail;
    if (!aplicaCadastroPlanos())
        return;
    // The order is part of the logic: the loop below reads position 3 as the plan number, 4 and 5
    // as dates and 15 as tppgid. A column inserted in the middle shifts these indexes.
    static const std::array<const char *, 16> campos{
        "entCodigo", "plnCodigo", "tpCodigo", "plnNumProc", "plnDataAprovacao", "plnDataComercializacao",
        "plnNomeFantasia", "plnPrazoCarencia", "plnPrazoResgates", "tpbSeq", "tpcid", "tpdid",
        "plnTaxaJuros", "pnlCarregamento", "trgCodigo", "tppgid"};
    QStringList colunas;
    for (const char *c : campos)
        colunas << QStringLiteral("P.") + QString::fromLatin1(c);
    // These columns are required only under a condition, so they follow the 16 general ones and
    // stay out of the general loop. With n = 16 they are at 16 to 19, and the plan type's name,
    // which planosIncompletos adds, is at 20.
    colunas << QStringLiteral("P.TPRENID") << QStringLiteral("P.PLNTIPO") << QStringLiteral("P.PLNPERCRENDAMIN")
            << QStringLiteral("P.PLNPARTRV");
    // The SQL finds plans with at least one gap, and the loop then works out which fields to
    // report. The zero date is put in before the condition is handed over; DATE drops any time
    // part so that the comparison is by day.
    const auto q = planosIncompletos(
        r, colunas.join(QStringLiteral(", ")),
        QStringLiteral("P.PLNNOMEFANTASIA IS NULL OR P.PLNDATACOMERCIALIZACAO IS NULL OR P.PLNDATAAPROVACAO IS NULL "
                       "OR P.PLNPRAZOCARENCIA IS NULL OR P.PLNPRAZORESGATES IS NULL OR P.TPBSEQ IS NULL "
                       "OR P.TPCID IS NULL OR P.TPDID IS NULL OR P.PNLCARREGAMENTO IS NULL OR P.PLNTAXAJUROS IS NULL "
                       "OR P.PLNTIPO IS NULL OR P.TPPGID IS NULL OR DATE(P.PLNDATAAPROVACAO) = %1 "
                       "OR DATE(P.PLNDATACOMERCIALIZACAO) = %1 "
                       "OR (P.PLNTIPO = 'C' AND (P.PLNPERCRENDAMIN IS NULL OR P.PLNPARTRV IS NULL)) "
                       "OR (P.TPPGID = 2 AND P.TPRENID IS NULL)")
            .arg(DataZero),
        {"4, 5, 6, 15, 16, 7, 8, 9, 17, 18", "4, 5, 6, 15, 16", "7, 8, 9, 17, 18"});
    // Declared before itens, which keeps a reference to it.
    const TTitulosPlanos titulos(r.ConexaoRegra());
    TItensPlano itens(r, titulos);
    const int n = int(campos.size());
    while (q->next()) {
        itens.Plano(vek::sql::toText(q->value(n + 4)), vek::sql::toText(q->value(3)));
        for (int i = 0; i < n; ++i) {
            const QVariant v = q->value(i);
            // Only the two date columns can hold the zero date; 30/12/1899 in either is reported
            // just like a null.
            const bool data = i == 4 || i == 5;
            if (vek::sql::isNull(v) || (data && vek::sql::toDate(v) == QDate(1899, 12, 30)))
                itens.Campo(QString::fromLatin1(campos[size_t(i)]));
        }
        // A null tppgid reads as 0 and so does not ask for tprenid; the general loop has already
        // reported the null itself.
        if (InteiroDaRegra(q->value(15)) == 2 && vek::sql::isNull(q->value(n))) {
            itens.Campo(QStringLiteral("tprenid"));
            continue;
        }
        // Both fields are required only for plan type "C", in either case of the letter. If one or
        // both are null, a single item names the pair.
        if (vek::sql::toText(q->value(n + 1)).toUpper() == QLatin1String("C")
            && (vek::sql::isNull(q->value(n + 2)) || vek::sql::isNull(q->value(n + 3))))
            itens.Campos(QStringLiteral("plnPercRendaMin"), QStringLiteral("plnPartRV"));
    }
}
REGISTRA_REGRA_PROGRAMADA(6792, Regra6792);

// Required fields of the traditional pension and individual life plans, from
// June 2010, for pension entities and insurers.
void Regra6793(TContextoRegra &r)
{
    using namespace regrasbensplanos_detail;
    // Both conditions must hold: a month from June 2010 on and market 1 or 2. Otherwise the rule
    // ends before any query.
    if (!aplicaCadastroPlanos() || (MercadoAtual != 1 && MercadoAtual != 2))
        return;
    // As in Regra6792, positions carry meaning: 0 is the plan number, 2 the value kept in evento
    // and 3 tpPgId.
    static const std::array<const char *, 10> campos{"plnNumProc", "tpbSeq",       "tpEvId",    "tpPgId",
                                                     "plnAtivo",   "tpCId",        "plnSituPlano", "trgCodigo",
                                                     "plnTaxaJuros", "pnlCarregamento"};
    QStringList colunas;
    for (const char *c : campos)
        colunas << QStringLiteral("P.") + QString::fromLatin1(c);
    // With n = 10 these are at 10 to 13 and the plan type's name is at 14. They are tested one by
    // one after the general loop, each under its own condition.
    colunas << QStringLiteral("P.TPRENID") << QStringLiteral("P.TPPSID") << QStringLiteral("P.TPDID")
            << QStringLiteral("P.TPCBID");
    // A plan can be selected for a null TPRENID alone and still give no item, because the loop
    // reports that field only when tpPgId is 2.
    const auto q = planosIncompletos(
        r, colunas.join(QStringLiteral(", ")),
        QStringLiteral("P.TPRENID IS NULL OR P.PLNNUMPROC IS NULL OR P.TPBSEQ IS NULL OR P.TPEVID IS NULL "
                       "OR P.TPPGID IS NULL OR P.PLNATIVO IS NULL OR P.TPCID IS NULL OR P.PLNSITUPLANO IS NULL "
                       "OR P.TRGCODIGO IS NULL OR P.PLNTAXAJUROS IS NULL OR P.PNLCARREGAMENTO IS NULL "
                       "OR (P.TPEVID = 3 AND (P.TPPSID IS NULL OR P.TPDID IS NULL)) "
                       "OR (P.TPEVID IN (1, 2) AND P.TPCBID IS NULL)"),
        {"1, 2", "1", "2"});
    const TTitulosPlanos titulos(r.ConexaoRegra());
    TItensPlano itens(r, titulos);
    const int n = int(campos.size());
    while (q->next()) {
        itens.Plano(vek::sql::toText(q->value(n + 4)), vek::sql::toText(q->value(0)));
        for (int i = 0; i < n; ++i)
            if (vek::sql::isNull(q->value(i)))
                itens.Campo(QString::fromLatin1(campos[size_t(i)]));
        // A null reads as 0, which matches none of the tests for 1, 2 and 3 below, so no dependent
        // field is asked for.
        const qint64 evento = InteiroDaRegra(q->value(2));
        // The income type is a code from 1 to 9; anything else is not filled.
        bool numero = false;
        // Read through text so that a value that is not a whole number leaves numero false instead
        // of raising an error, as InteiroDaRegra could. "3" is accepted, while "0", "10" and an
        // empty text count as not filled.
        const int renda = vek::sql::toText(q->value(n)).trimmed().toInt(&numero);
        if ((!numero || renda < 1 || renda > 9) && InteiroDaRegra(q->value(3)) == 2)
            itens.Campo(QStringLiteral("tprenid"));
        // Event 3 requires tppsid and tpdid, each with its own item; events 1 and 2 require tpcbid
        // instead. These tests mirror the last two conditions of the SQL above and must change
        // together with them.
        if (vek::sql::isNull(q->value(n + 1)) && evento == 3)
            itens.Campo(QStringLiteral("tppsid"));
        if (vek::sql::isNull(q->value(n + 2)) && evento == 3)
            itens.Campo(QStringLiteral("tpdid"));
        if (vek::sql::isNull(q->value(n + 3)) && (evento == 1 || evento == 2))
            itens.Campo(QStringLiteral("tpcbid"));
    }
}
REGISTRA_REGRA_PROGRAMADA(6793, Regra6793);
