/*
 * Brings the reference tables of the working database up to those of a distribution file beside
 * the program, and separately sets long lock waits on connections. AtualizaTabelasFixas first
 * reads versions, statements and table keys through a connection of its own and closes it; Mescla
 * then attaches the same file to the working connection and applies everything in one transaction.
 * The new version is written last in that transaction, so it is recorded together with the data or
 * not at all. The file is removed at the end, except where an error leaves the function earlier.
 */
#include "database/AtualizaFixas.h"

#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/JetSql.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

namespace atualizafixas_detail {

// What the update reads of CONSTS, in the working file and in the distribution.
struct Versoes {
    double esquema = 0;
    // Below any version from 0 up, so a distribution without a CONSTS row does not count as newer.
    double tabelas = -1;
    // Kept beside the double, which serves only for comparing.
    QVariant tabelasLida;   // as stored, to be recorded unchanged
    QVariant servidor, porta;
};

struct TabelaFixa {
    QString nome;
    QStringList chaves;     // upper-cased
};

// The attached distribution's schema name during the merge.
const QString Anexo = QStringLiteral("distribuicao");

Versoes LeVersoesDistribuicao(vek::sql::Connection &dist)
{
    vek::sql::Query q(dist, QStringLiteral("SELECT cntVersaoEsquema, cntVersaoTabelasFixas, cntServidorKERVO, cntPortaKERVO FROM CONSTS"));
    q.exec();
    Versoes v;
    if (!q.next())
        return v; // schema 0, version -1
    v.esquema = vek::sql::toDouble(q.value(0));
    v.tabelasLida = q.value(1);
    v.tabelas = vek::sql::toDouble(q.value(1));
    v.servidor = q.value(2);
    v.porta = q.value(3);
    return v;
}

// momento selects the group: "A" for the statements run before the tables are merged, "D" for
// those run after. A distribution without the table gives an empty list, which is no error.
QStringList LeComandos(vek::sql::Connection &dist, const QString &momento)
{
    QStringList r;
    if (!vek::sql::tableExists(dist, QStringLiteral("ComandosSQL")))
        return r;
    vek::sql::Query q(dist, QStringLiteral("SELECT qryComando FROM ComandosSQL WHERE qryMomento = :momento ORDER BY qryOrdem"));
    q.bind(QStringLiteral("momento"), momento);
    q.exec();
    while (q.next())
        r << vek::sql::toText(q.value(0));
    return r;
}

// Takes apart the lines of ListaChavesTabelasFixas: "Tabela=Chave1;Chave2;" gives the name Tabela
// and the keys CHAVE1 and CHAVE2. SkipEmptyParts drops the empty piece after the last semicolon,
// so "Tabela=" gives no keys. Both tables and keys are those of the distribution, not of the
// working database.
QList<TabelaFixa> LeTabelas(vek::sql::Connection &dist)
{
    QList<TabelaFixa> r;
    for (const QString &linha : ListaChavesTabelasFixas(dist)) {
        const int igual = int(linha.indexOf(QLatin1Char('=')));
        TabelaFixa t;
        t.nome = linha.left(igual);
        for (const QString &k : linha.mid(igual + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            t.chaves << k.toUpper();
        r << t;
    }
    return r;
}

// Statements that would end or leave the merge's transaction are refused, and
// so passed over like any failing one. SQLite itself says what a statement
// does as it prepares it: comments and blanks in front of a COMMIT hide nothing.
int RecusaControleTransacao(void *, int acao, const char *, const char *, const char *, const char *)
{
    // SQLITE_DENY makes the preparation fail with an error, so the statement never starts. ATTACH
    // and DETACH are refused as well because the merge needs its attached distribution to stay in
    // place.
    switch (acao) {
    case SQLITE_TRANSACTION: // BEGIN, COMMIT, END, ROLLBACK
    case SQLITE_SAVEPOINT:   // SAVEPOINT, RELEASE, ROLLBACK TO
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

// The guard stands while one distributed statement is prepared and run.
class GuardaTransacao {
public:
    explicit GuardaTransacao(vek::sql::Connection &db) : h_(db.handle())
    {
        // SQLite holds one authorizer per connection: this call replaces an earlier one, and the
        // destructor clears it without restoring anything.
        sqlite3_set_authorizer(h_, RecusaControleTransacao, nullptr);
    }
    ~GuardaTransacao() { sqlite3_set_authorizer(h_, nullptr, nullptr); }
    // A copy would lift the guard when the first of the two is destroyed.
    GuardaTransacao(const GuardaTransacao &) = delete;
    GuardaTransacao &operator=(const GuardaTransacao &) = delete;

private:
    // Borrowed; the connection has to stay open while the guard stands.
    sqlite3 *h_;
};

// The distribution's own statements: each one alone, and a failing one is
// undone and passed over, as the regulator's statements are written for
// databases in several states.
void ExecutaComandos(vek::sql::Connection &db, const QStringList &comandos)
{
    for (const QString &comando : comandos) {
        if (comando.trimmed().isEmpty())
            continue;
        {
            // A step of its own inside Mescla's transaction. When the statement fails, passo goes
            // uncommitted and undoes that statement alone, keeping the work of the earlier ones.
            vek::sql::Transaction passo(db);
            try {
                {
                    // The guard comes after passo has begun and goes before it commits, because it
                    // would refuse the step's own transaction statements too.
                    const GuardaTransacao guarda(db);
                    db.execute(vek::sql::normalizeJet(comando));
                }
                passo.commit();
            } catch (const vek::sql::DatabaseFileError &) {
                // Must stand before the broader handler, which would otherwise log a problem of
                // the file itself as a skipped statement and carry on.
                throw; // the whole update stops, rolled back
            } catch (const vek::Exception &e) {
                qInfo("Comando da distribuição ignorado (%s): %s", e.what(), qPrintable(comando.left(200)));
            }
        }
        // SQLite rolls back the whole transaction by itself on some errors, a full disk for
        // example. Going on would run the remaining statements outside a transaction, each one
        // permanent at once.
        if (!db.inTransaction())
            throw vek::DatabaseError(QStringLiteral("a transação foi desfeita pelo comando %1").arg(comando.left(200)));
    }
}

// Puts each quoted name into formato and joins the results; arg fills every %1, so one name can
// appear twice. Names A and B with "t1.%1 IS t2.%1" and " AND " give t1.A IS t2.A AND t1.B IS
// t2.B.
QString Lista(const QStringList &nomes, const QString &formato, const QString &separador)
{
    QStringList r;
    for (const QString &n : nomes)
        r << formato.arg(vek::sql::identifierLiteral(n));
    return r.join(separador);
}

// One reference table: rows with the distribution's keys take its values in
// every other column of the working table, rows only in the distribution are
// added; nothing is deleted.
void MesclaTabela(vek::sql::Connection &db, const TabelaFixa &t)
{
    // Without a key no row can be matched, so the table is left as it is.
    if (t.chaves.isEmpty())
        return;
    // Gives the table's name as the working database has it; an empty one means it is missing, and
    // the exception ends the whole merge.
    const QString nome = vek::sql::tableName(db, t.nome);
    if (nome.isEmpty())
        throw vek::DatabaseError(QStringLiteral("a tabela não existe na base de dados"));
    QStringList colunas, naoChaves;
    // The working table decides the columns. One that only the distribution has is ignored; one
    // that the distribution lacks makes the statements fail.
    for (const vek::sql::ColumnInfo &c : vek::sql::columns(db, nome)) {
        colunas << c.name;
        if (!t.chaves.contains(c.name.toUpper()))
            naoChaves << c.name;
    }
    const QString tabela = vek::sql::identifierLiteral(nome);
    const QString origem = Anexo + QLatin1Char('.') + tabela;
    // IS also matches null with null. With "=" a row with a null in its key would never match and
    // would be added again at each update.
    const QString mesmaChave = Lista(t.chaves, QStringLiteral("t1.%1 IS t2.%1"), QStringLiteral(" AND "));
    // A table made only of key columns has nothing to set, and an empty SET list is a syntax
    // error.
    if (!naoChaves.isEmpty())
        db.execute(QStringLiteral("UPDATE main.%1 AS t1 SET %2 FROM %3 AS t2 WHERE %4")
                       .arg(tabela, Lista(naoChaves, QStringLiteral("%1 = t2.%1"), QStringLiteral(", ")), origem, mesmaChave));
    // With keys 1 and 2 in the working table and 2 and 3 in the distribution, 1 stays, 2 was
    // overwritten by the UPDATE and 3 is added here.
    db.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4 AS t2 WHERE NOT EXISTS (SELECT 1 FROM main.%1 AS t1 WHERE %5)")
                   .arg(tabela, Lista(colunas, QStringLiteral("%1"), QStringLiteral(", ")),
                        Lista(colunas, QStringLiteral("t2.%1"), QStringLiteral(", ")), origem, mesmaChave));
}

// Errors are swallowed because it also runs when the attach itself failed. Call it after the
// transaction has ended: SQLite does not detach a database still in use by one.
void Desanexa(vek::sql::Connection &db)
{
    try {
        db.execute(QStringLiteral("DETACH DATABASE ") + Anexo);
    } catch (const vek::Exception &) {
    }
}

// Everything from the one-off fix to CONSTS in one transaction: a failure
// leaves the database as it was.
void Mescla(vek::sql::Connection &db, const QString &arquivo, const Versoes &dist, const QStringList &antes,
            const QStringList &depois, const QList<TabelaFixa> &tabelas)
{
    const AmpulhetaEscopo ampulheta;
    // The table being merged, declared outside the try so that the handler can name it. It is
    // empty outside the loop, and the message then carries only the error.
    QString etapa;
    try {
        // The distribution is only read: a damaged one is refused, never marked.
        db.attach(arquivo, Anexo, vek::sql::FileUse::ReadOnly);
        vek::sql::Transaction transacao(db);
        // Has to come before the UPDATE of CONSTS, as it decides by the version still stored
        // there.
        CorrecaoPontualDados(db);
        ExecutaComandos(db, antes);
        db.execute(QStringLiteral("DROP TABLE IF EXISTS main.Temporaria")); // left by an interrupted update
        for (const TabelaFixa &t : tabelas) {
            etapa = t.nome;
            MesclaTabela(db, t);
        }
        etapa.clear();
        ExecutaComandos(db, depois);
        // The version goes in as it was read, so the next comparison finds both equal and the same
        // distribution is not merged twice.
        db.execute(QStringLiteral("UPDATE CONSTS SET cntVersaoTabelasFixas = :versao, cntServidorKERVO = :servidor, "
                                  "cntPortaKERVO = :porta"),
                   {{QStringLiteral("versao"), dist.tabelasLida},
                    {QStringLiteral("servidor"), dist.servidor},
                    {QStringLiteral("porta"), dist.porta}});
        transacao.commit();
    } catch (const vek::Exception &e) {
        // Leaving the try block has already destroyed transacao and undone its changes, so the
        // detach can go through.
        Desanexa(db);
        QString texto = QStringLiteral("Não foi possível atualizar os dados fixos com o arquivo de distribuição %1; "
                                       "nada foi alterado e a atualização será tentada de novo no próximo início do sistema.")
                            .arg(QFileInfo(arquivo).fileName());
        texto += etapa.isEmpty() ? QStringLiteral("\n\n%1").arg(e.message())
                                 : QStringLiteral("\n\nTabela %1: %2").arg(etapa, e.message());
        throw EVek(texto);
    }
    Desanexa(db);
}

// A failed removal is only logged. After a merge that does no harm: the next start finds the
// version no longer newer, skips the merge and tries the removal again.
void RemoveDistribuicao(const QString &arquivo)
{
    if (!QFile::remove(arquivo))
        qWarning("Não foi possível apagar %s", qPrintable(arquivo));
}

// 999,999,000 milliseconds, about eleven and a half days; it still fits the int that
// sqlite3_busy_timeout takes.
constexpr int EsperaLongaMs = 999999 * 1000;

void AplicaEsperaLonga(vek::sql::Connection &conexao)
{
    if (conexao.isOpen())
        if (sqlite3 *h = conexao.handle())
            sqlite3_busy_timeout(h, EsperaLongaMs);
}

} // namespace atualizafixas_detail

QStringList ListaChavesTabelasFixas(vek::sql::Connection &conexao)
{
    vek::sql::Query q(conexao, QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE tabFixa <> 0 ORDER BY tabInsertOrder"));
    q.exec();
    QStringList r;
    while (q.next()) {
        const QString tabela = vek::sql::toText(q.value(0));
        QStringList chave;
        ListaChavePrimaria(&conexao, tabela, &chave);
        QString linha = tabela + QLatin1Char('=');
        // Each key is followed by a semicolon, the last one too; LeTabelas relies on this form.
        for (const QString &k : chave)
            linha += k + QLatin1Char(';');
        r << linha;
    }
    return r;
}

void CorrecaoPontualDados(vek::sql::Connection &db)
{
    // A missing row, a null or a version other than exactly 172 changes nothing. A merge from 172
    // records a higher version, so the deletion is not repeated at later starts.
    const QVariant versao = db.scalar(QStringLiteral("SELECT cntVersaoTabelasFixas FROM CONSTS"));
    if (versao.isValid() && !vek::sql::isNull(versao) && vek::sql::toDouble(versao) == 172)
        db.execute(QStringLiteral("DELETE FROM ValoresResOutrosFIF WHERE mrfMesAno = :mes"),
                   {{QStringLiteral("mes"), QDate(2009, 9, 1)}});
}

void AtualizaTabelasFixas(vek::sql::Connection &db)
{
    using namespace atualizafixas_detail;
    const QString arquivo = vek::system::besideProgram(QString::fromLatin1(NomeArquivoDistribuicao));
    if (!QFileInfo(arquivo).isFile())
        return;

    vek::sql::Query versaoBase(db, QStringLiteral("SELECT cntVersaoEsquema, cntVersaoTabelasFixas FROM CONSTS"));
    versaoBase.exec();
    if (!versaoBase.next())
        throw EVekError(QStringLiteral("Esquema da base de dados está incompatível com o sistema"));
    const double esquemaBase = vek::sql::toDouble(versaoBase.value(0));
    const double tabelasBase = vek::sql::toDouble(versaoBase.value(1));
    // Ends the read on the working connection before the merge starts its transaction there.
    versaoBase.close();

    // Filled from the distribution inside the block and used after its connection is closed.
    Versoes dist;
    QStringList antes, depois;
    QList<TabelaFixa> tabelas;
    bool mesclar = false;
    {
        // Only read: a damaged distribution is refused each time, never marked.
        vek::sql::Connection conexao;
        conexao.setFileUse(vek::sql::FileUse::ReadOnly);
        try {
            conexao.open(arquivo);
            dist = LeVersoesDistribuicao(conexao);
            // A different schema leaves mesclar false, so the file is reported and then removed
            // below without touching the database.
            if (dist.esquema != esquemaBase) {
                conexao.close();
                vek::ui::showError(QStringLiteral("O formato deste atualizafixas não é compatível com esta base de dados."),
                                   JanelaPrincipal());
            } else if (tabelasBase < dist.tabelas) {
                antes = LeComandos(conexao, QStringLiteral("A"));
                depois = LeComandos(conexao, QStringLiteral("D"));
                tabelas = LeTabelas(conexao);
                mesclar = true;
            }
        } catch (const vek::Exception &e) {
            conexao.close();
            vek::ui::showError(QStringLiteral("Erro ao tentar abrir arquivo de distribuição da base fixa\n\n") + e.message(),
                               JanelaPrincipal());
            return; // kept for the next start
        }
        // The file is released here, before Mescla attaches it and RemoveDistribuicao deletes it.
        conexao.close();
    }
    if (mesclar) {
        vek::ui::showInformation(QStringLiteral("Devido à atualização da versão do sistema, os dados fixos serão atualizados"),
                                 JanelaPrincipal());
        // Throws on failure, so the removal below is not reached and the file stays for another
        // try.
        Mescla(db, arquivo, dist, antes, depois, tabelas);
    }
    RemoveDistribuicao(arquivo);
}

void AjustaTimeoutConsultas(vek::sql::Connection &conexao)
{
    using namespace atualizafixas_detail;
    AplicaEsperaLonga(conexao);
    static const char *const marca = "vekEsperaLonga";
    // The mark on the connection keeps repeated calls, one per window for instance, from adding
    // the handler again.
    if (conexao.property(marca).toBool())
        return;
    conexao.setProperty(marca, true);
    // SQLite keeps the time-out in the handle, so a reopened connection starts without it. The
    // connection is also the context object, so the handler, and the reference it holds, ends with
    // it.
    QObject::connect(&conexao, &vek::sql::Connection::opened, &conexao, [&conexao] { AplicaEsperaLonga(conexao); });
}

void AjustaTimeoutConsultas(QObject *janela)
{
    if (!janela)
        return;
    // Datasets of a window often share a connection; the set leaves each one to be adjusted once.
    QSet<vek::sql::Connection *> conexoes;
    for (vek::data::DataSet *ds : janela->findChildren<vek::data::DataSet *>())
        if (ds->connection())
            conexoes.insert(ds->connection());
    for (vek::sql::Connection *c : conexoes)
        AjustaTimeoutConsultas(*c);
}
