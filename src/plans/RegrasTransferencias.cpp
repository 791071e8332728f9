/*
 * Gives the two portability quadros their descriptions, SQL texts, lookups and save checks. The
 * list, delete and numbering statements take the table name from the TPortabilidade row they are
 * given, so both quadros run through the same functions, while the values travel as parameters.
 * The save checks put their conditions in a table and return the first that fails, or an empty
 * result. Apart from the two constant rows nothing is kept between calls.
 */
#include "plans/RegrasTransferencias.h"

#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"

namespace regrastransferencias_detail {

// Null, empty and blanks-only all count as not filled in. The QString fields of the external
// transfer come through here too, by Qt's implicit conversion to QVariant.
bool Vazio(const QVariant &v)
{
    return vek::sql::isNull(v) || vek::sql::toText(v).trimmed().isEmpty();
}

// One line of a check table: Falha is true when the check has failed, and Campo names the control
// the failure belongs to. Mensagem is read as UTF-8 because it carries accents, Campo as Latin-1.
struct TVerificacao {
    bool Falha;
    const char *Campo;
    const char *Mensagem;
};

// The first check that fails, in the order given.
TFalhaPlano Primeira(std::initializer_list<TVerificacao> verificacoes)
{
    // The table order is the priority of the messages. All conditions are already evaluated when
    // the loop starts, so each must be computable even when an earlier one fails.
    for (const TVerificacao &v : verificacoes)
        if (v.Falha)
            return {QString::fromLatin1(v.Campo), QString::fromUtf8(v.Mensagem)};
    return {};
}

} // namespace regrastransferencias_detail

const TPortabilidade &PortabilidadeInterna()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The name of each calculated text repeats the Campo of a grid column above it; rename both
    // together.
    static const TPortabilidade p{
        "Transferencias",
        "Transferencias",
        51,
        "",
        "Quadro 44A - Portabilidades Internas",
        "É necessário cadastrar um plano PGBL/PAGP/PRGP/VGBL/VAGP/VRGP/VRSA/PRSA/PRI ou um plano/benefício antes de "
        "registrar uma transferência.",
        {{"TipoPlanoDestinoSTR", "Tipo Plano (Destino)", 150},
         {"ProcessoDestinoSTR", "Processo (Destino)", 280},
         {"TipoPlanoOrigemSTR", "Tipo Plano (Origem)", 150},
         {"ProcessoOrigemSTR", "Processo (Origem)", 280},
         {"traValor", "Valor", 110},
         {"traQtd", "Nº Transferidos", 100},
         {"traCarregPost", "Carregamento", 100}},
        {{"TipoPlanoDestinoSTR", TTextoTransf::NomeTipo, "tpCodigo"},
         {"ProcessoDestinoSTR", TTextoTransf::Processo, "plnCodigo"},
         {"TipoPlanoOrigemSTR", TTextoTransf::NomeTipo, "tpCodigoOrigem"},
         {"ProcessoOrigemSTR", TTextoTransf::Processo, "plnCodigoOrigem"}}};
    return p;
}

const TPortabilidade &PortabilidadeExterna()
{
    // Only one plan belongs to the company here, so there is a single kind and process pair. The
    // other company appears as its stored code, traEntCodigo, without a calculated text.
    static const TPortabilidade p{
        "PortaExternas",
        "TransferenciasExternas",
        316,
        "316",
        "Quadro 44B - Portabilidades Externas",
        "É necessário cadastrar um plano PGBL/PAGP/PRGP/VGBL/VAGP/VRGP/VRSA/PRSA/PRI ou um plano/benefício antes de "
        "registrar uma transferência",
        {{"TipoTransferenciaSTR", "Tipo da Transferência:", 150},
         {"traValor", "Valor Transferido:", 120},
         {"traQtd", "Nº de Transferidos:", 130},
         {"TipoPlanoSTR", "Tipo Plano:", 150},
         {"traEntCodigo", "Entidade de Transf.:", 130},
         {"traCarregPost", "Carregamento:", 100},
         {"ProcessoSTR", "Processo:", 280}},
        {{"TipoTransferenciaSTR", TTextoTransf::Direcao, "traTipoTransf"},
         {"TipoPlanoSTR", TTextoTransf::NomeTipo, "tpCodigo"},
         {"ProcessoSTR", TTextoTransf::Processo, "plnCodigo"}}};
    return p;
}

QString SqlListaTransferencias(const TPortabilidade &p)
{
    // A table name cannot be a bound parameter, so it is inserted into the text; it comes from the
    // literals of the constant rows, not from input.
    return QStringLiteral("SELECT TR.* FROM %1 TR WHERE TR.entCodigo = :entCodigo AND TR.mrfMesAno = :mrfMesAno "
                          "ORDER BY TR.traSeq")
        .arg(QLatin1String(p.Tabela));
}

QString SqlExclusaoTransferencia(const TPortabilidade &p)
{
    // Numbers restart for each company and month, so all three conditions are needed: without
    // mrfMesAno the same number would also be deleted in the other months.
    return QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND traSeq = :traSeq AND mrfMesAno = :mrfMesAno")
        .arg(QLatin1String(p.Tabela));
}

QString SqlTiposPlanosEmpresa()
{
    // DISTINCT gives one row per kind however many plans share it. The inner join leaves out a
    // kind that has no row in TiposPlanos.
    return QStringLiteral("SELECT DISTINCT P.tpCodigo AS TPCODIGO, T.tpNome AS TPNOME FROM Planos P "
                          "INNER JOIN TiposPlanos T ON T.tpCodigo = P.tpCodigo "
                          "WHERE P.entCodigo = :entCodigo ORDER BY T.tpNome");
}

QString SqlPlanosDoTipo()
{
    // Every plan of the kind, also one without plan/benefit type or regime.
    return QStringLiteral("SELECT P.entCodigo, P.plnCodigo, P.plnNumProc, B.tpbDescricao, R.trgDescricao FROM Planos P "
                          "LEFT JOIN TiposPlanosBeneficios B ON B.tpbSeq = P.tpbSeq "
                          "LEFT JOIN TiposRegimes R ON R.trgCodigo = P.trgCodigo "
                          "WHERE P.entCodigo = :entCodigo AND P.tpCodigo = :tpCodigo ORDER BY P.plnNumProc");
}

int ProximoTraSeq(vek::sql::Connection &conexao, const TPortabilidade &p, const QString &empresa, QDate mes)
{
    // MAX over no rows is null, and null plus 1 stays null, which becomes the 0 of the first
    // transfer. With 0, 1 and 2 stored the result is 3, also after 1 is deleted: gaps are not
    // filled, but deleting the last number frees it.
    const QVariant ultimo = conexao.scalar(
        QStringLiteral("SELECT MAX(traSeq) + 1 AS UltimoID FROM %1 WHERE entCodigo = :Codigo AND mrfMesAno = :Mes")
            .arg(QLatin1String(p.Tabela)),
        {{QStringLiteral("Codigo"), empresa}, {QStringLiteral("Mes"), mes}});
    return int(vek::sql::toInt(ultimo));
}

QString TipoPlanoTransf(const QVariant &tpCodigo)
{
    const int tipo = int(vek::sql::toInt(tpCodigo));
    // The conditional covers the whole test, since || binds tighter than ?:, so belonging to
    // either family is enough for "P".
    return FamiliaPGBL.Contem(tipo) || FamiliaVGBL.Contem(tipo) ? QStringLiteral("P") : QStringLiteral("O");
}

QString NomeTipoPlano(vek::sql::Connection &conexao, const QVariant &tpCodigo)
{
    return vek::sql::toText(conexao.scalar(QStringLiteral("SELECT tpNome FROM TiposPlanos WHERE tpCodigo = :tpcodigo"),
                                           {{QStringLiteral("tpcodigo"), tpCodigo}}));
}

QString ProcessoPlano(vek::sql::Connection &conexao, const QString &empresa, const QVariant &plnCodigo)
{
    // COALESCE keeps a missing part from turning the whole concatenation null: process 123 with
    // type X and no regime gives "123 - X - ".
    const QVariant texto = conexao.scalar(
        QStringLiteral("SELECT COALESCE(P.plnNumProc, '') || ' - ' || COALESCE(B.tpbDescricao, '') || ' - ' || "
                       "COALESCE(R.trgDescricao, '') FROM Planos P "
                       "LEFT JOIN TiposPlanosBeneficios B ON B.tpbSeq = P.tpbSeq "
                       "LEFT JOIN TiposRegimes R ON R.trgCodigo = P.trgCodigo "
                       "WHERE P.plnCodigo = :plnCodigo AND P.entCodigo = :entCodigo"),
        {{QStringLiteral("plnCodigo"), plnCodigo}, {QStringLiteral("entCodigo"), empresa}});
    // An invalid value means the plan was not found. The fixed text equals what the SQL builds for
    // a plan whose three parts are all missing, two separators side by side.
    return texto.isValid() ? vek::sql::toText(texto) : QStringLiteral(" -  - ");
}

QString DirecaoTransferencia(const QString &traTipoTransf)
{
    // The comparison is exact: a lowercase letter or any other code falls through to the empty
    // text.
    if (traTipoTransf == QLatin1String("R"))
        return QStringLiteral("Aceitação");
    if (traTipoTransf == QLatin1String("D"))
        return QStringLiteral("Cessão");
    return {};
}

int PlanosParaTransferencia(vek::sql::Connection &conexao, const QString &empresa)
{
    // Counts plans, not kinds: two plans of kind 4 count as 2. The order of the codes in the IN
    // list has no effect.
    return int(vek::sql::toInt(conexao.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Planos WHERE tpCodigo IN (4, 1, 5, 6, 7, 8, 17, 15, 18, 16, 9) "
                       "AND entCodigo = :entCodigo"),
        {{QStringLiteral("entCodigo"), empresa}})));
}

TFalhaPlano VerificaTransferencia(const TCamposTransferencia &c)
{
    using regrastransferencias_detail::Vazio;
    // The destination must be filled before comparing, otherwise two empty sides would pass for
    // the same plan. Kind 4, plan 12 on both sides is refused; kind 4, plan 12 to kind 4, plan 13
    // is accepted.
    const bool mesmoPlano = !Vazio(c.TipoDestino) && !Vazio(c.PlanoDestino)
        && vek::sql::toInt(c.TipoDestino) == vek::sql::toInt(c.TipoOrigem)
        && vek::sql::toInt(c.PlanoDestino) == vek::sql::toInt(c.PlanoOrigem);
    // The same-plan check stands last, so it is reported only once every field is filled. It
    // points at the origin's process combo.
    return regrastransferencias_detail::Primeira({
        {Vazio(c.TipoDestino), "cmbTiposPlanosDestino", "O campo Tipo de Plano Destino deve ser preenchido."},
        {Vazio(c.PlanoDestino), "cmbProcPlanBen", "O campo Processo de Plano Destino deve ser preenchido."},
        {Vazio(c.TipoOrigem), "cmbTiposPlanosOrigem", "O campo Tipo de Plano Origem deve ser preenchido."},
        {Vazio(c.PlanoOrigem), "cmbProcPlanBenOrigem", "O campo Processo de Plano Origem deve ser preenchido."},
        {Vazio(c.Valor), "traValor", "O campo Valor Transferido deve ser preenchido."},
        {Vazio(c.Qtd), "traQtd", "O campo Nº de Transferidos deve ser preenchido."},
        {Vazio(c.Carregamento), "traCarregPost", "O campo Carregamento deve ser preenchido."},
        {mesmoPlano, "cmbProcPlanBenOrigem", "Os campos Tipo e Processo de destino não podem ser iguais aos de origem."},
    });
}

TFalhaPlano VerificaPortaExterna(const TCamposPortaExterna &c)
{
    using regrastransferencias_detail::Vazio;
    // An empty company code fails both of its checks, and the order makes the "must be filled"
    // message win. The length is taken without surrounding blanks: "123" fails with 3, "12345"
    // passes.
    return regrastransferencias_detail::Primeira({
        {Vazio(c.Direcao), "pnlTipo", "O campo Tipo da Portabilidade deve ser preenchido."},
        {Vazio(c.CodEmpresa), "mskCodEmpresa", "O campo Cód. da Empresa deve ser preenchido."},
        {c.CodEmpresa.trimmed().size() < 5, "mskCodEmpresa", "O Código da Empresa deve ter 5 dígitos."},
        {Vazio(c.Tipo), "cmbTiposPlanos", "O campo Tipo de Plano deve ser preenchido."},
        {Vazio(c.Plano), "cmbProcPlanBen", "O campo Processo do Plano deve ser preenchido."},
        {Vazio(c.Valor), "traValor", "O campo Valor Transferido deve ser preenchido."},
        {Vazio(c.Qtd), "traQtd", "O campo Nº de Transferidos deve ser preenchido."},
        {Vazio(c.Carregamento), "traCarregPost", "O campo Carregamento deve ser preenchido."},
    });
}

TRotulosPortaExterna RotulosPortaExterna(const QString &traTipoTransf, bool novoSemDirecao)
{
    if (traTipoTransf == QLatin1String("R"))
        return {QStringLiteral("Plano Destino"), QStringLiteral("Cód. da Empresa de Origem:")};
    // The flag matters only while the direction is empty. Once "D" is chosen on a new record, the
    // last pair applies as it does for a stored one.
    if (novoSemDirecao && vek::sql::toText(traTipoTransf).isEmpty())
        return {QStringLiteral("Plano Origem"), QStringLiteral("Cód. da Empresa de Origem:")};
    return {QStringLiteral("Plano Origem"), QStringLiteral("Cód. da Empresa de Destino:")};
}
