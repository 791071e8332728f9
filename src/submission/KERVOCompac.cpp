/*
 * Packs one file into a new zip archive with minizip, block by block, and turns each failure into
 * an EVek exception. The calls have a fixed order: open the source, create the archive, open the
 * entry, write, close the entry, close the archive. An object on the stack owns the archive handle
 * and deletes the file unless the last close succeeded, so an exception at an intermediate step
 * leaves no partial package.
 */
#include "submission/KERVOCompac.h"

#include "frame/Global.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <minizip/zip.h>
#include <vector>

namespace {

constexpr qint64 TamanhoBufferCompactacao = 16384;

// The archive being written: closed, and removed unless it was finished, on
// every way out.
class ArquivoZipEmGravacao {
public:
    explicit ArquivoZipEmGravacao(const QString &caminho) : caminho_(caminho)
    {
        zip_ = zipOpen64(QFile::encodeName(caminho).constData(), APPEND_STATUS_CREATE);
    }
    ~ArquivoZipEmGravacao()
    {
        if (zip_)
            zipClose(zip_, nullptr);
        if (!concluido_)
            QFile::remove(caminho_);
    }
    zipFile zip() const { return zip_; }
    // The handle is cleared whatever the result, since the destructor would otherwise close it a
    // second time. Only ZIP_OK marks the file as one to keep.
    bool fecha()
    {
        const int r = zipClose(zip_, nullptr);
        zip_ = nullptr;
        concluido_ = r == ZIP_OK;
        return concluido_;
    }

private:
    QString caminho_;
    zipFile zip_ = nullptr;
    bool concluido_ = false;
};

} // namespace

std::optional<quint32> DataHoraArquivo(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists())
        return std::nullopt;
    QDateTime t = info.lastModified().toLocalTime();
    // A DOS date holds the years 1980 to 2107 only.
    const QDateTime minimo(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime maximo(QDate(2107, 12, 31), QTime(23, 59, 58));
    t = qBound(minimo, t, maximo);
    const QDate d = t.date();
    const QTime h = t.time();
    // Seven bits of year since 1980, four of month, five of day: 15 March 2024 gives 44 * 512 + 3
    // * 32 + 15 = 22639.
    const quint32 data = quint32((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    // Seconds are stored halved, to fit five bits: 13:45:30 gives 13 * 2048 + 45 * 32 + 15 =
    // 28079, and an odd second is rounded down.
    const quint32 hora = quint32(h.hour() << 11 | h.minute() << 5 | h.second() / 2);
    return data << 16 | hora;
}

int CompactaArquivo(const QString &origem, const QString &arquivoZip)
{
    const QString destino = arquivoZip.contains(QLatin1Char('.')) ? arquivoZip : arquivoZip + QStringLiteral(".zip");
    const auto falha = [&](const QString &motivo) {
        return EVek(QStringLiteral("Não foi possível compactar o arquivo %1 em %2: %3.").arg(origem, destino, motivo));
    };
    std::vector<char> buffer(static_cast<size_t>(TamanhoBufferCompactacao));

    // The source is opened first, so that a missing source leaves an older archive alone.
    QFile fonte(origem);
    if (!fonte.open(QIODevice::ReadOnly))
        throw falha(QStringLiteral("o arquivo não pôde ser aberto para leitura (%1)").arg(fonte.errorString()));

    ArquivoZipEmGravacao zip(destino);
    if (!zip.zip())
        throw falha(QStringLiteral("o arquivo compactado não pôde ser criado"));

    zip_fileinfo info{};
    info.dosDate = DataHoraArquivo(origem).value_or(0);
    // The size fields of a plain entry have 32 bits, so a larger source needs the zip64 form,
    // which must be requested before the data is written.
    const int zip64 = fonte.size() >= 0xFFFFFFFFLL ? 1 : 0;
    if (zipOpenNewFileInZip64(zip.zip(), QFile::encodeName(origem).constData(), &info, nullptr, 0, nullptr, 0,
                              nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, zip64)
        != ZIP_OK)
        throw falha(QStringLiteral("a entrada do arquivo compactado não pôde ser aberta"));

    for (;;) {
        const qint64 lidos = fonte.read(buffer.data(), TamanhoBufferCompactacao);
        // A short block is accepted only at the end of the file. A source of 40000 bytes is read
        // as 16384, 16384 and 7232 bytes, and the next read of 0 ends the loop.
        if (lidos < 0 || (lidos < TamanhoBufferCompactacao && !fonte.atEnd()))
            throw falha(QStringLiteral("erro de leitura (%1)").arg(fonte.errorString()));
        if (lidos == 0)
            break;
        if (zipWriteInFileInZip(zip.zip(), buffer.data(), unsigned(lidos)) != ZIP_OK)
            throw falha(QStringLiteral("erro de gravação no arquivo compactado"));
    }
    fonte.close();
    // Closing the entry flushes the compressor's last output, so a failure here means incomplete
    // data even though all writes succeeded.
    if (zipCloseFileInZip(zip.zip()) != ZIP_OK)
        throw falha(QStringLiteral("a entrada do arquivo compactado não pôde ser fechada"));
    if (!zip.fecha())
        throw falha(QStringLiteral("o arquivo compactado não pôde ser fechado"));
    return 0;
}
