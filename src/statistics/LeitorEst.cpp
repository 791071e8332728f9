/*
 * Serves a fixed-width text file line by line out of a 256 KB block and hands out fields as views
 * cut by the layout of the chosen table. AbreArquivoEst resets the state, loads the movement
 * descriptions and reads the first line. Each LeLinhaEst then takes the short way in the header or
 * falls back to LeLinhaGeralEst, which refills the block through Enche. A refill overwrites the
 * block, so a view from Campo or LinhaEst holds good only until the next line is read.
 */
#include "statistics/LeitorEst.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "statistics/FuncoesEst.h"

#include <algorithm>
#include <cstring>

namespace est {

namespace {

constexpr size_t TamanhoBlocoLeitura = 256 * 1024;

} // namespace

TLeitorEst::TLeitorEst() : buffer_(TamanhoBlocoLeitura) {}

TLeitorEst::~TLeitorEst() = default;

void TLeitorEst::AbreArquivoEst(const QString &nomeVisao, const QString &caminho)
{
    Q_UNUSED(nomeVisao);
    arquivo_.close();
    numeroLinha_ = 0;
    fim_ = false;
    linha_.clear();
    atual_ = {};
    pos_ = fimBuffer_ = 0;
    // The layout is looked up once here, so changing QuadroAtualEst during a pass does not change
    // how its lines are cut.
    layout_ = LayoutEst(QuadroAtualEst);

    descricoes_.fill(QString());
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT tpmoid, tpmoDescricao FROM tiposmovimentos ORDER BY tpmoid"));
    q.exec();
    while (q.next()) {
        // An id the array has no place for is passed over: a reference row
        // must not stop every statistics run.
        const qint64 id = q.value(0).toLongLong();
        if (id >= 1 && id <= 100)
            descricoes_[size_t(id)] = q.value(1).toString();
    }

    arquivo_.setFileName(caminho);
    if (!arquivo_.open(QIODevice::ReadOnly)) {
        fim_ = true;
        throw EVek(QStringLiteral("Não foi possível abrir o arquivo estatístico \"%1\".\n\nDetalhe: %2")
                       .arg(caminho, arquivo_.errorString()));
    }
    LeLinhaEst();
}

double TLeitorEst::FracaoLidaEst() const
{
    if (!arquivo_.isOpen())
        return 1;
    const qint64 tamanho = arquivo_.size();
    // The file position is ahead of the reader by what still lies unread in the block. With 262144
    // bytes loaded and 62144 of them unread, 200000 count as read, which is 0.2 of a file of
    // 1000000 bytes.
    const qint64 lido = arquivo_.pos() - qint64(fimBuffer_ - pos_);
    return tamanho > 0 ? std::clamp(double(lido) / double(tamanho), 0.0, 1.0) : 1;
}

bool TLeitorEst::Enche()
{
    const qint64 lidos = arquivo_.read(buffer_.data(), qint64(buffer_.size()));
    if (lidos < 0) {
        const QString erro = arquivo_.errorString();
        const QString nome = arquivo_.fileName();
        arquivo_.close();
        fim_ = true;
        throw EVek(QStringLiteral("Não foi possível ler o arquivo estatístico \"%1\".\n\nDetalhe: %2")
                       .arg(nome, erro));
    }
    pos_ = 0;
    fimBuffer_ = size_t(lidos);
    return lidos > 0;
}

void TLeitorEst::LeLinhaGeralEst()
{
    if (fim_)
        return;
    // This test comes before linha_ is cleared, because the last line may be a view into it.
    if (pos_ == fimBuffer_ && (!arquivo_.isOpen() || !Enche())) {
        // Nothing left: the line and its fields stay those of the last line.
        fim_ = true;
        arquivo_.close();
        return;
    }
    // A line within the block is seen where it lies; only one that runs
    // over the end of a block is put together in linha_.
    linha_.clear();
    bool terminada = false;
    bool emPartes = false;
    while (!terminada) {
        if (pos_ == fimBuffer_ && !Enche())
            break;
        const char *inicio = buffer_.data() + pos_;
        const size_t resta = fimBuffer_ - pos_;
        const void *lf = std::memchr(inicio, '\n', resta);
        if (lf) {
            const size_t n = size_t(static_cast<const char *>(lf) - inicio);
            if (emPartes) {
                linha_.append(inicio, n);
                atual_ = QByteArrayView(linha_.data(), qsizetype(linha_.size()));
            } else {
                atual_ = QByteArrayView(inicio, qsizetype(n));
            }
            pos_ += n + 1;
            terminada = true;
        } else {
            // The tail has to be copied before the next Enche writes over the block. A CR that
            // ends up last here is still dropped when the LF opens the next block, as the trim
            // below looks at the joined line.
            linha_.append(inicio, resta);
            pos_ = fimBuffer_;
            emPartes = true;
        }
    }
    // The file ended without an LF, so a CR at its end stays as data.
    if (!terminada)
        atual_ = QByteArrayView(linha_.data(), qsizetype(linha_.size()));
    else if (!atual_.isEmpty() && atual_.back() == '\r')
        atual_.chop(1);
    SeparaCamposEst();
}

QByteArrayView TLeitorEst::CampoExtraido(QByteArrayView t)
{
    return ExtraiNumero(t);
}

int TLeitorEst::IndiceCampo(std::string_view nome) const
{
    const int i = layout_ ? layout_->Indice(nome) : -1;
    if (i < 0)
        throw EVek(QStringLiteral("O leiaute do quadro %1 não tem o campo %2.")
                       .arg(QuadroAtualEst)
                       .arg(QString::fromLatin1(nome.data(), qsizetype(nome.size()))));
    return i;
}

QByteArrayView TLeitorEst::Campo(std::string_view nome) const
{
    return Campo(IndiceCampo(nome));
}

QString TLeitorEst::DescricaoTipoMovimento(int tpmoid) const
{
    return tpmoid >= 1 && tpmoid <= 100 ? descricoes_[size_t(tpmoid)] : QString();
}

} // namespace est
