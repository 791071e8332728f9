/*
 * Moves whole years of one company's data between the working database and an archive file, and
 * holds the window that starts it. In both directions the rows are first copied by dmGeraArquivo,
 * and are deleted from the source only after the copy succeeded, so a failure leaves the data in
 * at least one file. ApagaMesArquivo does the deletions on either side, with the table list from
 * the working database's catalogue. ConexaoBase is closed and reopened around each compaction,
 * while the shared connection dbExport is opened on whichever file receives the rows.
 */
#include "database/ManutencaoBase.h"

#include "database/Compactacao.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/LogTransmissao.h"
#include "frame/Principal.h"
#include "frame/VerificaBase.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/system/Files.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "submission/GeraArquivo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <exception>
#include <memory>

namespace manutencaobase_detail {

// Tables that a deletion of months leaves alone even when the catalogue marks them monthly or
// quarterly. TabelasDelecao makes one bound parameter of each name, so the list can grow or shrink
// without a change to the SQL.
const char *const ExcluidasDelecao[] = {"AtoSocietarioProcesso", "Fundos",         "Imoveis",
                                        "PlanosCNPJEFBEN",       "Periodo",        "Planos",
                                        "ProcessosKervo",        "RessegEventuais", "PlanosCNPJ",
                                        "Organogramas",          "PlanoIndices",   "Consts"};

// One entry of the deletion list. The flag decides which key ApagaMesArquivo uses: true deletes by
// dtrTrimestre, false by mrfMesAno.
struct TabelaDelecao {
    QString nome;
    bool trimestral;
};

// Monthly and quarterly tables, children first; a table that is both comes twice.
// The catalogue of the working database, read through catalogo.
QList<TabelaDelecao> TabelasDelecao(vek::sql::Connection &catalogo)
{
    // Builds one placeholder for each excluded name. Index 0 gives ":x0" in the SQL text and "x0",
    // without the colon, as the parameter name; both must keep the same number.
    QStringList marcas;
    vek::sql::Params params;
    for (int i = 0; i < int(std::size(ExcluidasDelecao)); ++i) {
        marcas << QStringLiteral(":x%1").arg(i);
        params.append({QStringLiteral("x%1").arg(i), QString::fromLatin1(ExcluidasDelecao[i])});
    }
    const QString fora = marcas.join(QStringLiteral(", "));
    // The single arg puts the same placeholder list into both halves of the union, and each name
    // is bound once for both. ORDER BY 2 refers to tabInsertOrder: descending, a table inserted
    // fifth is emptied before one inserted first, so child rows go before the rows they refer to.
    vek::sql::Query q(catalogo,
                      QStringLiteral("SELECT tabNome, tabInsertOrder, 'M' AS Tipo FROM bib_Tabelas WHERE tabMensal <> 0 "
                                     "AND tabNome NOT IN (%1) "
                                     "UNION ALL SELECT tabNome, tabInsertOrder, 'T' FROM bib_Tabelas WHERE tabTrimestral <> 0 "
                                     "AND tabNome NOT IN (%1) ORDER BY 2 DESC")
                          .arg(fora));
    q.bind(params);
    q.exec();
    QList<TabelaDelecao> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(2).toString() == QLatin1String("T")});
    return r;
}

QString ArquivoPrincipal()
{
    return ConexaoBase->databaseName();
}

// The connection through which the working database's catalogue is read
// while c works: c itself when it is on the working database (a transaction
// of c that wrote more than its page cache holds keeps every other
// connection from reading the file until it ends).
vek::sql::Connection &Catalogo(vek::sql::Connection &c)
{
    // Canonical paths make two spellings of one file, or a link to it, compare equal. They are
    // empty for a missing file, so without the exists tests two missing files would pass for the
    // same one.
    const QFileInfo a(c.databaseName()), b(ArquivoPrincipal());
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath() ? c : *ConexaoBase;
}

// For paths shown in messages; the file functions get the path as it is.
QString Nativo(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

// What to do with a damaged archive: the export that made it kept a backup of
// the database holding the same years.
const QString ConselhoArquivoImportacao = QStringLiteral(
    "A base de dados de trabalho não foi alterada. Use outra cópia desse arquivo: o backup que a exportação desses "
    "anos gravou na pasta da base de dados (VEKaaaammdd_n.fbk, com a data da exportação) também os guarda.");
const QString ConselhoArquivoExportacao = QStringLiteral(
    "A base de dados de trabalho não foi alterada. Mova ou renomeie esse arquivo e exporte de novo: a exportação "
    "criará outro.");

const QString NadaImportado = QStringLiteral("Nada foi importado dele e a base de dados não foi alterada.");

// Refuses, naming it, an archive that could not give back what an import
// would replace: a damaged or unreadable file, a file of another program, or
// one without every table the copy reads. The full check: an index that
// lost entries, or holds another page's, would hide rows from the copy. The
// archive is only read: its own check judges it each time it is chosen,
// never a mark of an earlier refusal (another copy may have taken its place).
void VerificaArquivoAnos(const QString &arquivo)
{
    // The tests go from the general to the particular: damage, then a file that could not be
    // checked, then the two tables that tell an export, then the tables the copy needs. The
    // archive is opened only after the first two, so the later messages can rely on a readable
    // file.
    const vek::sql::DatabaseCheck verificacao = vek::sql::runCheck(arquivo, vek::sql::CheckDepth::Full);
    if (verificacao.damaged)
        throw ArquivoDanificado(arquivo, verificacao.problem, ConselhoArquivoImportacao, vek::sql::FileUse::ReadOnly);
    // Not damaged and yet not sound: the check could not reach a verdict, so the message speaks of
    // reading the file and not of damage.
    if (!verificacao.sound())
        throw EVek(vek::sql::withDetail(QStringLiteral("Não foi possível ler o arquivo %1. %2\nVerifique se ele existe e "
                                                       "pode ser lido, e escolha-o de novo.")
                                            .arg(Nativo(arquivo), NadaImportado),
                                        vek::sql::firstFindings(verificacao.problem)));
    vek::sql::Connection a;
    // Set before the open, because it decides how the file is opened.
    a.setFileUse(vek::sql::FileUse::ReadOnly);
    a.open(arquivo);
    if (!vek::sql::tableExists(a, QStringLiteral("CONSTS")) || !vek::sql::tableExists(a, QStringLiteral("Entidades")))
        throw EVek(QStringLiteral("O arquivo %1 não é um arquivo de dados exportados do VEKKERVO: não tem as tabelas "
                                  "dos dados das empresas. %2\nEscolha o arquivo que a exportação de dados desta tela "
                                  "gerou (código da empresa + \"@DadosExp_\" + data + \".fbk\").")
                       .arg(Nativo(arquivo), NadaImportado));
    // The missing tables are gathered first, so that one message names them all and not just the
    // first.
    QStringList faltam;
    for (const QString &tabela : TabelasAnos(*ConexaoBase))
        if (!vek::sql::tableExists(a, tabela))
            faltam << tabela;
    if (!faltam.isEmpty())
        throw EVek(QStringLiteral("O arquivo %1 não tem a(s) tabela(s) %2, que a importação copia para a base de dados. "
                                  "%3\nEscolha o arquivo que a exportação desses anos gerou.")
                       .arg(Nativo(arquivo), faltam.join(QStringLiteral(", ")), NadaImportado));
}

// The error being handled when it is a failure of a file, null otherwise.
std::exception_ptr FalhaDeArquivo(const vek::Exception &e)
{
    // The cast to a pointer gives null for another type instead of throwing. Call this from inside
    // a catch block: current_exception is null outside one, and the failure would pass for one
    // that has nothing to do with a file.
    return dynamic_cast<const vek::sql::DatabaseFileError *>(&e) ? std::current_exception() : nullptr;
}

// The box for a copy between the database and an archive that failed, both
// files left as they were: the damage of either file when the engine finds
// some, or else what failed. falhaDeArquivo: the failure of a file the copy
// met (TdmGeraArquivo::FalhaDeArquivo), checked where it was met.
QString MensagemCopiaFalhou(const QString &arquivo, const QString &erro, bool importacao,
                            const std::exception_ptr &falhaDeArquivo)
{
    // An import only reads the archive and an export writes into it, so both the advice and the
    // declared use of the file follow the direction.
    const QString &conselho = importacao ? ConselhoArquivoImportacao : ConselhoArquivoExportacao;
    const vek::sql::FileUse uso = importacao ? vek::sql::FileUse::ReadOnly : vek::sql::FileUse::Written;
    if (falhaDeArquivo) {
        // One check for one fault: what that check found is said.
        try {
            // Thrown again only to sort it by type. Damage to the archive gets the advice for this
            // direction; damage to another file keeps the message the error already carries.
            // Anything else falls through to the general text at the end.
            std::rethrow_exception(falhaDeArquivo);
        } catch (const vek::sql::DamagedDatabaseError &e) {
            if (vek::system::sameFile(e.file(), arquivo))
                return MensagemBaseDanificada(arquivo, e.findings(), conselho, uso);
            return e.message();
        } catch (const vek::Exception &) {
            // A read the disk refused, a file that could not be checked: said below.
        }
    } else {
        // Full: a copy whose rows did not match their source points at an
        // index. A damaged file is said so as any damage is: the working
        // database marked, nothing more written into it, its restore offered.
        const vek::sql::DatabaseCheck base = vek::sql::runCheck(ArquivoPrincipal(), vek::sql::CheckDepth::Full);
        // The working database is judged before the archive: when both are damaged, its message is
        // the one shown.
        if (base.damaged)
            return ArquivoDanificado(ArquivoPrincipal(), base.problem).message();
        const vek::sql::DatabaseCheck verificacao = vek::sql::runCheck(arquivo, vek::sql::CheckDepth::Full);
        if (verificacao.damaged)
            return ArquivoDanificado(arquivo, verificacao.problem, conselho, uso).message();
    }
    // The error text is joined on after arg has run, so a percent sign in it cannot be taken for a
    // marker.
    return (importacao ? QStringLiteral("Os dados do arquivo %1 não foram importados: a base de dados ficou como estava "
                                        "antes da importação, e nada foi apagado do arquivo.\nCorrija a causa abaixo e "
                                        "importe de novo.")
                       : QStringLiteral("Os dados não foram exportados para o arquivo %1: o arquivo e a base de dados "
                                        "ficaram como estavam antes da exportação.\nCorrija a causa abaixo e exporte "
                                        "de novo."))
               .arg(Nativo(arquivo))
           + QStringLiteral("\n\n") + erro;
}

// Takes the months just exported back out of the archive (a file the export
// made goes whole). False when that failed too.
bool RetiraDoArquivo(const QString &arquivo, bool criado, const QList<QDate> &meses)
{
    // A file the export made held nothing before it, so there are no older months in it to spare.
    if (criado)
        return QFile::remove(arquivo);
    // The file was there before the export, so only the given months of the current company are
    // taken out, in one transaction: either all of them go or none. The cause of a failure is not
    // passed on; Exporta words its message by the result.
    try {
        vek::sql::Connection a;
        a.open(arquivo);
        vek::sql::Transaction t(a);
        for (const QDate mes : meses)
            ApagaMesArquivo(a, EmpresaAtual, mes);
        t.commit();
        return true;
    } catch (const vek::Exception &) {
        return false;
    }
}

// A reference month the database no longer holds gives way to the company's
// latest month.
void ReferenciaValida()
{
    // Without a main window there is no reference month on display to correct.
    if (!Principal())
        return;
    // Looks for the very pair of company and month now in use; if it still has a row in Entidades,
    // the reference stays as it is.
    const vek::sql::Params params{{QStringLiteral("e"), EmpresaAtual}, {QStringLiteral("m"), MesAnoAtual}};
    if (ConexaoBase->scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :m"), params)
            .toInt()
        > 0)
        return;
    const QDate ultimo = vek::sql::toDate(ConexaoBase->scalar(
        QStringLiteral("SELECT MAX(mrfMesAno) FROM Entidades WHERE entCodigo = :e"), {{QStringLiteral("e"), EmpresaAtual}}));
    Principal()->DefineReferencia(EmpresaAtual, ultimo);
}

} // namespace manutencaobase_detail

QString NomeArquivoAnos(const QString &empresa, QDate hoje)
{
    return empresa + QStringLiteral("@DadosExp_") + hoje.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".fbk");
}

// The counter keeps several backups of one day apart: on 5 March 2024, n = 2 stands for
// "VEK20240305_2.fbk". Only the name is chosen here; the file is written by the compaction.
QString NomeBackupLivre(const QString &pasta, QDate hoje)
{
    const QString dia = hoje.toString(QStringLiteral("yyyyMMdd"));
    return vek::system::firstFreeName(pasta, [&dia](int n) { return QStringLiteral("VEK%1_%2.fbk").arg(dia).arg(n); });
}

// Works on the working database as well as on an archive. Rows for November 2022, December 2022
// and January 2023 give 2022 and 2023, in ascending order.
QList<int> AnosEmpresa(vek::sql::Connection &c, const QString &empresa)
{
    vek::sql::Query q(c, QStringLiteral("SELECT DISTINCT YEAR(mrfMesAno) AS Ano FROM Entidades WHERE entCodigo = :e ORDER BY 1"));
    q.bind(QStringLiteral("e"), empresa);
    q.exec();
    QList<int> anos;
    while (q.next())
        anos << q.value(0).toInt();
    return anos;
}

// Gives the dates just as Entidades holds them, since ApagaMesArquivo compares them for equality
// with mrfMesAno. The list is complete on return, so callers may delete those months while they
// walk through it.
QList<QDate> MesesDoAno(vek::sql::Connection &c, const QString &empresa, int ano)
{
    vek::sql::Query q(c, QStringLiteral("SELECT DISTINCT mrfMesAno FROM Entidades WHERE entCodigo = :e "
                                        "AND YEAR(mrfMesAno) = :ano ORDER BY 1"));
    q.bind(QStringLiteral("e"), empresa);
    q.bind(QStringLiteral("ano"), ano);
    q.exec();
    QList<QDate> meses;
    while (q.next())
        meses << vek::sql::toDate(q.value(0));
    return meses;
}

// Deletes one month of one company from whichever file c is on. It opens no transaction of its
// own: the callers wrap several months in one, so that a failure halfway undoes them all.
// ConexaoBase is needed even when c is on an archive, because the table list comes from the
// working database.
void ApagaMesArquivo(vek::sql::Connection &c, const QString &empresa, QDate mes)
{
    using namespace manutencaobase_detail;
    // Empty when the month yields no quarter; the quarterly entries are then passed over and the
    // monthly ones still run.
    const std::optional<int> trimestre = TrimestreDoMes(mes);
    for (const TabelaDelecao &t : TabelasDelecao(Catalogo(c))) {
        // An archive need not have every table of the catalogue; one it lacks has nothing to
        // delete.
        if (!vek::sql::tableExists(c, t.nome) || (t.trimestral && !trimestre))
            continue;
        const QString nome = vek::sql::identifierLiteral(t.nome);
        const QStringList colunas = vek::sql::columnNames(c, t.nome);
        // Separates company data from rows shared by all companies. A shared month goes only when
        // no row of Entidades has it any more, this company's included, so Entidades must be
        // emptied earlier in the loop for the month to be dropped.
        const bool temEntidade = colunas.contains(QLatin1String("entCodigo"), Qt::CaseInsensitive);
        if (t.trimestral) {
            // Both columns are required: without entCodigo the statement would reach the other
            // companies' rows, and without dtrTrimestre there is no quarter to compare. A table
            // lacking either is left as it is.
            if (temEntidade && colunas.contains(QLatin1String("dtrTrimestre"), Qt::CaseInsensitive))
                c.execute(QStringLiteral("DELETE FROM %1 WHERE dtrTrimestre = :t AND entCodigo = :e").arg(nome),
                          {{QStringLiteral("t"), *trimestre}, {QStringLiteral("e"), empresa}});
        } else if (temEntidade) {
            c.execute(QStringLiteral("DELETE FROM %1 WHERE mrfMesAno = :m AND entCodigo = :e").arg(nome),
                      {{QStringLiteral("m"), mes}, {QStringLiteral("e"), empresa}});
        } else if (vek::sql::tableExists(c, QStringLiteral("Entidades"))) {
            // The list of months is shared by the companies.
            c.execute(QStringLiteral("DELETE FROM %1 WHERE mrfMesAno = :m "
                                     "AND NOT EXISTS (SELECT 1 FROM Entidades WHERE mrfMesAno = :m)")
                          .arg(nome),
                      {{QStringLiteral("m"), mes}});
        }
    }
}

// --- the window ------------------------------------------------------------------------------

TFrmManutencaoBase::TFrmManutencaoBase(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("FrmManutencaoBase"));
    setWindowTitle(QStringLiteral("Manutenção da Base de Dados"));
    Posicao = RegraPosicao::CentroPrincipal;

    // Two pages in a stack: PagPrinc, where the user chooses, and PagDelIns, which Mostra brings
    // up while the work runs.
    bokManutencao = new QStackedWidget(this);
    bokManutencao->setObjectName(QStringLiteral("bokManutencao"));

    PagPrinc = new QWidget(bokManutencao);
    PagPrinc->setObjectName(QStringLiteral("PagPrinc"));
    cboSelecao = new QComboBox(PagPrinc);
    cboSelecao->setObjectName(QStringLiteral("cboSelecao"));
    // The order is a rule: Exportacao takes index 0 for the export, and any other index means
    // import.
    cboSelecao->addItems({QStringLiteral("EXPORTAR DADOS"), QStringLiteral("IMPORTAR DADOS")});
    lblBase = new QLabel(QStringLiteral("Base de Backup do VekKERVO:"), PagPrinc);
    lblBase->setObjectName(QStringLiteral("lblBase"));
    EdtBase = new QLineEdit(PagPrinc);
    EdtBase->setObjectName(QStringLiteral("EdtBase"));
    // The path cannot be typed; it gets in through btnBaseClick, which checks the file first.
    EdtBase->setReadOnly(true);
    EdtBase->setMinimumWidth(260);
    btnBase = controles::Botao(PagPrinc, "btnBase", QStringLiteral("..."), QStringLiteral("Seleciona a base de backup"));
    chkAno = new QListWidget(PagPrinc);
    chkAno->setObjectName(QStringLiteral("chkAno"));
    chkAno->setViewMode(QListView::IconMode);
    chkAno->setFlow(QListView::LeftToRight);
    chkAno->setWrapping(true);
    chkAno->setGridSize(QSize(120, 22));
    btnSelecao = controles::Botao(PagPrinc, "btnSelecao", QStringLiteral("Exportar"), QString(), true);
    btnSair = controles::Botao(PagPrinc, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fecha a tela"));
    auto *linhaBase = new QHBoxLayout;
    linhaBase->addWidget(EdtBase, 1);
    linhaBase->addWidget(btnBase);
    auto *lp = new QVBoxLayout(PagPrinc);
    lp->addWidget(cboSelecao);
    lp->addWidget(lblBase);
    lp->addLayout(linhaBase);
    lp->addWidget(chkAno, 1);
    lp->addLayout(controles::LinhaBotoes({}, {btnSelecao, btnSair}));
    bokManutencao->addWidget(PagPrinc);

    PagDelIns = new QWidget(bokManutencao);
    PagDelIns->setObjectName(QStringLiteral("PagDelIns"));
    LblInfo = new QLabel(PagDelIns);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setAlignment(Qt::AlignCenter);
    AniProcess = new QProgressBar(PagDelIns);
    AniProcess->setObjectName(QStringLiteral("AniProcess"));
    AniProcess->setTextVisible(false);
    // Equal limits make the bar a busy indicator with no percentage, as the length of the work is
    // not known.
    AniProcess->setRange(0, 0);
    auto *ld = new QVBoxLayout(PagDelIns);
    ld->addWidget(LblInfo);
    ld->addWidget(AniProcess);
    bokManutencao->addWidget(PagDelIns);

    auto *l = new QVBoxLayout(this);
    l->addWidget(bokManutencao);
    resize(420, 300);

    // Connected after the items were added, so filling the box does not fire it. The call at the
    // end of the constructor sets up the first state instead.
    connect(cboSelecao, &QComboBox::currentIndexChanged, this,
            [this] { vek::ui::runGuarded([this] { cboSelecaoChange(); }, this); });
    vek::ui::connectGuarded(btnBase, &QPushButton::clicked, this, [this] { btnBaseClick(); });
    vek::ui::connectGuarded(btnSelecao, &QPushButton::clicked, this, [this] { btnSelecaoClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
    cboSelecaoChange();
}

bool TFrmManutencaoBase::Exportacao() const
{
    return cboSelecao->currentIndex() == 0;
}

void TFrmManutencaoBase::FormClose(AcaoFechamento &Acao)
{
    // Mostra processes events in the middle of the work, so a request to close can arrive while
    // files are open and half copied. It is refused until the flag is cleared.
    if (trabalhando_)
        Acao = AcaoFechamento::Nenhuma;
}

void TFrmManutencaoBase::cboSelecaoChange()
{
    const bool exportacao = Exportacao();
    btnSelecao->setText(exportacao ? QStringLiteral("Exportar") : QStringLiteral("Importar"));
    EdtBase->setEnabled(!exportacao);
    btnBase->setEnabled(!exportacao);
    lblBase->setEnabled(!exportacao);
    if (exportacao) {
        // The export lists the years of the working database at once, whereas an import has no
        // years to offer until an archive is chosen.
        MostraAno(true);
    } else {
        chkAno->clear();
        bokManutencao->setCurrentWidget(PagPrinc);
    }
}

// Fills the list from the working database or from the chosen archive. The list is cleared first,
// so an archive that cannot be opened leaves it empty and not with the years of another file.
void TFrmManutencaoBase::MostraAno(bool exportacao)
{
    chkAno->clear();
    QList<int> anos;
    if (exportacao) {
        anos = AnosEmpresa(*ConexaoBase, EmpresaAtual);
    } else if (!EdtBase->text().isEmpty()) {
        vek::sql::Connection dbImport;
        // Listing years must not change the archive, so it is opened for reading.
        dbImport.setFileUse(vek::sql::FileUse::ReadOnly);
        dbImport.open(EdtBase->text());
        anos = AnosEmpresa(dbImport, EmpresaAtual);
        dbImport.close();
    }
    for (int ano : anos) {
        auto *item = new QListWidgetItem(QString::number(ano), chkAno);
        // Without the selectable flag an item can only be ticked, so the tick is the one sign of
        // choice that AnosMarcados reads.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    bokManutencao->setCurrentWidget(PagPrinc);
}

QList<int> TFrmManutencaoBase::AnosMarcados() const
{
    QList<int> r;
    // The item text is the year itself, so it is turned back into a number here and in MarcaAno;
    // any extra text in the item would break both.
    for (int i = 0; i < chkAno->count(); ++i)
        if (chkAno->item(i)->checkState() == Qt::Checked)
            r << chkAno->item(i)->text().toInt();
    return r;
}

void TFrmManutencaoBase::MarcaAno(int ano, bool marcado)
{
    for (int i = 0; i < chkAno->count(); ++i)
        if (chkAno->item(i)->text().toInt() == ano)
            chkAno->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TFrmManutencaoBase::btnBaseClick()
{
    const QString arquivo = vek::ui::chooseOpenFile(QStringLiteral("Base de Backup do VekKERVO"), CaminhoBase,
                                                    QStringLiteral("Backup do VEK (*.fbk);;Todos arquivos (*)"), this);
    // A cancelled dialog keeps the earlier choice of archive.
    if (arquivo.isEmpty())
        return;
    // The check comes before the path is shown. A refused file also clears the earlier choice, and
    // Importa stops on an empty path, so an import cannot run on an archive other than the one the
    // user last picked.
    try {
        manutencaobase_detail::VerificaArquivoAnos(arquivo);
    } catch (...) {
        EdtBase->clear();
        chkAno->clear();
        throw;
    }
    EdtBase->setText(arquivo);
    MostraAno(false);
}

void TFrmManutencaoBase::Mostra(const QString &texto, bool apagando)
{
    bokManutencao->setCurrentWidget(PagDelIns);
    AniProcess->setProperty("animacao", apagando ? QStringLiteral("delete") : QStringLiteral("copy"));
    LblInfo->setText(texto);
    // The copy and the deletion run in the thread that draws the window; without this call the new
    // page and text would not appear until the work ended.
    QCoreApplication::processEvents();
}

void TFrmManutencaoBase::VoltaPrincipal()
{
    bokManutencao->setCurrentWidget(PagPrinc);
}

// Writes through the connection it is given: the export passes ConexaoBase, and the import passes
// the connection that carries the copy, so that there the change belongs to the copy's
// transaction.
void TFrmManutencaoBase::AtualizaVersao(vek::sql::Connection &base)
{
    GravaLogTransmissao(QStringLiteral("GD;DBExport;I"));
    GravaLogTransmissao(QStringLiteral("GD;AtualizacaoConst;I"));
    AtualizaVersaoConsts(base);
}

void TFrmManutencaoBase::btnSelecaoClick()
{
    // Raised before anything else and cleared on both ways out; left set, it would keep the window
    // from ever closing.
    trabalhando_ = true;
    try {
        if (Exportacao())
            Exporta();
        else
            Importa();
    } catch (...) {
        trabalhando_ = false;
        // An exception may have come while the shared connection was open on a file. It is closed
        // here so the file is not held, and then the error goes on to the guarded click handler.
        if (dmGeraArquivo)
            dmGeraArquivo->dbExport->close();
        VoltaPrincipal();
        throw;
    }
    trabalhando_ = false;
}

// The database compacted in place; the file as it was goes to a free backup
// name, kept or deleted. False (the database untouched, the user told) when
// the compaction fails.
bool TFrmManutencaoBase::CompactaComBackup(bool guardaBackup)
{
    using namespace manutencaobase_detail;
    // The other windows must go first, since the connection they work through is about to be
    // closed.
    if (!TFormVEK::FechaOutrosFormularios(this)) {
        VoltaPrincipal();
        return false;
    }
    const QString base = ArquivoPrincipal();
    ConexaoBase->close();
    // The backup goes into the folder of the database itself, under a name not yet taken, so
    // earlier backups of the day survive.
    const QString backup = NomeBackupLivre(QFileInfo(base).absolutePath(), QDate::currentDate());
    const vek::sql::CompactionResult r = CompactaBase(base, backup);
    // The message is shown before the connection is opened again; it must be reopened on this way
    // out too, because the window goes on using it.
    if (!r.ok()) {
        vek::ui::showError(MensagemCompactacaoFalhou(FalhaBackupDados, base, r), this);
        VoltaPrincipal();
        ConexaoBase->open();
        return false;
    }
    // The old file is dropped only after the compaction succeeded; until then it is the way back.
    if (!guardaBackup)
        QFile::remove(backup);
    ConexaoBase->open();
    return true;
}

// The order is the protection here: both files checked, a backup taken, the months copied, the
// archive checked again, and only then the months deleted from the database.
void TFrmManutencaoBase::Exporta()
{
    using namespace manutencaobase_detail;
    // Exported years leave the database and one must stay, so a company with a single year cannot
    // export.
    const QList<int> anos = AnosEmpresa(*ConexaoBase, EmpresaAtual);
    if (anos.size() == 1)
        throw EVekError(QStringLiteral("Não foi possível exportar os seus dados. Você deve possuir mais de um ano na base de dados."));
    const QList<int> marcados = AnosMarcados();
    // With 2022, 2023 and 2024 listed, ticking two passes (2 against 3) and ticking all three is
    // refused. An empty list is refused as well, 0 being equal to 0.
    if (marcados.size() == chkAno->count())
        throw EVekError(QStringLiteral("Não possível exportar os seus dados. Você deve deixar pelo menos um ano desmarcado para a exportação."));

    // Neither file is touched when one is damaged: the months would go from a
    // damaged file, or into one. The full check: through an index that lost
    // entries a copy or a deletion misses rows.
    VerificaBaseIntegra(*ConexaoBase, vek::sql::CheckDepth::Full);
    const QString arquivo = JuntaCaminho(CaminhoBase, NomeArquivoAnos(EmpresaAtual, QDate::currentDate()));
    // The file exists when an export was already made today. The new months would be added to it,
    // so its state matters as much as that of the database.
    if (QFileInfo::exists(arquivo))
        VerificaArquivoBase(arquivo, vek::sql::CheckDepth::Full, ConselhoArquivoExportacao);

    if (!TFormVEK::FechaOutrosFormularios(this))
        return;
    const QString base = ArquivoPrincipal();
    // The program's own connection is closed before exclusive use is asked for, so that what is
    // tested is the use by others.
    ConexaoBase->close();
    if (QString problema; !vek::sql::exclusiveUse(base, &problema)) {
        vek::ui::showWarning(problema.isEmpty() ? QStringLiteral("Banco de dados em uso. Para a realização desta "
                                                                 "operação é necessário que nenhum outro usuário "
                                                                 "esteja conectado na base.")
                                                : problema,
                             this);
        ConexaoBase->open();
        return;
    }
    Mostra(QStringLiteral("Realizando backup da Base..."), false);
    // Here the backup is kept: it is made before any month is deleted and so still holds the years
    // about to leave.
    if (!CompactaComBackup(true))
        return;

    QList<QDate> meses;
    for (int ano : marcados)
        meses += MesesDoAno(*ConexaoBase, EmpresaAtual, ano);
    // Set by Exportardados: whether this run made the archive. Undoing a failed export depends on
    // it, as a new file goes whole and an older one loses only the months added.
    bool criado = false;
    // An empty path means the copy failed and the user has been told; the deletion below must not
    // be reached.
    if (Exportardados(meses, criado).isEmpty())
        return;

    // The archive holds the months now: only then, and only when it checks
    // sound, do they leave the database.
    QString falha;
    const vek::sql::DatabaseCheck gravado = vek::sql::runCheck(arquivo, vek::sql::CheckDepth::Full);
    // Either finding fills falha, and that alone keeps the months in the database: the deletion
    // runs only while it is empty.
    if (gravado.damaged)
        falha = ArquivoDanificado(arquivo, gravado.problem, ConselhoArquivoExportacao).message();
    else if (!gravado.sound())
        falha = vek::sql::withDetail(QStringLiteral("Não foi possível ler de novo o arquivo %1, que a exportação gravou.")
                                         .arg(Nativo(arquivo)),
                                     vek::sql::firstFindings(gravado.problem));
    if (falha.isEmpty()) {
        Mostra(QStringLiteral("Apagando os dados da Base ..."), true);
        try {
            // One transaction for all months: if the third of five fails, the first two come back
            // as well.
            vek::sql::Transaction t(*ConexaoBase);
            for (const QDate mes : meses)
                ApagaMesArquivo(*ConexaoBase, EmpresaAtual, mes);
            t.commit();
        } catch (const vek::Exception &e) {
            falha = e.message();
        }
    }
    // The database still has all the months, so what was added to the archive must come out again,
    // or a later import would write old copies over newer data. When that cannot be done, the
    // message warns against importing the file.
    if (!falha.isEmpty()) {
        // Nothing is written into a damaged archive: one this export made goes whole.
        const bool retirados =
            gravado.damaged ? criado && QFile::remove(arquivo) : RetiraDoArquivo(arquivo, criado, meses);
        vek::ui::showError(
            QStringLiteral("Os anos exportados não foram apagados da base de dados, que ficou como estava antes da "
                           "exportação; ")
                + (retirados ? QStringLiteral("o arquivo %1 também ficou como estava.\nCorrija a causa abaixo e exporte "
                                              "de novo.")
                             : QStringLiteral("o arquivo %1, porém, ficou com uma cópia deles: não o importe, ou os meses "
                                              "da base seriam substituídos por essa cópia.\nCorrija a causa abaixo e "
                                              "exporte de novo."))
                      .arg(Nativo(arquivo))
                + QStringLiteral("\n\n") + falha,
            this);
        VoltaPrincipal();
        return;
    }
    // The month on display may be among those that have just left.
    ReferenciaValida();
    vek::ui::showInformation(QStringLiteral("Exportação de Dados finalizada com sucesso. Caminho da base gerada: ") + arquivo, this);
    MostraAno(true);
    // Compacted again now that the months are gone, this time without keeping the file as it was:
    // the backup from before the export is already there.
    CompactaComBackup(false);
}

// Copies the months into today's archive, making the file first when there is none. Gives back its
// path, or an empty string after showing the error itself, so the caller just stops. The database
// loses no rows here.
QString TFrmManutencaoBase::Exportardados(const QList<QDate> &meses, bool &criado)
{
    using namespace manutencaobase_detail;
    Mostra(QStringLiteral("Verificando dados para exportação..."), false);
    const QString arquivo = JuntaCaminho(CaminhoBase, NomeArquivoAnos(EmpresaAtual, QDate::currentDate()));
    // Stays false until the model has been copied, so a failure before that never leads to the
    // removal of a file that was already there.
    criado = false;
    if (!QFileInfo::exists(arquivo)) {
        GravaLogTransmissao(QStringLiteral("GD;Cópia de arquivo;I;") + arquivo);
        if (const QString falha = CopiaModeloExportacao(arquivo); !falha.isEmpty()) {
            vek::ui::showError(falha, this);
            VoltaPrincipal();
            return {};
        }
        criado = true;
    }
    // Adds the owner's write permission to those the file has; a read-only archive could not take
    // the rows.
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
    AtualizaVersao(*ConexaoBase);

    Mostra(QStringLiteral("Exportando dados..."), false);
    vek::sql::Connection *destino = dmGeraArquivo->dbExport;
    // The connection belongs to the shared data module and may still be open on another file.
    destino->close();
    QString erro;
    std::exception_ptr falhaDeArquivo;
    // A failure arrives in two ways: as the text and the stored exception that GeraBaseAnos leaves
    // behind, or as an exception, for instance from the open. Both end up in the same two
    // variables, so the message below has one path.
    try {
        destino->open(arquivo);
        erro = dmGeraArquivo->GeraBaseAnos(this, meses, ArquivoPrincipal(), SentidoAnos::Exportacao);
        falhaDeArquivo = dmGeraArquivo->FalhaDeArquivo;
    } catch (const vek::Exception &e) {
        erro = e.message();
        falhaDeArquivo = FalhaDeArquivo(e);
    }
    // Closed before the file is removed or checked, as some systems do not delete a file that is
    // open.
    destino->close();
    if (erro.isEmpty())
        return arquivo;
    // An archive that was there before may hold months of an earlier export, so only a new one is
    // removed.
    if (criado)
        QFile::remove(arquivo);
    vek::ui::showError(MensagemCopiaFalhou(arquivo, erro, false, falhaDeArquivo), this);
    VoltaPrincipal();
    return {};
}

void TFrmManutencaoBase::Importa()
{
    using namespace manutencaobase_detail;
    if (EdtBase->text().isEmpty())
        throw EVekError(QStringLiteral("Selecione a base de backup do VekKERVO."));
    const QString arquivo = EdtBase->text();
    const QList<int> marcados = AnosMarcados();
    const bool todos = marcados.size() == chkAno->count();
    // Nothing is written into a damaged database, nor are its months
    // replaced through an index that lost entries: the full check.
    VerificaBaseIntegra(*ConexaoBase, vek::sql::CheckDepth::Full);

    // These are the months the database has in the ticked years, not those in the archive. If it
    // holds January to March 2023 and the archive only February, all three are replaced and
    // February alone comes back. Hence the question before going on.
    QList<QDate> existentes;
    for (int ano : marcados)
        existentes += MesesDoAno(*ConexaoBase, EmpresaAtual, ano);
    if (!existentes.isEmpty()
        && !vek::ui::askYesNo(QStringLiteral("Existem dados referente ao ano selecionado para importação na base atual. "
                                             "Este processo irá sobreescreve-lôs. Deseja prosseguir?"),
                              this))
        return;

    Mostra(QStringLiteral("Importando dados selecionados..."), false);
    // False means the error has been shown and the archive still has its months.
    if (!Importardados(marcados, existentes))
        return;
    ReferenciaValida();

    // The database holds the months now: only then do they leave the archive.
    Mostra(QStringLiteral("Apagando os dados da Base de Importação..."), true);
    QString falha;
    try {
        vek::sql::Connection dbImport;
        // Opened for writing this time, unlike the other uses of the archive in an import, because
        // its months are deleted now.
        dbImport.open(arquivo);
        vek::sql::Transaction t(dbImport);
        for (int ano : marcados)
            for (const QDate mes : MesesDoAno(dbImport, EmpresaAtual, ano))
                ApagaMesArquivo(dbImport, EmpresaAtual, mes);
        t.commit();
    } catch (const vek::Exception &e) {
        // A failure here does not undo the import, which is already in the database; it only turns
        // the final message into a warning that the archive still holds a copy.
        falha = e.message();
    }
    if (falha.isEmpty() && todos) {
        QFile::remove(arquivo);
        chkAno->clear();
        EdtBase->clear();
    } else {
        // Reads the years again from the archive, so those moved out disappear from the list. If
        // the file cannot be read the list is emptied, and the message below is still shown.
        try {
            MostraAno(false);
        } catch (const vek::Exception &) {
            chkAno->clear();
        }
    }
    if (falha.isEmpty())
        vek::ui::showInformation(QStringLiteral("Importação de Dados finalizada com sucesso."), this);
    else
        vek::ui::showWarning(QStringLiteral("Os dados foram importados para a base de dados, mas não foi possível "
                                            "apagá-los do arquivo %1, que ainda os guarda. Não importe esses anos desse "
                                            "arquivo de novo: os meses da base seriam substituídos por essa cópia.")
                                     .arg(Nativo(arquivo))
                                 + QStringLiteral("\n\n") + falha,
                             this);
    VoltaPrincipal();
    // The replaced months left free room in the database, so it is compacted; the file as it was
    // is not kept.
    CompactaComBackup(false);
}

// Copies the given years from the archive into the working database and replaces the months in
// substituidos. True when the copy is complete; on false the error has already been shown.
bool TFrmManutencaoBase::Importardados(const QList<int> &anos, const QList<QDate> &substituidos)
{
    using namespace manutencaobase_detail;
    Mostra(QStringLiteral("Verificando dados para importação..."), false);
    const QString arquivo = EdtBase->text();
    // Nothing is replaced by what a file could not give back (it may have
    // changed since it was chosen).
    VerificaArquivoAnos(arquivo);
    vek::sql::Connection *destino = dmGeraArquivo->dbExport;
    destino->close();
    QString erro;
    std::exception_ptr falhaDeArquivo;
    try {
        // The months are collected in a block of their own, so this connection to the archive is
        // gone before the copy starts.
        QList<QDate> meses;
        {
            vek::sql::Connection dbImport;
            dbImport.setFileUse(vek::sql::FileUse::ReadOnly);
            dbImport.open(arquivo);
            for (int ano : anos)
                meses += MesesDoAno(dbImport, EmpresaAtual, ano);
        }
        Mostra(QStringLiteral("Importando dados..."), false);
        // The connection that the export opens on the archive is opened here on the working
        // database, the receiving side of an import.
        destino->open(ArquivoPrincipal());
        // The months replaced go in the copy's transaction: a copy that fails leaves them where they were.
        erro = dmGeraArquivo->GeraBaseAnos(this, meses, arquivo, SentidoAnos::Importacao, [this, destino, &substituidos] {
            AtualizaVersao(*destino);
            // Since destino is on the working database, Catalogo reads the table list through
            // destino itself. ConexaoBase could be kept from reading the file while this
            // transaction is open.
            for (const QDate mes : substituidos)
                ApagaMesArquivo(*destino, EmpresaAtual, mes);
        });
        falhaDeArquivo = dmGeraArquivo->FalhaDeArquivo;
    } catch (const vek::Exception &e) {
        erro = e.message();
        falhaDeArquivo = FalhaDeArquivo(e);
    }
    // Closed before the message is built, because that may run a full check on the working
    // database.
    destino->close();
    if (erro.isEmpty())
        return true;
    vek::ui::showError(MensagemCopiaFalhou(arquivo, erro, true, falhaDeArquivo), this);
    VoltaPrincipal();
    return false;
}

void AbreManutencaoBase()
{
    // The main window is the parent, but the pointer owns the form and deletes it when the dialog
    // ends; Qt then takes it off the parent's list, so it is not deleted twice.
    auto frm = std::make_unique<TFrmManutencaoBase>(JanelaPrincipal());
    vek::ui::execDialog(frm.get());
}
