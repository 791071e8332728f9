#pragma once

// The printed trees of the registration window: the organisation chart
// (TfrmRelRelacionamentosOrg), the participation tree (TfrmRelOrgParticipada)
// and the shareholder tree (TfrmRelOrgAcionista). The three share one layout:
// the page header with the page's title and the tree as indented text, one
// line per node, each level one tab stop further right; a tree of more than
// 250 lines prints in a smaller font.

#include "frame/RelatBase.h"
#include "registry/ArvoresCadastro.h"

#include <QStringList>

class TfrmRelArvore : public TfrmRelat {
public:
    // The title (the registration page's name) and the tree's lines as
    // LinhasArvore writes them.
    TfrmRelArvore(const QString &titulo, const QStringList &linhas);

    static constexpr int LimiteLinhas = 250;   // above it the text prints in 6 points
    static constexpr double TabulacaoUnidades = 48; // a tab stop every half inch

    vek::report::RowsDataSource sqlLinhas;  // Nivel (tabs at the start), Texto
    vek::report::Band *qrbDetalhe;
    vek::report::Item *QRRichText1;
};

class TfrmRelRelacionamentosOrg : public TfrmRelArvore {
public:
    using TfrmRelArvore::TfrmRelArvore;
};

class TfrmRelOrgParticipada : public TfrmRelArvore {
public:
    using TfrmRelArvore::TfrmRelArvore;
};

class TfrmRelOrgAcionista : public TfrmRelArvore {
public:
    using TfrmRelArvore::TfrmRelArvore;
};

// Print (or preview) the current company's chart of the month (type 1 the
// company's, 2 the holding's), its participation tree and its shareholder
// tree, under the title of the registration page. An empty tree prints the
// header alone.
void ImprimeRelacionamentosOrg(int tipoOrganograma, const QString &titulo, bool Preview);
void ImprimeOrgParticipada(const QString &titulo, bool Preview);
void ImprimeOrgAcionista(const QString &titulo, bool Preview);
