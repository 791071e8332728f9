/*
 * Shows and stores one database row through six data-bound boxes, two for each month of the
 * quarter. The constructor builds the data set, closed, and the boxes on it; Carrega then sets the
 * title and month captions and opens the row of the current question, and Grava posts what was
 * typed. The data set and the controls belong to the page widget, while this object merely points
 * to them. The window reaches the page through the factory registered at the end.
 */
#include "questionnaires/PaginaComissoes.h"

#include "frame/Global.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "questionnaires/ListasTrimestrais.h"
#include "questionnaires/Questionario.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TPaginaComissoes::TPaginaComissoes(TfrmQuestionario &janela, QWidget *pagina)
{
    tblComissoes_ = new vek::data::DataSet(
        *ConexaoBase,
        QStringLiteral("SELECT * FROM TrimAdiantComissoes WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre"),
        pagina);
    tblComissoes_->setObjectName(QStringLiteral("tblAdiantComissoes"));
    // A new row is handed to the window, which is shared with the other question pages. The
    // handler keeps a reference to the window, so the destructor takes it off.
    tblComissoes_->onNewRecord = [&janela](vek::data::DataSet &ds) { janela.TabelasNewRecord(ds); };
    src_ = new vek::data::DataSource(tblComissoes_, pagina);

    auto *raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    lblTitulo_ = new QLabel(pagina);
    lblTitulo_->setObjectName(QStringLiteral("lblTituloQ8p"));
    lblTitulo_->setWordWrap(true);
    raiz->addWidget(lblTitulo_);
    pnlValores_ = new QWidget(pagina);
    pnlValores_->setObjectName(QStringLiteral("pnlComissoes"));
    auto *grade = new QGridLayout(pnlValores_);
    grade->addWidget(new QLabel(QStringLiteral("Mês"), pnlValores_), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Comissões Pagas (R$)"), pnlValores_), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Adiantamentos (R$)"), pnlValores_), 0, 2);
    // Tab order runs month by month, paid before advance: the order they are made in.
    for (int m = 1; m <= 3; ++m) {
        auto *mes = new QLabel(pnlValores_);
        mes->setObjectName(QStringLiteral("lblMes%1").arg(m));
        meses_ << mes;
        grade->addWidget(mes, m, 0);
        int coluna = 1;
        for (const char *tipo : {"Pagas", "Adiantamento"}) {
            // Box and column share the suffix built here: month 2 with "Pagas" gives edtMes2Pagas
            // bound to acmMes2Pagas. A change to either text breaks the link with the table's
            // columns.
            auto *e = vek::data::createBound<vek::data::DBEdit>(
                pnlValores_, QStringLiteral("edtMes%1%2").arg(m).arg(QLatin1String(tipo)), src_,
                QStringLiteral("acmMes%1%2").arg(m).arg(QLatin1String(tipo)));
            e->setMaxChars(10);
            e->setAlignment(Qt::AlignRight);
            grade->addWidget(e, m, coluna++);
        }
    }
    raiz->addWidget(pnlValores_);
    raiz->addStretch();
}

TPaginaComissoes::~TPaginaComissoes()
{
    // The data set is a child of the page widget and can outlive this object, so it must not keep
    // the handler.
    tblComissoes_->onNewRecord = nullptr;
}

void TPaginaComissoes::Carrega(const TQuestaoAtual &questao)
{
    lblTitulo_->setText(questao.JustTitulo);
    CarregaQ8p(questao);
}

void TPaginaComissoes::CarregaQ8p(const TQuestaoAtual &questao)
{
    const QStringList meses = MesesDoTrimestre(questao.Trimestre);
    for (int i = 0; i < meses_.size(); ++i)
        meses_[i]->setText(meses.value(i));
    // The parameters are set while the data set is closed, so the open that follows reads the row
    // of this company and quarter and not the previous one.
    tblComissoes_->close();
    DefineParametro(*tblComissoes_, QStringLiteral("entCodigo"), questao.Empresa, vek::FieldType::String);
    DefineParametro(*tblComissoes_, QStringLiteral("dtrTrimestre"), questao.Trimestre, vek::FieldType::Integer);
    tblComissoes_->open();
    // The prefix picks out the amount columns and leaves the key columns as they are. An amount of
    // 1234.5 is shown with a thousands separator and edited without one.
    for (vek::data::Field *f : tblComissoes_->fields())
        if (f->fieldName().startsWith(QLatin1String("acm"))) {
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
            f->setEditFormat(QStringLiteral("#0.00"));
        }
    // The boxes take amounts whether or not the company has its row yet,
    // whatever the field catalogue made of them when the window was shown.
    HabilitaControles(pnlValores_, true);
}

// Posts just when a row is being edited or inserted, so leaving an untouched page writes nothing
// and creates no row. Neither argument matters here: the key is already in the row and the page
// has no typed totals to compare.
void TPaginaComissoes::Grava(const TQuestaoAtual &questao, bool confere)
{
    Q_UNUSED(questao)
    Q_UNUSED(confere)
    if (tblComissoes_->isActive() && tblComissoes_->isEditing())
        tblComissoes_->post();
}

void RegistraPaginaComissoes()
{
    // Registering builds nothing; the page is made when the lambda is called, and the caller owns
    // the result.
    RegistraPaginaQuestao(QStringLiteral("Q8p"), [](TfrmQuestionario &janela, QWidget *pagina) {
        return std::make_unique<TPaginaComissoes>(janela, pagina);
    });
}
