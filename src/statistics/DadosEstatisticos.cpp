/*
 * Runs the window where statistics files are picked, checked, validated and optionally sent. One
 * constant array drives both the widgets and the field list, and a table number is the key that
 * links a field, its query and its entry in ListaQuadrosEst. On the validate button the month's
 * values are queried first and missing tables are only announced. Then the paths are copied into
 * ListaQuadrosEst, which the plain functions in namespace est read for the file checks and the
 * run. Company, month, connection and the sending flags are globals, so they must be set before
 * the steps that use them.
 */
#include "statistics/DadosEstatisticos.h"

#include "frame/Principal.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "statistics/FuncoesEst.h"
#include "statistics/ProcessaEstatisticos.h"
#include "submission/EnviaDados.h"
#include "submission/EnviaDadosWeb.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace est {
namespace {

// The month's values that make a table needed: the table, its query
// (:empresa, :inicio and :fim bound), one row is enough.
struct TVerificacaoEst {
    int Quadro;
    // Complete SQL text held as a literal. Each query binds exactly the three names empresa,
    // inicio and fim, because QuadroNecessitaEnvioEst binds them without looking at the table.
    const char *Sql;
};

// The argument must be a string literal, since it is joined to its neighbours at compile time. abs
// makes a negative value count as much as a positive one, while 0 and NULL do not match. The join
// drops values whose entCodigo has no row in Entidades.
#define VEK_PROVMAT_EST(campos)                                                                                    \
    "SELECT 1 FROM ValoresProvMat v JOIN Entidades e ON v.entCodigo = e.entCodigo "                                \
    "WHERE v.cmpID IN (" campos ") AND v.entCodigo = :empresa AND v.mrfMesAno >= :inicio AND v.mrfMesAno < :fim " \
    "AND abs(v.vdrValor) > 0 LIMIT 1"
// Same month window and value test, but for a single cmpID and only for the listed ramCodigo
// values, which are compared as text.
#define VEK_MOVRAMOS_EST(campo)                                                                                     \
    "SELECT 1 FROM ValoresMovRamos v JOIN Entidades e ON v.entCodigo = e.entCodigo "                                \
    "WHERE v.entCodigo = :empresa AND v.mrfMesAno >= :inicio AND v.mrfMesAno < :fim AND v.cmpID = " campo " "      \
    "AND v.ramCodigo IN ('29', '36', '69', '77', '80', '81', '82', '84', '87', '90', '93') AND abs(v.vdrValor) > 0 " \
    "LIMIT 1"

// One entry per table, and the same tables as QuadrosVerificadosEst in the header; a change in one
// needs the other. Table 307 has no value test: one contribution row with a matching entity and
// plan is enough.
constexpr TVerificacaoEst VerificacoesEst[] = {
    {303, VEK_PROVMAT_EST("2721, 2796, 2813, 3080")},
    {306, VEK_PROVMAT_EST("2727, 2803, 2820, 3086")},
    {307, "SELECT 1 FROM Contribuicoes c JOIN Entidades e ON c.entCodigo = e.entCodigo "
          "JOIN Planos p ON c.entCodigo = p.entCodigo AND c.plnCodigo = p.plnCodigo "
          "WHERE c.entCodigo = :empresa AND c.mrfMesAno >= :inicio AND c.mrfMesAno < :fim LIMIT 1"},
    {322, VEK_MOVRAMOS_EST("6030")},
    {323, VEK_MOVRAMOS_EST("6976")},
    {324, VEK_MOVRAMOS_EST("7022")},
};

#undef VEK_PROVMAT_EST
#undef VEK_MOVRAMOS_EST

// Gives an empty string when the table has no row in Quadros, so a message may carry no name.
// VerificaArquivosEst calls it only once a check has failed, so good files cost no query.
QString NomeQuadroEst(vek::sql::Connection &conexao, int quadro)
{
    vek::sql::Query q(conexao, QStringLiteral("SELECT quaSubNome AS QuaNome FROM Quadros WHERE quaID = :quadro"));
    q.bind(QStringLiteral("quadro"), quadro);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// A file the user cannot write, or whose permissions allow nobody to write it.
bool SomenteLeitura(const QFileInfo &f)
{
    constexpr QFile::Permissions escrita = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Both tests are needed: for a superuser isWritable can be true on a file of mode 0444, and
    // only the missing write bits then show it as read-only.
    return !f.isWritable() || !(f.permissions() & escrita);
}

} // namespace

bool QuadroNecessitaEnvioEst(vek::sql::Connection &conexao, int quadro, const QString &empresa, QDate mes)
{
    for (const TVerificacaoEst &v : VerificacoesEst) {
        if (v.Quadro != quadro)
            continue;
        // Any day of the month may come in. For 15 December 2024 the window runs from 1 December
        // 2024, included, to 1 January 2025, excluded, so the month's length and the change of
        // year need no special case.
        const QDate inicio(mes.year(), mes.month(), 1);
        vek::sql::Query q(conexao, QString::fromLatin1(v.Sql));
        q.bind(QStringLiteral("empresa"), empresa);
        q.bind(QStringLiteral("inicio"), inicio);
        q.bind(QStringLiteral("fim"), inicio.addMonths(1));
        q.exec();
        // Whether a first row exists is the whole answer. Returning here is right because a table
        // has only one entry in the array.
        return q.next();
    }
    // A table without an entry is never reported as needed, and no query is run for it.
    return false;
}

QString AvisoQuadrosEst(const QList<int> &faltando)
{
    if (faltando.isEmpty())
        return {};
    // The heading ends with a line break and each item starts with one, which leaves a blank line
    // between them. For 303 and 322 the text is the heading, a blank line, "-> Quadro 303" and "->
    // Quadro 322".
    QString texto = QStringLiteral("Quadros que necessitam de envio e não foram selecionados\n");
    for (int quadro : faltando)
        texto += QStringLiteral("\n-> Quadro %1").arg(quadro);
    return texto;
}

std::optional<TFalhaArquivoEst> VerificaArquivosEst(vek::sql::Connection &conexao, const QList<TQuadrosEst> &quadros)
{
    for (const TQuadrosEst &q : quadros) {
        // A table with no picked file is skipped, not treated as a failure.
        if (q.ArquivoDados.isEmpty())
            continue;
        const QFileInfo arquivo(q.ArquivoDados);
        const QString esperado = QStringLiteral("EST%1.txt").arg(q.QuaId);
        // Only the last part of the path is compared, in any letter case: for table 270
        // "EST270.TXT" passes and "EST271.txt" fails. This comes before the disk is consulted, so
        // a wrong name is reported even if the file does not exist.
        if (arquivo.fileName().compare(esperado, Qt::CaseInsensitive) != 0)
            return TFalhaArquivoEst{QStringLiteral("O nome do arquivo de %1 deve ser %2").arg(NomeQuadroEst(conexao, q.QuaId), esperado), {}};
        // Rejects a missing path and also a folder that bears the expected name. It must precede
        // the size test, because QFileInfo gives size 0 for a missing file and the message would
        // then speak of an empty one.
        if (!arquivo.isFile())
            return TFalhaArquivoEst{QStringLiteral("Caminho inválido para o arquivo de ") + NomeQuadroEst(conexao, q.QuaId), {}};
        if (arquivo.size() == 0)
            return TFalhaArquivoEst{QStringLiteral("Arquivo de %1 sem informações para validação.").arg(NomeQuadroEst(conexao, q.QuaId)), {}};
        if (SomenteLeitura(arquivo))
            return TFalhaArquivoEst{QStringLiteral("O arquivo: ") + q.ArquivoDados
                                        + QStringLiteral(" encontra-se com atributo \"Somente Leitura\",\rfavor retirar este atributo!"),
                                    QStringLiteral("Atenção")};
    }
    return std::nullopt;
}

bool ValidaArquivosEst(QWidget *parent)
{
    // ConexaoBase is dereferenced, so a connection must exist even when no check fails.
    const std::optional<TFalhaArquivoEst> falha = VerificaArquivosEst(*ConexaoBase, ListaQuadrosEst);
    if (falha)
        vek::ui::messageBox(falha->Texto, vek::ui::MessageType::Information, vek::ui::Buttons::Ok, falha->Titulo, parent);
    return !falha;
}

void ValidaEEnviaEst(const QString &modoEnvio, QWidget *parent)
{
    ModoProcessamentoEst = 1;
    EnvioEstatistico = true;
    // Cleared before the run, so a true value at the later test can only have been set during this
    // call.
    EnviarArquivosEst = false;
    // Placed before the first return so that failed checks, a refusal to send and an exception all
    // reset the two flags. Since it acts at scope end, EnvioEstatistico is still true while the
    // sending function runs. ModoProcessamentoEst, EmpresaEst and MesAnoEst keep their values.
    const auto repoe = qScopeGuard([] {
        EnviarArquivosEst = false;
        EnvioEstatistico = false;
    });
    if (!ValidaArquivosEst(parent))
        return;
    // The run works with at most the first five characters of the company code, while the queries
    // of needed tables bind the full EmpresaAtual. Both globals must be set before
    // ExecutaValidacaoEst.
    EmpresaEst = EmpresaAtual.left(5);
    MesAnoEst = MesAnoAtual;
    dmProcessaEstatisticos->ExecutaValidacaoEst();
    if (!EnviarArquivosEst)
        return;
    // The comparison is exact, so an empty mode, the default of AbreDadosEstatisticos, goes to the
    // web sending.
    if (modoEnvio == QLatin1String("P"))
        AbreEnviaDados(1);
    else
        AbreEnviaDadosWeb(1);
}

} // namespace est

namespace {

struct TCampoEst {
    int Quadro;
    // Also the index into the constructor's layout and row counter arrays, so it must stay within
    // 0 to 2.
    int Pagina; // 0 "Seguros", 1 "Previdência/VI", 2 "Seguros de Pessoas"
    const char *Rotulo;
    const char *Campo;
    const char *Botao;
    // Shown as the button's tooltip, from which EscolheArquivo reads it back for the file dialog.
    const char *Dica;
};

// The order here is the order of the fields on each page. Every table in QuadrosVerificadosEst
// needs an entry, because Verifica and btnCargaClick use the result of Arquivo without a null
// test.
constexpr TCampoEst CamposEst[] = {
    {270, 0, "Sinistros Retidos - Q270", "edtSinistroRetido", "btnSinistroRetido", "Sinistros Retidos"},
    {271, 0, "Sinistros a Liquidar - Q271", "edtSinistroLiquidar", "btnSinistroLiquidar", "Sinistros a Liquidar"},
    {272, 0, "Prêmios - Q272", "edtPremio", "btnPremio", "Prêmios"},
    {302, 1, "Movimento Mensal de Benefícios - Q302", "edtBen", "BtnBen", "Movimento Mensal de Benefícios"},
    {303, 1, "Benefícios a Regularizar - Q303", "edtBenReg", "BtnBenReg", "Benefícios a Regularizar"},
    {306, 1, "Benefícios Concedidos - Q306", "edtBenCon", "BtnBenCon", "Benefícios Concedidos"},
    {307, 1, "Estatísticas de Contribuições - Q307", "edtEstCont", "BtnEstCont", "Estatísticas de Contribuições"},
    {322, 2, "Sinistros Retidos - Q322", "edtSinistroRetidoGrupo9", "btnSinistroRetidoGrupo9", "Sinistros Retidos"},
    {323, 2, "Sinistros a Liquidar - Q323", "edtSinistroLiquidarGrupo9", "btnSinistroLiquidarGrupo9", "Sinistros a Liquidar"},
    {324, 2, "Prêmios - Q324", "edtPremioGrupo9", "btnPremioGrupo9", "Prêmios"},
};

} // namespace

TfrmDadosEstatisticos::TfrmDadosEstatisticos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDadosEstatisticos"));
    setWindowTitle(QStringLiteral("Dados Estatísticos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // AbreDadosEstatisticos creates the dialog on the stack, so Qt must not delete it when it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose, false);

    PCGDadosEst = new QTabWidget(this);
    PCGDadosEst->setObjectName(QStringLiteral("PCGDadosEst"));
    TSSeguros = new QWidget;
    TSSeguros->setObjectName(QStringLiteral("TSSeguros"));
    TSPrevidencia = new QWidget;
    TSPrevidencia->setObjectName(QStringLiteral("TSPrevidencia"));
    PCGDadosEst->addTab(TSSeguros, QStringLiteral("Seguros"));
    PCGDadosEst->addTab(TSPrevidencia, QStringLiteral("Pessoas"));
    PCGPessoas = new QTabWidget(TSPrevidencia);
    PCGPessoas->setObjectName(QStringLiteral("PCGPessoas"));
    PCGPessoas->setDocumentMode(true); // flat tabs
    auto *previdencia = new QWidget;
    auto *pessoas = new QWidget;
    PCGPessoas->addTab(previdencia, QStringLiteral("Previdência/VI"));
    PCGPessoas->addTab(pessoas, QStringLiteral("Seguros de Pessoas"));
    (new QVBoxLayout(TSPrevidencia))->addWidget(PCGPessoas);

    // The layouts are already installed on their pages, so widgets created without a parent below
    // become children of the page when added, and are destroyed with it.
    QGridLayout *grades[3] = {new QGridLayout(TSSeguros), new QGridLayout(previdencia), new QGridLayout(pessoas)};
    int linhas[3] = {0, 0, 0};
    for (const TCampoEst &c : CamposEst) {
        QGridLayout *g = grades[c.Pagina];
        int &l = linhas[c.Pagina];
        auto *rotulo = new QLabel(QString::fromUtf8(c.Rotulo));
        auto *campo = new QLineEdit;
        campo->setObjectName(QLatin1String(c.Campo));
        auto *botao = new QToolButton;
        botao->setObjectName(QLatin1String(c.Botao));
        botao->setText(QStringLiteral("..."));
        botao->setToolTip(QString::fromUtf8(c.Dica));
        rotulo->setBuddy(campo);
        // Each entry takes two rows: the label across both columns, then the field and its button.
        // On the first page table 270 uses rows 0 and 1, table 271 rows 2 and 3.
        g->addWidget(rotulo, l++, 0, 1, 2);
        g->addWidget(campo, l, 0);
        g->addWidget(botao, l++, 1);
        arquivos_.append({c.Quadro, campo, botao, false});
    }
    for (QGridLayout *g : grades)
        g->setRowStretch(g->rowCount(), 1);
    for (TArquivoEst &a : arquivos_) {
        const int quadro = a.Quadro;
        // The table number is captured by value and looked up at the click, so no handler holds a
        // reference into arquivos_.
        vek::ui::connectGuarded(a.Botao, &QToolButton::clicked, this, [this, quadro] { EscolheArquivo(*Arquivo(quadro)); });
        connect(a.Campo, &QLineEdit::textChanged, this, [this] { CampoAlterado(); });
    }

    btnCarga = new QPushButton(QStringLiteral("Validar"));
    btnCarga->setObjectName(QStringLiteral("btnCarga"));
    btnCarga->setToolTip(QStringLiteral("Validar arquivos"));
    btnSair = new QPushButton(QStringLiteral("Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Sair"));
    vek::ui::connectGuarded(btnCarga, &QPushButton::clicked, this, [this] { btnCargaClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnCarga);
    botoes->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PCGDadosEst);
    layout->addLayout(botoes);
    resize(381, 304);
    // Must come after btnCarga is created, since it enables or disables that button. With all
    // fields empty, the window starts with "Validar" disabled.
    EstadoBotoes();
}

TfrmDadosEstatisticos::~TfrmDadosEstatisticos() = default;

TfrmDadosEstatisticos::TArquivoEst *TfrmDadosEstatisticos::Arquivo(int quadro)
{
    for (TArquivoEst &a : arquivos_)
        if (a.Quadro == quadro)
            return &a;
    return nullptr;
}

QLineEdit *TfrmDadosEstatisticos::CampoArquivo(int quadro) const
{
    for (const TArquivoEst &a : arquivos_)
        if (a.Quadro == quadro)
            return a.Campo;
    return nullptr;
}

void TfrmDadosEstatisticos::showEvent(QShowEvent *e)
{
    // Every show event returns to the first page, whichever was selected before.
    PCGDadosEst->setCurrentWidget(TSSeguros);
    QDialog::showEvent(e);
}

void TfrmDadosEstatisticos::EstadoBotoes()
{
    bool algum = false;
    for (const TArquivoEst &a : arquivos_) {
        const bool preenchido = !a.Campo->text().isEmpty();
        algum = algum || preenchido;
        // An empty field is read-only, so a path first enters through the file dialog and can be
        // edited afterwards. Erasing the whole text locks the field again, through CampoAlterado.
        a.Campo->setReadOnly(!preenchido);
        QPalette p = a.Campo->palette();
        p.setColor(QPalette::Base, preenchido ? QColor(Qt::white) : vek::ui::fromTColor(CorSomenteLeitura));
        a.Campo->setPalette(p);
    }
    btnCarga->setEnabled(algum);
}

void TfrmDadosEstatisticos::EscolheArquivo(TArquivoEst &a)
{
    // The program's file dialog matches the pattern in any case of the letters (EST270.TXT too).
    const QString nome = vek::ui::chooseOpenFile(a.Botao->toolTip(), {}, QStringLiteral("Arquivo Texto (*.txt)"), this);
    if (nome.isEmpty())
        return;
    // A changed text emits textChanged and so also runs CampoAlterado. Picking the same path again
    // emits nothing, and then only the direct call below refreshes the state.
    a.Campo->setText(nome);
    EstadoBotoes();
}

void TfrmDadosEstatisticos::CampoAlterado()
{
    // Runs on every edit, each typed character included. Without a connection the table list is
    // not reloaded, but the buttons are still updated.
    if (ConexaoBase)
        vek::ui::runGuarded([] { est::CarregaQuadrosEst(); }, this);
    EstadoBotoes();
}

void TfrmDadosEstatisticos::Verifica(int quadro)
{
    Arquivo(quadro)->Necessario = est::QuadroNecessitaEnvioEst(*ConexaoBase, quadro, EmpresaAtual, MesAnoAtual);
}

void TfrmDadosEstatisticos::VerificaQuadro303() { Verifica(303); }
void TfrmDadosEstatisticos::VerificaQuadro306() { Verifica(306); }
void TfrmDadosEstatisticos::VerificaQuadro307() { Verifica(307); }
void TfrmDadosEstatisticos::VerificaQuadro322() { Verifica(322); }
void TfrmDadosEstatisticos::VerificaQuadro323() { Verifica(323); }
void TfrmDadosEstatisticos::VerificaQuadro324() { Verifica(324); }

bool TfrmDadosEstatisticos::ValidaArquivosEst()
{
    return est::ValidaArquivosEst(this);
}

void TfrmDadosEstatisticos::btnCargaClick()
{
    // The flags are computed again at each click, from the company and month current at that
    // moment, before the loop below reads them.
    VerificaQuadro303();
    VerificaQuadro306();
    VerificaQuadro307();
    VerificaQuadro322();
    VerificaQuadro323();
    VerificaQuadro324();
    QList<int> faltando;
    for (int quadro : est::QuadrosVerificadosEst)
        if (Arquivo(quadro)->Necessario && Arquivo(quadro)->Campo->text().isEmpty())
            faltando << quadro;
    // The notice does not stop the run: validation goes on with the files that were picked.
    if (!faltando.isEmpty())
        vek::ui::showInformation(est::AvisoQuadrosEst(faltando), this);

    est::CarregaQuadrosEst();
    for (TQuadrosEst &q : ListaQuadrosEst) {
        const QLineEdit *campo = CampoArquivo(q.QuaId);
        // The list is loaded first and then receives the paths, so validation reads what the
        // fields hold now. A table with no field in this window gets an empty path, which the file
        // checks skip.
        q.ArquivoDados = campo ? campo->text() : QString();
    }
    est::ValidaEEnviaEst(ModoEnvio, this);
}

void AbreDadosEstatisticos(const QString &modoEnvio)
{
    // The pointer is set only while the dialog below is running. A call made meanwhile just
    // restores that window, which keeps the ModoEnvio it was opened with.
    if (frmDadosEstatisticos) {
        frmDadosEstatisticos->showNormal();
        frmDadosEstatisticos->raise();
        frmDadosEstatisticos->activateWindow();
        return;
    }
    TfrmDadosEstatisticos janela(JanelaPrincipal());
    janela.ModoEnvio = modoEnvio;
    frmDadosEstatisticos = &janela;
    // Declared after janela, so it is destroyed first: the global pointer is cleared before the
    // dialog ceases to exist, also when an exception leaves execDialog.
    const auto esquece = qScopeGuard([] { frmDadosEstatisticos = nullptr; });
    vek::ui::execDialog(&janela);
}
