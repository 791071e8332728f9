#pragma once

// The changes the registration window makes to the company's trees of the
// month (ArvoresCadastro.h reads them): the units of an organisation chart
// (types 1 and 2) and the nodes of the shareholder (3) and participation (4)
// trees, and which actions each tree's menu offers.
//
// A chart or tree is identified by company, month and type; every statement
// names all three, so another company's, month's or chart's rows with the same
// numbers are never touched. A removal takes the node, its links and whatever
// below it is no longer reachable from the root, in one transaction: a
// failure leaves everything and goes on to the caller.

#include "platform/sql/Connection.h"

#include <QDate>
#include <QString>
#include <optional>

struct TChaveArvore {
    QString Empresa;
    QDate Mes;
    int Tipo = 1;
};

// --- organisation charts ------------------------------------------------------------------

struct TUnidade {
    qint64 Unoid = 0;
    QString Sigla;
    QString Descricao;
};

// The largest unit and link numbers of the chart, 0 when it has none.
qint64 GeraIDUNO(vek::sql::Connection &conexao, const TChaveArvore &chave);
qint64 GeraIDRLO(vek::sql::Connection &conexao, const TChaveArvore &chave);
// The unit of an abbreviation (compared without regard to case).
std::optional<TUnidade> UnidadePorSigla(vek::sql::Connection &conexao, const TChaveArvore &chave, const QString &sigla);
std::optional<TUnidade> UnidadePorId(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 unoid);

// What the unit dialog's values lack: the message, or empty.
QString VerificaUnidade(const QString &sigla, const QString &descricao);
inline const QString MsgSiglaObrigatoria = QStringLiteral("O preenchimento da sigla é obrigatório!");
inline const QString MsgDescricaoObrigatoria = QStringLiteral("O preenchimento da descrição é obrigatório!");
inline const QString MsgSiglaExiste = QStringLiteral("Esta sigla já existe no Organograma!");
inline const QString MsgNomeExiste = QStringLiteral("Nome já existe na lista!");

// A new unit under the unit pai (0: the chart is empty and the unit is its
// root), numbered after the chart's largest unit, with its link numbered after
// the largest link; one transaction. Answers the unit's number.
qint64 InsereUnidade(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 pai, const QString &sigla,
                     const QString &descricao);
void AlteraUnidade(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 unoid, const QString &sigla,
                   const QString &descricao);
// Removes the unit and the units below it. Answers how many units went.
int ExcluiUnidade(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 unoid);

// --- shareholder and participation trees ----------------------------------------------------

// The person is a natural person.
bool IsPesFisica(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 pesID);
// Removes the node (a holding) of the tree, the node of the reverse holding
// (its participated company holding shares of its shareholder) when the tree
// has one, and the nodes below them that no other path keeps. Answers how
// many holdings went.
int ExcluiNoParticipacao(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 unoid, qint64 acionista,
                         qint64 participada);
inline QString MsgExclusaoUnidade(const QString &sigla)
{
    return QStringLiteral("A Sigla: ") + sigla + QStringLiteral(" e as unidades relacionadas serão excluídas! Confirma?");
}
inline QString MsgExclusaoPessoaArvore(const QString &nome)
{
    return QStringLiteral("A Pessoa: ") + nome + QStringLiteral(" e as unidades relacionadas serão excluídas! Confirma?");
}
inline const QString CaptionAtencao = QStringLiteral("Atenção");

// --- the trees' menus ---------------------------------------------------------------------

// The first, second and third item of a tree's menu: insert, edit, delete.
struct TMenuArvore {
    bool Primeiro = true;
    bool Segundo = false;
    bool Terceiro = false;
    bool operator==(const TMenuArvore &) const = default;
};
// The chart: the root may be edited but never deleted; with nothing chosen,
// editing is offered while the chart was loaded with links.
TMenuArvore MenuOrganograma(int indiceSelecionado, int qtdRelacionamentos);
// A shareholder or participation tree: the root (or nothing chosen) offers
// only "insert"; a node whose subtree is marked (dispersed or not applicable)
// or that is a natural person offers edit and delete; any other all three.
TMenuArvore MenuArvoreParticipacao(int indiceSelecionado, bool marcada, bool pessoaFisica);
