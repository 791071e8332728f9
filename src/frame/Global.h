#pragma once

// The one shared unit: the system's exception, the process-wide state and the
// small routines every window, data module and report uses.

#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/FieldType.h"
#include "platform/sql/Parameters.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QMenu;
class QObject;
class QWidget;

using EVek = vek::Exception;

// Input and consistency errors, raised with a Portuguese message for the user.
class EVekError : public vek::Exception {
public:
    using vek::Exception::Exception;
};

struct TQuadrosEst {
    int QuaId = 0;
    QString Nome;
    QString ArquivoDados;
    QString ArquivoJustificativas;
};

// Read-only input is painted in this colour (13160660), editable input white.
constexpr int CorSomenteLeitura = 13160660;

// Settings keys of the current user.
extern const QString ChaveVEKKERVO;  // "\SOFTWARE\KERVO\VEKKERVO": PathBase, Empresa, MesAno
extern const QString ChaveStartUp;   // "\SOFTWARE\KERVO\VEKKERVO\StartUp": PosX, PosY, Altura, Largura, Estado

// --- process-wide state -----------------------------------------------------
// The database could not be found, opened or used while the main window was
// created: the program ends without its event loop.
extern bool ErroInicializacao;
extern QString CaminhoBase;
extern vek::sql::Connection *ConexaoBase;
extern QString TipoTransmissao;
extern int TipoRecarga;
extern QString MensagemOrganograma;
extern int SituacaoOrganograma;
extern int ModoProcessamentoEst;
extern QString EmpresaEst;
extern QDate MesAnoEst;
extern QString TipoMercadoEst;
extern QList<TQuadrosEst> ListaQuadrosEst;

// The operation flags of a company's row of a month (pdeOperSeguros,
// pdeOperPrevidencia, pdeOperPrevidenciaBloq, pdeOperVida and the non-profit
// flag, entFinsLucrativos not "S"), or as a window shows them before they
// are stored.
struct TFlagsEmpresa {
    bool Seguros = false;
    bool Previdencia = false;
    bool PrevidenciaBloqueada = false;
    bool Vida = false;
    bool NaoLucrativo = false;
};

// A company and month with what follows from them: the company's market and
// operation flags, and the quadros valid for it. CarregaReferencia
// (frame/QuadrosVigentes.h) makes one.
struct TReferencia {
    QString Empresa;
    QString CodigoEmpresa;
    QDate MesAno;
    int Mercado = -1;                   // -1 without a company, 0 for an unknown prefix
    quint8 Operacoes = 0;               // 1 insurance, 2 pension, 8 life
    bool PrevidenciaBloqueada = false;
    bool PlanosBloqueados = false;      // one of the companies that also report the blocked-plan quadros
    bool NaoLucrativo = false;
    TFlagsEmpresa Flags;                // its row's (all false without one)
    QStringList Quadros;                // the quadros valid for it (quaID texts, QUAORDEM order), when loaded
};

// The current reference. Only CarregaReferencia writes it: for the user
// through TfrmPrinc::DefineReferencia, for a validation run through
// TReferenciaTrocada, which puts it back. Everything else reads it.
const TReferencia &ReferenciaAtual();
// Its members under the names every window reads.
extern const QString &EmpresaAtual;
extern const QString &CodigoEmpresaAtual;
extern const QDate &MesAnoAtual;
extern const int &MercadoAtual;          // -1 without a company
extern const quint8 &OperacoesEmpresa;   // 1 insurance, 2 pension, 8 life
extern const bool &PrevidenciaBloqueada;
extern const bool &EmpresaComPlanosBloqueados;

// Flags between the menu, the validation and the senders.
extern bool PrimeiraValidacao;
extern bool MostraErrosRegra;
extern bool EnvioEstatistico;
extern bool RecargaPorDisco;

// Start-up step: fixes the number and date formats of the process.
void InicializaGlobal();

// --- tolerant comparison ----------------------------------------------------
bool IgualComTolerancia(double A, double B, double tolerancia);
bool MaiorQue(double A, double B);
bool MenorQue(double A, double B);
bool ComparaComTolerancia(int toleranciaEspecial, const QString &operador, double A, double B, double tolerancia);

// --- numbers and generic values ---------------------------------------------
double TextoParaValor(const QString &texto);
QString RemoveCaractere(const QString &texto, const QString &caractere);
QVariant IIF(const QVariant &condicao, const QVariant &seVerdade, const QVariant &seFalso);

// --- months and quarters ------------------------------------------------------
QString MesAnterior(int N, const QString &formato, QDate data);
int ExtraiMes(QDate data);
QDate SomaMeses(int N, QDate data);
QVariant SomaMesesNoAno(int N, QDate data);
QDate UltimoDiaMes(QDate data);
int NumeroTrimestre(QDate data);
int ChaveTrimestre();
QDate PrimeiroMesTrimestre(int trimestre);
QDate UltimoMesTrimestre(int trimestre);
bool VigenciaPlanosNovos();
bool VigenciaPlanosCapitalizacao();

// --- texts ------------------------------------------------------------------
QString CodigoEntidade(const QString &texto);
// The company code as reports show it: the first four characters, "-", the fifth.
QString FormataCodigoEntidade(const QString &codigo);
// A company's month as the files made of it are named: the company code, "-",
// the year and month ("05432-201102"), as the submission file and the file of
// a month's printing.
QString NomeArquivoMes(const QString &entidade, QDate mes);
QString ExtraiCampo(const QString &texto, QChar separador, int N);
QString JuntaCaminho(const QString &diretorio, const QString &arquivo);
QString CentralizaTexto(const QString &texto, int largura);
void AdicionaItem(QString &lista, const QString &item, const QString &separador);
void AdicionaItemVirgula(QString &lista, const QString &item);
QString TextoDaSecao(const QString &texto, int N);
QString AjustaTextoMercado(const QString &texto);
QString NomeTabela(const QStringList &lista, const QString &nomeTabela);
QString DiretorioTemp();

// --- CPF and CNPJ -----------------------------------------------------------
QString FormataCPFCNPJ(const QString &texto);
QString RetiraMaskCNPJ(const QString &texto);
bool CPFValido(const QString &texto);
bool CNPJValido(const QString &texto);
bool ValidaCPFCNPJ(const QString &texto);
bool VerificaCNPJ(const QString &cnpj);

// --- query parameters -------------------------------------------------------
void DefineParametro(vek::sql::Parameters &parametros, const QString &nome, const QVariant &valor,
                     vek::FieldType tipo);
// Any query or dataset that exposes its parameters.
template <typename T>
    requires requires(T &t) { t.params(); }
void DefineParametro(T &dataset, const QString &nome, const QVariant &valor, vek::FieldType tipo)
{
    DefineParametro(dataset.params(), nome, valor, tipo);
}

// --- database catalogue, connection string ---------------------------------
QString LeChaveConexao(const vek::sql::Connection &conexao, const QString &chave);
void DefineChaveConexao(vek::sql::Connection &conexao, const QString &chave, const QString &valor);
void ListaTabelas(vek::sql::Connection *conexao, QStringList *lista);
void ListaCampos(vek::sql::Connection *conexao, const QString &tabela, QStringList *lista);
void ListaChavePrimaria(vek::sql::Connection *conexao, const QString &tabela, QStringList *lista);
void ListaColunas(vek::sql::Connection *conexao, const QString &tabela, QStringList *nomes, QStringList *tipos);
QString NomeTipoColuna(int tipo);

// --- busy state and controls -------------------------------------------------
void Ampulheta(bool ligada);
bool AmpulhetaLigada();
// The busy state for the length of a scope: on when made, off when the scope
// is left, also by an exception.
struct AmpulhetaEscopo {
    AmpulhetaEscopo() { Ampulheta(true); }
    ~AmpulhetaEscopo() { Ampulheta(false); }
    AmpulhetaEscopo(const AmpulhetaEscopo &) = delete;
    AmpulhetaEscopo &operator=(const AmpulhetaEscopo &) = delete;
};
void HabilitaControles(QWidget *container, bool habilita);

// Opens a web address in the desktop's browser; EVekError when none takes it.
void AbrePaginaWeb(const QString &endereco);

// --- popup menus --------------------------------------------------------------
bool TemPopupMenu(QObject *componente);
QMenu *LePopupMenu(QObject *componente);
void DefinePopupMenu(QObject *componente, QMenu *menu);
