#pragma once

// The validation run's data module. Besides the run it answers what other
// parts ask about a company and a month: its market and operation flags, the
// quadros valid for it, the standard named values of rules and queries, the
// catalogue fields valid in the month and the fields a data-entry window marks
// as required.

#include "frame/QuadrosVigentes.h"
#include "validation/ListasCampos.h"
#include "validation/Parametros.h"
#include "validation/RegistrosValidacao.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace vek::sql {
class Connection;
}
namespace vek::data {
class DataSet;
}

// Progress of a run, posted to the receiver the caller gives (HandleProgresso):
// the start with the number of steps in wParam, one per step (wParam 1), the end.
constexpr int WM_VALIDACAO_INICIO = 2124;
constexpr int WM_VALIDACAO_PASSO = 2125;
constexpr int WM_VALIDACAO_FIM = 2126;

// One rule of REGRAS as the run reads it.
struct TRegraValidacao {
    int RegId = 0;
    QString Tipo;          // D, V, A, S, O or C
    QString OpCodigo;
    double Tolerancia = 0;
    int ToleranciaEsp = 0;
    int Periodicidade = 0;
    QString TextoOp1;
    QVariant TextoOp2;     // null and empty differ for conditional rules
    QString PivotLabel;    // ";" between labels
    int NumChavesPivot = 0;
    int NumCamposPivot = 0;
    QByteArray SqlExp;     // UTF-8, decoded when the rule runs: thousands of long texts
    QString TabNome;
    QString Localizacao;
    QString Warning;       // "N": errors
    QString ValidaProg;    // "S": a programmed rule
    bool TratadoPeloProg = false;
    bool SuperNormal = false; // kind O: its table is vertical
};

// A field that a required-field rule tests, and its quadro.
struct TCampoRegraO {
    QString Id, Nome, Titulo, QuaNum;
    int QuaId = 0;
};
using TListaCamposRegraO = QList<TCampoRegraO>;

class TdmProcessaValidacao : public QObject {
    Q_OBJECT
public:
    explicit TdmProcessaValidacao(QObject *parent = nullptr);
    ~TdmProcessaValidacao() override;

    // The shared connection, handed over each time the database opens.
    void DefineConexao(vek::sql::Connection *conexao) { conexao_ = conexao; }
    vek::sql::Connection *Conexao() const;

    // Fills Parametros (or the module's own run parameters when none is given)
    // with the standard named values of the company and month, and reloads the
    // valid fields and the required interface fields for the month.
    void DefineParametrosPadrao(const QString &Entidade, TParametros *Parametros, QDate MesAno);

    // Marks (display label := title, required) the fields of a dataset that the
    // quadro's window must fill; unmarks them all. Neither does anything while
    // the dataset is being edited or inserted into.
    void CamposObrigatoriosInterface(vek::data::DataSet &Dados, int QuaId);
    void LimpaCamposObrigatoriosInterface(vek::data::DataSet &Dados);

    // --- the validation run --------------------------------------------------
    // Runs the rule base over a company's month: rounds the month's values,
    // then the rules of the kinds D (only for all quadros), V/A, S, O and C in
    // REGID order, filling the four lists (emptied first) and numbering their
    // records after the highest ERRSEQ stored. Quadros: quaIDs separated by
    // commas, empty for all; RegId 0 runs every rule, another only that one.
    // A rule that fails adds "Erro na regra <kind> de número <id>" to
    // Mensagens and the run goes on. Returns the number of records, or 1 when
    // cancelled. The current reference holds the company and month during the
    // run and is put back afterwards, also when the run fails.
    int ExecutaValidacao(const QString &Entidade, const QString &Quadros, QDate MesAno, TListaRegra &Erros,
                         TListaRegra &ErrosCampos, TListaRegraW &Avisos, TListaRegraW &AvisosCampos,
                         QStringList &Mensagens, int RegId);
    // Switch the current reference to a company and month, and put it back.
    void DefineContexto(const QString &Entidade, QDate MesAno);
    void RestauraContexto();

    // Stores a run's findings in ERROS as the company's and month's results
    // (origin 1), replacing the previous ones and carrying their users'
    // justifications over to the findings of the same rule and pivot. One
    // transaction: a failure leaves ERROS as it was. RegId is not used.
    void GravaErros(const QString &Entidade, const TListaRegra &Erros, QDate MesAno, const TListaRegra &ErrosCampos,
                    const TListaRegraW &Avisos, const TListaRegraW &AvisosCampos, int RegId = 0);
    // Deletes the parked previous results (origin 0) of the company and month.
    void ApagaErros(const QString &Entidade, QDate MesAno);

    // Required-field rules: the fields of a table that the month requires and
    // those out of their validity period, and the rule's template filled for
    // them in statements of at most 64 fields. False when there is none.
    void ListaCamposObrigatorios(const QString &Tabela, const QStringList &Quadros, const QStringList &Vigentes,
                                 TListaCamposRegraO &Obrigatorios, TListaCamposRegraO &ForaVigencia);
    bool MontaSqlObrigatorios(const QString &Sql, QStringList &Saida, TListaCamposRegraO &Obrigatorios,
                              TListaCamposRegraO &ForaVigencia, const QStringList &Quadros,
                              const QStringList &Vigentes, bool SuperNormal, const QString &Tabela);
    // Evaluates one required-field rule for the run.
    void ValidaRegraO(const TRegraValidacao &Regra, const QStringList &Vigentes, const QStringList &Quadros);
    // Reports every date before 1753 in the company's monthly and quarterly
    // tables of the month as a finding of the rule (the invalid-date check).
    void ValidaDatasTabelas(const QString &Entidade, int Trimestre, int RegId, QDate MesAno, const QString &Aviso);

    // Retention limits: whether rules 800 and 801 also accept the limit of
    // three months before (May and November, without a capital reduction),
    // whether field 1558 was negative in the months four to two before, and
    // the limit (field 2011) of a line of business three months before (0 when none).
    bool LimiteRetencaoAplicavel(const QString &Entidade, QDate MesAno);
    bool ExisteReducaoCapital(const QString &Entidade, QDate MesAno);
    double LimiteRetencao(const QString &Entidade, const QString &Ramo, QDate MesAno, const QString &Grupo);

    // The module's own run parameters, the valid fields and the required
    // interface fields of the month of the last DefineParametrosPadrao.
    TParametros ParametrosExecucao;
    TCamposVigentes CamposVigentes;
    TListaCamposObrigInterface CamposObrigInterface;

    // State of the run, read by the caller and its progress window.
    QPointer<QObject> HandleProgresso; // receiver of 2124-2126; cleared at the end of every run
    bool Cancelado = false;            // set by the progress window; tested between rules
    QString RegraEmExecucao;           // "Regra V de número: 101", "Arredondando tabela: X"
    bool DataInvalidaEncontrada = false; // the invalid-date check fired in the last run

private:
    void CarregaCamposObrigInterface(QDate MesAno);

    // The run's steps (AvaliaRegras.cpp, RegrasObrigatorias.cpp).
    // The rules of the kinds ("D", "V" with "A", "S", "C"; or "O" alone),
    // each kind's list in REGID order, in one pass over the rules.
    std::vector<std::vector<TRegraValidacao>> SelecionaRegras(const QStringList &tipos, const QStringList &Quadros,
                                                              const QStringList &Vigentes, int RegId);
    void Posta(int mensagem, qintptr wParam);
    void Passo(QChar tipo, int RegId);
    bool PeriodicidadeValida(const TRegraValidacao &r) const;
    void ExecutaProtegido(QChar tipo, int RegId, const std::function<void()> &avalia);
    void ExecutaRegrasD(const std::vector<TRegraValidacao> &regras);
    void ExecutaRegrasV(const std::vector<TRegraValidacao> &regras);
    void ExecutaRegrasS(const std::vector<TRegraValidacao> &regras);
    void ProcessaRegrasO(const std::vector<TRegraValidacao> &regras, const QStringList &Quadros,
                         const QStringList &Vigentes);
    void ExecutaRegrasC(const std::vector<TRegraValidacao> &regras);
    void AvaliaRegraV(const TRegraValidacao &r);
    void AvaliaRegraS(const TRegraValidacao &r);
    void AvaliaRegraC(const TRegraValidacao &r);
    void ExecutaProgramada(const TRegraValidacao &r, const QString &tipo);
    void DefinePrecisao();
    void NumeraAchados(const QString &Entidade, QDate MesAno);
    QByteArray SqlDaRegra(const TRegraValidacao &r);

    vek::sql::Connection *conexao_ = nullptr;
    TListasResultado listas_;
    QStringList *mensagens_ = nullptr;
    QHash<QString, QString> operadores_; // opCodigo (upper-cased) -> opTexto

    std::optional<TReferenciaTrocada> referencia_; // the run's, while DefineContexto holds it
};

extern TdmProcessaValidacao *dmProcessaValidacao;
// The module, which the start-up creates before the main window; EVek when it does not exist.
TdmProcessaValidacao &ModuloValidacao();
