#pragma once

// The record navigator of the detail windows: first, prior, next, last,
// insert, delete, edit, post, cancel and refresh over a data source, each
// button enabled as the dataset's state and position allow.

#include "platform/data/DataSource.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

class TDBNavigatorVek : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigatorVek(QWidget *parent = nullptr);

    vek::data::DataSource *DataSource() const { return source_; }
    void SetDataSource(vek::data::DataSource *source);

    QToolButton *Button(TNavigateBtn button) const { return buttons_[button]; }
    bool IsVisibleButton(TNavigateBtn button) const;
    void SetVisibleButtons(std::initializer_list<TNavigateBtn> buttons);
    void SetFlat(bool flat);
    bool ConfirmDelete = true;   // the delete button asks "Excluir registro?" first

    // What a click on the button does: BeforeAction (which may throw, a
    // vek::Abort silently, to stop it), the action on the dataset, OnClick.
    void BtnClick(TNavigateBtn button);
    std::function<void(TDBNavigatorVek *, TNavigateBtn)> BeforeAction;
    std::function<void(TDBNavigatorVek *, TNavigateBtn)> OnClick;

    // Enables the buttons from the dataset's state and position.
    void AtualizaBotoes();

private:
    QPointer<vek::data::DataSource> source_;
    std::array<QToolButton *, 10> buttons_{};
};
