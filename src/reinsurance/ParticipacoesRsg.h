#pragma once

// The participation of each company taking part in a contract in each
// covered line (or group), or in the whole portfolio for a global cover: the
// values the editor keeps while the contract is edited, their numbering on
// the grid (ticked companies are rows 1, 2, ...; ticked lines columns 1, 2,
// ...) and their writing when the contract is saved. Shared by the editors of
// both generations; no widget here.

#include "reinsurance/ContratosRsg.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// A company of the companies grid (ticked or not).
struct TDescLinhaGrid {
    int RsgID = 0;
    bool Marcado = false;
    QString Legenda;
    int Linha = 0;     // grid row, 0 when unticked
};

// A line (or group) of the lines grid (ticked or not).
struct TDescColunaGrid {
    QString Chave;     // "graCodigo;ramCodigo" by line, the group code by group
    bool Marcado = false;
    QString Legenda;
    int Coluna = 0;    // grid column, 0 when unticked
};

struct TCelulaLida;

class TParticipacoes {
public:
    static constexpr double SemValor = -10000;   // a cell without a value; anything below 0 counts as none

    // Rebuilds everything: every cell without a value, then numbered.
    void Monta(std::vector<TDescLinhaGrid> linhas, std::vector<TDescColunaGrid> colunas, bool global);
    // Reads the stored participations of the contract into the cells of the
    // listed companies and lines; the others are left out.
    void LeGravadas(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k);
    void Limpa();

    // A click on the grids: the values stay with their company and line.
    void MarcaLinha(int rsgID, bool marcado);
    void MarcaColuna(const QString &chave, bool marcado);
    void Numera();

    bool Global() const { return global_; }
    int LinhasMarcadas() const { return int(mapaLinhas_.size()); }
    int ColunasMarcadas() const { return int(mapaColunas_.size()); }
    // The page is shown with a ticked company and, by line, a ticked line.
    bool Visivel() const { return LinhasMarcadas() > 0 && ColunasMarcadas() > 0; }
    // Grid size with the fixed row and column; 2 with nothing ticked.
    int ContagemLinhasGrade() const { return LinhasMarcadas() ? LinhasMarcadas() + 1 : 2; }
    int ContagemColunasGrade() const { return ColunasMarcadas() ? ColunasMarcadas() + 1 : 2; }

    // Grid coordinates count the fixed row and column (values from 1).
    QString LegendaLinha(int linha) const;
    QString CabecalhoColuna(int coluna) const;   // the key text ("Participação" for a global cover)
    QString TituloColuna(int coluna) const;      // the line's caption
    double Valor(int coluna, int linha) const;
    void DefineValor(int coluna, int linha, double valor);
    void ApagaValor(int coluna, int linha) { DefineValor(coluna, linha, SemValor); }
    QString Texto(int coluna, int linha) const;  // formatted, "" without a value
    // Any value of 0 or more of a ticked company in a ticked column.
    bool TemValorMarcado() const;
    // A value changed since the matrix was built or MarcaGravada.
    bool Alterada() const { return alterada_; }
    void MarcaGravada() { alterada_ = false; }

    // Writes the participations: the stored ones of the contract deleted, one
    // row per ticked company and ticked line with a value of 0 or more, in one
    // transaction (a failing insert leaves the stored ones as they were).
    void Grava(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k);

    // The next free number of the participation table: the smallest minus 1
    // while it is 0 or more, else the largest plus 1 (an empty table reads as 0).
    static int NovoIDParticipacao(vek::sql::Connection &c, const TGeracaoContratos &g);
    // Decimals a participation shows, in the grid and in the box below it.
    static constexpr int Casas = 2;
    // As the number box shows it: "100.000,00", 80 is "80,00", 0 is "0,00".
    static QString Formata(double valor);
    // The widest value a cell takes, as it shows it ("-9.999.999.999.999,99").
    static QString TextoMaisLargo();
    // A typed cell, read as every input reads a number (vek::text::tryReadNumber:
    // "." only between groups of three digits before the decimal comma);
    // nothing when not a number.
    static std::optional<double> LeTexto(const QString &texto);
    // What a cell (or the box below the grid) takes from a typed text: no
    // value when empty, else the number as it shows (rounded to Casas);
    // refused when not a number, negative (a negative participation is no
    // value: shown, it would drop the stored one) or wider than the field.
    static TCelulaLida LeCelula(const QString &texto);

    const std::vector<TDescLinhaGrid> &Linhas() const { return linhas_; }
    const std::vector<TDescColunaGrid> &Colunas() const { return colunas_; }

private:
    int indiceCelula(int coluna, int linha) const;   // descriptors to the matrix
    int numColunas() const { return global_ ? 1 : int(colunas_.size()); }

    bool global_ = false;
    std::vector<TDescLinhaGrid> linhas_;
    std::vector<TDescColunaGrid> colunas_;
    QHash<int, int> linhaPorRsg_;
    QHash<QString, int> colunaPorChave_;
    std::vector<double> matriz_;   // column-major: column descriptor * rows + row descriptor
    std::vector<int> mapaLinhas_;  // grid row - 1 -> row descriptor
    std::vector<int> mapaColunas_; // grid column - 1 -> column descriptor (0 for a global cover)
    bool alterada_ = false;
};

struct TCelulaLida {
    enum TRecusa { Aceita, NaoNumero, Negativa, Excede };
    TRecusa Recusa = Aceita;
    double Valor = TParticipacoes::SemValor;   // when accepted: SemValor for an empty text
    QString Mensagem;                          // when refused: the box's text
};

// What the editor saves after the contract row, in this order: the kinds,
// the transfers (and, when "Transferência de outros contratos" is unticked,
// every transfer into the contract), the lines by line, the lines of the
// global cover, the companies, then the participations. A step left empty
// has nothing to save.
struct TDetalhesContrato {
    std::function<void()> Tipos, Transferencias, Ramos, RamosGlobais, Resseguradoras;
    bool ApagaTransferencias = false;
    TParticipacoes *Participacoes = nullptr;
};

// The contract row (gravaContrato) and its details in one transaction: a
// failure anywhere leaves the stored contract as it was.
void GravaContratoEDetalhes(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k,
                            const std::function<void()> &gravaContrato, const TDetalhesContrato &d);
