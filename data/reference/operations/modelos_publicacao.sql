-- More of the insurance-and-pension model of the income statement (23SP):
-- the net result under the model's own title, the administrative expenses
-- after it, and the financial result only from January 2010 on.
INSERT INTO ModelosCampos (modID, cmpID, cpdTitulo, cpdOrder, cpdInicioVigencia, cpdFimVigencia) VALUES
    (5, 4052, 'Resultado Líquido do Exercício', 3, '2001-01-01', '2100-01-01'),
    (5, 4033, NULL, 4, '2001-01-01', '2100-01-01'),
    (5, 4038, 'Receitas e Despesas Financeiras', 5, '2010-01-01', '2100-01-01');
