/*
 * Runs a modal search: BuscaRegistro splits the field descriptions, builds one SELECT from them
 * and moves the caller's dataset to the row picked. MontaCampos fills the select, order and key
 * lists and MontaWhere gives the filter line, so both must run before MontaSQL joins them. Opening
 * sqlBusca fires two hooks: the first binds the filter parameters, the second applies titles,
 * widths and formats to the fields and widens the window. ListaChaves, names without qualifier,
 * ties a row of the listing to a row of the caller's dataset in both directions.
 */
#include "frame/Busca.h"

#include "frame/ColunasFixas.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace busca_detail {

// The caller's values of the key fields: one value, or a list for several.
QVariant valoresChave(const vek::data::DataSet &ds, const QString &chaves)
{
    // The result goes to locate beside the same key list: a lone key as a plain value, several as
    // a list in the order fieldList gives them.
    const QList<vek::data::Field *> campos = ds.fieldList(chaves);
    if (campos.size() == 1)
        return campos.first()->value();
    QVariantList valores;
    for (const vek::data::Field *f : campos)
        valores << f->value();
    return valores;
}

} // namespace busca_detail

TfrmBusca::TfrmBusca(QWidget *parent) : TFormVEK(parent)
{
    setObjectName(QStringLiteral("frmBusca"));
    setWindowTitle(QStringLiteral("Busca"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(QStringLiteral("Escolha o registro..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 8);
    btnCria = controles::Botao(this, "btnCria", QStringLiteral("Aceitar"),
                               QStringLiteral("Confirmar a seleção das informações"), true);
    btnCria->setGeometry(384, 384, 80, 25);
    btnCancela = controles::Botao(this, "btnCancela", QStringLiteral("Cancelar"),
                                  QStringLiteral("Abortar todas as ações realizadas na tela atual"));
    btnCancela->setGeometry(472, 384, 80, 25);

    sqlBusca = new vek::data::DataSet(this);
    sqlBusca->setObjectName(QStringLiteral("sqlBusca"));
    sqlBusca->setConnection(ConexaoBase);
    sqlBusca->setReadOnly(true);
    // Both hooks read members such as Campos, Titulos and FiltraEmpresa, so those must be filled
    // before sqlBusca is opened.
    sqlBusca->beforeOpen = [this](vek::data::DataSet &) { sqlBuscaBeforeOpen(); };
    sqlBusca->afterOpen = [this](vek::data::DataSet &) { sqlBuscaAfterOpen(); };
    srcBusca = new vek::data::DataSource(sqlBusca, this);
    srcBusca->setObjectName(QStringLiteral("srcBusca"));
    grdBusca = new TKERVODBGrid(this);
    grdBusca->setObjectName(QStringLiteral("grdBusca"));
    grdBusca->SetReadOnly(true);
    grdBusca->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBusca->SetDataSource(srcBusca);

    connect(btnCria, &QPushButton::clicked, this, &TfrmBusca::btnCriaClick);
    connect(btnCancela, &QPushButton::clicked, this, &TfrmBusca::btnCancelaClick);
    resize(560, 440);
}

TfrmBusca::~TfrmBusca() = default;

void TfrmBusca::resizeEvent(QResizeEvent *e)
{
    // At the initial 560 x 440 the grid gets 544 x 350 and ends at y = 378, just above the buttons
    // at 384.
    QDialog::resizeEvent(e);
    // The grid follows the window; the buttons keep their places.
    grdBusca->setGeometry(8, 28, width() - 16, height() - 90);
}

void TfrmBusca::btnCriaClick()
{
    // BuscaRegistro reads Aceito, not the dialog's result. It starts false, so closing the window
    // by its title bar counts as a cancel.
    Aceito = true;
    accept();
}

void TfrmBusca::btnCancelaClick()
{
    Aceito = false;
    reject();
}

QString TfrmBusca::SemQualificador(const QString &campo)
{
    const qsizetype ponto = campo.indexOf(QLatin1Char('.'));
    return ponto < 0 ? campo : campo.mid(ponto + 1);
}

// "Pessoas P, Cidades C" is cut to "Pessoas P" and then to "P"; "Pessoas" has no blank and serves
// as its own alias.
QString TfrmBusca::AliasTabela(const QString &tabela)
{
    QString alias = tabela.section(QLatin1Char(','), 0, 0);
    const qsizetype branco = alias.indexOf(QLatin1Char(' '));
    if (branco >= 0)
        alias = alias.mid(branco + 1);
    return alias.trimmed();
}

// With alias "P", the text "P.x = 1" and both filters the line is "WHERE P.x = 1 AND P.entCodigo =
// :Entidade AND P.mrfMesAno = :MesAno". With no text and no filter it is empty, so no bare WHERE
// reaches the query.
QString TfrmBusca::MontaWhere(const QString &alias, const QString &where, bool filtraEmpresa, bool filtraMes)
{
    if (!filtraEmpresa && !filtraMes && where.isEmpty())
        return {};
    QString linha = QStringLiteral("WHERE ") + where;
    if (!where.isEmpty() && (filtraEmpresa || filtraMes))
        linha += QStringLiteral(" AND ");
    if (filtraEmpresa)
        linha += alias + QStringLiteral(".entCodigo = :Entidade");
    if (filtraEmpresa && filtraMes)
        linha += QStringLiteral(" AND ");
    if (filtraMes)
        linha += alias + QStringLiteral(".mrfMesAno = :MesAno");
    return linha;
}

// Fields P.a and P.b with keys P.b and P.c give the select list "P.a,P.b,P.c", the order
// "P.a,P.b", the keys "b;c" and the hidden position 2. Without keys, every listed field becomes
// one.
void TfrmBusca::MontaCampos(const QStringList &campos, const QStringList &chaves)
{
    QStringList select, chavesSemQualificador;
    for (const QString &c : campos) {
        select << c;
        if (chaves.isEmpty())
            chavesSemQualificador << SemQualificador(c);
    }
    ListaOrderBy = select.join(QLatin1Char(','));
    for (const QString &k : chaves) {
        // The comparison is on the exact text, qualifier included. The position is recorded before
        // the key is appended, when the list's size equals the index the key is about to get.
        if (!campos.contains(k)) {
            if (select.size() <= 255)
                CamposOcultos.insert(int(select.size()));
            select << k;
        }
        chavesSemQualificador << SemQualificador(k);
    }
    ListaSelect = select.join(QLatin1Char(','));
    ListaChaves = chavesSemQualificador.join(QLatin1Char(';'));
}

// An empty LinhaWhere leaves a blank line between FROM and ORDER BY, which SQL ignores.
void TfrmBusca::MontaSQL()
{
    sqlBusca->setSql(QStringList{QStringLiteral("SELECT ") + ListaSelect, QStringLiteral("FROM ") + Tabela, LinhaWhere,
                                 QStringLiteral("ORDER BY ") + ListaOrderBy}
                         .join(QLatin1Char('\n')));
}

void TfrmBusca::sqlBuscaBeforeOpen()
{
    // Each parameter is defined under the same flag that made MontaWhere write its name, so the
    // two must stay in step.
    if (FiltraEmpresa)
        DefineParametro(*sqlBusca, QStringLiteral("Entidade"), EmpresaAtual, vek::FieldType::String);
    if (FiltraMes)
        DefineParametro(*sqlBusca, QStringLiteral("MesAno"), QDateTime(MesAnoAtual, QTime(0, 0)),
                        vek::FieldType::DateTime);
}

void TfrmBusca::sqlBuscaAfterOpen()
{
    // Position k means the same field in Campos, Titulos, Larguras, Formatos and the query,
    // because MontaCampos puts the listed fields first.
    for (int k = 0; k < Campos.size() && k < sqlBusca->fieldCount(); ++k) {
        vek::data::Field &f = sqlBusca->field(k);
        if (!Titulos.value(k).isEmpty())
            f.setDisplayLabel(Titulos.value(k));
        bool numero = false;
        // Text that is empty, not a number or zero leaves the field's own width.
        const int largura = Larguras.value(k).trimmed().toInt(&numero);
        if (numero && largura != 0)
            f.setDisplayWidth(largura);
        const QString formato = Formatos.value(k);
        if (formato == QLatin1String("CPFCGC") || formato == QLatin1String("CGCCPF")) {
            // Shown masked; the value and the edit text stay the digits.
            f.onGetText = [](vek::data::Field &campo, bool exibicao) {
                return exibicao ? FormataCPFCNPJ(campo.asString()) : campo.asString();
            };
        } else if (!formato.isEmpty()) {
            if (vek::isNumericType(f.dataType()) || vek::isDateType(f.dataType()))
                f.setDisplayFormat(formato);
            else
                f.setEditMask(formato);
        }
    }
    // Hidden keys stay in the query because BuscaRegistro reads their values from the chosen row.
    for (int p : std::as_const(CamposOcultos))
        if (p < sqlBusca->fieldCount())
            sqlBusca->field(p).setVisible(false);
    grdBusca->RestoreDefaultColumns();
    // The widths are summed after the columns are restored from the fields set up above. Columns
    // of 700 pixels in a window 560 wide ask for 700 + 40 - 560 = 180 more; a result of zero or
    // less changes nothing.
    int soma = 0;
    for (int v = 0; v < grdBusca->model()->columnCount(); ++v)
        soma += grdBusca->columnWidth(v);
    // As far as the screen allows.
    AlargaMoldura(this, soma + 40 - width());
}

void TfrmBusca::BuscaRegistro(vek::data::DataSet &Dataset, const QString &Tabela, const QString &Where,
                              QStringList Campos, const QStringList &Chaves, bool FiltraEmpresa, bool FiltraMes)
{
    if (Dataset.isActive())
        Dataset.checkBrowseMode();
    TfrmBusca frm(QApplication::activeWindow());
    // Campos is this method's own copy, so each description can be cut down in place:
    // "P.pesNome,Nome,40," leaves "P.pesNome" and files "Nome", "40" and an empty format.
    for (QString &especificacao : Campos) {
        const QString original = especificacao;
        especificacao = ExtraiCampo(original, QLatin1Char(','), 1);
        frm.Titulos << ExtraiCampo(original, QLatin1Char(','), 2);
        frm.Larguras << ExtraiCampo(original, QLatin1Char(','), 3);
        frm.Formatos << ExtraiCampo(original, QLatin1Char(','), 4);
    }
    frm.Campos = Campos;
    frm.FiltraEmpresa = FiltraEmpresa;
    frm.FiltraMes = FiltraMes;
    frm.Tabela = Tabela;
    frm.MontaCampos(Campos, Chaves);
    frm.LinhaWhere = MontaWhere(AliasTabela(Tabela), Where, FiltraEmpresa, FiltraMes);
    frm.MontaSQL();

    // What the listing does not say comes from the caller's own fields.
    for (int k = 0; k < Campos.size(); ++k) {
        const vek::data::Field *f = Dataset.findField(SemQualificador(Campos.at(k)));
        if (!f)
            continue;
        if (frm.Titulos[k].isEmpty())
            frm.Titulos[k] = f->displayLabel();
        // A width that is missing, not numeric or zero is replaced by the caller's; any other
        // number wins over it.
        bool numero = false;
        if (frm.Larguras[k].trimmed().toInt(&numero) == 0 || !numero)
            frm.Larguras[k] = QString::number(f->displayWidth());
        if (frm.Formatos[k].isEmpty())
            frm.Formatos[k] = vek::isNumericType(f->dataType()) || vek::isDateType(f->dataType()) ? f->displayFormat()
                                                                                                  : f->editMask();
    }

    // The titles, widths and formats must be complete here, since opening runs sqlBuscaAfterOpen,
    // which applies them.
    frm.sqlBusca->open();
    // The listing starts on the caller's current row, when it has one.
    if (Dataset.isActive() && !Dataset.isEmpty())
        frm.sqlBusca->locate(frm.ListaChaves, busca_detail::valoresChave(Dataset, frm.ListaChaves));

    vek::ui::execDialog(&frm);

    // A cancelled search or an empty listing leaves the caller's dataset on its row.
    if (frm.Aceito && !frm.sqlBusca->isEmpty())
        Dataset.locate(frm.ListaChaves, busca_detail::valoresChave(*frm.sqlBusca, frm.ListaChaves));
}
