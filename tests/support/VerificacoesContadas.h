#pragma once

#include <QString>

namespace vek::test {

// While it lives, counts the checks of each database file
// (vek::sql::checkDatabase, on whatever thread it runs): each one opens the
// file through the read-watching file layer, which is hooked for it. One at
// a time.
class VerificacoesContadas {
public:
    VerificacoesContadas();
    ~VerificacoesContadas();
    VerificacoesContadas(const VerificacoesContadas &) = delete;
    VerificacoesContadas &operator=(const VerificacoesContadas &) = delete;
    // The checks of the file so far.
    int de(const QString &arquivo) const;
};

} // namespace vek::test
