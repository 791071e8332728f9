#include "platform/sql/Errors.h"

#include <QDir>
#include <QSqlError>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace vek::sql {

namespace errors_detail {

const QLatin1String DetailMark("\n\nDetalhe: ");

// What follows a prefix in the engine's text, to the end of its line
// ("UNIQUE constraint failed: T.k" -> "T.k"); empty when the prefix is not there.
QString after(const QString &text, const char *prefix)
{
    const QLatin1String p(prefix);
    const qsizetype at = text.indexOf(p, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    return text.mid(at + p.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

bool has(const QString &text, const char *part)
{
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

// The engine's text of an error of the statement itself (SQLITE_ERROR) is
// all there is to tell which one it is.
QString statementSentence(const QString &t)
{
    if (const QString tabela = after(t, "no such table:"); !tabela.isEmpty())
        return QStringLiteral("A tabela %1 não existe na base de dados.").arg(tabela);
    if (const QString coluna = after(t, "no such column:"); !coluna.isEmpty())
        return QStringLiteral("A coluna %1 não existe na base de dados.").arg(coluna);
    if (has(t, "syntax error") || has(t, "incomplete input"))
        return QStringLiteral("O comando SQL tem um erro de sintaxe.");
    return {};
}

} // namespace errors_detail

Failure failureOf(int code)
{
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return Failure::Duplicate;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return Failure::Reference;
    case SQLITE_CONSTRAINT_NOTNULL:
        return Failure::Required;
    case SQLITE_CONSTRAINT_CHECK:
        return Failure::Check;
    case SQLITE_CONSTRAINT_TRIGGER:
        return Failure::Other; // RAISE in a trigger: the refusal is the trigger's, in its own words
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return Failure::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Failure::InUse;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Failure::ReadOnly;
    case SQLITE_CANTOPEN:
        return Failure::CannotOpen;
    case SQLITE_FULL:
        return Failure::DiskFull;
    case SQLITE_IOERR:
        return Failure::DiskError;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Failure::Damaged;
    case SQLITE_CONSTRAINT:
        return Failure::Constraint;
    case SQLITE_INTERRUPT:
        return Failure::Interrupted;
    case SQLITE_ERROR:
        return Failure::Statement;
    default:
        return Failure::Other;
    }
}

Failure systemFailure(int errnum)
{
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
        return Failure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return Failure::ReadOnly;
    case EIO:
    case EFBIG:
        return Failure::DiskError;
    default:
        return Failure::Other;
    }
}

QString errorSentence(int code, const QString &engineText)
{
    namespace d = errors_detail;
    const QString &t = engineText;
    const QString restricao = QStringLiteral("A operação não respeita uma restrição da base de dados.");
    // The names a sentence quotes are in the text only; without them, the
    // sentence of any constraint.
    const auto nomeando = [&t, &restricao](const QString &sentence, const char *prefix) {
        const QString nome = d::after(t, prefix);
        return nome.isEmpty() ? restricao : sentence.arg(nome);
    };
    switch (failureOf(code)) {
    case Failure::ReadOnly:
        return QStringLiteral("A base de dados não pode ser gravada: o arquivo é somente leitura ou o seu diretório "
                              "não permite escrita.");
    case Failure::InUse:
        return QStringLiteral("A base de dados está em uso por outro programa. Tente novamente em alguns instantes.");
    case Failure::Duplicate:
        return nomeando(QStringLiteral("Já existe um registro com os mesmos valores de %1."), "constraint failed:");
    case Failure::Reference:
        return QStringLiteral("A gravação foi recusada porque deixaria dados sem o registro a que se referem.");
    case Failure::Required:
        return nomeando(QStringLiteral("O campo %1 é obrigatório e ficou vazio."), "constraint failed:");
    case Failure::Check:
        return nomeando(QStringLiteral("Um valor não é aceito pela regra %1 da base de dados."), "constraint failed:");
    case Failure::Constraint:
        return restricao;
    case Failure::Statement:
        if (const QString s = d::statementSentence(t); !s.isEmpty())
            return s;
        break;
    case Failure::Damaged:
        return QStringLiteral("O arquivo não é uma base de dados válida ou está danificado.");
    case Failure::CannotOpen:
        return QStringLiteral("Não foi possível abrir o arquivo da base de dados.");
    case Failure::DiskFull:
        return QStringLiteral("Não há espaço no disco para gravar a base de dados.");
    case Failure::DiskError:
        return QStringLiteral("Erro de leitura ou gravação no disco da base de dados.");
    case Failure::Interrupted:
        return QStringLiteral("A operação na base de dados foi interrompida.");
    case Failure::None:
    case Failure::Other:
        break;
    }
    return QStringLiteral("A base de dados recusou a operação.");
}

QString withDetail(const QString &sentence, const QString &detail)
{
    const QString d = detail.trimmed();
    return d.isEmpty() ? sentence : sentence + errors_detail::DetailMark + d;
}

QString userErrorMessage(int code, const QString &engineText)
{
    if (engineText.contains(errors_detail::DetailMark))
        return engineText;
    return withDetail(errorSentence(code, engineText), engineText);
}

QString userErrorMessage(const QString &engineText)
{
    return userErrorMessage(SQLITE_ERROR, engineText);
}

QString engineText(const QSqlError &error)
{
    // The engine's own words when it gave some; the driver's otherwise.
    const QString engine = error.databaseText().trimmed();
    return engine.isEmpty() ? error.text() : engine;
}

QString writeFailureMessage(Failure failure, const QString &what, const QString &folder, const QString &detail,
                            const QString &note)
{
    const QString onde = QDir::toNativeSeparators(folder);
    QString texto;
    switch (failure) {
    case Failure::DiskFull:
        texto = QStringLiteral("Não há espaço livre no disco para %1 (pasta %2%3). Libere espaço no disco e tente de novo.")
                    .arg(what, onde, note);
        break;
    case Failure::DiskError:
        texto = QStringLiteral("Houve um erro de leitura ou gravação no disco ao gravar %1 (pasta %2). Verifique o disco "
                               "e tente de novo.")
                    .arg(what, onde);
        break;
    case Failure::ReadOnly:
    case Failure::CannotOpen:
        texto = QStringLiteral("Não foi possível criar %1 na pasta %2: verifique se ela permite a gravação de arquivos.")
                    .arg(what, onde);
        break;
    default:
        texto = QStringLiteral("Não foi possível gravar %1 na pasta %2.").arg(what, onde);
        break;
    }
    return withDetail(texto, detail);
}

QString systemWriteFailureMessage(int errnum, const QString &what, const QString &folder)
{
    return writeFailureMessage(systemFailure(errnum), what, folder, QString::fromLocal8Bit(std::strerror(errnum)));
}

} // namespace vek::sql
