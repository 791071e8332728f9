/*
 * Reads and changes the fund rows of a company, keyed by company and CNPJ digits. The functions
 * keep no state between calls; adding, checking and deleting first reduce the CNPJ to digits, so
 * masked and unmasked texts reach the same row. A deletion has two phases: a check that throws or
 * counts the dependent rows, so that the caller can ask the user, and then a transaction that
 * repeats the check and removes the dependents and the fund.
 */
#include "plans/Fundos.h"

#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QRegularExpression>

QString DigitosCNPJ(const QString &texto)
{
    // Built once and shared by later calls. The removal works on a copy, as it changes the string
    // it is called on.
    static const QRegularExpression naoDigitos(QStringLiteral("\\D"));
    return QString(texto).remove(naoDigitos);
}

// Reads column 0 alone and keeps the statement's order, so the SELECT has to put the CNPJ first;
// no rows give an empty list.
QStringList LeFundos(vek::sql::Connection &conexao, const QString &sql, const vek::sql::Params &parametros)
{
    vek::sql::Query q(conexao, sql);
    q.bind(parametros);
    q.exec();
    QStringList r;
    while (q.next())
        r << vek::sql::toText(q.value(0));
    return r;
}

QStringList FundosDaEmpresa(vek::sql::Connection &conexao, const QString &empresa)
{
    return LeFundos(conexao, QStringLiteral("SELECT funCGC FROM Fundos WHERE entCodigo = :entCodigo ORDER BY funCGC"),
                    {{QStringLiteral("entCodigo"), empresa}});
}

int ContaFundos(vek::sql::Connection &conexao, const QString &empresa)
{
    return conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM Fundos WHERE entCodigo = :entCodigo"),
                          {{QStringLiteral("entCodigo"), empresa}})
        .toInt();
}

bool FundoCadastrado(vek::sql::Connection &conexao, const QString &empresa, const QString &cnpj)
{
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Fundos WHERE entCodigo = :Entidade AND funCGC = :CNPJ"),
                       {{QStringLiteral("Entidade"), empresa}, {QStringLiteral("CNPJ"), DigitosCNPJ(cnpj)}})
               .toInt() > 0;
}

void IncluiFundo(vek::sql::Connection &conexao, const QString &empresa, const QString &cnpj)
{
    // The refusal comes before the insert, so a duplicate leaves the table as it was, even when it
    // is typed with another mask.
    if (FundoCadastrado(conexao, empresa, cnpj))
        throw EVekError(QString::fromUtf8(MsgFundoCadastrado));
    conexao.execute(QStringLiteral("INSERT INTO Fundos (entCodigo, funCGC) VALUES (:entCodigo, :funCGC)"),
                    {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("funCGC"), DigitosCNPJ(cnpj)}});
}

namespace fundos_detail {

// A table name cannot be a bound parameter, so it is placed in the text from the fixed lists
// below, while the values stay bound. The CNPJ must arrive as digits, as it is compared unchanged.
int ContaDoFundo(vek::sql::Connection &conexao, const char *tabela, const QString &empresa, const QString &cnpj)
{
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND funCGC = :funCGC")
                    .arg(QLatin1String(tabela)),
                {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("funCGC"), cnpj}})
        .toInt();
}

// What keeps a fund: the plans that name it.
constexpr const char *Vinculos[] = {"Planos", "PlanosCNPJ", "PlanosCNPJEFBEN", "ValoresProvMatFundo"};
// What goes with it, after the user's confirmation, in this order.
constexpr const char *Dependentes[] = {"PGBLAdmin", "BensVinculados", "PGBLRENT"};

} // namespace fundos_detail

int VerificaExclusaoFundo(vek::sql::Connection &conexao, const QString &empresa, const QString &cnpj)
{
    const QString fundo = DigitosCNPJ(cnpj);
    // One row in one of these tables is enough to refuse, before the dependents are counted.
    for (const char *tabela : fundos_detail::Vinculos)
        if (fundos_detail::ContaDoFundo(conexao, tabela, empresa, fundo) > 0)
            throw EVekError(QString::fromUtf8(MsgFundoAssociado));
    // For example, 2 administrators, no asset lines and 12 returns give 14.
    int soma = 0;
    for (const char *tabela : fundos_detail::Dependentes)
        soma += fundos_detail::ContaDoFundo(conexao, tabela, empresa, fundo);
    return soma;
}

void ExcluiFundo(vek::sql::Connection &conexao, const QString &empresa, const QString &cnpj)
{
    const QString fundo = DigitosCNPJ(cnpj);
    const vek::sql::Params chave{{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("funCGC"), fundo}};
    vek::sql::Transaction t(conexao);
    // Checked again because a plan may have taken the fund while the user was answering. The count
    // is ignored here: asking about dependents is the caller's part. A throw leaves before the
    // commit.
    VerificaExclusaoFundo(conexao, empresa, fundo);
    for (const char *tabela : fundos_detail::Dependentes)
        conexao.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND funCGC = :funCGC")
                            .arg(QLatin1String(tabela)),
                        chave);
    // The fund's own row goes last, after the rows that carry its key.
    conexao.execute(QStringLiteral("DELETE FROM Fundos WHERE entCodigo = :entCodigo AND funCGC = :funCGC"), chave);
    t.commit();
}
