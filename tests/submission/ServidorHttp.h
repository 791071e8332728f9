/*
 * Test and server process exchange everything through files in one temporary folder: responde() or
 * falha() writes the answer to give, the program under test sends its requests, and pedidos()
 * reads the recorded ones back as Pedido values. Only the port comes from the process's own
 * output, read once in the constructor, so ativo() is worth checking before anything else. An
 * answer has to be set before the request it is meant for.
 */
#pragma once

// Starts tests/submission/servidor_http.py, a stand-in for the regulator's web
// server on 127.0.0.1 that records every request, and points the program's
// web-server setting at it.

#include "frame/Global.h"
#include "platform/settings/Registry.h"
#include "submission/EnvioWeb.h"
#include "support/TestDb.h"
#include "support/Tool.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace servidorhttp {

struct Pedido {
    QString metodo, caminho;
    // A list of pairs, not a map, so that order and repeated headers are kept; cabecalho() gives
    // the first match.
    QList<QPair<QString, QString>> cabecalhos;
    QByteArray corpo;
    bool multipart = false;
    int defeitos = 0;
    struct Parte {
        QString nome, arquivo, tipo;
        QByteArray dados;
    };
    QList<Parte> partes;

    QString cabecalho(const QString &nome) const
    {
        for (const auto &c : cabecalhos)
            if (c.first.compare(nome, Qt::CaseInsensitive) == 0)
                return c.second;
        return {};
    }
    // The value of a form field, by name.
    QString campo(const QString &nome) const
    {
        // A part with a file name is a file, not a field. Each byte becomes one character, so a
        // two-byte UTF-8 letter shows up as two.
        for (const Parte &p : partes)
            if (p.nome == nome && p.arquivo.isEmpty())
                return QString::fromLatin1(p.dados);
        return {};
    }
    // The pointer leads into partes, so the Pedido has to outlive it: keep the request in a
    // variable first. Null when no part is named FILE1.
    const Parte *arquivo() const
    {
        for (const Parte &p : partes)
            if (p.nome == QLatin1String("FILE1"))
                return &p;
        return nullptr;
    }
};

class Servidor {
public:
    Servidor()
    {
        processo_.setProgram(vek::test::debianPython());
        processo_.setArguments({QDir(vek::test::testsDir()).filePath(QStringLiteral("submission/servidor_http.py")),
                                pasta_.path()});
        processo_.start();
        // The first line printed is the port. If the process or that line does not come within 10
        // seconds each, porta_ stays 0 and aponta() leaves the setting alone.
        if (processo_.waitForStarted(10000) && processo_.waitForReadyRead(10000))
            porta_ = processo_.readLine().trimmed().toInt();
        aponta();
    }
    // Points the program's setting at this server (again, after a test's own settings were set up).
    void aponta() const
    {
        if (porta_ > 0)
            vek::settings::RegistryKey(ChaveVEKKERVO).writeString(ValorServidorWeb, endereco());
    }
    ~Servidor()
    {
        // Closing its input asks the process to end; one still running after 5 seconds is killed.
        processo_.closeWriteChannel();
        if (!processo_.waitForFinished(5000))
            processo_.kill();
        processo_.waitForFinished(5000);
    }

    bool ativo() const { return porta_ > 0; }
    int porta() const { return porta_; }
    QString endereco() const { return QStringLiteral("127.0.0.1:%1").arg(porta_); }

    // The answer of the next requests.
    void responde(int status, const QString &pagina, const QString &tipo = QStringLiteral("text/html; charset=utf-8"))
    {
        QFile f(QDir(pasta_.path()).filePath(QStringLiteral("resposta.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"status", status}, {"body", pagina}, {"content_type", tipo}}).toJson());
    }

    // The next requests: the connection closed without an answer (corta < 0),
    // or the page cut after corta bytes.
    void falha(int corta = -1)
    {
        QFile f(QDir(pasta_.path()).filePath(QStringLiteral("resposta.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 426 characters in all (12 + 400 + 14), so a smaller corta loses the end of the page.
        // Zero is a cut too, not a closed connection.
        const QString pagina = QStringLiteral("<html><body>") + QString(400, QLatin1Char('x'))
                               + QStringLiteral("</body></html>");
        f.write(QJsonDocument(corta < 0 ? QJsonObject{{"fecha", true}}
                                        : QJsonObject{{"status", 200}, {"body", pagina}, {"corta", corta}})
                    .toJson());
    }

    // Every request recorded so far, in order.
    QList<Pedido> pedidos() const
    {
        QList<Pedido> r;
        const QDir d(pasta_.path());
        // With three digits in each name, order by name is order by number: 010 follows 009.
        for (const QString &nome : d.entryList({QStringLiteral("[0-9][0-9][0-9].json")}, QDir::Files, QDir::Name)) {
            QFile f(d.filePath(nome));
            f.open(QIODevice::ReadOnly);
            const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
            Pedido p;
            p.metodo = o.value("method").toString();
            p.caminho = o.value("path").toString();
            for (const QJsonValue &c : o.value("headers").toArray())
                p.cabecalhos.append({c.toArray().at(0).toString(), c.toArray().at(1).toString()});
            // Bodies and part data travel as base64, since a JSON string cannot hold arbitrary
            // bytes.
            p.corpo = QByteArray::fromBase64(o.value("body").toString().toLatin1());
            const QJsonObject m = o.value("multipart").toObject();
            p.multipart = !m.isEmpty();
            p.defeitos = m.value("defects").toInt();
            for (const QJsonValue &v : m.value("parts").toArray()) {
                const QJsonObject po = v.toObject();
                p.partes.append({po.value("name").toString(), po.value("filename").toString(),
                                 po.value("content_type").toString(),
                                 QByteArray::fromBase64(po.value("data").toString().toLatin1())});
            }
            r << p;
        }
        return r;
    }

private:
    // Declared before processo_ and therefore destroyed after it, so the folder outlasts the
    // process that uses it.
    QTemporaryDir pasta_;
    QProcess processo_;
    int porta_ = 0;
};

} // namespace servidorhttp
