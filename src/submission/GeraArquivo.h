#pragma once

// The submission database: a copy of the template Expt.dat that receives the
// current company's rows of the current month, table by table, and is then
// packed into the ".VEK" package. The same module packs single files for
// transmission and copies one month between the database and a year archive.
// docs/submission.md.

#include "platform/sql/Connection.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

// Progress messages posted to the window that asked for the work.
constexpr int MsgInicioCopia = 1536;   // first parameter: number of tables of the run
constexpr int MsgTabelaCopiada = 1537;
constexpr int MsgInicioCompactacao = 1538;
constexpr int MsgFimGeracao = 1539;    // always last, on success and on failure

// Posts one progress message to the window (nothing when there is none) and
// lets the application repaint.
void NotificaProgresso(QObject *janela, int mensagem, int parametro);

// The quarter key (year * 10 + quarter) that the submission and the year
// archives give a month: March and April quarter 1, July and August 2,
// September and October 3, January and February quarter 4 of the year
// before; May, June, November and December have none.
std::optional<int> TrimestreDoMes(QDate mes);

// "entity-yyyymm@yyyymmdd.mdb" (mode 1) or "..._Adm.mdb" (any other mode).
QString NomeBaseExportacao(const QString &entidade, QDate mesAno, QDate hoje, int modo);
// The package name of a database or source file: its extension becomes ".VEK".
QString NomePacote(const QString &nomeBase);

// Which way a year-archive copy goes.
enum class SentidoAnos {
    Exportacao, // from the working database into an archive
    Importacao, // from an archive into the working database
};

class TdmGeraArquivo : public QObject {
    Q_OBJECT
public:
    explicit TdmGeraArquivo(QObject *parent = nullptr); // sets dmGeraArquivo
    ~TdmGeraArquivo() override;

    // The database being filled: the new submission database, or whatever a
    // year-archive copy pointed it at.
    vek::sql::Connection *dbExport;
    quint16 Ano = 0;
    quint16 Mes = 0;
    QString MensagemProgresso;

    // Builds and packs the submission database of the current company and
    // month. On return either erro is empty and pacote names the package,
    // or erro holds the text for the user; a package whose tables partly
    // failed is still returned, with the failed tables in erro. A partial
    // reload (modoRecarga 1) sends the modules the reload dialog chose
    // (MontaModulosSelecionados: their ids, each followed by ","). A damaged
    // working database gives no package: erro says so.
    void GeraBaseExportacao(QObject *janela, int modo, bool transmissao, const QString &diretorio, QString &erro,
                            int modoRecarga, QString &pacote, const QString &modulosRecarga = QString());
    // Packs one file (a statistics or justification file) for transmission.
    void CompactaArquivoTransmissao(QObject *janela, bool transmissao, QString &erro, const QString &origem,
                                    QString &pacote);

    // Copies months of the current company from the database file origem
    // into dbExport (already pointed at the target; the tables walked
    // parents first), all or nothing: one transaction on dbExport, which
    // begins with preparo (what must happen with the copy or not at all: the
    // deletion of the months an import replaces). Once every month is
    // copied, each table's rows of each month (or quarter) are counted in
    // the target and in the source read without its indexes: a table whose
    // counts differ failed, as one the engine refused did. Returns what
    // failed, with nothing of the transaction kept: the failed tables, then
    // the first failure's own message; empty when everything was copied and
    // committed. Failures of the engine are returned, never raised.
    // An archive imported is only read: attached so (vek::sql::FileUse::ReadOnly).
    [[nodiscard]] QString GeraBaseAnos(QObject *janela, const QList<QDate> &meses, const QString &origem,
                                       SentidoAnos sentido, const std::function<void()> &preparo = {});
    // The first failure of a file (a vek::sql::DatabaseFileError: damage, a
    // read the disk refused) that the last GeraBaseAnos met, already checked
    // where it was met; null when it met none.
    std::exception_ptr FalhaDeArquivo;

    // Removes the rows of the current company and month whose every nullable
    // column is empty, from the tables where users leave such rows.
    void LimpaLinhasVazias();
    void ApagaLinhasVazias(const QString &tabela, const QString &entidade, QDate mesAno);

private:
    // A failed table is named in erro; the first failure's message goes to detalhe, when given.
    void CopiaTabela(const QString &tabela, QString &erro, bool semLinhas, const QString &entidade, QDate mes,
                     QString *detalhe = nullptr);
    // One month of the current company from the attached archive or database
    // into dbExport, inside the caller's transaction.
    void CopiaMesAnos(QObject *janela, QString &erro, QString *detalhe, QDate mes, const QStringList &tabelas);
    // Counts the rows of the months copied, table by table, in both files;
    // a table whose counts differ goes into erro, the first difference into detalhe.
    void ConfereAnos(const QStringList &tabelas, const QList<QDate> &meses, const QString &origem, QString &erro,
                     QString &detalhe);
};

extern TdmGeraArquivo *dmGeraArquivo;

// The box text when the template cannot be copied into the database folder
// (both folders end with their separator).
QString MensagemErroModelo(const QString &pastaModelo, const QString &pastaBase);
// Copies the template Expt.dat (beside the program) into destino, which must
// not exist: empty when done, otherwise the box's text: a disk without room
// or failing is said as such, anything else is MensagemErroModelo.
QString CopiaModeloExportacao(const QString &destino);
// Writes the program's version into the CONSTS row of the working database
// (through the connection given), which a submission or an archive then carries.
void AtualizaVersaoConsts(vek::sql::Connection &base);
// The month tables a year archive carries, parents first, as the catalogue of
// the working database lists them.
QStringList TabelasAnos(vek::sql::Connection &catalogo);

// The connection string given to dbExport for a new submission database.
QString ConexaoBaseExportacao(const QString &arquivo);
