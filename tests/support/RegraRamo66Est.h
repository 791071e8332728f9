#pragma once

// A statistics rule for tests: criticism 21 for every line of line of
// business 66 (the line code after the group). A test derives its rule from
// it and registers it under an id of its own.

#include "statistics/RegraEst.h"

#include <QByteArrayView>
#include <QString>

namespace vek::test {

class TRegraRamo66Est : public est::TRegraEst {
public:
    using TRegraEst::TRegraEst;

protected:
    void ChecagensConsistencia() override
    {
        if (Campo("RAMCODIGO").sliced(2) == QByteArrayView("66"))
            RegistraConsistencia("21", {Titulo(" - Ramo(RAMCODIGO)inválido"),
                                        QStringLiteral("Preenchimento inválido para este ramo"),
                                        QStringLiteral("deveria ser diferente a"), Texto("RAMCODIGO"),
                                        QStringLiteral("(66)")});
    }
};

} // namespace vek::test
