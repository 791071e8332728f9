#pragma once

// Quadros printed one record per band, with one captioned line per field of
// the quadro valid in the month: the regional distribution of insurance by
// line (Quadro 14, premiums at the left and claims at the right), the ceded
// and accepted reinsurance movements by contract and reinsurer (51R, 51AR)
// and the credit-risk additional capital by reinsurer (84 for insurers, 89
// for local reinsurers). They are rows of one table of TMembroCamposQuadro
// printed by one report; the lines are added when the report is printed
// (frame/InsereControlesQR.h). docs/reports.md, "Reports with a line per
// field", shows how to add one.

#include "frame/RelatBase.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <memory>
#include <vector>

class TInsereControlesQR;

namespace vek::sql {
class Connection;
}

// A fixed key of the band: its caption "lbl" + nome and its value "db" + nome,
// the key column at that position of the data.
struct TChaveCamposQuadro {
    const char *rotulo;
    const char *nome;
    int coluna;
    double x, y, larguraRotulo, larguraDado;
};

// A block of lines: the fields of one grouping (-1: every field of the
// quadro), captions at x, with a heading over them when there is one.
struct TGrupoCamposQuadro {
    int grupamento;
    double x;
    const char *nome;      // names the lines' controls ("Premio": "dbPremio7309")
    const char *cabecalho; // nullptr: no heading
};

// One report: a row of the family's table.
struct TMembroCamposQuadro {
    int quadro;             // the quadro of the lines
    const char *titulo;
    const char *vazio;      // the message when nothing was filled
    // The data query's pieces: the key columns (the row caption of the
    // crosstab), its FROM over a derived table B of the company and month
    // (:entCodigo, :mrfMesAno) holding the keys, cmpID and vdrValor, and its
    // GROUP BY and ORDER BY.
    const char *chaves;
    QString de;
    const char *tabela;     // replaces "%1" in de (nullptr: nothing to replace)
    const char *groupBy;
    const char *orderBy;
    int colunasChave;
    std::vector<TChaveCamposQuadro> campos;
    std::vector<TGrupoCamposQuadro> grupos;
    double distanciaValor;  // from a line's caption to its value
    bool tituloResumido;    // captions from the short title, else the title
    bool totais;            // the summary band with a sum per line
    const char *rotuloTotais = nullptr; // its caption, when it has one
};

// Quantidade counts the members: it stays last.
enum class TCamposQuadro {
    DistribuicaoSegurosRamo,
    MovResRepasse,
    MovResAceite,
    CapAdiCred1Ress84,
    CapAdiCred1Ress89,
    Quantidade,
};
const TMembroCamposQuadro &CamposQuadro(TCamposQuadro m);
// Quadro 84 for a company of market 2, 89 for market 3; none for any other.
const TMembroCamposQuadro *CapAdiCred1RessDoMercado(int mercado);

// A printed line: a field of the quadro and its caption.
struct TLinhaCampo {
    int cmpID;
    QString Titulo;
};
// The fields of the grouping valid in the month, in catalogue order, with
// their first and second columns as the crosstab's column query reads them.
QString SqlLinhasCampos(bool resumido);
std::vector<TLinhaCampo> LinhasCampos(vek::sql::Connection &conexao, int quaID, int grupamento, bool resumido,
                                      QDate mes);
// The data query of one block: the crosstab of the member's values, each key
// column a column of its own, then "ID_" + cmpID per field of the grouping.
// Empty when the grouping has no field in the month.
QString SqlCamposQuadro(vek::sql::Connection &conexao, const TMembroCamposQuadro &membro, int grupamento, QDate mes);

class TRptCamposQuadro : public TfrmRelat {
public:
    // Reads the lines and the data of the current company and month.
    explicit TRptCamposQuadro(const TMembroCamposQuadro &membro);

    const TMembroCamposQuadro &Membro;
    std::vector<std::vector<TLinhaCampo>> Linhas; // per block
    // The data query of each block, and the rows the report prints: the key
    // columns and every block's field columns, a block's values taken from its
    // own row of the same keys (0 where it has none).
    std::vector<std::unique_ptr<vek::report::QueryDataSource>> Consultas;
    vek::report::RowsDataSource sqlDados;
    vek::report::Band *banDados = nullptr;
    vek::report::Band *banTotais = nullptr;

    bool Vazio() const { return sqlDados.recordCount() == 0; }
    // The key fields bound by position, then the lines of every block.
    void MontaCampos(TInsereControlesQR &fabrica, const QFont &fonte);
    // Fills sqlDados from the open block queries.
    void Junta();
};

// The member's print procedure: its message when nothing was filled,
// otherwise the preview or the printing.
void ImprimeCamposQuadro(const TMembroCamposQuadro &membro, bool Preview);

// Quadro 84 or 89 by the company's market, whichever id was ticked; for a
// company of another market the ticked quadro's message and nothing printed.
void ImprimeRelCapAdiCred1Ress(bool Preview, int quaID);
