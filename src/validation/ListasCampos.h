#pragma once

// Field lists of one month that the validation run, the rule compiler and the
// data-entry windows share: the catalogue fields valid in the month, and the
// fields a data-entry window marks as required.

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

namespace vek::sql {
class Query;
}

// The cmpID texts of the catalogue fields whose validity depends on their
// periods (cmpReqVg true) and whose period contains the month.
class TCamposVigentes {
public:
    // Runs the query with its parameters MRFMESANO (the month) and CMPREQVG
    // (true) and adds the first column of every row; Mes becomes the month.
    void Carrega(vek::sql::Query &consulta, QDate MesAno);
    void Limpa() { ids_.clear(); }
    QDate Mes;
    bool Contem(const QString &cmpId) const { return ids_.contains(cmpId); }
    bool Contem(int cmpId) const { return Contem(QString::number(cmpId)); }
    int Quantidade() const { return int(ids_.size()); }

private:
    QSet<QString> ids_;
};

// The fields that data-entry windows mark as required, one entry per field
// name and quadro (key UPPER(cmpNome) + "_" + quaID) with the field's title.
class TListaCamposObrigInterface {
public:
    // Nothing happens when the key is present already: the first title stays.
    void Adiciona(const QString &campo, int QuaId, const QString &titulo);
    // Whether the entry of UPPER(campo) + "_" + QuaIds exists; its title, or
    // empty. A key names one quadro, so a list of several quaIDs finds none.
    bool Obrigatorio(const QString &campo, const QString &QuaIds, QString *titulo = nullptr) const;
    void Limpa() { titulos_.clear(); }
    int Quantidade() const { return int(titulos_.size()); }

private:
    static QString chave(const QString &campo, const QString &QuaIds) { return campo.toUpper() + QLatin1Char('_') + QuaIds; }
    QHash<QString, QString> titulos_; // key -> the field's title
};
