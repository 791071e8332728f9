/*
 * Works out the next key for new registration rows by reading the largest one in use. Nothing is
 * reserved by these calls: until a row is stored with the number, a second call for the same range
 * returns the same one. The sequences of the list pages share one statement, filled in from a
 * small table of names.
 */
#include "registry/ChavesCadastrais.h"

#include "platform/sql/Connection.h"

namespace chavescadastrais_detail {

// Names that go into the text of the statement, since a table or a column cannot be passed as a
// bound parameter.
struct Sequencia {
    const char *tabela;
    const char *coluna;
    // Only labels the result column; the value is read as a scalar, so the label does not affect
    // the number.
    const char *apelido;
};

Sequencia DaLista(TSequenciaCadastral lista)
{
    switch (lista) {
    case TSequenciaCadastral::Diretores: return {"Diretores", "dirSeq", "Codigo"};
    case TSequenciaCadastral::Dependencias: return {"Dependencias", "depSeq", "Codigo"};
    case TSequenciaCadastral::RatingRessegAdmitidas: return {"RatingRessegAdmitidas", "rraSeq", "Codigo"};
    case TSequenciaCadastral::RatingRessegDemais: return {"RatingRessegDemais", "rrdSeq", "Codigo"};
    case TSequenciaCadastral::ContasMoedaEstrangeira: return {"ContasMoedaEstrangeira", "cmeSeq", "UltimoID"};
    case TSequenciaCadastral::Representacao: return {"Representacao", "repSeq", "UltimoID"};
    case TSequenciaCadastral::ApoliceResponsabilidadeCivil: return {"ApoliceResponsabilidadeCivil", "arcSeq", "UltimoID"};
    }
    // Reached only by a value outside the enumeration; it gives the function a result on every
    // path.
    return {"Diretores", "dirSeq", "Codigo"};
}

} // namespace chavescadastrais_detail

int NovoPesID(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno)
{
    const QVariant maximo = conexao.scalar(
        QStringLiteral("SELECT MAX(pesID) AS Codigo FROM Pessoas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
        {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mesAno}});
    // An empty month gives null, which toInt reads as 0, so the first person gets 1 and 0 stays
    // free for the company.
    return maximo.toInt() + 1;
}

int NovoATSID(vek::sql::Connection &conexao)
{
    return conexao.scalar(QStringLiteral("SELECT MAX(ATSID) AS CODIGO FROM ATOSOCIETARIOPROCESSO")).toInt() + 1;
}

int NovoRgoID(vek::sql::Connection &conexao)
{
    return conexao.scalar(QStringLiteral("SELECT MAX(rgoID) AS ultimoID FROM Regioes")).toInt() + 1;
}

// With rows 0 to 4 stored the result is 5. If row 4 is then deleted, the next call gives 4 again.
int NovaSequencia(vek::sql::Connection &conexao, TSequenciaCadastral lista, const QString &empresa, QDate mesAno)
{
    const auto s = chavescadastrais_detail::DaLista(lista);
    // The statement adds 1 itself: an empty range gives null, read as 0.
    const QString sql = QStringLiteral("SELECT MAX(%1)+1 AS %2 FROM %3 WHERE entCodigo = :Codigo AND mrfMesAno = :Mes")
                            .arg(QLatin1String(s.coluna), QLatin1String(s.apelido), QLatin1String(s.tabela));
    return conexao.scalar(sql, {{QStringLiteral("Codigo"), empresa}, {QStringLiteral("Mes"), mesAno}}).toInt();
}
