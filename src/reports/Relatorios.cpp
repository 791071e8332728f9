#include "reports/Relatorios.h"

#include "assets/RelAtivosTotais.h"
#include "assets/RelBensListas.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/ListaQuadros.h"
#include "frame/RelatBase.h"
#include "operations/RelMapasVigencia.h"
#include "operations/RelSinPremProjetados.h"
#include "platform/report/Output.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadeiaAcionaria.h"
#include "registry/RelApoliceEndosso.h"
#include "registry/RelListasCadastrais.h"
#include "registry/RelCadOuvDPVAT.h"
#include "registry/RelCadOuvidoria.h"
#include "registry/RelCadastro.h"
#include "registry/RelCadeiaAcionaria.h"
#include "registry/RelContatosPessoas.h"
#include "registry/RelDadosBasicos.h"
#include "registry/RelDependencias.h"
#include "registry/RelDiretores.h"
#include "registry/RelRegioes.h"

#include <QCheckBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace relatorios_detail {

// Quadro 10: the layout of the administrators changed in 10/2007.
void ImprimeAdministradores(bool Preview)
{
    if (MesAnoAtual < QDate(2007, 10, 1))
        ImprimeAdministr(Preview);
    else
        ImprimeAdministr2(Preview);
}

// The print procedure of each quadro; some are always previewed.
struct Impressao {
    int quadro;
    void (*imprime)(bool Preview);
    bool sempreVisualiza;
};

const Impressao Impressoes[] = {
    {9, ImprimeRamosOpera, false},
    {10, ImprimeAdministradores, false},
    {11, ImprimeDadosBasicos, false},
    {65, ImprimeDadosBasicos, false},
    {12, TfrmRelatorios::ImprimeCadeiaAcionistas, false},
    {13, TfrmRelatorios::ImprimeCadeiaParticipadas, false},
    {14, ImprimeDependencias, false},
    {211, ImprimeMapasVigencia, false},
    {241, ImprimeMapasVigencia2003, false},
    {309, ImprimeSinistrosPremiosProjetados, false},
    {63, ImprimeCadastro, false},
    {64, ImprimeCadastro, false},
    {260, ImprimeContatosPessoas, false},
    {278, ImprimeRelCadOuvidoria, true},
    {304, ImprimeRelApoliceEndosso, true},
    {305, ImprimeCadOuvDPVAT, false},
    {308, ImprimeRegioes, false},
    {313, ImprimeRepresentacao, false},
    {314, ImprimeRating, false},
    {315, ImprimeContasMoedaEstrangeira, false},
    {320, ImprimeApoliceResponsabilidadeCivil, false},
    {335, ImprimeGruposOpera, true},
    // --- the asset listings by asset type and quadro 21 ---
    {31, ImprimeBensTitulos, false},
    {32, ImprimeBensAcoes, false},
    {60, ImprimeBensImoveis, false},
    {61, ImprimeBensOutras, false},
    {243, ImprimeBensLivresTitulos, false},
    {244, ImprimeBensLivresAcoes, false},
    {245, ImprimeBensLivresImoveis, false},
    {246, ImprimeBensLivresOutras, false},
    {275, ImprimeAtivosTotaisTitulos, false},
    {276, ImprimeAtivosTotaisAcoes, false},
    {277, ImprimeAtivosTotaisOutras, false},
    {62, ImprimeAtivosTotais, false},
    // --- end of the asset listings ---
};

// "22A - Balanço Patrimonial", as the chooser shows the quadro; its id when unknown.
QString NomeQuadro(int quadro)
{
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT quaNum, quaNome FROM Quadros WHERE quaID = :quaID"));
    q.bind(QStringLiteral("quaID"), quadro);
    q.exec();
    if (!q.next())
        return QString::number(quadro);
    const QString nome = q.value(1).toString().trimmed();
    return q.value(0).toString().trimmed() + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
}

// The company has a link of the first level: a holder of its shares
// (pesIDParticipada 0) or a holding of its own (pesIDAcionista 0).
bool TemPrimeiroNivel(const char *coluna)
{
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT * FROM ParticipacoesAcionarias t1  WHERE  ( t1.%1 = 0 ) AND  "
                                                   "(t1.mrfMesAno = :MesAno) AND  ( t1.EntCodigo = :CodEnt ) ")
                                        .arg(QLatin1String(coluna)));
    DefineParametro(q, QStringLiteral("CodEnt"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::DateTime);
    q.exec();
    return q.next();
}

// Quadros 12 and 13: the chain list exists while its report prints.
void ImprimeCadeia(bool acionistas, bool Preview)
{
    if (!TemPrimeiroNivel(acionistas ? "pesIDParticipada" : "pesIDAcionista")) {
        AvisoRelatorio(QStringLiteral("Não foram preenchidas informações sobre o Quadro 1 - Dados Cadastrais - ")
                       + (acionistas ? QStringLiteral("Acionistas.") : QStringLiteral("Participadas.")));
        return;
    }
    TListaCadeia lista;
    TCadeiaEmUso uso(acionistas ? ListaAcionistas : ListaParticipadas, lista);
    if (acionistas) {
        TfrmRelatorios::MontaCadeiaAcionaria(0, -1, 0);
        ImprimeAcionistas(Preview);
    } else {
        TfrmRelatorios::MontaCadeiaAcionaria(-1, 0, 0);
        ImprimeParticipadas(Preview);
    }
}

} // namespace relatorios_detail

TfrmRelatorios::TfrmRelatorios(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmRelatorios"));
    setWindowTitle(QStringLiteral("Relatórios"));
    IsTAMBRIX = true; // survives the closing of the other windows

    fraListaQuadros1 = new TfraListaQuadros(this);
    fraListaQuadros1->setObjectName(QStringLiteral("fraListaQuadros1"));
    fraListaQuadros1->setFixedSize(752, 360);
    BtnTodos = controles::Botao(this, "BtnTodos", QStringLiteral("Marca todos"), QStringLiteral("Marca todas as opções"));
    btnDesmarcaTodos = controles::Botao(this, "btnDesmarcaTodos", QStringLiteral("Desmarca todos"),
                                        QStringLiteral("Desmarca todas as opções"));
    BtnConfigurarImpressora = controles::Botao(this, "BtnConfigurarImpressora", QStringLiteral("&Configurar Impressora..."),
                                               QStringLiteral("Altera configurações da impressora"));
    btnPreview = controles::Botao(this, "btnPreview", QStringLiteral("Visualizar"),
                                  QStringLiteral("Imprime todos os relatórios selecionados"));
    btnImprimir = controles::Botao(this, "btnImprimir", QStringLiteral("&Imprimir"),
                                   QStringLiteral("Imprime todos os relatórios selecionados"), true);
    btnSai = controles::Botao(this, "btnSai", QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addWidget(fraListaQuadros1);
    layout->addLayout(controles::LinhaBotoes({BtnTodos, btnDesmarcaTodos, BtnConfigurarImpressora},
                                             {btnPreview, btnImprimir, btnSai}));
    setFixedSize(760, 415);

    // FormVEKCreate
    fraListaQuadros1->OnLarguraTexto = [this](const QString &t) { return LarguraTexto(t); };
    fraListaQuadros1->OnChkClick = [this](QCheckBox *) { AtualizaBotaoVisualizar(); };
    fraListaQuadros1->Relatorio = true;
    fraListaQuadros1->chkSCaption = QStringLiteral("Opções de Impressão");
    fraListaQuadros1->chkHelpText = QStringLiteral("Relação de todos os quadros disponíveis para impressão de relatórios.");
    btnPreview->setEnabled(false);

    vek::ui::connectGuarded(btnImprimir, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    vek::ui::connectGuarded(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    vek::ui::connectGuarded(BtnConfigurarImpressora, &QPushButton::clicked, this, [this] { BtnConfigurarImpressoraClick(); });
    vek::ui::connectGuarded(BtnTodos, &QPushButton::clicked, this, [this] { fraListaQuadros1->MarcaTodos(true); });
    vek::ui::connectGuarded(btnDesmarcaTodos, &QPushButton::clicked, this, [this] { fraListaQuadros1->MarcaTodos(false); });
    vek::ui::connectGuarded(btnSai, &QPushButton::clicked, this, [this] { reject(); });
}

int TfrmRelatorios::LarguraTexto(const QString &texto) const
{
    return fontMetrics().horizontalAdvance(texto);
}

QStringList TfrmRelatorios::ListaQuadros(const QString &selecionados)
{
    QStringList lista;
    for (const QString &id : selecionados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty())
            lista << id.trimmed();
    return lista;
}

void TfrmRelatorios::AjustaListaQuadros(QStringList &lista)
{
    auto tem = [&lista](const char *id) { return lista.contains(QLatin1String(id)); };
    auto tira = [&lista](const char *id) { return lista.removeAll(QLatin1String(id)) > 0; };
    if (tem("65") && tem("11"))
        tira("11");
    if (tem("63") && tem("64"))
        tira("64");
    if (tem("52") && tem("53") && tem("54")) {
        tira("53");
        tira("54");
    }
    if (tem("125") && tem("137"))
        tira("137");
    const bool estrangeiras = tira("151");
    if (tira("152") || estrangeiras)
        lista << QStringLiteral("134");
}

void TfrmRelatorios::ImprimeRelatorios(const QStringList &lista, bool Preview)
{
    // Printed to a file, every report goes into the one file, in order.
    vek::report::PrintBatch lote;
    QStringList semRelatorio;
    for (const QString &id : lista) {
        const int quadro = id.toInt();
        const auto *imp = std::find_if(std::begin(relatorios_detail::Impressoes), std::end(relatorios_detail::Impressoes),
                                       [quadro](const auto &i) { return i.quadro == quadro; });
        if (imp == std::end(relatorios_detail::Impressoes))
            semRelatorio << relatorios_detail::NomeQuadro(quadro);
        else
            imp->imprime(imp->sempreVisualiza || Preview);
    }
    lote.finish();
    if (!semRelatorio.isEmpty())
        vek::ui::showInformation(QStringLiteral("Não há relatório para o quadro ") + semRelatorio.join(QStringLiteral(", "))
                                 + QLatin1Char('.'));
}

void TfrmRelatorios::ImprimeCadeiaAcionistas(bool Preview)
{
    relatorios_detail::ImprimeCadeia(true, Preview);
}

void TfrmRelatorios::ImprimeCadeiaParticipadas(bool Preview)
{
    relatorios_detail::ImprimeCadeia(false, Preview);
}

void TfrmRelatorios::MontaCadeiaAcionaria(int idParticipada, int idAcionista, int nivel)
{
    const bool acionistas = idAcionista == -1;
    TListaCadeia *lista = acionistas ? ListaAcionistas : ListaParticipadas;
    if (!lista)
        return;
    ++nivel;
    const QString sql =
        acionistas ? QStringLiteral("SELECT t1.*, p.pesAcionistaPulverizada AS Pulverizada, p.pesAcionistaNaoPreenchida AS NaoPreenchida "
                                    "FROM ParticipacoesAcionarias t1\n"
                                    "INNER JOIN Pessoas p ON p.pesID = t1.pesIDAcionista AND p.EntCodigo = t1.EntCodigo "
                                    "AND p.mrfMesAno = t1.mrfMesAno\n"
                                    "WHERE (t1.pesIDParticipada = :IdParticipada ) AND  (t1.mrfMesAno = :MesAno) AND  "
                                    "( t1.EntCodigo = :CodEnt )\n"
                                    "ORDER BY t1.pesIDAcionista, t1.pesIDParticipada, t1.tpoid")
                   : QStringLiteral("SELECT t1.*, p.pesParticipPulverizada AS Pulverizada, p.pesParticipNaoPreenchida AS NaoPreenchida "
                                    "FROM ParticipacoesAcionarias t1\n"
                                    "INNER JOIN Pessoas p ON p.pesID = t1.pesIDParticipada AND p.EntCodigo = t1.EntCodigo "
                                    "AND p.mrfMesAno = t1.mrfMesAno\n"
                                    "WHERE (t1.pesIDAcionista = :IdAcionista ) AND  (t1.mrfMesAno = :MesAno) AND  "
                                    "( t1.EntCodigo = :CodEnt )\n"
                                    "ORDER BY t1.pesIDAcionista, t1.pesIDParticipada, t1.tpoid");
    vek::sql::Query q(*ConexaoBase, sql);
    DefineParametro(q, QStringLiteral("CodEnt"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::DateTime);
    DefineParametro(q, QStringLiteral("IdParticipada"), idParticipada, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("IdAcionista"), idAcionista, vek::FieldType::Integer);
    q.exec();
    bool algum = false;
    while (q.next()) {
        using vek::sql::toDouble;
        using vek::sql::toInt;
        TItemCadeia e;
        e.IdAcionista = qint32(toInt(q.value(QStringLiteral("pesIDAcionista"))));
        e.IdParticipada = qint32(toInt(q.value(QStringLiteral("pesIDParticipada"))));
        e.QtdAcaoON = toDouble(q.value(QStringLiteral("prtQtdAcaoON")));
        e.QtdAcaoPreferencialSDV = toDouble(q.value(QStringLiteral("prtQtdAcaoPreferencialSDV")));
        e.QtdAcaoPreferencialCDV = toDouble(q.value(QStringLiteral("prtQtdAcaoPreferencialCDV")));
        e.Pulverizada = vek::sql::toBool(q.value(QStringLiteral("Pulverizada")));
        e.NaoPreenchida = vek::sql::toBool(q.value(QStringLiteral("NaoPreenchida")));
        e.Nivel = nivel;
        if (acionistas)
            e.AtsID = qint32(toInt(q.value(QStringLiteral("atsid"))));
        // A person walked already, or the company itself, is not walked again.
        const qint32 chave = acionistas ? e.IdAcionista : e.IdParticipada;
        e.Expandido = chave == 0 || std::any_of(lista->cbegin(), lista->cend(), [&](const TItemCadeia &o) {
                          return (acionistas ? o.IdAcionista : o.IdParticipada) == chave;
                      });
        lista->append(e);
        algum = true;
    }
    q.close();
    if (!algum)
        return;
    const qsizetype total = lista->size();
    for (qsizetype i = 0; i < total; ++i) {
        if ((*lista)[i].Expandido)
            continue;
        (*lista)[i].Expandido = true;
        const TItemCadeia e = lista->at(i);
        if (acionistas)
            MontaCadeiaAcionaria(e.IdAcionista, -1, e.Nivel);
        else
            MontaCadeiaAcionaria(-1, e.IdParticipada, e.Nivel);
    }
}

void TfrmRelatorios::AtualizaBotaoVisualizar()
{
    QStringList lista = ListaQuadros(fraListaQuadros1->QuadrosSelecionados());
    if (!lista.isEmpty())
        AjustaListaQuadros(lista);
    bool visualiza = false;
    if (lista.size() == 1)
        visualiza = vek::sql::toBool(ConexaoBase->scalar(QStringLiteral("SELECT quaRelatPreview FROM Quadros Where quaID = :quaID"),
                                                         {{QStringLiteral("quaID"), lista.first().toInt()}}));
    btnPreview->setEnabled(visualiza);
}

void TfrmRelatorios::OkBtnClick()
{
    if (!vek::report::printerReady()) {
        vek::ui::showError(QStringLiteral("Não foi possível realizar a impressão dos relatórios. Por favor verifique se sua "
                                          "impressora está instalada corretamente."));
        return;
    }
    QStringList lista = ListaQuadros(fraListaQuadros1->QuadrosSelecionados());
    if (lista.isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Nenhum quadro foi marcado para impressão."));
        return;
    }
    AjustaListaQuadros(lista);
    ImprimeRelatorios(lista, false);
}

void TfrmRelatorios::btnPreviewClick()
{
    QStringList lista = ListaQuadros(fraListaQuadros1->QuadrosSelecionados());
    AjustaListaQuadros(lista);
    ImprimeRelatorios(lista, true);
}

void TfrmRelatorios::BtnConfigurarImpressoraClick()
{
    // The printer and paper chosen serve every later printing.
    QPrintDialog dialogo(&vek::report::currentPrinter(), this);
    dialogo.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    vek::ui::execDialog(&dialogo);
}

void AbreRelatorios()
{
    TfrmRelatorios *frm = nullptr;
    AbreFormulario(frm);
    QPointer<TfrmRelatorios> janela(frm);
    const auto libera = qScopeGuard([&janela] { delete janela.data(); });
    frm->fraListaQuadros1->CarregaQuadros(QString());
    frm->fraListaQuadros1->MarcaTodos(false); // every opening starts with nothing ticked
    frm->AtualizaBotaoVisualizar();
    vek::ui::execDialog(frm);
}
