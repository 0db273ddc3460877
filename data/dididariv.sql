-- The settings template: copied once per user to ~/.dididariv/qovauser.db.
-- "configs" holds every setting the program reads or writes (rows are never inserted by the
-- program, only "atual" is written); the regional defaults are those of the English file.
CREATE TABLE "configs" (
  "grupo"  TEXT NOT NULL,
  "nome"   TEXT NOT NULL,
  "padrao" TEXT NOT NULL DEFAULT '',
  "atual"  TEXT NOT NULL DEFAULT '',
  PRIMARY KEY ("grupo", "nome")
);

INSERT INTO "configs" ("grupo", "nome", "padrao", "atual") VALUES
  ('opcoes_gerais', 'idioma_atual',    'ingles', 'ingles'),
  ('opcoes_gerais', 'simbolo_moeda',   '$', '$'),
  ('opcoes_gerais', 'formato_moeda',   '0', '0'),
  ('opcoes_gerais', 'simbolo_milhar',  ',', ','),
  ('opcoes_gerais', 'simbolo_decimal', '.', '.'),
  ('opcoes_gerais', 'casas_decimais',  '2', '2'),
  ('opcoes_gerais', 'sep_data',        '/', '/'),
  ('opcoes_gerais', 'sep_hora',        ':', ':'),
  ('opcoes_gerais', 'data_abr',        'mm/dd/yyyy', 'mm/dd/yyyy'),
  ('opcoes_gerais', 'data_ext',        'dddd, mmmm d, yyyy', 'dddd, mmmm d, yyyy'),
  ('opcoes_gerais', 'simb_am',         'AM', 'AM'),
  ('opcoes_gerais', 'simb_pm',         'PM', 'PM'),
  ('opcoes_gerais', 'hora_abr',        'hh:nn', 'hh:nn'),
  ('opcoes_gerais', 'hora_ext',        'hh:nn:ss', 'hh:nn:ss'),
  -- The password the Firebird create-database dialog starts with; none unless the user sets one.
  ('opcoes_gerais', 'senha_admin_firebird', '', '');

-- One row per registered connection; every column is text.
CREATE TABLE "hosts" (
  "nome"      TEXT NOT NULL DEFAULT '',
  "tipo"      TEXT NOT NULL DEFAULT '',
  "host"      TEXT NOT NULL DEFAULT '',
  "porta"     TEXT NOT NULL DEFAULT '0',
  "login"     TEXT NOT NULL DEFAULT '',
  "senha"     TEXT NOT NULL DEFAULT '',
  "banco"     TEXT NOT NULL DEFAULT '',
  "charset"   TEXT NOT NULL DEFAULT '',
  "collation" TEXT NOT NULL DEFAULT '',
  "status"    TEXT NOT NULL DEFAULT 'salvo'
);
