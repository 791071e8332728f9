-- Fund asset windows: the feeder funds of a fund of quotas (cnpjfiqe holds
-- quotas of cnpjfundo). Read by the fund asset windows and their lists.
CREATE TABLE CnpjFiqe (
    cnpjfiqe  VARCHAR(14) COLLATE NOCASE NOT NULL,
    cnpjfundo VARCHAR(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (cnpjfiqe, cnpjfundo)
);
