#pragma once

// The working database damaged only in its indexes, every table read whole,
// loses nothing typed: its indexes are rebuilt from its tables in a copy
// (vek::sql::rebuildInPlace), which takes the file's place once proven
// whole, the damaged file kept beside it. The program offers it before the
// restore of a backup (which loses what was typed after the backup), when
// the damage is found at opening or while it runs, and the reorganisation
// repairs such a file so too. docs/maintenance.md.

#include "platform/sql/Rebuild.h"

#include <QDateTime>
#include <QString>

class QWidget;

// "VEKDanificada_" + yyyymmdd_hhmmss + ".mdb" beside the database, with
// "_" + n added when that name is taken: the name under which a rebuild
// keeps the damaged file.
QString NomeBaseDanificada(const QString &base, const QDateTime &quando);

// Offers to rebuild base when the findings of the check that found it
// damaged (achados) are all about its indexes, once for a damaged file: the
// question names the file the damaged one will be kept as. On "Sim" every
// window and the connection close, the file is rebuilt (compacted too when
// modo says so), and a box says what became of it. True when the file was
// rebuilt; false when there was nothing to offer, the user said "Não", a
// window stayed, or the rebuild could not be done or proven whole (the file
// is then as it was, and the box says why: in use, two rows under one key of
// a unique index, a copy that fails the check, a table whose rows differ):
// the restore comes next.
bool OfereceReconstrucao(const QString &base, const QString &achados, vek::sql::RebuildMode modo,
                         QWidget *pai = nullptr);
