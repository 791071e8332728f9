#pragma once

// The statement maps printed as crosstabs: one printed row per key (a line of
// business, a reinsurance group, a state, a plan, a change-in-equity item) and
// one column per field of the quadro in force in the month, wrapped over as
// many lines per row as the map allows. Every map is a row of one table
// (TMembroMapa) printed by TRptMapa; docs/reports.md shows the table.

#include "frame/RelatBase.h"
#include "frame/RelatLista.h"

#include <array>

// Which fields of the quadro are the columns.
enum class TColunasMapa {
    Campos,    // every field in force
    Mutacoes,  // those with cmpFiltroSuperNormal false; those with it true are the rows
};

// When a map has nothing to print, besides having too few field columns.
enum class TTesteMapa {
    Dados,            // its data has no row
    CabecalhoOuDados, // the header's company row or its data has none
    CabecalhoEDados,  // neither has one
};

// One map. The SQL pieces are SQLite and read :entCodigo and :mrfMesAno (the
// FROM may read :quaId1, the first quadro); the columns are the fields of the
// quadros (in quadro, then field-number order) in force in the month.
struct TMembroMapa {
    std::array<int, 3> Quadros; // 0: none
    const char *Titulo;
    const char *Rotulo;  // the row caption; several expressions give columns ahead of it
    const char *Pivot;   // the field id of a value row
    const char *Valor;   // its value
    QString From;
    const char *GroupBy;
    const char *OrderBy;
    int ChaveLista;      // a quadro whose From ends in "in " and takes the ids of the fields
    bool TotalLinha;
    const char *PrimeiroTitulo;
    int ColunasPorLinha;
    bool Paisagem;
    int MinimoCampos;    // the fewest field columns that print
    TTesteMapa Teste;
    TReacaoVazio Reacao;
    const char *Vazio;   // the text of a fixed reaction
    TColunasMapa Colunas = TColunasMapa::Campos;
    const char *TituloPivot = nullptr;  // the heading of the row caption when it prints as a field column
};

enum class TMapa {
    PremiosEmitidos,
    ProvisoesNaoComprometidas,
    PremiosNaoGanhos,
    PremiosAReceber,
    SinistrosRetidos,
    SinistrosALiquidar,
    DCDespesas,
    DCVariacao,
    DCDiferidaDescontos,
    ResultadoLiquidoPremiosGanhos,
    ImportanciasSeguradas,
    DireitosCreditorios,
    LimiteRet,
    Debitos,
    ProvisoesComprometidas,
    PremiosEmitidosR,
    ProvResseg,
    SinistrosRetidosR,
    SinistrosLiquidarR,
    LimiteRetR,
    DistribuicaoPrevidencia,  // 14B
    DistribuicaoRegional,     // 14C
    PGBLUF,
    PGBLMov,
    MutacoesPatrimonioLiquido, // 24
    MutacoesPatrimonioSocial,  // 24A
    Quantidade,                // the number of maps: it stays last
};
const TMembroMapa &MembroMapa(TMapa mapa);

// The map of the current company and month. The changes in equity read the
// company's market and non-profit flag here and become 24A where they say so.
class TRptMapa : public TfrmRelat {
public:
    explicit TRptMapa(TMapa mapa);
    const TMembroMapa *Membro;
    vek::report::QueryDataSource sqlTitulo; // heading (short title, else title) and id of each field
    vek::report::QueryDataSource sqlMapas;  // ColunaPivot and ID_<cmpID> per field; not open without fields
    vek::report::Band *qrbColunas, *qrbDetalhe, *qrbResumo;

    // The columns of the data after the row caption's.
    int CamposDados() const;
    bool Vazio();
    // Lays the cells out (once) for printing.
    void Monta();

private:
    bool montado_ = false;
};

// The print procedure of every map: the member's reaction when the map is
// empty, otherwise the preview or the printing.
void ImprimeMapa(TMapa mapa, bool Preview);

