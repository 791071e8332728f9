/*
 * Finds which funds of the company's register a return row may use in a month, and prepares the
 * labels and number formats that go with them. One query serves every mode: outside view it also
 * drops the funds already reported in the quadro, and the check made before an insert only asks
 * whether that shortened list is empty. The label lookup and the column formatting stand apart
 * from it and share no state.
 */
#include "plans/RegrasRentabFundos.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "plans/Fundos.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

const TRentabFundos RentabDiferimento{"RentabDif", 341, "Quadro 49C - Patrimônio em Diferimento"};
const TRentabFundos RentabBeneficio{"RentabBen", 342, "Quadro 49D - Patrimônio em Benefício"};

QStringList FundosRentabilidade(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int quaID,
                                TModoFundosRentab modo, const QString &fundoProprio)
{
    // The register compares the company on its first five characters.
    QString sql = QStringLiteral("SELECT DISTINCT C.cnpjFundo FROM CNPJFIE C "
                                 "WHERE substr(C.Entcodigo, 1, 5) = substr(:Entidade, 1, 5) AND ")
                  + CondicaoVigente(TCatalogoVigencia::FundosCNPJ, QStringLiteral("C"), QStringLiteral(":MesAtual"))
                  + QStringLiteral(" ");
    // View skips this filter and so lists every fund in force. With funds A and B in force and A
    // already reported, insert offers B, while editing the row of A offers A and B.
    if (modo != TModoFundosRentab::Visualizacao)
        sql += QStringLiteral("AND (C.cnpjFundo NOT IN (SELECT R.FUNCGC FROM RENTABILIDADEFUNDOS R "
                              "WHERE R.QUAID = :QuaID AND R.ENTCODIGO = :Entidade AND R.MRFMESANO = :MesAtual) "
                              "OR C.cnpjFundo = :Proprio) ");
    sql += QStringLiteral("ORDER BY C.cnpjFundo");
    // Outside edit the caller's fund is replaced by an empty text, so passing one on insert cannot
    // bring a reported fund back.
    const QString proprio = modo == TModoFundosRentab::Edicao ? fundoProprio : QString();
    return LeFundos(conexao, sql,
                    {{QStringLiteral("Entidade"), empresa},
                     {QStringLiteral("MesAtual"), mes},
                     {QStringLiteral("QuaID"), quaID},
                     {QStringLiteral("Proprio"), proprio}});
}

void VerificaFundosDisponiveis(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int quaID)
{
    if (FundosRentabilidade(conexao, empresa, mes, quaID, TModoFundosRentab::Inclusao).isEmpty())
        throw EVekError(QString::fromUtf8(MsgSemFundosRentab));
}

TDescricaoFundo DescricaoFundo(vek::sql::Connection &conexao, const QString &empresa, const QString &fundo,
                               const QString &sigla, std::optional<int> tipo)
{
    vek::sql::Query q(conexao, QStringLiteral("SELECT CNFFUNDOCOTAS, CNFMNEMONICO FROM CNPJFIE "
                                              "WHERE substr(Entcodigo, 1, 5) = substr(:Entidade, 1, 5) "
                                              "AND cnpjFundo = :Fundo")
                                   + (tipo ? QStringLiteral(" AND TPCODIGO = :Tipo") : QString()));
    q.bind({{QStringLiteral("Entidade"), empresa}, {QStringLiteral("Fundo"), fundo}});
    // Tipo is bound only when the SQL above contains its condition; both tests of the optional
    // must stay in step.
    if (tipo)
        q.bind(QStringLiteral("Tipo"), *tipo);
    q.exec();
    TDescricaoFundo d;
    // Only the first row is read. A fund that is not found is no error: it gets NÃO and an empty
    // mnemonic.
    const bool achou = q.next();
    const bool cotas = achou && vek::sql::toText(q.value(0)).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    d.FundoCotas = sigla + (cotas ? QStringLiteral(": SIM") : QStringLiteral(": NÃO"));
    const QString mnemonico = achou ? vek::sql::toText(q.value(1)) : QString();
    if (!mnemonico.isEmpty())
        d.Mnemonico = QString::fromUtf8("Mnemônico: ") + mnemonico;
    return d;
}

void FormataColunasRentab(vek::data::DataSet &d, std::initializer_list<TFormatoColunaRentab> colunas)
{
    for (const TFormatoColunaRentab &c : colunas) {
        vek::data::Field &f = d.fieldByName(QLatin1String(c.Campo));
        f.setDisplayFormat(QLatin1String(c.Formato));
        // Skipping the first character drops the leading comma, so ",0.00" is edited as "0.00".
        // Each format must therefore begin with the comma, or its first digit mark is lost.
        f.setEditFormat(QLatin1String(c.Formato + 1));
    }
}
