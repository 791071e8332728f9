/*
 * Holds one open QFile and a flag as state shared by the functions here: opening sets both,
 * writing needs both, closing clears both. A failed open, write or close surfaces as an EVek
 * naming the file.
 */
#include "frame/LogTransmissao.h"

#include "frame/Global.h"
#include "platform/system/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <memory>

bool LogTransmissaoAtivo = false;

namespace logtransmissao_detail {
std::unique_ptr<QFile> ArquivoLogTransmissao;

[[noreturn]] void falhaLog(const QFile &f)
{
    throw EVek(QStringLiteral("Erro de E/S no arquivo %1: %2").arg(QDir::toNativeSeparators(f.fileName()), f.errorString()));
}
} // namespace logtransmissao_detail

QString LinhaLogTransmissao(const QDateTime &momento, const QString &texto)
{
    return momento.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QLatin1Char(';') + texto;
}

void AbreLogTransmissao()
{
    auto arquivo = std::make_unique<QFile>(vek::system::besideProgramForWriting(QStringLiteral("TransBeta.txt")));
    if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        logtransmissao_detail::falhaLog(*arquivo);
    // Stored only once the open has succeeded, so a failed open leaves the previous file and flag
    // as they were.
    logtransmissao_detail::ArquivoLogTransmissao = std::move(arquivo);
    LogTransmissaoAtivo = true;
}

void GravaLogTransmissao(const QString &texto)
{
    if (!LogTransmissaoAtivo || !logtransmissao_detail::ArquivoLogTransmissao)
        return;
    QFile &f = *logtransmissao_detail::ArquivoLogTransmissao;
    const QByteArray linha = (LinhaLogTransmissao(QDateTime::currentDateTime(), texto) + QLatin1Char('\n')).toUtf8();
    // Compares UTF-8 bytes, not characters: "ção" counts as 5, not 3.
    if (f.write(linha) != linha.size() || !f.flush())
        logtransmissao_detail::falhaLog(f);
}

void FechaLogTransmissao()
{
    LogTransmissaoAtivo = false;
    if (!logtransmissao_detail::ArquivoLogTransmissao)
        return;
    // Moved out first, so the shared pointer is already null if falhaLog throws; the local then
    // frees the file either way.
    std::unique_ptr<QFile> f = std::move(logtransmissao_detail::ArquivoLogTransmissao);
    f->close();
    if (f->error() != QFileDevice::NoError)
        logtransmissao_detail::falhaLog(*f);
}
