#pragma once

// A fund asset master as the line detail windows see it: its fund list on a
// chosen fund (the second of two), its feeder-fund list open or closed, and a
// fixed next line number (bond and share lines alike).

#include "assets/DetalheBens.h"
#include "platform/data/DataSet.h"

namespace vek::test {

class MestreFundosTeste : public TMestreFundosBens {
public:
    MestreFundosTeste(vek::sql::Connection &c, const QString &classe, bool comFIQE, int proximo = 77)
        : TMestreFundosBens(classe),
          fundos(c, QStringLiteral("SELECT '11111111000111' AS funcgc, '22222222000122' AS cnpjFundo "
                                   "UNION ALL SELECT '33333333000133', '44444444000144'")),
          fiqe(c, QStringLiteral("SELECT '55555555000155' AS cnpjfundo")),
          proximo_(proximo)
    {
        fundos.open();
        fundos.last();
        if (comFIQE)
            fiqe.open();
    }
    vek::data::DataSet *ListaFundos() const override { return const_cast<vek::data::DataSet *>(&fundos); }
    vek::data::DataSet *ListaFundosFIQE() const override { return const_cast<vek::data::DataSet *>(&fiqe); }
    int ProximoBmvID(const QString &, QDate) override { return proximo_; }
    int ProximoBmvIDAcoes(const QString &) override { return proximo_; }

    vek::data::DataSet fundos, fiqe;

private:
    int proximo_;
};

} // namespace vek::test
