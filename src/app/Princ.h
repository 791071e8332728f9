#pragma once

// The main window: the multiple-document frame with the header panel of the
// current reference, the database connection dbVEK every query uses, and the
// start-up steps that need the database (on creation: placement, database
// directory, opening; on the first show: versions, the first reference).

#include "frame/Principal.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/ui/WindowMessage.h"
#include "validation/dlgRegrasAssociadas.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QMainWindow>
#include <QMdiArea>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class TFormVEK;
class QLineEdit;
class QMenu;
class QStatusBar;
class TVoltaDoDano;

// Sent to the main window: closes it.
constexpr int WM_FECHA_PRINCIPAL = vek::ui::WM_USER;

// --- placement -----------------------------------------------------------------
// The stored values keep the height in Altura and the width in Largura, as
// their names say, so a placement survives a restart unchanged.
struct PosicaoGravada {
    std::optional<int> Estado;   // 0 normal, 1 minimised, 2 maximised
    std::optional<int> PosX, PosY;
    std::optional<int> Altura;   // the height
    std::optional<int> Largura;  // the width
};

struct PosicaoJanela {
    int Estado = 2;
    QRect Geometria;
};

PosicaoGravada LePosicaoGravada();
PosicaoJanela CalculaPosicao(const PosicaoGravada &gravada, const PosicaoJanela &padrao, const QSize &tela);

// Where the logo goes in the empty client area: centred, and nowhere when the
// main window is smaller than 401 pixels either way.
std::optional<QPoint> PosicaoLogo(const QSize &janela, const QSize &area, const QSize &figura);

// The database directory at start-up: the first command-line argument, else
// the stored PathBase, else the directory of the files beside the program;
// always absolute and ending in "/".
QString DiretorioBaseInicial(const QStringList &argumentos);

// --- the multiple-document area, with the logo behind the windows -----------------
class TAreaMDI : public QMdiArea {
    Q_OBJECT
public:
    explicit TAreaMDI(QWidget *parent = nullptr);
    QImage Logo;

protected:
    void paintEvent(QPaintEvent *e) override;
};

class TfrmPrinc : public QMainWindow, public TServicosPrincipal {
    Q_OBJECT
public:
    // argumentos: the command line after the program's name.
    explicit TfrmPrinc(const QStringList &argumentos = {}, QWidget *parent = nullptr);
    ~TfrmPrinc() override;

    // --- components
    vek::sql::Connection *dbVEK;
    vek::sql::Connection *dbEst;
    QWidget *Panel1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *txtCodigo, *txtNome, *txtMesANo, *txtTrimestre;
    QWidget *bokMesAno;
    QStatusBar *StatusBar1;
    TAreaMDI *AreaMDI;
    QImage imgLogo;
    // The main menu (src/frame/PrincMenu.cpp); every item is found by its
    // component name with ItemMenu.
    QMenu *mnuArquivo, *mnuEditar, *mnuJanelas, *mnuAjuda, *mnuMercados;
    QAction *mnuTrocaReferencia, *mnuSelDirRede, *Sair1;
    QAction *mnuMercadoInicio, *mnuMercadoFim; // the market's submenus go between them
    QAction *Cascata1, *Arrumarcones1, *N5;
    QAction *SobreoVEKdeseguradoras1;
    std::unique_ptr<vek::sql::Query> sqlConsulta;
    std::unique_ptr<vek::sql::Query> QryGeral;
    std::unique_ptr<vek::sql::Query> sqlNomeVEK; // the company's row of the month

    // --- fields
    QStringList CamposComRegras;
    QString NomeEmpresa;
    QString MesAnoSQL;           // the current month as an SQL date literal, '2009-07-01' 
    int VersaoTabelasFixas = 0;
    bool SplashAberto = false;
    bool Finalizando = false;

    // --- what the rest of the system asks of the main window (frame/Principal.h)
    QWidget *JanelaPrincipal() override { return this; }
    QMdiArea *AreaDocumentos() override;
    void FechaSplash() override;
    vek::sql::Connection *ConexaoEstatisticos() override;
    void BaseDanificada(const QString &arquivo) override;

    // The general query with this text and another query's parameter values;
    // not opened. Every call hands out the same query.
    vek::sql::Query &PreparaConsulta(const QString &sql, const vek::sql::Query *origem = nullptr);
    // Makes one input control editable and white: a data-bound edit, a
    // TKERVODBDateEdit or a lookup box loses its read-only flag, a plain combo
    // box is enabled; other controls are left alone.
    void HabilitaControle(QWidget *controle);
    // The largest value of a column plus 1 (1 for an empty table).
    int ProximoCodigo(const QString &tabela, const QString &coluna);

    // --- the current reference
    // The only way the user's reference changes: a reference that is not in
    // Entidades becomes the latest month of the company whose name sorts
    // first. The settings are rewritten to the reference set. Sets the process-wide
    // reference, the valid quadros and fields, re-checks the open windows,
    // rebuilds the menus and fills the header. MesAnoSQL is the callers' to update.
    // The control being typed into in each window is left first: one that
    // refuses keeps the reference, and the call ends in a silent vek::Abort.
    // The valid quadros and fields of the reference go to QuadrosValidos and
    // CamposVigentes (frame/QuadrosVigentes.h).
    void DefineReferencia(const QString &empresa, QDate mesAno) override;
    void AtualizaMesAnoSQL() override;
    void CarregaCamposComRegras();

    // --- field decoration (PrincCampos.cpp)
    // Gives every field control under the control (itself, or everything in
    // it) the hint, number format and "Regras associadas" item of its field
    // in the catalogue. janela: whose registrations (RegistraCampo) name the
    // fields; the control's window when null.
    void DecoraCampos(QWidget *controle, TFormVEK *janela = nullptr) override;
    void MarcaCamposObrigatorios(vek::data::DataSet &dados, int quadro, bool limpa) override;

    // --- the menu
    // Reloads the current reference with the company's operations as a window
    // shows them (seguros, previdência, previdência bloqueada, sem fins
    // lucrativos, vida) and rebuilds the menu for it with the plan kinds PGBL
    // and VGBL.
    void MontaMenus(bool seguros, bool previdencia, bool bloqueada, bool semFins, bool vida, bool pgbl,
                    bool vgbl) override;
    // Rebuilds the menu for the current reference and the company's plan kinds.
    void MontaMenus(bool pgbl, bool vgbl);
    // Gives every shown item of the menu its own access key, the bar's items
    // none that a control of the current window of the document area takes:
    // Alt+letter reaches the window's control while it is active.
    void AjustaTeclasMenu();
    // The item of the menu (not a copy in the Edit menu) with this component name; nullptr when none.
    QAction *ItemMenu(const QString &nome) const;
    // Runs the command connected to an item (ConectaComandos); nothing when none is.
    void ExecutaComando(const QString &nome);
    void ExecutaComandoMenu(const QString &nome) override;
    // The month rule or pre-check of an item for the current reference: true
    // when its command may run; otherwise its information box, and false.
    // Items without one always answer true. Every connected command passes it.
    bool PermiteComando(const QString &nome);

    // On each activation while the start-up flag MostraAtualizacao is set,
    // once the first show's steps have run: the newest release note, once per run.
    void FormPlActivate();

    // Menu commands.
    void mnuTrocaReferenciaClick();
    void mnuSelDirRedeClick();
    // After the connection moved to another database: nothing of the previous
    // one stays (reference, header, menus, fields with rules).
    void BaseTrocada();
    // After a backup was restored: the same company and month when the file
    // has them, otherwise the user chooses among the file's (cancelled: its
    // first company); the fields with rules are read again.
    void BaseRecuperada();
    // Names a file a printing wrote, with its pages: in the status bar, and
    // in a box as well while the status bar cannot be seen (hidden, or covered
    // by the modal window the printing was started from); an empty file (none
    // was given) clears it.
    void AvisaArquivoImpresso(const QString &arquivo, int paginas);
    bool BarraStatusVisivel() const;
    void SobreoVEKdeseguradoras1Click();
    // The voluntary transmission of the month's package to a federation
    // (2 FENASEG, 3 FENAPREVI), after the user confirmed it.
    void TransmissaoFederacao(int destino);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void CriaComponentes();
    void CriaCabecalho();
    void CriaMenus();
    void ConectaComandos();
    void VisibilidadeInicialMenus();
    QAction &Item(const char *nome) const;
    void AplicaVigenciaMenu(QAction *item);
    void CopiaMenuMercado();
    void CopiaSubmenus(QMenu *destino, const QMenu *modelo);
    QAction *CopiaItem(QAction *modelo, QMenu *destino, QAction *antes);
    bool CopiaFilho(const QAction *filho) const;
    void FormCreate(const QStringList &argumentos);
    void RestauraPosicao();
    void FormShow();
    void FormResize();
    void FormDestroy();
    // Closes every open window through its normal close; false when one refuses.
    bool FechaJanelas();

    // One step of the first show: a failure is reported and the next step runs.
    void ExecutaEtapa(const std::function<void()> &etapa);
    void ColoreLogo();
    void LeVersaoBase();
    void EscolheEmpresaUnica(QString &empresa, QString &mesAno);

    bool mostrado_ = false;
    bool mostradoPorCompleto_ = false; // the steps of the first show have run
    std::function<void()> ganchoAnterior_;
    QHash<QString, QAction *> itensMenu_;
    QHash<QString, std::function<void()>> comandos_;
    bool pgbl_ = true, vgbl_ = true;       // the company's plan kinds, for the copies of the menu
    TVoltaDoDano *voltaDoDano_ = nullptr;  // the way back from damage met while the program runs
};

extern TfrmPrinc *frmPrinc;
extern bool MostraAtualizacao;

// --- the rules of a field (PrincCampos.cpp) ------------------------------------------
// What the "Regras associadas" item of a control runs: the rules of its field
// in the current month (RegrasAssociadasCampo), or the box saying there are none.
void MostraRegrasCampo(QAction *item);
// "Impressão gravada no arquivo /caminho/x.pdf (3 páginas)."
QString TextoArquivoImpresso(const QString &arquivo, int paginas);
// Shows the rules of a field (its title, the rules): the associated-rules
// dialog, connected here in PrincCampos.cpp; tests may put another function in.
extern std::function<void(const QString &titulo, const QList<TRegraAssociada> &regras)> MostraDlgRegrasAssociadas;
