/*
 * Copies a company's rows for given months between the main database and another database file,
 * and packs exports for sending. The package route checks the database, clears blank rows, copies
 * a template, attaches the main database as src, copies table by table, then closes the export and
 * compacts it. The year route works on a dbExport that is already open: it copies a list of months
 * in one transaction, compares row counts and commits if nothing failed. Both go through
 * CopiaTabela, which gathers the names of failed tables in erro and lets the caller decide.
 * Progress reaches the window as posted messages, with the text in MensagemProgresso.
 */
#include "submission/GeraArquivo.h"

#include "frame/Global.h"
#include "frame/LogTransmissao.h"
#include "frame/VerificaBase.h"
#include "platform/core/Exception.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/system/Files.h"
#include "platform/system/ProgramDir.h"
#include "platform/text/Characters.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowMessage.h"
#include "submission/KERVOCompac.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <optional>

// Points to the latest instance constructed; null before the first one and after that one is
// destroyed.
TdmGeraArquivo *dmGeraArquivo = nullptr;

namespace geraarquivo_detail {

// Month tables that never go into a year archive: registers kept whole in the
// database, and the catalogue row of the versions.
const char *const ExcluidasAnos[] = {"AtoSocietarioProcesso", "Fundos",  "Imoveis",      "Periodo",
                                     "Planos",                "ProcessosKervo", "RessegEventuais", "PlanosCNPJ",
                                     "Organogramas",          "PlanoIndices",   "Consts"};

// What a copy into the file of the connection that failed says: a disk
// without room for it as the compaction says it, anything else in its own
// words.
QString FalhaDaCopia(const vek::Exception &e, const vek::sql::Connection &destino)
{
    // The cast gives null for an exception that is not a DatabaseError and so has no engine code
    // to classify; its own message is then used.
    const auto *banco = dynamic_cast<const vek::DatabaseError *>(&e);
    if (!banco || vek::sql::failureOf(banco->code()) != vek::sql::Failure::DiskFull)
        return e.message();
    const QFileInfo arquivo(destino.databaseName());
    return vek::sql::writeFailureMessage(vek::sql::Failure::DiskFull,
                                         QStringLiteral("o arquivo %1").arg(arquivo.fileName()), arquivo.absolutePath(),
                                         QString());
}

QStringList ColunasOrigem(vek::sql::Connection &c, const QString &tabela)
{
    QStringList nomes;
    vek::sql::Query q(c, QStringLiteral("SELECT name FROM pragma_table_info(:tabela, 'src')"));
    q.bind(QStringLiteral("tabela"), tabela);
    q.exec();
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

// SQLite matches column names without regard to case, so entcodigo and entCodigo must count as the
// same column here too.
bool Contem(const QStringList &lista, const char *nome)
{
    return lista.contains(QLatin1String(nome), Qt::CaseInsensitive);
}

// How a table's rows of one company and month are told, by the columns the
// source gives it: the company when it has one, and the month, or else the
// month's quarter (empty: neither, every row).
struct ChaveMes {
    bool entidade = false;
    // Holds mrfMesAno, dtrTrimestre or nothing. It goes straight into SQL text, so it must stay
    // one of these fixed names.
    QString coluna;
    bool trimestral() const { return coluna == QLatin1String("dtrTrimestre"); }
};

// The month column wins: a table with both mrfMesAno and dtrTrimestre is selected by month, and
// trimestral() is then false.
ChaveMes ChaveDaTabela(const QStringList &origem)
{
    ChaveMes c;
    c.entidade = Contem(origem, "entCodigo");
    if (Contem(origem, "mrfMesAno"))
        c.coluna = QStringLiteral("mrfMesAno");
    else if (Contem(origem, "dtrTrimestre"))
        c.coluna = QStringLiteral("dtrTrimestre");
    return c;
}

// Posts the end of the work when the scope is left, whatever the way out.
struct FimGeracao {
    // QPointer turns null when the window is destroyed, so a window closed during the work makes
    // the final post do nothing.
    QPointer<QObject> janela;
    ~FimGeracao() { NotificaProgresso(janela, MsgFimGeracao, 0); }
};

// "A, B, " becomes the text the user reads.
void FechaErroTabelas(QString &erro, const QString &inicio)
{
    // Empty means that no table failed, and it must stay empty because callers read it as success.
    if (erro.isEmpty())
        return;
    // Drops the final comma and space that follow the last name: "A, B, " becomes the opening text
    // followed by "A, B. ".
    erro.chop(2);
    erro = inicio + erro + QStringLiteral(". ");
}

// The module ids of the partial reload, as the modules dialog wrote them.
QList<int> IdsModulos(const QString &texto)
{
    // Parts that are not whole numbers are dropped: "3, x,7" gives 3 and 7. An empty result is
    // possible, and GeraBaseExportacao refuses it.
    QList<int> ids;
    for (const QString &parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = parte.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

// Starts from Entidades and Consts, so that a partial reload carries their rows whatever modules
// were chosen, then adds the tables that the database links to the chosen modules.
QStringList TabelasDosModulos(const QList<int> &ids)
{
    QStringList lista{QStringLiteral("Entidades"), QStringLiteral("Consts")};
    QStringList marcas;
    vek::sql::Params params;
    // Builds one named parameter per id, so two ids give ":m0, :m1" and the values are bound
    // rather than written into the SQL.
    for (int i = 0; i < ids.size(); ++i) {
        marcas << QStringLiteral(":m%1").arg(i);
        params.append({QStringLiteral("m%1").arg(i), ids[i]});
    }
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT r.TabNome FROM QUADROSMODULOS q "
                                                   "JOIN ModulosRecargas r ON r.QMDID = q.QMDID "
                                                   "WHERE q.QMDID IN (%1) ORDER BY q.QMDID, r.TabNome")
                                        .arg(marcas.join(QStringLiteral(", "))));
    q.bind(params);
    q.exec();
    while (q.next()) {
        const QString nome = q.value(0).toString();
        // Two modules may list the same table, and a module may list one of the two fixed ones;
        // the name is kept once, whatever its case.
        if (!lista.contains(nome, Qt::CaseInsensitive))
            lista << nome;
    }
    return lista;
}

// The schema name src is fixed because the copy and count statements in this unit are written with
// the src. prefix.
void Anexa(vek::sql::Connection &c, const QString &arquivo, vek::sql::FileUse uso = vek::sql::FileUse::Written)
{
    c.attach(arquivo, QStringLiteral("src"), uso);
}

// Call it after the transaction has ended, since SQLite refuses to detach a database inside one. A
// closed connection has nothing attached, so it is skipped.
void Desanexa(vek::sql::Connection &c)
{
    if (c.isOpen())
        c.execute(QStringLiteral("DETACH DATABASE src"));
}

} // namespace geraarquivo_detail

// The work runs in the calling thread, so pending events are processed here to let the window show
// the message. Other handlers can therefore run between two steps of a copy. Without a window it
// neither posts nor processes events.
void NotificaProgresso(QObject *janela, int mensagem, int parametro)
{
    if (!janela)
        return;
    vek::ui::postMessage(janela, mensagem, parametro, 0);
    QCoreApplication::processEvents();
}

// Codes a quarter as year * 10 + quarter. January and February belong to the fourth quarter of the
// year before: February 2024 gives 20234, while March 2024 gives 20241. May, June, November and
// December have no quarter and give nullopt, as does an invalid date, whose month is 0. Two months
// share each code, so copying both meets the same rows twice.
std::optional<int> TrimestreDoMes(QDate mes)
{
    const int y = mes.year();
    switch (mes.month()) {
    case 1:
    case 2:
        return (y - 1) * 10 + 4;
    case 3:
    case 4:
        return y * 10 + 1;
    case 7:
    case 8:
        return y * 10 + 2;
    case 9:
    case 10:
        return y * 10 + 3;
    default:
        return std::nullopt;
    }
}

// The name carries the day but not the time, so a second export of the same company, month and
// mode on one day gets the same name.
QString NomeBaseExportacao(const QString &entidade, QDate mesAno, QDate hoje, int modo)
{
    return NomeArquivoMes(entidade, mesAno) + QLatin1Char('@') + hoje.toString(QStringLiteral("yyyyMMdd"))
           + (modo == 1 ? QStringLiteral(".mdb") : QStringLiteral("_Adm.mdb"));
}

// Replaces the extension, or adds one if there is none. A dot counts only after the last
// separator: "a.b/c" becomes "a.b/c.VEK" and "x.mdb" becomes "x.VEK". With neither dot nor
// separator both positions are -1 and the whole name is kept.
QString NomePacote(const QString &nomeBase)
{
    const int ponto = nomeBase.lastIndexOf(QLatin1Char('.'));
    const int barra = std::max(nomeBase.lastIndexOf(QLatin1Char('/')), nomeBase.lastIndexOf(QLatin1Char('\\')));
    return (ponto > barra ? nomeBase.left(ponto) : nomeBase) + QStringLiteral(".VEK");
}

QString MensagemErroModelo(const QString &pastaModelo, const QString &pastaBase)
{
    return QStringLiteral("Erro ao criar a base de exportação. Verifique a existência do arquivo \"expt.dat\" "
                          "diretório de instalação do sistema (")
           + pastaModelo + QStringLiteral("), ")
           + QStringLiteral("se já estiver lá, verifique se o usuário corrente tem privilégio para criação ")
           + QStringLiteral("de arquivo no diretório da base de dados (") + pastaBase + QStringLiteral(").");
}

// Returns an empty text on success and the message for the user on failure.
QString CopiaModeloExportacao(const QString &destino)
{
    const QString modelo = vek::system::besideProgram(QStringLiteral("Expt.dat"));
    // A missing template is reported as ENOENT without trying the copy, so it follows the same
    // path as an error from the system.
    const int erro = QFileInfo::exists(modelo) ? vek::system::copyFile(modelo, destino) : ENOENT;
    if (erro == 0)
        return {};
    const QString pasta = QFileInfo(destino).absolutePath();
    // A full or failing disk gets a message of its own; for other errors the general one names
    // both folders, so the user can check the template and the rights.
    const vek::sql::Failure falha = vek::sql::systemFailure(erro);
    if (falha == vek::sql::Failure::DiskFull || falha == vek::sql::Failure::DiskError)
        return QStringLiteral("Erro ao criar a base de exportação.\n")
            + vek::sql::systemWriteFailureMessage(erro, QStringLiteral("o arquivo %1").arg(QFileInfo(destino).fileName()),
                                                  pasta);
    return MensagemErroModelo(QFileInfo(modelo).absolutePath() + QLatin1Char('/'), pasta + QLatin1Char('/'));
}

// There is no WHERE, so the numbers go into every row of CONSTS. GeraBaseExportacao runs this on
// the main database before copying, so that the package receives the updated values.
void AtualizaVersaoConsts(vek::sql::Connection &base)
{
    base.execute(QStringLiteral("UPDATE CONSTS SET CNTVERSAOEXECUTAVEL = :VEREXEC, CNTVERSAOCOMPILACAO = :VERCOMP"),
                         {{QStringLiteral("VEREXEC"), 2.2}, {QStringLiteral("VERCOMP"), 215}});
}

QString ConexaoBaseExportacao(const QString &arquivo)
{
    // This is a text of two quote characters, which writes an explicitly empty value after the
    // equals sign.
    const QString vazio = QStringLiteral("\"\"");
    // A list of pairs rather than a map, so the keys keep this order in the final string. Only
    // Data Source varies between calls.
    const QList<QPair<QString, QString>> chaves = {
        {QStringLiteral("Provider"), QStringLiteral("Microsoft.Jet.OLEDB.4.0")},
        {QStringLiteral("User ID"), QStringLiteral("Admin")},
        {QStringLiteral("Data Source"), arquivo},
        {QStringLiteral("Mode"), QStringLiteral("Share Deny None")},
        {QStringLiteral("Extended Properties"), vazio},
        {QStringLiteral("Persist Security Info"), QStringLiteral("False")},
        {QStringLiteral("Jet OLEDB:System database"), vazio},
        {QStringLiteral("Jet OLEDB:Registry Path"), vazio},
        {QStringLiteral("Jet OLEDB:Database Password"), vazio},
        {QStringLiteral("Jet OLEDB:Engine Type"), QStringLiteral("4")},
        {QStringLiteral("Jet OLEDB:Database Locking Mode"), QStringLiteral("0")},
        {QStringLiteral("Jet OLEDB:Global Partial Bulk Ops"), QStringLiteral("2")},
        {QStringLiteral("Jet OLEDB:Global Bulk Transactions"), QStringLiteral("1")},
        {QStringLiteral("Jet OLEDB:New Database Password"), vazio},
        {QStringLiteral("Jet OLEDB:Create System Database"), QStringLiteral("False")},
        {QStringLiteral("Jet OLEDB:Encrypt Database"), QStringLiteral("False")},
        {QStringLiteral("Jet OLEDB:Don't Copy Locale on Compact"), QStringLiteral("False")},
        {QStringLiteral("Jet OLEDB:Compact Without Replica Repair"), QStringLiteral("False")},
        {QStringLiteral("Jet OLEDB:SFP"), QStringLiteral("False")},
    };
    QStringList partes;
    for (const auto &c : chaves)
        partes << c.first + QLatin1Char('=') + c.second;
    return partes.join(QLatin1Char(';'));
}

// The connection is a child of this object, so Qt deletes it with its parent and the destructor
// need not.
TdmGeraArquivo::TdmGeraArquivo(QObject *parent) : QObject(parent), dbExport(new vek::sql::Connection(this))
{
    setObjectName(QStringLiteral("dmGeraArquivo"));
    dbExport->setObjectName(QStringLiteral("dbExport"));
    dmGeraArquivo = this;
}

TdmGeraArquivo::~TdmGeraArquivo()
{
    // A later instance may have taken over the global pointer; destroying the older one must not
    // clear it.
    if (dmGeraArquivo == this)
        dmGeraArquivo = nullptr;
}

// One table from src into main of dbExport: the rows of the company and of the
// month (or of its quarter), inside a savepoint, so that a table that fails
// leaves nothing behind and the others go on.
void TdmGeraArquivo::CopiaTabela(const QString &tabela, QString &erro, bool semLinhas, const QString &entidade,
                                 QDate mes, QString *detalhe)
{
    using namespace geraarquivo_detail;
    // A vek::Exception does not leave this method: the table's name joins erro and the caller goes
    // on, so the caller must look at erro to learn of a failure.
    try {
        const QStringList origem = ColunasOrigem(*dbExport, tabela);
        if (origem.isEmpty())
            throw EVek(QStringLiteral("A tabela %1 não existe na base de origem.").arg(tabela));
        const ChaveMes chave = ChaveDaTabela(origem);
        const bool temEntidade = chave.entidade;
        const bool temMes = !chave.coluna.isEmpty() && !chave.trimestral();
        const bool temTrimestre = chave.trimestral();
        const std::optional<int> trimestre = TrimestreDoMes(mes);
        // A quarterly table has no rows for a month without a quarter.
        if (temTrimestre && !trimestre)
            return;

        QStringList condicoes;
        vek::sql::Params params;
        // Conditions are added only for columns that the source has. A table with neither company
        // nor period column ends up with no WHERE and is copied whole.
        if (temEntidade) {
            condicoes << QStringLiteral("entCodigo = :entCodigo");
            params.append({QStringLiteral("entCodigo"), entidade});
        }
        if (temMes) {
            condicoes << QStringLiteral("mrfMesAno = :mrfMesAno");
            params.append({QStringLiteral("mrfMesAno"), mes});
        } else if (temTrimestre) {
            condicoes << QStringLiteral("dtrTrimestre = :dtrTrimestre");
            params.append({QStringLiteral("dtrTrimestre"), *trimestre});
        }
        // A condition that is never true keeps the statement valid but selects no rows: an
        // existing table gains nothing and a missing one is created empty.
        if (semLinhas)
            condicoes << QStringLiteral("1=0");
        const QString onde = condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));

        QString sql;
        if (vek::sql::tableExists(*dbExport, tabela)) {
            // By name: a database that grew columns over the versions keeps them in another order.
            QStringList comuns;
            // Takes the columns found on both sides, in the target's order. The same list serves
            // the INSERT and the SELECT, so each value lands under its own name; a column found on
            // one side alone is left out.
            for (const QString &c : vek::sql::columnNames(*dbExport, tabela))
                if (origem.contains(c, Qt::CaseInsensitive))
                    comuns << vek::sql::identifierLiteral(c);
            const QString lista = comuns.join(QStringLiteral(", "));
            // Rows shared by the companies (the list of months) may be there already,
            // and so may a quarter's rows, copied with the quarter's other month.
            sql = QStringLiteral("INSERT %3INTO main.%1 (%2) SELECT %2 FROM src.%1")
                      .arg(vek::sql::identifierLiteral(tabela), lista,
                           temEntidade && !temTrimestre ? QString() : QStringLiteral("OR IGNORE "))
                  + onde;
        } else {
            // CREATE TABLE AS brings columns and rows but no keys, constraints or indexes. A later
            // month finds this table present and takes the INSERT branch.
            sql = QStringLiteral("CREATE TABLE main.%1 AS SELECT * FROM src.%1").arg(vek::sql::identifierLiteral(tabela)) + onde;
        }
        vek::sql::Transaction t(*dbExport);
        dbExport->execute(sql, params);
        t.commit();
    } catch (const vek::Exception &e) {
        erro += tabela + QStringLiteral(", ");
        // Only the first failure fills the detail, since later ones may merely follow from it.
        if (detalhe && detalhe->isEmpty())
            *detalhe = geraarquivo_detail::FalhaDaCopia(e, *dbExport);
        // Keeps the first database file error as an exception object, so that its type and data
        // remain available after this catch block ends.
        if (!FalhaDeArquivo && dynamic_cast<const vek::sql::DatabaseFileError *>(&e))
            FalhaDeArquivo = std::current_exception();
    }
}

void TdmGeraArquivo::GeraBaseExportacao(QObject *janela, int modo, bool transmissao, const QString &diretorio,
                                        QString &erro, int modoRecarga, QString &pacote, const QString &modulosRecarga)
{
    using namespace geraarquivo_detail;
    // A partial reload without a module would resend nothing of value.
    QList<int> modulos;
    // The selection is checked before anything is written to disk or to the database.
    if (modoRecarga == 1) {
        modulos = IdsModulos(modulosRecarga);
        if (modulos.isEmpty()) {
            erro = QStringLiteral("Nenhum módulo foi selecionado para a recarga.");
            return;
        }
    }

    // No package is made from a damaged file, nor are its empty rows cleared.
    try {
        VerificaBaseIntegra(*ConexaoBase, vek::sql::CheckDepth::Full);
    } catch (const vek::Exception &e) {
        // The fim of the main path does not exist yet at this point, so this one tells the window
        // that the work has ended. Its destructor runs at the return, after erro is filled.
        const FimGeracao fim{janela};
        erro = e.message();
        return;
    }

    Ano = quint16(MesAnoAtual.year());
    Mes = quint16(MesAnoAtual.month());
    // Must follow the integrity check and precede the copy: it deletes from the main database, and
    // the blank rows should not reach the package.
    LimpaLinhasVazias();

    const QString nome = NomeBaseExportacao(EmpresaAtual, MesAnoAtual, QDate::currentDate(), modo);
    const QString base = JuntaCaminho(CaminhoBase, nome);
    // A transmission is packed into the temporary directory. Otherwise diretorio is joined by
    // plain concatenation, so it must already end with a separator.
    const QString destino = transmissao ? JuntaCaminho(DiretorioTemp(), NomePacote(nome)) : diretorio + NomePacote(nome);

    // Declared before the file work, so that the end message is posted on each later way out,
    // including an exception. On success pacote and erro are already set when it goes out.
    FimGeracao fim{janela};

    GravaLogTransmissao(QStringLiteral("GD;Cópia de arquivo;I;") + base);
    // Clears a file left by an earlier run with the same name, so the copy starts from a fresh
    // template.
    QFile::remove(base);
    if (const QString falha = CopiaModeloExportacao(base); !falha.isEmpty()) {
        vek::ui::showError(falha);
        erro = QStringLiteral("Não foi possível iniciar o processo.");
        return;
    }
    // Adds the owner's write permission to the copy, because a read-only file could not take the
    // rows.
    QFile::setPermissions(base, QFile::permissions(base) | QFileDevice::WriteOwner);

    try {
        GravaLogTransmissao(QStringLiteral("GD;DBExport;I"));
        // Closes what an earlier run may have left open before the connection is pointed at the
        // new file.
        dbExport->close();
        dbExport->setConnectionString(ConexaoBaseExportacao(base));
        dbExport->open();
        // The package carries the company's rows without the catalogues they refer to.
        dbExport->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));

        GravaLogTransmissao(QStringLiteral("GD;AtualizacaoConst;I"));
        AtualizaVersaoConsts(*ConexaoBase);

        // CopiaTabela appends to erro, so it must start empty; old text would be read as names of
        // failed tables.
        erro.clear();
        QString filtro = QStringLiteral(" FROM bib_Tabelas WHERE (tabMensal <> 0)");
        // Quarterly tables join the list only if the month has a quarter: April 2024 includes
        // them, May 2024 does not. The count and the list below use the same filter.
        if (TrimestreDoMes(MesAnoAtual))
            filtro += QStringLiteral(" OR (tabTrimestral <> 0)");

        MensagemProgresso = QStringLiteral("Gerando arquivo");
        NotificaProgresso(janela, MsgInicioCopia, ConexaoBase->scalar(QStringLiteral("SELECT COUNT(*)") + filtro).toInt());

        const QStringList lista = modoRecarga == 1 ? TabelasDosModulos(modulos) : QStringList();
        // With type "5" and a modoRecarga other than 1, lista is empty, so every table copied in
        // the loop is copied without rows. With modoRecarga 1, the tables of the chosen modules
        // keep their rows.
        const bool recargaParcial = modoRecarga == 1 || TipoTransmissao == QLatin1String("5");

        QStringList tabelas;
        {
            // The names are read in full and the query ends with this block, before the same
            // database file is attached to dbExport.
            vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT tabNome") + filtro + QStringLiteral(" ORDER BY tabInsertOrder"));
            q.exec();
            while (q.next())
                tabelas << q.value(0).toString();
        }

        Anexa(*dbExport, ConexaoBase->databaseName());
        {
            // One transaction spans the tables, and CopiaTabela opens its own inside it. It must
            // commit before the detach below.
            vek::sql::Transaction t(*dbExport);
            bool constsCopiada = false;
            for (const QString &tabela : tabelas) {
                if (tabela == QLatin1String("Organogramas"))
                    continue;
                const bool naLista = lista.contains(tabela, Qt::CaseInsensitive);
                // A failed table does not stop this loop: its name goes to erro and the package is
                // still made with the others.
                CopiaTabela(tabela, erro, recargaParcial && !naLista, EmpresaAtual, MesAnoAtual);
                constsCopiada = constsCopiada || tabela.compare(QLatin1String("CONSTS"), Qt::CaseInsensitive) == 0;
                NotificaProgresso(janela, MsgTabelaCopiada, 0);
            }
            // The versions row of the database goes with the package, in the template's one row.
            if (!constsCopiada) {
                QStringList sets;
                const QStringList origem = ColunasOrigem(*dbExport, QStringLiteral("CONSTS"));
                // Sets each shared column from a subquery on the source row, as in x = (SELECT x
                // FROM src.CONSTS LIMIT 1). The row already in the template is updated, so no
                // second row appears.
                for (const QString &c : vek::sql::columnNames(*dbExport, QStringLiteral("CONSTS")))
                    if (origem.contains(c, Qt::CaseInsensitive))
                        sets << QStringLiteral("%1 = (SELECT %1 FROM src.CONSTS LIMIT 1)").arg(vek::sql::identifierLiteral(c));
                // With no shared column the UPDATE would have an empty SET list, which is not
                // valid SQL.
                if (!sets.isEmpty())
                    dbExport->execute(QStringLiteral("UPDATE main.CONSTS SET ") + sets.join(QStringLiteral(", ")));
            }
            t.commit();
        }
        Desanexa(*dbExport);

        MensagemProgresso = transmissao ? QStringLiteral("Gerando arquivo para transmissão")
                                        : QStringLiteral("Movendo o arquivo para o disquete");
        NotificaProgresso(janela, MsgInicioCompactacao, 0);
        // The connection is closed before the file is compacted, so the compaction reads a
        // finished file that this connection no longer holds.
        dbExport->close();
    } catch (...) {
        if (dbExport->isOpen()) {
            // An error while detaching is swallowed so that it cannot take the place of the one
            // being handled, which the final throw passes on to the caller.
            try {
                Desanexa(*dbExport);
            } catch (const vek::Exception &) {
            }
        }
        dbExport->close();
        // The half-filled export must not stay in the database folder.
        QFile::remove(base);
        throw;
    }

    try {
        // A failure here is reported through erro rather than thrown, and pacote keeps the value
        // it came with.
        CompactaArquivo(base, destino);
    } catch (const vek::Exception &e) {
        QFile::remove(base);
        erro = QStringLiteral("Não foi possível gerar o pacote de envio %1.\n\n%2")
                   .arg(QDir::toNativeSeparators(destino), QString::fromUtf8(e.what()));
        return;
    }
    GravaLogTransmissao(QStringLiteral("GD;Compactacao;I"));
    QFile::remove(base);
    // Set only once the package exists. erro may still name tables that failed, so a caller can
    // receive both a package and a list of errors.
    pacote = destino;
    FechaErroTabelas(erro, QStringLiteral("Erro na geração da(s) tabela(s) "));
}

void TdmGeraArquivo::CompactaArquivoTransmissao(QObject *janela, bool transmissao, QString &erro,
                                                const QString &origem, QString &pacote)
{
    using namespace geraarquivo_detail;
    Ano = quint16(MesAnoAtual.year());
    Mes = quint16(MesAnoAtual.month());
    // The tail of the source path, never a piece of its directories.
    QString cauda = vek::text::rightCharacters(origem, 10);
    // Cuts the tail at the last separator and then at the last dot. For "C:/a/2024.txt" the ten
    // characters are "a/2024.txt", which leaves "2024". For a longer name such as
    // "/dados/balancete.txt" the tail is "ancete.txt", which leaves "ancete".
    const int barra = std::max(cauda.lastIndexOf(QLatin1Char('/')), cauda.lastIndexOf(QLatin1Char('\\')));
    if (barra >= 0)
        cauda = cauda.mid(barra + 1);
    const int ponto = cauda.lastIndexOf(QLatin1Char('.'));
    const QString nome = EmpresaAtual + QLatin1Char('-') + (ponto >= 0 ? cauda.left(ponto) : cauda) + QStringLiteral(".txt");
    const QString destino = JuntaCaminho(DiretorioTemp(), nome);

    FimGeracao fim{janela};
    GravaLogTransmissao(QStringLiteral("GD;Cópia de arquivo;I;") + origem);
    MensagemProgresso = transmissao ? QStringLiteral("Gerando arquivo para transmissão")
                                    : QStringLiteral("Movendo o arquivo para o disquete");
    NotificaProgresso(janela, MsgInicioCompactacao, 0);
    // An exception from the compaction goes on to the caller, unlike in GeraBaseExportacao; pacote
    // is then not set, and fim still posts the end.
    CompactaArquivo(origem, destino);
    GravaLogTransmissao(QStringLiteral("GD;Compactacao;I"));
    pacote = destino;
    FechaErroTabelas(erro, QStringLiteral("Erro na geração do(s) arquivo(s) "));
}

// Lists monthly and quarterly tables together, since one list serves several months; CopiaTabela
// passes over a quarterly table in a month without a quarter. The catalogue's insert order is
// kept.
QStringList TabelasAnos(vek::sql::Connection &catalogo)
{
    using namespace geraarquivo_detail;
    QStringList excluidas;
    vek::sql::Params params;
    for (int i = 0; i < int(std::size(ExcluidasAnos)); ++i) {
        excluidas << QStringLiteral(":x%1").arg(i);
        params.append({QStringLiteral("x%1").arg(i), QString::fromLatin1(ExcluidasAnos[i])});
    }
    vek::sql::Query q(catalogo, QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE (tabMensal <> 0 OR tabTrimestral <> 0) "
                                               "AND tabNome NOT IN (%1) ORDER BY tabInsertOrder")
                                    .arg(excluidas.join(QStringLiteral(", "))));
    q.bind(params);
    q.exec();
    QStringList tabelas;
    while (q.next())
        tabelas << q.value(0).toString();
    return tabelas;
}

// Needs a transaction already open on dbExport, because losing it is how a copy ended by the
// engine is noticed. Failed tables are left in erro for the caller to act on.
void TdmGeraArquivo::CopiaMesAnos(QObject *janela, QString &erro, QString *detalhe, QDate mes, const QStringList &tabelas)
{
    Ano = quint16(mes.year());
    Mes = quint16(mes.month());
    MensagemProgresso = QStringLiteral("Gerando arquivo..");
    NotificaProgresso(janela, MsgInicioCopia, int(tabelas.size()));
    for (const QString &tabela : tabelas) {
        CopiaTabela(tabela, erro, false, EmpresaAtual, mes, detalhe);
        // A full disk or a failed read ends the whole transaction in the
        // engine: a table copied after it would be written for good alone.
        if (!dbExport->inTransaction())
            throw vek::DatabaseError(QStringLiteral("A cópia parou na tabela %1.").arg(tabela));
        NotificaProgresso(janela, MsgTabelaCopiada, 0);
    }
    MensagemProgresso = QStringLiteral("Gerando arquivo ...");
    NotificaProgresso(janela, MsgInicioCompactacao, 0);
    GravaLogTransmissao(QStringLiteral("GD;Compactacao;I"));
}

// Counts rows per month or quarter in src and main and reports tables that disagree. It runs
// before the commit, so a mismatch can still keep the whole copy from being written.
void TdmGeraArquivo::ConfereAnos(const QStringList &tabelas, const QList<QDate> &meses, const QString &origem,
                                 QString &erro, QString &detalhe)
{
    using namespace geraarquivo_detail;
    for (const QString &tabela : tabelas) {
        const ChaveMes chave = ChaveDaTabela(ColunasOrigem(*dbExport, tabela));
        // A table without a period column has nothing to group the counts by, so it is not
        // compared.
        if (chave.coluna.isEmpty())
            continue;
        QList<QVariant> valores;
        for (const QDate mes : meses) {
            const std::optional<int> trimestre = TrimestreDoMes(mes);
            const QVariant v = chave.trimestral() ? (trimestre ? QVariant(*trimestre) : QVariant()) : QVariant(mes);
            // Months of one quarter give one value: January and February 2024 both yield 20234,
            // which is looked up once. Months without a quarter add nothing.
            if (v.isValid() && !valores.contains(v))
                valores << v;
        }
        // Happens for a quarterly table when none of the months has a quarter; the copy skipped it
        // as well.
        if (valores.isEmpty())
            continue;
        QStringList marcas;
        vek::sql::Params params;
        for (int i = 0; i < valores.size(); ++i) {
            marcas << QStringLiteral(":k%1").arg(i);
            params.append({QStringLiteral("k%1").arg(i), valores[i]});
        }
        QString onde = chave.coluna + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (chave.entidade) {
            onde = QStringLiteral("entCodigo = :entCodigo AND ") + onde;
            params.append({QStringLiteral("entCodigo"), EmpresaAtual});
        }
        // Both sides are counted with the same condition and parameters, so a difference can only
        // come from the rows. The result maps the period, as text, to its number of rows.
        const auto contagem = [&](const QString &de) {
            QMap<QString, int> r;
            vek::sql::Query q(*dbExport,
                              QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3 GROUP BY %1").arg(chave.coluna, de, onde));
            q.bind(params);
            q.exec();
            while (q.next())
                r.insert(q.value(0).toString(), q.value(1).toInt());
            return r;
        };
        // Each table itself, not what its indexes say it holds: a row an index
        // lost is seen in the source, and in the target (where the months
        // replaced were deleted through that index, leaving it behind).
        const QString nome = vek::sql::identifierLiteral(tabela);
        const QMap<QString, int> lidas = contagem(QStringLiteral("src.") + nome + QStringLiteral(" NOT INDEXED"));
        const QMap<QString, int> copiadas = contagem(QStringLiteral("main.") + nome + QStringLiteral(" NOT INDEXED"));
        // Rows shared by the companies, or a quarter's, may have been in the
        // target already (the copy leaves them): there the target must hold
        // at least the source's; a company's month holds exactly the rows copied.
        const bool partilhada = !chave.entidade || chave.trimestral();
        // A period missing from a map counts as 0, so rows present on one side alone are noticed.
        // With 12 rows read and 15 in the target, a shared table passes and a company's month does
        // not.
        const auto difere = [&](const QString &k) {
            return partilhada ? copiadas.value(k) < lidas.value(k) : copiadas.value(k) != lidas.value(k);
        };
        // Joins the periods of both sides, so one found only in the target is examined too.
        // Repeated keys do no harm, and sorting makes the first mismatch reported the same each
        // time.
        QStringList chaves = lidas.keys() + copiadas.keys();
        std::sort(chaves.begin(), chaves.end());
        const auto k = std::find_if(chaves.cbegin(), chaves.cend(), difere);
        if (k == chaves.cend())
            continue;
        erro += tabela + QStringLiteral(", ");
        // Every table that disagrees is named in erro, but only the first failure is described in
        // full.
        if (detalhe.isEmpty()) {
            const QString quando = chave.trimestral()
                                       ? QStringLiteral("do trimestre %1").arg(*k)
                                       : QStringLiteral("de %1").arg(vek::sql::toDate(*k).toString(QStringLiteral("MM/yyyy")));
            detalhe = QStringLiteral("A cópia da tabela %1 %2 não confere: o arquivo %3 tem %4 linha(s), contadas sem "
                                     "os seus índices, e a cópia ficou com %5 (um índice danificado faz a leitura por "
                                     "ele perder linhas).")
                          .arg(tabela, quando, QDir::toNativeSeparators(origem))
                          .arg(lidas.value(*k))
                          .arg(copiadas.value(*k));
        }
    }
}

// Expects dbExport to be open on the target. Returns an empty text when everything was committed,
// otherwise the message for the user; FalhaDeArquivo then holds the first database file error, if
// there was one.
QString TdmGeraArquivo::GeraBaseAnos(QObject *janela, const QList<QDate> &meses, const QString &origem,
                                     SentidoAnos sentido, const std::function<void()> &preparo)
{
    using namespace geraarquivo_detail;
    FimGeracao fim{janela};
    QString erro, detalhe;
    // Forgets the failure of an earlier run, since the later tests record an error only while this
    // is null.
    FalhaDeArquivo = nullptr;
    try {
        const QStringList tabelas = TabelasAnos(*ConexaoBase);
        if (sentido == SentidoAnos::Exportacao)
            // An archive holds the company's rows without the catalogues they
            // refer to. Outside the transaction: inside one the engine keeps
            // the setting as it is.
            dbExport->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        Anexa(*dbExport, origem,
              sentido == SentidoAnos::Importacao ? vek::sql::FileUse::ReadOnly : vek::sql::FileUse::Written);
        // Detached once the transaction has ended, whichever way: not before.
        const auto desanexa = qScopeGuard([this] {
            // The guard runs while the scope is being left, perhaps because of an exception; a
            // second one escaping from here would end the program.
            try {
                Desanexa(*dbExport);
            } catch (const vek::Exception &) {
            }
        });
        vek::sql::Transaction t(*dbExport);
        // Runs inside the transaction, so changes that it makes through dbExport stand or fall
        // together with the copy.
        if (preparo)
            preparo();
        for (const QDate mes : meses) {
            CopiaMesAnos(janela, erro, &detalhe, mes, tabelas);
            // Stops at the first month with a failed table, since nothing will be committed and
            // further months would be wasted work.
            if (!erro.isEmpty())
                break;
        }
        if (erro.isEmpty())
            ConfereAnos(tabelas, meses, origem, erro, detalhe);
        // The only commit of this method: one failed table or one differing count leaves the whole
        // set of months uncommitted.
        if (erro.isEmpty())
            t.commit();
    } catch (const vek::Exception &e) {
        // Keeps a more precise detail already recorded by CopiaTabela; otherwise the exception
        // supplies the text, so the result is not mistaken for success.
        if (detalhe.isEmpty())
            detalhe = FalhaDaCopia(e, *dbExport);
        if (!FalhaDeArquivo && dynamic_cast<const vek::sql::DatabaseFileError *>(&e))
            FalhaDeArquivo = std::current_exception();
    }
    FechaErroTabelas(erro, QStringLiteral("Erro na geração da(s) tabela(s) "));
    // The list of tables comes first and the detail after a blank line. An exception outside a
    // table copy has no list, so the detail stands alone.
    if (!detalhe.isEmpty())
        erro = erro.isEmpty() ? detalhe : erro + QStringLiteral("\n\n") + detalhe;
    return erro;
}

void TdmGeraArquivo::LimpaLinhasVazias()
{
    for (const char *tabela : {"Beneficios", "Contribuicoes", "Resgates", "PGBLRent"})
        ApagaLinhasVazias(QString::fromLatin1(tabela), EmpresaAtual, MesAnoAtual);
}

// Deletes rows of one company and month in which every nullable column is null. With nullable
// columns a and b, a row with a = 0 and b null stays, because 0 is a value.
void TdmGeraArquivo::ApagaLinhasVazias(const QString &tabela, const QString &entidade, QDate mesAno)
{
    using namespace geraarquivo_detail;
    // A database without this table has nothing to clear, and the DELETE would fail on it.
    if (!vek::sql::tableExists(*ConexaoBase, tabela))
        return;
    QStringList vazios;
    for (const vek::sql::ColumnInfo &c : vek::sql::columns(*ConexaoBase, tabela))
        if (!c.notNull)
            vazios << vek::sql::identifierLiteral(c.name) + QStringLiteral(" IS NULL");
    // A table whose every column is required has no blank rows.
    if (vazios.isEmpty())
        return;
    // entCodigo and mrfMesAno need to be NOT NULL columns: were one nullable, the condition would
    // ask it to be null and equal to a value at once, and no row would match.
    ConexaoBase->execute(QStringLiteral(" DELETE FROM %1 WHERE %2 AND entCodigo = :Entidade AND mrfMesAno = :MesAno")
                             .arg(vek::sql::identifierLiteral(tabela), vazios.join(QStringLiteral(" AND "))),
                         {{QStringLiteral("Entidade"), entidade}, {QStringLiteral("MesAno"), mesAno}});
}
