/*
 * Turns a failed write into a sentence for the user. FalhaDoSistema sorts an errno into one of
 * three causes, MensagemFalhaGravacao words the cause, and MensagemErroSistema joins the two, with
 * a general sentence for numbers that fit none.
 */
#include "frame/CausaGravacao.h"

#include "platform/sql/Errors.h"

#include <QDir>
#include <cerrno>
#include <cstring>

std::optional<FalhaGravacao> FalhaDoSistema(int erro)
{
    switch (erro) {
    case ENOSPC:
    // An exhausted quota reads to the user as a full disk.
    case EDQUOT:
        return FalhaGravacao::SemEspaco;
    case EACCES:
    case EPERM:
    case EROFS:
        return FalhaGravacao::PastaRecusa;
    case EIO:
    case EFBIG:
        return FalhaGravacao::ErroDisco;
    default:
        return std::nullopt;
    }
}

QString MensagemFalhaGravacao(FalhaGravacao falha, const QString &oQue, const QString &pasta, const QString &detalhe,
                              const QString &nota)
{
    const QString onde = QDir::toNativeSeparators(pasta);
    QString texto;
    switch (falha) {
    case FalhaGravacao::SemEspaco:
        // The three texts go in with one arg call, so a "%1" inside a folder name is not taken for
        // a placeholder. The note appears in this sentence alone.
        texto = QStringLiteral("Não há espaço livre no disco para %1 (pasta %2%3). Libere espaço no disco e tente de novo.")
                    .arg(oQue, onde, nota);
        break;
    case FalhaGravacao::ErroDisco:
        texto = QStringLiteral("Houve um erro de leitura ou gravação no disco ao gravar %1 (pasta %2). Verifique o disco "
                               "e tente de novo.")
                    .arg(oQue, onde);
        break;
    case FalhaGravacao::PastaRecusa:
        texto = QStringLiteral("Não foi possível criar %1 na pasta %2: verifique se ela permite a gravação de arquivos.")
                    .arg(oQue, onde);
        break;
    }
    return vek::sql::withDetail(texto, detalhe);
}

QString MensagemErroSistema(int erro, const QString &oQue, const QString &pasta)
{
    // Copied at once, because strerror may reuse its buffer on a later call.
    const QString sistema = QString::fromLocal8Bit(std::strerror(erro));
    if (const std::optional<FalhaGravacao> falha = FalhaDoSistema(erro))
        return MensagemFalhaGravacao(*falha, oQue, pasta, sistema);
    return vek::sql::withDetail(QStringLiteral("Não foi possível gravar %1 na pasta %2.").arg(oQue, QDir::toNativeSeparators(pasta)),
                                sistema);
}
