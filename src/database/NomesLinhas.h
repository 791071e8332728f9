#pragma once

// A row of any table of the working database named as the windows name what
// it holds, where no window can show it (a row in conflict before a rebuild,
// a row a choice would leave without what it refers to): the quadro by its
// number and name and the field by its caption (the field catalogue), the
// company by its code and name, the month as 01/2010, a line of business, a
// group, a state by its code and name, a plan by its process number, every
// other column by the caption the catalogue gives it, and values as the
// windows show them (200,00 with the field's decimals; more where the stored
// value has more, so that two versions never look alike when they differ).
// The table's and the column's own names stand only where nothing better is
// known.
//
// The catalogue is read once, from the file itself, a damaged one too: each
// of its tables read whole, never through an index (one that disagrees
// with its table would give the name of another row), or, for a table the
// file cannot give, from the shipped catalogue (VekInstalacao). A name that
// cannot be found falls back to the code or the column's own name, never to
// an error.

#include "platform/sql/Rebuild.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// One thing a row says: "Empresa: 0543-2 - Seguradora Amostra S.A.".
struct TParteLinha {
    QString Rotulo; // empty for the quadro's (or the table's) title
    QString Texto;
    // The columns it is made of: none for what the table alone says (its quadro).
    QList<qsizetype> Colunas;
    // The column holds nothing.
    bool Vazia = false;
    QString Linha() const;
};

class TNomesLinhas {
public:
    // The catalogue of the database file base.
    explicit TNomesLinhas(const QString &base);
    ~TNomesLinhas();
    TNomesLinhas(const TNomesLinhas &) = delete;
    TNomesLinhas &operator=(const TNomesLinhas &) = delete;

    // The parts of a row of tabela, given its columns and their values in the
    // same order: its quadro (or, unknown, "Tabela" and its name), then one
    // part for each column in its order. conhecidas: only these columns are
    // known (the key of a row whose rest is lost); empty for all.
    QList<TParteLinha> Partes(const QString &tabela, const QStringList &colunas, const QVariantList &valores,
                              const QStringList &conhecidas = {}) const;
    // The same, one line each: how a row of any table is named to the user.
    QStringList Linhas(const QString &tabela, const QStringList &colunas, const QVariantList &valores) const;

private:
    struct Catalogo;
    std::unique_ptr<Catalogo> c_;
};

// A row in conflict before a rebuild (vek::sql::RowConflict) as the chooser
// shows it: what kind of conflict, what every version holds alike (what
// names the row), and for each version where it is read, whether the windows
// showed it and why it cannot be kept, and what tells it apart from the
// others.
struct TConflitoNomeado {
    struct Versao {
        QString Origem;
        QStringList Linhas;
    };
    QString Titulo;
    QStringList Linhas;
    QList<Versao> Versoes;
};
TConflitoNomeado NomeiaConflito(const TNomesLinhas &nomes, const vek::sql::RowConflict &c);
