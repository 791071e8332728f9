#pragma once

// The reinsurance contract register as plain functions: a generation
// descriptor names the tables, keys, kinds, quadros and messages of one
// generation of the register (contracts by line of business; the group
// generation is a second descriptor), and every routine here works on it.
// The windows (CadContratosRsg.h) wire these to their controls.

#include "platform/sql/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// One generation of the contract tables.
struct TGeracaoContratos {
    const char *Contratos;        // the contract rows
    const char *Ramos;            // the covered lines (or groups) with their retentions
    const char *Resseguradoras;   // the companies taking part
    const char *Participacoes;    // the participations of the companies per covered item
    const char *Transferencias;   // portfolio transfers into a contract
    const char *Tipos;            // the reinsurance kinds (value rows)
    const char *Cessoes;          // movements of ceded contracts
    const char *Aceites;          // movements of accepted contracts
    QStringList ColunasItem;      // the covered item's key columns, in key-text order ("graCodigo;ramCodigo")
    QStringList ExtrasCascata;    // tables deleted first when a contract goes (by crsID)
    int TipoProporcional;         // the kind that opens "Cessão  Proporcional"
    int TipoStopLoss;             // the kind that opens "Stop Loss"
    const char *QuadroCessao;     // quadro names of the movement questions
    const char *QuadroAceite;
    const char *QuadroValidar;    // the list's "Validar"
    int QuadroBase;
    // Messages that name the covered item.
    const char *MsgItensFaltando;
    const char *MsgRetencaoItem;
    const char *PerguntaItem;
    const char *PerguntaGlobal;
    // Only a ceded ("Repasse") global cover needs its maximum retention.
    bool RetencaoGlobalSoRepasse;
    // The covered items are reinsurance groups (offered by month, see
    // SqlFonteItens); else lines of business.
    bool PorGrupo;
    // Texts of the windows that name the covered item.
    const char *ItensCobertos;        // "Ramos cobertos"
    const char *RotuloPorItens;       // the radio button of the cover by items
    const char *PaginaItens;          // title of the two item pages
    const char *RelacaoPorItens;      // heading of the item grid
    const char *RelacaoGlobal;        // heading of the global item grid
    const char *RotuloItem;           // "Ramo:" of the participation detail
    const char *TextoPorItens;        // the list's cover column for a cover by items
    const char *ColunaRetencaoMaxima; // the list's column of the item with the largest maximum
    const char *MsgSemItens;          // the register does not open (or closes)
    // Behaviour of the editor.
    bool AceiteParaLocal;          // a new contract of a local reinsurer (market 3) starts as "Aceite"
    bool DetalheNaCoberturaGlobal; // a global cover keeps the participation detail and an editable minimum
    bool LimparCorretora;          // the brokerage group has "Limpar"
    bool MarcaObrigatorios;        // the list marks the required fields of its quadro
};

// The contracts by line of business.
const TGeracaoContratos &GeracaoPorRamo();
// The contracts by reinsurance group (the tables ending in R).
const TGeracaoContratos &GeracaoPorGrupo();

// The months in which the sources of the editor change.
inline const QDate Setembro2008(2008, 9, 1);
inline const QDate Janeiro2009(2009, 1, 1);

// The source of the editor's item grids (parameters entCodigo, mrfMesAno,
// crsID; columns of the key, Legenda, crrsRetencaoMinima, crrsRetencaoMaxima,
// Marcado): the lines the company operates in the month; by group, up to
// December 2008 every reinsurance group and from January 2009 the groups the
// company operates in the month.
QString SqlFonteItens(const TGeracaoContratos &g, QDate mesAno);
// The source of the companies grid (rsgID, Legenda, Marcado): the companies
// the company operates with in the month, brokers left out; from September
// 2008 those without a kind are listed as insurers ("S").
QString SqlFonteResseguradoras(const TGeracaoContratos &g, QDate mesAno);

// Where a contract lives: company, month and contract number.
struct TChaveContrato {
    QString Empresa;
    QDate MesAno;
    int CrsID = 0;
};

// The number a new contract takes: the smallest of the company and month
// minus 1 (an empty month reads as 0, so the first is -1).
int NovoCrsID(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mesAno);

// --- checks before saving ---------------------------------------------------------

// What the editor holds when the user posts.
struct TContratoEditado {
    int Tipo = -1;                 // index of "Repasse" (0) / "Aceite" (1); -1 none chosen
    bool TipoDoMercado = false;    // the market sets the type: the user cannot choose it
    QString Numero;
    QString Operacao;              // "C", "F"
    QString Cobertura;             // "P", "G"
    bool Finalizado = false;
    std::optional<double> RetencaoMaxima;
    int ItensMarcados = 0;         // ticked in either line grid
    bool ItemSemRetencaoMaxima = false; // a ticked line of the by-line grid without its maximum
    int ResseguradorasMarcadas = 0;
    QDate NotaCobertura;
    QDate InicioVigencia;
    QDate Formalizacao;
    QString Moeda;
};

// Where a failed check sends the user.
enum class TPaginaContrato { Nenhuma, Cobertura, Informacoes, Ramos, Resseguradoras };

struct TFalhaContrato {
    int Passo = 0;              // 0: every check passed
    QString Mensagem;
    bool Aviso = false;         // a warning box (else information)
    bool Pergunta = false;      // Yes fixes the field (abort), No goes on from the next step
    TPaginaContrato Pagina = TPaginaContrato::Nenhuma;
    QString Campo;              // the column whose control takes the focus
    bool Falha() const { return Passo != 0; }
};

// The first check from step `desde` that fails, in the register's order; the
// finish check counts the transfers out of the contract (crsID of the stored row).
TFalhaContrato VerificaContrato(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &chave,
                                const TContratoEditado &e, QDate mesAtual, int desde = 1);

// The start date lies 180 days or more before the first day of the month.
bool PedeFormalizacao(QDate inicioVigencia, QDate mesAtual);

// --- deletions the user confirms while editing ---------------------------------------

// The quadro whose movements a question names: "100" for an admitted
// reinsurer (market 4), else the accepted or ceded quadro of the generation.
QString NomeQuadroMovimento(const TGeracaoContratos &g, int mercado, bool aceite);

// Counts (used to decide whether to ask) and deletions, each deletion in one transaction.
int ContaParticipacoes(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k);
int ContaItens(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k);
int ContaMovimentos(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite);
int ContaMovimentosTipo(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite,
                        int cmpID);
// Item: the key text of the covered item ("graCodigo;ramCodigo" by line).
int ContaParticipacoesItem(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k,
                           const QString &item);
int ContaMovimentosItem(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite,
                        const QString &item);
int ContaDadosResseguradora(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, int rsgID);

// 1: switching to the cover by lines drops the participations.
void ExcluiParticipacoes(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k);
// 2: switching to the global cover drops the participations and the covered lines.
void ExcluiParticipacoesEItens(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k);
// 3: unticking a kind drops its movements of the chosen type.
void ExcluiMovimentosTipo(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite,
                          int cmpID);
// 4: unticking a line drops its participations and its movements of the chosen type.
void ExcluiItem(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite,
                const QString &item);
// 5: unticking a company drops its participations and its movements of both types.
void ExcluiResseguradora(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, int rsgID);
// 6: changing the contract type drops the movements of the stored type.
void ExcluiMovimentos(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite);

// The contract and everything that hangs on it, transfers into and out of it
// included, in one transaction.
void ExcluiContrato(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k);
// Only the rows that hang on it (what runs before the list deletes the row).
void ExcluiDependentesContrato(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k);

// --- the list ------------------------------------------------------------------------

QString TextoOperacao(const QString &crsOperacao);
QString TextoTipoContrato(const QVariant &crsCessaoAceite);
QString TextoCobertura(const QString &crsRamosCobertura);
QString TextoCobertura(const TGeracaoContratos &g, const QString &crsRamosCobertura);
// The line (or group) with the largest maximum retention of a cover by items,
// "----" when none is above 0 and for a global cover.
QString RamoRetencaoMaxima(vek::sql::Connection &c, const TChaveContrato &k, const QString &crsRamosCobertura);
QString ItemRetencaoMaxima(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k,
                           const QString &crsRamosCobertura);

// The number of lines the company operates in the month; without any the register does not open.
int ContaRamosOperacao(vek::sql::Connection &c, const QString &empresa, QDate mesAno);
// Whether the register opens for the company and month: by line, when the
// company operates a line; by group, up to December 2008 always, from
// January 2009 when it operates a reinsurance group.
bool RegistroAbre(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mesAno);
// Whether an open list stays open after a change of reference: by line as it
// opens; by group while the reinsurance groups are not empty (whatever the
// company operates).
bool RegistroContinua(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mesAno);
