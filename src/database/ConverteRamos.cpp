/*
 * Takes the working database from schema 5 to schema 6: eleven tables gain a graCodigo column and
 * are rebuilt under new keys. ConverteGruposRamos builds a Conversao, whose Executa runs the steps
 * in a fixed order: backup, compaction, exclusive opening, one transaction of table work, second
 * compaction, schema version. In the transaction each table is copied to a Temp table, given its
 * groups there, checked, dropped and created again from ChavesEsquema6 and the columns kept in
 * colunas5_. The steps share the gauge dialog's connection and query. The backup's fixed name
 * marks an unfinished conversion, so its renaming comes last.
 */
#include "database/ConverteRamos.h"

#include "database/Backup.h"
#include "database/Compactacao.h"
#include "database/DlgGauge.h"
#include "frame/Global.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <functional>
#include <optional>

namespace converteramos_detail {

const QString MensagemErro = QStringLiteral("Erro na conversão dos Ramos, favor entrar em contato com a KERVO.");

// Splits at the commas and trims each name, so a list can be written with spaces and across
// several literals: "ramCodigo, graCodigo" gives ramCodigo and graCodigo. Used for the table
// orders and for the key columns alike.
QStringList lista(const char *nomes)
{
    QStringList r;
    for (const QString &n : QString::fromLatin1(nomes).split(QLatin1Char(','), Qt::SkipEmptyParts))
        r << n.trimmed();
    return r;
}

// The orders in which the steps go through the tables.
const QStringList OrdemTemporarias = lista("ValoresDistRegRamo, ValoresMovRamos, ContratosResseguroRamosSeguros, "
                                           "RamosOperacao, TrimAceitacoesCosseguros, TrimSinistrosLiquidar, "
                                           "RamosSeguros, ContrRsgResseguradRamosSeguros, Cessoes, "
                                           "RamosCamposExcluidos, MapasVigencia");
// Must name the same tables as OrdemTemporarias and OrdemCopia. One dropped here but absent from
// the temporary copies would lose its rows, and one absent from OrdemCopia would not be created
// again.
const QStringList OrdemExclusao = lista("ValoresDistRegRamo, ValoresMovRamos, Cessoes, ContratosResseguroRamosSeguros, "
                                        "TrimAceitacoesCosseguros, TrimSinistrosLiquidar, RamosOperacao, RamosSeguros, "
                                        "ContrRsgResseguradRamosSeguros, MapasVigencia, RamosCamposExcluidos");
// A table may come before one it refers to: ValoresMovRamos is created and filled before
// RamosOperacao. SQLite does not look for the referenced table at CREATE TABLE, and the references
// are switched off while the rows go in.
const QStringList OrdemCopia = lista("ValoresMovRamos, Cessoes, RamosSeguros, RamosOperacao, TrimAceitacoesCosseguros, "
                                     "TrimSinistrosLiquidar, ValoresDistRegRamo, ContratosResseguroRamosSeguros, "
                                     "ContrRsgResseguradRamosSeguros, MapasVigencia, RamosCamposExcluidos");

// --- the keys of schema 6 ------------------------------------------------------------------

struct Referencia {
    const char *nome;
    const char *colunas; // the same columns, in the same order, in the referenced table
    const char *tabela;
};
struct Indice {
    // Only the tail of the final name, since LayoutPelasChaves puts the table's name in front.
    // That lets two tables use the same one, as entCodigo_dtrTrimestre does here.
    const char *nome;
    const char *colunas;
    bool unico = false;
};
// Keys and references of different tables depend on each other. SQLite wants the referenced
// columns to be a primary key or unique, and RamosSeguros is keyed by ramCodigo and graCodigo
// together, so its references name both. A change to its key has to be carried to every table that
// refers to it.
struct Chaves {
    const char *tabela;
    const char *chave;
    const char *colunasChave;
    QList<Referencia> referencias;
    QList<Indice> indices;
};

// In the order the keys are put on the tables. Every converted table keeps
// the columns the file gave it and takes these keys, references and indexes.
const QList<Chaves> &ChavesEsquema6()
{
    // Built at the first call and kept until the program ends, so ChavesDe can return references
    // into it. Reconstroi looks up the indexes by this spelling of the table, case included: a
    // name that differs from OrdemCopia would get no indexes, and no error would say so.
    static const QList<Chaves> chaves = {
        {"RamosSeguros", "ramCodigo", "ramCodigo, graCodigo",
         {{"FK_RAMOSSEGUROS_GRUPOSRAMOS", "graCodigo", "GruposRamos"}},
         {{"ramNome", "ramNome", true}}},
        {"RamosOperacao", "entCodigo_mrfMesAno_ramCodigo", "entCodigo, mrfMesAno, ramCodigo, graCodigo",
         {{"FK_RAMOSOPERACAO_ENTIDADES", "entCodigo, mrfMesAno", "Entidades"},
          {"FK_RAMOSOPERA_RAMSEG", "ramCodigo, graCodigo", "RamosSeguros"}},
         {}},
        {"Cessoes", "entCodigo_mrfMesAno_ramCodigo_rsgID_crsID", "entCodigo, mrfMesAno, ramCodigo, rsgID, crsID, graCodigo",
         {{"FK_CESSOES_OPERAORESSEG", "entCodigo, mrfMesAno, rsgID", "OperacaoResseguradoras"},
          {"FK_CESSOES_CONTRATSRESS", "mrfMesAno, entCodigo, crsID", "ContratosResseguro"},
          {"FK_CESSOES_RAMOSOPERACAO", "entCodigo, mrfMesAno, ramCodigo, graCodigo", "RamosOperacao"}},
         {}},
        {"ContratosResseguroRamosSeguros", "entCodigo_mrfMesAno_crsID_ramCodigo",
         "entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo",
         {{"FK_CONTRRESSRAMSEG_CONTRESSEG", "mrfMesAno, entCodigo, crsID", "ContratosResseguro"},
          {"FK_CONTRRESSRAMSEG_RAMOPER", "entCodigo, mrfMesAno, ramCodigo, graCodigo", "RamosOperacao"}},
         {}},
        {"TrimAceitacoesCosseguros", "entCodigo_qstCodigo_ramCodigo_dtrTrimestre_acoCGCCongenere",
         "entCodigo, qstCodigo, ramCodigo, graCodigo, dtrTrimestre, acoCGCCongenere",
         {{"FK_TRIMACEIACOESCOS_RAMOSSEGUROS", "ramCodigo, graCodigo", "RamosSeguros"},
          {"FK_TRIMACEIACOESCOS_TRIMRESP", "entCodigo, dtrTrimestre, qstCodigo", "TrimRespostas"}},
         {{"ramCodigo", "ramCodigo"}, {"entCodigo_dtrTrimestre", "entCodigo, dtrTrimestre"}}},
        // The names of these two indexes do not say their columns; the
        // stored files have them so.
        {"TrimSinistrosLiquidar", "entCodigo_ramCodigo_dtrTrimestre", "entCodigo, ramCodigo, graCodigo, dtrTrimestre",
         {{"FK_TRIMSINLIQ_DADOSTRIMESTRAIS", "entCodigo, dtrTrimestre", "DadosTrimestrais"},
          {"FK_TRIMSINLIQ_RAMOSSEGUROS", "ramCodigo, graCodigo", "RamosSeguros"}},
         {{"ramCodigo", "dtrTrimestre"}, {"entCodigo_dtrTrimestre", "entCodigo, ramCodigo"}}},
        {"ValoresDistRegRamo", "entCodigo_mrfMesAno_ramCodigo_CMPID_ufSigla",
         "entCodigo, mrfMesAno, ramCodigo, graCodigo, ufSigla, cmpID",
         {{"FK_VALDISTREGRAMO_BIB_DEFCAMPOS", "cmpID", "bib_DefCampos"},
          {"FK_VALORESDISTREGRAMOS_UFS", "ufSigla", "UFs"},
          {"FK_VALORESDISTREGRAMOS_RAMOPER", "entCodigo, mrfMesAno, ramCodigo, graCodigo", "RamosOperacao"}},
         {}},
        {"ValoresMovRamos", "entCodigo_mrfMesAno_ramCodigo_CMPID", "entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID",
         {{"FK_VALORESMOVRAMOS_BIB_DEFCAMPOS", "cmpID", "bib_DefCampos"},
          {"FK_VALORESMOVRAMOS_RAMOSOPERACAO", "entCodigo, mrfMesAno, ramCodigo, graCodigo", "RamosOperacao"}},
         {}},
        {"MapasVigencia", "PrimaryKey", "entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID",
         {{"FK_MAPASVIGENCIA_CAMPOSMAPASVIGENCIA", "cmpID", "CamposMapasVigencia"}},
         {}},
        {"RamosCamposExcluidos", "PrimaryKey", "ramCodigo, graCodigo, cmpID",
         {{"FK_RAMOSCAMPOSEXCLUIDOS_BIB_DEFCAMPOS", "cmpID", "bib_DefCampos"},
          {"FK_RAMOSCAMPOSEXCLUIDOS_RAMSEG", "ramCodigo, graCodigo", "RamosSeguros"}},
         {}},
        {"ContrRsgResseguradRamosSeguros", "PrimaryKey", "rrsID, entCodigo, mrfMesAno, crsID, rsgID",
         {{"FK_CONTRRESEGRSGRAMSEG_OPERAORESSEG", "entCodigo, mrfMesAno, rsgID", "OperacaoResseguradoras"},
          {"FK_CONTRRESEGRSGRAMSEG_CONTRATSRESS", "mrfMesAno, entCodigo, crsID", "ContratosResseguro"}},
         {{"crsID", "crsID"}, {"entCodigo", "entCodigo"}, {"mrfMesAno", "mrfMesAno"}, {"ramCodigo", "ramCodigo"},
          {"rsgID", "rsgID"}}},
    };
    return chaves;
}

// Finds the entry whatever the case of the letters. A table without one throws, which stops the
// conversion instead of rebuilding the table without keys.
const Chaves &ChavesDe(const QString &tabela)
{
    for (const Chaves &c : ChavesEsquema6())
        if (tabela.compare(QLatin1String(c.tabela), Qt::CaseInsensitive) == 0)
            return c;
    throw EVek(QStringLiteral("Tabela sem chaves definidas: %1").arg(tabela));
}

// A column as the schema-5 table declares it.
struct Coluna {
    QString nome;
    QString tipo;
    bool naoNulo = false;
    QVariant padrao;
};

// Works only while the schema-5 table still stands. Executa therefore calls it for all the tables
// before the transaction, and Reconstroi uses the result after it has dropped them.
QList<Coluna> ColunasDe(vek::sql::Connection &c, const QString &tabela)
{
    QList<Coluna> r;
    for (const vek::sql::ColumnInfo &info : vek::sql::columns(c, tabela))
        r << Coluna{info.name, info.declaredType, info.notNull, info.defaultValue};
    return r;
}

// Looks for the words anywhere in the type, as SQLite does when it decides that a column holds
// text: VARCHAR(50) contains CHAR and counts, INTEGER does not. Such columns are created with
// COLLATE NOCASE, which their keys and indexes then follow.
bool Texto(const QString &tipo)
{
    const QString t = tipo.toUpper();
    return t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"));
}

// The table whose rows may have no line (a global cover): those keep no group.
bool GrupoOpcional(const QString &tabela)
{
    return tabela.compare(QLatin1String("ContrRsgResseguradRamosSeguros"), Qt::CaseInsensitive) == 0;
}

// The schema-6 layout of one table: its CREATE TABLE and its further
// statements (indexes, triggers), and its columns.
struct Layout {
    QString criacao;
    QStringList complementos;
    QStringList colunas;
};

// The schema-6 layout of a table: its schema-5 columns as the file declares
// them, graCodigo, and the keys above. References to tables the file lacks
// are left out (no row could be written otherwise). graCodigo is required
// except where a row may have no line: a reinsurer's global cover in
// ContrRsgResseguradRamosSeguros, whose key has no line either.
Layout LayoutPelasChaves(const Chaves &k, const QList<Coluna> &origem, const std::function<bool(const QString &)> &existe)
{
    const QStringList chave = lista(k.colunasChave);
    QStringList definicoes;
    Layout l;
    // Adds one column definition, its parts in the order type, collation, NOT NULL, default. For
    // graCodigo in RamosSeguros it gives "graCodigo CHAR(2) COLLATE NOCASE NOT NULL"; in
    // ContrRsgResseguradRamosSeguros the NOT NULL is left off.
    auto define = [&](const QString &nome, const QString &tipo, bool naoNulo, const QVariant &padrao) {
        QString d = nome + QLatin1Char(' ') + (tipo.isEmpty() ? QStringLiteral("TEXT") : tipo);
        if (Texto(tipo))
            d += QStringLiteral(" COLLATE NOCASE");
        // A key column is made NOT NULL even when the old table did not say so, because SQLite
        // accepts NULL in a primary key other than an INTEGER PRIMARY KEY. An old row with a NULL
        // there makes the copy fail.
        if (naoNulo || chave.contains(nome, Qt::CaseInsensitive))
            d += QStringLiteral(" NOT NULL");
        // The default goes in as it stands, without quoting, so it must already be SQL text, a
        // string default with its own quotes.
        if (padrao.isValid() && !padrao.isNull())
            d += QStringLiteral(" DEFAULT ") + padrao.toString();
        definicoes << d;
        l.colunas << nome;
    };
    // A graCodigo among the source columns is passed over, so that the name is defined once, last
    // and with the type given below.
    for (const Coluna &c : origem)
        if (c.nome.compare(QLatin1String("graCodigo"), Qt::CaseInsensitive) != 0)
            define(c.nome, c.tipo, c.naoNulo, c.padrao);
    define(QStringLiteral("graCodigo"), QStringLiteral("CHAR(2)"), !GrupoOpcional(QLatin1String(k.tabela)), {});
    definicoes << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(QLatin1String(k.chave), chave.join(QStringLiteral(", ")));
    for (const Referencia &r : k.referencias) {
        if (!existe(QLatin1String(r.tabela)))
            continue;
        const QString colunas = lista(r.colunas).join(QStringLiteral(", "));
        // The same column list fills both sides. The reference of RamosSeguros becomes FOREIGN KEY
        // (graCodigo) REFERENCES GruposRamos (graCodigo).
        definicoes << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%2)")
                          .arg(QLatin1String(r.nome), colunas, QLatin1String(r.tabela));
    }
    l.criacao = QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(QLatin1String(k.tabela),
                                                                 definicoes.join(QStringLiteral(",\n    ")));
    // Index names are unique in the whole file, so they carry the table's name.
    for (const Indice &i : k.indices)
        l.complementos << QStringLiteral("CREATE %1INDEX %2_%3 ON %2 (%4)")
                              .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), QLatin1String(k.tabela),
                                   QLatin1String(i.nome), lista(i.colunas).join(QStringLiteral(", ")));
    // For RamosSeguros, complementos now holds one statement: CREATE UNIQUE INDEX
    // RamosSeguros_ramNome ON RamosSeguros (ramNome). The statements are kept apart from criacao
    // because Reconstroi runs them only after the rows are in.
    return l;
}

// --- the log ---------------------------------------------------------------------------------

class Log {
public:
    explicit Log(const QString &caminho) : arquivo_(caminho)
    {
        // The log only helps to find what stopped a conversion: without it
        // the conversion goes on.
        if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            qWarning("%s: %s", qPrintable(caminho), qPrintable(arquivo_.errorString()));
    }
    // Flushed at each line, so that the file shows the last step reached even when the program
    // ends abruptly. When the log could not be opened, or after Fecha, the text is dropped.
    void Linha(const QString &texto)
    {
        if (arquivo_.isOpen()) {
            arquivo_.write((texto + QLatin1Char('\n')).toUtf8());
            arquivo_.flush();
        }
    }
    // A statement about to run, under the step's heading, and a blank line.
    void Comando(const QString &prefixo, const QString &sql)
    {
        Linha(prefixo + sql);
        Linha(QStringLiteral(" "));
    }
    void Fecha() { arquivo_.close(); }

private:
    QFile arquivo_;
};

// A failure inside the conversion, already written to the log.
class Falha : public EVek {
public:
    using EVek::EVek;
};

// --- the conversion -----------------------------------------------------------------------------

class Conversao {
public:
    // The paths are taken once, so every step works on the same two files. The dialog is held by
    // reference and has to outlive the conversion.
    explicit Conversao(TfrmDlgGauge &dlg)
        : dlg_(dlg), base_(ArquivoBaseTrabalho()), backup_(BackupConversaoRamos())
    {
    }

    int Executa();

private:
    void Mensagens() { dlg_.Progresso.ProcessaMensagens(); }
    bool Backup();
    // Compacts the working file in place and deletes the uncompacted file
    // (the conversion keeps its own backup): empty when done, otherwise the
    // box that says why not.
    QString Compacta();
    void AbreExclusivo();
    void Desconecta();
    void Comando(const QString &prefixo, const QString &sql, const vek::sql::Params &params = {});
    int Total(const QString &tabela);
    void Prepara();
    void VerificaGrupos();
    void ConfereTotais();
    void Reconstroi();
    void VerificaReferencias();
    void Catalogo();
    void Versoes();
    void Finaliza();

    TfrmDlgGauge &dlg_;
    const QString base_;
    const QString backup_;
    // Empty until Executa reaches step 6. Comando and the checks use it without testing, so none
    // of them may be called earlier.
    std::optional<Log> log_;
    // Schema-5 columns by table name in lower case. Reads have to lower the name too, or value()
    // returns an empty list and the table would be built with graCodigo alone.
    QHash<QString, QList<Coluna>> colunas5_;
};

// Returns 1 only when Finaliza has ended, and 0 when a step was refused or failed, after its box
// was shown. The exclusive opening and the marking stand before the try block, so their exceptions
// go to the caller.
int Conversao::Executa()
{
    const QStringList tabelas = TabelasGruposRamos();
    // 1-2. The backup, which stays until the conversion ends well.
    dlg_.lblTitulo->setText(QStringLiteral("Gerando Backup da Base \nEm ") + QDir::toNativeSeparators(CaminhoBase));
    dlg_.gagPorcentagem->hide();
    Mensagens();
    if (!Backup())
        return 0;

    // 3. The first compaction.
    // One line high, for the titles that follow.
    dlg_.lblTitulo->setFixedHeight(qMax(19, dlg_.lblTitulo->fontMetrics().height()));
    dlg_.lblTitulo->setText(QStringLiteral("Reorganizando Base"));
    Mensagens();
    // The dialog's own connection has to let go of the file first, because the compaction swaps it
    // for its copy.
    Desconecta();
    if (const QString falha = Compacta(); !falha.isEmpty()) {
        vek::ui::showError(falha, &dlg_);
        return 0;
    }

    // 4-5. Alone on the file, which is marked as being converted.
    AbreExclusivo();
    // Run directly and not through Comando, as the log does not exist yet. It stands outside the
    // transaction, so the mark stays when the table work fails. It is also the first write after
    // the exclusive opening, the one that makes SQLite keep the lock.
    dlg_.ADO.execute(QStringLiteral("UPDATE CONSTS SET cntVersaoEsquema = -1"));

    // 6.
    dlg_.lblTitulo->setText(QStringLiteral("Conversão de Ramos"));
    dlg_.gagPorcentagem->show();
    dlg_.Progresso.DefineMaximo(90);
    dlg_.Progresso.DefinePosicao(0);
    Mensagens();
    log_.emplace(LogConversaoRamos());

    int resultado = 0;
    try {
        // Read before anything is dropped: these columns are all that Reconstroi has to define the
        // new tables from.
        for (const QString &t : tabelas)
            colunas5_.insert(t.toLower(), ColunasDe(dlg_.ADO, t));
        // The tables are rebuilt with the references switched off and
        // checked at the end, all in one transaction.
        dlg_.ADO.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        {
            vek::sql::Transaction transacao(dlg_.ADO);
            Prepara();
            ConfereTotais();
            Reconstroi();
            Catalogo();
            // The copies may go only after Reconstroi has read them. Dropping them before the
            // commit keeps them out of the converted file and lets the second compaction recover
            // their space.
            for (const QString &t : tabelas)
                Comando(QStringLiteral("Excluindo Tabela Temporária: "), QStringLiteral("DROP TABLE Temp") + t);
            Versoes();
            // The last step before the commit, so a row without its counterpart stops the
            // conversion while nothing of the table work is committed.
            VerificaReferencias();
            transacao.commit();
        }
        // Stands outside the block because it closes the connection and compacts the file, which
        // needs the transaction to be over.
        Finaliza();
        resultado = 1;
        log_->Linha(QStringLiteral("Processo finalizado com sucesso"));
    } catch (const vek::Abort &) {
        // An abort goes on to the caller as it came, without the error box below.
        throw;
    } catch (const std::exception &e) {
        // 17.
        resultado = 0;
        // Closes first, so that the exclusive lock is gone before the box waits for the user. The
        // backup is left where it is, and the next run offers to restore it.
        Desconecta();
        const QString detalhe = QString::fromUtf8(e.what());
        // A Falha has written its own line, with the table's name, where it was thrown. Any other
        // exception is logged here, so each failure is written once.
        if (!dynamic_cast<const Falha *>(&e))
            log_->Linha(detalhe);
        vek::ui::showError(MensagemErro + QStringLiteral("\n\n") + detalhe, &dlg_);
        log_->Linha(MensagemErro);
    }
    // 18.
    log_->Fecha();
    Desconecta();
    return resultado;
}

// True when the working file holds the unconverted data and backup_ holds a copy of it, either
// restored or newly made. False means that the user refused or a copy failed, and a box has said
// so.
bool Conversao::Backup()
{
    // The database of an unfinished conversion goes back to what it was.
    if (QFileInfo::exists(backup_)) {
        if (vek::ui::messageBox(QStringLiteral("O processo de conversão de ramos não foi finalizado corretamente. O backup "
                                               "será restaurado antes de prosseguir. Deseja continuar?"),
                                vek::ui::MessageType::Error, vek::ui::Buttons::YesNo, {}, &dlg_)
            != vek::ui::Answer::Yes) {
            vek::ui::showError(QStringLiteral("O sistema não pode rodar até que o processo seja concluído."), &dlg_);
            return false;
        }
        try {
            // A journal left beside the half-converted file must not be
            // played back onto the restored one.
            QFile::remove(base_ + QStringLiteral("-journal"));
            vek::sql::backupDatabase(backup_, base_);
        } catch (const vek::Exception &e) {
            vek::ui::showError(QStringLiteral("Erro na restauração do backup.\n\n") + e.message(), &dlg_);
            return false;
        }
        // No new backup is made after a restore: backup_ was only read and still holds the
        // database as it was before the first attempt.
        return true;
    }
    try {
        vek::sql::backupDatabase(base_, backup_);
    } catch (const vek::Exception &e) {
        vek::ui::showError(QStringLiteral("Erro na geração do backup.\n\n") + e.message(), &dlg_);
        return false;
    }
    return true;
}

QString Conversao::Compacta()
{
    const QString anterior = ProximoNomeBackup(base_);
    // The uncompacted file gets a free name of its own and not backup_, which must keep the data
    // from before the conversion. On success it is deleted; on failure nothing is deleted here.
    const vek::sql::CompactionResult r = CompactaBase(base_, anterior);
    if (!r.ok())
        return MensagemCompactacaoFalhou(FalhaReorganizacao, base_, r);
    QFile::remove(anterior);
    return {};
}

void Conversao::AbreExclusivo()
{
    if (QString problema; !vek::sql::exclusiveUse(base_, &problema))
        throw EVek(QStringLiteral("Não foi possível abrir em modo excluiso")
                   + (problema.isEmpty() ? QString() : QStringLiteral("\n\n") + problema));
    vek::sql::holdUseLock(dlg_.ADO);
    dlg_.ADO.setConnectionString(QStringLiteral("Data Source=") + base_
                                 + QStringLiteral(";Mode=Share Exclusive;Persist Security Info=False"));
    try {
        dlg_.ADO.open();
        // Once written, the file stays locked against every other
        // connection until this one closes.
        dlg_.ADO.execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    } catch (const vek::Exception &e) {
        Desconecta();
        throw EVek(QStringLiteral("Não foi possível abrir em modo excluiso\n\n") + e.message());
    }
}

// Closes the query before the connection it runs on, then takes the exclusive mode out of the
// connection string, or a later opening through the same dialog would ask for the file alone
// again. It is called again on paths where everything is already closed.
void Conversao::Desconecta()
{
    dlg_.qryPrinc.close();
    dlg_.ADO.close();
    dlg_.ADO.setConnectionString(
        vek::sql::setConnectionStringKey(dlg_.ADO.connectionString(), QStringLiteral("Mode"), QStringLiteral("Share Deny None")));
}

// Logs the statement before running it, so that one that fails is the last in the log. The query
// is closed on both sides of the call because Total shares it, and SQLite refuses to drop a table
// while a SELECT is still open on the connection. Handling the messages at the end keeps the
// dialog painted between statements.
void Conversao::Comando(const QString &prefixo, const QString &sql, const vek::sql::Params &params)
{
    log_->Comando(prefixo, sql);
    dlg_.qryPrinc.close();
    dlg_.qryPrinc.setSql(sql);
    dlg_.qryPrinc.bind(params);
    dlg_.qryPrinc.exec();
    dlg_.qryPrinc.close();
    Mensagens();
}

int Conversao::Total(const QString &tabela)
{
    dlg_.qryPrinc.close();
    dlg_.qryPrinc.setSql(QStringLiteral("SELECT COUNT(*) AS Total FROM ") + tabela);
    dlg_.qryPrinc.exec();
    // Needs no test, since COUNT(*) gives exactly one row even for an empty table. Callers pass a
    // table name of their own, because it goes into the SQL as it is.
    dlg_.qryPrinc.next();
    const int total = int(vek::sql::toInt(dlg_.qryPrinc.value(QStringLiteral("Total"))));
    dlg_.qryPrinc.close();
    return total;
}

// 8. Copies of the tables with the group of each row.
void Conversao::Prepara()
{
    const QString criando = QStringLiteral("Inserindo e Criando Tabela Temporária: ");
    const QString alterando = QStringLiteral("Alterando a Tabela Temporária: ");
    const QString atualizando = QStringLiteral("Atualizando os ramos: ");
    int passo = 0;
    // Moves the bar before each statement, the first to 0. Later steps advance from wherever this
    // count ends, which depends on the number of groups read.
    auto comando = [&](const QString &prefixo, const QString &sql) {
        dlg_.Progresso.DefinePosicao(passo++);
        Comando(prefixo, sql);
    };
    // Makes the inside of an IN list: each code becomes an SQL text literal and commas join them.
    // A group without codes gives IN (), which SQLite accepts and which matches no row.
    auto emLista = [](const QStringList &ramos) {
        QStringList r;
        for (const QString &ramo : ramos)
            r << vek::sql::textLiteral(ramo);
        return r.join(QLatin1Char(','));
    };

    // Exclusions of a line that RamosSeguros does not have could find no group and would stop the
    // conversion in VerificaGrupos. They are deleted from the original table before it is copied,
    // so both counts still agree in ConfereTotais.
    comando({}, QStringLiteral("DELETE FROM RamosCamposExcluidos WHERE RamosCamposExcluidos.ramCodigo NOT IN "
                               "(SELECT W.ramCodigo FROM RamosSeguros W)"));
    // CREATE TABLE AS SELECT takes the rows and the column names but no keys, references or NOCASE
    // collation. The copies therefore accept a row without a group until VerificaGrupos looks, and
    // line codes are compared in them with their exact case.
    for (const QString &t : OrdemTemporarias)
        comando(criando, QStringLiteral("CREATE TABLE Temp%1 AS SELECT * FROM %1").arg(t));
    for (const QString &t : OrdemTemporarias)
        comando(alterando, QStringLiteral("ALTER TABLE Temp%1 ADD COLUMN graCodigo CHAR(2)").arg(t));
    // RamosSeguros gets its groups first, because the other tables take theirs from its copy. A
    // code listed under two groups ends with the later one.
    for (const TGrupoRamos &g : GruposRamosConversao())
        comando(atualizando, QStringLiteral("UPDATE TempRamosSeguros SET graCodigo = %1 WHERE ramCodigo IN (%2)")
                                 .arg(vek::sql::textLiteral(g.Codigo), emLista(g.Ramos)));
    for (const QString &t : TabelasGruposRamos()) {
        if (t == QLatin1String("RamosSeguros"))
            continue;
        // Joins on the line code alone. A row whose code is not in TempRamosSeguros is not touched
        // and keeps a NULL group, which VerificaGrupos then reports.
        comando(atualizando, QStringLiteral("UPDATE Temp%1 SET graCodigo = TempRamosSeguros.graCodigo FROM TempRamosSeguros "
                                            "WHERE TempRamosSeguros.ramCodigo = Temp%1.ramCodigo")
                                 .arg(t));
    }
    // Has to come after the loop above, which also gave MapasVigencia the groups of RamosSeguros:
    // for the codes listed here the group is replaced, and the others keep what they got.
    for (const TGrupoRamos &g : GruposMapasVigencia())
        comando(atualizando, QStringLiteral("UPDATE TempMapasVigencia SET graCodigo = %1 WHERE ramCodigo IN (%2)")
                                 .arg(vek::sql::textLiteral(g.Codigo), emLista(g.Ramos)));
    VerificaGrupos();
}

// Every row must have found its group: the tables are rebuilt with graCodigo
// NOT NULL. The log says which line codes of which table have none. A global
// cover (a reinsurer's row without a line) has no group to find: it is kept
// without one, and the log says so.
void Conversao::VerificaGrupos()
{
    for (const QString &t : TabelasGruposRamos()) {
        if (GrupoOpcional(t)) {
            // NULL, empty and blank line codes all count as no line: ifnull turns NULL into '' and
            // trim removes the spaces. The number is only logged and does not stop the conversion.
            const QString globais = QStringLiteral("SELECT COUNT(*) FROM Temp%1 WHERE graCodigo IS NULL AND "
                                                   "trim(ifnull(ramCodigo, '')) = ''")
                                        .arg(t);
            log_->Comando(QStringLiteral("Alterando a Tabela Temporária: "), globais);
            const qint64 n = vek::sql::toInt(dlg_.ADO.scalar(globais));
            if (n > 0)
                log_->Linha(QStringLiteral("Tabela %1: %2 linha(s) sem ramo (cobertura global) mantida(s) sem grupo")
                                .arg(t)
                                .arg(n));
        }
        // In the table with optional groups the added condition leaves out the rows just counted.
        // A row there that names a line but found no group is still an error, as in the other
        // tables.
        const QString sql = QStringLiteral("SELECT DISTINCT ramCodigo FROM Temp%1 WHERE graCodigo IS NULL%2")
                                .arg(t, GrupoOpcional(t) ? QStringLiteral(" AND trim(ifnull(ramCodigo, '')) <> ''")
                                                         : QString());
        log_->Comando(QStringLiteral("Alterando a Tabela Temporária: "), sql);
        vek::sql::Query q(dlg_.ADO, sql);
        q.exec();
        QStringList sem;
        // Collects every code of the table before giving up, so one run names them all. A NULL
        // code is shown as (vazio), which keeps it apart from an empty text.
        while (q.next())
            sem << (q.value(0).isNull() ? QStringLiteral("(vazio)") : vek::sql::textLiteral(q.value(0).toString()));
        q.close();
        if (!sem.isEmpty()) {
            log_->Linha(QStringLiteral("Erro na tabela: %1 - ramos sem grupo: %2").arg(t, sem.join(QStringLiteral(", "))));
            throw Falha(QStringLiteral("Erro na conversão da tabela %1: ramos sem grupo: %2").arg(t, sem.join(QStringLiteral(", "))));
        }
    }
}

// 9. The copies hold every row.
void Conversao::ConfereTotais()
{
    for (const QString &t : TabelasGruposRamos()) {
        dlg_.Progresso.Avanca();
        // Compared while the originals still exist, because Reconstroi drops them next and the
        // copies are then the only source of the rows. The deletion at the start of Prepara is
        // already in both counts.
        if (Total(t) != Total(QStringLiteral("Temp") + t)) {
            log_->Linha(QStringLiteral("Erro na tabela: ") + t);
            throw Falha(QStringLiteral("Erro na conversão da tabela ") + t);
        }
    }
}

// 10. Each table again, under its own name, with the keys of schema 6.
void Conversao::Reconstroi()
{
    const QString relacionamentos = QStringLiteral("Inserindo os relacionamento ");
    auto existe = [this](const QString &tabela) {
        // The tables being rebuilt count as present although they were all dropped just before,
        // and so does GruposRamos, which is created after the loop. Asking the file alone would
        // lose references: when ValoresMovRamos is created first, RamosOperacao is not there yet.
        return TabelasGruposRamos().contains(tabela, Qt::CaseInsensitive)
            || tabela.compare(QLatin1String("GruposRamos"), Qt::CaseInsensitive) == 0
            || vek::sql::tableExists(dlg_.ADO, tabela);
    };
    auto layout = [&](const QString &t) { return LayoutPelasChaves(ChavesDe(t), colunas5_.value(t.toLower()), existe); };

    // All the tables go before the first is created again. DROP TABLE also removes a table's
    // indexes, which frees their names for the new ones.
    for (const QString &t : OrdemExclusao) {
        dlg_.Progresso.Avanca();
        Comando(QStringLiteral("Excluindo tabela: "), QStringLiteral("DROP TABLE ") + t);
    }
    QHash<QString, Layout> novos;
    for (const QString &t : OrdemCopia) {
        const Layout l = layout(t);
        novos.insert(t, l);
        // Every column of the old table, as it was.
        QStringList colunas;
        // The columns are named on both sides of the INSERT below, so it does not depend on their
        // order in either table. The old names come first and graCodigo is added once at the end.
        for (const Coluna &c : colunas5_.value(t.toLower()))
            if (c.nome.compare(QLatin1String("graCodigo"), Qt::CaseInsensitive) != 0)
                colunas << c.nome;
        colunas << QStringLiteral("graCodigo");
        dlg_.Progresso.Avanca();
        // The copy is where the new rules first meet the old rows: a repeated key or a NULL in a
        // NOT NULL column throws here and ends the conversion before the commit.
        Comando(relacionamentos, l.criacao);
        dlg_.Progresso.Avanca();
        Comando(QStringLiteral("Copiando dados da Tabela Temporária para Tabela do Vek: "),
                QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM Temp%1").arg(t, colunas.join(QStringLiteral(", "))));
    }

    Comando({}, QStringLiteral("CREATE TABLE GruposRamos (graCodigo CHAR(2) COLLATE NOCASE NOT NULL, graNome "
                               "VARCHAR(50) COLLATE NOCASE, CONSTRAINT pk_gruposramos PRIMARY KEY (graCodigo))"));
    // Each code can be inserted once. Two entries with the same group in GruposRamosConversao
    // would break the primary key, so all the line codes of a group belong in one row of the
    // resource.
    for (const TGrupoRamos &g : GruposRamosConversao()) {
        dlg_.Progresso.Avanca();
        Comando({}, QStringLiteral("INSERT INTO GruposRamos(graCodigo, graNome) VALUES (%1,%2)")
                        .arg(vek::sql::textLiteral(g.Codigo), vek::sql::textLiteral(g.Nome)));
    }

    // Follows the order of ChavesEsquema6, not that of the copy. The unique index on ramNome is
    // checked against the rows already there, so two lines with the same name stop the conversion
    // at this point.
    for (const Chaves &k : ChavesEsquema6())
        for (const QString &sql : novos.value(QLatin1String(k.tabela)).complementos) {
            dlg_.Progresso.Avanca();
            Comando(relacionamentos, sql);
        }
}

// The rebuilt tables and the rows they refer to agree.
void Conversao::VerificaReferencias()
{
    QStringList tabelas = TabelasGruposRamos();
    tabelas << QStringLiteral("GruposRamos");
    for (const QString &t : tabelas) {
        vek::sql::Query q(dlg_.ADO, QStringLiteral("PRAGMA foreign_key_check(%1)").arg(t));
        q.exec();
        if (q.next()) {
            const QString pai = q.value(2).toString();
            q.close();
            log_->Linha(QStringLiteral("Erro na tabela: %1 - linhas sem correspondente em %2").arg(t, pai));
            throw Falha(QStringLiteral("Erro na conversão da tabela %1: linhas sem correspondente em %2").arg(t, pai));
        }
    }
}

// 11. The new table and columns in the catalogue.
void Conversao::Catalogo()
{
    const QString fixas = QStringLiteral("Atualizando tabelas fixas: ");
    Comando(fixas, QStringLiteral("INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder) VALUES ('GruposRamos', -1, 305)"));
    const QString campo = QStringLiteral("INSERT INTO bib_DefCampos (cmpID, tabNome, cmpNome, cmpChave, cmpComum, "
                                         "cmpEstrangeira, cmpTipo, cmpHelpText) VALUES (:cmpID, :tabNome, :cmpNome, "
                                         ":cmpChave, :cmpComum, :cmpEstrangeira, 'VARCHAR(2)', :cmpHelpText)");
    // Keeps the statement the same for every field and binds what differs, so an absent help text
    // is stored as NULL.
    auto insere = [&](int id, const QString &tabela, const QString &nome, bool chave, bool comum, bool estrangeira,
                      const QVariant &ajuda) {
        Comando(fixas, campo,
                {{QStringLiteral("cmpID"), id}, {QStringLiteral("tabNome"), tabela}, {QStringLiteral("cmpNome"), nome},
                 {QStringLiteral("cmpChave"), chave}, {QStringLiteral("cmpComum"), comum},
                 {QStringLiteral("cmpEstrangeira"), estrangeira}, {QStringLiteral("cmpHelpText"), ajuda}});
    };
    insere(5565, QStringLiteral("GruposRamos"), QStringLiteral("graCodigo"), true, false, false, QVariant());
    insere(5566, QStringLiteral("GruposRamos"), QStringLiteral("graNome"), false, true, false,
           QStringLiteral("Grupo do Ramo de Seguro"));
    // Numbers run on in the order of TabelasGruposRamos: RamosOperacao gets 5567 and
    // RamosCamposExcluidos, the eleventh, 5577. Changing the order of that list changes the
    // numbers written to the catalogue.
    int id = 5567;
    for (const QString &t : TabelasGruposRamos()) {
        // graCodigo is recorded as a key field except in ContrRsgResseguradRamosSeguros, whose
        // primary key in ChavesEsquema6 does not contain it.
        insere(id, t, QStringLiteral("graCodigo"), t != QLatin1String("ContrRsgResseguradRamosSeguros"), false, true, QVariant());
        ++id;
    }
}

// 13. The versions the file now has, and the note that tells the user.
void Conversao::Versoes()
{
    // The versions 92 and 83 are repeated in the Atualizacoes row below and have to change
    // together with it. The schema version is not set here: it stays at -1 until Finaliza has
    // compacted the file.
    Comando(QStringLiteral("Atualizando versão da Compilação: "), QStringLiteral("UPDATE CONSTS SET cntVersaoCompilacao = 92"));
    Comando(QStringLiteral("Atualizando versão das Tabelas Fixas: "),
            QStringLiteral("UPDATE CONSTS SET cntVersaoTabelasFixas = 83"));
    Comando(QStringLiteral("Atualizando mostra atualização das Tabelas Fixas: "),
            QStringLiteral("UPDATE CONSTS SET cntMostraAtualizacao = -1"));
    QString texto;
    {
        QFile f(QStringLiteral(":/conversao/Atualizacoes.csv"));
        if (!f.open(QIODevice::ReadOnly))
            throw EVek(QStringLiteral("Não foi possível ler a nota de atualização da conversão."));
        const QList<QStringList> linhas = vek::sql::parseCsv(QString::fromUtf8(f.readAll()));
        // The columns are found by the names in the heading, so their order in the resource does
        // not matter. Without either name no row is taken and the note stays empty, while a
        // resource that cannot be opened ends the conversion.
        const int id = int(linhas.value(0).indexOf(QStringLiteral("atuID")));
        const int col = int(linhas.value(0).indexOf(QStringLiteral("AtuTexto")));
        for (const QStringList &l : linhas)
            if (id >= 0 && col >= 0 && l.value(id) == QLatin1String("46"))
                texto = l.value(col);
    }
    // The note's line breaks are CR LF, as the program has always written them.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Works because the line above has first brought CR LF down to a bare LF. Replacing directly
    // would turn an existing CR LF into CR CR LF.
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    Comando(QStringLiteral("Atualizando lista de Atualizacoes: "),
            QStringLiteral("INSERT INTO Atualizacoes(atuID, AtuVersaoCompilacao, AtuVersaoBase, AtuTexto, atuData) "
                           "VALUES(46, 92, 83, :texto, :data)"),
            {{QStringLiteral("texto"), texto}, {QStringLiteral("data"), QDate(2005, 3, 31)}});
}

// 14-16. The second compaction, the schema version, the dated backup.
void Conversao::Finaliza()
{
    dlg_.gagPorcentagem->hide();
    dlg_.lblTitulo->setText(QStringLiteral("Reorganizando Base"));
    Mensagens();
    Desconecta();
    // The tables are already committed when this fails, but the file is still marked with -1 and
    // backup_ still has its fixed name, so the next run starts from the restore.
    if (const QString falha = Compacta(); !falha.isEmpty()) {
        log_->Linha(falha);
        throw Falha(falha);
    }
    AbreExclusivo();
    // Replaces the -1 only now, on the compacted file, because the compaction can still fail and
    // the file would otherwise pass for converted.
    Comando(QStringLiteral("Atualizando versão do Esquema: "), QStringLiteral("UPDATE CONSTS SET cntVersaoEsquema = 6"));
    Desconecta();
    const QString datado = QDir(QFileInfo(backup_).absolutePath())
                               .filePath(QStringLiteral("BackupRamos")
                                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmm"))
                                         + QStringLiteral(".fbk"));
    // QFile::rename does not overwrite, and the name goes only down to the minute, so a backup
    // dated in the same minute is removed first. Once backup_ has its dated name, Backup no longer
    // takes the conversion for an unfinished one.
    QFile::remove(datado);
    QFile::rename(backup_, datado);
}

// --- the reference rows --------------------------------------------------------------------

QList<QStringList> LeCsv(const QString &recurso)
{
    QFile f(recurso);
    // An unreadable resource gives an empty list and no error of its own. With no groups read, no
    // row gets one, and VerificaGrupos stops the conversion at the first table that has rows
    // needing a group.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> linhas = vek::sql::parseCsv(QString::fromUtf8(f.readAll()));
    if (!linhas.isEmpty())
        linhas.removeFirst(); // the heading
    return linhas;
}

// Rows of graCodigo, table (empty: every table) and the codes of the group.
QList<TGrupoRamos> Grupos(bool mapas)
{
    // Names by group code. A code without a name in that resource still makes a group, with an
    // empty name.
    QHash<QString, QString> nomes;
    for (const QStringList &l : LeCsv(QStringLiteral(":/conversao/GruposRamos.csv")))
        nomes.insert(l.value(0), l.value(1));
    QList<TGrupoRamos> r;
    for (const QStringList &l : LeCsv(QStringLiteral(":/conversao/ramos-por-grupo.txt"))) {
        // Keeps the rows with an empty table field when mapas is false and those with a filled one
        // when it is true. For the fields 01, empty and "11 12", isEmpty() is true: Grupos(false)
        // keeps the row with the codes 11 and 12, and Grupos(true) skips it. The table's name
        // itself is not compared.
        if (l.value(1).isEmpty() == mapas)
            continue;
        r << TGrupoRamos{l.value(0), nomes.value(l.value(0)), l.value(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)};
    }
    return r;
}

} // namespace converteramos_detail

// Names the same tables as the three orders and ChavesEsquema6, so a new table has to be added to
// all of them. Prepara and Catalogo compare some of these names exactly, letter case included.
QStringList TabelasGruposRamos()
{
    return converteramos_detail::lista("RamosOperacao, TrimAceitacoesCosseguros, TrimSinistrosLiquidar, ValoresDistRegRamo, "
                                       "ValoresMovRamos, Cessoes, ContratosResseguroRamosSeguros, RamosSeguros, "
                                       "ContrRsgResseguradRamosSeguros, MapasVigencia, RamosCamposExcluidos");
}

QList<TGrupoRamos> GruposRamosConversao()
{
    return converteramos_detail::Grupos(false);
}

QList<TGrupoRamos> GruposMapasVigencia()
{
    return converteramos_detail::Grupos(true);
}

// A fixed name in the database folder, so that a later run finds the backup an unfinished
// conversion left behind.
QString BackupConversaoRamos()
{
    return QDir(CaminhoBase).filePath(QStringLiteral("BackupRamos.fbk"));
}

QString LogConversaoRamos()
{
    return vek::system::besideProgramForWriting(QStringLiteral("logconversao.txt"));
}

// Each call makes a new Conversao, so nothing but the backup file is carried from one attempt to
// the next.
int ConverteGruposRamos(TfrmDlgGauge &dlg)
{
    return converteramos_detail::Conversao(dlg).Executa();
}
