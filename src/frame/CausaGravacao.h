#pragma once

// Why a file could not be written, in the words the user reads wherever it
// happens (the compaction, the restore of a backup, the year archives): no
// room on its disk, a disk that failed, a folder that refuses the file.

#include <QString>
#include <optional>

enum class FalhaGravacao { SemEspaco, ErroDisco, PastaRecusa };

// The failure a system error number (errno) of a write, a copy or a rename
// says, when it is one of these.
std::optional<FalhaGravacao> FalhaDoSistema(int erro);

// The sentence: what was being written (oQue: "a cópia compactada da base de
// dados"), in which folder, a note after the folder (", onde ela ocupa até o
// tamanho da base"), and the system's or the engine's words as detail.
QString MensagemFalhaGravacao(FalhaGravacao falha, const QString &oQue, const QString &pasta,
                              const QString &detalhe, const QString &nota = QString());
// The same for a system error number, its text as detail; for any other
// number, the system's text alone.
QString MensagemErroSistema(int erro, const QString &oQue, const QString &pasta);
