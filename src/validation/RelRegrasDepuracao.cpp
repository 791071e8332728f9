/*
 * Prints the validation rules in force in a month, each with its text and the fields it reads. The
 * dialog takes a rule number or the choice of all rules and publishes itself through a global
 * pointer, from which the print function gets its input. The report's constructor then does the
 * whole build: it opens one joined query, adds calculated fields, some of which run further
 * lookups for a row, and binds the group and detail bands to it.
 */
#include "validation/RelRegrasDepuracao.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/Vigencia.h"
#include "platform/report/Layout.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Characters.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cmath>

namespace rpt = vek::report;

// Set by the dialog's constructor and cleared by QPointer when that dialog is destroyed, so it is
// null once the dialog is gone.
QPointer<TfrmrelRegrasDepuracaoFiltro> frmrelRegrasDepuracaoFiltro;

TfrmrelRegrasDepuracaoFiltro::TfrmrelRegrasDepuracaoFiltro(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmrelRegrasDepuracaoFiltro"));
    setWindowTitle(QStringLiteral("Definição de validações do sistema"));
    Posicao = RegraPosicao::CentroPrincipal;
    IsTAMBRIX = true;
    QuadroBase = 0;

    edtNumeroRegra = new QLineEdit(this);
    edtNumeroRegra->setObjectName(QStringLiteral("edtNumeroRegra"));
    // The pattern also accepts an empty field, which the report turns into a range with no rules.
    edtNumeroRegra->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtNumeroRegra));
    chkTodas = new QCheckBox(QStringLiteral("Imprimir todas as Regras Vigentes."), this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    btnImprimir = controles::Botao(this, "btnImprimir", QStringLiteral("&Imprimir"),
                                   QStringLiteral("Imprime todos os relatórios selecionados"), true);
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sair"), QString());
    QFormLayout *campos = controles::Disposicao(this, {btnImprimir, btnSair});
    campos->addRow(QStringLiteral("Informe o Numero da Regra"), edtNumeroRegra);
    campos->addRow(chkTodas);

    connect(chkTodas, &QCheckBox::toggled, edtNumeroRegra, [this](bool todas) { edtNumeroRegra->setEnabled(!todas); });
    // Passes nothing from the dialog but the month's global: the print function reads the controls
    // through the pointer. The dialog stays open afterwards, so another rule can be printed.
    vek::ui::connectGuarded(btnImprimir, &QPushButton::clicked, this, [] { ImprimeRelRegrasDepuracao(MesAnoAtual); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    frmrelRegrasDepuracaoFiltro = this;
}

TfrmrelRegrasDepuracaoFiltro::~TfrmrelRegrasDepuracaoFiltro() = default;

// Runs the dialog from the stack, so the global pointer is null again on return. A RegId of 0
// presets no rule and leaves the field empty.
void AbreRelRegrasDepuracaoFiltro(int RegId)
{
    TfrmrelRegrasDepuracaoFiltro filtro(DonoFormularios());
    filtro.edtNumeroRegra->setText(RegId ? QString::number(RegId) : QString());
    vek::ui::execDialog(&filtro);
}

// Mes decides both which rules are listed and the line numbers of their fields. With Todas set,
// Numero is not read.
TfrmrelRegrasDepuracao::TfrmrelRegrasDepuracao(QDate Mes, bool Todas, const QString &Numero)
    : sqlRegras(ConexaoBase), MesReferencia(Mes)
{
    lblTitulo->caption = QStringLiteral("Depuração das Regras de Validação");
    sqlEntidade.setSql(QStringLiteral("select * from Entidades where entCodigo = :entCodigo and mrfMesAno = :mrfMesAno"));
    DefineParametro(sqlEntidade, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlEntidade, QStringLiteral("mrfMesAno"), Mes, vek::FieldType::Date);
    sqlEntidade.open();

    // One row for each field of a rule. The inner join drops rules without detail rows, while the
    // left joins keep a detail whose field, table or quadro is not found, with those columns null.
    // Ordering by REGID first keeps a rule's rows together, which the group band depends on;
    // otherwise its heading would repeat.
    sqlRegras.setSql(QStringLiteral(
        "SELECT R.REGID, RG.REGEXPOP1, RG.OPCODIGO, RG.REGEXPOP2, RG.REGTEXTOOP1, RG.REGTEXTOOP2, R.RGCPOSEXP, "
        "R.CMPID, B.CMPNOME, B.TABNOME, T.TABSUPERNORMAL AS cmpSupernormal, Q.QUAID, Q.QUANUM, Q.QUANOME, Q.QUASUBNOME "
        "FROM REGRASDETALHES R INNER JOIN REGRAS RG ON RG.REGID = R.REGID "
        "LEFT JOIN BIB_DEFCAMPOS B ON B.CMPID = R.CMPID "
        "LEFT JOIN BIB_TABELAS T ON T.TABNOME = B.TABNOME "
        "LEFT JOIN QUADROS Q ON Q.QUAID = B.QUAID "
        "WHERE RG.REGTIPO IN ('V', 'A') AND ")
        + CondicaoVigente(TCatalogoVigencia::Regras, QStringLiteral("RG"), QStringLiteral(":MESREFERENCIA"))
        + QStringLiteral(" AND RG.REGID >= :nreg1 AND RG.REGID <= :nreg2 "
        "ORDER BY R.REGID, R.RGCPOSEXP, R.CMPID"));
    DefineParametro(sqlRegras, QStringLiteral("MESREFERENCIA"), Mes, vek::FieldType::Date);
    // Both ends are inclusive. All rules means ids 0 to 1000000, so a higher id would be left out;
    // the typed number 5627 becomes both ends.
    qint64 de = 0, ate = 1000000;
    if (!Todas) {
        bool ok = false;
        de = ate = Numero.trimmed().toLongLong(&ok);
        // The conversion fails on an empty field and on a number too large for 64 bits.
        if (!ok)
            de = ate = -1; // no rule: the page header only
    }
    DefineParametro(sqlRegras, QStringLiteral("nreg1"), de, vek::FieldType::Integer);
    DefineParametro(sqlRegras, QStringLiteral("nreg2"), ate, vek::FieldType::Integer);

    // Position 0 is the left operand, and a null also converts to 0; other values count as the
    // right one.
    sqlRegras.addCalculatedField(QStringLiteral("Posicao"), [](const rpt::DataSource &ds) -> QVariant {
        return ds.value(QStringLiteral("RGCPOSEXP")).toInt() == 0 ? QStringLiteral("Esquerda") : QStringLiteral("Direita");
    });
    // Versions 1 and 2 of the conversion table are printed as the old and new numbers, each with a
    // lookup of its own.
    sqlRegras.addCalculatedField(QStringLiteral("ItbNumero"), [](const rpt::DataSource &ds) -> QVariant {
        return NumeroItb(vek::sql::toText(ds.value(QStringLiteral("CMPNOME"))), 1);
    });
    sqlRegras.addCalculatedField(QStringLiteral("itbNumeroNovo"), [](const rpt::DataSource &ds) -> QVariant {
        return NumeroItb(vek::sql::toText(ds.value(QStringLiteral("CMPNOME"))), 2);
    });
    sqlRegras.addCalculatedField(QStringLiteral("Regra"), [](const rpt::DataSource &ds) -> QVariant {
        return TextoRegra(ds);
    });
    // Only fields of tables marked TABSUPERNORMAL get a line number; for the rest the lookup is
    // skipped and the text is empty. A line of 0 means not found and also prints blank.
    sqlRegras.addCalculatedField(QStringLiteral("Linha"), [this](const rpt::DataSource &ds) -> QVariant {
        if (!vek::sql::toBool(ds.value(QStringLiteral("cmpSupernormal"))))
            return QString();
        const int linha = LinhaCampo(ds.value(QStringLiteral("QUAID")).toInt(),
                                     vek::sql::toText(ds.value(QStringLiteral("CMPNOME"))), MesReferencia);
        return linha ? QString::number(linha) : QString();
    });
    sqlRegras.open();
    qrBasico.dataSource = &sqlRegras;

    const QFont fonte = rpt::designFont(QStringLiteral("Arial"), 8);
    const QFont negrito = rpt::designFont(QStringLiteral("Arial"), 8, true);
    const double largura = qrbHeader->width();
    auto rotulo = [&](rpt::Band *b, const char *nome, double x, double y, double w, const QString &texto, bool bold) {
        rpt::Item *it = b->addLabel(QLatin1String(nome), QRectF(x, y, w, 14), texto);
        it->font = bold ? negrito : fonte;
        return it;
    };
    auto dado = [&](rpt::Band *b, const char *nome, double x, double y, double w, const char *campo) {
        rpt::Item *it = b->addDataText(QLatin1String(nome), QRectF(x, y, w, 14), &sqlRegras, QLatin1String(campo));
        it->font = fonte;
        return it;
    };

    // Per rule: a shaded band with its number, its text, and the operators' line.
    qrgRegra = qrBasico.addGroup(QStringLiteral("qrgRegra"), 20, QStringLiteral("REGID"));
    qrgRegra->color = QColor(0xE0, 0xE0, 0xE0);
    rotulo(qrgRegra, "lblNumReg", 4, 3, 60, QStringLiteral("Num. Reg."), true);
    rpt::Item *numero = dado(qrgRegra, "txtRegId", 66, 3, 60, "REGID");
    numero->font = negrito;
    rotulo(qrgRegra, "lblTextoRegra", 140, 3, 120, QStringLiteral("Texto da Regra"), true);

    // The operators' band hangs from this one, not from the group, so the order for each rule is
    // shaded band, text, operators.
    qrbTexto = qrgRegra->addChild(QStringLiteral("qrbTexto"), 40);
    lblRegra = qrbTexto->addLabel(QStringLiteral("lblRegra"), QRectF(4, 2, largura - 8, 20), QString());
    lblRegra->font = fonte;
    lblRegra->wordWrap = true;
    // The label is as tall as the text's lines (its width over the label's,
    // rounded up) plus three; the band 20 taller.
    qrbTexto->beforePrint = [this](rpt::Band &banda, bool &) {
        lblRegra->caption = sqlRegras.value(QStringLiteral("Regra")).toString().trimmed();
        // A text 2.3 label widths wide counts as 3 lines; with the three added below, the label is
        // 6 line heights tall. The three match the line breaks left in the trimmed text. The
        // caption must already be set here, since its width is what is measured.
        const double linhas = std::ceil(rpt::textWidth(lblRegra->font, lblRegra->caption) / lblRegra->rect.width());
        lblRegra->rect.setHeight(rpt::lineHeight(lblRegra->font) * (linhas + 3));
        banda.height = lblRegra->rect.height() + 20;
    };

    qrbOperadores = qrbTexto->addChild(QStringLiteral("qrbOperadores"), 20);
    rotulo(qrbOperadores, "lblOperadores", 4, 2, 80, QStringLiteral("Operadores: "), true);
    qrbOperadores->addShape(QStringLiteral("shpOperadores"), QRectF(0, 17, largura, 2), rpt::ShapeKind::HorizontalLine);

    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 36);
    // One line per field the rule reads: each caption followed by its value.
    const struct {
        const char *rotulo, *legenda;
        double x, y, largura;
        const char *texto, *campo;
        double larguraTexto;
    } pares[] = {
        {"lblPos", "Pos: ", 4, 2, 28, "txtPosicao", "Posicao", 60},
        {"lblCampo", "Campo: ", 96, 2, 40, "txtCmpNome", "CMPNOME", 190},
        {"lblQuaId", "QuaId: ", 330, 2, 40, "txtQuaId", "QUAID", 40},
        {"lblQuaNum", "QuaNum:", 414, 2, 46, "txtQuaNum", "QUANUM", 40},
        {"lblLinha", "Linha: ", 506, 2, 36, "txtLinha", "Linha", 40},
        {"lblQuadro", "Quadro: ", 4, 18, 44, "txtQuaNome", "QUANOME", 220},
        {"lblSubquadro", "Subquadro: ", 272, 18, 58, "txtQuaSubNome", "QUASUBNOME", 120},
        {"lblItbAntigo", "Itb Antigo: ", 454, 18, 56, "txtItbNumero", "ItbNumero", 70},
        {"lblItbNovo", "Itb Novo: ", 584, 18, 50, "txtItbNumeroNovo", "itbNumeroNovo", 80},
    };
    // A value starts where its caption ends: CMPNOME starts at 96 + 40 = 136 and, 190 wide, ends
    // at 326, just short of the next caption at 330. Widening one means moving those to its right.
    for (const auto &par : pares) {
        rotulo(qrbDetalhe, par.rotulo, par.x, par.y, par.largura, QString::fromLatin1(par.legenda), true);
        dado(qrbDetalhe, par.texto, par.x + par.largura, par.y, par.larguraTexto, par.campo);
    }
}

// Joins the operand texts and then the operand expressions around the same operator, each pair
// followed by a line of dashes. The last line break is trimmed off by the band's handler.
QString TfrmrelRegrasDepuracao::TextoRegra(const rpt::DataSource &Linha)
{
    const auto t = [&Linha](const char *campo) { return vek::sql::toText(Linha.value(QLatin1String(campo))).trimmed(); };
    const QString texto = t("REGTEXTOOP1") + QLatin1Char(' ') + t("OPCODIGO") + QLatin1Char(' ') + t("REGTEXTOOP2")
        + QStringLiteral("\r\n---\r\n") + t("REGEXPOP1") + QLatin1Char(' ') + t("OPCODIGO") + QLatin1Char(' ')
        + t("REGEXPOP2") + QStringLiteral("\r\n---\r\n");
    // The cap also bounds the height of the band computed from this text.
    return vek::text::leftCharacters(texto, 5120);
}

QString TfrmrelRegrasDepuracao::NumeroItb(const QString &CmpNome, int Versao)
{
    const QVariant v = ConexaoBase->scalar(
        QStringLiteral("SELECT ITBNUMERO FROM MATRIZCONVERSAO WHERE CMPNOME = :CMPNOME AND VTBNUM = :VTBNUM"),
        {{QStringLiteral("CMPNOME"), CmpNome}, {QStringLiteral("VTBNUM"), Versao}});
    return v.isValid() ? vek::sql::toText(v) : QStringLiteral("----");
}

int TfrmrelRegrasDepuracao::LinhaCampo(int QuaId, const QString &CmpNome, QDate Mes)
{
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("select Vg.*, (select cmpNome from bib_defCampos where cmpId = Vg.cmpId) as cmpNome "
                                     "from VigenciaCampos Vg "
                                     "where Vg.cmpId in (select cmpId from bib_defCampos where quaId = :quaId) "
                                     "and ")
                                     + CondicaoCampoVigente(QStringLiteral("Vg"), QStringLiteral(":mrfMesAno"))
                                     + QStringLiteral(" "
                                     "order by Vg.cmpNumero"));
    DefineParametro(q, QStringLiteral("quaId"), QuaId, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("mrfMesAno"), Mes, vek::FieldType::Date);
    q.exec();
    int linha = 0;
    while (q.next()) {
        ++linha;
        if (vek::sql::toText(q.value(QStringLiteral("cmpNome"))).compare(CmpNome, Qt::CaseInsensitive) == 0)
            return linha;
    }
    // Not a field of this quadro, or not in force in the month.
    return 0;
}

void ImprimeRelRegrasDepuracao(QDate Mes)
{
    const TfrmrelRegrasDepuracaoFiltro *filtro = frmrelRegrasDepuracaoFiltro;
    // Without an open dialog the report covers all rules in force.
    const bool todas = !filtro || filtro->chkTodas->isChecked();
    TfrmrelRegrasDepuracao rel(Mes, todas, filtro ? filtro->edtNumeroRegra->text() : QString());
    rel.Imprime(true);
}
