/*
 * Builds an asset master window from its descriptor and runs it, with a list frame and a dataset
 * for each page that is not a heading. The constructor lays out the pages, sets the query texts,
 * opens the datasets and wires the frames. frames_, dados_ and itens_ run parallel to the page
 * table, so item n stands for index n - 1. A choice goes through outPaginasClick, which passes
 * headings on, checks that the quadro is valid and shows the page or the notice. Reloads,
 * reference changes and detail windows all end in AbreDados, which binds company and month.
 */
#include "assets/MestreBens.h"

#include "assets/AcoesDet.h"
#include "assets/AtivosDet.h"
#include "assets/ImoveisDet.h"
#include "assets/OutrasDet.h"
#include "assets/TitulosDet.h"
#include "frame/Caderno.h"
#include "frame/ConfigValidacao.h"
#include "frame/Esboco.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>

namespace mestrebens_detail {

// Items under a heading are the outline's second level.
std::vector<TEntradaEsboco> Entradas(std::span<const TPaginaMestre> paginas, bool &titulos)
{
    // Items before the first heading stay on level 1. For an item, a heading and an item the
    // levels are 1, 1 and 2. Each page gives one entry, headings included, which keeps item
    // numbers in step with the table. titulos tells the caller whether the outline has headings at
    // all.
    std::vector<TEntradaEsboco> r;
    titulos = false;
    for (const TPaginaMestre &p : paginas) {
        const bool titulo = p.Lista == TListaMestre::Titulo;
        r.push_back({QString::fromUtf8(p.Item), titulo || !titulos ? 1 : 2});
        titulos = titulos || titulo;
    }
    return r;
}

// The member row of a detail window kind whose master is mestre (and that passes teste); nullptr: none.
template <class Membro, class Teste = bool (*)(const Membro &)>
const Membro *DoMestre(std::span<const Membro> membros, const char *mestre,
                       Teste teste = [](const Membro &) { return true; })
{
    // The first matching row wins, so a master with several rows of one kind needs a teste that
    // tells them apart. Letter case in the master's name is ignored.
    for (const Membro &m : membros)
        if (qstricmp(m.Mestre, mestre) == 0 && teste(m))
            return &m;
    return nullptr;
}

void MostraCNPJ(vek::data::DataSet &d)
{
    // A page's own query may lack this field, so its absence is accepted. Only the display text is
    // formatted; the text used for editing stays as stored.
    if (vek::data::Field *f = d.findField(QStringLiteral("bmvCGCEmitente")))
        f->onGetText = [](vek::data::Field &c, bool exibicao) {
            return exibicao ? FormataCPFCNPJ(c.asString()) : c.asString();
        };
}

} // namespace mestrebens_detail

TFrmMestreBens::TFrmMestreBens(const TMestreBens &mestre, QWidget *owner)
    : TFormVEKMDI(owner), TMestreLinhasBens(QLatin1String(mestre.Classe)), mestre_(mestre)
{
    // The object name is the class name without its first letter: "TFrmX" gives "FrmX".
    setObjectName(QString::fromLatin1(mestre.Classe).mid(1));
    setWindowTitle(QString::fromUtf8(mestre.Legenda).trimmed());
    ValidaQuadros = QString::fromLatin1(mestre.ValidaQuadros);
    QuadroBase = mestre.QuadroBase;
    Posicao = RegraPosicao::CentroPrincipal;

    bool titulos = false;
    const std::vector<TEntradaEsboco> entradas = mestrebens_detail::Entradas(mestre.Paginas, titulos);
    TEsboco esboco = MontaEsboco(this, entradas, {230, 24, titulos});
    outPaginas = esboco.outPaginas;
    pnlNomePagina = esboco.pnlNomePagina;
    bokDados = esboco.bokDados;
    itens_ = esboco.Itens;
    pnlNomePagina->setStyleSheet(QStringLiteral("QLabel { background: navy; color: yellow; font-family: Arial; }"));

    // Both vectors get a slot for every row of the table, headings too; the null left for a
    // heading is what the later loops test before they use a page.
    frames_.assign(mestre.Paginas.size(), nullptr);
    dados_.assign(mestre.Paginas.size(), nullptr);
    for (size_t i = 0; i < mestre.Paginas.size(); ++i) {
        const TPaginaMestre &p = mestre.Paginas[i];
        if (p.Lista == TListaMestre::Titulo)
            continue;
        auto *d = new vek::data::DataSet(this);
        d->setObjectName(QString::fromLatin1(p.Dados));
        dados_[i] = d;
        QWidget *pagina = bokDados->CriaPagina(QString::fromUtf8(p.Pagina));
        auto *frame = new TFrameFiltroCadastro(pagina);
        frame->setObjectName(QString::fromLatin1(p.Frame));
        auto *lay = new QVBoxLayout(pagina);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(frame);
        frames_[i] = frame;
        // Registered under the page's title, the same text with which VerificaVigenciaPagina looks
        // it up and bokDados shows it. A heading is not registered.
        paginas_.Registra(QString::fromUtf8(p.Pagina), std::make_unique<TPaginaListaBens>(*this, int(i)));
    }
    QLabel *aviso = qobject_cast<QLabel *>(
        bokDados->PaginaAviso(PaginaVigenciaBens, QStringLiteral("Este quadro encontra - se fora do período de vigência"))
            ->findChild<QLabel *>());
    if (aviso) {
        aviso->setWordWrap(true);
        aviso->setStyleSheet(QStringLiteral("QLabel { color: #800000; font-family: Arial; font-size: 20pt; }"));
    }

    FechaEsboco(this, esboco, QStringLiteral("Valida os quadros deste formulário"), QStringLiteral("Fecha tela"),
                mestre.Tamanho, {[this] { outPaginasClick(); }, [this] { btnValidarClick(); }, [this] { Fecha(); }});
    btnValidar = esboco.btnValidar;
    btnSair = esboco.btnSair;

    // The texts, connection and key fields must be in place before AbreDados opens anything.
    MontaSQLBens();
    for (size_t i = 0; i < dados_.size(); ++i)
        if (dados_[i]) {
            AbreDados(int(i));
            LigaFrame(int(i));
        }
}

TFrmMestreBens::~TFrmMestreBens() = default;

// The master's own bindings are searched first, so they win over a shared row with the same
// dataset name. When neither has the name, LigacaoBens throws.
const TLigacaoBens &TFrmMestreBens::Ligacao(const QString &dados) const
{
    for (const TLigacaoBens &l : mestre_.Ligacoes)
        if (dados.compare(QLatin1String(l.Dados), Qt::CaseInsensitive) == 0)
            return l;
    return LigacaoBens(QString::fromLatin1(mestre_.Classe), dados);
}

void TFrmMestreBens::MontaSQLBens()
{
    vek::sql::Connection &db = *ConexaoBase;
    for (size_t i = 0; i < dados_.size(); ++i) {
        vek::data::DataSet *d = dados_[i];
        if (!d)
            continue;
        const TPaginaMestre &p = mestre_.Paginas[i];
        d->setConnection(&db);
        if (p.Lista == TListaMestre::Linhas) {
            // A page with its own query needs no binding row, so none is looked up: the lookup
            // would throw for it. Its lines are then updated in BensVinculados.
            const TLigacaoBens *ligacao = p.Consulta ? nullptr : &Ligacao(QString::fromLatin1(p.Dados));
            d->setSql(ligacao ? SqlLinhasBens(*ligacao) : p.Consulta());
            d->setUpdateTable(ligacao ? TabelaLinhasBens(*ligacao) : QStringLiteral("BensVinculados"));
            d->setKeyFields(QStringLiteral("entCodigo;mrfMesAno;bmvID"));
            d->afterOpen = [](vek::data::DataSet &ds) { mestrebens_detail::MostraCNPJ(ds); };
        } else {
            d->setSql(SqlAtivosTipos());
            d->setUpdateTable(QStringLiteral("AtivosLivres"));
            d->setKeyFields(QStringLiteral("entCodigo;mrfMesAno;bemCodigo;atlSituPlano"));
            // MontaSQLBens is public and may run again; the test keeps the calculated field from
            // being added twice.
            if (!d->findField(QStringLiteral("TipoNome")))
                d->addCalculatedField(QStringLiteral("TipoNome"), vek::FieldType::String, 50);
            d->afterOpen = [](vek::data::DataSet &ds) {
                for (const char *campo : {"atlCobertura", "atlLivreCobertura", "atlTotal"})
                    ds.fieldByName(QLatin1String(campo)).setDisplayFormat(QStringLiteral(",#0.00"));
            };
            // TipoNome is not stored: it is worked out from bemIndicador, so the query must keep
            // returning that field.
            d->onCalcFields = [](vek::data::DataSet &ds) {
                ds.fieldByName(QStringLiteral("TipoNome"))
                    .setValue(TipoNomeBens(ds.fieldByName(QStringLiteral("bemIndicador")).asString()));
            };
            // The row is found again by its type code, kept as text.
            d->afterPost = [this](vek::data::DataSet &ds) {
                UltimoBmvID = ds.fieldByName(QStringLiteral("bemCodigo")).asString();
            };
        }
    }
}

void TFrmMestreBens::ParametrizaConsultaBens(vek::data::DataSet &dados)
{
    // The dataset's object name is the key to its binding; renaming the dataset would break the
    // lookup.
    ParametrizaLinhasBens(dados, Ligacao(dados.objectName()));
    MarcaObrigatorios();
}

void TFrmMestreBens::MarcaObrigatorios()
{
    // Closed datasets are passed over. That includes the one ParametrizaConsultaBens has just
    // closed, which is why AbreDados marks its fields itself after opening it.
    for (size_t i = 0; i < dados_.size(); ++i)
        if (dados_[i] && mestre_.Paginas[i].Lista == TListaMestre::Linhas && dados_[i]->isActive())
            MarcaCamposObrigatorios(*dados_[i], mestre_.Paginas[i].QuaID, true);
}

void TFrmMestreBens::AbreDados(int pagina)
{
    // pagina is a 0 based index and must not be a heading, whose dataset is null.
    vek::data::DataSet &d = *dados_[size_t(pagina)];
    const TPaginaMestre &p = mestre_.Paginas[size_t(pagina)];
    // Each of the three branches leaves the dataset closed, the shared line query through
    // ParametrizaLinhasBens, so that the parameters below are bound before it opens again with
    // them.
    if (p.Lista == TListaMestre::Linhas && p.Consulta) {
        d.close();
    } else if (p.Lista == TListaMestre::Linhas) {
        ParametrizaConsultaBens(d);
    } else {
        d.close();
        DefineParametro(d, QStringLiteral("atlSituPlano"), QString::fromLatin1(mestre_.SituacaoAtivos),
                        vek::FieldType::String);
    }
    DefineParametro(d, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(d, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    d.open();
    MarcaCamposObrigatorios(d, p.QuaID, true);
}

void TFrmMestreBens::LigaFrame(int pagina)
{
    TFrameFiltroCadastro *frame = frames_[size_t(pagina)];
    vek::data::DataSet *d = dados_[size_t(pagina)];
    const TPaginaMestre &p = mestre_.Paginas[size_t(pagina)];
    const bool linhas = p.Lista == TListaMestre::Linhas;
    frame->dtsCadastro->setDataSet(d);
    QList<TKERVODBColumn> colunas;
    // The column array has a fixed size of five; slots without a field name are unused and
    // skipped.
    for (const TColunaMestre &c : p.Colunas)
        if (c.Campo)
            colunas.append({QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo), true, stNone, c.Largura});
    frame->grdCadastro->TitulosInteiros = true; // a title wider than its column widens it ("Val. Ativo Cobertura")
    frame->grdCadastro->SetColumns(colunas);
    frame->QuadrosValidar = QString::number(p.QuaID);
    // The deletion must hit the table the page's lines come from: AtivosLivres rows for the
    // totals, BensVinculados for a page's own query, otherwise the table of the binding. It has to
    // agree with the update table chosen in MontaSQLBens.
    frame->SQLExclusao = !linhas ? SqlExclusaoAtivosTipos()
                         : p.Consulta ? SqlExclusaoLinhaBens()
                                      : SqlExclusaoLinhaBens(TabelaLinhasBens(Ligacao(QString::fromLatin1(p.Dados))));
    LigaDetalhe(pagina);

    // After a detail window the list is read again, also when it failed, and
    // placed on the line it left (or the line edited).
    const auto recarrega = [this, pagina](const std::function<void()> &comando, bool localiza) {
        try {
            comando();
        } catch (...) {
            ReabreDataSetPagina();
            throw;
        }
        // The reload goes by the chosen outline item while Localiza goes by pagina; the two agree
        // as long as the clicked frame belongs to the page shown.
        ReabreDataSetPagina();
        if (localiza)
            Localiza(pagina);
    };
    // The new line's number reaches UltimoBmvID through DeixaUltimoBmvID, which the detail window
    // can call on its master; the list is then placed on it.
    frame->OnInsereClick = [frame, recarrega] { recarrega([frame] { frame->btnInsereClick(); }, true); };
    frame->OnEditaClick = [this, frame, d, linhas, recarrega] {
        // The key is taken before the window opens, because the reload afterwards loses the
        // current row. With an empty list the former key stays.
        if (d->isActive() && !d->isEmpty())
            UltimoBmvID = linhas ? d->fieldByName(QStringLiteral("bmvID")).value()
                                 : QVariant(d->fieldByName(QStringLiteral("bemCodigo")).asString());
        recarrega([frame] { frame->btnEditaClick(); }, true);
    };
    // No placement after a deletion, since the line is no longer there to be found.
    frame->OnDeletaClick = [frame, recarrega] { recarrega([frame] { frame->btnDeletaClick(); }, false); };
}

void TFrmMestreBens::Localiza(int pagina)
{
    // UltimoBmvID holds a number on a line page and a type code on the totals page, so the search
    // has to follow the page's kind. The answer is ignored: a line that is gone raises no error
    // here.
    vek::data::DataSet &d = *dados_[size_t(pagina)];
    if (mestre_.Paginas[size_t(pagina)].Lista == TListaMestre::Linhas)
        LocalizaLinhaBens(d, UltimoBmvID);
    else
        LocalizaAtivoTipo(d, UltimoBmvID.toString(), QString::fromLatin1(mestre_.SituacaoAtivos));
}

void TFrmMestreBens::LigaDetalhe(int pagina)
{
    TFrameFiltroCadastro *frame = frames_[size_t(pagina)];
    // An empty class means the page has no detail window. The delete button is not touched, as
    // deletion works from SQLExclusao alone.
    frame->ClasseDetalhe = ClasseDetalhePagina(pagina);
    const bool detalhe = bool(frame->ClasseDetalhe);
    for (QToolButton *b : {frame->btnInsere, frame->btnEdita, frame->btnVisualiza})
        b->setEnabled(detalhe);
}

// The subclass's detail windows are known once it is built (not in the base's constructor).
void TFrmMestreBens::Loaded()
{
    TFormVEKMDI::Loaded();
    for (size_t i = 0; i < frames_.size(); ++i)
        if (frames_[i])
            LigaDetalhe(int(i));
}

// Looks for the member row whose master is this window, in the table that fits the page's kind,
// and turns its class into a detail class. Any kind without a row falls through to the empty class
// at the end, which LigaDetalhe reads as "disable the buttons".
TClasseDetalhe TFrmMestreBens::ClasseDetalhePagina(int pagina) const
{
    using mestrebens_detail::DoMestre;
    const TPaginaMestre &p = mestre_.Paginas[size_t(pagina)];
    const char *mestre = mestre_.Classe;
    if (p.Lista == TListaMestre::AtivosTipos) {
        const TMembroAtivos *m = DoMestre(MembrosAtivos(), mestre);
        return m ? ClasseAtivosDet(m->Classe) : TClasseDetalhe();
    }
    // The kind of asset comes from the binding, which a page with its own query does not have; a
    // subclass must override this method to give such a page a detail window.
    if (p.Lista != TListaMestre::Linhas || p.Consulta)
        return {};
    const TLigacaoBens &l = Ligacao(QString::fromLatin1(p.Dados));
    switch (l.Especie) {
    case TEspecieBens::Titulos:
        if (const TMembroTitulos *m = DoMestre(MembrosTitulos(), mestre))
            return ClasseTitulosDet(m->Classe);
        break;
    case TEspecieBens::Acoes:
        if (const TMembroAcoes *m = DoMestre(MembrosAcoes(), mestre))
            return ClasseAcoesDet(m->Classe);
        break;
    case TEspecieBens::Outras:
        if (const TMembroOutras *m = DoMestre(MembrosOutras(), mestre))
            return ClasseOutrasDet(m->Classe);
        break;
    case TEspecieBens::Imoveis:
        // The total assets hold three real-estate pages, told apart by code and situation.
        if (const TMembroImoveis *m = DoMestre(MembrosImoveis(), mestre, [&l](const TMembroImoveis &i) {
                return qstrcmp(i.Operacao, l.Operacao) == 0 && qstrcmp(i.Situacao, l.Situacao) == 0;
            }))
            return ClasseImoveisDet(m->Classe);
        break;
    }
    return {};
}

void TFrmMestreBens::RefazEsboco(std::span<const int> paginas)
{
    // Without the blocker, clearing and refilling the tree could run the choice handler on a
    // half-built outline.
    const QSignalBlocker bloqueio(outPaginas);
    outPaginas->clear();
    // clear() deletes the items, so the old pointers must go too. Pages left out of paginas keep
    // null here and must not be selected or titled.
    std::fill(itens_.begin(), itens_.end(), nullptr);
    for (const int pagina : paginas) {
        auto *it = new QTreeWidgetItem(outPaginas);
        it->setText(0, QString::fromUtf8(PaginaItem(pagina).Item));
        // The number kept is the page's, not the row's. With paginas {3, 1} the first row carries
        // 3 and goes to itens_[2], the second carries 1 and goes to itens_[0].
        it->setData(0, Qt::UserRole, pagina);
        itens_.at(size_t(pagina - 1)) = it;
    }
}

int TFrmMestreBens::ItemSelecionado() const
{
    const QTreeWidgetItem *it = outPaginas->currentItem();
    return it ? it->data(0, Qt::UserRole).toInt() : 0;
}

// Signals are blocked and the handler is called directly, so it runs once, also when the item was
// already the current one. at() throws for an item outside 1 to the number of pages.
void TFrmMestreBens::SelecionaItem(int item)
{
    {
        const QSignalBlocker bloqueio(outPaginas);
        outPaginas->setCurrentItem(itens_.at(size_t(item - 1)));
    }
    outPaginasClick();
}

TFrameFiltroCadastro *TFrmMestreBens::Frame(const QString &nome) const
{
    for (TFrameFiltroCadastro *f : frames_)
        if (f && f->objectName() == nome)
            return f;
    return nullptr;
}

vek::data::DataSet *TFrmMestreBens::Dados(const QString &nome) const
{
    for (vek::data::DataSet *d : dados_)
        if (d && d->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

void TFrmMestreBens::outPaginasClick()
{
    if (escolhendo_)
        return;
    int item = ItemSelecionado();
    if (item == 0)
        return;
    // A heading passes to its first item.
    if (PaginaItem(item).Lista == TListaMestre::Titulo && item < int(itens_.size())) {
        // The outline's selection must move before the validity check, which reads it again. With
        // a heading as item 1, the choice becomes item 2. The bound in the condition keeps a
        // heading in last place from running past itens_.
        ++item;
        const QSignalBlocker bloqueio(outPaginas);
        outPaginas->setCurrentItem(itens_.at(size_t(item - 1)));
    }
    const AmpulhetaEscopo ampulheta;
    if (VerificaVigenciaPagina()) {
        // A click while the page changes does nothing.
        escolhendo_ = true;
        // The flag is released on every way out; left set after an exception, it would make the
        // outline ignore later clicks.
        const auto fim = qScopeGuard([this] { escolhendo_ = false; });
        bokDados->Mostra(QString::fromUtf8(PaginaItem(item).Pagina));
    }
    // The title follows the chosen item even when the notice page is shown instead of its list.
    EscreveTitulo();
}

// The check goes through the registered page object, so an item without one counts as not valid,
// just like an expired quadro. Besides answering, it switches the notebook and "Validar", and it
// needs the outline's selection already settled.
bool TFrmMestreBens::VerificaVigenciaPagina()
{
    const int item = ItemSelecionado();
    const TPaginaEsboco *pagina = item ? paginas_.Pagina(QString::fromUtf8(PaginaItem(item).Pagina)) : nullptr;
    if (!pagina || !pagina->Disponivel(MesAnoAtual, MercadoAtual)) {
        bokDados->Mostra(PaginaVigenciaBens);
        EscreveTitulo();
        btnValidar->setEnabled(false);
        return false;
    }
    btnValidar->setEnabled(true);
    return true;
}

void TFrmMestreBens::EscreveTitulo()
{
    if (const int item = ItemSelecionado())
        pnlNomePagina->setText(TituloItem(item));
}

QString TFrmMestreBens::TituloItem(int item) const
{
    // The item must still be in the outline: RefazEsboco leaves null for the pages it drops.
    return TituloPaginaBens(itens_.at(size_t(item - 1))->text(0), windowTitle());
}

void TFrmMestreBens::ReabreDataSetPagina()
{
    const int item = ItemSelecionado();
    // With no choice, or on a heading, there is no dataset to read.
    if (item == 0 || !dados_[size_t(item - 1)])
        return;
    AbreDados(item - 1);
}

void TFrmMestreBens::DoChangeFilter()
{
    if (TServicosPrincipal *principal = Principal())
        principal->AtualizaMesAnoSQL();
    // Open edits belong to the former reference, so they are cancelled before AbreDados closes the
    // datasets and binds the new company and month.
    for (vek::data::DataSet *d : dados_)
        if (d && d->isEditing())
            d->cancel();
    for (size_t i = 0; i < dados_.size(); ++i)
        if (dados_[i])
            AbreDados(int(i));
    // Going back to the first item also runs the validity check again, since a quadro valid in the
    // former month may not be in the new one.
    SelecionaItem(1);
}

void TFrmMestreBens::btnValidarClick()
{
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TFrmMestreBens::FormShow()
{
    // The constructor set the caption trimmed; from here on it carries the descriptor's text as
    // written, and TituloItem builds on it.
    setWindowTitle(QString::fromUtf8(mestre_.Legenda));
    for (TFrameFiltroCadastro *f : frames_)
        if (f)
            f->SpeedButton1->hide();
}

void TFrmMestreBens::FormClose(AcaoFechamento &Acao)
{
    for (vek::data::DataSet *d : dados_)
        if (d && d->isActive())
            d->close();
    TFormVEKMDI::FormClose(Acao);
}

void TPaginaListaBens::Carrega()
{
    janela_.AbreDados(pagina_);
}

bool TPaginaListaBens::Disponivel(QDate mes, int mercado) const
{
    // The month and market are ignored: QuadroValido alone decides, by the quadro's number.
    Q_UNUSED(mes)
    Q_UNUSED(mercado)
    return QuadroValido(janela_.Mestre().Paginas[size_t(pagina_)].QuaID);
}
