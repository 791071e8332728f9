/*
 * Builds the finding records of a validation run and turns their values into text.
 * AdicionaAchadoValor and AdicionaAchadoCampo pick the target list from Aviso; the adding routines
 * behind them create the record, have a shared helper copy the data into it and give the list
 * ownership. The reference they return points to a record held by unique_ptr, so it survives
 * growth of the list and ends when the list is emptied. The list pointers are dereferenced without
 * a null test, so the list a finding goes to must be set beforehand.
 */
#include "validation/RegistrosValidacao.h"

#include "platform/text/Format.h"

#include <QDate>
#include <QDateTime>

QString TInfoRegra::DescricaoErro() const
{
    if (RegistroDeValor())
        return TextoOp1 + QLatin1Char(' ') + TextoOperador + QLatin1Char(' ') + TextoOp2;
    return Descricao + QStringLiteral(" (") + TipoErro + QLatin1Char(')');
}

namespace registrosvalidacao_detail {

// Shared by errors and warnings, since TInfoRegraW only adds Alerta. Parametros is moved into the
// record, and CasasDecimais stays 0 unless a caller sets it on the returned record.
void preencheCruzamento(TInfoRegra &r, int Regra, const QVariant &Pivot, const TDadosCruzamento &dados,
                        std::unique_ptr<TParametros> Parametros)
{
    r.TipoRegistro = QLatin1Char('V');
    r.Regra = Regra;
    r.Pivot = Pivot;
    r.ValorOp1 = dados.ValorOp1;
    r.ValorOp2 = dados.ValorOp2;
    r.TextoOp1 = dados.TextoOp1;
    r.TextoOp2 = dados.TextoOp2;
    r.TextoPivot = dados.TextoPivot;
    r.TextoOperador = dados.TextoOperador;
    r.Parametros = std::move(Parametros);
}

// The field kind is passed in because it differs by list: "O" for errors, "C" for warnings.
// RegistroDeValor tests only for "V", so DescricaoErro treats both alike.
void preencheCampo(TInfoRegra &r, QChar tipo, int Regra, const QVariant &Pivot, const TDadosCampo &dados)
{
    r.TipoRegistro = tipo;
    r.Regra = Regra;
    r.Pivot = Pivot;
    r.CampoErro = dados.CampoErro;
    r.TituloCampo = dados.TituloCampo;
    r.Descricao = dados.Descricao;
    r.TipoErro = dados.TipoErro;
}

} // namespace registrosvalidacao_detail

TInfoRegra &AdicionaErroCruzamento(TListaRegra &lista, int Regra, const QVariant &Pivot, const TDadosCruzamento &dados,
                                   std::unique_ptr<TParametros> Parametros)
{
    auto r = std::make_unique<TInfoRegra>();
    registrosvalidacao_detail::preencheCruzamento(*r, Regra, Pivot, dados, std::move(Parametros));
    return lista.Adiciona(std::move(r));
}

TInfoRegraW &AdicionaAlertaCruzamento(TListaRegraW &lista, int Regra, const QVariant &Pivot, const QString &Alerta,
                                      const TDadosCruzamento &dados, std::unique_ptr<TParametros> Parametros)
{
    auto r = std::make_unique<TInfoRegraW>();
    registrosvalidacao_detail::preencheCruzamento(*r, Regra, Pivot, dados, std::move(Parametros));
    r->Alerta = Alerta.left(1);
    return lista.Adiciona(std::move(r));
}

TInfoRegra &AdicionaErroCampo(TListaRegra &lista, int Regra, const QVariant &Pivot, const TDadosCampo &dados)
{
    auto r = std::make_unique<TInfoRegra>();
    registrosvalidacao_detail::preencheCampo(*r, QLatin1Char('O'), Regra, Pivot, dados);
    return lista.Adiciona(std::move(r));
}

TInfoRegraW &AdicionaAlertaCampo(TListaRegraW &lista, int Regra, const QVariant &Pivot, const TDadosCampo &dados)
{
    auto r = std::make_unique<TInfoRegraW>();
    registrosvalidacao_detail::preencheCampo(*r, QLatin1Char('C'), Regra, Pivot, dados);
    return lista.Adiciona(std::move(r));
}

void AdicionaAchadoValor(const TListasResultado &listas, int Regra, const QString &Aviso, const QVariant &Pivot,
                         const TDadosCruzamento &dados, std::unique_ptr<TParametros> Parametros)
{
    const bool erro = Aviso == QLatin1String("N");
    // A field record has no place for the two values, the operator or Parametros, so these are
    // dropped here. For rule 5621 with TextoOp1 "Ativo" and TextoPivot "(Para Ramo 31)" the title
    // is "(Regra 5621)" and the description "Ativo (Para Ramo 31)"; trimmed removes the joining
    // space when either text is empty.
    if (dados.TextoOp2.isEmpty()) {
        const TDadosCampo campo{QVariant(), QStringLiteral("(Regra %1)").arg(Regra),
                                (dados.TextoOp1 + QLatin1Char(' ') + dados.TextoPivot).trimmed(),
                                QStringLiteral("Informação incorreta")};
        // Aviso goes along unchanged, since the choice between error and warning is made again
        // there.
        AdicionaAchadoCampo(listas, Regra, Aviso, Pivot, campo);
    } else if (erro) {
        AdicionaErroCruzamento(*listas.Erros, Regra, Pivot, dados, std::move(Parametros));
    } else {
        AdicionaAlertaCruzamento(*listas.Avisos, Regra, Pivot, Aviso, dados, std::move(Parametros));
    }
}

void AdicionaAchadoCampo(const TListasResultado &listas, int Regra, const QString &Aviso, const QVariant &Pivot,
                         const TDadosCampo &dados)
{
    if (Aviso == QLatin1String("N"))
        AdicionaErroCampo(*listas.ErrosCampos, Regra, Pivot, dados);
    else
        AdicionaAlertaCampo(*listas.AvisosCampos, Regra, Pivot, dados);
}

bool ValorInteiro(const QVariant &Valor)
{
    switch (Valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString FormataValor(const QVariant &Valor, int Casas)
{
    if (Valor.isNull())
        return {};
    if (ValorInteiro(Valor) || Valor.typeId() == QMetaType::Double || Valor.typeId() == QMetaType::Float) {
        // With Casas 2 the mask becomes "#,##0.00"; with 0 or less no decimal point is added.
        QString formato = QStringLiteral("#,##0");
        if (Casas >= 1)
            formato += QLatin1Char('.') + QString(Casas, QLatin1Char('0'));
        return vek::text::formatFloat(formato, Valor.toDouble());
    }
    switch (Valor.typeId()) {
    case QMetaType::QDate:
        return vek::text::dateToStr(Valor.toDate());
    case QMetaType::QDateTime:
        return vek::text::dateToStr(Valor.toDateTime().date());
    case QMetaType::QString:
        return Valor.toString();
    default:
        return {};
    }
}
