#include "database/MigracoesInicio.h"

#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/core/Exception.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QSet>

namespace migracoes_detail {

// A row of the old ProcessosKervo.
struct ProcessoAntigo {
    // Kept as QVariant so that a NULL in the old row is still a NULL when bound into the new
    // tables.
    QVariant prcID, entCodigo, mrfMesAno, numero, data, carta, pesID, tipo, ddd2, ddd3, tel2, tel3;
};

// Reads everything at once because the caller drops the table before writing the rows back. The
// sort by entCodigo and prcID also settles in which order the rows of one month get their OUVID
// numbers.
QList<ProcessoAntigo> LeProcessosAntigos(vek::sql::Connection &db)
{
    vek::sql::Query q(db, QStringLiteral("SELECT * FROM ProcessosKervo ORDER BY mrfMesAno DESC, entCodigo, prcID"));
    q.exec();
    QList<ProcessoAntigo> r;
    while (q.next()) {
        auto v = [&q](const char *coluna) { return q.value(QString::fromLatin1(coluna)); };
        r << ProcessoAntigo{v("prcID"),           v("entCodigo"), v("mrfMesAno"), v("prcNumProcesso"),
                            v("prcDataProcesso"), v("prcCartaGabinete"), v("PESID"), v("PRCTIPO"),
                            v("PRCDDD2"),         v("PRCDDD3"),   v("PRCTEL2"),   v("PRCTEL3")};
    }
    return r;
}

// Adds a table constraint the way SQLite allows it: the table is made again
// under its definition with the constraint, its rows, indexes and triggers
// carried over. Nothing happens when a constraint of that name is there.
void AcrescentaRestricao(vek::sql::Connection &db, const QString &tabela, const QString &restricao, const QString &clausula)
{
    // sqlite_master compares names with exact case, so the queries below use this name and not the
    // caller's spelling.
    const QString nome = vek::sql::tableName(db, tabela);
    const QString criacao = vek::sql::toText(db.scalar(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t"), {{QStringLiteral("t"), nome}}));
    if (criacao.isEmpty())
        throw vek::DatabaseError(QStringLiteral("a tabela %1 não existe").arg(tabela));
    // A plain text search in the CREATE statement: the constraint's name must not occur in it for
    // another reason, or the table is left as it is.
    if (criacao.contains(restricao, Qt::CaseInsensitive))
        return;
    // DROP TABLE takes the indexes and triggers with it, so their SQL is collected first.
    // Automatic indexes of PRIMARY KEY and UNIQUE have a NULL sql and are skipped; the new CREATE
    // TABLE makes them by itself.
    QStringList anexos;
    {
        vek::sql::Query q(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                             "AND tbl_name = :t AND sql IS NOT NULL"));
        q.bind(QStringLiteral("t"), nome);
        q.exec();
        while (q.next())
            anexos << q.value(0).toString();
    }
    // The first "(" and the last ")" enclose the column list, whatever parentheses lie within.
    // From "CREATE TABLE T (a INT PRIMARY KEY, b VARCHAR(5)) WITHOUT ROWID" the body is "(a INT
    // PRIMARY KEY, b VARCHAR(5)", without its closing parenthesis, and the tail " WITHOUT ROWID"
    // is put back after the new constraint.
    const int abre = int(criacao.indexOf(QLatin1Char('(')));
    const int fecha = int(criacao.lastIndexOf(QLatin1Char(')')));
    const QString nova = vek::sql::identifierLiteral(nome + QStringLiteral("_nova"));
    // One arg() call with all five texts replaces the markers in a single pass, so a "%1" inside
    // the old definition would not be taken for a marker.
    db.execute(QStringLiteral("CREATE TABLE %1 %2,\n    CONSTRAINT %3 %4\n)%5")
                   .arg(nova, criacao.mid(abre, fecha - abre), restricao, clausula, criacao.mid(fecha + 1)));
    // SELECT * copies by position, which holds because the new table has the same columns in the
    // same order and differs only by the constraint.
    db.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(nova, vek::sql::identifierLiteral(nome)));
    db.execute(QStringLiteral("DROP TABLE %1").arg(vek::sql::identifierLiteral(nome)));
    // Possible only after the drop has freed the name. Foreign keys in other tables refer to their
    // parent by name, so they find the new table under it.
    db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nova, vek::sql::identifierLiteral(nome)));
    // Last, because these statements name the table by its final name and reuse index and trigger
    // names that were taken until the drop.
    for (const QString &sql : anexos)
        db.execute(sql);
}

// Foreign keys are switched off while tables are made again (SQLite's own
// recipe) and back on afterwards; the changed tables are then checked.
class SemChavesEstrangeiras {
public:
    // The setting is read before it is changed: a connection that already had foreign keys off is
    // neither switched nor checked, and stays off at the end.
    explicit SemChavesEstrangeiras(vek::sql::Connection &db)
        : db_(db), ligadas_(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt() != 0)
    {
        if (ligadas_)
            db_.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    ~SemChavesEstrangeiras()
    {
        if (ligadas_) {
            // A destructor is noexcept by default, so an exception leaving it would end the
            // program.
            try {
                db_.executeScript(QStringLiteral("PRAGMA foreign_keys = ON"));
            } catch (const vek::Exception &) {
            }
        }
    }
    SemChavesEstrangeiras(const SemChavesEstrangeiras &) = delete;
    SemChavesEstrangeiras &operator=(const SemChavesEstrangeiras &) = delete;

    void Verifica(const QString &tabela) const
    {
        if (!ligadas_)
            return;
        const QVariant falha = db_.scalar(QStringLiteral("SELECT \"parent\" FROM pragma_foreign_key_check(:t)"),
                                          {{QStringLiteral("t"), tabela}});
        if (falha.isValid())
            throw vek::DatabaseError(QStringLiteral("a tabela %1 tem linhas sem a linha correspondente em %2")
                                         .arg(tabela, falha.toString()));
    }

private:
    vek::sql::Connection &db_;
    bool ligadas_;
};

void MigraProcessosKervo(vek::sql::Connection &db)
{
    const SemChavesEstrangeiras semChaves(db);
    vek::sql::Transaction transacao(db);
    const QList<ProcessoAntigo> antigos = LeProcessosAntigos(db);
    // With foreign keys on, SQLite would first delete the rows implicitly, which can fail or
    // cascade to rows that refer to them.
    db.execute(QStringLiteral("DROP TABLE ProcessosKervo"));
    db.execute(QStringLiteral("CREATE TABLE ProcessosKervo (\n"
                              "    prcID            INTEGER NOT NULL,\n"
                              "    entCodigo        VARCHAR(5) COLLATE NOCASE NOT NULL,\n"
                              "    tprID            INTEGER NOT NULL,\n"
                              "    prcNumProcesso   VARCHAR(20) COLLATE NOCASE,\n"
                              "    prcDataProcesso  DATETIME,\n"
                              "    prcCartaGabinete VARCHAR(20) COLLATE NOCASE,\n"
                              "    CONSTRAINT PK_ProcessosKervo PRIMARY KEY (prcID, entCodigo),\n"
                              "    CONSTRAINT FK_ProcessosKervo_TiposProcessos FOREIGN KEY (tprID) REFERENCES TiposProcessos (tprID)\n"
                              ")"));
    // SQLite wants the referenced columns to be a primary key or unique, which the key (prcID,
    // entCodigo) of the table just made provides.
    AcrescentaRestricao(db, QStringLiteral("Ouvidorias"), QStringLiteral("FK_Ouvidorias_ProcessosKervo"),
                        QStringLiteral("FOREIGN KEY (PRCID, ENTCODIGO) REFERENCES ProcessosKervo (prcID, entCodigo)"));

    // Each process keeps the values of its newest month (the rows come newest first).
    QSet<QPair<qint64, QString>> criados;
    for (const ProcessoAntigo &p : antigos) {
        // The new key compares entCodigo without case, so the set must too: process 7 of "ab1" and
        // of "AB1" is one process here, and a second insert would break the primary key.
        const QPair<qint64, QString> chave(vek::sql::toInt(p.prcID), vek::sql::toText(p.entCodigo).toUpper());
        if (criados.contains(chave))
            continue;
        criados.insert(chave);
        // Every migrated process gets type 1. If TiposProcessos has no such row, the check before
        // the commit throws, provided foreign keys were on.
        db.execute(QStringLiteral("INSERT INTO ProcessosKervo (prcID, entCodigo, tprID, prcNumProcesso, prcDataProcesso, "
                                  "prcCartaGabinete) VALUES (:prcID, :entCodigo, 1, :numero, :data, :carta)"),
                   {{QStringLiteral("prcID"), p.prcID},
                    {QStringLiteral("entCodigo"), p.entCodigo},
                    {QStringLiteral("numero"), p.numero},
                    {QStringLiteral("data"), p.data},
                    {QStringLiteral("carta"), p.carta}});
    }
    // Every old row becomes the ombudsman row of its month, after the ones already there.
    for (const ProcessoAntigo &p : antigos) {
        // Asked again for each row, so that it sees the insert before it: where a month already
        // goes up to OUVID 2, two old rows get 3 and 4.
        const QVariant maior = db.scalar(QStringLiteral("SELECT MAX(OUVID) AS MAX_OUV FROM Ouvidorias "
                                                        "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                                         {{QStringLiteral("entCodigo"), p.entCodigo}, {QStringLiteral("mrfMesAno"), p.mrfMesAno}});
        db.execute(QStringLiteral("INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID, PESID, OUVATUAL, OUVTIPO, "
                                  "OUVDDD2, OUVDDD3, OUVTEL2, OUVTEL3) VALUES (:ent, :mes, :ouvid, :prcid, :pesid, 1, "
                                  ":tipo, :ddd2, :ddd3, :tel2, :tel3)"),
                   {{QStringLiteral("ent"), p.entCodigo},
                    {QStringLiteral("mes"), p.mrfMesAno},
                    {QStringLiteral("ouvid"), vek::sql::toInt(maior) + 1},
                    {QStringLiteral("prcid"), p.prcID},
                    {QStringLiteral("pesid"), p.pesID},
                    {QStringLiteral("tipo"), p.tipo},
                    {QStringLiteral("ddd2"), p.ddd2},
                    {QStringLiteral("ddd3"), p.ddd3},
                    {QStringLiteral("tel2"), p.tel2},
                    {QStringLiteral("tel3"), p.tel3}});
    }
    // Checked after all the inserts and before the commit, so that a violation still undoes the
    // whole migration.
    semChaves.Verifica(QStringLiteral("ProcessosKervo"));
    semChaves.Verifica(QStringLiteral("Ouvidorias"));
    transacao.commit();
}

// Called from the catch blocks, when unwinding has already ended the transaction, so none is held
// open while the message waits for the user.
void MostraErroAtualizacao(const QString &tabela, const vek::Exception &e)
{
    vek::ui::showError(QStringLiteral("Ocorreu um erro na atualização da tabela %1:").arg(tabela) + e.message(),
                       JanelaPrincipal());
}

// The tables keyed by line of business whose line 49 moves to group 07.
const char *const TabelasRamo49[] = {"ValoresSinPremProjetados", "SinPremProjetadosDataInicio", "Cessoes", "Aceites",
                                     "ContrRsgResseguradRamosSeguros", "ContratosResseguroRamosSeguros",
                                     "ValoresMovRamos", "ValoresDistRegRamo"};

} // namespace migracoes_detail

void AtualizaProcessosKervo(vek::sql::Connection &db)
{
    // The new table has no PRCTIPO, so a finished migration turns this test off by itself.
    if (!vek::sql::columnNames(db, QStringLiteral("ProcessosKervo")).contains(QStringLiteral("PRCTIPO"), Qt::CaseInsensitive))
        return; // the current layout
    try {
        migracoes_detail::MigraProcessosKervo(db);
    } catch (const vek::Exception &e) {
        migracoes_detail::MostraErroAtualizacao(QStringLiteral("ProcessosKervo"), e);
    }
}

void AtualizaPlanosCNPJ(vek::sql::Connection &db)
{
    try {
        if (!db.scalar(QStringLiteral("SELECT 1 FROM bib_Tabelas WHERE tabNome = 'PlanosCNPJ'")).isValid())
            return;
        // A single row is enough to stop: the fill never adds to a table that is already in use.
        if (db.scalar(QStringLiteral("SELECT 1 FROM PlanosCNPJ LIMIT 1")).isValid())
            return;
        vek::sql::Transaction transacao(db);
        // The cast drops leading zeros, so a plan coded '0012' is stored as 12. Plans with a NULL
        // or empty funCGC get no row.
        db.execute(QStringLiteral("INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) "
                                  "SELECT entCodigo, CAST(plnCodigo AS INTEGER), funCGC FROM Planos "
                                  "WHERE funCGC IS NOT NULL AND funCGC <> ''"));
        transacao.commit();
    } catch (const vek::Exception &e) {
        migracoes_detail::MostraErroAtualizacao(QStringLiteral("PlanosCNPJ"), e);
    }
}

void CorrigeGrupoRamo49(vek::sql::Connection &db)
{
    if (!db.scalar(QStringLiteral("SELECT 1 FROM RamosOperacao WHERE ramCodigo = '49' AND graCodigo = '09' LIMIT 1")).isValid())
        return;
    try {
        vek::sql::Transaction transacao(db);
        // The new line comes first, then the dependent rows move, and the old line goes last, so
        // no moved row is ever without its line in RamosOperacao. If a company has 49/09 in
        // January and February and already 49/07 in February, only January is inserted.
        db.execute(QStringLiteral("INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) "
                                  "SELECT o.entCodigo, o.mrfMesAno, '49', '07' FROM RamosOperacao o "
                                  "WHERE o.ramCodigo = '49' AND o.graCodigo = '09' AND NOT EXISTS ("
                                  "SELECT 1 FROM RamosOperacao n WHERE n.entCodigo = o.entCodigo "
                                  "AND n.mrfMesAno = o.mrfMesAno AND n.ramCodigo = '49' AND n.graCodigo = '07')"));
        for (const char *tabela : migracoes_detail::TabelasRamo49)
            db.execute(QStringLiteral("UPDATE %1 SET graCodigo = '07' WHERE ramCodigo = '49' AND graCodigo = '09'")
                           .arg(QString::fromLatin1(tabela)));
        db.execute(QStringLiteral("DELETE FROM RamosOperacao WHERE ramCodigo = '49' AND graCodigo = '09'"));
        transacao.commit();
    } catch (const vek::Exception &e) {
        throw EVek(QStringLiteral("Não foi possível passar o ramo 49 do grupo 09 para o grupo 07; nada foi alterado.\n\n")
                   + e.message());
    }
}
