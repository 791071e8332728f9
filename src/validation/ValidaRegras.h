#pragma once

// The rule compiler: turns the expressions of the rules kept in REGRAS into
// the SQL that the validation run executes (REGSQLEXP), records the variables
// of each operand in RegrasDetalhes, builds the templates of the required-field
// rules and compiles the rule base kind by kind. docs/rules.md tells how a rule
// is written and what it compiles to.

#include "platform/sql/Query.h"
#include "validation/Parametros.h"

#include <QHash>
#include <QMap>
#include <optional>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

namespace vek::sql {
class Connection;
}

// One variable of an expression: #TABELA.CAMPO, optionally with a reference
// [n] (n months before) or [%n] (the variation in percent against n months before).
struct TVariavel {
    QString Tabela;     // as written (the expression is upper-cased)
    QString TabelaSQL;  // TraduzTabela(Tabela)
    QString Campo;      // the field without the reference
    QString CampoRef;   // the field as written, reference included
    int CmpID = 0;      // the catalogue's field id, 0 when the field is not catalogued
    QVariant Referencia; // the reference number, null without a reference
    bool Percentual = false;
    QString SQLVariavel; // the variable's SQL text
};

// The distinct variables of one operand under "TABELA.CAMPOREF", in key order.
using TListaVariaveis = QMap<QString, TVariavel>;

// The state of one compilation.
struct TMontaRegra {
    QString Tipo, Operador, ExpOp1, ExpOp2;
    QStringList SQLOp1, SQLOp2;
    QString SQLPivot;
    QStringList ChavesPivot;
    TListaVariaveis VariaveisOp1, VariaveisOp2;
    QStringList SQLRegra;
};

// The state of one operand's translation: E is consumed while it is read, W
// receives the translations.
struct TTraducaoOperando {
    QString E;
    QString W;
    QStringList ChavesPivot;
    QString Operador; // the rule's operator; empty when variables are to give values
    TListaVariaveis Variaveis;
};

// Position (from 1) of the first "#" or "@" of the text; 0 when there is none.
int ProximoElemento(const QString &texto);
// The table name as SQL uses it: upper-cased.
QString TraduzTabela(const QString &tabela);
// Reads the text of a variable after its "#" (TABELA.CAMPO[ref]); raises
// EVek when it names no table and field.
TVariavel InterpretaVariavel(const QString &texto);
// A variable's SQL text (RegrasDetalhes.rgcsqlOp) as a statement of its own,
// whose first column is the variable's value.
QString ComandoVariavel(const QString &sqlVariavel);

class TdmValidaRegras : public QObject {
    Q_OBJECT
public:
    explicit TdmValidaRegras(QObject *parent = nullptr);
    ~TdmValidaRegras() override;

    // The connection the compiler works on; without one, the shared connection.
    void DefineConexao(vek::sql::Connection *conexao) { conexao_ = conexao; }
    vek::sql::Connection &Conexao() const;

    // 1 writes the function forms with IIF; any other value the CASE WHEN forms.
    int TipoBanco = 1;
    // The standard parameters, reloaded at the start of every compilation.
    TParametros Parametros;

    // Compiles one rule of kind V, A or C: REGSQLEXP, REGNUMCAMPOSPIVOT and its
    // RegrasDetalhes rows, all in one transaction. Raises EVek with the reason
    // when the rule cannot be compiled; the rule is then left as it was.
    void MontaSqlRegra(int RegId);
    // Translates one operand: appends its SQL to Saida as one item, inserts its
    // RegrasDetalhes rows (position 0 or 1) and returns its variables.
    TListaVariaveis TraduzOperando(QStringList &Saida, const QString &Operador, const QString &Expressao,
                                   const QStringList &ChavesPivot, int Posicao);
    // Steps of TraduzOperando: read the variable or the function call at
    // position P (from 1) of t.E.
    void LeVariavel(TTraducaoOperando &t, int P);
    void LeFuncao(TTraducaoOperando &t, int P);
    // The SQL of one function call; "Função desconhecida" for an unknown name
    // or a wrong number of arguments.
    QString TraduzFuncao(const QString &Nome, const QString &Argumentos);
    // Fills SQLVariavel and CmpID of a variable. With the operator N or NN the
    // text is the clause that filters the pivot rows; otherwise a scalar value.
    void MontaSqlVariavel(TVariavel &Variavel, const QStringList &ChavesPivot, const QString &Operador);

    // Compiles one required-field rule (kind O) into its template; a rule of
    // another kind, or no rule, changes nothing.
    void MontaRegraO(int RegId);
    // The template of a required-field rule and the pivot's column count.
    void MontaSqlRegraObrigatorio(int RegId, int NumChavesPivot, QString &SQL, int &NumCamposPivot,
                                  const QString &SQLPivot, bool SuperNormal, const QString &Tabela);

    // Compile every rule of kinds V and A, O, C. After a rule's failure they
    // ask whether to go on; they return the rule after whose failure the
    // answer was No, else 0.
    int MontaRegras();
    int MontaRegrasO();
    int MontaRegrasC();

    // Compiles the whole rule base without asking: the first failure raises
    // EVek with the rule's number and the reason.
    void CompilaTodas();

    // The rule whose RegrasDetalhes rows the operand translation writes.
    int RegraAtual = 0;

private:
    using Compilacao = std::function<void(int)>;
    using Continuacao = std::function<bool(int, const QString &)>;
    int MontaLote(const QString &sqlLista, const Compilacao &compila, const Continuacao &continua);
    int MontaLotePerguntando(const QString &sqlLista, bool obrigatorias, const QString &separador);
    QStringList AbrePivot(const QString &sqlPivot, bool substitui, int RegId, const QString &mensagem);

    // What the catalogue says of a table, as the compiler uses it.
    struct InfoTabela {
        bool existe = false;
        bool superNormal = false;
        QStringList colunas, chaves; // upper-cased; every column a key when the table has none
    };
    InfoTabela InfoDaTabela(const QString &tabela);
    // The standard parameters, read afresh for a rule compiled alone and once
    // for a whole batch (a compilation changes none of what they are read from).
    void CarregaParametros();

    // A value read from the field and table catalogue; within a batch each
    // question is put once.
    QVariant Catalogo(const QString &sql, const vek::sql::Params &params);
    // A statement of the compiler's own: within a batch each text is prepared
    // once and run again for every rule; alone, it is prepared in propria.
    vek::sql::Query &Comando(const QString &sql, std::optional<vek::sql::Query> &propria);
    void Executa(const QString &sql, const vek::sql::Params &params);
    void GravaRegra(int regra, const QString &sql, int numCamposPivot);
    // Refuses a compiled text the engine would refuse at every run, with the
    // engine's reason: it is prepared as the run writes its parameters in.
    void VerificaComando(int regra, const QString &sql);

    vek::sql::Connection *conexao_ = nullptr;
    bool emLote_ = false;
    QHash<QString, QVariant> catalogoLote_;
    std::map<QString, std::unique_ptr<vek::sql::Query>> comandosLote_;
    std::optional<TParametros> parametrosLote_;
    QHash<QString, InfoTabela> tabelasLote_;
};

extern TdmValidaRegras *dmValidaRegras;

// Compiles every rule of a database (the build does this for the shipped one).
void CompilaBaseRegras(vek::sql::Connection &conexao);
