#include "validation/ArredondaBase.h"

#include "frame/Global.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Query.h"
#include "platform/sql/Statement.h"
#include "platform/sql/Values.h"
#include "platform/ui/WindowMessage.h"
#include "validation/ProcessaValidacao.h"

#include <QCoreApplication>

namespace arredonda_detail {

// "_" is a wildcard here too: every name of a "V" and at least two characters
// is left out, as the catalogue has always been read.
const char *const SqlTabelas = "FROM BIB_TABELAS WHERE TABFIXA = 0 AND TABSUPERNORMAL = 0 AND TABNOME NOT LIKE 'V_%'";

// Decimal places of the unit value and the quantity of a linked asset, by
// kind of asset (bemIndicador) and whether it is a fund.
struct PrecisaoBem {
    const char *Indicador;
    bool Fundo;
    int CasasValorUnitario, CasasQuantidade;
};
constexpr PrecisaoBem PrecisoesBens[] = {
    {"A", false, 6, 2}, {"A", true, 6, 9}, {"O", false, 6, 6},
    {"O", true, 9, 9},  {"T", false, 6, 2}, {"T", true, 6, 9},
};

QString casasDecimais(int casas)
{
    if (casas > 9)
        throw EVek(QStringLiteral("Campo com mais de 9 casas decimais no catálogo."));
    return QString::number(casas);
}

// "F = ROUNDHALFUP(F, d)": halves up, decided on the decimal value, so
// that 1.005 becomes 1.01 and -0.125 becomes -0.12.
QString arredondamento(const QString &campo, const QString &casas)
{
    return QStringLiteral("%1 = ROUNDHALFUP(%1, %2)").arg(vek::sql::identifierLiteral(campo), casas);
}

// Whether the table has the named column, as a column of the statement below.
QString temColuna(const char *coluna)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM pragma_table_info(TABNOME) WHERE name = '%1' COLLATE NOCASE)")
        .arg(QLatin1String(coluna));
}

void executaBens(vek::sql::Connection &c, const QString &sql, const vek::sql::Params &params)
{
    const QString restrito =
        sql + QStringLiteral(" AND bemCodigo IN (SELECT bemCodigo FROM TiposBens WHERE bemIndicador = :Indicador "
                             "AND bemFundo = :Fundo)");
    for (const PrecisaoBem &p : PrecisoesBens) {
        vek::sql::Query q(c, restrito);
        q.bind(params);
        q.bind(QStringLiteral("Indicador"), QString::fromLatin1(p.Indicador));
        q.bind(QStringLiteral("Fundo"), p.Fundo);
        q.bind(QStringLiteral("CasasValorUnitario"), p.CasasValorUnitario);
        q.bind(QStringLiteral("CasasQuantidade"), p.CasasQuantidade);
        q.exec();
    }
}

} // namespace arredonda_detail

QList<TTabelaArredondamento> TabelasArredondamento(vek::sql::Connection &Conexao)
{
    using namespace arredonda_detail;
    // The tables in the catalogue's order, each with its fields in the order
    // of their names, read in one statement. The tables' columns are looked
    // at once a table (MATERIALIZED), not once a field of the join: that was
    // most of the statement's work.
    vek::sql::Statement q(Conexao, QStringLiteral("WITH T AS MATERIALIZED (SELECT rowid AS ordem, TABNOME, %1 AS TEMMES, "
                                                  "%2 AS TEMTRIMESTRE %3) "
                                                  "SELECT T.TABNOME, C.CMPNOME, C.CMPCASASDECIMAIS, T.TEMMES, T.TEMTRIMESTRE "
                                                  "FROM T LEFT JOIN BIB_DEFCAMPOS C ON C.TABNOME = T.TABNOME "
                                                  "ORDER BY T.ordem, C.CMPNOME, C.rowid")
                                       .arg(temColuna("MRFMESANO"), temColuna("DTRTRIMESTRE"), QLatin1String(SqlTabelas)));
    QList<TTabelaArredondamento> r;
    // The period the table's own columns give, for a catalogue that names none.
    QList<TPeriodoArredondamento> dasColunas;
    while (q.next()) {
        const QString tabela = q.text(0);
        if (r.isEmpty() || tabela != r.last().Nome) {
            r.append(TTabelaArredondamento{tabela, TPeriodoArredondamento::Nenhum, {}});
            dasColunas.append(vek::sql::toBool(q.value(3))   ? TPeriodoArredondamento::Mensal
                              : vek::sql::toBool(q.value(4)) ? TPeriodoArredondamento::Trimestral
                                                             : TPeriodoArredondamento::Nenhum);
        }
        if (vek::sql::isNull(q.value(1)))
            continue;
        TTabelaArredondamento &t = r.last();
        const QString campo = q.text(1).toUpper();
        // The period field read last decides.
        if (campo == QLatin1String("MRFMESANO"))
            t.Periodo = TPeriodoArredondamento::Mensal;
        else if (campo == QLatin1String("DTRTRIMESTRE"))
            t.Periodo = TPeriodoArredondamento::Trimestral;
        t.Campos.append({q.text(1), q.value(2)});
    }
    for (qsizetype i = 0; i < r.size(); ++i)
        if (r[i].Periodo == TPeriodoArredondamento::Nenhum)
            r[i].Periodo = dasColunas.at(i);
    return r;
}

int ContaTabelasArredondamento(vek::sql::Connection &Conexao)
{
    return int(vek::sql::toInt(Conexao.scalar(QStringLiteral("SELECT COUNT(*) ") + QLatin1String(arredonda_detail::SqlTabelas))));
}

void ArredondaValores(vek::sql::Connection &Conexao, const QString &Entidade, int Trimestre, QDate MesAno,
                      QStringList *Mensagens, QPointer<QObject> HandleProgresso, QString *TextoPasso)
{
    using namespace arredonda_detail;
    const QList<TTabelaArredondamento> tabelas = TabelasArredondamento(Conexao);
    for (const TTabelaArredondamento &t : tabelas) {
        const QString &tabela = t.Nome;
        const QString nome = tabela.toUpper();
        const bool bens = nome == QLatin1String("BENSVINCULADOS");
        QStringList campos;
        for (const auto &[campoLido, casas] : t.Campos) {
            if (vek::sql::isNull(casas) || vek::sql::toInt(casas) < 0)
                continue;
            const QString campo = campoLido.toUpper();
            if (bens && campo == QLatin1String("BMVVALORUNITARIO"))
                campos << arredondamento(campo, QStringLiteral(":CasasValorUnitario"));
            else if (bens && campo == QLatin1String("BMVQUANTIDADE"))
                campos << arredondamento(campo, QStringLiteral(":CasasQuantidade"));
            else
                campos << arredondamento(campo, casasDecimais(int(vek::sql::toInt(casas))));
        }

        if (!campos.isEmpty()) {
            QString sql = QStringLiteral("UPDATE %1 SET\n").arg(vek::sql::identifierLiteral(nome)) + campos.join(QStringLiteral(",\n"))
                          + QStringLiteral("\nWHERE ENTCODIGO = :ENTCODIGO");
            vek::sql::Params params{{QStringLiteral("ENTCODIGO"), Entidade}};
            if (t.Periodo == TPeriodoArredondamento::Mensal) {
                sql += QStringLiteral(" AND MRFMESANO = :MRFMESANO");
                params.append({QStringLiteral("MRFMESANO"), MesAno});
            } else if (t.Periodo == TPeriodoArredondamento::Trimestral) {
                sql += QStringLiteral(" AND DTRTRIMESTRE = :TRIMESTRE");
                params.append({QStringLiteral("TRIMESTRE"), Trimestre});
            }
            if (nome == QLatin1String("ENTIDADES"))
                sql += QStringLiteral(" AND entFinsLucrativos = 'C'");
            try {
                if (bens)
                    executaBens(Conexao, sql, params);
                else
                    Conexao.execute(sql, params);
            } catch (const vek::sql::DatabaseFileError &) {
                throw; // the next table would meet the same file
            } catch (const std::exception &) {
                if (Mensagens)
                    Mensagens->append(QStringLiteral("Erro no arredondamento na tabela: ") + tabela);
            }
        }

        if (HandleProgresso) {
            if (TextoPasso)
                *TextoPasso = QStringLiteral("Arredondando tabela: ") + tabela;
            vek::ui::postMessage(HandleProgresso, WM_VALIDACAO_PASSO, 1);
            QCoreApplication::processEvents();
        }
    }
}
