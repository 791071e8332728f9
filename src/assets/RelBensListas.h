#pragma once

// The asset listings of the company's month by asset type, eleven reports of
// one class, A4 landscape: the lines of one position (tied "S", free "L",
// total "T"; quadro 19 every position but "L") and one kind of asset, in
// parts by plan situation (each from "Pág: 1" under its title, with its
// "Total Geral"), grouped by the asset's group code (the headings over every
// group, "Total do Grupo" under it). Four column layouts: shares, public
// bonds, real estate and other investments.

#include "frame/RelatBase.h"
#include "frame/RelatSituacao.h"

#include <QVariant>
#include <memory>
#include <vector>

enum class TLayoutBens { Titulos, Acoes, Imoveis, Outras };

// One listing of the family.
struct TListaBens {
    int quaID;                  // the report chooser's key
    const char *quadro;         // "17A"
    TLayoutBens layout;
    const char *posicao;        // the lines' position letter
    bool excetoPosicao;         // every position but that one
    const char *indicadores;    // the asset kinds (TiposBens.bemIndicador), one letter each
    const char *titulo;         // the listing's own title (a part of no plan situation)
    const char *tituloNovos;
    const char *tituloBloqueados;
    bool avisaVazio;            // nothing to print: the message below, otherwise silence
    bool total;                 // a total-assets listing: no group column
    bool semVar;                // no "V.A.R." column
};

// A column taken out of some listings.
enum class TOpcaoCelulaBens { Sempre, Grupo, Var };

// A caption of the headings (texto the caption) or a value of the detail
// (nome the field, texto its mask), on one of the three lines of its band.
struct TCelulaBens {
    const char *nome;     // heading: the item's name; value: the field ("db" + field)
    const char *texto;    // heading caption; value: its mask
    double x, largura;
    int linha;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    TOpcaoCelulaBens opcao = TOpcaoCelulaBens::Sempre;
};

// The columns of one layout: other asset reports take them and change the
// few that differ.
struct TColunasBens {
    std::vector<TCelulaBens> cabecalhos;
    std::vector<TCelulaBens> valores;
    double xValor, larguraValor; // the valuation column, where the totals go
    int linhas;                  // lines of a detail block
};
const TColunasBens &ColunasBens(TLayoutBens layout);

enum class TRelBens {
    Titulos, Acoes, Imoveis, Outras,
    LivresTitulos, LivresAcoes, LivresImoveis, LivresOutras,
    AtivosTotaisTitulos, AtivosTotaisAcoes, AtivosTotaisOutras,
    Quantidade // the number of listings: it stays last
};

const TListaBens &ListaBens(TRelBens rel);
// "Não foram preenchidas informações para o " + the title + ".".
QString MensagemVaziaBens(const TListaBens &lista);
// The listing's statement over :CodEnt and :MesAno.
QString SqlListaBens(const TListaBens &lista);

// The texts of a line's cells (the trading and marking types: TextoNegociacao
// and TextoMarcacao of assets/DetalheBens.h).
// "" when there is no value (the cell is hidden); the value and "%": its plain
// text for shares, "#,##0.000000" for other investments.
QString TextoVar(const QVariant &var, bool outras);
// Quantity and unit value of other investments: nine decimals for a fund
// quota, six otherwise, with thousands separators; "" when there is none.
QString TextoDecimaisOutras(const QVariant &valor, bool fundo);
// The address parts that are filled, joined by ", ".
QString TextoEndereco(const QStringList &partes);

class TRptBensLista : public TfrmRelat {
public:
    explicit TRptBensLista(const TListaBens &lista);
    const TListaBens &Lista;
    std::unique_ptr<TPartesSituacao> Partes;
    vek::report::Band *qrbCabecalho, *qrbDetalhe;

    // Binds the current company and month and opens sqlEntidade.
    void AbreConsulta();
    // Keeps the key (no filter of the rows) and reopens; true when there is no line.
    bool PreparaParte(const QString &Parte) override;

private:
    void MontaColunas();
};

// Nothing to print: the listing's message (or silence); otherwise the preview or the printing.
void ImprimeBensLista(TRelBens rel, bool Preview);

