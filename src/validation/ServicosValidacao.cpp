#include "validation/ServicosValidacao.h"

#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "validation/Parametros.h"
#include "validation/ProcessaValidacao.h"

namespace servicos_detail {
// The module of the run when it exists; otherwise one for this connection
// alone (a compilation outside the program, such as the build's).
template <typename F>
auto comModulo(vek::sql::Connection &conexao, F f)
{
    bool doModulo = false;
    try {
        doModulo = dmProcessaValidacao && dmProcessaValidacao->Conexao() == &conexao;
    } catch (const vek::Exception &) {
        // the module has no connection yet
    }
    if (doModulo)
        return f(*dmProcessaValidacao);
    struct Restaura {
        TdmProcessaValidacao *m;
        ~Restaura() { dmProcessaValidacao = m; }
    } restaura{dmProcessaValidacao};
    TdmProcessaValidacao modulo; // registers itself as the module until restaura puts the old one back
    modulo.DefineConexao(&conexao);
    return f(modulo);
}
} // namespace servicos_detail

void ParametrosPadraoCompilacao(vek::sql::Connection &conexao, TParametros &parametros)
{
    servicos_detail::comModulo(conexao, [&](TdmProcessaValidacao &m) {
        m.DefineParametrosPadrao(EmpresaAtual, &parametros, MesAnoAtual);
        return 0;
    });
}

QStringList QuadrosVigentesAtuais(vek::sql::Connection &conexao)
{
    return servicos_detail::comModulo(conexao, [&](TdmProcessaValidacao &m) {
        // Without a company there are no quadros.
        if (EmpresaAtual.isEmpty())
            return QStringList();
        return CarregaReferencia(*m.Conexao(), EmpresaAtual, MesAnoAtual, TCargaReferencia::Quadros).Quadros;
    });
}
