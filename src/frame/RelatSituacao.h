#pragma once

// Reports printed in parts by plan situation ("N" new plans, "B" blocked
// plans): the report's rows come ordered by their situation, and each part
// starts on a new page under its own title, with its pages numbered from 1
// ("Pág: 1") or running on through the parts. Inside a part the rows may be
// grouped by a code: the group's header holds the column headings (printed
// again over every group) and its footer "Total do Grupo"; the part's footer
// "Total Geral". docs/reports.md shows a report built on it.

#include "frame/RelatBase.h"

#include <QRectF>
#include <QString>

enum class TNumeracaoPartes {
    PorParte, // every part from page 1
    Continua  // the numbers run on through the parts
};

// The title of a part by its situation.
struct TTitulosSituacao {
    QString novos;      // "N"
    QString bloqueados; // "B"
    QString outros;     // any other situation, none included
    QString Titulo(const QString &situacao) const;
};

// "N" first, then "B", then the rows of any other situation (none included):
// the SQL order of the parts, for the situation column given.
QString OrdemSituacao(const QString &coluna);

class TPartesSituacao {
public:
    // The parts of the report's data on its situation column (read from
    // qrBasico.dataSource while the report runs). The title goes to rotulo
    // (lblTitulo when none); the part's header band has the height given (0:
    // empty) and may hold the report's headings. Add groups of the report's
    // own only after this one: the situation is the outermost group.
    TPartesSituacao(TfrmRelat &rel, const QString &campo, TTitulosSituacao titulos, TNumeracaoPartes numeracao,
                    double alturaCabecalho = 0, vek::report::Item *rotulo = nullptr);
    TPartesSituacao(const TPartesSituacao &) = delete;
    TPartesSituacao &operator=(const TPartesSituacao &) = delete;

    vek::report::Band *qrgSituacao;              // header of each part, on a new page
    vek::report::Band *qrbRodapeSituacao = nullptr;
    vek::report::Band *qrgGrupo = nullptr;       // the group inside the parts
    vek::report::Band *qrbRodapeGrupo = nullptr;

    // The footer of every part (made on first use).
    vek::report::Band *Rodape(double altura);
    // A group on a column inside each part; its header (column headings) is returned.
    vek::report::Band *Grupo(const QString &campo, double alturaCabecalho);
    // "Total do Grupo" on the group's footer and "Total Geral" on the part's
    // footer: the sums of the field in the column's place, its caption to the
    // left; each sum starts again after its footer.
    void Totais(const QString &campo, const QRectF &coluna, const QString &mascara);

    // The situation of the report's current row ("" for none), upper case.
    QString SituacaoLinha() const;
    // After the data is opened: the situation of its first row.
    void AoAbrir();

    // While the report runs: the situation of the part being printed and
    // the page counter of the part (of the run when the numbers run on).
    QString SituacaoAtual;
    int PaginaAtual = 0;

private:
    void Cabecalho();

    TfrmRelat &rel_;
    QString campo_;
    TTitulosSituacao titulos_;
    TNumeracaoPartes numeracao_;
    vek::report::Item *rotulo_;
};
