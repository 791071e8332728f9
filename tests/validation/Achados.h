#pragma once

// The findings of a validation run as lines of text, for comparing in tests.

#include "platform/sql/Values.h"
#include "validation/ProcessaValidacao.h"
#include "validation/RegistrosValidacao.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vek::test {

// One line per record: rule, [pivot], values and description | detail
// (value records) or rule, [pivot], title: description | field (field
// records). Values as the SQL gave them, or as the validation window shows
// them (FormataValor with the record's decimals).
template <typename Lista>
QStringList descreve(const Lista &lista, bool comoNaJanela = false)
{
    QStringList linhas;
    for (const auto &r : lista) {
        const auto valor = [&](const QVariant &v) {
            return comoNaJanela ? FormataValor(v, r->CasasDecimais) : vek::sql::toText(v);
        };
        if (r->RegistroDeValor())
            linhas << QStringLiteral("%1 [%2] %3 | %4: %5 %6")
                          .arg(r->Regra)
                          .arg(r->Pivot.toString(), valor(r->ValorOp1), valor(r->ValorOp2), r->DescricaoErro(),
                               r->TextoPivot)
                          .trimmed();
        else
            linhas << QStringLiteral("%1 [%2] %3: %4 | %5")
                          .arg(r->Regra)
                          .arg(r->Pivot.toString(), r->TituloCampo, r->DescricaoErro().replace("\r\n", "/"),
                               r->CampoErro.toString());
    }
    return linhas;
}

// What tells two lists of findings apart, for a failure to show: each item
// found and not expected ("a mais"), with the item it follows, and each item
// expected and not found ("a menos"); the whole list found when only the
// order differs. Empty when they are equal.
inline QString diferencas(const QStringList &obtidos, const QStringList &esperados)
{
    if (obtidos == esperados)
        return {};
    QStringList linhas, faltam = esperados;
    for (qsizetype i = 0; i < obtidos.size(); ++i) {
        if (faltam.removeOne(obtidos[i]))
            continue;
        linhas << QStringLiteral("a mais, depois de \"%1\": \"%2\"")
                      .arg(i > 0 ? obtidos[i - 1] : QStringLiteral("(início)"), obtidos[i]);
    }
    for (const QString &f : std::as_const(faltam))
        linhas << QStringLiteral("a menos: \"%1\"").arg(f);
    if (linhas.isEmpty())
        linhas << QStringLiteral("outra ordem:") << obtidos;
    return linhas.join(QLatin1Char('\n'));
}

// The four lists of a run and its messages.
struct Execucao {
    TListaRegra Erros, ErrosCampos;
    TListaRegraW Avisos, AvisosCampos;
    QStringList Mensagens;
    int Resultado = -1;
    int executa(TdmProcessaValidacao &dm, const QString &quadros = {}, int regra = 0, QDate mes = QDate(2009, 8, 1),
                const QString &empresa = QStringLiteral("01234"))
    {
        Resultado = dm.ExecutaValidacao(empresa, quadros, mes, Erros, ErrosCampos, Avisos, AvisosCampos, Mensagens, regra);
        return Resultado;
    }
    int total() const { return Erros.Count() + ErrosCampos.Count() + Avisos.Count() + AvisosCampos.Count(); }
    // Every record as the window shows it, each line led by its list: "E"
    // value errors, "EC" field errors, "A" value warnings, "AC" field warnings.
    QStringList achados() const
    {
        QStringList linhas;
        const auto junta = [&linhas](const char *lista, const QStringList &registros) {
            for (const QString &r : registros)
                linhas << QString::fromLatin1(lista) + QLatin1Char(' ') + r;
        };
        junta("E", descreve(Erros, true));
        junta("EC", descreve(ErrosCampos, true));
        junta("A", descreve(Avisos, true));
        junta("AC", descreve(AvisosCampos, true));
        return linhas;
    }
};

} // namespace vek::test
