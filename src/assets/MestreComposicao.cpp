/*
 * Runs a fund-composition window whose pages are either lists of lines (futures, options, assets)
 * or a grid of result values, each under a box that picks the fund. The constructor only builds
 * the pages; Loaded opens the fund queries and lists through CarregaFundos. The per-page vectors
 * run parallel to the page table, with null where a page lacks the component, and mostrado_ holds
 * the item last shown. Choosing an item goes through outPaginasClick, which checks the quadro,
 * lets SaiPagina save and reload every page and only then shows the new one. List commands go
 * through handlers that read the list again afterwards.
 */
#include "assets/MestreComposicao.h"

#include "assets/FuturosDet.h"
#include "assets/LinhasBens.h"
#include "assets/OpcoesDet.h"
#include "assets/TitulosDet.h"
#include "frame/Caderno.h"
#include "frame/ConfigValidacao.h"
#include "frame/Esboco.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "plans/CadFundos.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace mestrecomposicao_detail {

const QString PaginaVigencia = QStringLiteral("Vigência");

bool Lista(TConteudoComposicao c) {
  return c == TConteudoComposicao::Futuros ||
         c == TConteudoComposicao::Opcoes || c == TConteudoComposicao::Ativos;
}

std::vector<TEntradaEsboco>
Entradas(std::span<const TPaginaComposicao> paginas) {
  // Headings are level 1 and everything else level 2. Each row of the table gives an entry, so
  // outline item n is row n - 1 throughout the window.
  std::vector<TEntradaEsboco> r;
  for (const TPaginaComposicao &p : paginas)
    r.push_back({QString::fromUtf8(p.Item),
                 p.Conteudo == TConteudoComposicao::Titulo ? 1 : 2});
  return r;
}

} // namespace mestrecomposicao_detail

TFrmMestreComposicao::TFrmMestreComposicao(const TComposicao &composicao,
                                           QWidget *owner)
    : TFormVEKMDI(owner),
      TMestreDerivativos(QString::fromLatin1(composicao.Classe)),
      composicao_(composicao) {
  using namespace mestrecomposicao_detail;
  setObjectName(QString::fromLatin1(composicao.Classe).mid(1));
  setWindowTitle(QString::fromUtf8(composicao.Legenda));
  ValidaQuadros = QString::fromLatin1(composicao.ValidaQuadros);
  QuadroBase = composicao.QuadroBase;
  Posicao = RegraPosicao::CentroPrincipal;

  TEsboco esboco =
      MontaEsboco(this, Entradas(composicao.Paginas), {230, 24, true});
  outPaginas = esboco.outPaginas;
  pnlNomePagina = esboco.pnlNomePagina;
  bokDados = esboco.bokDados;
  itens_ = esboco.Itens;
  pnlNomePagina->setStyleSheet(QStringLiteral(
      "QLabel { background: navy; color: yellow; font-family: Arial; }"));

  // Every vector has a slot for each page. Headings fill none, list pages fill dados_ and frames_,
  // result pages grades_ and desfazer_, and both of these kinds fill the three fund vectors. The
  // later loops tell the kinds apart by testing for null.
  const size_t n = composicao.Paginas.size();
  dados_.assign(n, nullptr);
  fundos_.assign(n, nullptr);
  caixas_.assign(n, nullptr);
  botoes_.assign(n, nullptr);
  frames_.assign(n, nullptr);
  grades_.assign(n, nullptr);
  desfazer_.assign(n, nullptr);
  cnpjLista_.assign(n, QVariant());
  for (size_t i = 0; i < n; ++i) {
    const TPaginaComposicao &p = composicao.Paginas[i];
    if (p.Conteudo == TConteudoComposicao::Titulo)
      continue;
    QWidget *pagina = bokDados->CriaPagina(QString::fromUtf8(p.Pagina));
    if (p.Conteudo == TConteudoComposicao::Resultados)
      MontaPaginaResultados(int(i), pagina);
    else
      MontaPaginaLista(int(i), pagina);
  }
  if (auto *aviso =
          bokDados
              ->PaginaAviso(
                  PaginaVigencia,
                  QStringLiteral(
                      "Este quadro se encontra fora do período de vigência"))
              ->findChild<QLabel *>()) {
    aviso->setWordWrap(true);
    aviso->setStyleSheet(QStringLiteral(
        "QLabel { color: #800000; font-family: Arial; font-size: 20pt; }"));
  }

  FechaEsboco(this, esboco,
              QStringLiteral("Valida os quadros deste formulário"),
              QStringLiteral("Fecha tela"), composicao.Tamanho,
              {[this] { outPaginasClick(); }, [this] { btnValidarClick(); },
               [this] { Fecha(); }});
  btnValidar = esboco.btnValidar;
  btnSair = esboco.btnSair;
  {
    // The heading is chosen at first: showing the window passes to the first
    // quadro.
    const QSignalBlocker bloqueio(outPaginas);
    // Blocking the signals keeps the choice handler from running before Loaded has opened any
    // query. At least one page is required for front().
    outPaginas->setCurrentItem(itens_.front());
  }
}

TFrmMestreComposicao::~TFrmMestreComposicao() = default;

// Builds the fund row used by list and result pages alike and records its query, box and button
// under the page's index. The query gets no text here: ReabreFundo sets it, since it depends on
// the month.
QWidget *TFrmMestreComposicao::LinhaFundo(int pagina, QWidget *p) {
  const TPaginaComposicao &d = Pagina(pagina);
  auto *consulta = new vek::data::DataSet(this);
  consulta->setObjectName(QLatin1String(d.ConsultaFundo));
  consulta->setConnection(ConexaoBase);
  consulta->setReadOnly(true);
  fundos_[size_t(pagina)] = consulta;
  auto *fonte = new vek::data::DataSource(consulta, this);
  auto *caixa = new vek::data::DBLookupComboBox(p);
  caixa->setObjectName(QLatin1String(d.CaixaFundo));
  // These are starting fields; ReabreFundo names them again whenever it changes the query's text.
  caixa->setList(fonte, QStringLiteral("funCGC"), QStringLiteral("funCGC"));
  caixa->setMinimumWidth(160);
  caixas_[size_t(pagina)] = caixa;
  auto *botao = new QToolButton(p);
  botao->setObjectName(QLatin1String(d.BotaoFundo));
  botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  botao->setToolTip(QStringLiteral("Incluir Fundo de Investimento"));
  botoes_[size_t(pagina)] = botao;
  vek::ui::connectGuarded(caixa, &vek::data::DBLookupComboBox::keyValueChanged,
                          this, [this, pagina] { EscolheFundo(pagina); });
  vek::ui::connectGuarded(botao, &QToolButton::clicked, this,
                          [this, pagina] { IncluiFundo(pagina); });

  auto *linha = new QWidget(p);
  auto *lay = new QHBoxLayout(linha);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->addWidget(new QLabel(QStringLiteral("CNPJ do Fundo :"), linha));
  lay->addWidget(caixa);
  lay->addWidget(botao);
  lay->addStretch(1);
  return linha;
}

void TFrmMestreComposicao::MontaPaginaLista(int pagina, QWidget *p) {
  const TPaginaComposicao &d = Pagina(pagina);
  auto *lay = new QVBoxLayout(p);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(LinhaFundo(pagina, p));

  auto *lista = new vek::data::DataSet(this);
  lista->setObjectName(QLatin1String(d.Dados));
  lista->setConnection(ConexaoBase);
  // The text depends on the content alone. Which lines appear is settled by the code and the fund
  // that CarregaLista binds, so pages with equal content share the same SQL.
  lista->setSql(SqlListaComposicao(d.Conteudo));
  lista->setUpdateTable(QStringLiteral("BensVinculados"));
  lista->setKeyFields(QStringLiteral("entCodigo;mrfMesAno;bmvID"));
  if (d.Conteudo == TConteudoComposicao::Ativos)
    lista->afterOpen = [](vek::data::DataSet &ds) {
      for (const char *campo :
           {"bmvValorAvaliacao", "bmvValorUnitario", "bmvValorCobertura"})
        ds.fieldByName(QLatin1String(campo))
            .setDisplayFormat(QStringLiteral(",#0.00"));
    };
  else if (d.Conteudo == TConteudoComposicao::Futuros)
    lista->afterOpen = [](vek::data::DataSet &ds) {
      ds.fieldByName(QStringLiteral("bmvPrincipal"))
          .setDisplayFormat(QStringLiteral(",#0.00"));
    };
  dados_[size_t(pagina)] = lista;

  auto *frame = new TFrameFiltroCadastro(p);
  frame->setObjectName(QLatin1String(d.Lista));
  frame->dtsCadastro->setDataSet(lista);
  QList<TKERVODBColumn> colunas;
  for (const TColunaMestre &c : d.Colunas)
    if (c.Campo)
      colunas.append({QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo),
                      true, stNone, c.Largura});
  frame->grdCadastro->SetColumns(colunas);
  frame->QuadrosValidar = QString::number(d.QuaID);
  // The plain form deletes from BensVinculados, the same table the list updates.
  frame->SQLExclusao = SqlExclusaoLinhaBens();
  frame->ClasseDetalhe = ClasseDetalhePagina(pagina);
  // The frame's own handlers are not left to run alone: each command passes through this window,
  // which remembers the line, checks the fund or reloads the list around them.
  frame->OnInsereClick = [this, pagina] { Insere(pagina); };
  frame->OnEditaClick = [this, pagina] { Edita(pagina); };
  frame->OnDeletaClick = [this, pagina] { Exclui(pagina); };
  frames_[size_t(pagina)] = frame;
  lay->addWidget(frame, 1);
}

void TFrmMestreComposicao::MontaPaginaResultados(int pagina, QWidget *p) {
  const TPaginaComposicao &d = Pagina(pagina);
  auto *lay = new QVBoxLayout(p);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(LinhaFundo(pagina, p));
  QWidget *cabecalho = CabecalhoColunas(
      p, {QStringLiteral("Nome da conta"), QStringLiteral("Valor")});
  cabecalho->setObjectName(QLatin1String(d.Dados));
  lay->addWidget(cabecalho);
  auto *grade = new TKERVODBCtrlGridVEKTipo1(p);
  grade->setObjectName(QLatin1String(d.Lista));
  ConfiguraGradeCatalogo(*this, grade, GradeResultadosComposicao());
  grades_[size_t(pagina)] = grade;
  lay->addWidget(grade, 1);

  auto *desfazer = new QPushButton(QStringLiteral("&Desfazer"), p);
  desfazer->setObjectName(QLatin1String(d.Desfazer));
  desfazer->setToolTip(QStringLiteral("Volta a última ação executada"));
  // Nothing has been typed yet. The grid's OnChange below turns the button on, and both the undo
  // itself and SaiPagina turn it off.
  desfazer->setEnabled(false);
  desfazer_[size_t(pagina)] = desfazer;
  auto *apaga = new QPushButton(QStringLiteral("Apagar"), p);
  apaga->setObjectName(QLatin1String(d.Apagar));
  apaga->setToolTip(QStringLiteral("Limpar todos os campos digitados"));
  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(desfazer);
  botoes->addWidget(apaga);
  lay->addLayout(botoes);

  grade->OnChange = [desfazer](QObject *) { desfazer->setEnabled(true); };
  vek::ui::connectGuarded(desfazer, &QPushButton::clicked, this,
                          [this, pagina, desfazer] {
                            // Undoing means reading the stored values again. The button goes off
                            // after the load, so that a change reported while loading does not
                            // leave it on.
                            CarregaValores(pagina);
                            desfazer->setEnabled(false);
                          });
  vek::ui::connectGuarded(apaga, &QPushButton::clicked, this,
                          [this, pagina] { LimpaValores(pagina); });
  // Esc undoes what was typed since the last load.
  auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), p, nullptr, nullptr,
                            Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, desfazer, [desfazer] {
    if (desfazer->isEnabled())
      desfazer->click();
  });
}

// The content picks the factory and the page's Detalhe names the class within it. Result pages and
// headings get an empty class.
TClasseDetalhe TFrmMestreComposicao::ClasseDetalhePagina(int pagina) const {
  const TPaginaComposicao &d = Pagina(pagina);
  switch (d.Conteudo) {
  case TConteudoComposicao::Futuros:
    return ClasseFuturosDet(d.Detalhe);
  case TConteudoComposicao::Opcoes:
    return ClasseOpcoesDet(d.Detalhe);
  case TConteudoComposicao::Ativos:
    return ClasseTitulosDet(d.Detalhe);
  default:
    return {};
  }
}

void TFrmMestreComposicao::Loaded() {
  TFormVEKMDI::Loaded();
  // Index 0 is the first page that is not a heading, as headings create no notebook page.
  bokDados->setCurrentIndex(0);
  CarregaFundos();
}

// Finds the page that owns a component by comparing the name, without regard to case, with the six
// names of each row. Returns the 0 based index of the first match, or -1.
int TFrmMestreComposicao::PaginaDe(const QString &componente) const {
  for (size_t i = 0; i < composicao_.Paginas.size(); ++i) {
    const TPaginaComposicao &p = composicao_.Paginas[i];
    // Names a page does not use must be empty strings rather than null, because the first
    // character is read; an empty one is skipped so that it never matches.
    for (const char *nome : {p.CaixaFundo, p.ConsultaFundo, p.BotaoFundo,
                             p.Lista, p.Dados, p.Pagina})
      if (*nome &&
          componente.compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0)
        return int(i);
  }
  return -1;
}

// --- funds
// ---------------------------------------------------------------------------------

bool TFrmMestreComposicao::ModoAntigo() const {
  // Both conditions are needed: the composition must allow the old mode and the current month must
  // fall under it. The answer can therefore change with the reference, so it is asked again at
  // each load.
  return composicao_.ModoAntigo && ModoAntigoFundos(MesAnoAtual);
}

// Reads the fund from the current row of the query, not from the box, in the field that the mode
// dictates. A null value becomes an empty string, which callers treat as no fund.
QString TFrmMestreComposicao::FundoAtual(int pagina) const {
  const QVariant v = ValorAtualLista(
      fundos_[size_t(pagina)],
      CampoFundoComposicao(ModoAntigo()).toLatin1().constData());
  return vek::sql::isNull(v) ? QString() : v.toString();
}

// Asks the box rather than the query: the query can stand on a row while the box shows nothing.
// Insertion and saving depend on this answer.
bool TFrmMestreComposicao::MostraFundo(int pagina) const {
  const vek::data::DBLookupComboBox *c = caixas_[size_t(pagina)];
  return c && c->currentIndex() >= 0 && !vek::sql::isNull(c->keyValue()) &&
         !c->keyValue().toString().isEmpty();
}

void TFrmMestreComposicao::ReabreFundo(int pagina) {
  // The box keeps the fund it shows while the query still lists it.
  const bool antigo = ModoAntigo();
  const QString campo = CampoFundoComposicao(antigo);
  vek::data::DataSet &q = *fundos_[size_t(pagina)];
  vek::data::DBLookupComboBox *caixa = caixas_[size_t(pagina)];
  // The chosen fund is read before the query closes, because the box draws its list from that
  // query. PosicionaLista uses it below to return to the same row.
  const QVariant escolhido = caixa->keyValue();
  q.close();
  const QString sql = SqlFundosComposicao(antigo);
  // The text changes only when the mode does, or on the first call. The box's key field must
  // change with it, as the two queries may name the fund differently.
  if (q.sql() != sql) {
    q.setSql(sql);
    caixa->setList(caixa->listSource(), campo, campo);
  }
  // The two queries take different parameters: the old one is also bound to the month, the other
  // only to the company.
  if (antigo) {
    DefineParametro(q, QStringLiteral("EntCodigo"), EmpresaAtual,
                    vek::FieldType::String);
    DefineParametro(q, QStringLiteral("MrfMesAno"), MesAnoAtual,
                    vek::FieldType::Date);
  } else {
    DefineParametro(q, QStringLiteral("entCodigo"), EmpresaAtual,
                    vek::FieldType::String);
  }
  q.open();
  PosicionaLista(q, campo, escolhido);
}

void TFrmMestreComposicao::CarregaFundos() {
  const bool antigo = ModoAntigo();
  // Funds cannot be added from here in the old mode.
  for (QToolButton *b : botoes_)
    if (b)
      b->setEnabled(!antigo);
  // All fund queries are reopened before any list is read, because CarregaLista takes its fund
  // from the query's current row.
  for (size_t i = 0; i < fundos_.size(); ++i)
    if (fundos_[i])
      ReabreFundo(int(i));
  for (size_t i = 0; i < frames_.size(); ++i)
    if (frames_[i]) {
      CarregaLista(int(i));
      const QString fundo = FundoAtual(int(i));
      // The box is set to the fund the list was read for. An empty fund becomes a null key, so
      // that MostraFundo answers false.
      caixas_[i]->setKeyValue(fundo.isEmpty() ? QVariant() : QVariant(fundo));
    }
}

void TFrmMestreComposicao::CarregaLista(int pagina) {
  vek::data::DataSet &d = *dados_[size_t(pagina)];
  d.close();
  DefineParametro(d, QStringLiteral("entCodigo"), EmpresaAtual,
                  vek::FieldType::String);
  DefineParametro(d, QStringLiteral("mrfMesAno"), MesAnoAtual,
                  vek::FieldType::Date);
  DefineParametro(d, QStringLiteral("Operacao"),
                  QString::fromLatin1(Pagina(pagina).Operacao),
                  vek::FieldType::String);
  // Without funds the list keeps the fund it had (none at first: no lines).
  vek::data::DataSet *fundos = fundos_[size_t(pagina)];
  // While the query has rows, the remembered fund is renewed. Once it comes back empty, the last
  // value is kept: after a load with fund A, an empty query still binds A.
  if (fundos->isActive() && !fundos->isEmpty())
    cnpjLista_[size_t(pagina)] = FundoAtual(pagina);
  DefineParametro(d, QStringLiteral("CNPJ"), cnpjLista_[size_t(pagina)],
                  vek::FieldType::String);
  d.open();
}

// Finds the page by the routine name its row carries, ignoring case. A match without a fund gives
// an empty string, while an unknown routine gives a null variant.
QVariant TFrmMestreComposicao::CNPJFundo(const QString &rotina) const {
  for (size_t i = 0; i < composicao_.Paginas.size(); ++i)
    if (rotina.compare(QLatin1String(composicao_.Paginas[i].RotinaCNPJ),
                       Qt::CaseInsensitive) == 0)
      return FundoAtual(int(i));
  return {};
}

void TFrmMestreComposicao::DefineUltimoBmvID(int bmvID) { UltimoBmvID = bmvID; }

int TFrmMestreComposicao::ProximoBmvID(const QString &empresa, QDate mes) {
  // The last argument asks for the numbering of shares, so an empty month starts at 0 instead of
  // 1. Otherwise the greatest number plus 1 is taken: after 7 comes 8.
  return ProximoBmvIDLinha(*ConexaoBase, empresa, mes, true);
}

// On a result page the choice saves the grid and loads it for the new fund. On a list page the
// funds and lists of all pages are read again.
void TFrmMestreComposicao::EscolheFundo(int pagina) {
  if (Pagina(pagina).Conteudo == TConteudoComposicao::Resultados) {
    if (MostraFundo(pagina))
      IniciaZero(pagina);
    return;
  }
  CarregaFundos();
}

void TFrmMestreComposicao::IncluiFundo(int pagina) {
  QString empresa, cnpj;
  // A register that answers true without a fund changes nothing here.
  if (!IncluiNovoFundo(empresa, cnpj) || cnpj.isEmpty())
    return;
  vek::data::DataSet &q = *fundos_[size_t(pagina)];
  // The query must be read again before the search, since the new fund was not among its rows.
  ReabreFundo(pagina);
  q.locate(QStringLiteral("entCodigo;funCGC"), QVariantList{empresa, cnpj});
  // The box shows the new fund and the page is read for it.
  caixas_[size_t(pagina)]->setKeyValue(FundoAtual(pagina));
  EscolheFundo(pagina);
}

// --- results
// -------------------------------------------------------------------------------

void TFrmMestreComposicao::CarregaValores(int pagina) {
  // Reopening the query keeps the box's choice, and the fund is then read from the row it stands
  // on; this is how a choice in the box reaches the grid's parameters. Anything typed and not
  // saved is replaced by the load.
  ReabreFundo(pagina);
  const QString fundo = FundoAtual(pagina);
  caixas_[size_t(pagina)]->setKeyValue(fundo.isEmpty() ? QVariant()
                                                       : QVariant(fundo));
  TKERVODBCtrlGridVEKTipo1 *g = grades_[size_t(pagina)];
  g->AddParam(QStringLiteral("entCodigo"), EmpresaAtual,
              vek::FieldType::String);
  g->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
  g->AddParam(QStringLiteral("FUNCGC"), fundo, vek::FieldType::String);
  g->AddParam(QStringLiteral("ENTCODIGOFUN"), EmpresaAtual,
              vek::FieldType::String);
  g->AddParam(QStringLiteral("quaID"), Pagina(pagina).QuaID,
              vek::FieldType::Integer);
  g->AddParam(QStringLiteral("tpCodigo"), Pagina(pagina).TipoValores,
              vek::FieldType::Integer);
  g->Load();
  // Legend widths are measured after the load, which brings the rows they belong to.
  AlargaParaLegenda(this, bokDados, g, g->LarguraLegendas());
  if (TServicosPrincipal *principal = Principal())
    principal->DecoraCampos(g, this);
}

void TFrmMestreComposicao::GravaValores(int pagina) {
  TKERVODBCtrlGridVEKTipo1 *g = grades_[size_t(pagina)];
  // An untouched grid is not written, so moving between pages does not store values nobody
  // changed.
  if (g->HasChanged())
    g->Save();
}

void TFrmMestreComposicao::LimpaValores(int pagina) {
  // Only the grid is emptied here. Nothing is stored until GravaValores runs, and until then
  // "Desfazer" can bring the values back.
  grades_[size_t(pagina)]->ClearAll();
}

// Prepares a result page for the fund in its box: saves what was typed, loads the fund's values,
// completes the missing ones and loads again if any were added.
void TFrmMestreComposicao::IniciaZero(int pagina) {
  TKERVODBCtrlGridVEKTipo1 *g = grades_[size_t(pagina)];
  const bool fundo = MostraFundo(pagina);
  g->SetEnableCtrls(fundo);
  if (!fundo)
    return; // without a fund nothing is completed
  // Saving has to come first. The grid's parameters still name the fund of the last load, and
  // CarregaValores would both replace them and drop what was typed.
  GravaValores(pagina);
  CarregaValores(pagina);
  const TPaginaComposicao &p = Pagina(pagina);
  // The second load is needed only when something was created; a result of 0 means the grid
  // already shows everything.
  if (IniciaZeroResultados(*ConexaoBase, EmpresaAtual, MesAnoAtual, p.QuaID,
                           p.TipoValores,
                           caixas_[size_t(pagina)]->keyValue().toString()) > 0)
    CarregaValores(pagina);
}

// --- pages
// ---------------------------------------------------------------------------------

int TFrmMestreComposicao::ItemSelecionado() const {
  const QTreeWidgetItem *it = outPaginas->currentItem();
  return it ? it->data(0, Qt::UserRole).toInt() : 0;
}

void TFrmMestreComposicao::SelecionaItem(int item) {
  {
    // Blocked so that the handler runs once, by the direct call below, even if the item was
    // already selected.
    const QSignalBlocker bloqueio(outPaginas);
    outPaginas->setCurrentItem(itens_.at(size_t(item - 1)));
  }
  outPaginasClick();
}

// An item must be selected, because its number indexes the table. For a heading, the whole
// navigation runs for the item below before this returns, and redirecionado tells the caller that
// the page has already been handled.
bool TFrmMestreComposicao::PaginaVigente(bool &redirecionado) {
  redirecionado = false;
  int item = ItemSelecionado();
  if (Pagina(item - 1).Conteudo == TConteudoComposicao::Titulo &&
      item < int(itens_.size())) {
    SelecionaItem(item + 1); // runs the navigation for the item below
    redirecionado = true;
    // The validity check below must look at the item now selected, not at the heading.
    item = ItemSelecionado();
  }
  if (!QuadrosValidos.contains(QString::number(Pagina(item - 1).QuaID))) {
    bokDados->Mostra(mestrecomposicao_detail::PaginaVigencia);
    btnValidar->setEnabled(false);
    return false;
  }
  btnValidar->setEnabled(true);
  return true;
}

void TFrmMestreComposicao::outPaginasClick() {
  const int item = ItemSelecionado();
  if (item == 0)
    return;
  const bool resultados =
      Pagina(item - 1).Conteudo == TConteudoComposicao::Resultados;
  // ZeroAposVigencia decides when a result page is completed: off, here, before the quadro is
  // checked; on, only once the quadro has proved valid.
  if (resultados && !composicao_.ZeroAposVigencia)
    IniciaZero(item - 1);
  // Stops the nested call that SelecionaItem makes while a failed change is being taken back;
  // without it SaiPagina would run, and could fail, again.
  if (trocando_)
    return;
  bool redirecionado = false;
  if (PaginaVigente(redirecionado)) {
    if (resultados && composicao_.ZeroAposVigencia)
      IniciaZero(item - 1);
    // The nested call for the item below has already shown its page and written the title.
    if (redirecionado)
      return;
    const AmpulhetaEscopo ampulheta;
    trocando_ = true;
    const auto fim = qScopeGuard([this] { trocando_ = false; });
    anterior_ = mostrado_;
    try {
      // Saving comes before the page changes. If item 2 is shown, item 5 is clicked and the save
      // throws, mostrado_ stays 2, the outline goes back to 2 and the exception goes on to the
      // caller.
      SaiPagina();
    } catch (...) {
      // Back to the item shown; the notebook keeps its page.
      if (mostrado_ > 0) {
        // A click on the tree goes on selecting the item it pressed once this
        // handler is over: the item shown is marked again after it.
        QTimer::singleShot(0, this, [this] {
          // The state is read again because this runs later, from the event loop; the signals are
          // blocked so that marking the item does not start another change.
          if (mostrado_ > 0) {
            const QSignalBlocker bloqueio(outPaginas);
            outPaginas->setCurrentItem(itens_.at(size_t(mostrado_ - 1)));
            EscreveTitulo();
          }
        });
        SelecionaItem(mostrado_);
      }
      throw;
    }
    // Set only after SaiPagina has succeeded, since the recovery above relies on it naming the
    // last page really shown. An item whose quadro is not valid never gets here.
    mostrado_ = item;
    bokDados->Mostra(QString::fromUtf8(Pagina(item - 1).Pagina));
  }
  EscreveTitulo();
}

void TFrmMestreComposicao::EscreveTitulo() {
  const QTreeWidgetItem *it = outPaginas->currentItem();
  if (!it)
    return;
  // An item under a heading combines its own text with the heading's; one without a parent shows
  // its text alone after a space.
  pnlNomePagina->setText(
      it->parent() ? TituloDerivativos(it->text(0), it->parent()->text(0))
                   : QLatin1Char(' ') + it->text(0));
}

// Works on every result page, not just the one being left. Values are saved only where the box
// shows a fund, then all grids are loaded again and the undo buttons go off. The lists come last,
// through CarregaFundos.
void TFrmMestreComposicao::SaiPagina() {
  for (size_t i = 0; i < grades_.size(); ++i)
    if (grades_[i]) {
      if (MostraFundo(int(i)))
        GravaValores(int(i));
      CarregaValores(int(i)); // what was not saved is dropped
      desfazer_[i]->setEnabled(false);
    }
  CarregaFundos();
}

void TFrmMestreComposicao::btnValidarClick() {
  // Values still held in the grids are stored before the validation opens. If saving throws, the
  // validation does not start.
  SaiPagina();
  TfrmConfigValidacao::Executa(ValidaQuadros);
}

// --- list commands
// -------------------------------------------------------------------------

void TFrmMestreComposicao::Localiza(int pagina) {
  LocalizaLinhaBens(*dados_[size_t(pagina)], UltimoBmvID);
}

void TFrmMestreComposicao::ComandoLista(int pagina,
                                        const std::function<void()> &comando) {
  // The list is read again after the detail window, also when it failed.
  try {
    // A failed command still reloads the list but is not followed by a placement, and its
    // exception goes on. After a success the list returns to the line in UltimoBmvID.
    comando();
  } catch (...) {
    CarregaLista(pagina);
    throw;
  }
  CarregaLista(pagina);
  Localiza(pagina);
}

void TFrmMestreComposicao::Insere(int pagina) {
  // Tested before Inserindo is set, so a refusal leaves no trace of an insertion.
  if (!MostraFundo(pagina))
    throw EVek(QStringLiteral("Escolha um CNPJ"));
  // Cleared on every way out, so that a failed insert never leaves the window
  // deaf to a new reference.
  Inserindo = true;
  const auto fim = qScopeGuard([this] { Inserindo = false; });
  TFrameFiltroCadastro *frame = frames_[size_t(pagina)];
  ComandoLista(pagina, [frame] { frame->btnInsereClick(); });
}

void TFrmMestreComposicao::Edita(int pagina) {
  vek::data::DataSet &d = *dados_[size_t(pagina)];
  // The number is noted before the detail window opens, for Localiza to use after the reload. An
  // empty list leaves the former number in place.
  if (d.isActive() && !d.isEmpty())
    UltimoBmvID = d.fieldByName(QStringLiteral("bmvID")).value();
  TFrameFiltroCadastro *frame = frames_[size_t(pagina)];
  ComandoLista(pagina, [frame] { frame->btnEditaClick(); });
}

void TFrmMestreComposicao::Exclui(int pagina) {
  // Called without ComandoLista because there is no line to go back to. If the deletion throws,
  // the list is not read again.
  frames_[size_t(pagina)]->btnDeletaClick();
  CarregaLista(pagina);
}

// --- showing and closing
// -------------------------------------------------------------------

void TFrmMestreComposicao::FormShow() {
  setWindowTitle(QString::fromUtf8(composicao_.Legenda));
  for (TFrameFiltroCadastro *f : frames_)
    if (f)
      f->SpeedButton1->hide();
  // The constructor left the first item chosen without handling it. This call does so, and when it
  // is a heading PaginaVigente moves on to the item below.
  outPaginasClick();
  outPaginas->expandAll();
  Inserindo = false;
}

void TFrmMestreComposicao::FormClose(AcaoFechamento &Acao) {
  // The result pages must be saved before the fund queries close: IniciaZero reopens those queries
  // through CarregaValores, so closing them first would leave them open again.
  for (size_t i = 0; i < grades_.size(); ++i)
    if (grades_[i])
      IniciaZero(int(i)); // saves what the page holds
  for (vek::data::DataSet *q : fundos_)
    if (q)
      q->close();
  TFormVEKMDI::FormClose(Acao);
}
