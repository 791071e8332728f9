/*
 * Lets the user tick questions of the quarterly questionnaire and previews or prints them. The
 * constructor makes one check box per entry of CaixasQuestoes, all disabled, and FormCreate
 * enables those that apply to the current market and quarter. Ticks pass through CbQClick into
 * QuestoesEscolhidas, which lives outside the window. btnPreviewClick then builds queries, data
 * and pages anew for each preview; the pages read the data, so they must always be released before
 * it.
 */
#include "questionnaires/QuestoesImpressao.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/RelatBase.h"
#include "platform/report/Output.h"
#include "platform/ui/Dialogs.h"
#include "questionnaires/RelQuestoes.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

// A QPointer turns null by itself when the window is destroyed, so nothing has to reset it.
QPointer<TFrmQuestoes> FrmQuestoes;

TFrmQuestoes::TFrmQuestoes(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("FrmQuestoes"));
    setWindowTitle(QStringLiteral("Questionário Trimestral"));
    setModal(false);
    Posicao = RegraPosicao::CentroPrincipal;

    auto *titulo = new QLabel(QStringLiteral("Selecione as Questões Para o Questionário Trimestral"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont f = titulo->font();
    f.setPixelSize(20);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    auto sublinhado = [this](const char *nome) {
        auto *l = new QFrame(this);
        l->setObjectName(QLatin1String(nome));
        l->setFrameShape(QFrame::HLine);
        return l;
    };

    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("ScrollBox1"));
    rolagem->setWidgetResizable(true);
    auto *area = new QWidget(rolagem);
    auto *grade = new QGridLayout(area);
    // The next free row of each of the three columns; Coluna must therefore be 0, 1 or 2.
    int linha[3] = {0, 0, 0};
    for (const TCaixaQuestao &c : CaixasQuestoes()) {
        auto *cb = new QCheckBox(QStringLiteral("Questão ") + QLatin1String(c.Numero), area);
        cb->setObjectName(QLatin1String(c.Nome));
        // Stays disabled unless FormCreate finds its number among those of the quarter.
        cb->setEnabled(false);
        grade->addWidget(cb, linha[c.Coluna]++, c.Coluna);
        if (c.Recuada) // a lettered number under its main number
            cb->setStyleSheet(QStringLiteral("margin-left: 16px"));
        // The map keeps the address of the entry, not a copy, so the list CaixasQuestoes returns
        // has to outlive this window.
        caixas_[cb] = &c;
        // toggled also fires when code changes a box, so marcando_ silences the handler while all
        // boxes are being set together.
        vek::ui::connectGuarded(cb, &QCheckBox::toggled, this, [this, cb] {
            if (!marcando_)
                CbQClick(cb);
        });
    }
    // The empty row below the longest column takes the spare height, which keeps the boxes packed
    // at the top. With 12, 10 and 9 boxes, rows 0 to 11 are used and row 12 stretches.
    grade->setRowStretch(qMax(linha[0], qMax(linha[1], linha[2])), 1);
    rolagem->setWidget(area);

    BtnTodos = controles::Botao(this, "BtnTodos", QStringLiteral("Marca todos"), QStringLiteral("Marca todas as opções"));
    btnDesmarcaTodos = controles::Botao(this, "btnDesmarcaTodos", QStringLiteral("Desmarca todos"),
                                        QStringLiteral("Desmarca todas as opções"));
    BtnConfigurarImpressora = controles::Botao(this, "BtnConfigurarImpressora", QStringLiteral("&Configurar Impressora"),
                                               QStringLiteral("Altera configurações da impressora"));
    btnPreview = controles::Botao(this, "btnPreview", QStringLiteral("Visualizar"),
                                  QStringLiteral("Imprime todos os relatórios selecionados"), true);
    btnSai = controles::Botao(this, "btnSai", QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(sublinhado("Label2"));
    layout->addWidget(sublinhado("Label3"));
    layout->addWidget(rolagem, 1);
    layout->addLayout(controles::LinhaBotoes({BtnTodos, btnDesmarcaTodos, BtnConfigurarImpressora, btnPreview, btnSai}, {}));
    resize(589, 419);

    vek::ui::connectGuarded(BtnTodos, &QPushButton::clicked, this, [this] { BtnTodosClick(); });
    vek::ui::connectGuarded(btnDesmarcaTodos, &QPushButton::clicked, this, [this] { btnDesmarcaTodosClick(); });
    vek::ui::connectGuarded(BtnConfigurarImpressora, &QPushButton::clicked, this,
                            [this] { BtnConfigurarImpressoraClick(); });
    vek::ui::connectGuarded(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    vek::ui::connectGuarded(btnSai, &QPushButton::clicked, this, [this] { close(); });

    // Has to come after the loop above, as it looks its boxes up in caixas_.
    FormCreate();
}

TFrmQuestoes::~TFrmQuestoes()
{
    // The pages read the data: they go first.
    paginas_.reset();
}

// Compares names without regard to case and gives null when no box has the name.
QCheckBox *TFrmQuestoes::Caixa(const QString &nome) const
{
    for (const auto &[cb, c] : caixas_)
        if (nome.compare(QLatin1String(c->Nome), Qt::CaseInsensitive) == 0)
            return cb;
    return nullptr;
}

// Numbers that have no box are passed over. The window opens with everything ticked, because
// MarcaTodas runs once Habilitadas is complete.
void TFrmQuestoes::FormCreate()
{
    // The market and quarter of this moment decide once which boxes are enabled.
    for (const QString &numero : NumerosDoTrimestre(*ConexaoBase, MercadoAtual, ChaveTrimestre()))
        if (const TCaixaQuestao *c = CaixaDoNumero(numero)) {
            QCheckBox *cb = Caixa(QLatin1String(c->Nome));
            cb->setEnabled(true);
            Habilitadas.push_back(cb);
        }
    MarcaTodas();
}

// The code recorded depends on the market as well as on the box. The box must be one the
// constructor registered, since at throws for any other.
void TFrmQuestoes::CbQClick(QCheckBox *caixa)
{
    const QString codigo = CodigoDaCaixa(*caixas_.at(caixa), MercadoAtual);
    if (caixa->isChecked())
        QuestoesEscolhidas.Marca(codigo);
    else
        QuestoesEscolhidas.Desmarca(codigo);
}

// Every box looks ticked afterwards, the disabled ones too, but only the enabled ones enter the
// selection.
void TFrmQuestoes::MarcaTodas()
{
    // Without this flag each toggle would reach CbQClick and the disabled boxes would be recorded
    // as chosen.
    marcando_ = true;
    for (const auto &[cb, c] : caixas_)
        cb->setChecked(true);
    marcando_ = false;
    // Starting from an empty selection also drops whatever an earlier window left in it.
    QuestoesEscolhidas.Limpa();
    for (QCheckBox *cb : Habilitadas)
        CbQClick(cb);
}

void TFrmQuestoes::BtnTodosClick()
{
    MarcaTodas();
}

void TFrmQuestoes::btnDesmarcaTodosClick()
{
    marcando_ = true;
    for (const auto &[cb, c] : caixas_)
        cb->setChecked(false);
    marcando_ = false;
    // One call empties the selection, standing in for the separate removals that marcando_ held
    // back.
    QuestoesEscolhidas.Limpa();
}

void TFrmQuestoes::btnPreviewClick()
{
    // A fresh print-out: queries, data and pages of its own; the pages of the
    // last one go first, since they read its data.
    paginas_.reset();
    frmRelQuestionario_ = std::make_unique<TfrmRelQuestionario>(*ConexaoBase);
    dados_ = std::make_unique<TDadosImpressao>();
    // Company, month, market and quarter are read at the click, so each preview uses the values
    // current at that moment.
    const TReferenciaImpressao ref{EmpresaAtual, MesAnoAtual, MercadoAtual, ChaveTrimestre()};
    // On a refusal paginas_ stays empty, as it was reset above, and no preview opens.
    if (!PreparaImpressao(*frmRelQuestionario_, ref, MontaListaQuestoes(), *dados_)) {
        vek::ui::messageBox(QStringLiteral("Não há nenhuma questão selecionada"), vek::ui::MessageType::Information,
                            vek::ui::Buttons::Ok, QStringLiteral("Aviso"));
        return;
    }
    paginas_ = std::make_unique<TPaginasQuestionario>(*dados_);
    // The page list and the text buffers are emptied once the preview closes.
    const auto esvazia = qScopeGuard([this] {
        // The guard does this even if the preview throws. Only the contents go: dados_ itself
        // stays, because paginas_ was built on it and lives until the next preview or the
        // destructor.
        dados_->Relatorios.clear();
        dados_->Memos.clear();
    });
    // Printed from the preview to the PDF file, the pages go into the
    // print-out's own file once the preview closes: the one this window's
    // printer set-up took, without a question, or the one asked for then.
    const vek::report::RunEnd fim = vek::report::printRun([this](vek::report::PrintBatch &lote) {
        lote.setFileName(ArquivoQuestionario(EmpresaAtual, MesAnoAtual));
        vek::report::preview(paginas_->Documento(), this);
    });
    // Runs after the preview has closed, with the result printRun gave for the whole run.
    AvisaImpressaoCancelada(fim);
}

void TFrmQuestoes::BtnConfigurarImpressoraClick()
{
    // The same name btnPreviewClick gives its print batch, so the set-up and the print-out agree
    // on the file.
    ConfiguraImpressora(this, ArquivoQuestionario(EmpresaAtual, MesAnoAtual));
}

// Adds a fixed ending to the name for the company and month; both the printer set-up and the
// preview take their file name from here.
QString ArquivoQuestionario(const QString &empresa, QDate mes)
{
    return NomeArquivoMes(empresa, mes) + QStringLiteral("-questionario.pdf");
}

void AbreImpressaoQuestoes()
{
    // show returns at once because the window is not modal, so it is created on the heap; a local
    // one would be destroyed as this function ends.
    auto *janela = new TFrmQuestoes(DonoFormularios());
    FrmQuestoes = janela;
    janela->show();
}
