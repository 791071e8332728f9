#pragma once

// Reads a statistics file one line at a time and cuts the line by the
// layout of its table.
//
// The file is Windows-1252 text, one record per line, no header or trailer.
// A line ends at CR LF or at a lone LF (a lone CR is data); the line end is
// not part of the record, and a last line without one still counts. Nothing
// is trimmed: blanks count in the line's length and stay in the fields.
// Only the block being read is held in memory; the line and its fields are
// views into its bytes (a line across two blocks is put together once),
// decoded (TextoEst) only when a finding quotes them. Once the end is
// reached the file is closed and the line and fields keep the last line's
// values. Destroying the reader closes a file still open.

#include "statistics/LayoutsEst.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace est {

class TLeitorEst {
public:
    TLeitorEst();
    ~TLeitorEst();
    TLeitorEst(const TLeitorEst &) = delete;
    TLeitorEst &operator=(const TLeitorEst &) = delete;

    // The table whose layout cuts the lines; set before opening.
    int QuadroAtualEst = 0;

    // Prepares a pass over the file and reads its first line: the line count
    // back to 0, the movement types read again from tiposmovimentos (on
    // ConexaoBase; ids outside 1-100 are passed over). The view name is not
    // used. A file that cannot be opened raises EVek.
    void AbreArquivoEst(const QString &nomeVisao, const QString &caminho);
    // The next line (or the end of the file, which closes it).
    void LeLinhaEst()
    {
        // A line that ends within the block, nearly every line, is seen
        // here; the rest (a line across blocks, the end) takes the general way.
        if (!fim_ && pos_ < fimBuffer_) {
            const char *inicio = buffer_.data() + pos_;
            if (const void *lf = std::memchr(inicio, '\n', fimBuffer_ - pos_)) {
                const size_t n = size_t(static_cast<const char *>(lf) - inicio);
                atual_ = QByteArrayView(inicio, qsizetype(n));
                pos_ += n + 1;
                if (!atual_.isEmpty() && atual_.back() == '\r')
                    atual_.chop(1);
                SeparaCamposEst();
                return;
            }
        }
        LeLinhaGeralEst();
    }

    bool FimArquivoEst() const { return fim_; }
    // The part of the file read so far, 0 to 1 (1 once the file is closed).
    double FracaoLidaEst() const;
    // Lines read since the file was opened; empty lines count.
    int NumeroLinhaEst() const { return numeroLinha_; }
    QByteArrayView LinhaEst() const { return atual_; }
    // Columns 12-19 of the last line read (its reference date).
    QByteArrayView MesAnoLinhaEst() const { return Trecho(12, 8); }

    // The layout of QuadroAtualEst, or null.
    const TLayoutEst *Layout() const { return layout_; }
    // A field of the current line by its index in the layout: its columns,
    // or as many of them as the line has (possibly none). The field marked
    // NumeroExtraido gives ExtraiNumero of its characters.
    QByteArrayView Campo(int indice) const
    {
        if (!layout_ || indice < 0 || size_t(indice) >= layout_->Campos.size())
            return {};
        const TCampoLayoutEst &c = layout_->Campos[size_t(indice)];
        const QByteArrayView t = Trecho(c.Coluna, c.Largura);
        return c.Tipo == TipoCampoEst::NumeroExtraido ? CampoExtraido(t) : t;
    }
    // The same by name; a name the layout lacks raises EVek.
    QByteArrayView Campo(std::string_view nome) const;
    int IndiceCampo(std::string_view nome) const;

    // The description of a movement type (tpmoDescricao), empty for an id
    // outside 1-100 or without a row.
    QString DescricaoTipoMovimento(int tpmoid) const;

private:
    QByteArrayView Trecho(int coluna, int largura) const
    {
        const qsizetype inicio = coluna - 1;
        const qsizetype tamanho = atual_.size();
        if (inicio >= tamanho)
            return QByteArrayView(atual_.data() + tamanho, 0);
        return QByteArrayView(atual_.data() + inicio, qMin<qsizetype>(largura, tamanho - inicio));
    }
    static QByteArrayView CampoExtraido(QByteArrayView t);
    void SeparaCamposEst()
    {
        // The fields are cut when asked for; here only the count moves on.
        ++numeroLinha_;
    }
    void LeLinhaGeralEst();
    bool Enche();

    QFile arquivo_;
    std::vector<char> buffer_;
    size_t pos_ = 0;
    size_t fimBuffer_ = 0;
    std::string linha_;     // a line that runs over the end of a block, put together
    QByteArrayView atual_;  // the current line: in the block, or linha_
    int numeroLinha_ = 0;
    bool fim_ = true;
    const TLayoutEst *layout_ = nullptr;
    std::array<QString, 101> descricoes_;
};

} // namespace est
