#pragma once

// Calls tests/submission/oraculo.py, the independent reference of the cipher
// tests: one JSON request in, one JSON answer out.

#include "support/TestDb.h"
#include "support/Tool.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QtTest>

namespace oraculo {

inline bool disponivel() { return QFile::exists(vek::test::debianPython()); }

inline QJsonValue pergunta(const QString &comando, const QJsonValue &pedido)
{
    const QString script = QDir(vek::test::testsDir()).filePath(QStringLiteral("submission/oraculo.py"));
    // Wrapped in an array, so that any JSON value can be sent.
    const QByteArray entrada = QJsonDocument(QJsonArray{pedido}).toJson(QJsonDocument::Compact);
    const vek::test::ToolRun r = vek::test::runTool(vek::test::debianPython(), {script, comando}, entrada);
    if (!r.started || r.exitCode != 0) {
        qWarning().noquote() << "oraculo.py" << comando << "failed:" << r.err;
        return QJsonValue(QJsonValue::Undefined);
    }
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson("[" + r.out + "]", &erro);
    if (erro.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    return doc.array().at(0);
}

} // namespace oraculo
