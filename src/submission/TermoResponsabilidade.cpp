/*
 * Builds the declaration from a text resource and shows it in a window that lets the user go on
 * only after ticking a box. AbreTermoResponsabilidade creates the form; its constructor looks up
 * the company's name, has PreencheTermo fill the marks of the template and ties the buttons to the
 * dialog's result, which comes back as a bool. Company, month and connection are read from
 * globals, so they must be set before the form is created.
 */
#include "submission/TermoResponsabilidade.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

QString TextoTermoResponsabilidade()
{
    // A resource that cannot be opened gives an empty text; PreencheTermo finds no mark in it and
    // the window shows a blank term.
    QFile f(QStringLiteral(":/submissao/TermoResponsabilidade.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto = QString::fromUtf8(f.readAll());
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return texto;
}

QString NomeMesExtenso(int Mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // An invalid QDate has month 0, which the range test turns into an empty name instead of an
    // index of -1.
    return Mes >= 1 && Mes <= 12 ? QString::fromUtf8(nomes[Mes - 1]) : QString();
}

QString PreencheTermo(QString Texto, const QString &NomeEmpresa, const QString &Codigo, QDate MesAno)
{
    auto troca = [&Texto](const QString &marca, const QString &valor) {
        const int i = Texto.indexOf(marca, 0, Qt::CaseSensitive);
        if (i >= 0)
            Texto.replace(i, marca.size(), valor);
    };
    // The sentence ends with the name's own full stop where it has one ("S.A.").
    const QString nome = NomeEmpresa.trimmed();
    // An empty name leaves the full stop alone.
    troca(QStringLiteral("<<ENTNOME>>"), nome.endsWith(QLatin1Char('.')) ? nome : nome + QLatin1Char('.'));
    // Takes five characters at most: "10065" becomes "1006-5." and anything after them is dropped.
    troca(QStringLiteral("<<ENTCODIGOVEK>>"), Codigo.left(4) + QLatin1Char('-') + Codigo.mid(4, 1) + QLatin1Char('.'));
    troca(QStringLiteral("<<MRFMESANO_MMMM>>"), NomeMesExtenso(MesAno.month()));
    troca(QStringLiteral("<<MRFMESANO_YYYY>>"), QStringLiteral("%1").arg(MesAno.year(), 4, 10, QLatin1Char('0')));
    return Texto;
}

TfrmTermoResponsabilidade::TfrmTermoResponsabilidade(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmTermoResponsabilidade"));
    setWindowTitle(QStringLiteral("Termo de Responsabilidade para transmissão de disco à KERVO"));
    Posicao = RegraPosicao::CentroPrincipal;

    txtTermoResponsabilidade = new QPlainTextEdit(this);
    txtTermoResponsabilidade->setObjectName(QStringLiteral("txtTermoResponsabilidade"));
    txtTermoResponsabilidade->setReadOnly(true);
    // Unwrapped lines in a fixed-width font keep the line breaks and alignment of the resource.
    txtTermoResponsabilidade->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtTermoResponsabilidade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTermoResponsabilidade->viewport()->setCursor(Qt::ArrowCursor);
    txtTermoResponsabilidade->setFocusPolicy(Qt::NoFocus);
    txtTermoResponsabilidade->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette p = txtTermoResponsabilidade->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    txtTermoResponsabilidade->setPalette(p);
    txtTermoResponsabilidade->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    chkConcorda = new QCheckBox(QStringLiteral("Concordo"), this);
    chkConcorda->setObjectName(QStringLiteral("chkConcorda"));
    btnOk = controles::Botao(this, "btnOk", QStringLiteral("&Continuar..."), {}, true);
    // toggled fires only on a change, so the state that matches the unticked box has to be set by
    // hand.
    btnOk->setEnabled(false);
    btnCancelar = controles::Botao(this, "btnCancelar", QStringLiteral("&Cancelar"), {});

    auto *l = new QVBoxLayout(this);
    l->addWidget(txtTermoResponsabilidade, 1);
    l->addLayout(controles::LinhaBotoes({chkConcorda}, {btnOk, btnCancelar}));
    resize(620, 480);

    QString nome;
    // Without an open connection the name stays empty and the window still opens.
    if (ConexaoBase && ConexaoBase->isOpen())
        nome = ConexaoBase
                   ->scalar(QStringLiteral("SELECT ENTNOME FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :m"),
                            {{QStringLiteral("e"), EmpresaAtual}, {QStringLiteral("m"), MesAnoAtual}})
                   .toString();
    txtTermoResponsabilidade->setPlainText(
        PreencheTermo(TextoTermoResponsabilidade(), nome, EmpresaAtual, MesAnoAtual));

    connect(chkConcorda, &QCheckBox::toggled, btnOk, &QPushButton::setEnabled);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool AbreTermoResponsabilidade()
{
    TfrmTermoResponsabilidade *frm = nullptr;
    AbreFormulario(frm);
    // AbreFormulario hands the form back through frm; dono deletes it on return, once the modal
    // run has given its result.
    const std::unique_ptr<TfrmTermoResponsabilidade> dono(frm);
    return vek::ui::execDialog(frm) == QDialog::Accepted;
}
