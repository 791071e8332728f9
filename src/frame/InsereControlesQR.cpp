/*
 * Builds captions, data texts and aggregates on report bands at run time, handing each new item
 * back and keeping the latest of each kind in a public pointer. InsereDBText is given its query
 * directly, while InsereExpr finds it by the name in its text, so DefineConsulta has to register
 * that query first. The three insert methods draw item names from one counter, and data texts and
 * expressions may also make their band taller.
 */
#include "frame/InsereControlesQR.h"

#include "frame/Global.h"

#include <QRegularExpression>

namespace rpt = vek::report;

void TInsereControlesQR::DefineConsulta(const QString &Nome, rpt::DataSource *Consulta)
{
    // Stored in lower case because InsereExpr lowers the name it looks up; a repeated name
    // replaces the earlier source.
    consultas_.insert(Nome.toLower(), Consulta);
}

QString TInsereControlesQR::Nome(const char *prefixo)
{
    // One counter serves every prefix and is not reset, so names stay distinct within this object:
    // lblInserido1, then dbInserido2.
    return QLatin1String(prefixo) + QString::number(++criados_);
}

void TInsereControlesQR::Cresce(rpt::Band *Band, const rpt::Item *Controle)
{
    // The top edge is tested, not the bottom. A 17-high control at top 40 in a band of height 30
    // gives 30 + 8 * 17 = 166, so later ones down to top 166 add nothing.
    if (Controle->rect.top() > Band->height)
        Band->height += FatorCrescimento * Controle->rect.height();
}

rpt::Item *TInsereControlesQR::InsereLabel(double Width, bool WordWrap, const QColor &Color, double Left, double Top,
                                           double Height, rpt::Band *Band, const QString &Caption, const QFont &Font,
                                           Qt::Alignment Alignment)
{
    rpt::Item *it = Band->addLabel(Nome("lblInserido"), QRectF(Left, Top, Width + 15, Height), Caption);
    it->font = Font;
    it->wordWrap = WordWrap;
    it->autoSize = !WordWrap;
    it->alignment = Alignment | Qt::AlignTop;
    // Every inserted control is transparent: its colour never paints over the band.
    Q_UNUSED(Color);
    it->background = QColor();
    UltimoLabel = it;
    return it;
}

rpt::Item *TInsereControlesQR::InsereDBText(rpt::DataSource *Query, int FieldIndex, double Left, double Top,
                                            rpt::Band *Band, const QString &Mask, const QFont &Font,
                                            Qt::Alignment Alignment)
{
    const QStringList campos = Query->fieldNames();
    // Checked before the item is created, so a bad position leaves the band and the name counter
    // untouched.
    if (FieldIndex < 0 || FieldIndex >= campos.size())
        throw EVek(QStringLiteral("Erro na configuração do relatório: a consulta não tem o campo %1.").arg(FieldIndex));
    rpt::Item *it = Band->addDataText(Nome("dbInserido"), QRectF(Left, Top, LarguraValor, AlturaValor), Query,
                                      campos.at(FieldIndex), Mask);
    it->font = Font;
    it->alignment = Alignment | Qt::AlignTop;
    Cresce(Band, it);
    UltimoDBText = it;
    return it;
}

rpt::Item *TInsereControlesQR::InsereExpr(double Left, double Top, rpt::Band *Band, const QString &Mask,
                                          const QString &Expression, Qt::Alignment Alignment, const QFont &Font)
{
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*(SUM|COUNT|AVG|MIN|MAX)\s*\(\s*(\w+)\s*\.\s*(\w+)\s*\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(Expression);
    // A text of another form and an unregistered query name both end as null here, and the next
    // test rejects them together with an unknown column. "sum( qryDados.ID_10 )" yields sum,
    // qryDados and ID_10.
    rpt::DataSource *consulta = m.hasMatch() ? consultas_.value(m.captured(2).toLower()) : nullptr;
    if (!consulta || !consulta->hasField(m.captured(3)))
        throw EVek(QStringLiteral("Erro na configuração do relatório: expressão inválida \"%1\".").arg(Expression));
    static const QHash<QString, rpt::Aggregate> funcoes{{QStringLiteral("SUM"), rpt::Aggregate::Sum},
                                                         {QStringLiteral("COUNT"), rpt::Aggregate::Count},
                                                         {QStringLiteral("AVG"), rpt::Aggregate::Average},
                                                         {QStringLiteral("MIN"), rpt::Aggregate::Minimum},
                                                         {QStringLiteral("MAX"), rpt::Aggregate::Maximum}};
    // The pattern ignores case but the table's keys are upper case, hence toUpper; the pattern
    // admits just those five names, so the lookup finds an entry.
    rpt::Item *it = Band->addAggregate(Nome("qrxInserido"), QRectF(Left, Top, LarguraValor, AlturaValor),
                                       funcoes.value(m.captured(1).toUpper()), m.captured(3), Mask, consulta);
    // A sum keeps the box of a value: a wide total prints in a smaller type
    // instead of running over its caption.
    it->font = Font;
    it->alignment = Alignment | Qt::AlignTop;
    Cresce(Band, it);
    UltimaExpr = it;
    return it;
}
