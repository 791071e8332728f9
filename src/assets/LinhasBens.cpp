/*
 * Builds the SQL, parameters, numbers and searches for the asset lines that the master pages list.
 * A constant table binds each master and dataset name to a kind of asset, its indicator letters, a
 * situation and an operation letter; LigacaoBens picks the binding, SqlLinhasBens turns it into a
 * SELECT and ParametrizaLinhasBens sets the parameters that come from it. The company and month
 * parameters are not set here, so the caller supplies them before opening. A new line gets its
 * bmvID and is posted in one transaction, while searches run on the current month and company
 * globals.
 */
#include "assets/LinhasBens.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace linhasbens_detail {

// Values for the flag that makes SqlLinhasBens accept a Null bmvSituPlano beside the binding's
// letter.
constexpr bool ComNula = true;
constexpr bool SemNula = false;

// The binding of every master page. The tied and free masters list their
// situation with the lines that have none; the total-assets master only the
// exact letter. Its real-estate pages list the tied (S) and free (L) lines.
constexpr std::array<TLigacaoBens, 18> Ligacoes{{
    {"TFrmBensVinculadosPn", "cdsBensTiposMoedas", TEspecieBens::Titulos, "T", nullptr, "N", ComNula, "S"},
    {"TFrmBensVinculadosPn", "cdsBensTiposAcoes", TEspecieBens::Acoes, "A", nullptr, "N", ComNula, "S"},
    {"TFrmBensVinculadosPn", "cdsBensTiposImoveis", TEspecieBens::Imoveis, "I", nullptr, "N", ComNula, "S"},
    {"TFrmBensVinculadosPn", "cdsBensTipos", TEspecieBens::Outras, "O", "M", "N", ComNula, "S"},
    {"TFrmBensVinculadosPb", "cdsBensTiposMoedas", TEspecieBens::Titulos, "T", nullptr, "B", ComNula, "S"},
    {"TFrmBensVinculadosPb", "cdsBensTiposAcoes", TEspecieBens::Acoes, "A", nullptr, "B", ComNula, "S"},
    {"TFrmBensVinculadosPb", "cdsBensTiposImoveis", TEspecieBens::Imoveis, "I", nullptr, "B", ComNula, "S"},
    {"TFrmBensVinculadosPb", "cdsBensTipos", TEspecieBens::Outras, "O", "M", "B", ComNula, "S"},
    {"TFrmBensLivres", "cdsBensTiposMoedas", TEspecieBens::Titulos, "T", nullptr, "N", ComNula, "L"},
    {"TFrmBensLivres", "cdsBensTiposAcoes", TEspecieBens::Acoes, "A", nullptr, "N", ComNula, "L"},
    {"TFrmBensLivres", "cdsBensTiposImoveisLivres", TEspecieBens::Imoveis, "I", nullptr, "N", ComNula, "L"},
    {"TFrmBensLivres", "cdsBensTipos", TEspecieBens::Outras, "O", "M", "N", ComNula, "L"},
    {"TFrmAtivosTotais", "cdsBensTiposMoedas", TEspecieBens::Titulos, "T", nullptr, "N", SemNula, "T"},
    {"TFrmAtivosTotais", "cdsBensTiposAcoes", TEspecieBens::Acoes, "A", nullptr, "N", SemNula, "T"},
    {"TFrmAtivosTotais", "cdsBensTipos", TEspecieBens::Outras, "O", "M", "N", SemNula, "T"},
    {"TFrmAtivosTotais", "cdsBensTiposImoveis", TEspecieBens::Imoveis, "I", nullptr, "N", SemNula, "S"},
    {"TFrmAtivosTotais", "cdsBensTiposImoveisVincBloq", TEspecieBens::Imoveis, "I", nullptr, "B", SemNula, "S"},
    {"TFrmAtivosTotais", "cdsBensTiposImoveisLivres", TEspecieBens::Imoveis, "I", nullptr, "N", SemNula, "L"},
}};

// The columns of a line that every list carries.
const char *const ColunasLinha =
    "BV.entCodigo, BV.mrfMesAno, BV.bmvID, BV.bmvOperacaoVinculada, BV.entCodigoFundo, BV.funCGC, BV.cnpjfiqe, "
    "BV.grpCodigo, BV.bmvSituPlano, BV.bemCodigo, BV.acCodigo, BV.entCodigoImovel, BV.imoCodigo, "
    "BV.bmvValorAvaliacao, BV.bmvValorUnitario, BV.bmvQuantidade, BV.bmvCGCEmitente, BV.bmvNomeEmitente, "
    "BV.bmvDataEmissao, BV.bmvDataVencimento, BV.bmvDataAquisicao, BV.bmvCGCFundo, BV.bmvTaxaJuros, "
    "BV.bmvTipoFixado, BV.bmvCodSelicCetip, BV.bmvDataAvaliacao, BV.bmvValorCobertura, BV.Tpmid, BV.Tpnid, "
    "BV.bmvVAR, BV.bmvValorCompra, TB.bemNome";

// Columns the fund register's line table does not have.
constexpr std::array<const char *, 6> SoVinculados{"entCodigoImovel", "imoCodigo", "bmvDataAvaliacao",
                                                    "bmvValorCobertura", "bmvVAR", "bmvValorCompra"};

// Gives the select list for a line table. The joined names (acNomeFantasia, imoRGI, imoEndereco)
// are added by SqlLinhasBens, not here.
QString Colunas(const QString &tabela)
{
    if (tabela.compare(QLatin1String("BensVinculados"), Qt::CaseInsensitive) == 0)
        return QLatin1String(ColunasLinha);
    QStringList r;
    // The split relies on ColunasLinha separating its columns with exactly a comma and one space.
    // mid(3) drops the three-character alias, so "BV.imoCodigo" is compared as "imoCodigo", found
    // in SoVinculados and left out, while "TB.bemNome" stays.
    for (const QString &c : QString::fromLatin1(ColunasLinha).split(QStringLiteral(", ")))
        if (std::none_of(SoVinculados.begin(), SoVinculados.end(),
                         [&c](const char *s) { return c.mid(3).compare(QLatin1String(s), Qt::CaseInsensitive) == 0; }))
            r << c;
    return r.join(QStringLiteral(", "));
}

// The asset types in force in the month.
QString TiposVigentes()
{
    // The month test sits inside the derived table and uses the same :mrfMesAno as the outer
    // query, so one value dates both the lines and their types.
    return QStringLiteral("(SELECT * FROM TiposBens WHERE ")
           + CondicaoVigente(TCatalogoVigencia::TiposBens, QString(), QStringLiteral(":mrfMesAno"))
           + QStringLiteral(") TB");
}

// A null pointer becomes a Null parameter. For Indicador2 that makes its comparison in the WHERE
// match nothing, so only Indicador1 selects lines.
QVariant Texto(const char *t)
{
    return t ? QVariant(QString::fromLatin1(t)) : QVariant();
}

} // namespace linhasbens_detail

std::span<const TLigacaoBens> LigacoesBens()
{
    return linhasbens_detail::Ligacoes;
}

// Returns the run of consecutive rows of one master, so the rows of a master must stay together in
// Ligacoes: a row placed apart from its group would not be found. TFrmBensLivres, for example,
// gives the four rows at indexes 8 to 11. An unknown master gives an empty span. The master's name
// is matched with its case, unlike the dataset name in LigacaoBens.
std::span<const TLigacaoBens> LigacoesMestre(const QString &mestre)
{
    const std::span<const TLigacaoBens> l = LigacoesBens();
    const auto inicio = std::find_if(l.begin(), l.end(), [&](const TLigacaoBens &x) { return mestre == QLatin1String(x.Mestre); });
    const auto fim = std::find_if(inicio, l.end(), [&](const TLigacaoBens &x) { return mestre != QLatin1String(x.Mestre); });
    return {inicio, fim};
}

// The reference points into the constant table, so callers may keep it. An unknown master ends in
// the same exception as an unknown dataset, its span being empty.
const TLigacaoBens &LigacaoBens(const QString &mestre, const QString &dados)
{
    for (const TLigacaoBens &l : LigacoesMestre(mestre))
        if (dados.compare(QLatin1String(l.Dados), Qt::CaseInsensitive) == 0)
            return l;
    throw EVekError(QStringLiteral("Página de bens desconhecida: %1 %2").arg(mestre, dados));
}

// A binding that names no table reads BensVinculados, which also decides the columns Colunas
// gives.
QString TabelaLinhasBens(const TLigacaoBens &ligacao)
{
    return QLatin1String(ligacao.Tabela ? ligacao.Tabela : "BensVinculados");
}

// Composes the list of a page from its binding. For TFrmBensLivres with cdsBensTiposAcoes it adds
// acNomeFantasia and the join to Acoes, accepts situation 'N' or Null and keeps the fund filter;
// the joins to Acoes and Imoveis appear only for their own kinds.
QString SqlLinhasBens(const TLigacaoBens &ligacao)
{
    using namespace linhasbens_detail;
    const bool acoes = ligacao.Especie == TEspecieBens::Acoes;
    const bool imoveis = ligacao.Especie == TEspecieBens::Imoveis;
    const QString situacao = QLatin1String(ligacao.Situacao);
    const QString tabela = TabelaLinhasBens(ligacao);
    QString sql = QStringLiteral("SELECT ") + Colunas(tabela);
    if (acoes)
        sql += QStringLiteral(", AC.acNomeFantasia");
    if (imoveis)
        sql += QStringLiteral(", IM.imoRGI, IM.imoEndereco");
    sql += QStringLiteral("\nFROM %1 BV LEFT JOIN ").arg(tabela) + TiposVigentes()
           + QStringLiteral(" ON BV.bemCodigo = TB.bemCodigo");
    if (acoes)
        sql += QStringLiteral("\nLEFT JOIN Acoes AC ON BV.acCodigo = AC.acCodigo");
    // The property is matched on company as well as code, since the code alone would also join a
    // property of another company that has the same code.
    if (imoveis)
        sql += QStringLiteral("\nLEFT JOIN Imoveis IM ON BV.imoCodigo = IM.imoCodigo AND BV.entCodigo = IM.entCodigo");
    // The test on TB.bemIndicador also drops a line whose type is not in force in the month: the
    // left join leaves its indicator Null, which equals neither parameter.
    sql += QStringLiteral("\nWHERE BV.entCodigo = :entCodigo AND BV.mrfMesAno = :mrfMesAno"
                          "\nAND (TB.bemIndicador = :Indicador1 OR TB.bemIndicador = :Indicador2)");
    // Null needs its own test because an equality never matches it. The letter is written into the
    // text, which is acceptable only while it comes from the constant table.
    sql += ligacao.SituacaoNula
               ? QStringLiteral("\nAND ((BV.bmvSituPlano = '%1') OR (BV.bmvSituPlano IS NULL))").arg(situacao)
               : QStringLiteral("\nAND BV.bmvSituPlano = '%1'").arg(situacao);
    // A Null :CGCFundo lets the lines of every fund through; a value keeps only that fund's.
    if (!imoveis)
        sql += QStringLiteral("\nAND ((BV.funCGC = :CGCFundo) OR (:CGCFundo IS NULL))");
    sql += QStringLiteral("\nAND BV.bmvOperacaoVinculada = :Operacao\nORDER BY BV.bemCodigo");
    return sql;
}

void ParametrizaLinhasBens(vek::data::DataSet &dados, const TLigacaoBens &ligacao)
{
    using linhasbens_detail::Texto;
    // Closed before its parameters change, and left closed: the caller opens it once the company
    // and month are set.
    dados.close();
    DefineParametro(dados, QStringLiteral("Indicador2"), Texto(ligacao.Indicador2), vek::FieldType::String);
    DefineParametro(dados, QStringLiteral("Operacao"), Texto(ligacao.Operacao), vek::FieldType::String);
    DefineParametro(dados, QStringLiteral("Indicador1"), Texto(ligacao.Indicador1), vek::FieldType::String);
    // Starts without a fund filter; a caller that wants one fund sets this parameter after the
    // call.
    DefineParametro(dados, QStringLiteral("CGCFundo"), QVariant(), vek::FieldType::String);
}

int ProximoBmvIDLinha(vek::sql::Connection &c, const QString &empresa, QDate mes, bool acoes, const char *tabela)
{
    // The table is one of the line tables named by the code, never a user's text.
    const QVariant maior = c.scalar(
        QStringLiteral("SELECT MAX(bmvID) FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno")
            .arg(QLatin1String(tabela)),
        {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}});
    // An empty month: Null plus 1 is Null, read as 0, for a share line; 0 plus 1 for the others.
    if (maior.isNull())
        return acoes ? 0 : 1;
    // One past the highest number of that company and month: 7 gives 8. Gaps lower down are not
    // filled.
    return maior.toInt() + 1;
}

// Numbers and posts a line as one unit. The dataset must already be in insert or edit state, with
// its other columns filled, and the number stored is returned.
int GravaLinhaNumerada(vek::data::DataSet &linha, const std::function<int()> &proximo)
{
    vek::sql::Connection &c = *linha.connection();
    vek::sql::Transaction t(c);
    // Read after the transaction has begun, so that the reading of the highest number and the post
    // that uses it belong together. If either throws, the commit is not reached.
    const int numero = proximo();
    linha.fieldByName(QStringLiteral("bmvID")).setValue(numero);
    linha.post();
    t.commit();
    return numero;
}

// The line's entCodigo and mrfMesAno must be filled before this call, because the next number is
// worked out from them.
int GravaLinhaNova(vek::data::DataSet &linha, bool acoes)
{
    return GravaLinhaNumerada(linha, [&linha, acoes] {
        return ProximoBmvIDLinha(*linha.connection(), linha.fieldByName(QStringLiteral("entCodigo")).asString(),
                                 linha.fieldByName(QStringLiteral("mrfMesAno")).asDate(), acoes);
    });
}

QString SqlExclusaoLinhaBens()
{
    return SqlExclusaoLinhaBens(QStringLiteral("BensVinculados"));
}

QString SqlExclusaoLinhaBens(const QString &tabela)
{
    // The table is one of the line tables named by the code.
    return QStringLiteral("DELETE FROM %1 WHERE mrfMesAno = :mrfMesAno AND entCodigo = :entCodigo "
                          "AND bmvID = :bmvID").arg(tabela);
}

// Finds a line only in the current month and company; a dataset opened on others gives false. The
// values must follow the order of the field names.
bool LocalizaLinhaBens(vek::data::DataSet &dados, const QVariant &bmvID)
{
    return dados.locate(QStringLiteral("mrfMesAno;entCodigo;bmvID"), QVariantList{MesAnoAtual, EmpresaAtual, bmvID});
}

// Unlike SqlLinhasBens, nothing here filters on TB, so a row whose type is not in force in the
// month is still listed, with a Null name and indicator.
QString SqlAtivosTipos()
{
    return QStringLiteral("SELECT AL.entCodigo, AL.mrfMesAno, AL.bemCodigo, TB.bemNome, TB.bemIndicador, "
                          "AL.atlSituPlano, AL.atlCobertura, AL.atlLivreCobertura, AL.atlTotal\n"
                          "FROM AtivosLivres AL LEFT JOIN ")
           + linhasbens_detail::TiposVigentes()
           + QStringLiteral(" ON AL.bemCodigo = TB.bemCodigo\n"
                            "WHERE AL.entCodigo = :entCodigo AND AL.mrfMesAno = :mrfMesAno "
                            "AND AL.atlSituPlano = :atlSituPlano\nORDER BY AL.bemCodigo");
}

// The situation is part of the key, so removing a type's row in one situation leaves its rows in
// the others.
QString SqlExclusaoAtivosTipos()
{
    return QStringLiteral("DELETE FROM AtivosLivres WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                          "AND bemCodigo = :bemCodigo AND atlSituPlano = :atlSituPlano");
}

// The situation is needed beside the type, as the same type may have a row in more than one
// situation.
bool LocalizaAtivoTipo(vek::data::DataSet &dados, const QString &bemCodigo, const QString &situacao)
{
    return dados.locate(QStringLiteral("mrfMesAno;entCodigo;bemCodigo;atlSituPlano"),
                        QVariantList{MesAnoAtual, EmpresaAtual, bemCodigo, situacao});
}

// Accepts either case; a letter without a name here gives an empty string, not an error.
QString TipoNomeBens(const QString &indicador)
{
    const QString i = indicador.toUpper();
    if (i == QLatin1String("A"))
        return QStringLiteral("Ações");
    if (i == QLatin1String("T"))
        return QStringLiteral("Títulos públicos");
    if (i == QLatin1String("O"))
        return QStringLiteral("Outras aplicações");
    if (i == QLatin1String("I"))
        return QStringLiteral("Imóveis");
    return {};
}

// Puts the caption between the two halves of the item, cut at its first hyphen: item "12-AB-C"
// with caption "X" gives " 12 - X - AB-C". Without a hyphen the whole item comes first and the
// title ends in " - ".
QString TituloPaginaBens(const QString &item, const QString &legenda)
{
    const int traco = item.indexOf(QLatin1Char('-'));
    const QString antes = traco < 0 ? item : item.left(traco);
    const QString depois = traco < 0 ? QString() : item.mid(traco + 1);
    return QLatin1Char(' ') + antes + QStringLiteral(" - ") + legenda + QStringLiteral(" - ") + depois;
}
