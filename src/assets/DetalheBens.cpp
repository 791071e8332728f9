/*
 * Gives the asset detail windows their shared rules: member rows by master class, valuation to the
 * cent, list queries, line checks and the values of new lines. It also keeps the register of open
 * master windows, which enter themselves on construction and leave on destruction. Numbering and
 * fund lookups go through that register, so a detail window reaches its master by class name
 * alone. When no fund master is open, numbers are read from the line table instead.
 */
#include "assets/DetalheBens.h"

#include "assets/LinhasBens.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "frame/Vigencia.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/sql/Values.h"
#include "platform/text/Decimal.h"

#include <QHash>
#include <QLocale>
#include <array>
#include <cfloat>
#include <cmath>

namespace detalhebens_detail {

constexpr const char *Vinculados = "BensVinculados";
constexpr const char *AtivosFIE = "BensAtivosFIE";

// The fund families number through their open window or the line table.
constexpr std::array<TMembroBens, 18> Membros{{
    {"TFrmBensVinculadosPn", TFamiliaBens::Vinculados, "S", "N", Vinculados, nullptr},
    {"TFrmBensVinculadosPb", TFamiliaBens::Vinculados, "S", "B", Vinculados, nullptr},
    {"TFrmBensLivres", TFamiliaBens::Livres, "L", "N", Vinculados, nullptr},
    {"TFrmAtivosTotais", TFamiliaBens::Totais, "T", "N", Vinculados, nullptr},
    {"TFrmAtivosFundosPGBL", TFamiliaBens::Fundos, "4", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosPAGP", TFamiliaBens::Fundos, "5", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosPRGP", TFamiliaBens::Fundos, "6", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosVGBL", TFamiliaBens::Fundos, "7", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosVAGP", TFamiliaBens::Fundos, "8", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosVRGP", TFamiliaBens::Fundos, "9", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosVRSA", TFamiliaBens::Fundos, "Z", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosPRSA", TFamiliaBens::Fundos, "V", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosPRIPREV", TFamiliaBens::Fundos, "X", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosPRIVI", TFamiliaBens::Fundos, "K", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundos", TFamiliaBens::Fundos, "0", "N", Vinculados, "funcgc"},
    {"TFrmAtivosFundosFIE", TFamiliaBens::Fundos, "0", "N", AtivosFIE, "cnpjFundo"},
    // The code of an exclusive fund's line is its window's (TMembroTitulos::Operacao).
    {"TfrmFundosExclusivos", TFamiliaBens::Exclusivos, "A", nullptr, Vinculados, nullptr},
    {"TFrmComposicaoFundos", TFamiliaBens::Exclusivos, "G", nullptr, Vinculados, nullptr},
}};

// The open masters by interface and class.
QHash<QString, TMestreAberto *> &MestresAbertos()
{
    // Created on first use, so it exists before the first master registers. It holds plain
    // pointers and owns none of the windows.
    static QHash<QString, TMestreAberto *> abertos;
    return abertos;
}

// Upper case makes the lookup ignore case. The interface prefix lets one window register under
// several interfaces, and the cast in TMestreDerivativos::Aberto relies on it: a key starting with
// "derivativos/" must be entered by that type alone.
QString ChaveMestre(const char *especie, const QString &mestre)
{
    return QLatin1String(especie) + QLatin1Char('/') + mestre.toUpper();
}

} // namespace detalhebens_detail

std::span<const TMembroBens> MembrosBens()
{
    return detalhebens_detail::Membros;
}

// A class without a row throws EVek, so callers need not test the result.
const TMembroBens &MembroBens(const QString &mestre)
{
    for (const TMembroBens &m : MembrosBens())
        if (mestre.compare(QLatin1String(m.Mestre), Qt::CaseInsensitive) == 0)
            return m;
    throw EVek(QStringLiteral("Janela de bens desconhecida: %1.").arg(mestre));
}

double AvaliacaoBens(double quantidade, double valorUnitario)
{
    // Stops the build where long double lacks a 64-bit mantissa, since the cents could then round
    // differently.
    static_assert(LDBL_MANT_DIG == 64, "the valuation takes the cents in 80-bit extended precision");
    // The product is rounded to a double first and widened afterwards; multiplying in long double
    // would change some results at the half cent.
    const double produto = quantidade * valorUnitario;
    // 0.5 times 0.25 is 0.125, or 12.5 cents, which rounds to the even 12 and gives 0.12; 1.5
    // times 0.25 is 37.5 cents and gives 0.38.
    const long double centavos = static_cast<long double>(produto) * 100.0L;
    // nearbyintl rounds in the default mode: to nearest, ties to even.
    return static_cast<double>(std::nearbyintl(centavos) / 100.0L);
}

// Works on the decimal digits instead of the binary product, so half cents are judged as typed.
// For 1 times 1.015 the decimals tie and round to 1.02, while the double lies just under 1.015 and
// AvaliacaoBens gives 1.01. Text and value can thus differ by a cent.
QString TextoAvaliacao(double quantidade, double valorUnitario)
{
    // The digits each number was typed with: the shortest that give its double back.
    auto digitado = [](double v, vek::text::Decimal *d) {
        // Infinity and NaN have no digits to parse and go to the fallback. The 'f' format avoids
        // exponents, and the explicit '.' matches what QString::number writes.
        return std::isfinite(v)
            && vek::text::Decimal::parse(QString::number(v, 'f', QLocale::FloatingPointShortest).toLatin1(), d, '.');
    };
    vek::text::Decimal q, p;
    if (digitado(quantidade, &q) && digitado(valorUnitario, &p)) {
        try {
            return TKERVOFloatEdit::Formata((q * p).roundedHalfEven(2), 2);
        } catch (const vek::Exception &) {
            // Beyond what decimals hold: as the double has it.
        }
    }
    return TKERVOFloatEdit::Formata(AvaliacaoBens(quantidade, valorUnitario), 2);
}

// The digit check receives both the text and the number, but the value returned is the binary one
// from AvaliacaoBens.
double AvaliacaoNoCampo(double quantidade, double valorUnitario)
{
    const double v = AvaliacaoBens(quantidade, valorUnitario);
    vek::data::checkIntegerDigits(TextoAvaliacao(quantidade, valorUnitario), v, DigitosValorMoeda);
    return v;
}

// The family and month choose just the group filter; the indicator is written into the text, so
// the query has no parameters to bind.
QString SqlGruposTitulos(TFamiliaBens familia, QDate mes, const char *indicador)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT G.grpCodigo, G.grpNome, G.grpMesAnoFim FROM Grupos G, GruposBens GB, TiposBens B "
        "WHERE G.grpCodigo = GB.grpCodigo AND GB.bemCodigo = B.bemCodigo AND (B.bemIndicador = '%1') ")
                      .arg(QLatin1String(indicador));
    // The bounds are compared as text and are themselves excluded: '2' and '3' pass, '1' and '4'
    // do not.
    if (GrupoEscolhivel(familia, mes))
        sql += QStringLiteral("AND (G.grpCodigo < '4') AND (G.grpCodigo > '1') ");
    else
        sql += QStringLiteral("AND (G.grpCodigo = '0') ");
    return sql + QStringLiteral("ORDER BY G.grpCodigo");
}

// Having a group is wider than choosing one: Livres has a group here, but GrupoEscolhivel refuses
// it in any month.
bool TemGrupo(TFamiliaBens familia)
{
    return familia == TFamiliaBens::Vinculados || familia == TFamiliaBens::Livres;
}

// The comparison is strict, so the month equal to InicioGrupoUnico already has no choice.
bool GrupoEscolhivel(TFamiliaBens familia, QDate mes)
{
    return familia == TFamiliaBens::Vinculados && mes < InicioGrupoUnico;
}

// With porGrupo the join and the :Grupo condition are added together, and the caller has to bind
// :Grupo as well as :MesAnoReferencia. DISTINCT keeps a type from repeating when the join finds it
// more than once.
QString SqlTiposBensMes(const char *visao, bool porGrupo)
{
    QString sql = QStringLiteral("SELECT DISTINCT B.bemCodigo, B.bemNome, B.bemFundo FROM %1 B").arg(QLatin1String(visao));
    if (porGrupo)
        sql += QStringLiteral(" INNER JOIN GruposBens GB ON GB.bemCodigo = B.bemCodigo");
    sql += QStringLiteral(" WHERE ")
           + CondicaoVigente(TCatalogoVigencia::TiposBens, QStringLiteral("B"), QStringLiteral(":MesAnoReferencia"));
    if (porGrupo)
        sql += QStringLiteral(" AND GB.grpCodigo = :Grupo");
    return sql + QStringLiteral(" ORDER BY B.bemCodigo");
}

// Id 4 is left out in both cases and id 1 stays only with comLivre. Just that variant fixes the
// order of the rows.
QString SqlTiposNegociacao(bool comLivre)
{
    if (comLivre)
        return QStringLiteral("SELECT TpnID, TpnDescricao FROM TipoNegociacao WHERE TpnID <> 4 ORDER BY TpnID");
    return QStringLiteral("SELECT TpnID, TpnDescricao FROM TipoNegociacao WHERE TpnID <> 1 AND TpnID <> 4");
}

QString SqlTiposMarcacao()
{
    return QStringLiteral("SELECT TpmID, TpmDescricao FROM TipoMarcacao WHERE TpmID <> 3");
}

// False has two meanings: a closed list is left alone, while an open one now stands on its first
// row, which is not the value sought. Callers must not read the current row as a match without
// testing the result.
bool PosicionaLista(vek::data::DataSet &lista, const QString &chave, const QVariant &valor)
{
    if (!lista.isActive())
        return false;
    if (!vek::sql::isNull(valor) && lista.locate(chave, valor))
        return true;
    lista.first();
    return false;
}

// A missing, closed or empty list and an unknown column all give Null, so callers can pass a
// master's list without testing it.
QVariant ValorAtualLista(const vek::data::DataSet *lista, const char *campo)
{
    if (!lista || !lista->isActive() || lista->isEmpty())
        return {};
    const vek::data::Field *f = lista->findField(QLatin1String(campo));
    return f ? f->value() : QVariant();
}

// A Null negotiation type leaves the marking open; it closes just for NegociacaoLivre.
bool MarcacaoAberta(const QVariant &negociacao)
{
    return vek::sql::isNull(negociacao) || negociacao.toInt() != NegociacaoLivre;
}

// Replaces Null alone; a stored 0 is kept as it is, though TipoInformado reads it as not informed.
std::pair<QVariant, QVariant> TiposAoGravar(const QVariant &negociacao, const QVariant &marcacao)
{
    return {vek::sql::isNull(negociacao) ? QVariant(NegociacaoNaoInformada) : negociacao,
            vek::sql::isNull(marcacao) ? QVariant(MarcacaoNaoInformada) : marcacao};
}

// Null, 0 and the given "not informed" id all count as no type, so the two text functions below
// show an empty string for them.
bool TipoInformado(const QVariant &tipo, int naoInformado)
{
    return !vek::sql::isNull(tipo) && tipo.toInt() != 0 && tipo.toInt() != naoInformado;
}

QString TextoNegociacao(const QVariant &tpnID, const QVariant &descricao)
{
    return TipoInformado(tpnID, NegociacaoNaoInformada) ? vek::sql::toText(descricao) : QString();
}

QString TextoMarcacao(const QVariant &tpmID, const QVariant &descricao)
{
    return TipoInformado(tpmID, MarcacaoNaoInformada) ? vek::sql::toText(descricao) : QString();
}

// A Null first date is never later, and a Null second date counts as earlier than any date. Equal
// dates are not later.
bool DataPosterior(const QVariant &a, const QVariant &b)
{
    if (vek::sql::isNull(a))
        return false;
    if (vek::sql::isNull(b))
        return true;
    return a.toDate() > b.toDate();
}

// Without an issue date both date tests pass. With one, a missing acquisition or maturity date
// fails like an earlier one, through DataPosterior's treatment of Null; an acquisition on the
// issue day itself is accepted.
TFalhaLinha ValidaTitulo(const QVariant &emissao, const QVariant &aquisicao, const QVariant &vencimento,
                         const QString &quantidade, bool fundo)
{
    if (DataPosterior(emissao, aquisicao))
        return {QStringLiteral("txtDataCompraTitulos"),
                QStringLiteral("A data de aquisição do título não pode ser anterior à data de emissão")};
    if (DataPosterior(emissao, vencimento))
        return {QStringLiteral("txtDataVencimentoTitulos"),
                QStringLiteral("A data de vencimento do título não pode ser anterior à data de emissão")};
    if (quantidade.trimmed().isEmpty())
        return {QStringLiteral("txtQtdTitulos"), fundo ? QStringLiteral("Entre com a quantidade de quotas")
                                                       : QStringLiteral("Entre com a quantidade de títulos")};
    return {};
}

TQuantidadeBens QuantidadeBens(bool fundo)
{
    if (fundo)
        return {9, QStringLiteral("Quantidade de Quotas:")};
    return {2, QStringLiteral("Quantidade de Títulos:")};
}

std::vector<std::pair<QString, QVariant>> ValoresLinhaNova(const TMembroBens &membro, const QString &grupo,
                                                           const QString &empresa, QDate mes,
                                                           const TFundoEscolhido &fundo)
{
    // The given group is used just for the Vinculados family; every other family stores "0",
    // whatever the caller passes.
    std::vector<std::pair<QString, QVariant>> v{
        {QStringLiteral("tpnID"), NegociacaoLivre},
        {QStringLiteral("entCodigo"), empresa},
        {QStringLiteral("mrfMesAno"), mes},
        {QStringLiteral("bmvOperacaoVinculada"), QString::fromLatin1(membro.Operacao)},
        {QStringLiteral("bmvSituPlano"), QString::fromLatin1(membro.Situacao)},
        {QStringLiteral("grpCodigo"), membro.Familia == TFamiliaBens::Vinculados ? grupo : QStringLiteral("0")},
    };
    if (membro.Familia == TFamiliaBens::Totais)
        v.emplace_back(QStringLiteral("bmvValorCompra"), 0.0);
    v.emplace_back(QStringLiteral("bmvValorUnitario"), 0.0);
    if (membro.Familia == TFamiliaBens::Fundos) {
        v.emplace_back(QStringLiteral("entCodigoFundo"), empresa);
        v.emplace_back(QStringLiteral("funCGC"), fundo.Fundo);
        // The second fund is written only when there is one, whereas funCGC above is written even
        // when Null.
        if (!vek::sql::isNull(fundo.FundoFIQE))
            v.emplace_back(QStringLiteral("cnpjfiqe"), fundo.FundoFIQE);
    }
    return v;
}

// Unlike ValoresDerivativoNovo, this leaves out the asset type and lists the fund column even when
// the fund is Null.
std::vector<std::pair<QString, QVariant>> ValoresAtivoFundoNovo(const char *operacao, const QString &empresa, QDate mes,
                                                                const QVariant &fundo)
{
    return {{QStringLiteral("entCodigo"), empresa},
            {QStringLiteral("mrfMesAno"), mes},
            {QStringLiteral("bmvOperacaoVinculada"), QString::fromLatin1(operacao)},
            {QStringLiteral("bmvCGCFundo"), fundo}};
}

TFundoEscolhido FundoDoMestre(const TMembroBens &membro)
{
    // Members without a fund column skip the lookup; they and members whose master is closed get
    // an empty choice. The column differs by row: "funcgc" for most funds, "cnpjFundo" for the FIE
    // one.
    TMestreFundosBens *mestre = membro.CampoFundo ? TMestreFundosBens::Aberto(QLatin1String(membro.Mestre)) : nullptr;
    if (!mestre)
        return {};
    return {ValorAtualLista(mestre->ListaFundos(), membro.CampoFundo),
            ValorAtualLista(mestre->ListaFundosFIQE(), "cnpjfundo")};
}

// An open fund master does the numbering itself, and its answer is returned as it stands.
// Otherwise the number comes from the member's table and is passed on to an open line master.
int ProximoBmvIDMembro(const TMembroBens &membro, const QString &empresa, QDate mes, bool acoes)
{
    if (TMestreFundosBens *mestre = TMestreFundosBens::Aberto(QLatin1String(membro.Mestre)))
        return acoes ? mestre->ProximoBmvIDAcoes(empresa) : mestre->ProximoBmvID(empresa, mes);
    return DeixaUltimoBmvIDMembro(membro, ProximoBmvIDLinha(*ConexaoBase, empresa, MesAnoAtual, acoes, membro.Tabela));
}

int GravaLinhaMembro(vek::data::DataSet &linha, const TMembroBens &membro, bool acoes)
{
    // The number is supplied as a function, so it is read when GravaLinhaNumerada asks for it and
    // not before the call.
    return GravaLinhaNumerada(
        linha, [&membro, acoes] { return ProximoBmvIDMembro(membro, EmpresaAtual, MesAnoAtual, acoes); });
}

// Returns the number unchanged so that it can wrap a numbering call; with no line master open it
// does nothing else.
int DeixaUltimoBmvIDMembro(const TMembroBens &membro, int numero)
{
    if (TMestreLinhasBens *mestre = TMestreLinhasBens::Aberto(QLatin1String(membro.Mestre)))
        mestre->DeixaUltimoBmvID(numero);
    return numero;
}

TMestreAberto::TMestreAberto(const char *especie, const QString &mestre)
    : chave_(detalhebens_detail::ChaveMestre(especie, mestre)), mestre_(mestre.toUpper())
{
    // A second master with the same key replaces the first, and lookups then find the newer one.
    detalhebens_detail::MestresAbertos().insert(chave_, this);
}

TMestreAberto::~TMestreAberto()
{
    auto &abertos = detalhebens_detail::MestresAbertos();
    // An older window may close after a newer one took its key; without this test it would remove
    // the newer window's entry.
    if (abertos.value(chave_) == this)
        abertos.remove(chave_);
}

TMestreAberto *TMestreAberto::Procura(const char *especie, const QString &mestre)
{
    // An absent key gives a null pointer, which callers test to see whether the master is open.
    return detalhebens_detail::MestresAbertos().value(detalhebens_detail::ChaveMestre(especie, mestre));
}

// The table comes from the master's own row, so a fund master whose class has no row there makes
// MembroBens throw.
int TMestreFundosBens::ProximoBmvIDAcoes(const QString &empresa)
{
    return ProximoBmvIDLinha(*ConexaoBase, empresa, MesAnoAtual, true, MembroBens(ClasseMestre()).Tabela);
}
