/*
 * Builds the About dialog, fills it with the product, database and reference table details, and
 * gives two keys a shortcut to the transmissions. The constructor makes the labels and layout,
 * leaving all but the logo and the two links empty; the show event writes the other texts, reading
 * the connection and table version from the main window. AbreAbout creates a fresh dialog for each
 * call and runs it until it closes.
 */
#include "app/About.h"

#include "frame/Controles.h"
#include "frame/Figuras.h"
#include "frame/Global.h"
#include "app/Princ.h"
#include "frame/LogTransmissao.h"
#include "platform/ui/Dialogs.h"
#include "statistics/DadosEstatisticos.h"
#include "submission/EnviaDados.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace about_detail {

// A size of 0 keeps the point size of the font the label starts with, as the picture, base, build
// and link labels do.
QLabel *rotulo(QWidget *pai, const char *nome, int tamanho = 0, bool negrito = false)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    if (tamanho > 0)
        f.setPointSize(tamanho);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

QLabel *link(QWidget *pai, const char *nome, const QString &endereco)
{
    QLabel *l = rotulo(pai, nome);
    // Both %1 markers take the same escaped address, so it serves as target and as visible text.
    l->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(endereco.toHtmlEscaped()));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // QLabel does not open links itself unless told to, so the click arrives here. With the label
    // as context, the connection ends when the label is destroyed.
    QObject::connect(l, &QLabel::linkActivated, l, [l](const QString &alvo) {
        vek::ui::runGuarded(
            [&alvo] {
                const AmpulhetaEscopo ampulheta;
                AbrePaginaWeb(alvo);
            },
            l->window());
    });
    return l;
}

} // namespace about_detail

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    imgAbout = about_detail::rotulo(this, "imgAbout");
    imgAbout->setPixmap(QPixmap::fromImage(FiguraLogo()));
    lblSistema = about_detail::rotulo(this, "lblSistema", 16, true);
    lblVersao_Front = about_detail::rotulo(this, "lblVersao_Front", 10);
    lblNome01 = about_detail::rotulo(this, "lblNome01", 11);
    lblNome02 = about_detail::rotulo(this, "lblNome02", 11);
    lblNome03 = about_detail::rotulo(this, "lblNome03", 11);
    lblBase = about_detail::rotulo(this, "lblBase");
    lblCompilacao = about_detail::rotulo(this, "lblCompilacao");
    lblSiteKervo = about_detail::link(this, "lblSiteKervo", QStringLiteral("https://www.kervo.gov.br"));
    lblSiteVekkervo = about_detail::link(this, "lblSiteVekkervo", QStringLiteral("https://www.kervo.gov.br/vekkervo"));
    QPushButton *ok = controles::Botao(this, "btnOk", QStringLiteral("OK"), {}, true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *coluna = new QVBoxLayout;
    for (QLabel *l : {lblSistema, lblVersao_Front, lblNome01, lblNome02, lblNome03, lblBase, lblCompilacao, lblSiteKervo,
                      lblSiteVekkervo})
        coluna->addWidget(l);
    // The stretch takes the spare height, keeping the labels at the top and the button row at the
    // bottom.
    coluna->addStretch();
    coluna->addLayout(controles::LinhaBotoes({}, {ok}));
    auto *linha = new QHBoxLayout(this);
    linha->addWidget(imgAbout, 0, Qt::AlignTop | Qt::AlignLeft);
    linha->addLayout(coluna);
}

void TfrmAbout::showEvent(QShowEvent *e)
{
    setWindowTitle(QStringLiteral("Sobre o VEKKERVO"));
    imgAbout->show();
    lblNome01->setText(QString::fromUtf8(TituloLongo[0]));
    lblNome02->setText(QString::fromUtf8(TituloLongo[1]));
    lblNome03->setText(QString::fromUtf8(TituloLongo[2]));
    lblSistema->setText(QStringLiteral("VEKKERVO"));
    lblVersao_Front->setText(QStringLiteral("Versão 2.2"));
    // Without a main window the path stays empty, and the table version below falls back to 0.
    const QString fonte =
        frmPrinc ? LeChaveConexao(*frmPrinc->dbVEK, QStringLiteral("Data Source")) : QString();
    lblBase->setText(QStringLiteral("Base de dados em ") + fonte);
    lblCompilacao->setText(QStringLiteral("Compilação 215 - Base ")
                           + QString::number(frmPrinc ? frmPrinc->VersaoTabelasFixas : 0));
    adjustSize(); // to the texts just set
    QDialog::showEvent(e);
}

// F5 and F6 end here; every other key must reach QDialog, which closes the box on Escape.
void TfrmAbout::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F5:
        // The socket transmission of the month's package to KERVO.
        vek::ui::runGuarded([] { TransmiteDiscoKERVO(); }, this);
        return;
    case Qt::Key_F6:
        // The statistics files window, sending by the socket transmission.
        vek::ui::runGuarded([] { AbreDadosEstatisticos(QStringLiteral("P")); }, this);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void AbreAbout()
{
    // A local object, so the dialog and its child labels are destroyed on return. With frmPrinc
    // null it simply has no parent.
    TfrmAbout about(frmPrinc);
    vek::ui::execDialog(&about);
}
