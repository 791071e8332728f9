#include "support/MesAlargado.h"

#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "support/TestDb.h"

#include <QStringList>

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
    if (!cmpID.isNull()) {
        const QVariant v = c.scalar(QStringLiteral("SELECT MAX(cmpCasasDecimais) FROM bib_DefCampos WHERE cmpID = :id "
                                                   "AND cmpCasasDecimais >= 0"),
                                    {{QStringLiteral("id"), cmpID}});
        if (!v.isNull())
            return v.toInt();
    }
    return CasasPadrao;
}

void AlargaMeses(TestDb &db, const QString &empresa, const QList<QDate> &meses)
{
    using namespace mesalargado_detail;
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
            if (col.declaredType.startsWith(QLatin1String("VARCHAR"), Qt::CaseInsensitive) && col.maxLength >= 20) {
                const int tamanho = col.maxLength;
                vek::sql::Params p = filtro;
                p.append({QStringLiteral("enchido"), Enchido(tamanho)});
                p.append({QStringLiteral("tamanho"), tamanho});
                c.execute(QStringLiteral("UPDATE %1 SET %2 = substr(%2 || ' ' || :enchido, 1, :tamanho)").arg(nomeTabela, nome)
                              + onde + QStringLiteral(" AND %1 <> ''").arg(nome),
                          p);
                continue;
            }
            if (col.declaredType.compare(QLatin1String("REAL"), Qt::CaseInsensitive) != 0)
                continue;
            // The decimals of the column, or of each row's field.
            vek::sql::Query linhas(c, QStringLiteral("SELECT rowid, %1 FROM %2")
                                          .arg(porCampo ? QStringLiteral("cmpID") : QStringLiteral("NULL"), nomeTabela)
                                          + onde + QStringLiteral(" ORDER BY rowid"));
            linhas.bind(filtro);
            linhas.exec();
            QList<std::pair<qint64, QString>> valores;
            for (int i = 0; linhas.next(); ++i) {
                const int casas = std::clamp(CasasDoCampo(c, tabela, col.name, linhas.value(1)), 0, DigitosNumero - 1);
                static const std::function<QString(int)> porVez[] = {
                    MaiorNumero, [](int n) { return QLatin1Char('-') + MaiorNumero(n); }, NumeroMisto, MenorNumero};
                valores.append({linhas.value(0).toLongLong(), porVez[i % 4](casas)});
            }
            for (const auto &[rowid, valor] : std::as_const(valores))
                c.execute(QStringLiteral("UPDATE %1 SET %2 = :valor WHERE rowid = :rowid").arg(nomeTabela, nome),
                          {{QStringLiteral("valor"), valor.toDouble()}, {QStringLiteral("rowid"), rowid}});
        }
    }
    t.commit();
}

} // namespace vek::test
