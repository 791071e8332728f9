#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sqlite3.h>

namespace vek::test {

// While it lives, the engine's default file layer is wrapped, so that a test
// acts at a chosen moment of the engine's work on a file: a write refused (a
// full disk: DiscoCheio), or another program's step in the instant a
// connection let go of its lock (DepoisDaLeitura). Connections opened
// meanwhile go through it, those already open do not. One at a time.
class CamadaArquivos {
public:
    struct Ganchos {
        // A write to a file (its name) that would reach fim: SQLITE_OK, or
        // the code it fails with.
        std::function<int(const QByteArray &nome, sqlite3_int64 fim)> escrita;
        // A connection let go of its lock on a file down to nivel
        // (SQLITE_LOCK_NONE: its read, or its write, ended); called once the
        // lock is gone.
        std::function<void(const QByteArray &nome, int nivel)> soltou;
    };
    explicit CamadaArquivos(Ganchos ganchos);
    ~CamadaArquivos();
    CamadaArquivos(const CamadaArquivos &) = delete;
    CamadaArquivos &operator=(const CamadaArquivos &) = delete;
};

// Once armed, the first time a connection lets go of its last lock on a file
// whose name ends with final, acao runs, after the lock is gone: what another
// program does in that instant (a writer that commits before the connection
// takes its next lock).
class DepoisDaLeitura {
public:
    DepoisDaLeitura(const QString &final, std::function<void()> acao);
    void arma() { armada_ = true; }
    bool executou() const { return executou_; }

private:
    QByteArray final_;
    std::function<void()> acao_;
    bool armada_ = false;
    bool executou_ = false;
    CamadaArquivos camada_;
};

} // namespace vek::test
