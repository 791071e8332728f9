#pragma once

// The notebook of the windows that choose a page in an outline on the left:
// a stack of pages found by their names, among them pages that only say why
// there is nothing to edit.

#include <QMap>
#include <QStackedWidget>
#include <QString>

class TCaderno : public QStackedWidget {
    Q_OBJECT
public:
    explicit TCaderno(QWidget *parent = nullptr);

    // A new empty page; its objectName is its name.
    QWidget *CriaPagina(const QString &nome);
    // A page that shows one text, centred and bold.
    QWidget *PaginaAviso(const QString &nome, const QString &texto);
    // Shows the page; nothing when there is none of that name.
    void Mostra(const QString &nome);
    // The name of the page shown, empty when none.
    QString Mostrada() const;
    QWidget *Pagina(const QString &nome) const { return paginas_.value(nome); }

private:
    QMap<QString, QWidget *> paginas_;
};
