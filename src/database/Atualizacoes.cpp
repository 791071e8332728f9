/*
 * Shows the notes of the Atualizacoes table, either the newest one at start-up or one picked from
 * a list. Both windows read the same global dataset through dsAtualizacao, so the query that
 * AbreNotas last opened, and the row it stands on, decide what they display.
 * CriaConsultaAtualizacoes must run before a window is made or a command is called.
 * frmAtualizacoes and frmSelAtualizacao hold the current window of each kind, or null, and let an
 * existing one be reused.
 */
#include "database/Atualizacoes.h"

#include "frame/Figuras.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

vek::data::DataSet *sqlAtualizacao = nullptr;
vek::data::DataSource *dsAtualizacao = nullptr;
TfrmAtualizacoes *frmAtualizacoes = nullptr;
TfrmSelAtualizacao *frmSelAtualizacao = nullptr;
// Cleared by the list's exit button; MostraAtualizacaoInicial then does nothing for the rest of
// the run.
bool AtivacaoMostraAtualizacao = true;

namespace atualizacoes_detail {

// The highest atuID counts as the newest note.
const QString UltimaNota = QStringLiteral("SELECT * FROM Atualizacoes ORDER BY atuID DESC LIMIT 1");
const QString TodasNotas = QStringLiteral("SELECT * FROM Atualizacoes ORDER BY atuID DESC");

// Changes the query for both windows at once, since they share the dataset. The display format is
// set again after each open, when the field can be looked up in the new result.
void AbreNotas(const QString &sql)
{
    sqlAtualizacao->close();
    sqlAtualizacao->setSql(sql);
    sqlAtualizacao->open();
    sqlAtualizacao->fieldByName(QStringLiteral("atuData")).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
}

// Both windows stay above the others, without being modal.
constexpr Qt::WindowFlags JanelaNoTopo = Qt::Window | Qt::WindowStaysOnTopHint;

} // namespace atualizacoes_detail

void CriaConsultaAtualizacoes(vek::sql::Connection &db, QObject *dono)
{
    // The source goes before the dataset it points to. Deleting null is harmless on the first
    // call, and the handlers below have reset both pointers by the time they are set again.
    delete dsAtualizacao;
    delete sqlAtualizacao;
    sqlAtualizacao = new vek::data::DataSet(db, atualizacoes_detail::UltimaNota, dono);
    sqlAtualizacao->setObjectName(QStringLiteral("sqlAtualizacao"));
    sqlAtualizacao->setReadOnly(true);
    dsAtualizacao = new vek::data::DataSource(sqlAtualizacao, dono);
    dsAtualizacao->setObjectName(QStringLiteral("dsAtualizacao"));
    // The owner may destroy these objects before the program ends, and the globals must not
    // outlive them. Comparing the address keeps the end of an older object from clearing the
    // pointer to its successor.
    auto esquece = [](QObject *o) {
        if (o == sqlAtualizacao)
            sqlAtualizacao = nullptr;
        if (o == dsAtualizacao)
            dsAtualizacao = nullptr;
    };
    QObject::connect(sqlAtualizacao, &QObject::destroyed, esquece);
    QObject::connect(dsAtualizacao, &QObject::destroyed, esquece);
}

// --- one note --------------------------------------------------------------------------------

TfrmAtualizacoes::TfrmAtualizacoes(QWidget *parent)
    : QWidget(parent, atualizacoes_detail::JanelaNoTopo), db_(*ConexaoBase)
{
    setObjectName(QStringLiteral("frmAtualizacoes"));
    // The window frees itself when closed, so it must be created with new and not used after
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Atualizações"));

    lblTitulo = new QLabel(QStringLiteral("PUBLICAÇÃO DO VEKKERVO  2.2"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(14);
    lblTitulo->setFont(f);
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->hide();

    // Builds a read-only field bound to the shared source, so its text follows the current row.
    auto campo = [this](const char *nome, const char *coluna) {
        auto *e = new vek::data::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setDataSource(dsAtualizacao);
        e->setDataField(QString::fromLatin1(coluna));
        return e;
    };
    edtBase = campo("edtBase", "AtuVersaoBase");
    edtCompilacao = campo("edtCompilacao", "AtuVersaoCompilacao");
    edtData = campo("edtData", "atuData");

    memAtualiza = new vek::data::DBMemo(this);
    memAtualiza->setObjectName(QStringLiteral("memAtualiza"));
    memAtualiza->setReadOnly(true);
    memAtualiza->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memAtualiza->setDataSource(dsAtualizacao);
    memAtualiza->setDataField(QStringLiteral("AtuTexto"));

    cbxMostra = new QCheckBox(QStringLiteral("Ativar na próxima Inicialização"), this);
    cbxMostra->setObjectName(QStringLiteral("cbxMostra"));
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha a tela"));

    auto *versoes = new QHBoxLayout;
    versoes->addWidget(new QLabel(QStringLiteral("Base:"), this));
    versoes->addWidget(edtBase);
    versoes->addWidget(new QLabel(QStringLiteral("Compilação:"), this));
    versoes->addWidget(edtCompilacao);
    versoes->addWidget(new QLabel(QStringLiteral("Data:"), this));
    versoes->addWidget(edtData);
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(imgLogo);
    titulo->addWidget(lblTitulo, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(cbxMostra);
    rodape->addStretch(1);
    rodape->addWidget(btnSair);
    auto *l = new QVBoxLayout(this);
    l->addLayout(titulo);
    l->addLayout(versoes);
    l->addWidget(memAtualiza, 1);
    l->addLayout(rodape);
    resize(524, 411);

    // The window's own CONSTS row and the newest note's number.
    cbxMostra->setChecked(vek::sql::toBool(db_.scalar(QStringLiteral("SELECT cntMostraAtualizacao FROM CONSTS"))));
    // Taken once at creation; showEvent compares the displayed note with it.
    maxAtual_ = int(vek::sql::toInt(db_.scalar(QStringLiteral("SELECT MAX(atuID) AS maxAtual FROM atualizacoes"))));
    frmAtualizacoes = this;
    // The clicked signal comes from the user and not from setChecked, so loading the stored choice
    // above does not mark it for writing.
    vek::ui::connectGuarded(cbxMostra, &QCheckBox::clicked, this, [this] { editandoConsts_ = true; });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { close(); });
}

// Needed besides closeEvent because a parent can destroy the window without closing it first.
TfrmAtualizacoes::~TfrmAtualizacoes()
{
    if (frmAtualizacoes == this)
        frmAtualizacoes = nullptr;
}

bool TfrmAtualizacoes::MostraNaInicializacao() const
{
    return cbxMostra->isChecked();
}

void TfrmAtualizacoes::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The start-up choice can be changed only on the newest note: if the highest atuID is 12, the
    // box is enabled on note 12 and disabled on note 11. The earlier tests keep fieldByName away
    // from a missing, closed or empty dataset.
    const bool ultima = sqlAtualizacao && sqlAtualizacao->isActive() && !sqlAtualizacao->isEmpty()
        && sqlAtualizacao->fieldByName(QStringLiteral("atuID")).asInteger() == maxAtual_;
    cbxMostra->setEnabled(ultima);
    const QImage logo = FiguraLogo();
    if (!logo.isNull())
        imgLogo->setPixmap(QPixmap::fromImage(logo.scaledToHeight(48, Qt::SmoothTransformation)));
    imgLogo->show();
}

void TfrmAtualizacoes::closeEvent(QCloseEvent *e)
{
    // The choice is kept for the next start; the window closes also when it
    // cannot be written.
    if (editandoConsts_)
        vek::ui::runGuarded(
            [this] {
                // runGuarded keeps a failed write from leaving the event handler as an exception,
                // so the lines below still run.
                db_.execute(QStringLiteral("UPDATE CONSTS SET cntMostraAtualizacao = :mostra"),
                            {{QStringLiteral("mostra"), cbxMostra->isChecked()}});
            },
            this);
    // A second close event then does not write the choice again.
    editandoConsts_ = false;
    // Dropped here and not just in the destructor: Qt deletes a closed window later, from the
    // event loop, and until then a double-click in the list would find a window about to go.
    if (frmAtualizacoes == this)
        frmAtualizacoes = nullptr;
    e->accept();
}

// --- the list ---------------------------------------------------------------------------------

TfrmSelAtualizacao::TfrmSelAtualizacao(QWidget *parent) : QWidget(parent, atualizacoes_detail::JanelaNoTopo)
{
    setObjectName(QStringLiteral("frmSelAtualizacao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Atualizações das Publicações "));
    frmSelAtualizacao = this;

    lblSeleciona = new QLabel(QStringLiteral("Selecione uma atualização :"), this);
    lblSeleciona->setObjectName(QStringLiteral("lblSeleciona"));
    dbgAtualizacao = new TKERVODBGrid(this);
    dbgAtualizacao->setObjectName(QStringLiteral("dbgAtualizacao"));
    dbgAtualizacao->SetReadOnly(true);
    dbgAtualizacao->SetDataSource(dsAtualizacao);
    dbgAtualizacao->SetColumns({{QStringLiteral("AtuVersaoCompilacao"), QStringLiteral("Compilação")},
                                {QStringLiteral("AtuVersaoBase"), QStringLiteral("Base")},
                                {QStringLiteral("atuData"), QStringLiteral("Data")}});
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha tela"));

    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnSair);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lblSeleciona);
    l->addWidget(dbgAtualizacao, 1);
    l->addLayout(rodape);
    resize(330, 260);
    vek::ui::placeWindow(this, JanelaPrincipal());

    vek::ui::connectGuarded(dbgAtualizacao, &QAbstractItemView::doubleClicked, this, [this] { dbgAtualizacaoDblClick(); });
    // Only this button stops the start-up display; closing the list from its title bar leaves the
    // flag alone.
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] {
        // From now on the start-up display cannot happen in this run.
        AtivacaoMostraAtualizacao = false;
        close();
    });
}

TfrmSelAtualizacao::~TfrmSelAtualizacao()
{
    if (frmSelAtualizacao == this)
        frmSelAtualizacao = nullptr;
}

void TfrmSelAtualizacao::closeEvent(QCloseEvent *e)
{
    // As with the note window, the pointer goes at once, so the menu command creates a new list
    // instead of raising one that awaits deletion.
    if (frmSelAtualizacao == this)
        frmSelAtualizacao = nullptr;
    e->accept();
}

void TfrmSelAtualizacao::dbgAtualizacaoDblClick()
{
    // An existing note window needs no new data: it is bound to the same source as the grid and
    // already follows the selected row.
    if (frmAtualizacoes) {
        frmAtualizacoes->show();
        // Takes away both states so that the window returns to its normal size; the other state
        // bits are kept.
        frmAtualizacoes->setWindowState(frmAtualizacoes->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        frmAtualizacoes->raise();
        frmAtualizacoes->activateWindow();
        return;
    }
    // The parent is the list's own parent, so the note stays open when the list is closed and
    // deleted.
    auto *nota = new TfrmAtualizacoes(parentWidget());
    nota->EditaConsts();
    nota->resize(524, 411);
    nota->show();
}

// --- the commands -------------------------------------------------------------------------------

void MostraAtualizacaoInicial(QWidget *principal, bool &mostraAtualizacao)
{
    // Two conditions must hold: the caller's flag, used up by the first call that passes here, and
    // the flag that the list's exit button clears.
    if (!mostraAtualizacao || !AtivacaoMostraAtualizacao)
        return;
    // Once per run, whatever happens below.
    mostraAtualizacao = false;
    // Opened before the window appears, so that its showEvent finds the newest note as the current
    // row.
    atualizacoes_detail::AbreNotas(atualizacoes_detail::UltimaNota);
    // The window is built even if it will not be shown, because its check box carries the stored
    // choice. Left hidden, it stays in frmAtualizacoes, and a later double-click in the list shows
    // that same window.
    TfrmAtualizacoes *nota = frmAtualizacoes ? frmAtualizacoes : new TfrmAtualizacoes(principal);
    if (nota->MostraNaInicializacao() && !sqlAtualizacao->isEmpty()) {
        if (principal)
            principal->setWindowState(principal->windowState() | Qt::WindowMaximized);
        nota->setWindowState(nota->windowState() | Qt::WindowMaximized);
        nota->show();
    }
}

void mnuAtualizacoesClick(QWidget *principal)
{
    // An open list is only brought back to the front; its query is not run again.
    if (frmSelAtualizacao) {
        frmSelAtualizacao->setWindowState(frmSelAtualizacao->windowState() & ~Qt::WindowMinimized);
        frmSelAtualizacao->show();
        frmSelAtualizacao->raise();
        frmSelAtualizacao->activateWindow();
        return;
    }
    auto *lista = new TfrmSelAtualizacao(principal);
    // Replaces the one-row query of the start-up display, which would leave the list with a single
    // note.
    atualizacoes_detail::AbreNotas(atualizacoes_detail::TodasNotas);
    if (sqlAtualizacao->isEmpty()) {
        // Closing also works on a window never shown: closeEvent clears frmSelAtualizacao and the
        // object is deleted. The message therefore takes principal as its parent and not the list.
        lista->close();
        vek::ui::showInformation(QStringLiteral("Não existem atualizações de publicações registradas."), principal);
        return;
    }
    lista->show();
}
