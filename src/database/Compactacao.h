#pragma once

// The compaction of the working database in place, as the reorganisation,
// the year archives and the conversion to line groups run it: one routine,
// vek::sql::compactInPlace(base, backup), each caller naming the backup its
// way (ProximoNomeBackup, NomeBackupLivre), through CompactaBase. What the
// user reads when it fails is here. docs/maintenance.md.

#include "platform/sql/Compaction.h"

#include <QString>

// vek::sql::compactInPlace(base, backup) off the user-interface thread, with
// its progress shown once it takes a second (frame/ExecutaComProgresso.h):
// the copy, its proof and the swap of a large file take seconds.
vek::sql::CompactionResult CompactaBase(const QString &base, const QString &backup);

// The first lines of the boxes of a compaction that failed: the
// reorganisation's (also the conversion's) and the year archives'.
extern const QString FalhaReorganizacao;
extern const QString FalhaBackupDados;

// Why the compaction of base failed: no room on the disk for the copy, a
// failing disk, a folder that refuses the copy, a damaged source (checked in
// full, then said and marked as any damage found), each with the engine's or
// the system's words as detail. Empty when the file was in use or nothing
// more is known.
QString CausaCompactacao(const QString &base, const vek::sql::CompactionResult &r);
// The box: its first line, then the cause, or the likeliest one ("Pode ser
// que outro usuário tenha se conectado a base.") when there is none.
QString MensagemCompactacaoFalhou(const QString &primeiraLinha, const QString &base,
                                  const vek::sql::CompactionResult &r);
