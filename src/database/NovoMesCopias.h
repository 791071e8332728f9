#pragma once

// The copies that carry a company's data from one month into the month being
// opened. Each copy is one set-based statement (INSERT ... SELECT, or one
// UPDATE or DELETE) on the connection, with the company and both months bound
// as :Entidade, :MesAno (the month copied from) and :NovoMes. The generic copy
// learns a table's columns from the database, so a column added to a table is
// copied without any change here. docs/companies-and-months.md.

#include <QChar>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <optional>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace vek::sql {
class Connection;
}

// Position lists of the asset copies (the one-character owner codes of asset
// lines); the fund list holds the codes of the funds of the plan types.
extern const QString ListaFundos;

class TCopiaMes {
public:
    // empresa: the company whose month is opened; mesOrigem: the month the
    // copies read; novoMes: the month written; mercado: the company's market.
    TCopiaMes(vek::sql::Connection &db, const QString &empresa, QDate mesOrigem, QDate novoMes, int mercado);

    // Runs the copies of the options (control names of the new-month dialog,
    // TOpcoesNovoMes::Copiar) in the order of their tables in the catalogue
    // (bib_Tabelas.tabInsertOrder ascending, parents first); the projected
    // claims and premiums are always copied. The caller holds the transaction.
    // camposEscritos: the caller wrote the company row of the new month with
    // the fields of CamposEntidade(opcoes) taken from the month copied from.
    void Copia(const QSet<QString> &opcoes, bool camposEscritos = false);
    // The fields of the company row the options copy, each once (the groups
    // below, in the order of chkCadastro, chkOperacoes, chkDadosBasicos and
    // chkDiretor).
    static QStringList CamposEntidade(const QSet<QString> &opcoes);

    // --- the copies (each raises vek::DatabaseError on a database error)
    // Generic copy of one table: every column of the table except the
    // excluded ones ("a,b"), the month replaced by the new month. With a
    // parent, only rows that have a matching parent row (contracts, or the
    // persons that participations name).
    void CopiaTabela(const QString &tabela, const QString &alias = {}, const QString &tabelaPai = {},
                     const QString &aliasPai = {}, const QString &colunasExcluidas = {});
    QString ListaPosicoes; // in-list of the result types that ValoresResOutros copies

    // Copies these fields of the company's row of the source month into its
    // row of the new month.
    void CopiaCamposEntidade(const QStringList &campos);
    // INSERT ... SELECT of the listed columns besides the company and month.
    void CopiaFixa(const QString &tabela, const QStringList &colunas);
    void CopiaRamosOperacao();      // lines still in force in the new month
    void CopiaSinistrosPremios();   // projected lines whose twelve-month window reaches the new month
    void CopiaParticipacoes(bool pessoasCopiadas);
    void CopiaOuvidorias();         // from the company's latest ombudsman month
    // By line, or by group for a local reinsurer (market 3); none when the
    // new month operates no line (no reinsurance group is registered) or the
    // month copied from has no contract of that generation.
    void CopiaContratos();
    // The contracts of one generation, whatever the market, without the
    // opening's tests: the caller has checked the months. The new month
    // must hold none of that generation's contracts.
    void CopiaContratosGeracao(bool porGrupo);
    // How many contracts of the source month that copy would carry.
    int ContaContratosCopiaveis(bool porGrupo);
    // A participation by line that copy would carry, naming a reinsurer the
    // company does not operate with in the new month: the contract's code and
    // the reinsurer's "code - name"; none when every one is operated.
    struct ResseguradoraNaoOperada {
        QString Contrato;
        QString Resseguradora;
    };
    std::optional<ResseguradoraNaoOperada> ResseguradoraSemOperacao();
    // One asset option: the in-list of its positions, the asset kind ('I',
    // 'A', 'T' or 'O'), and whether the unit and appraisal values stay out.
    struct Ativo {
        QString Posicoes;
        char Tipo;
        bool SemValores;
    };
    // The asset options of one table, in one statement per column set; then
    // the matured investments of the totals and of the funds go.
    void CopiaAtivos(const QString &tabela, const QList<Ativo> &ativos);

    // Field lists of the company row that the options copy.
    static const QStringList CamposCadastro, CamposOperacoes, CamposDadosBasicos, CamposDiretor;

private:
    struct Tarefa {
        QString Tabela; // orders the task by the table's place in the catalogue
        std::function<void()> Executa;
    };
    QList<Tarefa> Tarefas(const QSet<QString> &opcoes);
    // The catalogue's places and the definitions of these tables, and the
    // facts of Fatos, in one statement.
    void LeCatalogo(const QStringList &tabelas, const QSet<QString> &opcoes);
    QString Fatos(const QSet<QString> &opcoes) const;
    int OrdemCatalogo(const QString &tabela);
    const QStringList &Colunas(const QString &tabela); // read once per table, at its first copy
    static QStringList FilhasContratos(bool porGrupo);
    // The contracts of one generation and these of its children (in the
    // order of FilhasContratos).
    void CopiaGeracao(bool porGrupo, const QStringList &filhas);
    bool TemFundosCadastrados();                        // the company has a fund register (CNPJFIE), read once
    int ExecutaSql(const QString &sql);
    QString CondicaoContratos(bool porGrupo, const QString &alias) const; // the contracts carried forward
    QString FiltroRamos(const QString &alias) const;
    QString Insercao(const QString &tabela, const QString &prefixo, const QString &colunasExcluidas);
    void ApagaVencidos(const QStringList &posicoes);

    vek::sql::Connection &db_;
    QString empresa_;
    QDate mesOrigem_, novoMes_;
    int mercado_;
    QList<QPair<QString, QVariant>> parametros_; // :Entidade, :MesAno and :NovoMes of every copy
    QHash<QString, QStringList> colunas_; // by upper-cased table name
    // The definitions (CREATE texts) of the tables by upper-cased name, read
    // at the first need; empty for a name a temporary table hides.
    bool origemColunas_ = false;
    QHash<QString, QString> definicoes_;
    QHash<QString, int> ordem_; // tabInsertOrder by upper-cased table name (LeCatalogo)
    bool camposEscritos_ = false;
    int fundosCadastrados_ = -1;
    int sinistrosPremios_ = -1;             // the month copied from has projected values (-1: not read)
    std::optional<QVariant> ultimaOuvidoria_; // MAX(MRFMESANO) of the company's ombudsman rows, once read
};
