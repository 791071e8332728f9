/*
 * Holds the rules for checking, filling and numbering derivative lines, driven by two constant
 * tables. A detail window's class name leads to its row, whose flags decide whether a new line
 * gets its columns and number on opening or on saving, and whether an edited line is renumbered.
 * The checks report their first failure and change nothing. Numbers and funds pass through the
 * open master window, found by class name, while company and month come from globals. On a new
 * line AbreLinhaDerivativo has to run before GravaLinhaDerivativo, because saving skips what the
 * row's flags assign to opening.
 */
#include "assets/DerivativosRegras.h"

#include "assets/LinhasBens.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/sql/Values.h"

#include <QHash>
#include <array>
#include <climits>
#include <cmath>

namespace derivativosregras_detail {

// These names are also the keys under which the open masters are looked up, so a row must carry
// the name its master registers with; case does not matter.
constexpr const char *Derivativos = "TfrmDerivativos";
constexpr const char *Exclusivos = "TfrmFundosExclusivos";
constexpr const char *Composicao = "TFrmComposicaoFundos";
constexpr const char *DicaTipo76 = "Descrição do tipo de derivativo";
constexpr const char *DicaTipo78 = "Descrição do Tipo de Derivativo";
constexpr const char *DicaIndice76 = "Descrição do índice de correção do principal da operação de swap";
constexpr const char *DicaIndice78 = "Descrição do Índice de correção da Operação de Swap";

// Class, caption, quadro, master, fund routine, asset type, code, numbered on
// opening, defaults on opening, asset type rewritten on edit, numbered anew
// on edit; the principal bound and its length, whole contracts; the two hints.
constexpr std::array<TMembroFuturos, 6> Futuros{{
    {{"TFrmDerivativosOpDet", "Quadro 76 - Futuros e Swaps", 262, Derivativos, nullptr, "1188", "D", true, true, false},
     false, 0, true, DicaTipo76, DicaIndice76},
    {{"TFrmDerFundosDet", "Quadro 78 - Futuros e Swaps", 265, Exclusivos, "CNPJFundoFuturos", "1188", "F", false, false,
      true, true},
     true, 0, false, DicaTipo78, DicaIndice78},
    {{"TFrmCompFundosFuturosA", "Quadro 78A - Futuros e Swaps", 281, Composicao, "CNPJFundoFuturosA", "1189", "B", false,
      false, true, true},
     true, 15, false, DicaTipo78, DicaIndice78},
    {{"TFrmCompFundosFuturosB", "Quadro 78B - Futuros e Swaps", 286, Composicao, "CNPJFundoFuturosB", "1190", "H", false,
      false, true, true},
     true, 15, false, DicaTipo78, DicaIndice78},
    {{"TFrmCompFundosFuturosC", "Quadro 78C - Futuros e Swaps", 291, Composicao, "CNPJFundoFuturosC", "1191", "M", false,
      false, true, true},
     true, 15, false, DicaTipo78, DicaIndice78},
    {{"TFrmCompFundosFuturosD", "Quadro 78D - Futuros e Swaps", 297, Composicao, "CNPJFundoFuturosD", "1192", "Q", false,
      false, true, true},
     true, 15, false, DicaTipo78, DicaIndice78},
}};

// Class, caption, quadro, master, fund routine, asset type, code, numbered on
// opening, defaults on opening, asset type rewritten on edit, numbered anew
// on edit; the SELIC/CETIP edit.
constexpr std::array<TMembroOpcoes, 6> Opcoes{{
    {{"TFrmDerivativosSwapDet", "Quadro 77 - Opções", 263, Derivativos, nullptr, "1188", "O", true, true, true},
     "EdtCodigo"},
    {{"TFrmDerFundosSwapDet", "Quadro 79 - Opções", 266, Exclusivos, "CNPJFundoOpcoes", "1188", "E", false, false,
      false, true},
     "DBEdit2"},
    {{"TFrmCompFundosSwapA", "Quadro 79A - Opções", 282, Composicao, "CNPJFundoOpcoesA", "1189", "C", false, false,
      false, true},
     "DBEdit2"},
    {{"TFrmCompFundosSwapB", "Quadro 79B - Opções", 287, Composicao, "CNPJFundoOpcoesB", "1190", "I", false, false,
      false, true},
     "DBEdit2"},
    {{"TFrmCompFundosSwapC", "Quadro 79C - Opções", 292, Composicao, "CNPJFundoOpcoesC", "1191", "N", false, false,
      false, true},
     "DBEdit2"},
    {{"TFrmCompFundosSwapD", "Quadro 79D - Opções", 298, Composicao, "CNPJFundoOpcoesD", "1192", "R", false, false,
      false, true},
     "DBEdit2"},
}};

// Searches the rows in order, ignoring case, and throws EVek when none matches. The reference
// points into a constant table, so callers may keep it for the life of the program.
template <class M>
const M &Membro(std::span<const M> membros, const QString &classe)
{
    for (const M &m : membros)
        if (classe.compare(QLatin1String(m.Linha.Classe), Qt::CaseInsensitive) == 0)
            return m;
    throw EVek(QStringLiteral("Janela de derivativos desconhecida: %1.").arg(classe));
}

// Text made of blanks counts as empty too, which a plain Null test would let through.
bool Vazio(const QVariant &v)
{
    return vek::sql::isNull(v) || v.toString().trimmed().isEmpty();
}

// The message is read as UTF-8 because it carries accents; the control name is plain Latin-1 and
// must match the name of the control to focus.
TFalhaLinha Falha(const char *controle, const char *mensagem)
{
    return {QLatin1String(controle), QString::fromUtf8(mensagem)};
}

} // namespace derivativosregras_detail

std::span<const TMembroFuturos> MembrosFuturos()
{
    return derivativosregras_detail::Futuros;
}

std::span<const TMembroOpcoes> MembrosOpcoes()
{
    return derivativosregras_detail::Opcoes;
}

const TMembroFuturos &MembroFuturos(const QString &classe)
{
    return derivativosregras_detail::Membro(MembrosFuturos(), classe);
}

const TMembroOpcoes &MembroOpcoes(const QString &classe)
{
    return derivativosregras_detail::Membro(MembrosOpcoes(), classe);
}

// The comparison is exact: "Swap" or "SWAP " would be treated as a future. It serves the type
// being chosen on screen, while LinhaSwap goes by the stored id.
bool EhSwap(const QString &descricao)
{
    return descricao == DescricaoSwap;
}

bool LinhaSwap(const QVariant &tpdID)
{
    return !vek::sql::isNull(tpdID) && tpdID.toInt() == TipoSwap;
}

std::vector<std::pair<QString, QVariant>> ColunasTipoEscolhido(bool swap, const QVariant &indice)
{
    // A Null index is replaced by a plain empty QVariant, so the column is cleared whatever kind
    // of Null the list returned.
    if (swap)
        return {{QStringLiteral("Tid"), vek::sql::isNull(indice) ? QVariant() : indice},
                {QStringLiteral("bmvQuantidade"), QVariant()}};
    // A chosen future clears the same four columns that saving one clears, so both moments share
    // one list.
    return ColunasAoGravar(false);
}

// The argument names the kind being kept and the result lists what that kind must not hold: a swap
// loses its quantity, a future its principal, index, initial date and rate.
std::vector<std::pair<QString, QVariant>> ColunasAoGravar(bool swap)
{
    if (swap)
        return {{QStringLiteral("bmvQuantidade"), QVariant()}};
    return {{QStringLiteral("bmvPrincipal"), QVariant()},
            {QStringLiteral("Tid"), QVariant()},
            {QStringLiteral("bmvDataAquisicao"), QVariant()},
            {QStringLiteral("bmvTaxaJuros"), QVariant()}};
}

// Type and position are required of both kinds; after that a future and a swap follow separate
// paths. The order of the tests decides which message the user sees when several fields are
// missing.
TFalhaLinha ValidaOperacaoFuturo(const TOperacaoFuturo &op, const TMembroFuturos &membro)
{
    using namespace derivativosregras_detail;
    if (Vazio(op.Tipo))
        return Falha("DlCbNegociacao", "Tipo de Derivativos não pode ser nulo");
    if (Vazio(op.Posicao))
        return Falha("DbPosicao", "Posição não pode ser nula");
    // A future needs just maturity and quantity and returns here, so the swap fields below are not
    // looked at for it.
    if (!EhSwap(op.Descricao)) {
        if (vek::sql::isNull(op.Vencimento))
            return Falha("DbVencimento", "A data de Vencimento não pode ser nula");
        if (op.Quantidade.trimmed().isEmpty())
            return Falha("edtQuantidade", "A Quantidade não pode ser nula");
        return {};
    }
    if (DataPosterior(op.DataInicial, op.Vencimento))
        return Falha("DbDateAquisicao", "A data Inicial não pode ser maior que data do Vencimento");
    if (vek::sql::isNull(op.Vencimento))
        return Falha("DbVencimento", "A data de Vencimento não pode ser nula");
    // The unbound number edit shows "0,00" for no principal.
    const QString principal = op.Principal.trimmed();
    // The "0,00" test applies just to rows with an unbound edit. In the row bound to bmvPrincipal,
    // an edit reading "0,00" holds a typed value and passes.
    if (principal.isEmpty() || (!membro.PrincipalLigado && principal == QLatin1String("0,00")))
        return Falha("edtPrincipal", "O Principal da Operação não pode ser nulo");
    if (vek::sql::isNull(op.DataInicial))
        return Falha("DbDateAquisicao", "A data Inicial não pode ser nula");
    if (Vazio(op.Indice))
        return Falha("cmbIndice", "O Índice não pode ser nulo");
    if (Vazio(op.Taxa))
        return Falha("EdtTaxa", "A Taxa de Juros não pode ser nula");
    return {};
}

// The control names returned here must exist in every window of the design. The code edit is the
// one whose name varies, so it comes from the member row.
TFalhaLinha ValidaOperacaoOpcao(const TOperacaoOpcao &op, const TMembroOpcoes &membro)
{
    using namespace derivativosregras_detail;
    if (Vazio(op.Posicao))
        return Falha("DbPosicao", "Posição não pode ser nula");
    if (Vazio(op.Bolsa))
        return Falha("DbBolsa", "Bolsa não pode ser nula");
    if (op.Codigo.trimmed().isEmpty())
        return Falha(membro.NomeCodigo, "Código SELIC/CETIP não pode ser nulo");
    if (vek::sql::isNull(op.Vencimento))
        return Falha("DbVencimento", "A data de Vencimento não pode ser nula");
    if (op.Quantidade.trimmed().isEmpty())
        return Falha("DBEdit1", "A Quantidade não pode ser nula");
    return {};
}

int QuantidadeContratos(const QVariant &quantidade, const QString &texto)
{
    // A Null quantity counts as zero contracts and is accepted here; requiring one is the task of
    // ValidaOperacaoFuturo.
    const double q = vek::sql::isNull(quantidade) ? 0.0 : quantidade.toDouble();
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. 3.0 gives 3, while 2.5 is refused because truncation yields 2; NaN also fails the
    // first test, as it never equals itself.
    if (std::trunc(q) != q || q > double(INT_MAX) || q < double(INT_MIN))
        throw EVekError(QStringLiteral("\"%1\" não é um número inteiro de contratos: corrija o campo "
                                       "\"Quantidade de Contratos\".")
                            .arg(texto.trimmed()));
    return int(q);
}

std::vector<std::pair<QString, QVariant>> ValoresDerivativoNovo(const TLinhaDerivativo &linha, const QString &empresa,
                                                                QDate mes, const QVariant &fundo)
{
    std::vector<std::pair<QString, QVariant>> v{
        {QStringLiteral("entCodigo"), empresa},
        {QStringLiteral("mrfMesAno"), mes},
        {QStringLiteral("bemCodigo"), QString::fromLatin1(linha.BemCodigo)},
    };
    // The fund column is listed whenever the row names a routine, even if the fund is Null.
    // Without a routine the column is left out, so the dataset's value stays untouched.
    if (linha.RotinaCNPJ)
        v.emplace_back(QStringLiteral("bmvCGCFundo"), fundo);
    v.emplace_back(QStringLiteral("bmvOperacaoVinculada"), QString::fromLatin1(linha.Operacao));
    return v;
}

namespace derivativosregras_detail {

// Writes into the dataset's current record without posting; the fund is asked of the master at
// this moment, so the master's selection then decides it.
void EscreveLinhaNova(vek::data::DataSet &d, const TLinhaDerivativo &linha)
{
    for (const auto &[campo, valor] :
         ValoresDerivativoNovo(linha, EmpresaAtual, MesAnoAtual, FundoDerivativo(linha.Mestre, linha.RotinaCNPJ)))
        d.fieldByName(campo).setValue(valor);
}

} // namespace derivativosregras_detail

// The two rows of the TfrmDerivativos master do both steps here. The other rows do neither and
// leave them to GravaLinhaDerivativo.
void AbreLinhaDerivativo(vek::data::DataSet &d, const TLinhaDerivativo &linha)
{
    if (linha.ValoresAoMostrar)
        derivativosregras_detail::EscreveLinhaNova(d, linha);
    if (linha.NumeraAoMostrar)
        d.fieldByName(QStringLiteral("bmvID")).setValue(ProximoBmvIDDerivativo(linha.Mestre, EmpresaAtual, MesAnoAtual));
}

// Takes one of two routes by dataset state: an edited line is handled and returns within the first
// block, a new line falls through to the end. Where no renumbering applies, nothing is posted here
// and the line stays pending for the caller.
void GravaLinhaDerivativo(vek::data::DataSet &d, const TLinhaDerivativo &linha)
{
    if (d.state() != vek::data::DataSetState::Insert) {
        if (linha.BemAoEditar)
            d.fieldByName(QStringLiteral("bemCodigo")).setValue(QString::fromLatin1(linha.BemCodigo));
        vek::data::Field &numero = d.fieldByName(QStringLiteral("bmvID"));
        TMestreDerivativos *m = TMestreDerivativos::Aberto(QLatin1String(linha.Mestre));
        // The line keeps its bmvID, and the master is told that number so it can find the line
        // again.
        if (!linha.NumeraAoEditar) {
            if (m)
                m->DefineUltimoBmvID(numero.asInteger());
            return;
        }
        const QVariant antes = numero.value();
        try {
            GravaLinhaNumerada(d, [&linha] { return ProximoBmvIDDerivativo(linha.Mestre, EmpresaAtual, MesAnoAtual); });
        } catch (...) {
            // Not stored: the line and the master's list as they were.
            if (d.isEditing())
                numero.setValue(antes);
            if (m)
                m->DefineUltimoBmvID(antes.toInt());
            // The failure still reaches the caller, which must not take the line as saved.
            throw;
        }
        return;
    }
    // The columns must be in place before the numbering below, because that step also posts the
    // line.
    if (!linha.ValoresAoMostrar)
        derivativosregras_detail::EscreveLinhaNova(d, linha);
    // A line numbered on opening keeps that number and is not posted here.
    if (!linha.NumeraAoMostrar)
        GravaLinhaNumerada(d, [&linha] { return ProximoBmvIDDerivativo(linha.Mestre, EmpresaAtual, MesAnoAtual); });
}

// Reading the number has a side effect: the open master is told it at once, whether or not the
// line is stored later. Without an open master the number is simply returned.
int ProximoBmvIDDerivativo(const char *mestre, const QString &empresa, QDate mes)
{
    // Null plus 1 read as 0: the first line of an empty month is 0.
    const int numero = ProximoBmvIDLinha(*ConexaoBase, empresa, mes, true);
    if (TMestreDerivativos *m = TMestreDerivativos::Aberto(QLatin1String(mestre)))
        m->DefineUltimoBmvID(numero);
    return numero;
}

// Null can mean that the row has no routine, that its master is not open, or that the master
// itself gave no fund.
QVariant FundoDerivativo(const char *mestre, const char *rotina)
{
    if (!rotina)
        return {};
    TMestreDerivativos *m = TMestreDerivativos::Aberto(QLatin1String(mestre));
    return m ? m->CNPJFundo(QLatin1String(rotina)) : QVariant();
}

// The 'D' must stay equal to the Operacao of the first futures row, or lines saved by that window
// would drop out of its list. The inner join also leaves out lines with a Null type.
QString SqlFuturos()
{
    return QStringLiteral(
        "SELECT BV.entCodigo, BV.bemCodigo, BV.bmvOperacaoVinculada, BV.bmvCGCFundo, BV.TpdID, BV.bmvPosicao, "
        "BV.bmvQuantidade, BV.bmvPrincipal, BV.bmvDataAquisicao, BV.mrfMesAno, BV.bmvID, BV.Tid, BV.bmvTaxaJuros, "
        "BV.bmvDataVencimento, TD.TpDDescricao\n"
        "FROM BensVinculados BV INNER JOIN Tipo_Derivativos TD ON BV.TpdID = TD.TpDID\n"
        "WHERE BV.entCodigo = :entCodigo AND BV.mrfMesAno = :mrfMesAno AND BV.bmvOperacaoVinculada = 'D'");
}

// Here the 'O' pairs with the first options row, and a line without an exchange is left out by the
// join.
QString SqlOpcoes()
{
    return QStringLiteral(
        "SELECT BV.entCodigo, BV.bemCodigo, BV.bmvOperacaoVinculada, BV.bmvCGCFundo, BV.bmvPosicao, BV.bmvQuantidade, "
        "BV.mrfMesAno, BV.bmvID, BV.bmvDataVencimento, BV.TpBId, BV.bmvCodSelicCetip, TB.TpBDescricao\n"
        "FROM BensVinculados BV INNER JOIN Tipo_Bolsa_negociacao TB ON BV.TpBId = TB.TpBId\n"
        "WHERE BV.entCodigo = :entCodigo AND BV.mrfMesAno = :mrfMesAno AND BV.bmvOperacaoVinculada = 'O'");
}

QString TituloDerivativos(const QString &item, const QString &cabecalho)
{
    // For "Quadro 76 - Futuros e Swaps" the first dash is at 10, so the left part is "Quadro 76 -
    // " and the rest " Futuros e Swaps". Both keep their own blank, which gives the double spaces
    // in the title. An item without a dash drops the heading.
    const int traco = item.indexOf(QLatin1Char('-'));
    if (traco < 0)
        return QLatin1Char(' ') + item;
    // Up to the character after the dash, the heading, then the rest after the dash.
    return QLatin1Char(' ') + item.left(traco + 2) + QLatin1Char(' ') + cabecalho + QStringLiteral(" - ")
           + item.mid(traco + 1);
}
