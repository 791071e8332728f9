-- The plan movement reports (contributions, benefits, redemptions and
-- mathematical provisions of every plan kind, and the provisions by fund)
-- may be previewed alone from the report chooser.
UPDATE Quadros SET quaRelatPreview = -1
    WHERE quaID IN (47, 48, 49, 50, 201, 200, 202, 214, 216, 217, 218, 219, 227, 228, 229, 230, 365, 366);
