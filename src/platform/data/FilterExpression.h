#pragma once

#include <QString>
#include <memory>

namespace vek::data {

class DataSet;

// A filter text over the fields of a dataset, as windows write them:
//   entCodigo = '01234' AND dtrTrimestre = 20093
//   (CATID=3 or CATID = 4) and not MRFMESANO = '2009-06-01'
//   nome LIKE 'A*'   campo IS NULL   codigo IN (1, 2, 3)   campo <> NULL
// Comparisons take the field's type (a date field compares with '2009-06-01'
// or #06/01/2009#), text compares without regard to case, "= NULL" means IS NULL.
class FilterExpression {
public:
    virtual ~FilterExpression();
    static std::unique_ptr<FilterExpression> parse(const QString &text); // throws vek::Exception
    // Finds the fields named in the text; throws when one is missing.
    virtual void bind(const DataSet &ds) = 0;
    // Evaluates against the fields' current values.
    virtual bool evaluate(const DataSet &ds) const = 0;
};

} // namespace vek::data
