#pragma once

// The assets held by the funds, one asset type per report, A4 landscape: the
// lines the fund asset windows store (RegrasAtivosFundos.h), fund by fund
// (the fund's CNPJ, then the CNPJ of the fund of funds it invests through),
// with the grand total. Six reports of one class: shares, public bonds and
// other investments of the plan-type and own funds (46 to 48, 46A to 48A from
// September 2009) and of the fund register (46B to 48B). The columns are the
// asset listings' (assets/RelBensListas.h), with the captions and places that
// differ. docs/fundassets.md.

#include "assets/RelBensListas.h"
#include "frame/RelatBase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// Quantidade counts the reports: it stays last.
enum class TRelAtivosFundos { Acoes, Titulos, Outras, AcoesFIE, TitulosFIE, OutrasFIE, Quantidade };

// One report of the family.
struct TMembroRelAtivosFundos {
    TRelAtivosFundos rel;
    TLayoutBens layout;        // Acoes, Titulos or Outras
    int quadros[2];            // the fund asset members whose quadro of this asset type is one of these (0: none)
    const char *indicador;     // TiposBens.bemIndicador of its lines
    const char *titulo;        // the title as designed
    const char *nome;          // the quadro's name in the nothing-filled message
    const char *tituloA;       // from September 2009: the title and name of the A quadro; nullptr: no switch
    const char *rotuloFundo;   // the caption of the fund's group
    const char *rotuloTotal;   // the caption of the grand total
    const char *nomeK;         // the plan-type name of owner code "K"
    bool entidadeUltimoMes;    // the company's name from its latest month, not from the reference
    bool valorCompra;          // reads the purchase price (else its column stays empty)
};

const TMembroRelAtivosFundos &MembroRelAtivosFundos(TRelAtivosFundos rel);

// The line table and owner codes of a report: those of the fund asset
// members of its quadros.
struct TOrigemAtivosFundos {
    QString tabela;
    QStringList codigos;
};
TOrigemAtivosFundos OrigemRelAtivosFundos(const TMembroRelAtivosFundos &membro);

// What a report shows in a month.
inline const QDate InicioQuadrosA(2009, 9, 1);
struct TTrocasMesAtivosFundos {
    QString titulo;
    QString mensagem;  // nothing to print
    bool tipoPlano;    // the plan-type heading and values
    bool fife;         // the caption and CNPJ of the fund of funds
};
TTrocasMesAtivosFundos TrocasMesAtivosFundos(const TMembroRelAtivosFundos &membro, QDate mes);

// The plan-type name of an owner code; "" for a code without one ("0").
QString NomeTipoPlanoFundo(const TMembroRelAtivosFundos &membro, const QString &codigo);

// The report's statement over :CodEnt and :MesAno.
QString SqlRelAtivosFundos(const TMembroRelAtivosFundos &membro);

class TRptAtivosFundos : public TfrmRelat {
public:
    // Laid out for the month and opened for the current company and month.
    TRptAtivosFundos(const TMembroRelAtivosFundos &membro, QDate mes);
    const TMembroRelAtivosFundos &Membro;
    const TTrocasMesAtivosFundos Trocas;
    vek::report::Band *qrbCabecalho, *qrgFundo, *qrgFIFE, *qrbDetalhe, *qrbResumo;

private:
    void MontaColunas();
};

// Nothing to print: the member's message of the month; otherwise the preview or the printing.
void ImprimeRelAtivosFundos(TRelAtivosFundos rel, bool Preview);

