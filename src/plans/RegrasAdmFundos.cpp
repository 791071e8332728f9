/*
 * Decides which funds the administrator window offers, checks an administrator record before it is
 * posted and keeps the window's state. The fund list starts from an operations mask and a month,
 * which become six plan-kind codes bound into one query. The record checks read the dataset row,
 * look in PGBLAdmin for a repeated date and return the first failure with the field to focus.
 * TEstadosAdm does no database work: a transition stores the new state and returns the action that
 * the caller has to carry out on its dataset.
 */
#include "plans/RegrasAdmFundos.h"

#include "frame/Global.h"
#include "plans/Fundos.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Values.h"

// Slots 0 to 2 depend on flag 2 and slots 3 to 5 on flag 8; the date test comes after both and can
// only clear more. With operacoes 10 and a month from 03/2002 on, all of 4 to 9 stay; with
// operacoes 2 and 02/2002 the result is {4, 0, 0, 0, 0, 0}; with operacoes 8 and 02/2002 it is all
// zeros.
std::array<int, 6> TiposFundosAdm(quint8 operacoes, QDate mes)
{
    std::array<int, 6> t{4, 5, 6, 7, 8, 9};
    if (!(operacoes & 8))
        t[3] = t[4] = t[5] = 0;
    if (!(operacoes & 2))
        t[0] = t[1] = t[2] = 0;
    if (mes < QDate(2002, 3, 1))
        t[1] = t[2] = t[3] = t[4] = t[5] = 0;
    return t;
}

// DISTINCT keeps a fund shared by several plans from being listed once for each of them.
const char *const SqlFundosAdm =
    "SELECT DISTINCT F.funCGC FROM Fundos F, PLANOSCNPJ PC, Planos P "
    "WHERE F.entCodigo = :entCodigo AND PC.entCodigo = F.entCodigo AND PC.funCGC = F.funCGC "
    "AND P.entCodigo = PC.entCodigo AND P.plnCodigo = PC.plnCodigo "
    "AND P.TPCODIGO IN (:TIPOPLANOPGBL, :TIPOPLANOPAGP, :TIPOPLANOPRGP, :TIPOPLANOVGBL, :TIPOPLANOVAGP, :TIPOPLANOVRGP) "
    "ORDER BY F.funCGC";

const char *const SqlTiposPlanosAdm =
    "SELECT TPCODIGO, TPNOME FROM TIPOSPLANOS WHERE TPCODIGO IN "
    "(SELECT P.TPCODIGO FROM PLANOS P, PLANOSCNPJ PC WHERE P.PLNCODIGO = PC.PLNCODIGO "
    "AND P.ENTCODIGO = PC.ENTCODIGO AND PC.FUNCGC = :FUNCGC AND P.ENTCODIGO = :entidade) "
    "ORDER BY TPNOME";

// The order by date matters: it puts the newest administrator in the last row, the one
// TAcaoAdm::MostraUltimo asks for.
const char *const SqlPGBLAdmin =
    "SELECT * FROM PGBLAdmin WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno AND funCGC = :funCGC "
    "ORDER BY pbadDataAlteracao";

QStringList FundosAdministrados(vek::sql::Connection &conexao, const QString &empresa, quint8 operacoes, QDate mes)
{
    // Same order as the slots of TiposFundosAdm, since the loop below pairs name and code by
    // index. A kind left out is still bound, as 0, because the IN list has six fixed parameters.
    static const char *const nomes[] = {"TIPOPLANOPGBL", "TIPOPLANOPAGP", "TIPOPLANOPRGP",
                                        "TIPOPLANOVGBL", "TIPOPLANOVAGP", "TIPOPLANOVRGP"};
    vek::sql::Params p{{QStringLiteral("entCodigo"), empresa}};
    const std::array<int, 6> tipos = TiposFundosAdm(operacoes, mes);
    for (size_t i = 0; i < tipos.size(); ++i)
        p.append({QLatin1String(nomes[i]), tipos[i]});
    return LeFundos(conexao, QString::fromUtf8(SqlFundosAdm), p);
}

int FundosComPlanos(vek::sql::Connection &conexao, const QString &empresa)
{
    // Counts the rows of the join, so a fund linked to two plans adds 2; zero means that no fund
    // is linked to a plan.
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) AS Codigo FROM Fundos F, PLANOSCNPJ P "
                               "WHERE F.entCodigo = P.entCodigo AND F.funCGC = P.funCGC AND F.entCodigo = :Entidade"),
                {{QStringLiteral("Entidade"), empresa}})
        .toInt();
}

int ContaAdministradores(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QString &fundo)
{
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) FROM PGBLAdmin WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno "
                               "AND funCGC = :funCGC"),
                {{QStringLiteral("Entidade"), empresa}, {QStringLiteral("MesAno"), mes}, {QStringLiteral("funCGC"), fundo}})
        .toInt();
}

TFalhaAdm VerificaDelegacao(const TDelegacao &d)
{
    if (!d.Delegada)
        return {};
    const auto vazio = [](const QString &s) { return s.trimmed().isEmpty(); };
    if (vazio(d.CGCDelegado))
        return {QStringLiteral("pbadCGCDelegado"), QStringLiteral("Entre com o CNPJ do delegado")};
    if (vazio(d.NomeDelegado))
        return {QStringLiteral("pbadNomeDelegado"), QStringLiteral("Entre com o nome do delegado")};
    // This pair is optional but goes together: both blank passes, and one filled in asks for the
    // other.
    if (!vazio(d.CPFEstatutario) && vazio(d.NomeEstatutario))
        return {QStringLiteral("pbadNomeEstatutario"), QString::fromUtf8("Entre com o nome do estatutário")};
    if (vazio(d.CPFEstatutario) && !vazio(d.NomeEstatutario))
        return {QStringLiteral("pbadCPFEstatutario"), QString::fromUtf8("Entre com o CNPJ do estatutário")};
    return {};
}

// Writes to the record as well as checking it: when a delegation failure comes back, the blank
// texts have already been set to null.
TFalhaAdm VerificaAdministrador(vek::sql::Connection &conexao, vek::data::DataSet &registro, bool delegacao)
{
    const auto campo = [&registro](const char *nome) -> vek::data::Field & {
        return registro.fieldByName(QLatin1String(nome));
    };
    const QString fundo = campo("funCGC").asString().trimmed();
    if (fundo.isEmpty())
        return {QStringLiteral("pbadDataAlteracao"), QString::fromUtf8(MsgAdmSemFundo)};

    const QDate data = campo("pbadDataAlteracao").asDate();
    const bool nova = registro.state() == vek::data::DataSetState::Insert;
    // An edited row with its date unchanged skips the count, which would find the row itself and
    // refuse the save. With a changed date the stored row still has the old one, so a match is
    // another entry.
    if (nova || data != vek::sql::toDate(campo("pbadDataAlteracao").oldValue())) {
        const int iguais =
            conexao
                .scalar(QStringLiteral("SELECT COUNT(*) FROM PGBLAdmin WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno "
                                       "AND funCGC = :funCGC AND pbadDataAlteracao = :Data"),
                        {{QStringLiteral("Entidade"), campo("entCodigo").asString()},
                         {QStringLiteral("MesAno"), campo("mrfMesAno").asDate()},
                         {QStringLiteral("funCGC"), fundo},
                         {QStringLiteral("Data"), data}})
                .toInt();
        if (iguais > 0)
            return {QStringLiteral("pbadDataAlteracao"), QString::fromUtf8(MsgAdmDuplicado)};
    }

    // Runs even when delegacao is false, so blanks are not posted as empty strings either way.
    for (const char *nome : {"pbadCGCDelegado", "pbadNomeDelegado", "pbadCPFEstatutario", "pbadNomeEstatutario"})
        if (!campo(nome).isNull() && campo(nome).asString().trimmed().isEmpty())
            campo(nome).clear();

    return VerificaDelegacao({delegacao, campo("pbadCGCDelegado").asString(), campo("pbadNomeDelegado").asString(),
                              campo("pbadCPFEstatutario").asString(), campo("pbadNomeEstatutario").asString()});
}

// --- the states -------------------------------------------------------------------

namespace regrasadmfundos_detail {

// The pages of the two notebooks that show each state, indexed by TEstadoAdm.
struct TPaginasAdm {
    const char *Estado; // bokEstado
    const char *Admin;  // bokAdmin
};
// The assertion below compares only the number of rows, so a reordered TEstadoAdm would still
// compile and show the wrong pages.
constexpr TPaginasAdm PaginasAdm[] = {
    {"Inclusao", "Atual"},    // Atual
    {"Atual", "Inclusao"},    // Inserindo
    {"Nada", "Inclusao"},     // FundoVazio
    {"Atual", "Historico"},   // Historico
};
static_assert(std::size(PaginasAdm) == size_t(TEstadoAdm::Quantidade), "the pages of every TEstadoAdm, in its order");

} // namespace regrasadmfundos_detail

QString TEstadosAdm::PaginaEstado() const
{
    return QLatin1String(regrasadmfundos_detail::PaginasAdm[int(estado_)].Estado);
}

QString TEstadosAdm::PaginaAdmin() const
{
    return QLatin1String(regrasadmfundos_detail::PaginasAdm[int(estado_)].Admin);
}

TAcaoAdm TEstadosAdm::Carrega(bool temAdministradores)
{
    estado_ = temAdministradores ? TEstadoAdm::Atual : TEstadoAdm::FundoVazio;
    return temAdministradores ? TAcaoAdm::MostraUltimo : TAcaoAdm::NovaInclusao;
}

TAcaoAdm TEstadosAdm::NovoAdministrador()
{
    estado_ = TEstadoAdm::Inserindo;
    return TAcaoAdm::NovaInclusao;
}

TAcaoAdm TEstadosAdm::EditaHistorico()
{
    estado_ = TEstadoAdm::Historico;
    return TAcaoAdm::Edita;
}

TAcaoAdm TEstadosAdm::AdministradorAtual()
{
    estado_ = TEstadoAdm::Atual;
    return TAcaoAdm::MostraUltimo;
}

// Leaving history ignores temAdministradores and keeps the row shown. Cancelling an insertion goes
// through Carrega instead: back to the last row if the fund has administrators, otherwise straight
// into another new entry.
TAcaoAdm TEstadosAdm::Concluido(bool temAdministradores)
{
    if (estado_ == TEstadoAdm::Historico) {
        estado_ = TEstadoAdm::Atual;
        return TAcaoAdm::Nenhuma;
    }
    return Carrega(temAdministradores);
}

// While administrators remain the state is left as it was, so a delete made in Historico stays in
// Historico.
TAcaoAdm TEstadosAdm::Excluido(bool temAdministradores)
{
    if (temAdministradores)
        return TAcaoAdm::Nenhuma;
    estado_ = TEstadoAdm::FundoVazio;
    return TAcaoAdm::NovaInclusao;
}
