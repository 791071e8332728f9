#include "submission/EnviaDados.h"

#include "frame/Global.h"

// Destination 3, FENAPREVI, is served by its web service instead of the
// framed protocol; these are the window's three entry points for it.

namespace enviadadosfenaprevi_detail {
[[noreturn]] void Indisponivel()
{
    throw EVekError(QStringLiteral("O envio de dados para a FENAPREVI não está disponível."));
}
} // namespace enviadadosfenaprevi_detail

void TfrmEnviaDados::TestaFenaprevi()
{
    enviadadosfenaprevi_detail::Indisponivel();
}

void TfrmEnviaDados::ProcessaFenaprevi()
{
    enviadadosfenaprevi_detail::Indisponivel();
}

void TfrmEnviaDados::MostraProtoFenaprevi()
{
    enviadadosfenaprevi_detail::Indisponivel();
}
