#pragma once

// What the balance-sheet window decides without its controls: the items of
// its outline, which quadro each item stands for, whether it is available for
// the company and month and which page shows it, which value grid holds a
// quadro and the statements that load the grids.

#include <QDate>
#include <QString>
#include <QStringList>

namespace vek::sql {
class Connection;
}

// The outline has 19 items, numbered from 1 in display order; 1 and 5 are
// headings.
constexpr int ItensBalanco = 19;

// The items the window treats apart, by their place in the outline.
namespace ItemBalancoNomeado {
constexpr int PassivoNaoOperacional = 4; // Quadro 22PN: a page built at run time
constexpr int Mutacoes = 13;             // Quadro 24 (24A)
constexpr int OrigensAplicacoes = 14;    // Quadro 25 (25A)
constexpr int EmpresasLigadas = 16;      // Quadro 26: a list
constexpr int MargemSolvencia = 17;      // Quadro 27
constexpr int LimiteOperacional = 18;    // Quadro 28
constexpr int CarteiraAcoes = 19;        // Quadro 29: a list
} // namespace ItemBalancoNomeado

// The quadros of the list pages and the forms of an entity without profit aims.
constexpr int QuadroEmpresasLigadas = 66;
constexpr int QuadroCarteiraAcoes = 44;
constexpr int QuadroMutacoesSemFins = 222;  // 24A
constexpr int QuadroOrigensSemFins = 223;   // 25A

// The pages of the window's notebook, by name.
namespace PaginasBalanco {
inline const QString Balanco = QStringLiteral("Balanço");
inline const QString Mutacoes = QStringLiteral("Mutações de patrimônio");
inline const QString Solvencia = QStringLiteral("Solvencia");
inline const QString PassivoNaoOperacional = QStringLiteral("PassivoNaoOperacional");
inline const QString EmpresasLigadas = QStringLiteral("Empresas ligadas");
inline const QString CarteiraAcoes = QStringLiteral("Carteira de ações");
inline const QString Semestral = QStringLiteral("Semestral");
inline const QString Vigencia = QStringLiteral("Vigência");
inline const QString SomenteSeguro = QStringLiteral("Somente Seguro");
inline const QString NoHabCap = QStringLiteral("NoHabCap");
inline const QString NoHabPrev = QStringLiteral("NoHabPrev");
inline const QString NoHabSeg = QStringLiteral("NoHabSeg");
inline const QString NoHabSegPrev = QStringLiteral("NoHabSegPrev");
inline const QString NoHabResseg = QStringLiteral("NoHabResseg");
} // namespace PaginasBalanco

// A month as yyyymm, for the dates in the table below.
constexpr int AnoMes(int ano, int mes)
{
    return ano * 100 + mes;
}

struct TItemBalanco {
    const char *Texto;  // the outline text (see TextoItemBalanco)
    int IdFixo;         // the quadro tested for availability; 0 for a heading
    const char *Numero; // looked up as "Q" + number; empty when the item has none
    const QString *Pagina;
    int Ajuda;          // help context while the item is selected
    // An entity without profit aims: the quadro tested (and shown) instead, and its text.
    int IdSemFinsLucrativos = 0;
    const char *TextoSemFinsLucrativos = nullptr;
    // From that month (yyyymm) on, the outline reads TextoDesde.
    int MesTextoDesde = 0;
    const char *TextoDesde = nullptr;
    // Shown only in June and December: before 2003, from 2003.
    bool SemestralAte2002 = false;
    bool SemestralDesde2003 = false;
    // From 2003 for insurers (market 2) only; any other market sees SomenteSeguro.
    bool SoSeguradorasDesde2003 = false;
    // Handled even when its quadro is not valid: its own page says so.
    bool TratadoSemQuadro = false;
};

// The item's row of the outline (1 to 19).
const TItemBalanco &ItemBalanco(int item);
bool ItemTitulo(int item);
// The heading's first item (2 for 1, 6 for 5); the item itself otherwise.
int PrimeiroItemDe(int item);

// A pension entity (market 1) without profit aims (entFinsLucrativos "S")
// reports the changes in equity and the sources and applications in their
// forms 24A and 25A.
bool EntidadeSemFinsLucrativos(int mercado, const QString &finsLucrativos);
// The quadro tested for the item: items 13 and 14 take 222 and 223 for an
// entity without profit aims.
int IdFixoItem(int item, bool semFinsLucrativos);
// The outline text of the item in the month.
QString TextoItemBalanco(int item, QDate mes, bool semFinsLucrativos);

struct TSituacaoItem {
    // The selection is handled (grid saved and loaded, page shown) and
    // "Validar" is enabled: the item's quadro is valid, or it is item 4.
    bool Tratado = false;
    bool Disponivel = false; // the item's quadro is among the valid quadros
    QString Pagina;          // the page the item leaves on the screen
};
// Availability and page of an item (not a heading) for the company's market,
// the month and the valid quadros (quaID texts): a quadro not valid shows its
// not-available page; the statements of the half-year show their page only
// in June and December (before 2003 items 13 to 19, from 2003 items 13 to 16
// and 19); from 2003 the solvency margin is for insurers only. Item 4 leaves
// its own page, which is built next (and may say the quadro is not in force).
TSituacaoItem SituacaoItemBalanco(int item, QDate mes, int mercado, bool semFinsLucrativos,
                                  const QStringList &quadrosValidos);

// From 2003 the item is for insurers only and the market is another: the
// page SomenteSeguro.
bool SoSeguradorasNoMes(int item, QDate mes, int mercado);

// The id of the quadro numbered "Q" + numero for the market, 0 when there is
// none. The catalogue writes the numbers without the "Q" ("22A"); both
// spellings are found.
int BuscaIdQuadro(vek::sql::Connection &conexao, const QString &numero, int mercado);

// Which of the window's value grids holds a quadro.
enum class TGradeBalanco {
    Nenhuma,       // no quadro, or a list quadro (26 and 29)
    Balanco,       // grpQBalPatri: the balance sheet, the income statement and its models
    Demonstrativo, // grpQDemonst: 25, 25A, 25B, 27 and 28
    Mutacoes,      // grpQMutacoes: 24 and 24A
};
TGradeBalanco GradeDoQuadro(int quaID);
// The notebook page of a value grid (PaginasBalanco); empty for Nenhuma.
QString PaginaDaGrade(TGradeBalanco grade);
// The publication model (1 to 5) a quadro id 236 to 240 shows; 0 for any other.
int ModeloDoQuadro(int quaID);
// Fields of the statements grid the user does not type (the system computes them).
bool CampoSomenteLeituraDemonstrativo(int cmpID);

// The source of the balance-sheet grid for the quadro: for a publication
// model the fields of the income statement the model lists, in the model's
// order and with its titles; for any other quadro its fields in force.
// Parameters: entCodigo, mrfMesAno, valSituPlano, quaID and, for a model, modID.
QString SqlFonteBalanco(int quaID);
