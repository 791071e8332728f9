/*
 * Lets the user pick companies with a liability in the month, runs the coverage computation over
 * them and paints the outcome in a grid. Control moves between two pages: CarregaEmpresas fills
 * the company list, then btnValidacaoClick validates the dates, reads the rows into dados_, has
 * TCalculoMapa turn them into valores_ and fills the grid page from those. The period and month
 * travel through the shared globals DataAtivoInicio, DataAtivoFim and DataPassivo, not through
 * parameters of the window. ocupado_ holds the busy state for the whole run, while datasCelulas_
 * remembers which grid rows exist. After a run, BitBtn1Click must reload the list before another
 * can start.
 */
#include "statistics/MapaCoberturaAtivos.h"

#include "database/AtualizaFixas.h"
#include "frame/Caderno.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "frame/Principal.h"
#include "platform/data/EditMask.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"
#include "statistics/MapaCobDataAtivos.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace mapacoberturaativos_detail {

const QString FormatoValor = QStringLiteral("###,###,###,###,##0.00");
// Colours keep red in the low byte and blue in the third, the reverse of HTML order: 395007 is
// 0x0606FF, nearly pure red, and 8650752 is 0x840000, a blue of 132.
constexpr TColor CorResultado = 15724527;   // light grey
constexpr TColor CorNegativo = 395007;      // red
constexpr TColor CorPositivo = 8650752;     // dark blue

const QString PaginaGrade = QStringLiteral("TODAS_EMPRESAS");
const QString PaginaEmpresas = QStringLiteral("POR_EMPRESA");

QLabel *Rotulo(QWidget *pai, const QString &texto)
{
    return new QLabel(texto, pai);
}

} // namespace mapacoberturaativos_detail

// --- the result grid ---------------------------------------------------------------------------

void LimpaGradeMapa(TKervoStringGridEx *grade)
{
    // The handler goes first because it answers by row and column position of the last fill, which
    // mean nothing once the columns are removed.
    grade->OnGetCellProps = nullptr;
    grade->SetDefaultRowHeight(0);
    grade->Columns().Clear();
    grade->SetFixedCols(0);
    grade->SetFixedRows(0);
}

// Expects a grid already emptied by LimpaGradeMapa, since columns are appended and then addressed
// by position. Column 0 is the company and three columns follow per import date, so two dates give
// 1 + 3 * 2 = 7 columns.
QList<QStringList> PreencheGradeMapa(TKervoStringGridEx *grade, const QList<TValores> &valores)
{
    using namespace mapacoberturaativos_detail;
    grade->SetDefaultRowHeight(18);
    grade->Columns().Add();
    grade->SetRowCount(int(valores.size()));
    // The first record decides the number of dates for the whole grid. With no records there are
    // no date columns, just the company one.
    const int datas = valores.isEmpty() ? 0 : int(valores.first().Ativos.size());
    for (int i = 0; i < 3 * datas; ++i)
        grade->Columns().Add();
    grade->SetFixedCols(1);
    grade->SetFixedRows(1);
    TKGridColumn *empresa = grade->Columns().GetItem(0);
    empresa->SetWidth(400);
    empresa->SetCaption(QStringLiteral("EMPRESA"));
    grade->horizontalHeader()->setFixedHeight(30);

    // The results by row and date, so that each cell is painted by its own sign.
    QList<QList<bool>> negativos;
    QList<QStringList> datasCelulas;
    for (int r = 0; r < valores.size(); ++r) {
        const TValores &v = valores.at(r);
        grade->SetCell(0, r, v.DescricaoEmpresa);
        QStringList celulas{v.CodigoEmpresa};
        QList<bool> linha;
        // Both bounds matter: a record with fewer dates than the first leaves its last cells
        // unfilled, and one with more must not write past the columns created.
        for (int d = 0; d < v.Ativos.size() && d < datas; ++d) {
            const TValorAtivo &a = v.Ativos.at(d);
            const QString data = vek::text::dateToStr(a.DataImport);
            // Totals of decimals shown from their own digits; the deduction,
            // worked out from percentages, joins them as it is shown.
            const vek::text::Decimal resultado =
                a.TotalAtivos - v.Passivo - vek::text::Decimal::fromDouble(a.Deducao);
            // Date 0 takes columns 1 to 3, date 1 takes 4 to 6. The colour handler below inverts
            // this formula, so both must change together.
            const int coluna = 1 + 3 * d;
            const struct {
                const QString caption;
                int largura;
                vek::text::Decimal valor;
            } colunas[] = {{QStringLiteral("ATIVO"), 120, a.TotalAtivos},
                           {QStringLiteral("PASSIVO"), 160, v.Passivo},
                           {QStringLiteral("RESULTADO(") + data + QLatin1Char(')'), 160, resultado}};
            for (int k = 0; k < 3; ++k) {
                TKGridColumn *c = grade->Columns().GetItem(coluna + k);
                c->SetCaption(colunas[k].caption);
                // Never narrower than its caption or any of its values, whatever the font.
                const QString texto = vek::text::formatDecimal(FormatoValor, colunas[k].valor);
                const int legenda = QFontMetrics(c->HeaderFont().Font).horizontalAdvance(colunas[k].caption) + 12;
                const int valor = QFontMetrics(grade->font()).horizontalAdvance(texto) + 12;
                // Row 0 starts from the base width and ignores what the column had before; later
                // rows can only widen it. If ATIVO measures 143 with its margin in row 0 and 131
                // in row 1, the column stays at 143 instead of its base of 120.
                c->SetWidth(std::max({r == 0 ? 0 : c->Width(), colunas[k].largura, legenda, valor}));
                c->SetAlignment(taRightJustify);
                grade->SetCell(coluna + k, r, texto);
                // The date is added once for each of the three columns, so that an index into this
                // list equals the grid column, with the company code at index 0.
                celulas << data;
            }
            grade->Columns().GetItem(coluna + 2)->SetColor(CorResultado);
            // The sign comes from the unrounded result, so -0.004 counts as negative although the
            // cell shows two decimal places.
            linha << resultado.isNegative();
        }
        datasCelulas << celulas;
        negativos << linha;
    }
    // The signs are captured by value because the grid calls this handler long after the function
    // has returned.
    grade->OnGetCellProps = [negativos](TKStringGrid *, int col, int row, TKCellProperties &p) {
        // Result columns are the multiples of 3, and column 0 is one too, hence the separate test
        // that leaves the company name alone.
        if (col <= 0 || col % 3 != 0 || row < 0 || row >= negativos.size())
            return;
        const QList<bool> &linha = negativos.at(row);
        // Column 3 gives date 0 and column 6 gives date 1. A row with fewer dates fails the next
        // test and keeps the grid's own font colour.
        const int d = col / 3 - 1;
        if (d < linha.size())
            p.FontColor = linha.at(d) ? CorNegativo : CorPositivo;
    };
    return datasCelulas;
}

// --- the window ----------------------------------------------------------------------------

// The busy state of a run: the hourglass, the window disabled; both come back
// however the run ends, and the progress panel goes.
class TfrmMapaAtivos::Ocupado {
public:
    explicit Ocupado(TfrmMapaAtivos *janela) : janela_(janela)
    {
        // Qt stacks override cursors, so each construction needs exactly one restore, which the
        // destructor does.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        janela_->setEnabled(false);
    }
    ~Ocupado()
    {
        janela_->pnlAtivos->hide();
        janela_->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor and enable the window a second time, while the run might
    // still be going.
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;

private:
    TfrmMapaAtivos *janela_;
};

TfrmMapaAtivos::TfrmMapaAtivos(QWidget *owner) : TFormVEK(owner), conexao_(new vek::sql::Connection(this))
{
    using namespace mapacoberturaativos_detail;
    setObjectName(QStringLiteral("frmMapaAtivos"));
    setWindowTitle(QStringLiteral("Mapa de Cobertura dos Ativos no Período"));
    QuadroBase = 0;

    // Header.
    dtAtivoInicio = new TKERVODateEdit(this);
    dtAtivoInicio->setObjectName(QStringLiteral("dtAtivoInicio"));
    dtAtivoFim = new TKERVODateEdit(this);
    dtAtivoFim->setObjectName(QStringLiteral("dtAtivoFim"));
    dtPassivo = new QLineEdit(this);
    dtPassivo->setObjectName(QStringLiteral("dtPassivo"));
    // Two digits, a slash and four digits: seven characters, matching the MM/yyyy text that
    // FormShow writes here.
    dtPassivo->setInputMask(vek::data::EditMask(QStringLiteral("!99/0000;1;_")).inputMask());
    vek::ui::limitTyping(dtPassivo, 7);
    BitBtn1 = controles::Botao(this, "BitBtn1", QStringLiteral("A&tualizar"),
                               QStringLiteral("Atualiza a lista de empresas com passivo no mês selecionado"));
    ckbTodasEmpresas = new QCheckBox(QStringLiteral("Todas Empresas"), this);
    ckbTodasEmpresas->setObjectName(QStringLiteral("ckbTodasEmpresas"));
    // Set before the signal is connected, so nothing reacts to it; CarregaEmpresas unticks the box
    // when the list is loaded.
    ckbTodasEmpresas->setChecked(true);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(Rotulo(this, QStringLiteral("Ativos:")));
    cabecalho->addWidget(Rotulo(this, QStringLiteral("De")));
    cabecalho->addWidget(dtAtivoInicio);
    cabecalho->addWidget(Rotulo(this, QStringLiteral("Até")));
    cabecalho->addWidget(dtAtivoFim);
    cabecalho->addSpacing(12);
    cabecalho->addWidget(Rotulo(this, QStringLiteral("Passivo:")));
    cabecalho->addWidget(dtPassivo);
    cabecalho->addWidget(BitBtn1);
    cabecalho->addStretch();
    cabecalho->addWidget(ckbTodasEmpresas);

    // The page book: the grid, and the company list with the progress over it.
    nbkAtivos = new TCaderno(this);
    nbkAtivos->setObjectName(QStringLiteral("nbkAtivos"));
    QWidget *todas = nbkAtivos->CriaPagina(PaginaGrade);
    grdAtivos = new TKervoStringGridEx(todas);
    grdAtivos->setObjectName(QStringLiteral("grdAtivos"));
    grdAtivos->SetColor(clWindow);
    grdAtivos->SetDefaultColWidth(100);
    grdAtivos->SetFixedRows(0);
    auto *layoutTodas = new QVBoxLayout(todas);
    layoutTodas->setContentsMargins(0, 0, 0, 0);
    layoutTodas->addWidget(grdAtivos);

    QWidget *porEmpresa = nbkAtivos->CriaPagina(PaginaEmpresas);
    chlAtivos = new QListWidget(porEmpresa);
    chlAtivos->setObjectName(QStringLiteral("chlAtivos"));
    // These lines stay until CarregaEmpresas has found companies and clears the list.
    for (const QString &linha : {QStringLiteral("Empresa 1"), QStringLiteral("Empresa 2")}) {
        auto *item = new QListWidgetItem(linha, chlAtivos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    pnlAtivos = new QFrame(porEmpresa);
    pnlAtivos->setObjectName(QStringLiteral("pnlAtivos"));
    pnlAtivos->setFrameShape(QFrame::Panel);
    pnlAtivos->setFrameShadow(QFrame::Raised);
    pnlAtivos->setAutoFillBackground(true);
    pnlAtivos->setFixedWidth(460);
    ggAtivos = new QProgressBar(pnlAtivos);
    ggAtivos->setObjectName(QStringLiteral("ggAtivos"));
    ggAtivos->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
    lblProgresso = new QLabel(QStringLiteral("Calculando ativos"), pnlAtivos);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    auto *layoutPainel = new QGridLayout(pnlAtivos);
    layoutPainel->addWidget(ggAtivos, 0, 0, 1, 2);
    layoutPainel->addWidget(Rotulo(pnlAtivos, QStringLiteral("Status:")), 1, 0);
    layoutPainel->addWidget(lblProgresso, 1, 1);
    layoutPainel->setColumnStretch(1, 1);
    pnlAtivos->hide();
    auto *layoutEmpresas = new QGridLayout(porEmpresa);
    layoutEmpresas->setContentsMargins(0, 0, 0, 0);
    layoutEmpresas->addWidget(chlAtivos, 0, 0);
    // Same grid cell as the list, so the panel floats centred over it and takes no room of its
    // own. It stays hidden until MostraProgresso shows it.
    layoutEmpresas->addWidget(pnlAtivos, 0, 0, Qt::AlignCenter);

    // Footer.
    lblTotalEmpresas = new QLabel(QStringLiteral("Total de empresas: 0"), this);
    lblTotalEmpresas->setObjectName(QStringLiteral("lblTotalEmpresas"));
    QFont negrito = lblTotalEmpresas->font();
    negrito.setBold(true);
    lblTotalEmpresas->setFont(negrito);
    btnValidacao = controles::Botao(this, "btnValidacao", QStringLiteral("&Validação"),
                                    QStringLiteral("Analisa as Sobras/Insuf. Apurados das Empresas selecionadas"));
    BitBtn2 = controles::Botao(this, "BitBtn2", QStringLiteral("Sai&r"), QStringLiteral("Fecha a tela"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblTotalEmpresas);
    rodape->addStretch();
    rodape->addWidget(btnValidacao);
    rodape->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addWidget(nbkAtivos, 1);
    layout->addLayout(rodape);
    resize(775, 403);

    // FormCreate.
    btnValidacao->setEnabled(true);
    AjustaTimeoutConsultas(*conexao_);
    RegistraControleFiltro(QStringLiteral("dtPassivo"));
    RegistraControleFiltro(QStringLiteral("ckbTodasEmpresas"));

    // toggled also fires when code changes the box, so the setChecked(false) in CarregaEmpresas
    // passes through here as well.
    connect(ckbTodasEmpresas, &QCheckBox::toggled, this, [this] { ckbTodasEmpresasClick(); });
    // The two handlers connected this way can throw EVekError, and Qt does not support exceptions
    // leaving a slot. A new handler that may throw needs the same guarded connection.
    vek::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    vek::ui::connectGuarded(btnValidacao, &QPushButton::clicked, this, [this] { btnValidacaoClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        setEnabled(true);
        accept();
    });
    connect(grdAtivos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        vek::ui::runGuarded([this, i] { grdAtivosDblClick(i.row()); }, this);
    });
}

// Defined here, where Ocupado is a complete type, because destroying the unique_ptr that holds it
// needs the full definition.
TfrmMapaAtivos::~TfrmMapaAtivos() = default;

vek::sql::Connection &TfrmMapaAtivos::Conexao()
{
    // The map's own connection to the working database, for reading only.
    QString texto = vek::sql::setConnectionStringKey(ConexaoBase ? ConexaoBase->connectionString() : QString(),
                                                     QStringLiteral("Mode"), QStringLiteral("Read"));
    // The string is derived again on each use, so a change of the base connection is picked up by
    // the next query. The old connection is closed before it gets the new string; an unchanged one
    // is kept open.
    if (texto != conexao_->connectionString()) {
        conexao_->close();
        conexao_->setConnectionString(texto);
    }
    conexao_->ensureOpen();
    return *conexao_;
}

void TfrmMapaAtivos::FormShow()
{
    nbkAtivos->Mostra(mapacoberturaativos_detail::PaginaEmpresas);
    // The fields are filled from the shared dates before the load, which itself reads DataPassivo
    // and not the text of dtPassivo.
    dtAtivoInicio->setDate(DataAtivoInicio);
    dtAtivoFim->setDate(DataAtivoFim);
    dtPassivo->setText(DataPassivo.toString(QStringLiteral("MM/yyyy")));
    CarregaEmpresas();
    dtAtivoInicio->setFocus();
}

void TfrmMapaAtivos::CarregaEmpresas()
{
    nbkAtivos->Mostra(mapacoberturaativos_detail::PaginaEmpresas);
    ckbTodasEmpresas->setChecked(false);
    vek::sql::Query q(Conexao(), QStringLiteral("SELECT e.entCodigo, COALESCE(l.ENTNOME, '') AS ENTNOME\n"
                                                "FROM Entidades e, ListaEntidades l\n"
                                                "WHERE e.entCodigo = l.entCodigo AND e.mrfMesAno = :mes\n"
                                                "ORDER BY e.entCodigo"));
    // The comparison is by equality, so a row matches only when its mrfMesAno is the same date as
    // DataPassivo, day included.
    q.bind(QStringLiteral("mes"), DataPassivo);
    q.exec();
    QStringList linhas;
    // The code must lead the line, because ListaEmpresasMarcadas cuts it back out of the text.
    while (q.next())
        linhas << vek::sql::toText(q.value(0)) + QStringLiteral(" - ") + vek::sql::toText(q.value(1)).toUpper();
    // Updated before the empty check, so that a month without companies shows 0 as well as raising
    // the error. The throw comes before the clear, which leaves the list as it was.
    lblTotalEmpresas->setText(QStringLiteral("Total de Empresas: %1").arg(linhas.size()));
    if (linhas.isEmpty())
        throw EVekError(QStringLiteral("Não existem empresas com passivo informado para o mês de referência \"%1\"")
                            .arg(DataPassivo.toString(QStringLiteral("MM/yyyy"))));
    chlAtivos->clear();
    for (const QString &linha : std::as_const(linhas)) {
        auto *item = new QListWidgetItem(linha, chlAtivos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// The list text is the sole source of the codes: "01234 - NOME" yields "01234". This relies on
// codes being exactly five characters long; a shorter one would bring part of the separator along.
QStringList TfrmMapaAtivos::ListaEmpresasMarcadas() const
{
    QStringList codigos;
    for (int i = 0; i < chlAtivos->count(); ++i)
        if (chlAtivos->item(i)->checkState() == Qt::Checked)
            codigos << chlAtivos->item(i)->text().left(5);
    return codigos;
}

void TfrmMapaAtivos::ckbTodasEmpresasClick()
{
    // Copies the state of the box to the lines instead of flipping them, so calling it again, or
    // directly from BitBtn1Click, gives the same result.
    const Qt::CheckState estado = ckbTodasEmpresas->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < chlAtivos->count(); ++i)
        chlAtivos->item(i)->setCheckState(estado);
}

void TfrmMapaAtivos::BitBtn1Click()
{
    ckbTodasEmpresasClick();
    // The old list goes before the dates are checked, so if the check or the load throws, no
    // companies of the earlier month remain to be ticked.
    chlAtivos->clear();
    ValidaDatasMapa(dtAtivoInicio, dtAtivoFim, dtPassivo);
    CarregaEmpresas();
    // Undoes the lock that btnValidacaoClick sets after a run. It is reached only when the load
    // succeeded; otherwise both controls stay as they were.
    ckbTodasEmpresas->setEnabled(true);
    btnValidacao->setEnabled(true);
}

void TfrmMapaAtivos::MostraProgresso(const QString &texto)
{
    // The panel over the company list, repainted before the next step.
    pnlAtivos->show();
    pnlAtivos->raise();
    lblProgresso->setText(texto);
    // The run occupies the interface thread, so pending events are handled here to get the text
    // painted. Ocupado has disabled the window by then, which keeps a click from starting a second
    // run in the middle of this one.
    QCoreApplication::processEvents();
}

TProgressoMapa TfrmMapaAtivos::Progresso()
{
    TProgressoMapa progresso;
    // Both functions capture the window, so the record must not outlive it; here it is used within
    // a single call.
    progresso.Texto = [this](const QString &texto) { MostraProgresso(texto); };
    progresso.Posicao = [this](int posicao, int maximo) {
        // The maximum goes first because QProgressBar ignores a value outside its range: position
        // 5 of 10 would be lost while the maximum was still 3.
        ggAtivos->setMaximum(maximo);
        ggAtivos->setValue(posicao);
    };
    return progresso;
}

bool TfrmMapaAtivos::ConsultaDados(const QStringList &codigos)
{
    // Created only when none exists. Assigning over a live one would build the new object first
    // and then destroy the old, whose destructor would enable the window during the run. On
    // success the busy state is kept for the calculation, and the caller ends it.
    if (!ocupado_)
        ocupado_ = std::make_unique<Ocupado>(this);
    const TProgressoMapa progresso = Progresso();
    try {
        dados_.ConsultaDados(Conexao(), codigos, DataPassivo, DataAtivoInicio, DataAtivoFim, progresso);
    } catch (const vek::Abort &) {
        // An abort passes through to the caller without the error message; the later handler is
        // for failures the user has to see.
        throw;
    } catch (const vek::Exception &e) {
        // Released before the message, so that it does not appear under the hourglass over a
        // disabled window.
        ocupado_.reset();
        vek::ui::showError(QStringLiteral("Erro:") + e.message(), this);
        return false;
    }
    return true;
}

void TfrmMapaAtivos::CalculaEmpresas()
{
    const TProgressoMapa progresso = Progresso();
    // Needs the rows of a successful ConsultaDados, since the calculator only refers to dados_.
    // The result replaces the previous records as a whole.
    valores_ = TCalculoMapa(dados_).CalculaEmpresas(progresso);
    pnlAtivos->hide();
}

void TfrmMapaAtivos::btnValidacaoClick()
{
    grdAtivos->Clear();
    const QStringList codigos = ListaEmpresasMarcadas();
    if (codigos.isEmpty())
        throw EVekError(QStringLiteral("Selecione a(s) empresa(s) a ser(em) analisada(s)."));
    ValidaDatasMapa(dtAtivoInicio, dtAtivoFim, dtPassivo);
    LimpaGradeMapa(grdAtivos);
    // Cleared together with the grid: until a new fill succeeds, a double click finds no row and
    // does nothing.
    datasCelulas_.clear();
    // The hourglass and the disabled window end with the run, however it ends.
    struct Fim {
        // Holds a reference to the member, not the object, so it releases whatever ocupado_
        // contains on return or on an exception. Resetting it again after ConsultaDados has
        // already done so has no effect.
        std::unique_ptr<Ocupado> &ocupado;
        ~Fim() { ocupado.reset(); }
    } fim{ocupado_};
    ocupado_ = std::make_unique<Ocupado>(this);
    // The failure has already been shown. Leaving here keeps the company page and its ticks, with
    // the button still enabled for another try.
    if (!ConsultaDados(codigos))
        return;
    CalculaEmpresas();
    nbkAtivos->Mostra(mapacoberturaativos_detail::PaginaGrade);
    datasCelulas_ = PreencheGradeMapa(grdAtivos, valores_);
    // The list is out of sight while the grid is shown, so ticking and validating stay locked
    // until BitBtn1Click loads the companies again.
    ckbTodasEmpresas->setEnabled(false);
    btnValidacao->setEnabled(false);
}

void TfrmMapaAtivos::grdAtivosDblClick(int linha)
{
    // The coverage-map command takes no company or date: the row only has to exist.
    if (linha < 0 || linha >= datasCelulas_.size())
        return;
    if (TServicosPrincipal *principal = Principal())
        principal->ExecutaComandoMenu(QStringLiteral("mnuMapaCobertura"));
}
