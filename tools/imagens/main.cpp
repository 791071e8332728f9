// Takes the pictures of docs/images from the running program: starts it on
// a database (tools/docs-images writes the sample into a folder of its own),
// and for each picture sets the company and month, opens the menus or the
// window the picture shows by their captions, as the user would, and grabs
// the screen. Run under an X server with a window manager (tools/docs-images
// starts both), so that the windows carry their frames.
//
//   vekimagens --base <database folder> --saida <folder> [picture ...]
//   vekimagens --lista       (the pictures' names, one a line)
//
// The settings go to a file in the database folder: the user's own are
// never read nor written. Exits 1, naming the picture and the step, when a
// window or menu does not come.

#include "app/Princ.h"
#include "app/Programa.h"
#include "database/NovoMes.h"
#include "database/Referencia.h"
#include "frame/Global.h"
#include "frame/ListaQuadros.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Dialogs.h"
#include "reports/Relatorios.h"

#include <QAbstractButton>
#include <QAction>
#include <QByteArray>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

namespace {

// A step of a picture: done when it returns true; asked again meanwhile,
// until its time is up.
struct Passo {
    QString descricao;
    std::function<bool()> faz;
    int prazo = 15000;
};

struct Imagem {
    const char *nome;   // the file under docs/images, without ".png"
    const char *empresa;
    QDate mes;
    // The steps from the main window without any other window or menu open
    // back to it, the grab among them.
    std::function<QList<Passo>()> passos;
};

QString SemAtalho(const QString &legenda)
{
    return QString(legenda).remove(QLatin1Char('&'));
}

// The item of a path of captions ("Editar > Seguros > Mapas
// Demonstrativos..."), each step shown and enabled; null when one is not.
QAction *Item(const QString &caminho)
{
    QList<QAction *> acoes = frmPrinc->menuBar()->actions();
    QAction *achada = nullptr;
    for (const QString &passo : caminho.split(QStringLiteral(" > "))) {
        achada = nullptr;
        for (QAction *a : acoes)
            if (a->isVisible() && a->isEnabled() && SemAtalho(a->text()) == passo)
                achada = a;
        if (!achada)
            return nullptr;
        acoes = achada->menu() ? achada->menu()->actions() : QList<QAction *>();
    }
    return achada;
}

// Later, from the event loop: what opens a modal window runs its own loop.
void Depois(const std::function<void()> &f)
{
    QTimer::singleShot(0, qApp, f);
}

// A click on the button later, as Depois: the window it opens runs its own loop.
void ClicaDepois(QAbstractButton *botao)
{
    Depois([b = QPointer<QAbstractButton>(botao)] {
        if (b)
            b->click();
    });
}

void Tecla(QWidget *w, int tecla)
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QApplication::sendEvent(w, &solta);
}

template <typename T>
T *JanelaVisivel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<T *>(w); j && j->isVisible())
            return j;
    return nullptr;
}

// The menus open, from the bar down.
QList<QMenu *> MenusAbertos()
{
    QList<QMenu *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
            r << m;
    std::sort(r.begin(), r.end(), [](const QMenu *a, const QMenu *b) { return a->x() < b->x(); });
    return r;
}

// The top of the pictures of the main window: its menu bar, under the frame.
int TopoPrincipal()
{
    return frmPrinc->geometry().top();
}

QString Saida;

bool Grava(const QString &nome, const QRect &area)
{
    QScreen *tela = QGuiApplication::primaryScreen();
    const QRect r = area.intersected(tela->geometry());
    const QPixmap foto = tela->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    const QString arquivo = QDir(Saida).filePath(nome + QStringLiteral(".png"));
    if (foto.isNull() || !foto.save(arquivo, "PNG")) {
        std::fprintf(stderr, "vekimagens: não foi possível gravar %s\n", qPrintable(arquivo));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(QDir::toNativeSeparators(arquivo)), r.width(), r.height());
    return true;
}

// --- steps shared by the pictures

Passo Espera(int ms)
{
    auto relogio = std::make_shared<QElapsedTimer>();
    return {QStringLiteral("esperar %1 ms").arg(ms), [relogio, ms] {
                if (!relogio->isValid())
                    relogio->start();
                return relogio->elapsed() >= ms;
            }};
}

// Done once the window's frame has kept its place and size for a while (the
// window manager may still place or size it after it is shown).
Passo Parada(const QString &descricao, const std::function<QWidget *()> &janela)
{
    struct Estado {
        QRect ultima;
        QElapsedTimer desde;
    };
    auto estado = std::make_shared<Estado>();
    return {descricao, [estado, janela] {
                QWidget *j = janela();
                if (!j)
                    return false;
                const QRect agora = j->frameGeometry();
                if (agora != estado->ultima || !estado->desde.isValid()) {
                    estado->ultima = agora;
                    estado->desde.start();
                    return false;
                }
                return estado->desde.elapsed() >= 600;
            }};
}

// Opens the menus of a path, one after the other, as the keyboard does.
QList<Passo> AbreMenus(const QString &caminho)
{
    QList<Passo> r;
    const QStringList passos = caminho.split(QStringLiteral(" > "));
    for (int i = 0; i < passos.size(); ++i) {
        const QString ate = QStringList(passos.mid(0, i + 1)).join(QStringLiteral(" > "));
        r << Passo{QStringLiteral("abrir o menu \"%1\"").arg(ate), [ate, i] {
                       QAction *a = Item(ate);
                       if (!a || !a->menu())
                           return false;
                       if (a->menu()->isVisible())
                           return true;
                       if (i == 0) {
                           frmPrinc->menuBar()->setActiveAction(a);
                       } else {
                           const QList<QMenu *> abertos = MenusAbertos();
                           if (abertos.size() != i)
                               return false;
                           abertos.last()->setActiveAction(a);
                           Tecla(abertos.last(), Qt::Key_Right);
                       }
                       return false;
                   }};
    }
    r << Espera(400);
    return r;
}

Passo FechaMenus()
{
    return {QStringLiteral("fechar os menus"), [] {
                const QList<QMenu *> abertos = MenusAbertos();
                for (QMenu *m : abertos)
                    m->close();
                return abertos.isEmpty();
            }};
}

Passo Escolhe(const QString &caminho)
{
    return {QStringLiteral("escolher \"%1\"").arg(caminho), [caminho] {
                QPointer<QAction> a = Item(caminho);
                if (!a || a->menu())
                    return false;
                Depois([a] {
                    if (a)
                        a->trigger();
                });
                return true;
            }};
}

// The picture of the main window from its menu bar down to below what is
// open (the lowest menu or window, and a margin).
Passo GravaPrincipal(const QString &nome, const std::function<int()> &fundo)
{
    return {QStringLiteral("gravar %1").arg(nome), [nome, fundo] {
                const int topo = TopoPrincipal();
                const QRect tela = QGuiApplication::primaryScreen()->geometry();
                return Grava(nome, QRect(tela.left(), topo, tela.width(), fundo() - topo));
            }};
}

int FundoMenus()
{
    int fundo = 0;
    for (const QMenu *m : MenusAbertos())
        fundo = std::max(fundo, m->frameGeometry().bottom());
    return fundo + 24;
}

QMdiSubWindow *SubjanelaVisivel()
{
    for (QMdiSubWindow *s : frmPrinc->AreaDocumentos()->subWindowList())
        if (s->isVisible())
            return s;
    return nullptr;
}

// --- the pictures

QList<Passo> MenuEditar(const QString &nome, const QString &caminho)
{
    return AbreMenus(caminho) + QList<Passo>{GravaPrincipal(nome, FundoMenus), FechaMenus()};
}

QList<Passo> Mapas()
{
    return {Escolhe(QStringLiteral("Editar > Mapas Demonstrativos...")),
            {QStringLiteral("abrir os mapas"), [] { return SubjanelaVisivel() != nullptr; }},
            Parada(QStringLiteral("assentar os mapas"), [] { return SubjanelaVisivel(); }),
            GravaPrincipal(QStringLiteral("inicio-mapas"),
                           [] {
                               QMdiSubWindow *s = SubjanelaVisivel();
                               return s->mapToGlobal(QPoint(0, s->height())).y() + 14;
                           }),
            {QStringLiteral("fechar os mapas"), [] {
                 frmPrinc->AreaDocumentos()->closeAllSubWindows();
                 return SubjanelaVisivel() == nullptr;
             }}};
}

TCheckBoxQuadro *Caixa(const QString &legenda)
{
    auto *relatorios = JanelaVisivel<TfrmRelatorios>();
    if (!relatorios)
        return nullptr;
    for (TCheckBoxQuadro *c : relatorios->fraListaQuadros1->Caixas())
        if (c->text() == legenda)
            return c;
    return nullptr;
}

QList<Passo> Relatorios()
{
    QList<Passo> r{Escolhe(QStringLiteral("Relatórios > Quadros...")),
                   {QStringLiteral("abrir os relatórios"), [] { return Caixa(QStringLiteral("Dados Cadastrais")); }},
                   Espera(500),
                   // The group clicked until grayed lets each of its quadros be ticked.
                   {QStringLiteral("deixar \"Dados Cadastrais\" cinza"), [] {
                        TCheckBoxQuadro *grupo = Caixa(QStringLiteral("Dados Cadastrais"));
                        if (grupo->checkState() != Qt::PartiallyChecked)
                            grupo->click();
                        return grupo->checkState() == Qt::PartiallyChecked;
                    }}};
    // Four of its quadros ticked, the others not.
    r << Passo{QStringLiteral("marcar quatro quadros do Quadro 1"), [] {
        const QStringList marcados{QStringLiteral("1 - Ramos em que Opera"), QStringLiteral("1 - Dependências"),
                                   QStringLiteral("1 - Cadastro"), QStringLiteral("1 - Apólice/Endosso")};
        int vistos = 0;
        for (TCheckBoxQuadro *c : JanelaVisivel<TfrmRelatorios>()->fraListaQuadros1->Caixas()) {
            if (!c->text().startsWith(QLatin1String("1 - ")) || !c->isEnabled())
                continue;
            const bool marcar = marcados.contains(c->text());
            vistos += marcar;
            if (c->isChecked() != marcar)
                c->click();
        }
        return vistos == marcados.size();
    }};
    r << Parada(QStringLiteral("assentar os relatórios"), [] { return JanelaVisivel<TfrmRelatorios>(); })
      << GravaPrincipal(QStringLiteral("inicio-relatorios"),
                        [] { return JanelaVisivel<TfrmRelatorios>()->frameGeometry().bottom() + 12; })
      << Passo{QStringLiteral("fechar os relatórios"), [] {
                   auto *j = JanelaVisivel<TfrmRelatorios>();
                   if (j)
                       ClicaDepois(j->btnSai);
                   return !j;
               }};
    return r;
}

// Closes the modal window of class T without what it would do (Esc).
template <typename T>
Passo Cancela(const QString &descricao)
{
    return {descricao, [] {
                auto *j = JanelaVisivel<T>();
                if (j)
                    Depois([j = QPointer<T>(j)] {
                        if (j)
                            j->reject();
                    });
                return !j;
            }};
}

QList<Passo> NovoMes()
{
    return {Escolhe(QStringLiteral("Arquivo > Selecionar empresa e mês de referência...")),
            {QStringLiteral("abrir a referência"), [] {
                 auto *j = JanelaVisivel<TfrmReferencia>();
                 if (!j)
                     return false;
                 ClicaDepois(j->btnIncluiMes);
                 return true;
             }},
            {QStringLiteral("criar o mês 06/2010"), [] {
                 auto *j = JanelaVisivel<TfrmNovoMes>();
                 if (!j)
                     return false;
                 j->txtMesAno->setFocus();
                 j->txtMesAno->selectAll();
                 j->txtMesAno->insert(QStringLiteral("06/2010"));
                 ClicaDepois(j->btnCriar);
                 return true;
             }},
            {QStringLiteral("mostrar as opções"), [] {
                 auto *j = JanelaVisivel<TfrmNovoMes>();
                 return j && j->pgcNovoMes->currentWidget() == j->pgCheck;
             }},
            Parada(QStringLiteral("assentar as opções"), [] { return JanelaVisivel<TfrmNovoMes>(); }),
            {QStringLiteral("gravar novo-mes"), [] {
                 return Grava(QStringLiteral("novo-mes"), JanelaVisivel<TfrmNovoMes>()->frameGeometry());
             }},
            Cancela<TfrmNovoMes>(QStringLiteral("cancelar o mês")),
            Cancela<TfrmReferencia>(QStringLiteral("fechar a referência"))};
}

const QList<Imagem> &Imagens()
{
    static const QList<Imagem> imagens = {
        {"inicio-menu-editar", "05432", QDate(2010, 1, 1),
         [] { return MenuEditar(QStringLiteral("inicio-menu-editar"), QStringLiteral("Editar")); }},
        {"inicio-mapas", "05432", QDate(2010, 1, 1), Mapas},
        {"inicio-relatorios", "05432", QDate(2010, 1, 1), Relatorios},
        {"menu-editar", "05432", QDate(2010, 5, 1),
         [] {
             return MenuEditar(QStringLiteral("menu-editar"), QStringLiteral("Editar > Seguros > Vida Individual/Dotal"));
         }},
        {"novo-mes", "05432", QDate(2010, 5, 1), NovoMes},
    };
    return imagens;
}

// Runs the steps one after the other from a timer, which also fires while
// a modal window runs its own loop.
class Roteiro : public QObject {
public:
    explicit Roteiro(QList<std::pair<QString, Passo>> passos) : passos_(std::move(passos))
    {
        connect(&timer_, &QTimer::timeout, this, [this] { Anda(); });
        timer_.start(50);
        relogio_.start();
    }
    int resultado = 0;

private:
    void Anda()
    {
        if (atual_ >= passos_.size())
            return Termina(0);
        const auto &[imagem, passo] = passos_.at(atual_);
        if (passo.faz()) {
            ++atual_;
            relogio_.restart();
        } else if (relogio_.elapsed() > passo.prazo) {
            QString aberta;
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                aberta = QStringLiteral(" (caixa aberta: \"%1\")").arg(caixa->text());
            std::fprintf(stderr, "vekimagens: %s: %s não aconteceu%s\n", qPrintable(imagem),
                         qPrintable(passo.descricao), qPrintable(aberta));
            Termina(1);
        }
    }
    void Termina(int r)
    {
        timer_.stop();
        resultado = r;
        vek::ui::exitProgram(r);
    }

    QList<std::pair<QString, Passo>> passos_;
    int atual_ = 0;
    QTimer timer_;
    QElapsedTimer relogio_;
};

int Uso()
{
    std::fprintf(stderr, "usage: vekimagens --base <database folder> --saida <folder> [picture ...]\n"
                         "       vekimagens --lista\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The list needs no screen.
    if (argc == 2 && QByteArray(argv[1]) == "--lista") {
        for (const Imagem &i : Imagens())
            std::printf("%s\n", i.nome);
        return 0;
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString base;
    QStringList nomes;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--base") && i + 1 < args.size())
            base = args[++i];
        else if (args[i] == QLatin1String("--saida") && i + 1 < args.size())
            Saida = args[++i];
        else if (args[i].startsWith(QLatin1String("--")))
            return Uso();
        else
            nomes << args[i];
    }
    if (base.isEmpty() || Saida.isEmpty())
        return Uso();
    for (const QString &n : std::as_const(nomes))
        if (std::none_of(Imagens().cbegin(), Imagens().cend(), [&n](const Imagem &i) { return n == QLatin1String(i.nome); })) {
            std::fprintf(stderr, "vekimagens: não há a imagem %s\n", qPrintable(n));
            return 2;
        }
    QDir().mkpath(Saida);

    QList<const Imagem *> imagens;
    for (const Imagem &i : Imagens())
        if (nomes.isEmpty() || nomes.contains(QLatin1String(i.nome)))
            imagens << &i;

    // The program starts where the first picture is, without asking.
    vek::settings::setStorageFile(QDir(base).filePath(QStringLiteral("VEKKERVO.ini")));
    {
        vek::settings::RegistryKey chave(ChaveVEKKERVO);
        chave.writeString(QStringLiteral("PathBase"), QDir(base).absolutePath() + QLatin1Char('/'));
        chave.writeString(QStringLiteral("Empresa"), QLatin1String(imagens.first()->empresa));
        chave.writeString(QStringLiteral("MesAno"), imagens.first()->mes.toString(QStringLiteral("MM/yyyy")));
        chave.sync();
    }

    OpcoesPrograma opcoes;
    opcoes.argumentos = {QDir(base).absolutePath()};
    opcoes.tempoMinimoSplash = 0;
    opcoes.lacoMensagens = [&imagens] {
        // The pointer away from what the pictures show.
        const QRect tela = QGuiApplication::primaryScreen()->geometry();
        QCursor::setPos(tela.bottomRight());
        QList<std::pair<QString, Passo>> passos;
        for (const Imagem *i : std::as_const(imagens)) {
            const QString nome = QLatin1String(i->nome);
            const QString empresa = QLatin1String(i->empresa);
            const QDate mes = i->mes;
            passos.append({nome, Passo{QStringLiteral("escolher a empresa e o mês"), [empresa, mes] {
                                           frmPrinc->DefineReferencia(empresa, mes);
                                           return EmpresaAtual == empresa && MesAnoAtual == mes;
                                       }}});
            passos.append({nome, Espera(500)});
            for (const Passo &p : i->passos())
                passos.append({nome, p});
        }
        Roteiro roteiro(passos);
        QApplication::exec();
        if (frmPrinc)
            frmPrinc->close();
        return roteiro.resultado;
    };
    return ExecutaPrograma(opcoes);
}
