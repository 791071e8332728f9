#pragma once

// The base of every data-entry window and of most dialogs, with the open-window
// registry: a window is registered while it lives, so that a second request
// brings the open one to the front; it keeps its position for the rest of the
// run; it refuses to open when its quadro is not valid for the current
// reference; its data-bound edits become read-only outside their field's
// validity; it reloads its data when the reference changes; Tab and Enter move
// to the next control in reading order. docs/base-window.md shows how to write one.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <typeinfo>
#include <type_traits>
#include <utility>

class QMdiSubWindow;
class TFormVEK;

// The catalogue binding of a control that is not bound to a dataset field.
struct TCampoControle {
    QString Campo;      // catalogue field name
    QString Tabela;     // may be empty
    QString Titulo;
    int SecaoAjuda = 0; // section of the field's help text, 0 for the whole text
};

// What happens to a window when it closes; its FormClose may change it.
enum class AcaoFechamento {
    Nenhuma, // stays open
    Ocultar, // hidden, still registered (the default of a window that is not an MDI child)
    Liberar, // released (the default of an MDI child)
};

// --- the open-window registry (for the whole run) ----------------------------------
extern QList<TFormVEK *> FormulariosAbertos;   // every live window, in creation order
extern QStringList ChavesFormularios;          // in step: the class key of each window
// Window name -> last position "left,top" (of an MDI child's frame in the
// area; of a window on the screen, its inside, where the desktop put it); a
// name never loaded before is registered with "-1,-1". Nothing of it is saved.
extern QMap<QString, QString> PosicoesFormularios;

// Brings the open window of class T with T's key to the front, or creates one
// (owned by the main window, T(QWidget *owner)) with the busy state on.
template <class T>
T *AbreFormulario(T *&instancia);
// The same for a window class that serves several members, one instance per
// member: chave tells them apart, and a new window is T(args..., owner).
template <class T, class... A>
T *AbreFormulario(T *&instancia, const QString &chave, A &&...args);
// The same without a pointer of the caller's: the window of class T (with
// chave, made T(args..., owner)) that is open, brought to the front, or a new one.
template <class T>
T *AbreUnico();
template <class T, class... A>
T *AbreUnico(const QString &chave, A &&...args);
// The open window of class T with the key, or nullptr.
template <class T>
T *FormularioAberto(const QString &chave = T::ChaveFormulario());

// Makes the window an MDI child of the main window and shows it.
void MostraMDI(TFormVEK *janela);

// Where an MDI child goes in the free area of the main window (client area
// below the header and above the status bar). projeto: the position rule is
// the designed position (not "centred on the main window"); gravada: the
// stored position of the window's name, when there is one.
QPoint PosicaoFilhaMDI(bool projeto, bool &Centralizar, const QString *gravada, const QRect &atual,
                       const QSize &livre, const QSize &tela);

// The least width a window needs to show its title whole in its frame.
int LarguraMinimaTitulo(const QString &titulo);

// Enter where the program's Enter-as-Tab has no field left to go to: in the
// last field of a dialog that draws a default button (no field after it in
// reading order, buttons and boxes to tick not being fields: Enter does not
// move on from those), it presses that button as a click would, the field
// left first (a field that refuses its value keeps the focus and nothing is
// pressed). True when Enter was taken so; false where Enter moves on. Cells
// of a grid move within the grid.
bool EnterNoUltimoCampo(QWidget *controle);

class TFormVEK : public QDialog {
    Q_OBJECT
public:
    explicit TFormVEK(QWidget *owner = nullptr);
    ~TFormVEK() override;

    // --- set by each window in its constructor
    QString ValidaQuadros;   // quadro ids ("16,17") its "Validar" buttons hand to the validation
    bool IsTAMBRIX = false;  // a statistics window: stays open when all windows are closed
    int QuadroBase = 0;      // quadro checked against the valid quadros when shown; 0: no check
    bool AllowResize = false;
    // False for a window whose data-bound edits are not catalogue fields (the
    // rule-base editor): they keep their own read-only state in every month.
    bool EditsDoCatalogo = true;

    // Reloads the window's data for the current company and month.
    virtual void DoChangeFilter() {}
    // The key that tells apart instances of one window class; a class that
    // can be open several times in different modes hides it with its mode.
    static QString ChaveFormulario() { return QStringLiteral("(default)"); }

    // --- class operations
    // After the reference changed: each window whose quadro is still valid
    // reloads; the others show the warning and close.
    static void ReverificaFormularios(const QString &empresa, QDate mesAno);
    static int ContaFormularios();                        // the windows shown to the user
    // Before an action that closes or reloads the windows: in each window
    // shown but exceto, the control being typed into is left (LiberaCampoAtual),
    // so that what it holds reaches the window. False at the first that
    // refused (its box shown): the action does not go on.
    static bool LiberaCampos(const TFormVEK *exceto = nullptr);
    // What closing windows does after one that stays shown (a failed save,
    // "Cancelar"): it stops there, leaving the windows after it as they are,
    // or it goes on asking every other window to close.
    enum class TAposUmaFicar { Para, FechaTodas };
    // Each window closes through its own close (where it stores or asks);
    // false when one stays shown.
    static bool FechaJanelas(const QList<TFormVEK *> &janelas, TAposUmaFicar apos = TAposUmaFicar::Para);
    // The windows are left (LiberaCampos) and closed (FechaJanelas): all but
    // the statistics windows, or all but this one and the statistics windows.
    // False when one refused or stayed: the caller's action does not go on.
    [[nodiscard]] static bool FechaFormularios();
    [[nodiscard]] static bool FechaOutrosFormularios(TFormVEK *janela, TAposUmaFicar apos = TAposUmaFicar::Para);

    // --- catalogue binding of controls that are not data-aware
    void RegistraCampo(const QString &controle, const QString &tabela, const QString &campo, const QString &titulo,
                       int secaoAjuda);
    void LeRegistroCampo(QWidget *controle, QString &tabela, QString &campo, QString &titulo, int &secaoAjuda) const;
    // The data field of a data-bound edit, lookup box or date edit into campo;
    // false (campo untouched) for any other control.
    static bool CampoDeDados(QWidget *controle, QString &campo);
    void RegistraControleFiltro(const QString &controle);

    // False (after the warning, the window closing) when QuadroBase is not a
    // valid quadro; otherwise marks the read-only edits and gives true.
    bool VerificaQuadroVigente();
    // Data-bound edits whose field is not valid in the month become read-only
    // (grey); others keep their state and are white.
    void AjustaSomenteLeitura(QWidget *controle);
    void PosicionaMDI();
    // A dialog centred again over the main window, wholly inside the
    // screen's free area (a window whose page changes its size).
    void Centraliza();
    void Ampulheta(bool ligada);

    // Asks the window to close (its MDI frame when it is an MDI child).
    bool Fecha();
    // The focused control checks what it holds as when the user leaves it,
    // and keeps the focus: false when it refused (its box shown, the focus
    // on its way back to it, its text selected). Of a window behind another
    // one (a dialog over the main window), the control that had its focus.
    bool LiberaCampoAtual();
    // The window's controls are built: runs Loaded once. AbreFormulario and
    // MostraMDI call it; a window shown otherwise runs it just before it first shows.
    void ConcluiCriacao();

    bool FilhaMDI() const { return filhaMDI_; }
    bool Liberando() const { return liberando_; } // closed for good, waiting to be deleted
    QMdiSubWindow *SubJanela() const { return subJanela_; }

    int FalhasFechamento = 0;
    bool Centralizar = false;
    QMap<QString, TCampoControle> Campos; // by control name, without regard to case
    QStringList ControlesFiltro;
    int LarguraProjeto = 0, AlturaProjeto = 0; // the size the window was built with

    void done(int r) override;
    void setVisible(bool visivel) override;

protected:
    // After the window is built: position rule, border, design size.
    virtual void Loaded();
    // The window's own handlers. FormShow runs each time the window is shown,
    // before its quadro is checked and its data loaded. FormClose runs when it
    // closes; it may change the action or throw: an EVekError keeps the window
    // open and is always shown; another exception is shown the first time
    // and, from the second one on, the window is released without a message.
    virtual void FormShow() {}
    // Runs first when the window is asked to close: false keeps it open and
    // FormClose does not run (a window that asks what to do with unsaved changes).
    virtual bool PodeFechar() { return true; }
    virtual void FormClose(AcaoFechamento &Acao) { Q_UNUSED(Acao) }
    // An MDI child became the active child (not again when it already was,
    // as when one of its own modal dialogs closes). Runs guarded.
    virtual void FormAtivada() {}

    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // Tab (and Enter) visit the controls in reading order (platform/ui/ReadingOrder.h).
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    enum class RegraPosicao { Projeto, CentroPrincipal };
    RegraPosicao Posicao = RegraPosicao::Projeto;
    bool filhaMDI_ = false; // the form style: an MDI child

private:
    friend void MostraMDI(TFormVEK *janela);
    // The window is never narrower than its title with the frame's buttons.
    void AjustaLarguraTitulo();
    void DoShow();
    // As wide as its layout and its grids' columns ask (AlargaAoConteudo); a
    // window that grew is placed again at its size.
    void AlargaAoMostrar();
    // The first show of a dialog: where it was closed (kept while it lies
    // wholly inside the screen's free area), else centred over the main window.
    void Posiciona();
    AcaoFechamento DoClose();
    void AplicaAcao(AcaoFechamento acao, QCloseEvent *e);
    void FechaDepois();
    // Runs a step that loads the window's data (guarded: its error is shown).
    // When a box says that what it read met a file that failed (damaged, or
    // not given by the disk), whoever caught the error on its way, the window
    // does not stay open, empty or showing what is untrue: it goes out of
    // sight before that box and closes once the box was shown. False when
    // the step threw or met such a failure.
    bool Carrega(const std::function<void()> &passo);
    // Out of sight until it closes.
    void Esconde();
    // The first control the focus reaches in a window just shown: a filled
    // edit has its text selected, as when Tab enters it.
    static void FocoAoAbrir(QWidget *controle);

    QMdiSubWindow *subJanela_ = nullptr;
    QPoint posicaoGravada_;
    bool carregado_ = false;
    bool mostrado_ = false;
    bool liberando_ = false;
    bool viaSubJanela_ = false;
    bool fechandoAgora_ = false;
    bool ativa_ = false; // the active MDI child
    bool abrindo_ = false; // shown, the focus not yet in it
    bool semDados_ = false; // its data could not be read: closing
};

// Always an MDI child of the main window.
class TFormVEKMDI : public TFormVEK {
    Q_OBJECT
public:
    explicit TFormVEKMDI(QWidget *owner = nullptr) : TFormVEK(owner) {}

protected:
    void Loaded() override;
};

// Window classes registered by their units; nothing reads the list.
namespace TClassList {
int Quantidade();
}

// --- AbreFormulario ------------------------------------------------------------------

QWidget *DonoFormularios(); // the main window, when there is one
TFormVEK *formvek_Procura(const std::type_info &classe, const QString &chave);
void formvek_TrazParaFrente(TFormVEK *janela);
void formvek_DefineChave(TFormVEK *janela, const QString &chave);
void formvek_Ampulheta(bool ligada);

template <class T>
T *AbreFormulario(T *&instancia)
{
    return AbreFormulario(instancia, T::ChaveFormulario());
}

template <class T, class... A>
T *AbreFormulario(T *&instancia, const QString &chave, A &&...args)
{
    static_assert(std::is_base_of_v<TFormVEK, T>, "AbreFormulario opens windows based on TFormVEK");
    if (TFormVEK *aberta = formvek_Procura(typeid(T), chave)) {
        formvek_TrazParaFrente(aberta);
        instancia = static_cast<T *>(aberta);
        return instancia;
    }
    formvek_Ampulheta(true);
    try {
        instancia = new T(std::forward<A>(args)..., DonoFormularios());
    } catch (...) {
        formvek_Ampulheta(false);
        throw;
    }
    formvek_Ampulheta(false);
    formvek_DefineChave(instancia, chave);
    instancia->ConcluiCriacao();
    return instancia;
}

template <class T>
T *AbreUnico()
{
    T *janela = nullptr;
    return AbreFormulario(janela);
}

template <class T, class... A>
T *AbreUnico(const QString &chave, A &&...args)
{
    T *janela = nullptr;
    return AbreFormulario(janela, chave, std::forward<A>(args)...);
}

template <class T>
T *FormularioAberto(const QString &chave)
{
    return static_cast<T *>(formvek_Procura(typeid(T), chave));
}
