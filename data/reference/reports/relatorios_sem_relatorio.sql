-- The report chooser offers only quadros it prints. The headings of the
-- menu's groups (Dados Cadastrais, Bens Vinculados, Mapas Demonstrativos...)
-- and the registers printed from "Relatórios", "Cadastro" (persons, plans,
-- properties, fund administrators, reinsurance contracts, corporate-act
-- processes) have no report of their own there. 151 and 152 stay: they
-- print quadro 134.
UPDATE Quadros SET quaNaoParaRelatorio = -1
WHERE quaID IN (1, 2, 3, 4, 30, 126, 138, 139, 140, 143, 144, 146, 147, 148, 149, 210, 212, 213, 215, 220, 225, 226,
                233, 242, 261, 264, 274, 295, 312, 326, 334, 343);
