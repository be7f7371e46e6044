/*
 * Supplies the PostgreSQL script that makes the database behave like the dialect the client
 * speaks: functions in the zepra schema named ora_ plus the name they stand for, and dictionary
 * views over information_schema. The functions turn empty text into null, write numbers with a
 * decimal comma and count date arithmetic in days. They also format and parse dates with Brazilian
 * month and day names, and raise the dialect's ORA- messages on bad input. The script needs the
 * zepra schema and zepra.conta_servidor to exist already, and it runs only once per database
 * because it uses plain CREATE.
 */
#include "server/postgres_dialect.h"

#include <QStringList>

namespace ZepraServer {

namespace {

// Named zepra.ora_NAME, each is the dialect's function NAME (the driver
// calls it in NAME's place); the ones PostgreSQL has with the same rules are
// not here (COALESCE, NULLIF, TRANSLATE, INITCAP, CHR, ASCII, ABS, CEIL,
// FLOOR, SIGN, LENGTH).
const char kDialectFunctions[] = R"sql(
-- Numbers the server would not hold.
CREATE FUNCTION zepra.ora_numero(n numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF abs(n) >= 1e126 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01426: numeric overflow'; END IF;
  RETURN n;
END $$;

-- A number as the server writes it: decimal comma, no trailing zeros, no zero before the comma.
CREATE FUNCTION zepra.ora_numero_texto(n numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT replace(regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.'), '.', ',')
$$;

-- Any value as text, as the server converts it: dates DD/MM/RR.
CREATE FUNCTION zepra.ora_texto(v anyelement) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF pg_typeof(v) IN ('timestamp'::regtype, 'timestamptz'::regtype, 'date'::regtype) THEN
    RETURN to_char(v::timestamp, 'DD/MM/YY');
  END IF;
  IF pg_typeof(v) IN ('numeric'::regtype, 'integer'::regtype, 'bigint'::regtype, 'smallint'::regtype,
                      'double precision'::regtype, 'real'::regtype) THEN
    RETURN zepra.ora_numero_texto(v::numeric);
  END IF;
  RETURN v::text;
END $$;

CREATE FUNCTION zepra.ora_numero_de(t text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF t IS NULL THEN RETURN NULL; END IF;
  IF trim(t) !~ '^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$' THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number';
  END IF;
  RETURN zepra.ora_numero(replace(trim(t), ',', '.')::numeric);
END $$;

-- + and -: dates count in days
CREATE FUNCTION zepra.ora_add(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT zepra.ora_numero(a + b) $$;
CREATE FUNCTION zepra.ora_add(a text, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT zepra.ora_numero(zepra.ora_numero_de(a) + b) $$;
CREATE FUNCTION zepra.ora_add(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT zepra.ora_numero(a + zepra.ora_numero_de(b)) $$;
CREATE FUNCTION zepra.ora_add(a timestamp, b numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
  SELECT a + round(b * 86400) * interval '1 second'
$$;
CREATE FUNCTION zepra.ora_add(a numeric, b timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
  SELECT b + round(a * 86400) * interval '1 second'
$$;
CREATE FUNCTION zepra.ora_add(a timestamp, b timestamp) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN RAISE EXCEPTION USING MESSAGE = 'ORA-00975: date + date not allowed'; END $$;
CREATE FUNCTION zepra.ora_sub(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT zepra.ora_numero(a - b) $$;
CREATE FUNCTION zepra.ora_sub(a text, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT zepra.ora_numero(zepra.ora_numero_de(a) - b) $$;
CREATE FUNCTION zepra.ora_sub(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT zepra.ora_numero(a - zepra.ora_numero_de(b)) $$;
CREATE FUNCTION zepra.ora_sub(a timestamp, b numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
  SELECT a - round(b * 86400) * interval '1 second'
$$;
CREATE FUNCTION zepra.ora_sub(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT trim_scale(round(extract(epoch FROM a - b) / 86400, 20))
$$;
CREATE FUNCTION zepra.ora_sub(a numeric, b timestamp) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN RAISE EXCEPTION USING MESSAGE = 'ORA-00932: inconsistent datatypes: expected NUMBER got DATE'; END $$;

-- LEAST and GREATEST are null when any argument is
CREATE FUNCTION zepra.ora_least(VARIADIC v anycompatiblearray) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT min(x) FROM unnest(v) x) END
$$;
CREATE FUNCTION zepra.ora_greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT max(x) FROM unnest(v) x) END
$$;

CREATE FUNCTION zepra.ora_lpad(s anycompatible, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(lpad(zepra.ora_texto(s), trunc(n)::integer, f), '')
$$;
CREATE FUNCTION zepra.ora_rpad(s anycompatible, n numeric, f text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(rpad(zepra.ora_texto(s), trunc(n)::integer, f), '')
$$;

-- SUBSTR: a negative start counts from the end, 0 counts as 1
CREATE FUNCTION zepra.ora_substr(s anycompatible, inicio numeric, quantos numeric DEFAULT NULL) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := zepra.ora_texto(s);
  i integer := trunc(inicio);
BEGIN
  IF t IS NULL OR inicio IS NULL THEN RETURN NULL; END IF;
  IF i < 0 THEN i := length(t) + i + 1; IF i < 1 THEN RETURN NULL; END IF; END IF;
  IF i = 0 THEN i := 1; END IF;
  IF quantos IS NULL THEN RETURN nullif(substr(t, i), ''); END IF;
  IF quantos < 1 THEN RETURN NULL; END IF;
  RETURN nullif(substr(t, i, trunc(quantos)::integer), '');
END $$;

-- INSTR(text, sought, position, occurrence): a negative position searches backwards from the end
CREATE FUNCTION zepra.ora_instr(s anycompatible, procurado text, posicao numeric DEFAULT 1, ocorrencia numeric DEFAULT 1)
RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := zepra.ora_texto(s);
  de integer;
  achado integer := 0;
BEGIN
  IF t IS NULL OR procurado IS NULL OR posicao IS NULL OR ocorrencia IS NULL THEN RETURN NULL; END IF;
  IF ocorrencia <= 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01428: argument ''' || trunc(ocorrencia) || ''' is out of range'; END IF;
  IF posicao = 0 THEN RETURN 0; END IF;
  de := CASE WHEN posicao > 0 THEN trunc(posicao) ELSE length(t) + trunc(posicao) + 1 END;
  FOR k IN 1..trunc(ocorrencia) LOOP
    achado := 0;
    IF posicao > 0 THEN
      IF de <= length(t) THEN
        achado := strpos(substr(t, de), procurado);
        IF achado > 0 THEN achado := achado + de - 1; END IF;
      END IF;
    ELSE
      FOR p IN REVERSE least(de, length(t))..1 LOOP
        IF substr(t, p, length(procurado)) = procurado THEN achado := p; EXIT; END IF;
      END LOOP;
    END IF;
    IF achado = 0 THEN RETURN 0; END IF;
    de := CASE WHEN posicao > 0 THEN achado + 1 ELSE achado - 1 END;
  END LOOP;
  RETURN achado;
END $$;

CREATE FUNCTION zepra.ora_ltrim(s anycompatible, conjunto text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(ltrim(zepra.ora_texto(s), conjunto), '')
$$;
CREATE FUNCTION zepra.ora_rtrim(s anycompatible, conjunto text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(rtrim(zepra.ora_texto(s), conjunto), '')
$$;
CREATE FUNCTION zepra.ora_trim(s anycompatible) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(btrim(zepra.ora_texto(s)), '')
$$;

CREATE FUNCTION zepra.ora_replace(s anycompatible, de text, para text DEFAULT NULL) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN de IS NULL THEN zepra.ora_texto(s) ELSE nullif(replace(zepra.ora_texto(s), de, coalesce(para, '')), '') END
$$;

-- Numbers
CREATE FUNCTION zepra.ora_mod(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END
$$;
CREATE FUNCTION zepra.ora_power(a numeric, b numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF a < 0 AND b <> trunc(b) THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01428: argument ''' || zepra.ora_numero_texto(a) || ''' is out of range';
  END IF;
  IF a <> 0 AND b * log(abs(a)) >= 126 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01426: numeric overflow'; END IF;
  RETURN trim_scale(power(a, b));
END $$;
CREATE FUNCTION zepra.ora_sqrt(a numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF a < 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01428: argument ''' || zepra.ora_numero_texto(a) || ''' is out of range'; END IF;
  RETURN trim_scale(sqrt(a));
END $$;
CREATE FUNCTION zepra.ora_round(n numeric, casas numeric DEFAULT 0) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT trim_scale(round(n, trunc(casas)::integer))
$$;
CREATE FUNCTION zepra.ora_trunc(n numeric, casas numeric DEFAULT 0) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT trim_scale(trunc(n, trunc(casas)::integer))
$$;

-- Dates: TRUNC and ROUND to a unit
CREATE FUNCTION zepra.ora_unidade(formato text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  f text := upper(trim(formato));
BEGIN
  IF f IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y', 'RRRR', 'RR') THEN RETURN 'year'; END IF;
  IF f = 'Q' THEN RETURN 'quarter'; END IF;
  IF f IN ('MONTH', 'MON', 'MM', 'RM') THEN RETURN 'month'; END IF;
  IF f IN ('DDD', 'DD', 'J') THEN RETURN 'day'; END IF;
  IF f IN ('HH', 'HH12', 'HH24') THEN RETURN 'hour'; END IF;
  IF f = 'MI' THEN RETURN 'minute'; END IF;
  RAISE EXCEPTION USING MESSAGE = 'ORA-01899: bad precision specifier';
END $$;
CREATE FUNCTION zepra.ora_trunc(d timestamp, formato text DEFAULT 'DD') RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc(zepra.ora_unidade(formato), d)
$$;
CREATE FUNCTION zepra.ora_round(d timestamp, formato text DEFAULT 'DD') RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE u
           WHEN 'year' THEN t + CASE WHEN extract(month FROM d) >= 7 THEN interval '1 year' ELSE interval '0' END
           WHEN 'quarter' THEN t + CASE WHEN (extract(month FROM d)::int - 1) % 3 * 100 + extract(day FROM d) >= 116
                                        THEN interval '3 months' ELSE interval '0' END
           WHEN 'month' THEN t + CASE WHEN extract(day FROM d) >= 16 THEN interval '1 month' ELSE interval '0' END
           WHEN 'day' THEN t + CASE WHEN extract(hour FROM d) >= 12 THEN interval '1 day' ELSE interval '0' END
           WHEN 'hour' THEN t + CASE WHEN extract(minute FROM d) >= 30 THEN interval '1 hour' ELSE interval '0' END
           ELSE t + CASE WHEN extract(second FROM d) >= 30 THEN interval '1 minute' ELSE interval '0' END
         END
    FROM (SELECT zepra.ora_unidade(formato) u, date_trunc(zepra.ora_unidade(formato), d) t) x
$$;

CREATE FUNCTION zepra.ora_add_months(d timestamp, meses numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN d::date = (date_trunc('month', d) + interval '1 month - 1 day')::date
              THEN date_trunc('month', d + trunc(meses)::integer * interval '1 month') + interval '1 month - 1 day' + d::time
              ELSE d + trunc(meses)::integer * interval '1 month' END
$$;
CREATE FUNCTION zepra.ora_last_day(d timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc('month', d) + interval '1 month - 1 day' + d::time
$$;
CREATE FUNCTION zepra.ora_months_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT trim_scale(round(
           (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b) +
           CASE WHEN extract(day FROM a) = extract(day FROM b)
                  OR (a::date = zepra.ora_last_day(a)::date AND b::date = zepra.ora_last_day(b)::date) THEN 0
                ELSE (extract(day FROM a) - extract(day FROM b) + extract(epoch FROM a::time - b::time) / 86400) / 31 END, 20))
$$;

-- The Brazilian setting's names, Sunday first as PostgreSQL counts days
CREATE FUNCTION zepra.ora_nomes(qual text) RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE qual
    WHEN 'MONTH' THEN ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO', 'SETEMBRO', 'OUTUBRO',
                            'NOVEMBRO', 'DEZEMBRO']
    WHEN 'MON' THEN ARRAY['JAN', 'FEV', 'MAR', 'ABR', 'MAI', 'JUN', 'JUL', 'AGO', 'SET', 'OUT', 'NOV', 'DEZ']
    WHEN 'DAY' THEN ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA', 'SEXTA-FEIRA', 'SÁBADO']
    WHEN 'DY' THEN ARRAY['DOM', 'SEG', 'TER', 'QUA', 'QUI', 'SEX', 'SÁB']
  END
$$;

CREATE FUNCTION zepra.ora_next_day(d timestamp, dia text) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  nome text := upper(trim(dia));
  alvo integer;
BEGIN
  FOR k IN 1..7 LOOP
    IF length(nome) >= 3 AND (starts_with((zepra.ora_nomes('DAY'))[k], nome) OR nome = (zepra.ora_nomes('DY'))[k]) THEN alvo := k - 1; END IF;
  END LOOP;
  IF alvo IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01846: not a valid day of the week'; END IF;
  RETURN d + ((alvo - extract(dow FROM d)::integer + 6) % 7 + 1) * interval '1 day';
END $$;

-- The elements of a date format, longest first
CREATE FUNCTION zepra.ora_elemento(formato text, i integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT e FROM unnest(ARRAY['YYYY', 'RRRR', 'MONTH', 'HH24', 'HH12', 'YY', 'RR', 'MON', 'MM', 'DDD', 'DAY', 'DD', 'DY', 'HH', 'MI',
                             'SS', 'AM', 'PM', 'FM', 'D', 'Q']) WITH ORDINALITY x(e, n)
   WHERE upper(substr(formato, i, length(e))) = e ORDER BY n LIMIT 1
$$;

-- A name in the letter case its element was written in: MONTH, Month, month
CREATE FUNCTION zepra.ora_caixa(nome text, escrito text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN left(escrito, 1) <> upper(left(escrito, 1)) THEN lower(nome)
              WHEN length(escrito) > 1 AND substr(escrito, 2, 1) <> upper(substr(escrito, 2, 1)) THEN left(nome, 1) || lower(substr(nome, 2))
              ELSE nome END
$$;

CREATE FUNCTION zepra.ora_data_texto(d timestamp, formato text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  saida text := '';
  i integer := 1;
  e text;
  nome text;
  cheio boolean := true;
  fim integer;
BEGIN
  WHILE i <= length(formato) LOOP
    IF substr(formato, i, 1) = '"' THEN
      fim := strpos(substr(formato, i + 1), '"');
      IF fim = 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
      saida := saida || substr(formato, i + 1, fim - 1);
      i := i + fim + 1;
      CONTINUE;
    END IF;
    IF substr(formato, i, 1) !~ '[[:alnum:]]' THEN
      saida := saida || substr(formato, i, 1);
      i := i + 1;
      CONTINUE;
    END IF;
    e := zepra.ora_elemento(formato, i);
    IF e IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
    nome := NULL;
    CASE e
      WHEN 'FM' THEN cheio := NOT cheio;
      WHEN 'YYYY', 'RRRR' THEN saida := saida || CASE WHEN cheio THEN to_char(d, 'YYYY') ELSE to_char(d, 'FMYYYY') END;
      WHEN 'YY', 'RR' THEN saida := saida || to_char(d, 'YY');
      WHEN 'MM', 'DD', 'DDD', 'HH24', 'HH12', 'MI', 'SS' THEN saida := saida || to_char(d, CASE WHEN cheio THEN '' ELSE 'FM' END || e);
      WHEN 'HH' THEN saida := saida || to_char(d, CASE WHEN cheio THEN '' ELSE 'FM' END || 'HH12');
      WHEN 'D', 'Q' THEN saida := saida || to_char(d, e);
      WHEN 'AM', 'PM' THEN nome := CASE WHEN extract(hour FROM d) < 12 THEN 'AM' ELSE 'PM' END;
      WHEN 'MONTH', 'MON' THEN nome := (zepra.ora_nomes(e))[extract(month FROM d)::integer];
      ELSE nome := (zepra.ora_nomes(e))[extract(dow FROM d)::integer + 1];
    END CASE;
    IF nome IS NOT NULL THEN
      IF cheio AND e = 'MONTH' THEN nome := rpad(nome, 9); END IF;
      IF cheio AND e = 'DAY' THEN nome := rpad(nome, 13); END IF;
      saida := saida || zepra.ora_caixa(nome, substr(formato, i, length(e)));
    END IF;
    i := i + length(e);
  END LOOP;
  RETURN nullif(saida, '');
END $$;

-- TO_DATE: what the text says under the format, or the server's refusal
CREATE FUNCTION zepra.ora_to_date(texto anycompatible, formato text DEFAULT 'DD/MM/RR') RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := zepra.ora_texto(texto);
  ano integer := extract(year FROM localtimestamp);
  mes integer := extract(month FROM localtimestamp);
  dia integer := 1;
  hora integer := 0;
  minuto integer := 0;
  segundo integer := 0;
  tarde boolean;
  doze boolean := false;
  i integer := 1;
  j integer := 1;
  e text;
  fim integer;
  lido text;
  literal text;
  achou integer;
BEGIN
  IF pg_typeof(texto) IN ('timestamp'::regtype, 'date'::regtype) THEN RETURN texto::timestamp; END IF;
  IF t IS NULL OR formato IS NULL THEN RETURN NULL; END IF;
  WHILE i <= length(formato) AND j <= length(t) LOOP
    IF substr(formato, i, 1) = '"' OR substr(formato, i, 1) !~ '[[:alnum:]]' THEN
      IF substr(formato, i, 1) = '"' THEN
        fim := strpos(substr(formato, i + 1), '"');
        IF fim = 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
        literal := substr(formato, i + 1, fim - 1);
        i := i + fim + 1;
      ELSE
        literal := substr(formato, i, 1);
        i := i + 1;
      END IF;
      FOR k IN 1..length(literal) LOOP
        EXIT WHEN j > length(t);
        IF substr(t, j, 1) = substr(literal, k, 1)
           OR (substr(literal, k, 1) !~ '[[:alnum:]"]' AND substr(t, j, 1) !~ '[[:alnum:][:space:]]')
           OR (substr(literal, k, 1) ~ '[[:space:]]' AND substr(t, j, 1) ~ '[[:space:]]') THEN
          j := j + 1;
        ELSIF NOT (substr(literal, k, 1) !~ '[[:alnum:]"]' AND substr(t, j, 1) ~ '[[:alnum:]]') THEN
          RAISE EXCEPTION USING MESSAGE = 'ORA-01861: literal does not match format string';
        END IF;
      END LOOP;
      CONTINUE;
    END IF;
    e := zepra.ora_elemento(formato, i);
    IF e IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
    i := i + length(e);
    CONTINUE WHEN e = 'FM';
    WHILE j <= length(t) AND substr(t, j, 1) ~ '[[:space:]]' LOOP j := j + 1; END LOOP;
    IF e IN ('MON', 'MONTH', 'DAY', 'DY', 'AM', 'PM') THEN
      achou := NULL;
      IF e IN ('AM', 'PM') THEN
        FOREACH lido IN ARRAY ARRAY['AM', 'PM', 'A.M.', 'P.M.'] LOOP
          IF upper(substr(t, j, length(lido))) = lido THEN tarde := left(lido, 1) = 'P'; achou := length(lido); EXIT; END IF;
        END LOOP;
        IF achou IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01855: AM/A.M. or PM/P.M. required'; END IF;
      ELSE
        FOR k IN 1..array_length(zepra.ora_nomes(CASE WHEN e IN ('MON', 'MONTH') THEN 'MONTH' ELSE 'DAY' END), 1) LOOP
          FOREACH lido IN ARRAY ARRAY[(zepra.ora_nomes(CASE WHEN e IN ('MON', 'MONTH') THEN 'MONTH' ELSE 'DAY' END))[k],
                                      (zepra.ora_nomes(CASE WHEN e IN ('MON', 'MONTH') THEN 'MON' ELSE 'DY' END))[k]] LOOP
            IF achou IS NULL AND upper(substr(t, j, length(lido))) = lido THEN
              achou := length(lido);
              IF e IN ('MON', 'MONTH') THEN mes := k; END IF;
            END IF;
          END LOOP;
        END LOOP;
        IF achou IS NULL THEN
          RAISE EXCEPTION USING MESSAGE = CASE WHEN e IN ('MON', 'MONTH') THEN 'ORA-01843: not a valid month'
                                               ELSE 'ORA-01846: not a valid day of the week' END;
        END IF;
      END IF;
      j := j + achou;
      CONTINUE;
    END IF;
    lido := substring(substr(t, j) FROM '^[0-9]{1,' || CASE WHEN e IN ('YYYY', 'RRRR', 'RR') THEN 4 WHEN e = 'DDD' THEN 3 ELSE 2 END || '}');
    IF lido IS NULL THEN
      RAISE EXCEPTION USING MESSAGE = 'ORA-01858: a non-numeric character was found where a numeric was expected';
    END IF;
    j := j + length(lido);
    CASE e
      WHEN 'YYYY', 'RRRR', 'YY', 'RR' THEN
        ano := lido::integer;
        IF length(lido) <= 2 AND e IN ('YY', 'RR') THEN
          ano := ano + extract(year FROM localtimestamp)::integer / 100 * 100 - CASE WHEN e = 'RR' AND ano >= 50 THEN 100 ELSE 0 END;
        END IF;
        IF ano = 0 THEN
          RAISE EXCEPTION USING MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
        END IF;
      WHEN 'MM' THEN
        mes := lido::integer;
        IF mes NOT BETWEEN 1 AND 12 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01843: not a valid month'; END IF;
      WHEN 'DD' THEN
        dia := lido::integer;
        IF dia NOT BETWEEN 1 AND 31 THEN
          RAISE EXCEPTION USING MESSAGE = 'ORA-01847: day of month must be between 1 and last day of month';
        END IF;
      WHEN 'HH24' THEN
        hora := lido::integer;
        IF hora > 23 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01850: hour must be between 0 and 23'; END IF;
      WHEN 'HH', 'HH12' THEN
        hora := lido::integer;
        doze := true;
        IF hora NOT BETWEEN 1 AND 12 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01849: hour must be between 1 and 12'; END IF;
      WHEN 'MI' THEN
        minuto := lido::integer;
        IF minuto > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01851: minutes must be between 0 and 59'; END IF;
      WHEN 'SS' THEN
        segundo := lido::integer;
        IF segundo > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01852: seconds must be between 0 and 59'; END IF;
      ELSE
        RAISE EXCEPTION USING MESSAGE = 'ORA-01820: format code cannot appear in date input format';
    END CASE;
  END LOOP;
  WHILE j <= length(t) AND substr(t, j, 1) ~ '[[:space:]]' LOOP j := j + 1; END LOOP;
  IF j <= length(t) THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01830: date format picture ends before converting entire input string';
  END IF;
  IF doze THEN hora := hora % 12 + CASE WHEN coalesce(tarde, false) THEN 12 ELSE 0 END; END IF;
  IF dia > extract(day FROM make_date(ano, mes, 1) + interval '1 month - 1 day') THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01839: date not valid for month specified';
  END IF;
  RETURN make_timestamp(ano, mes, dia, hora, minuto, segundo);
END $$;

-- TO_NUMBER and TO_CHAR of numbers: decimal comma (D), group dot (G), 9, 0, FM
CREATE FUNCTION zepra.ora_to_number(texto anycompatible, formato text DEFAULT NULL) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := zepra.ora_texto(texto);
BEGIN
  IF t IS NULL THEN RETURN NULL; END IF;
  IF formato IS NOT NULL AND upper(formato) ~ 'G' THEN t := replace(t, '.', ''); END IF;
  IF formato IS NOT NULL AND upper(formato) !~ 'D' THEN t := replace(t, ',', ''); END IF;
  IF formato IS NOT NULL AND trim(t) ~ '[eE]' THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number'; END IF;
  RETURN zepra.ora_numero_de(t);
END $$;

CREATE FUNCTION zepra.ora_numero_formatado(n numeric, formato text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  f text := upper(formato);
  cheio boolean := left(upper(formato), 2) <> 'FM';
  saida text;
BEGIN
  IF NOT cheio THEN f := substr(f, 3); END IF;
  IF f !~ '^[90G,]*([D.][90]*)?$' THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model'; END IF;
  -- PostgreSQL's own TO_CHAR lays the number out as the server does; its separators become the Brazilian ones
  saida := to_char(n, CASE WHEN cheio THEN '' ELSE 'FM' END || translate(f, 'GD', ',.'));
  IF saida ~ '#' THEN RETURN repeat('#', length(f) + 1); END IF;
  IF f ~ '[GD]' THEN saida := translate(saida, ',.', '.,'); END IF;
  RETURN saida;
END $$;

CREATE FUNCTION zepra.ora_to_char(v anycompatible, formato text DEFAULT NULL) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF pg_typeof(v) IN ('timestamp'::regtype, 'date'::regtype, 'timestamptz'::regtype) THEN
    RETURN zepra.ora_data_texto(v::timestamp, coalesce(formato, 'DD/MM/RR'));
  END IF;
  IF formato IS NULL THEN RETURN zepra.ora_texto(v); END IF;
  IF pg_typeof(v) = 'text'::regtype THEN
    RETURN zepra.ora_numero_formatado(zepra.ora_numero_de(v::text), formato);
  END IF;
  RETURN zepra.ora_numero_formatado(v::numeric, formato);
END $$;

-- The dictionary an administrator reads, over PostgreSQL's own of the server's schemas
CREATE VIEW zepra.all_objects AS
  SELECT upper(table_schema) AS owner, upper(table_name) AS object_name,
         CASE table_type WHEN 'VIEW' THEN 'VIEW' ELSE 'TABLE' END AS object_type
    FROM information_schema.tables
   WHERE table_schema IN ('zepra', 'zepra_fro', 'zepra_fis')
     AND NOT (table_schema = 'zepra' AND (table_name LIKE 'all\_%' OR table_name LIKE 'user\_%'));
CREATE VIEW zepra.all_tables AS SELECT owner, object_name AS table_name FROM zepra.all_objects WHERE object_type = 'TABLE';
CREATE VIEW zepra.user_tables AS
  SELECT table_name FROM zepra.all_tables WHERE owner = coalesce(current_setting('zepra.usuario', true), upper(session_user));
-- each column's type in the dialect is its comment: VARCHAR2(30), NUMBER(10), DATE, BLOB
CREATE VIEW zepra.all_tab_columns AS
  SELECT upper(c.table_schema) AS owner, upper(c.table_name) AS table_name, upper(c.column_name) AS column_name,
         split_part(t.tipo, '(', 1) AS data_type,
         CASE WHEN t.tipo LIKE '%CHAR%(%' THEN substring(t.tipo FROM '\((\d+)')::integer WHEN t.tipo LIKE 'NUMBER%' THEN 22
              WHEN t.tipo = 'DATE' THEN 7 ELSE 4000 END AS data_length,
         CASE WHEN c.is_nullable = 'YES' THEN 'Y' ELSE 'N' END AS nullable,
         row_number() OVER (PARTITION BY c.table_schema, c.table_name ORDER BY c.ordinal_position)::integer AS column_id
    FROM information_schema.columns c
    JOIN zepra.all_objects o ON o.owner = upper(c.table_schema) AND o.object_name = upper(c.table_name)
    CROSS JOIN LATERAL (SELECT coalesce(col_description(format('%I.%I', c.table_schema, c.table_name)::regclass,
                                                        c.ordinal_position::integer), upper(c.data_type)) AS tipo) t
   WHERE c.column_name <> 'zepra_rowid';   -- the hidden column that ROWID names
CREATE VIEW zepra.user_tab_columns AS
  SELECT table_name, column_name, data_type, data_length, nullable, column_id FROM zepra.all_tab_columns
   WHERE owner = coalesce(current_setting('zepra.usuario', true), upper(session_user));
CREATE VIEW zepra.all_users AS
  SELECT username, row_number() OVER (ORDER BY username) AS user_id
    FROM (SELECT unnest(ARRAY['ZEPRA', 'ZEPRA_FRO', 'ZEPRA_FIS']) AS username UNION SELECT upper(usuario) FROM zepra.conta_servidor) u;
)sql";

// a || b: null is the empty text; one function for each pair of kinds of value.
QString ConcatFunctions()
{
    // Collects nine CREATE FUNCTION statements, each ending in ';', so the text can follow the
    // literal in the same script.
    QString sql;
    // There is one overload per ordered pair of text, numeric and timestamp, nine in all. A single
    // polymorphic signature would force both arguments to one type, so mixed pairs such as numeric
    // || timestamp each need their own function.
    for (const char* left : {"text", "numeric", "timestamp"})
        for (const char* right : {"text", "numeric", "timestamp"})
            sql += QStringLiteral("CREATE FUNCTION zepra.ora_concat(a %1, b %2) RETURNS text LANGUAGE sql IMMUTABLE AS $$\n"
                                  "  SELECT nullif(coalesce(zepra.ora_texto(a), '') || coalesce(zepra.ora_texto(b), ''), '')\n$$;\n")
                       .arg(QLatin1String(left), QLatin1String(right));
    // Worked cases: 0.5 || 'x' gives ',5x', because ora_texto turns '0.5' into '.5' and then into
    // ',5'. 'A' || NULL gives 'A', and NULL || NULL gives the empty text, which nullif makes null.
    return sql;
}

}  // namespace

// The generated concat functions come last because their SQL bodies call zepra.ora_texto, which
// must already exist when an SQL-language function is created with body checking on. Other cases
// traced through the script follow. ora_sub of two timestamps 36 hours apart gives 129600 / 86400
// = 1.5 days. ora_add of a timestamp and 0.5 adds 43200 seconds. ora_substr('ABCDE', -2) starts at
// 5 - 2 + 1 = 4 and gives 'DE'. ora_to_date with RR keeps two-digit years below 50 in the current
// century and puts 50 to 99 in the century before.
QString PostgresDialectFunctions() { return QString::fromUtf8(kDialectFunctions) + ConcatFunctions(); }

}  // namespace ZepraServer
