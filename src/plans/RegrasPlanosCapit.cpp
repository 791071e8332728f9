/*
 * Supplies the statements, save checks and delete rules of the capitalisation plans, which share
 * the Planos table with other kinds and are told apart by tpCodigo. A plan's periods and indices
 * are edited in datasets and written back as a whole by GravaLinhasPlano, which replaces the
 * stored rows. Nothing here opens a transaction or touches the Planos row itself, so the caller
 * has to group the steps of a save or a delete. In a delete, VerificaExclusaoPlanoCapit must run
 * before ApagaDependenciasPlanoCapit, because the latter empties tables the guard looks at.
 */
#include "plans/RegrasPlanosCapit.h"

#include "frame/Global.h"
#include "plans/RegrasPlanos.h"
#include "plans/Vinculos.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

namespace regrasplanoscapit_detail {

// Order matters: when several tables name the plan, the message of the first one listed is shown.
constexpr TVinculo VinculosPlano[] = {
    {"MovimentoTitulos", "Este plano não pode ser excluído pois existem registros vinculados no quadro de Movimento dos "
                         "Títulos de Capitalização"},
    {"Periodo", "Este plano não pode ser excluído pois existem registros vinculados de Período de Comercialização"},
    {"PlanoIndices", "Este plano não pode ser excluído pois existem registros vinculados de Índices e Cotas"},
    {"TrimResgatesTitulos", "Este plano não pode ser excluído pois existem registros vinculados no Questionário "
                            "Trimestral"},
};

// PlanoIndices and TrimResgatesTitulos are not cleared here; the guard is what stops a plan with
// rows there. ValoresProvTit is the reverse case: the guard does not ask about it, and its rows go
// with the plan.
constexpr const char *Dependentes[] = {"Periodo", "MovimentoTitulos", "ValoresProvTit"};

} // namespace regrasplanoscapit_detail

bool VigenciaPlanosCapitalizacao(QDate mes)
{
    // January 2002 is already inside, December 2001 is not, and an invalid date gives false.
    return mes.isValid() && mes >= QDate(2002, 1, 1);
}

QString SqlCadPlanosCapit()
{
    return QStringLiteral("SELECT entCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo, plnCodigo, tpCodigo, "
                          "plnSituPlano, plnAtivo, trgCodigo, plnFormaPagamento, tpmdID FROM Planos "
                          "WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo ORDER BY plnNumProc");
}

QString SqlPeriodosPlano()
{
    // A dataset opened on this statement takes its fields from these columns, and GravaLinhasPlano
    // builds its INSERT from the data fields, so a column added here must exist in Periodo.
    return QStringLiteral("SELECT ENTCODIGO, PLNCODIGO, PERINICIOCOMERCIALIZACAO, PERCANCELAMENTO FROM Periodo "
                          "WHERE ENTCODIGO = :ENTCODIGO AND PLNCODIGO = :PLNCODIGO ORDER BY PERINICIOCOMERCIALIZACAO");
}

QString SqlIndicesPlano()
{
    // PLIMESINI has to stay in the selection, since MesesCotaDe looks it up by name.
    return QStringLiteral("SELECT ENTCODIGO, PLNCODIGO, PLIMESINI, PLIMESFIM, TPLICODIGOINDICE, PLITAXA, PLICOTA, "
                          "TPLICODINDREAJ_PSR, PLITAXAMENSAL_PSR, PLICOTASORTEIO, PLIPERCINDICE FROM PlanoIndices "
                          "WHERE ENTCODIGO = :ENTCODIGO AND PLNCODIGO = :PLNCODIGO ORDER BY PLIMESINI");
}

QString SqlTiposPlanoIndices()
{
    return QStringLiteral("SELECT TPLICODIGOINDICE, TPLISIGLA, TPLIDESCRICAO FROM TiposPlanoIndices ORDER BY TPLIDESCRICAO");
}

QStringList ItensFormaPagamento()
{
    // The positions are fixed by ItemFormaPagamento, which returns 0 for "PU" and 1 for "PM";
    // reorder both together.
    return {QStringLiteral("PU - Pagamento único"), QStringLiteral("PM - Pagamento mensal")};
}

int ItemFormaPagamento(const QString &forma)
{
    // The match is exact, so "pu", a blank or the full item text all end in -1.
    if (forma == QLatin1String("PU"))
        return 0;
    if (forma == QLatin1String("PM"))
        return 1;
    return -1;
}

TFalhaPlano VerificaPlanoCapit(const QString &numProc, const QString &nomePlano)
{
    // Trimming serves the test only: a process number of spaces is refused, but the caller's text
    // is not changed.
    if (numProc.trimmed().isEmpty())
        return {QStringLiteral("plnNumProc"), QStringLiteral("É obrigatório o preenchimento do campo \"Processo\"")};
    if (nomePlano.trimmed().isEmpty())
        return {QStringLiteral("plnNomePlano"), QStringLiteral("É obrigatório o preenchimento do campo \"Nome do Plano\"")};
    return {};
}

bool PlanoCapitDuplicado(vek::sql::Connection &conexao, const QString &empresa, const QString &numProc,
                         const QString &nomePlano, const QString &nomeFantasia)
{
    // IFNULL turns a stored null into '', so that it equals an empty parameter. NOCASE in SQLite
    // folds ASCII letters only, so "Á" and "á" still differ. Unlike PlanoDuplicado there is no
    // plan to leave out: a stored plan matches its own values.
    const QVariant n = conexao.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo "
                       "AND IFNULL(plnNumProc, '') = :plnNumProc COLLATE NOCASE "
                       "AND IFNULL(plnNomePlano, '') = :plnNomePlano COLLATE NOCASE "
                       "AND IFNULL(plnNomeFantasia, '') = :plnNomeFantasia COLLATE NOCASE"),
        {{QStringLiteral("entCodigo"), empresa},
         {QStringLiteral("tpCodigo"), TipoPlanoCapitalizacao},
         {QStringLiteral("plnNumProc"), numProc},
         {QStringLiteral("plnNomePlano"), nomePlano},
         {QStringLiteral("plnNomeFantasia"), nomeFantasia}});
    return n.toInt() > 0;
}

QString MesCota(const QVariant &mes)
{
    // Going through an integer gives equal months the same text, however the variant holds them.
    return QLatin1Char('"') + QString::number(vek::sql::toInt(mes)) + QLatin1Char('"');
}

QStringList MesesCotaDe(const vek::data::DataSet &indices, int linhaIgnorada)
{
    QStringList meses;
    if (!indices.isActive())
        return meses;
    const vek::data::Field &inicio = indices.fieldByName(QStringLiteral("PLIMESINI"));
    // Two rows with the same start month give two entries, so the caller can still see the
    // repetition. The default of -1 equals no row index and skips nothing.
    for (int i = 0; i < indices.recordCount(); ++i)
        if (i != linhaIgnorada)
            meses << MesCota(indices.rowValue(i, inicio));
    return meses;
}

void GravaLinhasPlano(vek::sql::Connection &conexao, const QString &tabela, const QString &empresa, int plano,
                      const vek::data::DataSet &linhas)
{
    const vek::sql::Params chave{{QStringLiteral("ENTCODIGO"), empresa}, {QStringLiteral("PLNCODIGO"), plano}};
    // Runs even when the dataset is closed or empty, in which case the plan ends up with no rows
    // in the table.
    conexao.execute(QStringLiteral("DELETE FROM %1 WHERE ENTCODIGO = :ENTCODIGO AND PLNCODIGO = :PLNCODIGO").arg(tabela),
                    chave);
    if (!linhas.isActive())
        return;
    QList<vek::data::Field *> campos;
    QStringList colunas, parametros;
    for (vek::data::Field *f : linhas.fields()) {
        // Fields that are not data fields have no column in the table and would break the INSERT.
        if (!f->isDataField())
            continue;
        campos << f;
        colunas << f->fieldName();
        parametros << QLatin1Char(':') + f->fieldName();
    }
    // Built once and executed per row; each pass binds every parameter again, so no value carries
    // over from the previous row.
    vek::sql::Query insercao(conexao, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(tabela, colunas.join(QStringLiteral(", ")),
                                               parametros.join(QStringLiteral(", "))));
    for (int i = 0; i < linhas.recordCount(); ++i) {
        for (vek::data::Field *f : campos) {
            QVariant valor = linhas.rowValue(i, *f);
            // The keys come from the arguments, not from the row, so rows entered before the plan
            // had its code are stored under the right one. Case is ignored because field names may
            // be spelled entCodigo or ENTCODIGO.
            if (f->fieldName().compare(QLatin1String("ENTCODIGO"), Qt::CaseInsensitive) == 0)
                valor = empresa;
            else if (f->fieldName().compare(QLatin1String("PLNCODIGO"), Qt::CaseInsensitive) == 0)
                valor = plano;
            insercao.bind(f->fieldName(), valor, f->dataType());
        }
        insercao.exec();
    }
}

void VerificaExclusaoPlanoCapit(vek::sql::Connection &conexao, const QString &empresa, int plano)
{
    // An empty message means that no table names the plan.
    const QString mensagem = PrimeiroVinculo(conexao, regrasplanoscapit_detail::VinculosPlano, "plnCodigo", empresa, plano);
    if (!mensagem.isEmpty())
        throw EVekError(mensagem);
}

void ApagaDependenciasPlanoCapit(vek::sql::Connection &conexao, const QString &empresa, int plano)
{
    // The deletes run one by one without a transaction of their own; the caller's must enclose
    // them.
    for (const char *tabela : regrasplanoscapit_detail::Dependentes)
        conexao.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo")
                            .arg(QLatin1String(tabela)),
                        {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("plnCodigo"), plano}});
}
