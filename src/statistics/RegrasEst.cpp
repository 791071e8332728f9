/*
 * Maps rule ids to factory functions and runs a rule by its name. Static initialisers made by the
 * registration macros fill the table; later a name is parsed to an id, its factory looked up, and
 * a fresh rule executed. The table belongs to the process, not to the holder, so replacing the
 * holder loses no registration.
 */
#include "statistics/RegrasEst.h"

#include <QMap>
#include <cstdio>
#include <cstdlib>

namespace est {

std::unique_ptr<TFormRegEst> ObjetoRegrasEst;

// The outer parentheses let a preceding NOT cover all six alternatives; without them it would
// negate only the first.
const QString CondicaoRamosGruposEst = QStringLiteral(
    "((V.RAMCODIGO='66' and V.GRACODIGO='10') OR  (V.RAMCODIGO='88' and V.GRACODIGO='05') OR  "
    "(V.RAMCODIGO='89' and V.GRACODIGO='05') OR  (V.RAMCODIGO='91' and V.GRACODIGO='09') OR  "
    "(V.RAMCODIGO='92' and V.GRACODIGO='09') OR  (V.RAMCODIGO='94' and V.GRACODIGO='09'))   ");

namespace {

QMap<int, TFabricaRegraEst> &tabelaRegrasEst()
{
    // Built on the first call, so static initialisers in other source files can register in
    // whatever order they run.
    static QMap<int, TFabricaRegraEst> tabela;
    return tabela;
}

} // namespace

bool TFormRegEst::Registra(int regId, TFabricaRegraEst fabrica)
{
    // QMap::insert would silently replace the earlier factory, hence the test first.
    if (tabelaRegrasEst().contains(regId)) {
        std::fprintf(stderr, "Regra estatística %d registrada duas vezes\n", regId);
        std::abort();
    }
    tabelaRegrasEst().insert(regId, fabrica);
    return true;
}

TFabricaRegraEst TFormRegEst::Regra(const QString &nome)
{
    if (!nome.startsWith(QLatin1String("Regra"), Qt::CaseInsensitive))
        return nullptr;
    const QString numero = nome.mid(5);
    bool ok = false;
    const int id = numero.toInt(&ok);
    // Only the name a rule is registered under: "Regra5710", not "Regra05710".
    if (!ok || QString::number(id) != numero)
        return nullptr;
    return tabelaRegrasEst().value(id, nullptr);
}

QList<int> TFormRegEst::RegrasRegistradas()
{
    return tabelaRegrasEst().keys();
}

void ExecutaRegraEst(std::unique_ptr<TFormRegEst> &holder, const QString &nome)
{
    if (!holder)
        holder = std::make_unique<TFormRegEst>();
    const TFabricaRegraEst fabrica = TFormRegEst::Regra(nome);
    if (!fabrica)
        return;
    // The instance, with its check record and its open file, goes away when
    // the rule ends, also by an exception.
    const std::unique_ptr<TRegraEst> regra = fabrica();
    regra->Executa();
}

} // namespace est
