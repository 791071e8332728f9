#pragma once

// The list window of a family member, one per key: open (or brought to the
// front) as T(membro, owner), its detail window the member's own class, shown
// in the main window.

#include "frame/FrameFiltroCadastro.h"
#include "frame/NovoModelCadDetalhe.h"

template <class T, class Detalhe, class M>
void AbreListaMembro(const M &membro)
{
    T *frm = AbreUnico<T>(QString::fromLatin1(membro.Nome), membro);
    frm->fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<Detalhe>();
    MostraMDI(frm);
}
