#pragma once

// The derivative positions of the company's month (quadros 76, futures and
// swaps, and 77, options), A4 portrait, a line per position in the order of
// its key, and the pieces the fund composition reports share with them: the
// position columns (defined once: heading, fields, text, alignment; each
// report takes its own in its own order and wording), the texts of a cell
// and the company row of the page header.

#include "frame/RelatBase.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <span>

// How a cell shows its value; a null value is always blank.
enum class TFormatoCelula {
    Texto,    // as stored
    Posicao,  // "Comprada" for "C", "Vendida" for "V", blank otherwise
    Data,     // short date
    Geral,    // up to 15 significant digits, decimal comma, no thousands
    Valor,    // "#,##0.00"
    Taxa,     // ",#0.00000"
    Unitario, // "#,##0.000000"
    Compra,   // "###,##0.000000"
};
QString TextoCelula(TFormatoCelula formato, const QVariant &valor);
QString TextoPosicao(const QVariant &posicao);

// One text line of a position's cell: the field, its text, and the line it
// stands on (0 the first; 0.5 between the first and the second).
struct TLinhaCelula {
    const char *campo = nullptr;
    TFormatoCelula formato = TFormatoCelula::Texto;
    double linha = 0;
};

// A position column: the heading ("\n" between its lines), up to three text
// lines and the alignment of heading and text.
struct TColunaPosicao {
    const char *nome; // its items are "lbl" + nome (heading) and "db" + nome + line
    const char *titulo;
    Qt::AlignmentFlag alinhamento;
    TLinhaCelula linhas[3] = {};
    bool filete = false; // a short rule between the first and the second line
};

// A column where a report puts it, with its own heading or alignment when it
// words it otherwise.
struct TColunaLayout {
    const TColunaPosicao *coluna;
    double x, largura;
    const char *titulo = nullptr;
    Qt::AlignmentFlag alinhamento = Qt::AlignLeft;
    bool alinhamentoProprio = false;
};

namespace colunasposicao {
extern const TColunaPosicao TipoDerivativo, Posicao, DatasAquisicao, Principal, Quantidade, Taxa, Indice;
extern const TColunaPosicao SelicCetip, Bolsa, Vencimento;
extern const TColunaPosicao CodigoNomeBem, QuantidadeTitulos, PrecoUnitario, DatasAtivo, Negociacao, Marcacao, PrePos,
    TaxaAtivo, ValoresAtivo;
} // namespace colunasposicao

// Lays the columns out: their headings on the title band and their texts over
// the positions on the line band; each text line is lineHeight tall.
void MontaColunasPosicao(vek::report::Band *titulos, vek::report::Band *linha, vek::report::DataSource *posicoes,
                         std::span<const TColunaLayout> colunas, double alturaLinha);
// Where a report put the column of that name (null when it has none).
const TColunaLayout *ColunaLayout(std::span<const TColunaLayout> colunas, const char *nome);

// A look-up: description by key, read once; a null or unknown key gives "".
class TLookupPosicao {
public:
    void Abre(const QString &sql); // first column the key, second the description
    QString Texto(const QVariant &chave) const;

private:
    QHash<qint64, QString> descricoes_;
};

// The company row of the page header (entCodigo, entNome, mrfMesAno of the
// current company and month, with the header's calculated fields), opened
// and bound to the header of the report for the company's name; the code and
// the month come from the report's row (linhas: its entCodigo and mrfMesAno).
void AbreEmpresaCabecalho(TfrmRelat &rel, vek::report::QueryDataSource &qryEntidade,
                          vek::report::DataSource &linhas);

// The positions of the company's month with the code :Operacao, with the
// asset type's name where the type is valid in the month, in the order of
// their key; with porFundo those of the fund :CGCFundo alone.
QString SqlPosicoes(bool porFundo);

// The positions report: a member is a row.
struct TMembroDerivativo {
    int quaID;
    const char *operacao; // bmvOperacaoVinculada
    const char *titulo;
    const char *mensagem; // nothing to print
    std::span<const TColunaLayout> colunas;
    const char *lookups;  // which look-ups the columns read: "DI" types and indices, "B" exchanges
};
const TMembroDerivativo &MembroDerivativo(int quaID);

class TRptRelDerivativo : public TfrmRelat {
public:
    explicit TRptRelDerivativo(const TMembroDerivativo &membro);
    const TMembroDerivativo &Membro;
    // sqlEntidade holds the positions of the company's month with the code,
    // with the asset type valid in the month; qryEntidade the header's row.
    vek::report::QueryDataSource qryEntidade;
    TLookupPosicao qryTiposDerivativo, qryTipoIndice, QryBolsa;
    vek::report::Band *qrbTitulos, *qrbDetalhe;
};

// The print procedure of the member of the quadro: its message when there is
// nothing to print, otherwise the preview or the printing.
void ImprimeRelDerivativo(int quaID, bool Preview);
