/*
 * Holds the queries and checks behind the movement windows, as plain functions that get
 * connection, company, month and account from the caller and keep no state. Days travel as
 * "dd/mm/yyyy" text in the windows and become dates in DataDoDia before they reach a query.
 * Balances are not stored anywhere here but summed from the movements at each call. Marking a
 * month builds on two of the other functions: DiaComMovimento picks the free days and
 * ProximoMcmeID numbers each row.
 */
#include "reinsurance/MovContaMoedaRegras.h"

#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

namespace movcontamoeda_detail {

// The names must match the placeholders :entCodigo and :mrfMesAno in each query that uses this
// list; callers append their further parameters to it.
vek::sql::Params EmpresaMes(const QString &empresa, QDate mes)
{
    return {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}};
}

// Credits less debits of the account's movements that pass the condition on
// the day, summed as decimals so that no cent drifts at any size. The kind
// is read as TipoMovimentacaoTexto reads it: blanks around it dropped, in any
// case.
vek::text::Decimal SomaMovimentos(vek::sql::Connection &conexao, const QString &empresa, int cmeSeq, QDate dia,
                                  const char *comparacao)
{
    // An operator cannot be bound as a parameter, so it is put into the text with arg;
    // MostraSaldos passes the literals "<" and "=". Without matching rows the sum is NULL, which
    // COALESCE turns into 0. The month is left out of the condition on purpose of the running
    // balance: earlier months count too.
    return vek::sql::toDecimal(conexao.scalar(
        QStringLiteral("SELECT COALESCE(EXACTSUM(CASE UPPER(TRIM(T.tmcTipo, ' ' || char(9, 10, 11, 12, 13)))\n"
                       "                     WHEN 'C' THEN M.mcmeValor\n"
                       "                     WHEN 'D' THEN -M.mcmeValor ELSE 0 END), 0)\n"
                       "  FROM MovContMoedaEstrang M\n"
                       " INNER JOIN TipoMovContRessegAdmitidos T ON T.tmcID = M.tmcID\n"
                       " WHERE M.entCodigo = :entCodigo AND M.cmeSeq = :cmeSeq AND M.mcmeDataDia %1 :dia")
            .arg(QLatin1String(comparacao)),
        {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("cmeSeq"), cmeSeq}, {QStringLiteral("dia"), dia}}));
}

} // namespace movcontamoeda_detail

QStringList DiasDoMes(const QString &mesTexto)
{
    // The first day is put in front to make a full date, so QDate itself rejects a month such as
    // "13/2024" and knows the leap years: "02/2024" gives 29 days, "02/2023" gives 28.
    const QDate primeiro = QDate::fromString(QStringLiteral("01/") + mesTexto, QStringLiteral("dd/MM/yyyy"));
    QStringList dias;
    if (!primeiro.isValid())
        return dias;
    for (int d = 1; d <= primeiro.daysInMonth(); ++d)
        dias << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    return dias;
}

// A text that is no real date, such as "31/02/2024" or one without a day, gives an invalid QDate;
// callers can test it with isValid.
QDate DataDoDia(const QString &diaTexto)
{
    return QDate::fromString(diaTexto, QStringLiteral("dd/MM/yyyy"));
}

QList<TContaVinculada> ContasVinculadas(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    // The left join keeps an account whose bank is not found. COALESCE is needed because one NULL
    // part would make the whole joined text NULL: with no bank, branch 12 and account 345 the text
    // is " - 12 / 345". cmeSeq settles the order among accounts of the same bank.
    vek::sql::Query q(conexao, QStringLiteral("SELECT Co.cmeSeq,\n"
                                              "       COALESCE(B.bncNome, '') || ' - ' || COALESCE(Co.cmeAgencia, '')\n"
                                              "       || ' / ' || COALESCE(Co.cmeNumConta, '') AS BancoAgCC\n"
                                              "  FROM ContasMoedaEstrangeira AS Co\n"
                                              "  LEFT JOIN Bancos B ON B.bncID = Co.cmeInstBancaria\n"
                                              " WHERE Co.entCodigo = :entCodigo\n"
                                              "   AND Co.mrfMesAno = :mrfMesAno\n"
                                              "   AND Co.cmeVinculadoKervo <> 0\n"
                                              " ORDER BY B.bncNome, Co.cmeSeq"));
    q.bind(movcontamoeda_detail::EmpresaMes(empresa, mes));
    q.exec();
    QList<TContaVinculada> contas;
    while (q.next())
        contas.append({q.value(0).toInt(), q.value(1).toString()});
    return contas;
}

// The conditions are those of ContasVinculadas and have to change together with them; otherwise
// the window could open with an empty account list, or be refused although there are accounts.
bool ExisteConta(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*)\n"
                                      "  FROM ContasMoedaEstrangeira AS Co\n"
                                      " WHERE Co.entCodigo = :entCodigo\n"
                                      "   AND Co.mrfMesAno = :mrfMesAno\n"
                                      "   AND Co.cmeVinculadoKervo <> 0"),
                       movcontamoeda_detail::EmpresaMes(empresa, mes))
               .toInt()
           > 0;
}

int ProximoMcmeID(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    // With no row yet MAX is NULL, NULL + 1 stays NULL and toInt makes it 0, which the last line
    // turns into 1. With 41 as the largest number the result is 42. Gaps are not filled, but the
    // number of a deleted last movement is given out again.
    const int codigo = conexao
                           .scalar(QStringLiteral("SELECT MAX(mcmeID) + 1 FROM MovContMoedaEstrang\n"
                                                  " WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                                   movcontamoeda_detail::EmpresaMes(empresa, mes))
                           .toInt();
    return codigo > 0 ? codigo : 1;
}

TSaldosDia MostraSaldos(vek::sql::Connection &conexao, const QString &empresa, int cmeSeq, QDate dia)
{
    TSaldosDia s;
    // Earlier days give the opening balance and the day itself is added for the closing one. With
    // an earlier credit of 100.00, an earlier debit of 30.00 and a debit of 20.00 on the day, it
    // opens at 70.00 and closes at 50.00, which is also the next day's opening.
    s.Abertura = movcontamoeda_detail::SomaMovimentos(conexao, empresa, cmeSeq, dia, "<");
    s.Fechamento = s.Abertura + movcontamoeda_detail::SomaMovimentos(conexao, empresa, cmeSeq, dia, "=");
    return s;
}

QString TextoSaldoAbertura(const vek::text::Decimal &valor)
{
    return QStringLiteral("Saldo de Abertura do Dia: US$ ")
           + vek::text::formatDecimal(QStringLiteral("#,##0.00"), valor);
}

QString TextoSaldoFechamento(const vek::text::Decimal &valor)
{
    return QStringLiteral("Saldo de Fechamento do Dia: US$ ")
           + vek::text::formatDecimal(QStringLiteral("#,##0.00"), valor);
}

QString TipoMovimentacaoTexto(const QString &tmcTipo)
{
    // Blanks and case are ignored, so " c " reads as a credit. The CASE in SomaMovimentos reads
    // the kind by the same rule; if only one of them changed, a row could be labelled a credit and
    // not be counted as one.
    const QString tipo = tmcTipo.trimmed();
    if (tipo.isEmpty())
        return {};
    if (tipo.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Crédito");
    if (tipo.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Débito");
    return QStringLiteral("-");
}

TFalhaMovimento VerificaMovimento(const QVariant &mcmeValor, const QVariant &tmcID)
{
    // The value is checked before the type, so when both are missing the user is told of the value
    // first.
    if (mcmeValor.isNull() || !mcmeValor.isValid() || mcmeValor.toString().trimmed().isEmpty())
        return {QStringLiteral("mcmeValor"), QStringLiteral("Digite um valor")};
    // Zero passes. The sign is not entered by the user: whether a movement adds or subtracts
    // follows from the kind of its type.
    if (mcmeValor.toDouble() < 0)
        return {QStringLiteral("mcmeValor"), QStringLiteral("Não é permitido valor negativo")};
    if (tmcID.isNull() || !tmcID.isValid() || tmcID.toString().trimmed().isEmpty())
        return {QStringLiteral("tmcID"), QStringLiteral("Selecione um tipo de movimentação")};
    return {};
}

bool DiaComMovimento(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmeSeq, QDate dia)
{
    vek::sql::Params p = movcontamoeda_detail::EmpresaMes(empresa, mes);
    p << qMakePair(QStringLiteral("cmeSeq"), QVariant(cmeSeq)) << qMakePair(QStringLiteral("dia"), QVariant(dia));
    // The query selects the constant 1, so a null result can only mean that no row matched,
    // whatever the movement's value.
    return !conexao
                .scalar(QStringLiteral("SELECT 1 FROM MovContMoedaEstrang\n"
                                       " WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                       "   AND cmeSeq = :cmeSeq AND mcmeDataDia = :dia"),
                        p)
                .isNull();
}

int MarcaMesSemMovimento(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmeSeq, QDate dia)
{
    // Markers count as movements here, so a second call for the same day finds the first call's
    // marker and returns 0.
    if (DiaComMovimento(conexao, empresa, mes, cmeSeq, dia))
        return 0;
    // The rows become permanent together at the commit below; an error on any day leaves the loop
    // before reaching it.
    vek::sql::Transaction t(conexao);
    int escritos = 0;
    // mes may be any day of the month; counting starts from the 1st so that offsets 0 to
    // daysInMonth - 1 cover exactly that month.
    const QDate primeiro(mes.year(), mes.month(), 1);
    for (int d = 0; d < primeiro.daysInMonth(); ++d) {
        const QDate data = primeiro.addDays(d);
        // Days with movements are passed over. In a 30-day month with movements on two other days,
        // 28 markers are written.
        if (DiaComMovimento(conexao, empresa, mes, cmeSeq, data))
            continue;
        vek::sql::Params p = movcontamoeda_detail::EmpresaMes(empresa, mes);
        // The number is asked for again for each row because the row just inserted raises the
        // maximum: after 10 come 11, 12 and so on. Taken once before the loop, it would repeat.
        p << qMakePair(QStringLiteral("mcmeID"), QVariant(ProximoMcmeID(conexao, empresa, mes)))
          << qMakePair(QStringLiteral("tmcID"), QVariant(TipoSemMovimentacao))
          << qMakePair(QStringLiteral("cmeSeq"), QVariant(cmeSeq)) << qMakePair(QStringLiteral("dia"), QVariant(data));
        conexao.execute(QStringLiteral("INSERT INTO MovContMoedaEstrang\n"
                                       "       (mcmeID, entCodigo, mrfMesAno, tmcID, cmeSeq, mcmeDataDia, mcmeValor)\n"
                                       "VALUES (:mcmeID, :entCodigo, :mrfMesAno, :tmcID, :cmeSeq, :dia, 0)"),
                        p);
        ++escritos;
    }
    t.commit();
    return escritos;
}

// The type alone identifies a marker; day and value are not looked at, so the account's type-22
// rows go for the whole month.
int DesmarcaMesSemMovimento(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmeSeq)
{
    vek::sql::Params p = movcontamoeda_detail::EmpresaMes(empresa, mes);
    p << qMakePair(QStringLiteral("cmeSeq"), QVariant(cmeSeq))
      << qMakePair(QStringLiteral("tmcID"), QVariant(TipoSemMovimentacao));
    return conexao.execute(QStringLiteral("DELETE FROM MovContMoedaEstrang\n"
                                          " WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                          "   AND cmeSeq = :cmeSeq AND tmcID = :tmcID"),
                           p);
}
