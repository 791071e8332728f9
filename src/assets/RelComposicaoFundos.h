#pragma once

// The positions held by the company's funds in its month, fifteen reports of
// one class in three shapes: futures and swaps (78, 78A-78D) and options
// (79, 79A-79D) on A4 portrait, assets (80, 80A-80D) on A4 landscape with
// three text lines a position. Per fund (its CNPJ) a heading, its positions
// in the order of their key and "Total do CNPJ:"; after the last fund
// "Total Geral:". A member is a row: quadro, title, message; its position
// code is the one of the composition window's page of the same quadro.

#include "assets/RelDerivativos.h"
#include "platform/text/Decimal.h"

#include <QString>
#include <QVariant>
#include <span>

enum class TFormaComposicao { Futuros, Opcoes, Ativos };

struct TMembroComposicao {
    int quaID;
    const char *quadro;       // "78A"
    TFormaComposicao forma;
    const char *titulo;
};
const TMembroComposicao &MembroComposicao(int quaID);
// bmvOperacaoVinculada of the member's positions.
QString OperacaoComposicao(const TMembroComposicao &membro);
// Nothing to print: "Não foram preenchidas informações para o Quadro 78A -
// Composição dos Fundos - Futuros e Swaps." ("Opções.", "Ativos.").
QString MensagemComposicao(const TMembroComposicao &membro);
// "CNPJ do Fundo : " and the CNPJ, masked when it has 14 characters.
QString CabecalhoFundo(const QVariant &cnpj);

// The whole number nearest to the value, halves to the even one, within 32
// bits; beyond them EVekError.
qint32 InteiroMaisProximo(double valor);

// A sum of figures as they print: each figure added at the decimals it prints
// with, as decimals (beyond their range EVekError), so that the sum printed
// is the sum of the figures printed, to the last decimal at any width.
class TSomaImpressa {
public:
    explicit TSomaImpressa(int decimais) : decimais_(decimais) {}
    void Soma(const vek::text::Decimal &figura);
    const vek::text::Decimal &Valor() const { return soma_; }

private:
    int decimais_;
    vek::text::Decimal soma_;
};

// A fixed-point sum with four decimals: each value added as a whole count of
// ten-thousandths (halves to the even count) within signed 64 bits; beyond
// them EVekError.
class TSomaDezMilesimos {
public:
    void Soma(const vek::text::Decimal &valor);
    const vek::text::Decimal &Valor() const { return soma_; }

private:
    vek::text::Decimal soma_;
};

// The running totals of one run of a report; every run starts them at zero.
// A total is the sum of the figures printed above it: a fund's totals add
// its positions as their lines print them (futures and swaps; the options'
// and assets' fund lines are the database's sums), and when its "Total do
// CNPJ:" line prints, the fund's figures go into the grand totals as that
// line prints them: the futures' principal at two decimals, rate at five and
// whole quantity, the options' sum of quantities with every digit it has,
// the assets' rate at five decimals and valuation at two, counted in
// ten-thousandths.
class TTotaisComposicao {
public:
    void Zera();

    // Futures and swaps: a position counts by its side, "C" adding and "V"
    // subtracting (its principal and rate as its line prints them, its
    // quantity rounded to a whole number), any other side not at all;
    // FechaFundo adds the fund's sums to the grand ones.
    void ZeraFundo();
    void SomaPosicao(const QVariant &posicao, const QVariant &principal, const QVariant &quantidade,
                     const QVariant &taxa);
    void FechaFundo();
    vek::text::Decimal PrincipalFundo, TaxaFundo;
    qint32 QuantidadeFundo = 0;
    vek::text::Decimal PrincipalGeral, TaxaGeral;
    qint32 QuantidadeGeral = 0;

    // Options: the fund's sum of quantities, as it prints (a fractional sum
    // too); the grand total is their exact sum.
    void SomaOpcoesFundo(const QVariant &quantidade);
    vek::text::Decimal QuantidadeOpcoes;

    // Assets: the fund's sums of rates and valuations as its line prints
    // them (five and two decimals; the valuations counted in
    // ten-thousandths); a missing sum counts 0.
    void SomaAtivosFundo(const QVariant &taxa, const QVariant &valor);
    TSomaImpressa TaxaAtivos{5};
    TSomaDezMilesimos ValorAtivos;
};

class TRptComposicaoFundos : public TfrmRelat {
public:
    explicit TRptComposicaoFundos(const TMembroComposicao &membro);
    const TMembroComposicao &Membro;
    // qryFundoCGC: the funds (FunCGC) with positions of the member's code,
    // the report's data; sqlEntidade: one fund's positions; qryTotal: its sums.
    vek::report::QueryDataSource qryFundoCGC, qryTotal, qryEntidade;
    TLookupPosicao qryTiposDerivativo, qryTipoIndice, QryBolsa, QryNegociacao, qryTipoMarcacao;
    TTotaisComposicao Totais;
    vek::report::Band *qrbTitulos, *qrbFundo, *qrbPosicao, *qrbTotalFundo, *qrbResumo;

    // Reopens the positions and the sums of the current fund.
    void PreparaFundo();

private:
    void MontaTotais(std::span<const TColunaLayout> colunas);
};

// The member's report: its message when no fund has a position, otherwise
// the preview or the printing.
void ImprimeComposicaoFundos(int quaID, bool Preview);

