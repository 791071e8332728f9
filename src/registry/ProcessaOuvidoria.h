#pragma once

// The ombudsman data module, created at start-up: the company's ombudsman
// process, printed in the head of the register report.

#include <QObject>
#include <QString>

namespace vek::data {
class DataSet;
}

class TdmProcessaOuvidoria : public QObject {
    Q_OBJECT
public:
    explicit TdmProcessaOuvidoria(QObject *parent = nullptr); // sets dmProcessaOuvidoria
    ~TdmProcessaOuvidoria() override;

    // The company's ProcessosKervo rows of type 1 (:entidade, matched on the
    // code's first five characters), by entCodigo descending.
    vek::data::DataSet *sqlProcessos;

    // Reopens sqlProcessos on the main connection for the company.
    void AbreProcessos(const QString &entidade);
};

extern TdmProcessaOuvidoria *dmProcessaOuvidoria;
