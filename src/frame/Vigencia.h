#pragma once

// The "in force in the month" conditions. Every statement that keeps only the
// rows in force of a catalogue (fields, lines of business, quadros, states,
// asset types, contact types, rules, funds, questions, statement models,
// positions...) takes its condition from here. Each text is parenthesised, so
// that NOT (...) is "out of force" and it can follow an OR. The month is a
// parameter (":mrfMesAno"), a column ("M.mes") or a literal ("'2009-08-01'").

#include <QString>

// Whether the field's validity row (VigenciaCampos, named alias; empty for
// the bare columns) covers the month mes: it started on or before the month
// and ends on or after it. A row with no end is in force from its start on.
QString CondicaoCampoVigente(const QString &alias, const QString &mes);
// The same with the end strictly after the month: a field that ends on the
// month's first day is out of force in it.
QString CondicaoCampoVigenteFimEstrito(const QString &alias, const QString &mes);
// The same with the end compared by operadorFim, ">" or ">=" (a rule's own
// choice); any other operator throws.
QString CondicaoCampoVigenteOperador(const QString &alias, const QString &mes, const QString &operadorFim);

// The reference catalogues whose rows carry their own validity,
// <prefix>InicioVigencia to <prefix>FimVigencia.
enum class TCatalogoVigencia {
    Ramos,         // RamosSeguros (ram)
    Quadros,       // QuadrosMercado (qua)
    UFs,           // UFs (uf)
    TiposBens,     // TiposBens and its views (bem)
    TiposContatos, // TiposContatos (tpc): a type ends the day before its end
    Regras,        // REGRAS (REG)
    FundosCNPJ,    // CNPJFIE (cnf)
    Questoes,      // Questoes and TrimQuestoes (qst)
    Periodicidade, // Periodicidade (PER)
    QuestoesMercados,      // TrimQuestoesMercados (qsm)
    ModelosCampos,         // ModelosCampos (cpd)
    OuvidoriaDPVAT,        // OuvidoriaDPVAT (Ovd)
    TiposPlanosBeneficios, // TiposPlanosPlanosBeneficios (tpp)
    Cargos,                // Cargos (cgs)
    Quantidade,    // the number of catalogues: it stays last
};

// Whether the catalogue's row (table alias; empty for the bare columns) is in
// force in the month mes: it started on or before the month and ends on or
// after it (a contact type: after it). Unlike a field's, a row without an end
// is not in force.
QString CondicaoVigente(TCatalogoVigencia catalogo, const QString &alias, const QString &mes);
// The same with the start compared with inicioAte and the end with fimDesde:
// a row in force throughout a span (its first month, then its last), or at
// some time within it (its last month, then its first).
QString CondicaoVigente(TCatalogoVigencia catalogo, const QString &alias, const QString &inicioAte,
                        const QString &fimDesde);
