/*
 * Lays out the findings of a validation run as a boxed table, in one form for value rules and one
 * for field findings. The base class fills the header from sqlEntidade and reads justifications
 * from ERROS; each derived constructor describes its columns in a list, has Colunas build the
 * headings and the detail band from it, and then stores one row per record in sqlLinhas. At
 * printing, the detail's beforePrint counts the wrapped lines of the current row and resizes band,
 * rules and texts to fit. Measuring and drawing both use FonteLinhas, which keeps the count in
 * step with the print.
 */
#include "validation/RelValidacaoBase.h"

#include "frame/Global.h"
#include "platform/report/Layout.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <algorithm>
#include <cmath>

namespace rpt = vek::report;

namespace relvalidacao_detail {

// item names both the printed text and its field in sqlLinhas, so the order of a column list is
// also the order of the values in appendRow.
struct Coluna {
    const char *titulo;
    double x, largura;        // the column
    const char *item;         // the text's name
    // A column at 645 with a margin of 3 and a text width of 189 has its text from 648 to 837,
    // inside a column that ends at 840.
    double margem, texto;     // where the text starts in the column and its width
    Qt::Alignment alinhamento;
    bool quebra;              // wraps over several lines
};

// The column headings, boxed, over the whole width.
void Cabecalhos(rpt::Report &relatorio, const QList<Coluna> &colunas)
{
    rpt::Band *banda = relatorio.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbTitulos"), 32);
    for (const Coluna &c : colunas) {
        const QString nome = QString::fromLatin1(c.item);
        // Each box reaches the next one's edge; the last one ends where the table does.
        const double largura = std::min(c.largura + 1, banda->width() - c.x);
        banda->addShape(QStringLiteral("shpTitulo") + nome, QRectF(c.x, 0, largura, 32), rpt::ShapeKind::Rectangle);
        rpt::Item *t = banda->addLabel(QStringLiteral("lblTitulo") + nome, QRectF(c.x + 2, 1, c.largura - 4, 30),
                                       QString::fromUtf8(c.titulo));
        t->font = rpt::designFont(QStringLiteral("Arial"), 9, true);
        t->alignment = Qt::AlignCenter;
        t->wordWrap = true;
    }
}

// The detail band: its outline, a rule between columns, one text per column.
rpt::Band *Detalhe(rpt::Report &relatorio, rpt::RowsDataSource &linhas, const QList<Coluna> &colunas, double banda,
                   double regras, double rotulos)
{
    rpt::Band *det = relatorio.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), banda);
    det->addShape(QStringLiteral("shpContorno"), QRectF(0, 0, det->width(), regras), rpt::ShapeKind::Rectangle);
    // Starts at 1 because the outline already draws the left edge of the first column.
    for (int i = 1; i < colunas.size(); ++i)
        det->addShape(QStringLiteral("shpRegra%1").arg(i), QRectF(colunas.at(i).x, 0, 1, regras),
                      rpt::ShapeKind::VerticalLine);
    for (const Coluna &c : colunas) {
        rpt::Item *t = det->addDataText(QString::fromLatin1(c.item), QRectF(c.x + c.margem, 1, c.texto, rotulos),
                                        &linhas, QString::fromLatin1(c.item));
        t->font = TRptValidacaoBase::FonteLinhas();
        t->alignment = c.alinhamento | Qt::AlignTop;
        t->wordWrap = c.quebra;
    }
    return det;
}

// The rows' fields (named as the columns' texts), the headings and the detail band.
rpt::Band *Colunas(rpt::Report &relatorio, rpt::RowsDataSource &linhas, const QList<Coluna> &colunas, double banda,
                   double regras, double rotulos)
{
    QStringList campos;
    for (const Coluna &c : colunas)
        campos << QString::fromLatin1(c.item);
    linhas.setFields(campos);
    relatorio.dataSource = &linhas;
    relatorio.printIfEmpty = false;
    Cabecalhos(relatorio, colunas);
    return Detalhe(relatorio, linhas, colunas, banda, regras, rotulos);
}

// The most lines any of the wrapping texts of the current row takes at its width.
int MaisLinhas(const rpt::RowsDataSource &linhas, std::initializer_list<std::pair<const char *, double>> textos)
{
    // Stays 0 when all the given texts are empty, since LinhasTexto counts no line for them; both
    // AlturasLinha methods accept that.
    int n = 0;
    for (const auto &[campo, largura] : textos)
        n = qMax(n, TRptValidacaoBase::LinhasTexto(linhas.displayText(QLatin1String(campo)), largura));
    return n;
}

// The height of a row's texts of n lines: at least the design's, and always
// all n lines of their font (a finding's last line is never cut or printed
// over the next row).
double AlturaLinhas(int n, double desenho)
{
    return std::max(desenho, std::ceil(n * rpt::lineHeight(TRptValidacaoBase::FonteLinhas())));
}

// Band and items are the same objects for every row, so the heights are set anew each time,
// downwards too: otherwise a one-line row after a four-line row would keep the tall size. Shapes
// are picked by kind and texts by name; a text not in the list, such as the rule number, keeps its
// one-line height.
void AjustaAlturas(rpt::Band &det, double banda, double regras, double rotulos, const QStringList &textos)
{
    det.height = banda;
    for (rpt::Item *it : det.items()) {
        if (it->kind() == rpt::ItemKind::Shape)
            it->rect.setHeight(regras);
        else if (textos.contains(it->name))
            it->rect.setHeight(rotulos);
    }
}

} // namespace relvalidacao_detail

// The shortened company code and the month are stored first, because the header query here and
// Justificativa, called from the derived constructors, both bind them.
TRptValidacaoBase::TRptValidacaoBase(const QString &Titulo, const QString &Empresa, QDate Mes)
    : EmpresaRelatorio(Empresa.left(5)), MesRelatorio(Mes)
{
    lblTitulo->caption = Titulo;
    auto rotulo = [this](const char *nome, const QRectF &r, const QString &texto) {
        rpt::Item *it = qrbHeader->addLabel(QLatin1String(nome), r, texto);
        it->font = rpt::designFont(QStringLiteral("Arial"), 8);
        return it;
    };
    auto campo = [this](const char *nome, const QRectF &r, const char *campo) {
        rpt::Item *it = qrbHeader->addDataText(QLatin1String(nome), r, &sqlEntidade, QLatin1String(campo));
        it->font = rpt::designFont(QStringLiteral("Arial"), 8);
        return it;
    };
    lblVersao = rotulo("lblVersao", QRectF(84, 84, 100, 14), QStringLiteral("Versão da base fixa:"));
    txtVersaoTabelas = campo("txtVersaoTabelas", QRectF(186, 84, 50, 14), "CNTVERSAOTABELASFIXAS");
    lblCompilacao = rotulo("lblCompilacao", QRectF(250, 84, 62, 14), QStringLiteral("Compilação:"));
    txtCompilacao = campo("txtCompilacao", QRectF(314, 84, 50, 14), "CNTVERSAOCOMPILACAO");

    // There is no join condition between ENTIDADES and CONSTS, so CONSTS simply adds its version
    // to the company's row; with CONSTS empty the query would return nothing.
    sqlEntidade.setSql(QStringLiteral("SELECT L.ENTCODIGO, L.MRFMESANO, L.ENTNOME, C.CNTVERSAOTABELASFIXAS "
                                      "FROM ENTIDADES L, CONSTS C "
                                      "WHERE L.ENTCODIGO = :ENTCODIGO AND L.MRFMESANO = :MRFMESANO"));
    // The compilation number is the program's own constant, not a column; as a calculated field it
    // can be printed by a data text like the version beside it.
    sqlEntidade.addCalculatedField(QStringLiteral("CNTVERSAOCOMPILACAO"),
                                   [](const rpt::DataSource &) { return QVariant(VersaoCompilacao); },
                                   vek::FieldType::Integer);
    DefineParametro(sqlEntidade, QStringLiteral("ENTCODIGO"), EmpresaRelatorio, vek::FieldType::String);
    DefineParametro(sqlEntidade, QStringLiteral("MRFMESANO"), MesRelatorio, vek::FieldType::Date);
    sqlEntidade.open();
}

// Runs one query per finding, by ERRSEQ when the record has a sequence other than 0 and otherwise
// by its pivot as text. The first row found counts, and no row gives an empty string.
QString TRptValidacaoBase::Justificativa(const TInfoRegra &Registro) const
{
    const bool porSequencia = Registro.Sequencia != 0;
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT ERRJUSTIFICATIVA FROM ERROS WHERE ENTCODIGO = :ENTCODIGO "
                                     "AND MRFMESANO = :MRFMESANO AND REGID = :REGID AND ERRORIGEM = :ERRORIGEM AND ")
                          + (porSequencia ? QStringLiteral("ERRSEQ = :ERRSEQ") : QStringLiteral("ERRPIVOT = :ERRPIVOT")));
    DefineParametro(q, QStringLiteral("ENTCODIGO"), EmpresaRelatorio, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("MRFMESANO"), MesRelatorio, vek::FieldType::Date);
    DefineParametro(q, QStringLiteral("REGID"), Registro.Regra, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("ERRORIGEM"), 1, vek::FieldType::Integer);
    // The parameter bound must be the one written into the text above, so both places test
    // porSequencia.
    if (porSequencia)
        DefineParametro(q, QStringLiteral("ERRSEQ"), Registro.Sequencia, vek::FieldType::Integer);
    else
        DefineParametro(q, QStringLiteral("ERRPIVOT"), vek::sql::toText(Registro.Pivot), vek::FieldType::String);
    q.exec();
    return q.next() ? vek::sql::toText(q.value(0)) : QString();
}

QFont TRptValidacaoBase::FonteLinhas()
{
    return rpt::designFont(QStringLiteral("Arial"), 9);
}

// Largura has to be the width the text is printed with; any other would give a line count, and so
// a row height, that does not match the print.
int TRptValidacaoBase::LinhasTexto(const QString &Texto, double Largura)
{
    if (Texto.isEmpty())
        return 0;
    return int(rpt::wrapText(FonteLinhas(), Texto, Largura).size());
}

// --- value-rule findings -------------------------------------------------------------------------

TRptCruzamentoValidacao::TRptCruzamentoValidacao(const QString &Titulo, const QString &Empresa, QDate Mes,
                                                 const QList<const TInfoRegra *> &Registros)
    : TRptValidacaoBase(Titulo, Empresa, Mes)
{
    using relvalidacao_detail::Coluna;
    DefinePaisagem();
    const Qt::Alignment esq = Qt::AlignLeft, dir = Qt::AlignRight, centro = Qt::AlignHCenter;
    // The text widths of the wrapping columns appear again in beforePrint below; a change here has
    // to be made there too, or lines are counted for the wrong width.
    const QList<Coluna> colunas = {
        {"Número", 0, 60, "txtNumero", 2, 56, centro, false},
        {"Texto do Primeiro Operando", 60, 195, "txtTextoOp1", 3, 189, esq, true},
        {"Primeiro Operando", 255, 120, "txtValorOp1", 3, 114, dir, false},
        {"Operador", 375, 150, "txtOperador", 3, 144, centro, true},
        {"Segundo Operando", 525, 120, "txtValorOp2", 3, 114, dir, false},
        {"Texto do Segundo Operando", 645, 195, "txtTextoOp2", 3, 189, esq, true},
        {"Justificativa", 840, 207, "txtJustificativa", 9, 189, centro, true},
    };
    double banda = 0, rotulos = 0;
    AlturasLinha(1, banda, rotulos);
    // banda is passed for the rules as well, so the outline and the column rules fill the whole
    // band.
    qrbDetalhe = relvalidacao_detail::Colunas(qrBasico, sqlLinhas, colunas, banda, banda, rotulos);
    // The records are read only here and the rows hold their own strings, so the pointers need not
    // outlive the constructor. The pivot's text is appended to both operands' texts.
    for (const TInfoRegra *r : Registros)
        sqlLinhas.appendRow({QString::number(r->Regra), r->TextoOp1 + r->TextoPivot, FormataValor(r->ValorOp1, 2),
                             r->TextoOperador, FormataValor(r->ValorOp2, 2), r->TextoOp2 + r->TextoPivot,
                             Justificativa(*r)});
    // Runs for the row that is current in sqlLinhas. The number and the two operand values do not
    // wrap, so they have no say in the height.
    qrbDetalhe->beforePrint = [this](rpt::Band &det, bool &) {
        // The operator's text wraps in its column too, and grows the row like the others.
        const int n = relvalidacao_detail::MaisLinhas(
            sqlLinhas, {{"txtTextoOp1", 189}, {"txtTextoOp2", 189}, {"txtJustificativa", 189}, {"txtOperador", 144}});
        double b = 0, r = 0;
        AlturasLinha(n, b, r);
        relvalidacao_detail::AjustaAlturas(
            det, b, b, r,
            {QStringLiteral("txtTextoOp1"), QStringLiteral("txtTextoOp2"), QStringLiteral("txtJustificativa"),
             QStringLiteral("txtOperador")});
    };
}

// Zero or one line takes the fixed 15 and 13. From two lines on the design height is 12n + 1: two
// lines give texts of 25 and a band of 28, three give 37 and 40, and more if the font needs it.
void TRptCruzamentoValidacao::AlturasLinha(int n, double &Banda, double &Rotulos)
{
    Banda = 15;
    Rotulos = 13;
    if (n >= 2) {
        Rotulos = relvalidacao_detail::AlturaLinhas(n, 12 * n + 1);
        Banda = Rotulos + 3;
    }
}

// --- field findings ------------------------------------------------------------------------------

TRptCamposValidacao::TRptCamposValidacao(const QString &Titulo, const QString &Empresa, QDate Mes,
                                         const QList<const TInfoRegra *> &Registros, const QString &SemJustificativa,
                                         double B, double R)
    : TRptValidacaoBase(Titulo, Empresa, Mes)
{
    using relvalidacao_detail::Coluna;
    DefinePaisagem();
    const Qt::Alignment esq = Qt::AlignLeft, centro = Qt::AlignHCenter;
    // As in the other table, the widths of the four wrapping columns are repeated in beforePrint
    // and have to agree with it.
    const QList<Coluna> colunas = {
        {"Número", 0, 60, "txtNumero", 2, 56, centro, false},
        {"Campo", 60, 180, "txtCampo", 4, 172, esq, true},
        {"Descrição", 240, 280, "txtDescricao", 4, 273, esq, true},
        {"Tipo de Erro", 520, 200, "txtTipoErro", 4, 192, esq, true},
        {"Justificativa", 720, 327, "txtJustificativa", 8, 310, centro, true},
    };
    double banda = 0, regras = 0, rotulos = 0;
    AlturasLinha(1, B, R, banda, regras, rotulos);
    qrbDetalhe = relvalidacao_detail::Colunas(qrBasico, sqlLinhas, colunas, banda, regras, rotulos);
    // The substitute text is put in before the row is stored, so its length counts when the row's
    // height is measured.
    for (const TInfoRegra *r : Registros) {
        QString justificativa = Justificativa(*r);
        if (justificativa.isEmpty())
            justificativa = SemJustificativa;
        sqlLinhas.appendRow({QString::number(r->Regra), r->TituloCampo, r->Descricao, r->TipoErro, justificativa});
    }
    // B and R are captured by value because the constructor's parameters are gone by the time the
    // rows are printed.
    qrbDetalhe->beforePrint = [this, B, R](rpt::Band &det, bool &) {
        // The kind of error wraps in its column too ("... informado para o ramo"), and grows the row like the others.
        const int n = relvalidacao_detail::MaisLinhas(
            sqlLinhas, {{"txtCampo", 172}, {"txtDescricao", 273}, {"txtTipoErro", 192}, {"txtJustificativa", 310}});
        double b = 0, r = 0, l = 0;
        AlturasLinha(n, B, R, b, r, l);
        relvalidacao_detail::AjustaAlturas(det, b, r, l,
                                           {QStringLiteral("txtCampo"), QStringLiteral("txtDescricao"),
                                            QStringLiteral("txtTipoErro"), QStringLiteral("txtJustificativa")});
    };
}

// B and R fix how far the band and the rules exceed the texts, the same for any number of lines.
// One line gives texts of 11, a band of B - 2 and rules of R - 1; two lines give at least 24, B +
// 11 and R + 12.
void TRptCamposValidacao::AlturasLinha(int n, double B, double R, double &Banda, double &Regras, double &Rotulos)
{
    // A row with nothing in its wrapping texts is still one line high.
    n = qMax(n, 1);
    Rotulos = n == 1 ? 11 : relvalidacao_detail::AlturaLinhas(n, 13 * n - 2);
    Banda = Rotulos + B - 13;
    Regras = Rotulos + R - 12;
}
