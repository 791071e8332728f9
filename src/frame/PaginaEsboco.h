#pragma once

// The pages of an outline window (frame/Esboco.h): each data page of the
// notebook is a small class with the same three entries, kept in a table by
// the page's name; the window's outline rows name the page they show, so a
// new page is a class and a row. docs/families.md shows one complete.

#include <QDate>
#include <QString>
#include <map>
#include <memory>

class TPaginaEsboco {
public:
    virtual ~TPaginaEsboco() = default;
    // Reads what the page shows for the current company and month.
    virtual void Carrega() {}
    // Stores what the page holds: when it is left, before validation and when
    // the window closes. Throws to keep the user on the page.
    virtual void Grava() {}
    // Whether the page has data to edit in the month for the market; when it
    // has not, the window shows its notice page instead.
    virtual bool Disponivel(QDate mes, int mercado) const
    {
        Q_UNUSED(mes)
        Q_UNUSED(mercado)
        return true;
    }
};

// The pages of one window, by the name of their notebook page.
class TPaginasEsboco {
public:
    void Registra(const QString &nome, std::unique_ptr<TPaginaEsboco> pagina) { paginas_[nome] = std::move(pagina); }
    // The page of that name; null for a page without data (a notice).
    TPaginaEsboco *Pagina(const QString &nome) const
    {
        const auto it = paginas_.find(nome);
        return it == paginas_.end() ? nullptr : it->second.get();
    }

private:
    std::map<QString, std::unique_ptr<TPaginaEsboco>> paginas_;
};
