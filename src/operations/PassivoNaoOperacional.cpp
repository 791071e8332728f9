/*
 * Reads and writes the balance values of one quadro for a company and month, works out its two
 * calculated fields and keeps the justification text of each field. Values live in
 * ValoresBalanDemon, where this code reads and writes the rows of plan situation "N", except that
 * the calculated fields sum every situation. Justifications live in PassivoNaoOperacional, whose
 * row is created when a text is opened and only updated when it is saved.
 */
#include "operations/PassivoNaoOperacional.h"

#include "frame/GradeCatalogo.h"
#include "frame/KERVOEdits.h"
#include "platform/core/Exception.h"
#include "platform/data/Field.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Decimal.h"

namespace passivo_detail {

// Bound by GravaValorBalanco, while the two reads spell the same 'N' inside their SQL; they have
// to change together.
const QString PlanoNovo = QStringLiteral("N");

// The three keys common to both tables. The SQL that uses them must keep these parameter names,
// even where the columns are written in capitals.
vek::sql::Params Chave(const QString &empresa, QDate mes, int cmpID)
{
    return {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}, {QStringLiteral("cmpID"), cmpID}};
}

} // namespace passivo_detail

// Describes the quadro as a catalogue grid only to get its SQL, then runs that query itself and
// returns one item per row, in the order the query gives.
QList<TCampoPassivo> CamposPassivoNaoOperacional(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresBalanDemon");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")};
    g.CondicaoValores = QStringLiteral("V.valSituPlano = 'N'");
    g.VersaoDoQuadro = true;
    g.Comum = true;
    vek::sql::Query q(conexao, SqlGradeCatalogo(g).Fonte);
    q.bind(QStringLiteral("entCodigo"), empresa);
    q.bind(QStringLiteral("mrfMesAno"), mes);
    q.bind(QStringLiteral("quaID"), QuadroPassivoNaoOperacional);
    q.exec();
    QList<TCampoPassivo> campos;
    while (q.next()) {
        TCampoPassivo c;
        c.CmpID = int(vek::sql::toInt(q.value(QStringLiteral("cmpID"))));
        c.Nome = vek::sql::toText(q.value(QStringLiteral("cmpNome")));
        c.Titulo = vek::sql::toText(q.value(QStringLiteral("cmpTitulo")));
        const QVariant valor = q.value(QStringLiteral("vdrValor"));
        // A null value stays an invalid QVariant, so an empty field can be told from a stored 0.
        c.Valor = vek::sql::isNull(valor) ? QVariant() : QVariant(vek::sql::toDouble(valor));
        c.Comum = vek::sql::toBool(q.value(QStringLiteral("cmpComum")));
        c.Ajuda = vek::sql::toText(q.value(QStringLiteral("cmpHelpText")));
        campos << c;
    }
    return campos;
}

// A null result comes back as an invalid QVariant, which AtualizaCalculadoPassivo treats as "not
// stored yet".
QVariant ValorBalanco(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID)
{
    const QVariant v = conexao.scalar(QStringLiteral("SELECT vdrValor FROM ValoresBalanDemon WHERE entCodigo = :entCodigo "
                                                     "AND mrfMesAno = :mrfMesAno AND cmpID = :cmpID AND valSituPlano = 'N'"),
                                      passivo_detail::Chave(empresa, mes, cmpID));
    return vek::sql::isNull(v) ? QVariant() : QVariant(vek::sql::toDouble(v));
}

// Counts the row first, then updates or inserts, so saving the same field twice overwrites the
// value and adds no second row.
void GravaValorBalanco(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID, double valor)
{
    // The row of plan situation "N" in the test, the update and the insert alike.
    vek::sql::Params p = passivo_detail::Chave(empresa, mes, cmpID);
    p << qMakePair(QStringLiteral("valSituPlano"), QVariant(passivo_detail::PlanoNovo))
      << qMakePair(QStringLiteral("vdrValor"), QVariant(valor));
    const QString onde = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND cmpID = :cmpID "
                                        "AND valSituPlano = :valSituPlano");
    if (conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM ValoresBalanDemon") + onde, p).toInt() > 0)
        conexao.execute(QStringLiteral("UPDATE ValoresBalanDemon SET vdrValor = :vdrValor") + onde, p);
    else
        conexao.execute(QStringLiteral("INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, cmpID, valSituPlano, vdrValor) "
                                       "VALUES (:entCodigo, :mrfMesAno, :cmpID, :valSituPlano, :vdrValor)"),
                        p);
}

// The two fields for which CalculaDecimalBalanco has a formula.
bool CampoCalculadoPassivo(int cmpID)
{
    return cmpID == 6524 || cmpID == 6525;
}

// The sums are made in decimals and become a double only at the end.
double CalculaValorBalanco(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID)
{
    return CalculaDecimalBalanco(conexao, empresa, mes, cmpID).toDouble();
}

// Gives zero for a field that is not calculated. AtualizaCalculadoPassivo does not test for this
// and would store that zero, so it must be called only for 6524 and 6525.
vek::text::Decimal CalculaDecimalBalanco(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID)
{
    if (!CampoCalculadoPassivo(cmpID))
        return {};
    // Whatever the plan situation: a value stored twice counts twice. Summed
    // as decimals, so that the cents stay at any size.
    const auto soma = [&](int campo) {
        vek::sql::Query q(conexao, QStringLiteral("SELECT vdrValor FROM ValoresBalanDemon WHERE entCodigo = :entCodigo "
                                                  "AND mrfMesAno = :mrfMesAno AND cmpID = :cmpID"));
        q.bind(passivo_detail::Chave(empresa, mes, campo));
        q.exec();
        vek::text::Decimal s;
        // Nulls add nothing, and a field with no rows sums to zero.
        while (q.next())
            if (!vek::sql::isNull(q.value(0)))
                s += vek::text::Decimal::fromDouble(vek::sql::toDouble(q.value(0)));
        return s;
    };
    const vek::text::Decimal operacional = soma(3333) + soma(6151);
    // With 100.10 in 3333, 50.20 in 6151 and 500.00 in 1600, field 6524 is 150.30 and field 6525
    // is 500.00 - 150.30 = 349.70.
    return cmpID == 6524 ? operacional : soma(1600) - operacional;
}

// Brings the stored value of a calculated field up to date and returns what the window should
// show, with a message when the result has too many digits.
TCalculadoPassivo AtualizaCalculadoPassivo(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID)
{
    const QVariant armazenado = ValorBalanco(conexao, empresa, mes, cmpID);
    const vek::text::Decimal calculado = CalculaDecimalBalanco(conexao, empresa, mes, cmpID);
    const double valor = calculado.toDouble();
    try {
        // Quoted with the cents it was computed with.
        vek::data::checkIntegerDigits(TKERVOFloatEdit::Formata(calculado, 2), valor, DigitosValorMoeda);
    } catch (const vek::ConvertError &e) {
        // Nothing is written in this case: the caller gets the old stored value and the reason.
        return {armazenado, e.message()};
    }
    // Written only when it differs, so an unchanged result causes no update. A field with no value
    // yet is written even when the result is 0.
    if (!armazenado.isValid() || armazenado.toDouble() != valor)
        GravaValorBalanco(conexao, empresa, mes, cmpID, valor);
    return {valor, QString()};
}

// Opening a justification also creates its row when there is none, and a new row has an empty
// text.
QString AbreJustificativaPassivo(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID)
{
    const vek::sql::Params p = passivo_detail::Chave(empresa, mes, cmpID);
    const QString onde = QStringLiteral(" WHERE ENTCODIGO = :entCodigo AND MRFMESANO = :mrfMesAno AND CMPID = :cmpID");
    if (conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM PassivoNaoOperacional") + onde, p).toInt() == 0) {
        conexao.execute(QStringLiteral("INSERT INTO PassivoNaoOperacional (ENTCODIGO, MRFMESANO, CMPID) "
                                       "VALUES (:entCodigo, :mrfMesAno, :cmpID)"),
                        p);
        return QString();
    }
    return vek::sql::toText(conexao.scalar(QStringLiteral("SELECT PnoJustificativa FROM PassivoNaoOperacional") + onde, p));
}

// Only updates, so AbreJustificativaPassivo must have run for the same keys; without the row
// nothing is saved. An empty text is stored as null.
void GravaJustificativaPassivo(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmpID,
                               const QString &texto)
{
    vek::sql::Params p = passivo_detail::Chave(empresa, mes, cmpID);
    p << qMakePair(QStringLiteral("texto"), texto.isEmpty() ? QVariant() : QVariant(texto));
    conexao.execute(QStringLiteral("UPDATE PassivoNaoOperacional SET PnoJustificativa = :texto "
                                   "WHERE ENTCODIGO = :entCodigo AND MRFMESANO = :mrfMesAno AND CMPID = :cmpID"),
                    p);
}

// Fills the title with dots up to 122 characters: one of 120 gets two dots, and one of 122 or more
// is returned whole, not cut.
QString RotuloCampoPassivo(const QString &titulo)
{
    return titulo.size() >= 122 ? titulo : titulo + QString(122 - titulo.size(), QLatin1Char('.'));
}
