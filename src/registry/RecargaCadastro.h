#pragma once

class TfrmNovoModelCad;

// The registers of this subsystem read their list again after every insert,
// edit and delete of their frame.
void RecarregaAposComandos(TfrmNovoModelCad &janela);
