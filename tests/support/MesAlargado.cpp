#include "support/MesAlargado.h"

#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "support/TestDb.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vek::test {

namespace mesalargado_detail {

constexpr int DigitosNumero = 15;
constexpr int CasasPadrao = 2;

// What a text column at full length holds after its own text.
const char *const Enchimento =
    "COMPANHIA DE SEGUROS GERAIS E PREVIDÊNCIA PRIVADA ABERTA DO ATLÂNTICO SUL MERIDIONAL E DAS AMÉRICAS "
    "PARTICIPAÇÕES EMPREENDIMENTOS ADMINISTRAÇÃO DE RECURSOS E CAPITALIZAÇÃO NACIONAL INTERNACIONAL ";

QString ComPonto(const QString &digitos, int casas)
{
    return casas <= 0 ? digitos : digitos.left(digitos.size() - casas) + QLatin1Char('.') + digitos.right(casas);
}

QString Enchido(int tamanho)
{
    QString t;
    while (t.size() < tamanho)
        t += QString::fromUtf8(Enchimento);
    return t.left(tamanho);
}

bool Tem(const QList<vek::sql::ColumnInfo> &colunas, const char *nome)
{
    return std::any_of(colunas.begin(), colunas.end(), [nome](const vek::sql::ColumnInfo &c) {
        return c.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
    });
}

// The decimals the catalogue gives a column of a table, or -1.
int CasasDoCatalogo(vek::sql::Connection &c, const QString &tabela, const QString &coluna)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(cmpCasasDecimais) FROM bib_DefCampos WHERE tabNome = :t "
                                               "AND cmpNome = :c AND cmpCasasDecimais >= 0"),
                                {{QStringLiteral("t"), tabela}, {QStringLiteral("c"), coluna}});
    return v.isNull() ? -1 : v.toInt();
}

} // namespace mesalargado_detail

QString MaiorNumero(int casas)
{
    return mesalargado_detail::ComPonto(QString(mesalargado_detail::DigitosNumero, QLatin1Char('9')), casas);
}

QString NumeroMisto(int casas)
{
    return mesalargado_detail::ComPonto(QStringLiteral("123456789012345"), casas);
}

QString MenorNumero(int casas)
{
    return mesalargado_detail::ComPonto(QString(casas, QLatin1Char('0')) + QLatin1Char('1'), casas);
}

int CasasDoCampo(vek::sql::Connection &c, const QString &tabela, const QString &coluna, const QVariant &cmpID)
{
    using namespace mesalargado_detail;
    if (const int casas = CasasDoCatalogo(c, tabela, coluna); casas >= 0)
        return casas;
    // Columns the catalogue does not describe that the windows show with more
    // decimals than two: the loans' rates of the quarterly questionnaire.
    static const struct {
        const char *tabela, *coluna;
        int casas;
    } semCatalogo[] = {{"TrimEmprestimosConcedidos", "epcTaxaJuros", 5}, {"TrimEmprestimosProvisoes", "empTaxaJuros", 5}};
    for (const auto &s : semCatalogo)
        if (tabela.compare(QLatin1String(s.tabela), Qt::CaseInsensitive) == 0
            && coluna.compare(QLatin1String(s.coluna), Qt::CaseInsensitive) == 0)
            return s.casas;
    if (!cmpID.isNull()) {
        const QVariant v = c.scalar(QStringLiteral("SELECT MAX(cmpCasasDecimais) FROM bib_DefCampos WHERE cmpID = :id "
                                                   "AND cmpCasasDecimais >= 0"),
                                    {{QStringLiteral("id"), cmpID}});
        if (!v.isNull())
            return v.toInt();
    }
    return CasasPadrao;
}

namespace mesalargado_detail {

// Each number column (REAL) outside the primary key of the company's rows in
// the months (every row of the company in a table without a month column),
// row by row: novo gives the value to store from the row's place among them,
// the decimals the catalogue gives the column (or the row's field) and the
// value it holds; a null leaves it. With texto, the same for each text column
// of 20 characters or more that holds a text (its length given).
using NovoNumero = std::function<QVariant(int linha, int casas, const QVariant &valor)>;
using NovoTexto = std::function<QString(int linha, const QString &valor, int tamanho)>;

void MudaMeses(TestDb &db, const QString &empresa, const QList<QDate> &meses, const NovoNumero &novo,
               const NovoTexto &texto)
{
    vek::sql::Connection &c = db.connection();
    vek::sql::Transaction t(c);
    // The rows of the company in the months: "WHERE" and its parameters.
    vek::sql::Params filtro{{QStringLiteral("empresa"), empresa}};
    QStringList nomesMeses;
    for (const QDate &m : meses) {
        nomesMeses << QStringLiteral(":mes%1").arg(nomesMeses.size());
        filtro.append({nomesMeses.last().mid(1), m});
    }
    for (const QString &tabela : vek::sql::tableNames(c)) {
        const QList<vek::sql::ColumnInfo> colunas = vek::sql::columns(c, tabela);
        if (!Tem(colunas, "entCodigo"))
            continue;
        const QString nomeTabela = vek::sql::identifierLiteral(tabela);
        QString onde = QStringLiteral(" WHERE entCodigo = :empresa");
        if (Tem(colunas, "mrfMesAno"))
            onde += QStringLiteral(" AND mrfMesAno IN (%1)").arg(nomesMeses.join(QStringLiteral(", ")));
        const bool porCampo = Tem(colunas, "cmpID");
        for (const vek::sql::ColumnInfo &col : colunas) {
            if (col.primaryKeyPosition > 0)
                continue;
            const QString nome = vek::sql::identifierLiteral(col.name);
            const bool ehTexto = col.declaredType.startsWith(QLatin1String("VARCHAR"), Qt::CaseInsensitive) && col.maxLength >= 20;
            if ((!ehTexto || !texto) && col.declaredType.compare(QLatin1String("REAL"), Qt::CaseInsensitive) != 0)
                continue;
            // The decimals of the column, or of each row's field.
            vek::sql::Query linhas(c, QStringLiteral("SELECT rowid, %1, %2 FROM %3")
                                          .arg(porCampo ? QStringLiteral("cmpID") : QStringLiteral("NULL"), nome, nomeTabela)
                                          + onde + QStringLiteral(" ORDER BY rowid"));
            linhas.bind(filtro);
            linhas.exec();
            QList<std::pair<qint64, QVariant>> valores;
            for (int i = 0; linhas.next(); ++i) {
                QVariant v;
                if (ehTexto) {
                    if (!linhas.value(2).isNull() && !linhas.value(2).toString().isEmpty())
                        v = texto(i, linhas.value(2).toString(), col.maxLength);
                } else {
                    const int casas = std::clamp(CasasDoCampo(c, tabela, col.name, linhas.value(1)), 0, DigitosNumero - 1);
                    v = novo(i, casas, linhas.value(2));
                }
                if (!v.isNull())
                    valores.append({linhas.value(0).toLongLong(), v});
            }
            for (const auto &[rowid, valor] : std::as_const(valores))
                c.execute(QStringLiteral("UPDATE %1 SET %2 = :valor WHERE rowid = :rowid").arg(nomeTabela, nome),
                          {{QStringLiteral("valor"), valor}, {QStringLiteral("rowid"), rowid}});
        }
    }
    t.commit();
}

} // namespace mesalargado_detail

void AlargaMeses(TestDb &db, const QString &empresa, const QList<QDate> &meses, const QStringList &textos)
{
    using namespace mesalargado_detail;
    static const std::function<QString(int)> porVez[] = {
        MaiorNumero, [](int n) { return QLatin1Char('-') + MaiorNumero(n); }, NumeroMisto, MenorNumero};
    MudaMeses(
        db, empresa, meses, [](int linha, int casas, const QVariant &) { return QVariant(porVez[linha % 4](casas).toDouble()); },
        [&textos](int linha, const QString &valor, int tamanho) {
            const QString t = textos.isEmpty() ? QString() : textos.at(linha % textos.size());
            return t.isEmpty() ? (valor + QLatin1Char(' ') + Enchido(tamanho)).left(tamanho) : t.left(tamanho);
        });
}

void DecimaisAlemDosMostrados(TestDb &db, const QString &empresa, const QList<QDate> &meses)
{
    using namespace mesalargado_detail;
    MudaMeses(
        db, empresa, meses,
        [](int, int casas, const QVariant &valor) {
            if (valor.isNull())
                return QVariant();
            // 12,34 becomes 12,34012345: digits no edit of two, four or six decimals shows.
            const double fracao = 0.00012345 * std::pow(10.0, -std::max(0, casas - 2));
            return QVariant(QString::number(valor.toDouble() + fracao, 'g', DigitosNumero).toDouble());
        },
        nullptr);
}

} // namespace vek::test
