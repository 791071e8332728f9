/*
 * Posts a company code and a month to the query page and shows the server's answer in a modal
 * window. FormShow fills the month list and keeps the company; the query button checks the typed
 * month and hands both to ConsultaEnvioWeb, which sends the request with a small marker file and
 * shows the answer or an error box. The print button follows the outcome: off before each query,
 * on only after one that succeeded. A global pointer names the current window, and each opening
 * puts a new instance in it.
 */
#include "submission/ConsultaEnvioWeb.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/sql/Query.h"
#include "platform/ui/Dialogs.h"
#include "submission/EnvioWeb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QVBoxLayout>

TfrmConsultaEnvioWebVek *frmConsultaEnvioWebVek = nullptr;

QStringList MesesConsultaEnvio(vek::sql::Connection &Conexao)
{
    // Filter and order use the stored date, not the displayed text; sorted as "mm/yyyy", 01/2011
    // would come before 12/2010.
    vek::sql::Query q(Conexao, QStringLiteral("SELECT strftime('%m/%Y', mrfMesAno) AS Referencia "
                                              "  FROM MesesReferencia WHERE mrfMesAno >= :Referencia "
                                              " ORDER BY mrfMesAno"));
    q.bind(QStringLiteral("Referencia"), QStringLiteral("2010-01-01"));
    q.exec();
    QStringList meses;
    while (q.next())
        meses << q.value(0).toString();
    return meses;
}

QString ReferenciaConsultaEnvio(const QString &Texto)
{
    // Two digits are required for the month and it must be 01 to 12: "05/2010" becomes
    // "2010-05-01", while "5/2010" and "13/2010" give an empty result.
    static const QRegularExpression mes(QStringLiteral("^(0[1-9]|1[0-2])/(\\d{4})$"));
    const QRegularExpressionMatch m = mes.match(Texto.trimmed());
    if (!m.hasMatch())
        return {};
    return m.captured(2) + QLatin1Char('-') + m.captured(1) + QStringLiteral("-01");
}

TfrmConsultaEnvioWebVek::TfrmConsultaEnvioWebVek(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmConsultaEnvioWebVek"));
    setWindowTitle(QStringLiteral("Consulta EnvioWeb"));
    Posicao = RegraPosicao::CentroPrincipal;
    AllowResize = true;

    pnlConsulta = new QWidget(this);
    pnlConsulta->setObjectName(QStringLiteral("pnlConsulta"));
    cmbReferencia = new QComboBox(pnlConsulta);
    cmbReferencia->setObjectName(QStringLiteral("cmbReferencia"));
    cmbReferencia->setEditable(true);
    // A month that is not in the list may be typed, and pressing Enter does not add it to the
    // list.
    cmbReferencia->setInsertPolicy(QComboBox::NoInsert);
    cmbReferencia->setMinimumContentsLength(8);
    btnConsultar = controles::Botao(pnlConsulta, "btnConsultar", QStringLiteral("Consultar Envio"), {});
    btnCancelar = controles::Botao(pnlConsulta, "btnCancelar", QStringLiteral("Cancelar"), {});
    btnImprimir = controles::Botao(pnlConsulta, "btnImprimir", QStringLiteral("Imprimir"), {});
    btnImprimir->setEnabled(false);
    btnSair = controles::Botao(pnlConsulta, "btnSair", QStringLiteral("Sai&r"), {});
    auto *linha = new QHBoxLayout(pnlConsulta);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Mês/Ano:"), pnlConsulta));
    linha->addWidget(cmbReferencia);
    linha->addWidget(btnConsultar);
    linha->addWidget(btnCancelar);
    linha->addWidget(btnImprimir);
    linha->addStretch();
    linha->addWidget(btnSair);

    lblStatusHttp = new QLabel(this);
    lblStatusHttp->setObjectName(QStringLiteral("lblStatusHttp"));
    lblStatusHttp->setWordWrap(true);

    pnlResultado = CriaAreaResposta(this, webResultado, txtDebug);

    auto *l = new QVBoxLayout(this);
    l->addWidget(pnlConsulta);
    l->addWidget(pnlResultado, 1);
    l->addWidget(lblStatusHttp);
    resize(900, 560);

    // The line edit exists only because the box was made editable above; before that lineEdit()
    // returns null.
    cmbReferencia->lineEdit()->installEventFilter(this);
    vek::ui::connectGuarded(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    vek::ui::connectGuarded(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    vek::ui::connectGuarded(btnImprimir, &QPushButton::clicked, this,
                            [this] { ImprimeRespostaWeb(webResultado, this); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TfrmConsultaEnvioWebVek::~TfrmConsultaEnvioWebVek()
{
    // AbreConsultaEnvioWeb stores the new window in the variable before the old one's deferred
    // deletion runs, so the old one must not clear a pointer that is no longer its own.
    if (frmConsultaEnvioWebVek == this)
        frmConsultaEnvioWebVek = nullptr;
}

QString TfrmConsultaEnvioWebVek::PastaTemporaria() const
{
    return PastaTemporariaWeb(pasta_);
}

void TfrmConsultaEnvioWebVek::FormShow()
{
    // The browser 880 pixels wide.
    resize(qMax(width(), 880 + layout()->contentsMargins().left() + layout()->contentsMargins().right()), height());
    Empresa = EmpresaAtual.left(5);
    // Emptied first because the window can be shown more than once, and the months would otherwise
    // pile up.
    cmbReferencia->clear();
    if (ConexaoBase && ConexaoBase->isOpen())
        cmbReferencia->addItems(MesesConsultaEnvio(*ConexaoBase));
    // Adding entries to an empty combo box selects the first one; -1 undoes that before the
    // current month is written into the field.
    cmbReferencia->setCurrentIndex(-1);
    cmbReferencia->setEditText(MesAnoAtual.isValid() ? MesAnoAtual.toString(QStringLiteral("MM/yyyy")) : QString());
    if (cmbReferencia->currentText().isEmpty())
        cmbReferencia->setFocus();
    else
        btnConsultar->setFocus();
}

void TfrmConsultaEnvioWebVek::FormClose(AcaoFechamento &Acao)
{
    // Hiding keeps the object, so the global pointer stays valid until the next
    // AbreConsultaEnvioWeb replaces the window.
    Acao = AcaoFechamento::Ocultar;
}

bool TfrmConsultaEnvioWebVek::eventFilter(QObject *o, QEvent *e)
{
    if (o == cmbReferencia->lineEdit() && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        // Enter in the month field only moves the focus to the query button. Returning true
        // swallows the key, so neither the line edit nor a default button of the dialog acts on
        // it.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnConsultar->setFocus();
            return true;
        }
    }
    return TFormVEK::eventFilter(o, e);
}

void TfrmConsultaEnvioWebVek::btnConsultarClick()
{
    const QString texto = cmbReferencia->currentText().trimmed();
    if (texto.isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Selecione a Referência para efetuar a consulta."), this);
        return;
    }
    const QString referencia = ReferenciaConsultaEnvio(texto);
    if (referencia.isEmpty()) {
        // The focus is set before the throw, since nothing after it runs.
        cmbReferencia->setFocus();
        throw EVekError(QStringLiteral("Informe a referência no formato mm/aaaa (por exemplo, 05/2010)."));
    }
    // Printing is offered for an answer shown, never for an empty page.
    btnImprimir->setEnabled(ConsultaEnvioWeb(Empresa, referencia));
}

void TfrmConsultaEnvioWebVek::btnCancelarClick()
{
    cmbReferencia->setCurrentIndex(-1);
    cmbReferencia->clearEditText();
    txtDebug->clear();
    pnlResultado->setCurrentWidget(txtDebug);
    lblStatusHttp->clear();
    btnImprimir->setEnabled(false);
    cmbReferencia->setFocus();
}

// Failures end in three ways: one while the request is prepared leaves as an exception, one while
// posting and one while showing the page each show a box and return false. In all of them the
// print button stays off, because it is disabled first.
bool TfrmConsultaEnvioWebVek::ConsultaEnvioWeb(const QString &Entidade, const QString &Referencia)
{
    // The page of an earlier query does not stand for this one.
    btnImprimir->setEnabled(false);
    webResultado->clear();
    txtDebug->clear();
    lblStatusHttp->clear();
    pnlResultado->setCurrentWidget(webResultado);
    const QString marca = QDir(PastaTemporaria()).filePath(QStringLiteral("Consulta.$$$"));
    if (!QFile::exists(marca)) {
        // The file object lives only in this block, so its content is flushed and closed before
        // the request is prepared from the path.
        QFile f(marca);
        if (!f.open(QIODevice::WriteOnly) || f.write("Consulta de Dados\r\nVEK/WEB") < 0)
            vek::ui::showError(QStringLiteral("Erro ao Salvar o arquivo para consulta %1: %2")
                                   .arg(QDir::toNativeSeparators(marca), f.errorString()),
                               this);
    }
    // The marker goes once the request is done, however it ends.
    const std::unique_ptr<const QString, void (*)(const QString *)> apaga(&marca,
                                                                          [](const QString *m) { QFile::remove(*m); });
    // Nothing sent yet: a failure here goes to the error box with its own text.
    const vek::net::HttpRequest requisicao =
        PreparaPostagemWeb(UrlKERVO(PaginaConsultaEnvio),
                           {{QStringLiteral("entcodigo"), Entidade}, {QStringLiteral("referencia"), Referencia}}, marca,
                           QStringLiteral("application/$$$"));
    vek::net::HttpResponse resposta;
    try {
        resposta = PostaWeb(requisicao);
    } catch (const std::exception &e) {
        vek::ui::showError(QStringLiteral("Erro ao enviar requisição de consulta à KERVO: ") + QString::fromUtf8(e.what()),
                           this);
        return false;
    }
    // Written before the page is shown, so the status line remains readable when showing the page
    // fails.
    lblStatusHttp->setText(LinhaStatusHttp(resposta.status, QString::fromLatin1(resposta.reason), true));
    try {
        MostraRespostaWeb(resposta, PastaTemporaria(), txtDebug, webResultado, pnlResultado);
    } catch (const std::exception &e) {
        vek::ui::showError(QStringLiteral("Erro ao Salvar o arquivo Temp.htm : ") + QString::fromUtf8(e.what()), this);
        return false;
    }
    return true;
}

void CriaConsultaEnvioWeb(QWidget *Dono)
{
    // The owner deletes the window as its Qt parent; the previous value of the variable is
    // overwritten, not deleted.
    frmConsultaEnvioWebVek = new TfrmConsultaEnvioWebVek(Dono);
}

void AbreConsultaEnvioWeb()
{
    // A new window in place of the one the variable held.
    if (frmConsultaEnvioWebVek && !frmConsultaEnvioWebVek->isVisible())
        frmConsultaEnvioWebVek->deleteLater();
    CriaConsultaEnvioWeb(JanelaPrincipal());
    // Becomes null by itself if the window is destroyed while the dialog runs.
    const QPointer<TfrmConsultaEnvioWebVek> frm = frmConsultaEnvioWebVek;
    vek::ui::execDialog(frm);
}
