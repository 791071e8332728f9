/*
 * Lets the user pick a month and one quadro in force in it, then shows the field-operator report
 * for that pair. Each showing of the dialog reloads the months, newest first, and a change of
 * month rebuilds the radio buttons. A button's id is its index in Quadros, which supplies the
 * quaID and title handed to the report, so buttons and list must be rebuilt together. The report
 * button is enabled by a click on a radio button and disabled again by each rebuild.
 */
#include "validation/RelatoriosOperadores.h"

#include "frame/Global.h"
#include "frame/Principal.h"
#include "frame/Vigencia.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "validation/RelQuadrosOperadores.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmRelQuadrosOperadores::TfrmRelQuadrosOperadores(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRelQuadrosOperadores"));
    setWindowTitle(QStringLiteral("Relatorio dos quadros com operadores dos campos"));
    // CustomizeWindowHint without a close-button hint leaves the title bar with no close button;
    // btnSair rejects the dialog instead.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint);
    resize(560, 520);

    auto *topo = new QHBoxLayout;
    lblMes = new QLabel(QStringLiteral("Escolha o Mês :"), this);
    lblMes->setObjectName(QStringLiteral("lblMes"));
    cboMes = new QComboBox(this);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    topo->addWidget(lblMes);
    topo->addWidget(cboMes);
    topo->addStretch();

    sbxQuadros = new QScrollArea(this);
    sbxQuadros->setObjectName(QStringLiteral("sbxQuadros"));
    sbxQuadros->setWidgetResizable(true);
    rgQuadros = new QWidget;
    rgQuadros->setObjectName(QStringLiteral("rgQuadros"));
    new QVBoxLayout(rgQuadros);
    rgQuadros->layout()->setSpacing(0);
    sbxQuadros->setWidget(rgQuadros);
    grpQuadros = new QButtonGroup(this);

    auto *base = new QHBoxLayout;
    lblTotal = new QLabel(QStringLiteral("Total de quadros:"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar->setEnabled(false);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha a tela"));
    base->addWidget(lblTotal);
    base->addStretch();
    base->addWidget(btnVisualizar);
    base->addWidget(btnSair);

    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(sbxQuadros, 1);
    l->addLayout(base);

    connect(cboMes, &QComboBox::currentIndexChanged, this, [this] { vek::ui::runGuarded([this] { MostraQuadros(); }, this); });
    // idClicked comes from the user's click, so the rebuild in MostraQuadros, which checks no
    // button, leaves btnVisualizar disabled.
    connect(grpQuadros, &QButtonGroup::idClicked, this, [this] { btnVisualizar->setEnabled(true); });
    vek::ui::connectGuarded(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRelQuadrosOperadores::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    vek::ui::runGuarded([this] { AbreMeses(); }, this);
}

void TfrmRelQuadrosOperadores::AbreMeses()
{
    // The blocker holds until the method returns. Without it, clearing the combo and adding its
    // first item would each run MostraQuadros, on top of the explicit call at the end.
    const QSignalBlocker bloqueio(cboMes);
    cboMes->clear();
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT DISTINCT MRFMESANO FROM MESESREFERENCIA ORDER BY MRFMESANO desc"));
    q.exec();
    while (q.next()) {
        const QDate mes = vek::sql::toDate(q.value(0));
        cboMes->addItem(vek::text::formatDate(QStringLiteral("mm/yyyy"), mes), mes);
    }
    // The query sorts the months in descending order, so index 0 is the newest; with no months the
    // combo stays at -1.
    cboMes->setCurrentIndex(cboMes->count() > 0 ? 0 : -1);
    MostraQuadros();
}

void TfrmRelQuadrosOperadores::MostraQuadros()
{
    // buttons() returns a list of its own, so removing from the group does not disturb the loop.
    // Deleting a button also takes it out of the layout of rgQuadros, and the new rows start from
    // an empty one.
    for (QAbstractButton *b : grpQuadros->buttons()) {
        grpQuadros->removeButton(b);
        delete b;
    }
    Quadros.clear();
    btnVisualizar->setEnabled(false);
    lblTotal->setText(QStringLiteral("Total de quadros:"));
    // Lets the emptied list and the reset total be painted before the query runs.
    QCoreApplication::processEvents();

    const QDate mes = cboMes->currentData().toDate();
    // DISTINCT folds the several QUADROSMERCADO rows a quadro may have in force into one item. The
    // id is column 1 and the number column 0.
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT DISTINCT Q.QuaNum, Q.Quaid, Q.QuaNome, Q.QuaSubNome "
                                     "FROM Quadros Q, QUADROSMERCADO QM "
                                     "WHERE Q.Quanum IS NOT NULL AND Q.QUAID = QM.QUAID AND ")
                          + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":mes"))
                          + QStringLiteral(" ORDER BY Q.QuaNum"));
    q.bind(QStringLiteral("mes"), mes, vek::FieldType::Date);
    q.exec();
    while (q.next())
        Quadros << Quadro{int(vek::sql::toInt(q.value(1))),
                          vek::sql::toText(q.value(0)) + QStringLiteral(" - ") + vek::sql::toText(q.value(2))
                              + QStringLiteral(" - ") + vek::sql::toText(q.value(3))};

    rgQuadros->setUpdatesEnabled(false);
    // With zero spacing, each fixed-height button takes 22 pixels: 30 quadros need 660, more than
    // the window's 520, so the box scrolls.
    rgQuadros->setMinimumHeight(22 * int(Quadros.size()));
    for (int i = 0; i < Quadros.size(); ++i) {
        auto *b = new QRadioButton(Quadros.at(i).Texto, rgQuadros);
        b->setFixedHeight(22);
        b->setMinimumWidth(b->sizeHint().width());
        grpQuadros->addButton(b, i);
        rgQuadros->layout()->addWidget(b);
    }
    rgQuadros->setUpdatesEnabled(true);
    // The list as wide as its longest name: the box scrolls sideways to it.
    rgQuadros->layout()->activate();
    lblTotal->setText(QStringLiteral("Total de quadros:") + QString::number(Quadros.size()));
}

void TfrmRelQuadrosOperadores::btnVisualizarClick()
{
    const int i = grpQuadros->checkedId();
    // checkedId is -1 when no button is checked; the upper bound keeps the id inside Quadros.
    if (i < 0 || i >= Quadros.size())
        return;
    TrptQuadrosOperadores rel(Quadros.at(i).QuaId, cboMes->currentData().toDate());
    rel.TituloQuadro = Quadros.at(i).Texto;
    rel.Visualiza();
}

void AbreRelQuadrosOperadores()
{
    // The dialog lives on the stack for the length of the modal call, and its destructor frees the
    // child widgets.
    TfrmRelQuadrosOperadores janela(JanelaPrincipal());
    vek::ui::execDialog(&janela);
}
