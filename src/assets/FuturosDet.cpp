/*
 * Builds and runs the detail window of a futures or swap line, where the chosen type decides which
 * boxes are open. A choice in the type combo goes through TipoEscolhido to AplicaTipo, which
 * writes the type's columns and locks either the quantity or the swap boxes. CampoMudou keeps the
 * two description boxes in step with the dataset. The principal is either bound to its field or a
 * free box that the window fills and reads back itself, depending on the member. Saving checks the
 * shown values first, then completes the columns and stores the line.
 */
#include "assets/FuturosDet.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace futurosdet_detail {

// A box filled by code only: it takes neither typing nor focus, so tabbing skips it.
QLineEdit *Descricao(QWidget *pai, const char *nome, const char *dica)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setToolTip(QString::fromUtf8(dica));
    return e;
}

// A null field means the whole record changed and matches every name. Case is ignored because the
// same column is written in several ways here, such as TPDID and TpdID.
bool Campo(const vek::data::Field *campo, const char *nome)
{
    return !campo || campo->fieldName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

} // namespace futurosdet_detail

TClasseDetalhe ClasseFuturosDet(const char *classe)
{
    const auto &membro = MembroFuturos(QLatin1String(classe));
    return ClasseDetalheMembro<TFrmDetalheFuturos>(membro, membro.Linha.Classe);
}

// The base class keeps a reference to membro.Linha, so membro must outlive the window.
TFrmDetalheFuturos::TFrmDetalheFuturos(const TMembroFuturos &membro, QWidget *owner)
    : TFrmDetalheDerivativo(membro.Linha, owner), Membro(membro)
{
    using namespace futurosdet_detail;
    using vek::data::createBound;
    auto *d = DataSource1;

    vek::data::DataSource *fonteTipos = Lista("qryTipos", QStringLiteral("Select * from Tipo_Derivativos"));
    qryTipos = fonteTipos->dataSet();
    qryTipos->open();
    vek::data::DataSource *fonteIndices = Lista("qryIndices", QStringLiteral("Select * from Tipo_Indice_Derivativos"));
    // Left closed here and opened by FormShow; until then CampoMudou finds it inactive and shows
    // no index description.
    qryIndices = fonteIndices->dataSet();

    auto *grupoTipo = new QGroupBox(QStringLiteral("Tipo de Derivativos"), pnlCampos);
    grupoTipo->setObjectName(QStringLiteral("grpTipo"));
    DlCbNegociacao = createBound<vek::data::DBLookupComboBox>(grupoTipo, QStringLiteral("DlCbNegociacao"), d,
                                                              QStringLiteral("TPDID"));
    DlCbNegociacao->setList(fonteTipos, QStringLiteral("TpDID"), QStringLiteral("TpDID;TpDDescricao"));
    DlCbNegociacao->view()->setMinimumWidth(270);
    edtDerivativo = Descricao(grupoTipo, "edtDerivativo", membro.DicaDerivativo);
    auto *layTipo = new QHBoxLayout(grupoTipo);
    layTipo->addWidget(new QLabel(QStringLiteral("Código:"), grupoTipo));
    layTipo->addWidget(DlCbNegociacao);
    layTipo->addWidget(edtDerivativo, 1);
    layCampos->addRow(grupoTipo);

    layCampos->addRow(DbPosicao);

    DbVencimento = createBound<TKERVODBDateEdit>(pnlCampos, QStringLiteral("DbVencimento"), d,
                                                 QStringLiteral("bmvDataVencimento"));
    layCampos->addRow(QStringLiteral("Vencimento:"), DbVencimento);
    edtQuantidade = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("edtQuantidade"), d,
                                                   QStringLiteral("bmvQuantidade"));
    edtQuantidade->setMaxChars(15);
    layCampos->addRow(QStringLiteral("Quantidade de Contratos:"), edtQuantidade);
    if (membro.PrincipalLigado) {
        auto *principal = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("edtPrincipal"), d,
                                                         QStringLiteral("bmvPrincipal"));
        // A size of zero sets no limit on the typed length.
        if (membro.TamanhoPrincipal > 0)
            principal->setMaxChars(membro.TamanhoPrincipal);
        edtPrincipal = principal;
    } else {
        // This box has no data link: MostraPrincipal copies the stored value in and
        // VerificaGravacao writes it back. The event filter that blocks the minus sign is
        // installed on this variant alone.
        auto *principal = new TKERVOFloatEdit(pnlCampos);
        principal->setObjectName(QStringLiteral("edtPrincipal"));
        principal->SetAlignment(Qt::AlignRight);
        principal->SetDecimalPlaces(2);
        principal->setText(QStringLiteral("0,00"));
        principal->installEventFilter(this);
        edtPrincipal = principal;
    }
    layCampos->addRow(QStringLiteral("Principal:"), edtPrincipal);
    DbDateAquisicao = createBound<TKERVODBDateEdit>(pnlCampos, QStringLiteral("DbDateAquisicao"), d,
                                                    QStringLiteral("bmvDataAquisicao"));
    layCampos->addRow(QStringLiteral("Data Inicial:"), DbDateAquisicao);

    cmbIndice = createBound<vek::data::DBLookupComboBox>(pnlCampos, QStringLiteral("cmbIndice"), d,
                                                         QStringLiteral("Tid"));
    cmbIndice->setList(fonteIndices, QStringLiteral("Tid"), QStringLiteral("Tid;TIdDescricao"));
    cmbIndice->view()->setMinimumWidth(270);
    EdtIndice = Descricao(pnlCampos, "EdtIndice", membro.DicaIndice);
    EdtTaxa = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("EdtTaxa"), d, QStringLiteral("bmvTaxaJuros"));
    // Ten characters fit three digits, the separator and the six decimals set in TravaSwap, as in
    // 123,456789.
    EdtTaxa->setMaxChars(10);
    auto *linhaIndice = new QHBoxLayout;
    linhaIndice->addWidget(cmbIndice);
    linhaIndice->addWidget(EdtIndice, 1);
    linhaIndice->addWidget(new QLabel(QStringLiteral("Taxa: "), pnlCampos));
    linhaIndice->addWidget(EdtTaxa);
    layCampos->addRow(QStringLiteral("Índice:"), linhaIndice);

    for (QWidget *w : {static_cast<QWidget *>(DlCbNegociacao), static_cast<QWidget *>(cmbIndice)})
        w->installEventFilter(this);
    MostraAoTrocarDados();
    connect(DlCbNegociacao, &vek::data::DBLookupComboBox::keyValueChanged, this,
            [this] { vek::ui::runGuarded([this] { TipoEscolhido(); }, this); });
    resize(520, 380);
}

void TFrmDetalheFuturos::FormShow()
{
    // Later showings stop here, so a new line does not get its starting values a second time.
    if (!PrimeiraExibicao())
        return;
    qryIndices->open();
    // AplicaTipo may hand the list's current index to the line, so the list has to stand on the
    // line's own index first.
    PosicionaLista(*qryIndices, QStringLiteral("Tid"), Linha("Tid"));
    if (Inserindo()) {
        qryTipos->first();
        // A new line starts with the first type of the list, which must be in the field before the
        // descriptions are refreshed.
        Grava("TpdID", ValorAtualLista(qryTipos, "TpDID"));
        AbreLinhaNova();
    }
    // Refreshes both descriptions. It must come before AplicaTipo, since EhSwap reads the text
    // this puts in edtDerivativo.
    CampoMudou(nullptr);
    if (Editando()) {
        // A new line takes the kind of the first type; a stored one is a swap by its id.
        AplicaTipo(Inserindo() ? EhSwap(edtDerivativo->text()) : LinhaSwap(Linha("TpdID")));
        MostraPrincipal();
        // The window opens on its first field, not on the navigator above it.
        DlCbNegociacao->setFocus();
    }
    RegistraCampos();
}

void TFrmDetalheFuturos::RegistraCampos()
{
    const QString bens = QStringLiteral("BensVinculados");
    RegistraCampo(QStringLiteral("DlCbNegociacao"), bens, QStringLiteral("TpDid"), QStringLiteral("Código:"), 0);
    RegistraCampo(QStringLiteral("DbPosicao"), bens, QStringLiteral("BmvPosicao"), QStringLiteral("Posição"), 0);
    RegistraCampo(QStringLiteral("DbVencimento"), bens, QStringLiteral("bmvDataVencimento"),
                  QStringLiteral("Vencimento:"), 1);
    RegistraCampo(QStringLiteral("edtPrincipal"), bens, QStringLiteral("BmvPrincipal"), QStringLiteral("Principal:"), 1);
    RegistraCampo(QStringLiteral("edtQuantidade"), bens, QStringLiteral("bmvQuantidade"),
                  QStringLiteral("Quantidade de Contratos:"), 1);
    RegistraCampo(QStringLiteral("DbDateAquisicao"), bens, QStringLiteral("bmvDataAquisicao"),
                  QStringLiteral("Data Inicial:"), 1);
    RegistraCampo(QStringLiteral("cmbIndice"), bens, QStringLiteral("Tid"), QStringLiteral("Índice:"), 0);
    RegistraCampo(QStringLiteral("EdtTaxa"), bens, QStringLiteral("bmvTaxaJuros"), QStringLiteral("Taxa: "), 1);
}

// Moves the type list to the chosen key and shows its description, which then tells whether the
// type is a swap. Outside editing only the text changes, and no column is written.
void TFrmDetalheFuturos::TipoEscolhido()
{
    PosicionaLista(*qryTipos, QStringLiteral("TpDID"), DlCbNegociacao->keyValue());
    edtDerivativo->setText(ValorAtualLista(qryTipos, "TpDDescricao").toString());
    if (Editando())
        AplicaTipo(EhSwap(edtDerivativo->text()));
}

void TFrmDetalheFuturos::AplicaTipo(bool swap)
{
    // For a swap the list returns to the line's own index, because its current row supplies the
    // index passed to ColunasTipoEscolhido below.
    if (swap)
        PosicionaLista(*qryIndices, QStringLiteral("Tid"), Linha("Tid"));
    for (const auto &[campo, valor] : ColunasTipoEscolhido(swap, ValorAtualLista(qryIndices, "Tid")))
        Dados()->fieldByName(campo).setValue(valor);
    // The two locks are opposites: a swap closes the quantity and opens principal, start date,
    // index and rate; any other type does the reverse.
    TravaQuantidade(swap);
    TravaSwap(!swap);
}

void TFrmDetalheFuturos::TravaQuantidade(bool trava)
{
    edtQuantidade->setEnabled(!trava);
    edtQuantidade->setReadOnly(trava);
    AplicaCorEdicao(edtQuantidade, !trava);
}

void TFrmDetalheFuturos::TravaSwap(bool trava)
{
    for (QWidget *w : {static_cast<QWidget *>(edtPrincipal), static_cast<QWidget *>(DbDateAquisicao),
                       static_cast<QWidget *>(cmbIndice), static_cast<QWidget *>(EdtTaxa)}) {
        w->setEnabled(!trava);
        AplicaCorEdicao(w, !trava);
    }
    edtPrincipal->setReadOnly(trava);
    EdtTaxa->setReadOnly(trava);
    DbDateAquisicao->setReadOnly(trava);
    cmbIndice->setReadOnly(trava);
    // Only the boxes without a data link are emptied here; the bound ones go on showing their
    // fields.
    if (trava) {
        EdtIndice->clear();
        if (!Membro.PrincipalLigado)
            edtPrincipal->clear();
        return;
    }
    // The rate with six decimals; the formats stay on the master's field.
    vek::data::Field &taxa = Dados()->fieldByName(QStringLiteral("bmvTaxaJuros"));
    taxa.setDisplayFormat(QStringLiteral(",#0.000000"));
    taxa.setEditFormat(QStringLiteral("#0.000000"));
    // The reset redraws the stored rate in the new format, 12.5 with the decimals 500000. It would
    // discard a rate still being typed, so a modified box is left alone.
    if (!EdtTaxa->dataLink().isModified())
        EdtTaxa->dataLink().reset();
}

// Copies the stored principal of a swap into the free box; a bound box needs no copy. Null is
// passed on as an empty value, so it is not turned into zero.
void TFrmDetalheFuturos::MostraPrincipal()
{
    if (Membro.PrincipalLigado || !LinhaSwap(Linha("TpdID")))
        return;
    const QVariant principal = Linha("bmvPrincipal");
    if (auto *numero = qobject_cast<TKERVOFloatEdit *>(edtPrincipal))
        numero->SetValor(vek::sql::isNull(principal) ? QVariant() : QVariant(principal.toDouble()));
}

// Called with the changed field, or with null when the whole record must be shown again. A Null
// type or index, or one missing from its list, leaves its description blank.
void TFrmDetalheFuturos::CampoMudou(vek::data::Field *campo)
{
    using futurosdet_detail::Campo;
    vek::data::DataSet *d = Dados();
    if (!d || !d->isActive())
        return;
    if (Campo(campo, "TpdID")) {
        const bool tipo = !vek::sql::isNull(Linha("TpdID"))
                          && PosicionaLista(*qryTipos, QStringLiteral("TpDID"), Linha("TpdID"));
        edtDerivativo->setText(tipo ? ValorAtualLista(qryTipos, "TpDDescricao").toString() : QString());
    }
    // A change of type refreshes the index description too.
    if (Campo(campo, "Tid") || Campo(campo, "TpdID")) {
        const bool indice = qryIndices->isActive() && !vek::sql::isNull(Linha("Tid"))
                            && PosicionaLista(*qryIndices, QStringLiteral("Tid"), Linha("Tid"));
        EdtIndice->setText(indice ? ValorAtualLista(qryIndices, "TIdDescricao").toString() : QString());
    }
    // Moving to another record while browsing must refill or empty the free principal box, which
    // would otherwise keep the previous line's value. While editing it is left alone, so typed
    // text survives.
    if (!campo && !Editando() && Mostrada()) {
        if (LinhaSwap(Linha("TpdID")))
            MostraPrincipal();
        else if (!Membro.PrincipalLigado)
            edtPrincipal->clear();
    }
}

// Returning true swallows the key before the control sees it; everything else goes on to the base
// class.
bool TFrmDetalheFuturos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Delete does not clear a type or an index.
        if ((objeto == DlCbNegociacao || objeto == cmbIndice) && tecla->key() == Qt::Key_Delete)
            return true;
        // The principal is never negative.
        if (objeto == edtPrincipal && tecla->text() == QLatin1String("-"))
            return true;
    }
    return TFrmDetalheDerivativo::eventFilter(objeto, evento);
}

// Runs the checks on what the boxes show before writing any column, and calls GravaLinha last, so
// the line is stored with its quantity, fixed columns and principal already set.
void TFrmDetalheFuturos::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // The cast holds because the constructor creates a TKERVOFloatEdit exactly when the principal
    // is not bound.
    auto *numero = Membro.PrincipalLigado ? nullptr : static_cast<TKERVOFloatEdit *>(edtPrincipal);
    // Brings the typed principal into its final format, so the checks below read that text. An
    // empty box stays empty and is later stored as Null.
    if (numero && !numero->text().isEmpty())
        numero->Reformata();
    const bool swap = EhSwap(edtDerivativo->text());
    // With no row selected in the combo the type is passed as Null, whatever key it still holds.
    const TOperacaoFuturo op{DlCbNegociacao->currentIndex() >= 0 ? DlCbNegociacao->keyValue() : QVariant(),
                             edtDerivativo->text(),
                             Linha("bmvPosicao"),
                             Linha("bmvDataAquisicao"),
                             Linha("bmvDataVencimento"),
                             edtPrincipal->text(),
                             edtQuantidade->text(),
                             Linha("Tid"),
                             Linha("bmvTaxaJuros")};
    if (const TFalhaLinha falha = ValidaOperacaoFuturo(op, Membro))
        Recusa(falha);
    // A swap skips this, its quantity box being locked.
    if (!swap && Membro.QuantidadeInteira) {
        try {
            Grava("bmvQuantidade", QuantidadeContratos(Linha("bmvQuantidade"), edtQuantidade->text()));
        } catch (const EVekError &) {
            // Focus goes to the quantity before the same exception continues, which ends the save
            // before GravaLinha.
            edtQuantidade->setFocus();
            throw;
        }
    }
    for (const auto &[campo, valor] : ColunasAoGravar(swap))
        d.fieldByName(campo).setValue(valor);
    // The free box has no link to carry its value, so a swap's principal is written here, after
    // the fixed columns, which therefore cannot overwrite it.
    if (swap && numero)
        Grava("bmvPrincipal", numero->text().isEmpty() ? QVariant() : QVariant(numero->Value()));
    GravaLinha();
}
