#pragma once

#include "frame/Global.h"
#include "frame/RelatBase.h"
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
        : db(conteudo)
    {
        db.exec(QString::fromUtf8(linhas));
        ConexaoBase = &db.connection();
        EmpresaAtual = empresa;
        MesAnoAtual = mes;
        DefineAvisoRelatorio([this](const QString &texto, TTipoAviso tipo) {
            avisos << texto;
            tipos << tipo;
        });
    }
    ~ReferenciaRelatorio()
    {
        DefineAvisoRelatorio(nullptr);
        ConexaoBase = nullptr;
    }
    ReferenciaRelatorio(const ReferenciaRelatorio &) = delete;
    ReferenciaRelatorio &operator=(const ReferenciaRelatorio &) = delete;

    TestDb db;
    QStringList avisos;
    QList<TTipoAviso> tipos;
};

} // namespace vek::test
