#pragma once

// Small builders shared by the dialogs: a named button, a row of buttons, and
// the usual layout of fields over a row of buttons.

#include <QString>
#include <initializer_list>

class QAbstractButton;
class QFormLayout;
class QGroupBox;
class QObject;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}

namespace controles {
// A button with its component name, caption and hint; padrao: the default button.
QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica, bool padrao = false);
// A row of buttons: those on the left, a stretch, those on the right.
QHBoxLayout *LinhaBotoes(std::initializer_list<QWidget *> esquerda, std::initializer_list<QWidget *> direita);
// The usual dialog: the rows of fields, then the buttons on the right. Returns the rows.
QFormLayout *Disposicao(QWidget *janela, std::initializer_list<QWidget *> botoes);
// A read-only list over the current database, owned by dono, with its component name.
vek::data::DataSet *Lista(QObject *dono, const QString &sql, const char *nome);
// A lookup box over a list: its key field and the field(s) it shows.
vek::data::DBLookupComboBox *Escolha(QWidget *pai, const char *nome, vek::data::DataSource *lista,
                                     const QString &chave, const QString &mostra);
// A titled frame around one control.
QGroupBox *Moldura(QWidget *pai, const QString &titulo, QWidget *dentro);
// A button that takes back what the user changed ("Desfazer") is enabled only
// while there is something to take back: a row of one of the datasets being
// edited with a value changed, or an edit of the page typed in (bound or not,
// its value not yet in the row).
void HabilitaComAlteracoes(QAbstractButton *botao, std::initializer_list<vek::data::DataSet *> dados, QWidget *pagina);
} // namespace controles
