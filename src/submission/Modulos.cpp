/*
 * Lets the user choose a total or a partial reload and starts it, on disk or by transmission as
 * RecargaPorDisco says. Modules travel between the two lists as texts made of id, space and
 * description, and the id is taken back from the first two characters when a query or the module
 * string is built. The choice leaves the dialog through the globals TipoTransmissao and
 * TipoRecarga and through that string. TipoRecarga goes back to 0 when the dialog is reset or
 * closed, since the disk window reads it too.
 */
#include "submission/Modulos.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "platform/ui/Colors.h"
#include "platform/sql/Query.h"
#include "platform/ui/Dialogs.h"
#include "submission/EnviaDados.h"
#include "submission/GeraArquivo.h"
#include "submission/GeraDisco.h"
#include "validation/Validacao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace modulos_detail {

// The first three are compared with QMDID and the last with QUAID, so they must match the ids in
// the database tables.
constexpr int ModuloPrevidencia = 19;
constexpr int ModuloVida1 = 13;
constexpr int ModuloVida2 = 14;
constexpr int QuadroPlanosVida = 212;

// Tests single bits of the company's operations: with 2 module 19 is offered but not 13 or 14,
// with 8 the reverse, with 10 all three. Other modules do not depend on the operations.
bool Oferecido(int id, quint8 operacoes)
{
    if (id == ModuloPrevidencia)
        return operacoes & 2;
    if (id == ModuloVida1 || id == ModuloVida2)
        return operacoes & 8;
    return true;
}

// Qt can keep a current item that is no longer selected, so both are required. An empty text tells
// the callers that there is nothing to act on.
QString Selecionado(const QListWidget *lista)
{
    const QListWidgetItem *item = lista->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace modulos_detail

// Lists the modules linked to at least one of the given tables, in id order, then drops those the
// company's operations exclude. The DISTINCT matters: a module linked to several of them would
// otherwise appear once for each.
QStringList ModulosOferecidos(vek::sql::Connection &Conexao, const QStringList &Quadros, quint8 Operacoes)
{
    vek::sql::Query q(Conexao, QStringLiteral("SELECT DISTINCT Qm.QMDID AS QmDid, Qm.QMDDESCRICAO AS QmDescricao "
                                              "  FROM QUADROSMODULOS Qm JOIN ModulosRecargas Mr ON Mr.QMDID = Qm.QMDID "
                                              " WHERE Mr.QUAID IN (%1) ORDER BY Qm.QMDID")
                                   .arg(QuadrosParaSql(Quadros)));
    q.exec();
    QStringList entradas;
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (modulos_detail::Oferecido(id, Operacoes))
            entradas << QString::number(id) + QLatin1Char(' ') + q.value(1).toString();
    }
    return entradas;
}

// "7 Abc" gives "7 " and then 7, "13 Abc" gives 13. This holds for ids of one or two digits; a
// text without a leading number gives 0.
int IdModulo(const QString &Entrada)
{
    return Entrada.left(2).trimmed().toInt();
}

// Takes the first two characters of each entry, so "7 Abc" and "13 Xyz" give "7 ,13,", with the
// space kept after a single digit. No entries give an empty string, which btnTransmissaoClick
// reads as no choice made.
QString MontaModulosSelecionados(const QStringList &Escolhidos)
{
    QString s;
    for (const QString &e : Escolhidos)
        s += e.trimmed().left(2) + QLatin1Char(',');
    return s;
}

// Builds the query behind the grid; the caller still has to bind :id. Without bit 8 in Operacoes,
// table 212 is left out even when it is linked to the module and present in Quadros.
QString SqlQuadrosModulo(const QStringList &Quadros, quint8 Operacoes)
{
    QString sql = QStringLiteral("SELECT DISTINCT Q.QUANUM, Q.QUANOME, Q.QUASUBNOME "
                                 "  FROM QUADROS Q JOIN ModulosRecargas MR ON MR.QUAID = Q.QUAID "
                                 " WHERE MR.QMDID = :id AND Q.QUAID IN (%1)")
                      .arg(QuadrosParaSql(Quadros));
    if (!(Operacoes & 8))
        sql += QStringLiteral(" AND Q.QUAID <> %1").arg(modulos_detail::QuadroPlanosVida);
    return sql + QStringLiteral(" ORDER BY Q.QUANUM");
}

TfrmModulos::TfrmModulos(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmModulos"));
    setWindowTitle(QStringLiteral("Tipo de Transmissão"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Always modal: the validation before a sending keeps a modal window that waits for it.
    setModal(true);

    cboTTransmissao = new QComboBox(this);
    cboTTransmissao->setObjectName(QStringLiteral("cboTTransmissao"));
    cboTTransmissao->addItems({QStringLiteral("Recarga Total"), QStringLiteral("Recarga Parcial")});
    lblMesReferencia = new QLabel(this);
    lblMesReferencia->setObjectName(QStringLiteral("lblMesReferencia"));
    // Reserves the width of a full month text, because the label is still empty when the layout is
    // made.
    lblMesReferencia->setMinimumWidth(lblMesReferencia->fontMetrics().horizontalAdvance(
        QStringLiteral("Mês Referência : 00/0000  ")));

    lblModulos = new QLabel(QStringLiteral("Módulos:"), this);
    lblModulos->setObjectName(QStringLiteral("lblModulos"));
    lblModulosSel = new QLabel(QStringLiteral("Módulos selecionados para transmissão:"), this);
    lblModulosSel->setObjectName(QStringLiteral("lblModulosSel"));
    DGModulos = new QListWidget(this);
    DGModulos->setObjectName(QStringLiteral("DGModulos"));
    lbModulosSel = new QListWidget(this);
    lbModulosSel->setObjectName(QStringLiteral("lbModulosSel"));
    btnSel = new QToolButton(this);
    btnSel->setObjectName(QStringLiteral("btnSel"));
    btnSel->setText(QStringLiteral(">"));
    btnSel->setToolTip(QStringLiteral("Incluir Módulo"));
    btnNSel = new QToolButton(this);
    btnNSel->setObjectName(QStringLiteral("btnNSel"));
    btnNSel->setText(QStringLiteral("<"));
    btnNSel->setToolTip(QStringLiteral("Retirar Módulo"));

    lblQuadros = new QLabel(QStringLiteral("Quadros relacionados"), this);
    lblQuadros->setObjectName(QStringLiteral("lblQuadros"));
    qryMRecargas.setConnection(ConexaoBase);
    qryMRecargas.setReadOnly(true);
    qryMRecargas.addCalculatedField(QStringLiteral("Desc"), vek::FieldType::String, 255);
    // Desc shows QUASUBNOME, or QUANOME when that is empty; the grid's second column is bound to
    // this calculated field.
    qryMRecargas.onCalcFields = [](vek::data::DataSet &d) {
        const QString sub = d.fieldByName(QStringLiteral("QUASUBNOME")).asString();
        d.fieldByName(QStringLiteral("Desc"))
            .setValue(sub.isEmpty() ? d.fieldByName(QStringLiteral("QUANOME")).asString() : sub);
    };
    qryQModulos.setConnection(ConexaoBase);
    dGridQuadros = new TKERVODBGrid(this);
    dGridQuadros->setObjectName(QStringLiteral("dGridQuadros"));
    dGridQuadros->SetDataSource(&dtsMRecargas);
    dGridQuadros->SetReadOnly(true);
    dGridQuadros->setSelectionBehavior(QAbstractItemView::SelectRows);
    dGridQuadros->SetColumns({{QStringLiteral("QUANUM"), QStringLiteral("Quadro"), true, stNone, 60},
                              {QStringLiteral("Desc"), QStringLiteral("Descrição"), true, stNone, 520}});

    btnTransmissao = controles::Botao(this, "btnTransmissao", QStringLiteral("Transmitir"),
                                      QStringLiteral("Iniciar Transmissão"), true);
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), {});

    auto *topo = new QHBoxLayout;
    topo->addWidget(cboTTransmissao);
    topo->addStretch();
    topo->addWidget(lblMesReferencia);
    auto *setas = new QVBoxLayout;
    setas->addStretch();
    setas->addWidget(btnSel);
    setas->addWidget(btnNSel);
    setas->addStretch();
    auto *listas = new QGridLayout;
    listas->addWidget(lblModulos, 0, 0);
    listas->addWidget(lblModulosSel, 0, 2);
    listas->addWidget(DGModulos, 1, 0);
    listas->addLayout(setas, 1, 1);
    listas->addWidget(lbModulosSel, 1, 2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(listas, 1);
    l->addWidget(lblQuadros);
    l->addWidget(dGridQuadros, 1);
    l->addLayout(controles::LinhaBotoes({}, {btnTransmissao, btnSair}));
    resize(640, 480);

    // These two labels act as hidden close buttons through eventFilter.
    lblModulos->installEventFilter(this);
    lblModulosSel->installEventFilter(this);
    cboTTransmissao->setCurrentIndex(0);
    // The signals are connected further down, so the initial state for "Recarga Total" is set by
    // hand here.
    HabilitaListas(false);

    // This handler and DGModulosClick query the database and can raise, so they run guarded; the
    // handlers that only move entries between lists are connected directly.
    connect(cboTTransmissao, &QComboBox::currentIndexChanged, this,
            [this] { vek::ui::runGuarded([this] { cboTTransmissaoChange(); }, this); });
    connect(DGModulos, &QListWidget::itemClicked, this,
            [this] { vek::ui::runGuarded([this] { DGModulosClick(); }, this); });
    connect(DGModulos, &QListWidget::itemDoubleClicked, this, [this] { IncluiModulo(); });
    connect(lbModulosSel, &QListWidget::itemDoubleClicked, this, [this] { RetiraModulo(); });
    connect(btnSel, &QToolButton::clicked, this, [this] { IncluiModulo(); });
    connect(btnNSel, &QToolButton::clicked, this, [this] { RetiraModulo(); });
    vek::ui::connectGuarded(btnTransmissao, &QPushButton::clicked, this, [this] { btnTransmissaoClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

void TfrmModulos::FormShow()
{
    cboTTransmissao->setFocus();
    lblMesReferencia->setText(QStringLiteral("Mês Referência : ") + MesAnoAtual.toString(QStringLiteral("MM/yyyy")));
}

void TfrmModulos::FormClose(AcaoFechamento &Acao)
{
    Q_UNUSED(Acao)
    // A choice that was not sent must not reach the next disk or sending.
    TipoRecarga = 0;
}

// A released mouse button over either list title closes the window, and the event stops here. The
// remaining events follow the base class.
bool TfrmModulos::eventFilter(QObject *o, QEvent *e)
{
    if ((o == lblModulos || o == lblModulosSel) && e->type() == QEvent::MouseButtonRelease) {
        Fecha();
        return true;
    }
    return TFormVEK::eventFilter(o, e);
}

// Switches the lists, grid and arrows together. The lists also change their background, white or
// the read-only colour, so the state can be seen.
void TfrmModulos::HabilitaListas(bool habilita)
{
    for (QWidget *w : {static_cast<QWidget *>(DGModulos), static_cast<QWidget *>(lbModulosSel)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, habilita ? QColor(Qt::white) : vek::ui::fromTColor(CorSomenteLeitura));
        w->setPalette(p);
        w->setEnabled(habilita);
    }
    dGridQuadros->setEnabled(habilita);
    btnSel->setEnabled(habilita);
    btnNSel->setEnabled(habilita);
}

void TfrmModulos::cboTTransmissaoChange()
{
    // Index 1 is "Recarga Parcial", by the order in which the constructor adds the texts; a new
    // entry put before it would change this test and TipoRecarga.
    if (cboTTransmissao->currentIndex() == 1) {
        CarregaModulos();
        // CarregaModulos has just put the whole offer back on the left, so an entry kept on the
        // right would stand in both lists.
        lbModulosSel->clear();
        HabilitaListas(true);
        return;
    }
    qryQModulos.close();
    // Closing the query empties the grid, which would otherwise go on showing the tables of a
    // module no longer listed.
    qryMRecargas.close();
    HabilitaListas(false);
    DGModulos->clear();
    lbModulosSel->clear();
}

void TfrmModulos::CarregaModulos()
{
    DGModulos->clear();
    // The full offer is kept in its original order: IncluiModulo checks entries against it and
    // RetiraModulo takes the position from it.
    ModulosDisponiveis = ModulosOferecidos(*ConexaoBase, QuadrosValidos, OperacoesEmpresa);
    DGModulos->addItems(ModulosDisponiveis);
}

void TfrmModulos::DGModulosClick()
{
    const QString entrada = modulos_detail::Selecionado(DGModulos);
    if (entrada.isEmpty())
        return;
    // The query is closed before its text and parameter change, then opened again for the module
    // just clicked.
    qryMRecargas.close();
    qryMRecargas.setSql(SqlQuadrosModulo(QuadrosValidos, OperacoesEmpresa));
    DefineParametro(qryMRecargas, QStringLiteral("id"), IdModulo(entrada), vek::FieldType::Integer);
    qryMRecargas.open();
}

// Moves the selected entry to the chosen list. It is added there before it is removed here,
// because the text comes from the item about to be deleted.
void TfrmModulos::IncluiModulo()
{
    const QString entrada = modulos_detail::Selecionado(DGModulos);
    // Only an entry that was offered goes to the chosen list.
    if (entrada.isEmpty() || !ModulosDisponiveis.contains(entrada))
        return;
    if (!lbModulosSel->findItems(entrada, Qt::MatchExactly).isEmpty())
        return;
    lbModulosSel->addItem(entrada);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete DGModulos->takeItem(DGModulos->row(DGModulos->currentItem()));
}

void TfrmModulos::RetiraModulo()
{
    const QString entrada = modulos_detail::Selecionado(lbModulosSel);
    const int p = ModulosDisponiveis.indexOf(entrada);
    if (entrada.isEmpty() || p < 0)
        return;
    // The position in the full offer is limited to the rows now present: position 4 with two rows
    // left becomes 2, the end of the list.
    DGModulos->insertItem(qMin(p, DGModulos->count()), entrada);
    delete lbModulosSel->takeItem(lbModulosSel->row(lbModulosSel->currentItem()));
}

// Returns the dialog to "Recarga Total" with empty lists. The change handler is called explicitly
// because Qt sends no signal when the index is already 0, and then the lists would not be reset.
void TfrmModulos::ReiniciaDialogo()
{
    cboTTransmissao->setCurrentIndex(0);
    cboTTransmissaoChange();
    TipoRecarga = 0;
}

QString TfrmModulos::ModulosEscolhidos() const
{
    QStringList escolhidos;
    for (int i = 0; i < lbModulosSel->count(); ++i)
        escolhidos << lbModulosSel->item(i)->text();
    return MontaModulosSelecionados(escolhidos);
}

// Checks the choice, sets the globals that the sending reads, and hands over to the disk window or
// the transmission. A partial reload without modules stops before any global is touched.
void TfrmModulos::btnTransmissaoClick()
{
    // Rebuilt at each press: a press after the term was refused sends the same modules.
    const QString modulos = ModulosEscolhidos();
    const bool parcial = cboTTransmissao->currentIndex() == 1;
    if (parcial && modulos.isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Favor selecionar no mínimo um módulo para transmissão!"), this);
        return;
    }
    TipoTransmissao = parcial ? QStringLiteral("5") : QStringLiteral("6");
    PedeConfirmacaoAlertas = true;
    EnvioEstatistico = false;
    // The index serves directly as the reload kind: 0 for total, 1 for partial.
    TipoRecarga = cboTTransmissao->currentIndex();
    if (RecargaPorDisco) {
        PedeConfirmacaoAlertas = true;
        // Returns once the modal disk window is closed. The reset must wait until then, since it
        // puts TipoRecarga back to 0 while that window passes it to the generation.
        AbreGeraDiscoRecarga(modulos);
        ReiniciaDialogo();
        return;
    }
    // Refused, nothing is sent and the dialog stays as it is.
    bool enviado = false;
    try {
        enviado = TransmiteAposTermo([&modulos] { AbreEnviaDados(1, modulos); });
    } catch (...) {
        // Without this, an exception would leave TipoRecarga set for the next run; it is then
        // passed on to the guarded connection.
        ReiniciaDialogo();
        throw;
    }
    if (enviado)
        ReiniciaDialogo();
}

void AbreModulos(bool EmDisco)
{
    auto frm = std::make_unique<TfrmModulos>(JanelaPrincipal());
    // Set before the dialog opens, because btnTransmissaoClick uses it to choose between disk and
    // transmission.
    RecargaPorDisco = EmDisco;
    vek::ui::execDialog(frm.get());
}
