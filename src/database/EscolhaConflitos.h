#pragma once

// The rows on which a table of the working database and one of its indexes
// disagree (vek::sql::RowConflict), shown before its rebuild: each version of
// each row, the one the windows showed marked, so that the user keeps one of
// each, or gives up the rebuild for the restore of a backup. The versions not
// kept stay only in the damaged file, which the rebuild keeps as it is. Each
// row is named as the windows name what it holds (TNomesLinhas): what its
// versions share above them, what tells them apart in each. A version the
// others as kept refuse (vek::sql::versionRefusals: it would leave rows
// referring to nothing, or two rows under one key) says so under it, naming
// those rows, and cannot be chosen while another version of its row can. The
// window is as wide as its longest line, within the screen's free area, where
// longer lines wrap: every line is seen whole without scrolling sideways.

#include "platform/sql/Rebuild.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QButtonGroup;
class TNomesLinhas;

// A row of the file as the chooser and the rebuild's boxes name it, in one line.
QString NomeLinha(const TNomesLinhas &nomes, const vek::sql::RowRef &linha);

class TfrmConflitosIndices : public QDialog {
public:
    // anteriores: what was kept the time before (a choice refused).
    TfrmConflitosIndices(const QString &base, const QString &guardada, const vek::sql::RebuildExamination &exame,
                         const QList<vek::sql::ConflictChoice> &anteriores = {}, QWidget *pai = nullptr);
    // The version kept of each conflict (by default vek::sql::defaultChoices:
    // the one the windows showed, where the others accept it).
    QList<vek::sql::ConflictChoice> Escolhas() const;
    // One group of buttons for each conflict, in its order: the button of a
    // version has its index as id.
    QList<QButtonGroup *> Grupos;

private:
    QList<vek::sql::RowConflict> conflitos_;
};

// Shows the chooser: the choices, or nothing when the user chose the restore.
std::optional<QList<vek::sql::ConflictChoice>> EscolheVersoes(const QString &base, const QString &guardada,
                                                              const vek::sql::RebuildExamination &exame,
                                                              const QList<vek::sql::ConflictChoice> &anteriores,
                                                              QWidget *pai = nullptr);
