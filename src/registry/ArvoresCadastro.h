#pragma once

// The company's trees of the month as the registration window shows and
// prints them: the organisation charts (chart type 1 the company's, 2 its
// holding's) of units and their links, and the shareholder (3) and
// participation (4) trees, whose nodes are holdings and whose edges link
// them. A link that leads back to one of its own ancestors is not followed,
// so a cycle in the stored links ends instead of looping.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vek::sql {
class Connection;
}

// Chart and tree types.
constexpr int OrganogramaEmpresa = 1;
constexpr int OrganogramaHolding = 2;
constexpr int ArvoreAcionistas = 3;
constexpr int ArvoreParticipadas = 4;

struct TNoArvore {
    QString Texto;
    qint64 Unoid = 0;
    // Shareholder and participation trees: the person the node shows and the
    // other person of its holding (both 0 at the root, the company itself).
    qint64 PessoaNo = 0;
    qint64 PessoaLigada = 0;
    std::vector<TNoArvore> Filhos;
};

// The chart of the company and month: the root is unit 1 (its abbreviation),
// each unit's children in the order their links were stored. No tree when
// the chart has no link.
std::optional<TNoArvore> CarregaOrganograma(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                                            int tipo);
// The shareholder or participation tree: the root is the company (the first
// 35 characters of its name), below it the holdings whose edges leave node 0,
// each labelled with its shareholder (3) or its participated company (4). No
// tree when there is no edge.
std::optional<TNoArvore> CarregaArvoreParticipacoes(vek::sql::Connection &conexao, const QString &empresa,
                                                    QDate mesAno, int tipo);

// The tree as text: one line per node, depth first, indented by one tab per
// level below the root.
QStringList LinhasArvore(const TNoArvore &raiz);
