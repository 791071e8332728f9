#pragma once

// The account list of a quadro: one line per field of the quadro that the
// field catalogue holds for the reference month, in catalogue order, with its
// numbered title and the value the company entered for it. The financial
// statements and the other catalogue reports are rows of one table of
// TMembroCatalogo printed by this one report; a member that really differs
// (its lines, its title chosen from the data, an extra column) is a short
// subclass. docs/reports.md, "Catalogue reports", shows how to add one.

#include "frame/RelatBase.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

// Where the header (and the quadro of the lines) comes from.
enum class TCabecalhoCatalogo {
    Quadro,  // the quadro by its printed number, when it is listed for the company's market
    Empresa, // the company row only; the quadro is fixed in the member
};

// How a line shows its value.
enum class TValorCatalogo {
    Rotulo, // every field prints a line; "-----" for no value, else "###,###,###,##0.00"
    Campo,  // a field without title prints no line; "#,##0.00", "-----" for no value
};

// One catalogue report: a row of its family's table.
struct TMembroCatalogo {
    TCabecalhoCatalogo cabecalho;
    const char *numero;          // quadro form: the printed number ("Q22A")
    int quadro;                  // company form: the quadro id of the lines
    const char *tabela;          // the value table read with the company and the month
    const char *chave;           // a further key column of the value table (nullptr: none)
    TValorCatalogo valor;
    const char *titulo;
    const char *colunaTitulos = "Nome da Conta";
    const char *colunaValores = "Societária";
    // The title printed before the month tituloDesde (yyyymm), when there is one.
    const char *tituloAnterior = nullptr;
    int tituloDesde = 0;
    // A field of the lines whose change restarts the numbering (a plan, a fund).
    const char *reinicio = nullptr;
};

// The member's title for the month.
QString TituloCatalogo(const TMembroCatalogo &membro, QDate mes);
// The label way's value: "-----" for no value, else "###,###,###,##0.00".
QString ValorRotuloCatalogo(const QVariant &valor);
// The member's line statement: cmpID, cmpNome, cmpTitulo, cmpFormatacao,
// vdrValor and cmpNumero of the fields of :quaId valid in :mrfMesAno, each
// with the value of :entCodigo in the month (and of the key, :chave), in
// catalogue order.
QString SqlLinhasCatalogo(const TMembroCatalogo &membro);

class TRptCatalogo : public TfrmRelat {
public:
    // Lays the report out; nothing is read until Abre.
    explicit TRptCatalogo(const TMembroCatalogo &membro);

    const TMembroCatalogo &Membro;
    int QuaId = 0;                  // the quadro of the lines; 0: the quadro is not the market's
    QString Numero;                 // quadro form: the number looked up (a subclass may change it)
    QVariant ValorChave = QStringLiteral("N"); // the key's value (the plan situation of the ordinary plans)
    int Contador = 0;               // the numbered lines of this run

    vek::report::QueryDataSource sqlLinhas;
    vek::report::Band *qrbColunas = nullptr;
    vek::report::Band *qrbDetalhe = nullptr;
    vek::report::Item *lblColunaTitulos = nullptr, *lblColunaValores = nullptr;
    vek::report::Item *dbcmpTitulo = nullptr;
    vek::report::Item *lblValor = nullptr;   // label way
    vek::report::Item *dbvdrValor = nullptr; // field way
    vek::report::Item *lblTraco = nullptr;   // field way: the dash of a line without value

    // The header and then the lines.
    void Abre();
    // Quadro form: the quadro's id for the market and, when there is one, the
    // company row. Company form: the company row; the member's quadro.
    void AbreCabecalho();
    // The lines of QuaId, unless the quadro form found no header row.
    void AbreLinhas();
    // Nothing to print: no header row and no line.
    bool Vazio();
    void ReiniciaNumeracao() { Contador = 0; }

private:
    QVariant ultimaChaveReinicio_;
};

// The report of a plain member, open.
std::unique_ptr<TRptCatalogo> MontaCatalogo(const TMembroCatalogo &membro);
// A catalogue report prints nothing, silently, when it is empty; otherwise
// the preview or the printing.
void ImprimeCatalogo(TRptCatalogo &rel, bool Preview);
// The print procedure of a plain member: a report chooser's row calls it with
// the member, CHAMADA(ImprimeMembroCatalogo, MembroReservaExemplo).
void ImprimeMembroCatalogo(const TMembroCatalogo &membro, bool Preview);
