#include "frame/ExecutaComProgresso.h"

#include "frame/Principal.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace executacomprogresso_detail {

// The window of a work that takes long: what it works on and how far it is.
// Shown once the work has taken a second; modal to the whole program, so
// that nothing starts while the events are pumped; it cannot be closed.
class JanelaProgresso : public QDialog {
public:
    JanelaProgresso(const QString &texto, QWidget *dono) : QDialog(dono)
    {
        setObjectName(QStringLiteral("frmVerificaBase"));
        setWindowTitle(QStringLiteral("VEKKERVO"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowModality(Qt::ApplicationModal);
        auto *rotulo = new QLabel(texto, this);
        rotulo->setTextFormat(Qt::PlainText);
        barra = new QProgressBar(this);
        barra->setRange(0, 100);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(24, 18, 24, 18);
        l->addWidget(rotulo);
        l->addWidget(barra);
    }
    void reject() override {}
    QProgressBar *barra;
};

// What the working thread tells the waiting one.
struct Andamento {
    std::atomic<double> feito{0};
    std::mutex mutex;
    std::condition_variable terminou;
    bool fim = false; // under mutex
};

// Set while the user-interface thread waits in the loop below.
bool esperando = false;

} // namespace executacomprogresso_detail

bool ExecutandoComProgresso()
{
    return executacomprogresso_detail::esperando;
}

void ExecutaComProgresso(const QString &texto, const std::function<void(const vek::sql::CheckProgress &)> &trabalho)
{
    using namespace executacomprogresso_detail;
    const QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<const QApplication *>(app) || QThread::currentThread() != app->thread() || esperando) {
        trabalho({});
        return;
    }
    Andamento andamento;
    std::exception_ptr erro;
    std::thread trabalhador([&] {
        try {
            trabalho([&andamento](double feito) { andamento.feito.store(feito, std::memory_order_relaxed); });
        } catch (...) {
            erro = std::current_exception();
        }
        const std::lock_guard<std::mutex> trava(andamento.mutex);
        andamento.fim = true;
        andamento.terminou.notify_all();
    });
    bool terminado = false;
    {
        std::unique_lock<std::mutex> trava(andamento.mutex);
        terminado = andamento.terminou.wait_for(trava, std::chrono::seconds(1), [&andamento] { return andamento.fim; });
    }
    if (!terminado) {
        QWidget *dono = QApplication::activeModalWidget();
        JanelaProgresso janela(texto, dono ? dono : JanelaPrincipal());
        janela.show();
        QEventLoop espera;
        QTimer relogio;
        relogio.setInterval(50);
        QObject::connect(&relogio, &QTimer::timeout, &espera, [&] {
            janela.barra->setValue(int(andamento.feito.load(std::memory_order_relaxed) * 100));
            const std::lock_guard<std::mutex> trava(andamento.mutex);
            if (andamento.fim)
                espera.quit();
        });
        relogio.start();
        const bool antes = std::exchange(esperando, true);
        espera.exec();
        esperando = antes;
    }
    trabalhador.join();
    if (erro)
        std::rethrow_exception(erro);
}
