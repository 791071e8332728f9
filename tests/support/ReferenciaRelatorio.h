#pragma once

#include "frame/Global.h"
#include "frame/RelatBase.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QDate>
#include <QStringList>

namespace vek::test {

// What a report test runs on: a fresh database holding its rows, current for
// the company and month, and the report procedures' messages kept in avisos
// (their kinds in tipos) instead of shown. Everything is put back when it goes.
class ReferenciaRelatorio {
public:
    ReferenciaRelatorio(const char *linhas, const QString &empresa, QDate mes,
                        TestDb::Content conteudo = TestDb::Reference)
        : ReferenciaRelatorio(conteudo, QString::fromUtf8(linhas), empresa, mes, -1)
    {
    }
    // Over the sample too when asked, for a company of that market.
    ReferenciaRelatorio(TestDb::Content conteudo, const QString &linhas, const QString &empresa, QDate mes,
                        int mercado)
        : db(conteudo), anterior_(ReferenciaAtual())
    {
        db.exec(linhas);
        ConexaoBase = &db.connection();
        FixaReferencia({.Empresa = empresa, .MesAno = mes, .Mercado = mercado});
        DefineAvisoRelatorio([this](const QString &texto, TTipoAviso tipo) {
            avisos << texto;
            tipos << tipo;
        });
    }
    ~ReferenciaRelatorio()
    {
        DefineAvisoRelatorio(nullptr);
        ConexaoBase = nullptr;
        RestauraReferencia(anterior_);
    }
    ReferenciaRelatorio(const ReferenciaRelatorio &) = delete;
    ReferenciaRelatorio &operator=(const ReferenciaRelatorio &) = delete;

    TestDb db;
    QStringList avisos;
    QList<TTipoAviso> tipos;

private:
    TReferencia anterior_;
};

} // namespace vek::test
