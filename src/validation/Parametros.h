#pragma once

// The named values that rule SQL refers to as ":NAME" (the company, the month
// and the other standard values of a run), and the substitution that writes
// them into an SQL text as literals so that the text runs without parameters.

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vek::sql {
class Connection;
class Parameters;
} // namespace vek::sql

// One value of the list: text, integer, floating, date, Boolean or null.
struct TValorParametro {
    QVariant Valor;
};

class TParametros {
public:
    // Empties the list and forgets the cached shareholder and holding lists.
    void Limpa();
    // Adds the other list's values (replacing those of the same name) and its
    // cached lists; entries of this list that the other lacks stay.
    void Copia(const TParametros *outra);
    void Copia(const TParametros &outra) { Copia(&outra); }

    // Names are compared without regard to case and kept upper-cased.
    void Define(const QString &nome, const QVariant &valor);
    bool Existe(const QString &nome) const;
    QVariant Valor(const QString &nome) const; // null when not defined
    QString ValorSQL(const QString &nome) const { return FormataValorSQL(Valor(nome)); }

    int Quantidade() const { return int(Valores.size()); }
    QStringList Nomes() const { return Valores.keys(); } // upper-cased, sorted

    // The SQL literal of a value: NULL; text between single quotes with its
    // quotes doubled; a date as the first day of its month, ISO; a Boolean -1
    // or 0; a number with "." as decimal separator.
    static QString FormataValorSQL(const QVariant &valor);

    // The SQL text upper-cased with every ":NAME" outside string literals,
    // bracketed names and Jet date literals (#08/01/2009 10:30:00#)
    // replaced by its literal: a defined value, a month pseudo-parameter
    // (MRFMESANO_X<n>, MRFMESANO_Y<n>, MRFMESANO_<n> and the same on
    // MRFMESANOLRTRIMANTERIOR_), '' for an undefined ENTCODIGO_<x>, or the
    // lists XACIONISTAS, XPARTICIPADAS, XRAMOACIONISTAS and XQUADROSVIGENTES;
    // any other name disappears with its colon. The result is normalised to
    // our SQL dialect and ends with a blank.
    QString SubstituiParametros(vek::sql::Connection &conexao, const QString &sql);
    // The same from and to UTF-8, for the run's rule statements: the result
    // of a text that names none of the lists is kept while the values stay
    // the same, also from one run to the next.
    QByteArray SubstituiParametrosUtf8(vek::sql::Connection &conexao, const QByteArray &sql);

    // Sets the parameters of a query from the list: a defined name gives its
    // value, a month pseudo-parameter its date (or null); others stay as they are.
    void DefineParametros(vek::sql::Parameters &parametros) const;
    template <typename T>
        requires requires(T &t) { t.params(); }
    void DefineParametros(T &consulta) const
    {
        DefineParametros(consulta.params());
    }

    // The date of a month pseudo-parameter (the token without its colon), or
    // an invalid QVariant when the month is null or its base is not defined.
    // False when the token is not one.
    bool MesPseudoParametro(const QString &token, QVariant &mes) const;

private:
    QString ListaPessoas(vek::sql::Connection &conexao, bool acionistas) const;
    QString CondicaoAcionistas(vek::sql::Connection &conexao) const;

    // The literal that replaces a token (a defined name or a month
    // pseudo-parameter), kept until a value changes; "" marks a token that is
    // neither.
    QString LiteralDoToken(const QString &token);

    // Every name with its literal: what a substitution of values depends on.
    const QByteArray &Impressao();

    QMap<QString, TValorParametro> Valores;
    QHash<QString, QString> Literais;
    QByteArray Impressao_; // empty until asked after a change
    bool ParticipadasCalculadas = false;
    QString Participadas = QStringLiteral("0");
    bool AcionistasCalculados = false;
    QString Acionistas = QStringLiteral("0");
};
