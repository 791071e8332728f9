/*
 * Shows the internal and external transfers of a company in list windows driven by a
 * TPortabilidade row, which supplies the query, table, calculated texts, columns and messages.
 * Each list is tied to a detail class, handed to the filter frame before every command that opens
 * a detail. Opening a list first requires that the company have plans for a transfer. After an
 * insertion, edit or view the query is reopened, so the grid shows the stored rows.
 */
#include "plans/Transferencias.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "plans/RegrasTransferencias.h"
#include "plans/TransferenciasDet.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"


TfrmListaTransferencias::TfrmListaTransferencias(const TPortabilidade &membro, TClasseDetalhe detalhe, QWidget *owner)
    : TfrmNovoModelCad(owner), Membro(membro), detalhe_(std::move(detalhe))
{
    setObjectName(QStringLiteral("frm%1").arg(QLatin1String(membro.Nome)));
    setWindowTitle(QString::fromUtf8(membro.Titulo));
    QuadroBase = membro.Quadro;
    ValidaQuadros = QString::fromLatin1(membro.Validar);
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;

    sqlCadastro->setSql(SqlListaTransferencias(membro));
    sqlCadastro->setUpdateTable(QString::fromLatin1(membro.Tabela));
    // A sequence number completes the key, since a company can have several transfers in one
    // month.
    sqlCadastro->setKeyFields(QStringLiteral("entCodigo;mrfMesAno;traSeq"));
    for (const TTextoCalculado &t : membro.Textos)
        sqlCadastro->addCalculatedField(QLatin1String(t.Nome), vek::FieldType::String, 200);
    // Runs for each row calculated, and the plan type and process texts each call a lookup with
    // the connection, so adding such texts makes long lists slower. The source column must be
    // among those selected by the list's query.
    sqlCadastro->onCalcFields = [this](vek::data::DataSet &d) {
        vek::sql::Connection &conexao = *d.connection();
        for (const TTextoCalculado &t : Membro.Textos) {
            const QVariant fonte = d.fieldByName(QLatin1String(t.Coluna)).value();
            QString texto;
            switch (t.Tipo) {
            case TTextoTransf::NomeTipo: texto = NomeTipoPlano(conexao, fonte); break;
            case TTextoTransf::Processo: texto = ProcessoPlano(conexao, EmpresaAtual, fonte); break;
            case TTextoTransf::Direcao: texto = DirecaoTransferencia(vek::sql::toText(fonte)); break;
            }
            d.fieldByName(QLatin1String(t.Nome)).setValue(texto);
        }
    };
    QList<TKERVODBColumn> colunas;
    for (const TColunaTransf &c : membro.Colunas)
        colunas.append({QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), true, stNone, c.Largura});
    fraFiltroCadastro->grdCadastro->SetColumns(colunas);

    ChamaTransferencia();
    fraFiltroCadastro->SQLExclusao = SqlExclusaoTransferencia(membro);
    fraFiltroCadastro->OnInsereClick = [this] { Detalhe([this] { fraFiltroCadastrobtnInsereClick(); }); };
    fraFiltroCadastro->OnEditaClick = [this] { Detalhe([this] { fraFiltroCadastrobtnEditaClick(); }); };
    fraFiltroCadastro->OnVisualizaClick = [this] { Detalhe([this] { fraFiltroCadastrobtnVisualizaClick(); }); };
    // Deletion opens no detail, so it does not go through Detalhe; the list is refreshed only if
    // the command returns without an exception.
    fraFiltroCadastro->OnDeletaClick = [this] {
        fraFiltroCadastrobtnDeletaClick();
        DoChangeFilter();
    };
    resize(760, 400);
}

// Puts this list's detail class back on the frame; without it the frame would have no class set
// here to open.
void TfrmListaTransferencias::ChamaTransferencia()
{
    fraFiltroCadastro->ClasseDetalhe = detalhe_;
}

void TfrmListaTransferencias::AbreTransferencia()
{
    // The base binds the current company and month.
    TfrmNovoModelCad::DoChangeFilter();
    // Done after opening, on the fields of the open query, and repeated at each reopening. The two
    // formats differ in the comma, which groups thousands: grouping is for display and is left out
    // while typing.
    for (const char *valor : {"traValor", "traCarregPost"}) {
        vek::data::Field &f = sqlCadastro->fieldByName(QLatin1String(valor));
        f.setDisplayFormat(QStringLiteral(",#0.00"));
        f.setEditFormat(QStringLiteral("#0.00"));
    }
}

// Also marks the quadro's required fields, a step that the reopening after a detail leaves out.
void TfrmListaTransferencias::DoChangeFilter()
{
    AbreTransferencia();
    MarcaCamposObrigatorios(*sqlCadastro, Membro.Quadro);
}

// Reopens the list both when the command succeeds and when it throws, then passes the exception
// on. If the reopening in the handler throws too, that exception replaces the first.
void TfrmListaTransferencias::Detalhe(const std::function<void()> &comando)
{
    ChamaTransferencia();
    try {
        comando();
    } catch (...) {
        AbreTransferencia();
        throw;
    }
    AbreTransferencia();
}

// The row and the detail class are paired here and must belong to the same kind of transfer.
TfrmTransferencias::TfrmTransferencias(QWidget *owner)
    : TfrmListaTransferencias(PortabilidadeInterna(), ClasseDetalheDe<TfrmCadTransferenciaDet>(), owner)
{
}

TfrmPortaExternas::TfrmPortaExternas(QWidget *owner)
    : TfrmListaTransferencias(PortabilidadeExterna(), ClasseDetalheDe<TfrmPortaExternasDet>(), owner)
{
}

namespace transferencias_detail {

// The company must have a plan a transfer may involve.
bool TemPlanos(const TPortabilidade &membro)
{
    // A count of zero shows the member's own message and returns false, which stops Abre.
    if (PlanosParaTransferencia(*ConexaoBase, EmpresaAtual) > 0)
        return true;
    vek::ui::showError(QString::fromUtf8(membro.MensagemSemPlanos));
    return false;
}

// Opens the member's list, or brings it to the front.
template <class T>
void Abre(const TPortabilidade &membro)
{
    // Checked before the window is obtained, so a company without plans gets the message and no
    // empty list.
    if (!TemPlanos(membro))
        return;
    T *janela = AbreUnico<T>();
    MostraMDI(janela);
    // An already open window does not run its constructor again, so the quadros to validate and
    // the detail class are set anew here.
    janela->fraFiltroCadastro->QuadrosValidar = janela->ValidaQuadros;
    janela->ChamaTransferencia();
}

} // namespace transferencias_detail

void AbreTransferencias()
{
    transferencias_detail::Abre<TfrmTransferencias>(PortabilidadeInterna());
}

// The window type and the row must agree, because the row passed here only chooses the message
// while the window's constructor picks its own.
void AbrePortaExternas()
{
    transferencias_detail::Abre<TfrmPortaExternas>(PortabilidadeExterna());
}
