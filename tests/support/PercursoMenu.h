#pragma once

// A walk through every window the main menu opens, as a user goes through
// them: each item in each reference given, each page of a window of pages
// (the entries of a list of quadros or of an outline, "outPaginas"), each
// question of a questionnaire, and the editor a list window opens on its
// first record (or, with CadaRegistro, on every record of each list it
// shows). A test subclasses it and says what it does at each place the walk
// reaches; every box is answered with its negative button.

#include "support/MenuJanelas.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <functional>

class QAbstractButton;
class QDialog;
class QWidget;
class TfrmPrinc;

namespace vek::test {

class PercursoMenu : public RespostasNegativas {
public:
    struct Referencia {
        QString empresa;
        QDate mes;
    };

    // Which records of a list window the walk opens in its editor: the first
    // record of the first list that has one, or every record of each list.
    enum class Registros { Primeiro, CadaRegistro };

    explicit PercursoMenu(TfrmPrinc &principal, Registros registros = Registros::Primeiro)
        : principal_(principal), registros_(registros)
    {
    }

    // The sample companies and the months that, between them, open every
    // window of the menu with data.
    static const QList<Referencia> &ReferenciasDaAmostra();
    // A reference's name in a data row ("05432-2010-01").
    static QString NomeReferencia(const Referencia &r);
    // The data rows of a walk over the sample: the columns "empresa" (text)
    // and "mes" (date), one row per reference of this part of the test (Partes.h).
    static void LinhasDaAmostra();

    // Each reference in turn, each item of the menu that opens a window. With
    // umaVezPorItem an item whose window (and, in a list window, the editor)
    // was seen is not opened again in a later reference.
    void percorre(const QList<Referencia> &referencias, bool umaVezPorItem);

    // Each page of the window's tab widgets but the one shown, chosen in turn
    // as the user chooses it (nome gets the page's caption); the page shown
    // before is shown again.
    static void percorrePaginas(QWidget *janela, const QString &nome,
                                const std::function<void(QWidget *pagina, const QString &nome)> &pagina);

    // A window of the document area is its frame there; a modal window, itself.
    static QWidget *Moldura(QWidget *janela);
    // The name of the window: its frame's widget's, or the modal window's.
    static QString NomeJanela(QWidget *janela);
    // The store buttons of the window (janela, as the walk gives it) shown in
    // onde (the window, or its page shown), in the order the walk presses
    // them: the post button of each navigator, then the window's own by
    // caption ("OK", "Gravar", "Aceitar"...), but those that start something
    // else (accepting the quadros to validate runs the validation).
    static QList<QPointer<QAbstractButton>> BotoesDeGravar(QWidget *janela, QWidget *onde);

    int execDialog(QDialog *d) override;
    vek::ui::Answer showMessage(QWidget *w, const vek::ui::Message &m) override;

protected:
    // A window (a frame of the document area, a page of it, a question, a
    // window of its own) as the user reaches it; tamanho is the size it needs.
    virtual void janela(QWidget *janela, const QString &nome, const QSize &tamanho);
    // A modal window, shown, before its questions are walked.
    virtual void dialogo(QDialog *d, const QString &nome, const QSize &tamanho);
    // The questions of a questionnaire were walked (passos: how many), in a
    // modal window (modal) or in a window of the document area.
    virtual void questoes(QWidget *janela, const QString &nome, int passos, bool modal);
    // Ends a modal window: by default it is hidden without its close running.
    virtual void fechaDialogo(QDialog *d, const QString &nome);
    // Every window of the item is closed again.
    virtual void itemFechado() {}
    // Asked once the item is closed: true walks the same item once more.
    virtual bool repeteItem() { return false; }
    // A box the walk answers.
    virtual void mensagem(const vek::ui::Message &m);
    // A record of a list the walk could not open in its editor (the list
    // changed under it, its edit button went grey).
    virtual void registroFora(const QString &onde);

    // The editor of the lists shown in janela (a window or a page of it), on
    // the records the walk opens. False when they list nothing to edit in
    // this reference. With escolheParaEditar, lists that show the rows of a
    // choice (an account and a day, a fund) and show none are filled as the
    // user fills them: the entries of each choice box of janela bound to no
    // field are chosen in turn until a record opens.
    bool abreEditor(QWidget *janela);
    bool escolheParaEditar = false;

    // The reference and the item being walked ("05432 01/2010 Cadastro1").
    QString item;
    // Where the walk is: the window or page it reached last and what it does
    // there (the subclass names its own steps here too).
    QString passo;
    // Added to the name of a modal window opened meanwhile: the list and the
    // record it edits (" [lista, registro 3]").
    QString registro;
    TfrmPrinc &principal() { return principal_; }

private:
    int percorreQuestoes(QWidget *janela, const QString &nome, const QSize &tamanho);
    // abreEditor without choosing; lista: janela shows a list with an edit button.
    bool abreEditorListado(QWidget *janela, bool &lista);
    void percorreQuadros(QWidget *janela, QWidget *raiz, const QString &nome, const QSize &tamanho);

    TfrmPrinc &principal_;
    Registros registros_;
    int modais_ = 0;  // modal windows shown
};

} // namespace vek::test
