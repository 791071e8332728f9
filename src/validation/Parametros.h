#pragma once

// The named values of a validation run and of the rule compiler: the company,
// the month and the other standard values that rule SQL refers to as
// ":entCodigo", ":mrfMesAno" and so on.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class TParametros {
public:
    // Sets a value under a name, adding it or replacing the value it had.
    // Names are compared without regard to case.
    void Define(const QString &nome, const QVariant &valor);
    // The value of a name; Null (an invalid QVariant) when the name is absent.
    QVariant Valor(const QString &nome) const;
    bool Existe(const QString &nome) const;
    void Limpa();
    // Copies another list into this one (replacing what it held).
    void Copia(const TParametros &outra);

    int Quantidade() const { return int(valores_.size()); }
    // The names, upper-cased and sorted.
    QStringList Nomes() const { return valores_.keys(); }

private:
    static QString chave(const QString &nome) { return nome.toUpper(); }
    QMap<QString, QVariant> valores_;
};
