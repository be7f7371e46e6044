/*
 * Builds a whole ZEPRA server inside one PostgreSQL database, in a single transaction.
 * CreatePostgresDemo refuses an existing server unless forced, drops and remakes the three
 * schemas, and emits each table of ServerTables with its own ROWID range and a rule trigger. It
 * then adds the ROWID check, the fixed server routines, the dialect functions and the workstation
 * grants, and runs all of that as one script. Last, it loads the demo rows and aligns the location
 * sequence with the stored counter. Table numbers start at 1, and CreateTable and RowIdFunction
 * must agree on them.
 */
#include "server/postgres_server.h"

#include "platform/db/postgres/pg_connection.h"
#include "server/demo_data.h"
#include "server/postgres_dialect.h"
#include "server/postgres_privileges.h"
#include "server/schema.h"
#include "server/zepra_server.h"

#include <QRegularExpression>
#include <libpq-fe.h>

namespace ZepraServer {

namespace {

// Texts are checked by the rules (their length in the server's words), so
// they are unbounded here; each column keeps its type in the dialect as its comment.
QString PostgresType(const ColumnSpec& column)
{
    // Every occurrence of NUMBER is replaced, so precision and scale survive: NUMBER(10,2) becomes
    // numeric(10,2), and a bare NUMBER becomes numeric.
    if (column.type.startsWith(QLatin1String("NUMBER"))) return QString(column.type).replace(QLatin1String("NUMBER"), QLatin1String("numeric"));
    // timestamp(0) keeps date and time to whole seconds; every other type, such as a
    // length-bounded text, falls through to unbounded text.
    if (column.type == QLatin1String("DATE")) return QStringLiteral("timestamp(0)");
    if (column.type == QLatin1String("BLOB")) return QStringLiteral("bytea");
    return QStringLiteral("text");
}

// Lower case matches how PostgreSQL folds unquoted identifiers, so statements naming the table in
// any case still find it.
QString Name(const TableSpec& table) { return table.schema.toLower() + u'.' + table.name.toLower(); }

// A ROWID names one row for the row's whole life, never another: each table
// numbers its rows from an identity of its own, in a range of its own (the
// table's number times 10^12), so that no two rows of the server share one.
constexpr qint64 kRowIdRange = 1000000000000;

// number is 1-based: table 3 gets ROWIDs 3000000000001 to 3999999999999. GENERATED ALWAYS keeps
// callers from writing their own ROWID, and the MAXVALUE stops the identity before it reaches the
// next table's range.
QString CreateTable(const TableSpec& table, qint64 number)
{
    QStringList lines;
    for (const ColumnSpec& column : table.columns)
        lines << column.name.toLower() + u' ' + PostgresType(column) + (column.required ? QStringLiteral(" NOT NULL") : QString());
    lines << QStringLiteral("%1 bigint GENERATED ALWAYS AS IDENTITY (START WITH %2 MINVALUE %2 MAXVALUE %3) UNIQUE")
                 .arg(QLatin1String(kPgRowIdColumn))
                 .arg(number * kRowIdRange + 1)
                 .arg((number + 1) * kRowIdRange - 1);
    if (!table.primaryKey.isEmpty())
        lines << QStringLiteral("CONSTRAINT pk_%1 PRIMARY KEY (%2)").arg(table.name.toLower(), table.primaryKey.join(QStringLiteral(", ")).toLower());
    QString sql = QStringLiteral("CREATE TABLE %1 (\n  %2\n);\n").arg(Name(table), lines.join(QStringLiteral(",\n  ")));
    // Each comment holds the column's dialect type as text, which is all the schema keeps of a
    // text column's declared length.
    for (const ColumnSpec& column : table.columns)
        sql += QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3;\n").arg(Name(table), column.name.toLower(), SqlText(column.type));
    return sql;
}

// The row number a ROWID written by a caller stands for; ORA-01410 when it is
// no ROWID of any table of the server.
QString RowIdFunction(qint64 tables)
{
    // The pattern admits 13 to 18 digits with no leading zero, i.e. nothing below 10^12. The range
    // then runs from table 1's first ROWID to the last table's end; with 40 tables that is
    // 1000000000001 to 40999999999999. STRICT makes a null ROWID yield null without raising.
    return QStringLiteral("CREATE FUNCTION zepra.%1(valor text) RETURNS bigint LANGUAGE plpgsql IMMUTABLE STRICT AS $$\n"
                          "BEGIN\n"
                          "  IF valor !~ '^[1-9][0-9]{12,17}$' OR valor::numeric NOT BETWEEN %2 AND %3 THEN\n"
                          "    RAISE EXCEPTION USING MESSAGE = 'ORA-01410: invalid ROWID';\n"
                          "  END IF;\n"
                          "  RETURN valor::bigint;\n"
                          "END $$;\n")
        .arg(QLatin1String(kPgRowIdFunction))
        .arg(kRowIdRange + 1)
        .arg((tables + 1) * kRowIdRange - 1);
}

// The argument is an SQL expression, not a message: callers quote fixed text through SqlText or
// pass a concatenation evaluated when the trigger fires.
QString Raise(const QString& messageExpression) { return QStringLiteral("RAISE EXCEPTION USING MESSAGE = %1;").arg(messageExpression); }

// The same rules as the embedded server's triggers: required columns (an
// empty text counts as null), text lengths in characters; an empty text in
// another column is stored as null, as on the server we imitate.
QString RuleTrigger(const TableSpec& table)
{
    // Builds one BEFORE INSERT OR UPDATE trigger per table whose body is a chain of IF checks, one
    // group per column, in column order.
    QString body;
    for (const ColumnSpec& column : table.columns) {
        const QString value = QStringLiteral("NEW.") + column.name.toLower();
        // Only columns mapped to text can hold an empty string, so only they get the
        // empty-equals-null treatment.
        const bool text = PostgresType(column) == QLatin1String("text");
        // TG_OP picks the message: an insert reports ORA-01400 and an update ORA-01407, both
        // naming the column through FullName.
        if (column.required) {
            const QString empty = text ? QStringLiteral(" OR %1 = ''").arg(value) : QString();
            body += QStringLiteral("  IF %1 IS NULL%2 THEN\n    IF TG_OP = 'INSERT' THEN %3\n    ELSE %4 END IF;\n  END IF;\n")
                        .arg(value, empty,
                             Raise(SqlText(QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(FullName(table, column)))),
                             Raise(SqlText(QStringLiteral("ORA-01407: cannot update (%1) to NULL").arg(FullName(table, column)))));
        } else if (text) {
            // Optional text columns store '' as NULL, so later comparisons with IS NULL behave as
            // on the imitated server.
            body += QStringLiteral("  IF %1 = '' THEN %1 := NULL; END IF;\n").arg(value);
        }
        // length() counts characters, not bytes. A 45-character value in a 40-wide column raises
        // "(actual: 45, maximum: 40)". A value just turned to NULL skips the test, since
        // length(NULL) is null.
        if (const int maximum = MaximumLength(column); maximum > 0)
            body += QStringLiteral("  IF length(%1) > %2 THEN %3 END IF;\n")
                        .arg(value)
                        .arg(maximum)
                        .arg(Raise(QStringLiteral("'ORA-12899: value too large for column %1 (actual: ' || length(%2) || ', maximum: %3)'")
                                       .arg(FullName(table, column), value)
                                       .arg(maximum)));
    }
    // The function lives in the table's own schema, e.g. zepra_fro.localizacao_regras; every
    // trigger can be named regras because trigger names are per table.
    const QString function = QStringLiteral("%1_regras").arg(Name(table));
    return QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$\nBEGIN\n%2  RETURN NEW;\nEND $$;\n"
                          "CREATE TRIGGER regras BEFORE INSERT OR UPDATE ON %3 FOR EACH ROW EXECUTE FUNCTION %1();\n")
        .arg(function, body, Name(table));
}

// DUAL keeps its one row; the server's routines; the online accounting's check.
const char kServerRoutines[] = R"sql(
INSERT INTO zepra.dual (dummy) VALUES ('X');
CREATE FUNCTION zepra.dual_fixa() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION USING MESSAGE = 'ORA-01031: insufficient privileges'; END $$;
CREATE TRIGGER fixa BEFORE INSERT OR UPDATE OR DELETE ON zepra.dual FOR EACH ROW EXECUTE FUNCTION zepra.dual_fixa();

-- The server's clock: the machine's, shifted by a stored number of seconds.
CREATE FUNCTION zepra.sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT (localtimestamp(0) + make_interval(secs => coalesce(
           (SELECT trim(valor)::numeric FROM zepra.servidor_parametro WHERE nome = 'RELOGIO_DESLOCAMENTO_SEGUNDOS'), 0)))::timestamp(0)
$$;

-- The company the server works for: the stored EMPRESA_CORRENTE, 1 when unset.
CREATE FUNCTION zepra.pkg_zepra__get_empresa() RETURNS bigint LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT trim(valor)::bigint FROM zepra.servidor_parametro
                    WHERE nome = 'EMPRESA_CORRENTE' AND valor ~ '^\s*-?\d+\s*$'), 1)
$$;

-- The text a user should read in place of a technical message (see MENSAGEM_ERRO).
CREATE FUNCTION zepra.pkg_erro__mensagem_erro(tecnica text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  regra record;
  partes text[];
  texto text;
BEGIN
  IF tecnica IS NULL THEN RETURN NULL; END IF;
  FOR regra IN SELECT padrao, mensagem FROM zepra.mensagem_erro ORDER BY sequencia LOOP
    partes := regexp_match(tecnica, regra.padrao);
    CONTINUE WHEN partes IS NULL;
    texto := regra.mensagem;
    FOR i IN REVERSE 9..1 LOOP
      texto := replace(texto, '%' || i, coalesce(partes[i], ''));
    END LOOP;
    RETURN texto;
  END LOOP;
  RETURN tecnica;
END $$;

-- New location codes: a real sequence, skipping any code already in the table
-- (a location may have been given its code by hand). Each nextval is the
-- caller's alone, so two workstations never get the same code. A code taken
-- means codes were loaded above the sequence: it moves past the highest in
-- one step, one caller at a time and never back.
CREATE SEQUENCE zepra_fro.sq_localizacao;
CREATE FUNCTION zepra_fro.ultima_localizacao() RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
  codigo bigint := nextval('zepra_fro.sq_localizacao');
  maior bigint;
BEGIN
  IF EXISTS (SELECT 1 FROM zepra_fro.localizacao WHERE codigo_localizacao = codigo) THEN
    PERFORM pg_advisory_xact_lock(hashtext('zepra_fro.sq_localizacao'));
    SELECT max(codigo_localizacao) INTO maior FROM zepra_fro.localizacao;
    IF maior >= (SELECT last_value FROM zepra_fro.sq_localizacao) THEN
      PERFORM setval('zepra_fro.sq_localizacao', maior);
    END IF;
    codigo := nextval('zepra_fro.sq_localizacao');
    WHILE EXISTS (SELECT 1 FROM zepra_fro.localizacao WHERE codigo_localizacao = codigo) LOOP
      codigo := nextval('zepra_fro.sq_localizacao');
    END LOOP;
  END IF;
  RETURN codigo;
END $$;

-- The package's session state: the inconsistencies the online accounting
-- found in this session's refused statements. The refusal rolls back
-- whatever it wrote, so the driver hands them over again once it is done
-- (guarda_sessao, named in the refusal's hint), into a table of the session.
CREATE FUNCTION zepra_fis.pkg_inconsistencia_contabil__guarda_sessao(explicacao text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS inconsistencia_sessao AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro FROM zepra_fis.inconsistencia_pendente WITH NO DATA;
  INSERT INTO pg_temp.inconsistencia_sessao
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM json_populate_recordset(NULL::zepra_fis.inconsistencia_pendente, explicacao::json)
  EXCEPT SELECT * FROM pg_temp.inconsistencia_sessao;
END $$;

-- Records the pending inconsistencies and those of this session for review, each once.
CREATE FUNCTION zepra_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS inconsistencia_sessao AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro FROM zepra_fis.inconsistencia_pendente WITH NO DATA;
  INSERT INTO zepra_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT * FROM (SELECT codigo_empresa, data, chave, especie, documento, descricao_erro FROM zepra_fis.inconsistencia_pendente
                 UNION SELECT * FROM pg_temp.inconsistencia_sessao
                 EXCEPT SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
                          FROM zepra_fis.inconsistencia_contabilizacao) novas
   ORDER BY data;
END $$;

-- Clears the pending inconsistencies and this session's once they have been reviewed.
CREATE FUNCTION zepra_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM zepra_fis.inconsistencia_pendente;
  DROP TABLE IF EXISTS pg_temp.inconsistencia_sessao;
END $$;

-- The online accounting refuses to lose a location it has entries on, and
-- explains each entry.
CREATE FUNCTION zepra_fro.localizacao_exclusao_contabil() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  lancamentos integer;
  explicacao json;
  localizacao text := OLD.codigo_localizacao || ' - ' || OLD.descricao;
BEGIN
  SELECT count(*), json_agg(json_build_object(
           'codigo_empresa', c.codigo_empresa, 'data', c.data, 'chave', c.chave, 'especie', c.especie, 'documento', c.documento,
           'descricao_erro', format('O lançamento %s (%s) está contabilizado na localização %s; a localização não pode ser excluída '
                                    'enquanto a contabilização on-line tiver lançamentos nela. Estorne ou transfira o lançamento '
                                    'antes de excluir a localização.', c.documento, c.especie, localizacao)) ORDER BY c.data, c.chave)
    INTO lancamentos, explicacao
    FROM zepra_fro.localizacao_contabil c WHERE c.codigo_localizacao = OLD.codigo_localizacao;
  IF lancamentos > 0 THEN
    RAISE EXCEPTION USING MESSAGE = format('ORA-20100: CTB_ONLINE: a localização %s tem %s lançamento(s) na contabilização '
                                           'on-line e não pode ser excluída', localizacao, lancamentos),
                          DETAIL = explicacao::text, HINT = 'ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GUARDA_SESSAO';
  END IF;
  RETURN OLD;
END $$;
CREATE TRIGGER exclusao_contabil BEFORE DELETE ON zepra_fro.localizacao FOR EACH ROW
  EXECUTE FUNCTION zepra_fro.localizacao_exclusao_contabil();
)sql";

// Any one of the three schemas counts as a server, so a half-built one also blocks creation
// without force.
bool HasServer(PostgresConnection& connection)
{
    const PgResult found = connection.Run(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname IN ('zepra', 'zepra_fro', 'zepra_fis')"));
    // count(*) always returns one row, read here in libpq's text form.
    return QByteArray(PQgetvalue(found.get(), 0, 0)) != "0";
}

}  // namespace

void CreatePostgresDemo(const QString& server, bool force)
{
    PostgresConnection connection(server);
    // Passing force skips this check, and the script below then drops whatever server is there.
    if (HasServer(connection) && !force)
        throw EServerExists(QStringLiteral("O banco de dados já contém um servidor ZEPRA; nada foi alterado"));
    // The transaction opens before the DROP because PostgreSQL DDL is transactional: any failure
    // below leaves the previous server as it was.
    connection.Run(QStringLiteral("BEGIN"));
    try {
        // CASCADE removes every object and row in the schemas. The cluster-wide role zepra_usuario
        // survives, which the privilege script tolerates.
        QString script = QStringLiteral("DROP SCHEMA IF EXISTS zepra, zepra_fro, zepra_fis CASCADE;\n"
                                        "CREATE SCHEMA zepra; CREATE SCHEMA zepra_fro; CREATE SCHEMA zepra_fis;\n");
        const QVector<TableSpec>& tables = ServerTables();
        // i + 1 starts numbering at 1, leaving 0 to 10^12 unused. A table's range follows its
        // position in ServerTables, so reordering that list gives tables different ROWIDs.
        for (qsizetype i = 0; i < tables.size(); ++i) script += CreateTable(tables[i], i + 1) + RuleTrigger(tables[i]);
        // Needs the table count, so it must come after every table exists.
        script += RowIdFunction(tables.size());
        // Order matters. The server routines insert DUAL's row before the trigger that forbids any
        // later write to it. ultima_localizacao skips codes already used and, when one is taken,
        // moves the sequence past the highest under an advisory lock. The privilege script alters
        // routines made earlier in this script, so it must come last.
        connection.RunScript(script + QString::fromUtf8(kServerRoutines) + PostgresDialectFunctions() + WorkstationPrivileges());
        for (const DemoRows& table : DemoData()) {
            // "$" is the parameter marker. Each row passes through the rule triggers, and the
            // identity gives it its ROWID.
            const QString insert = table.Insert(table.schema.toLower() + u'.' + table.table.toLower(), QStringLiteral("$"));
            for (const QVector<QVariant>& row : table.rows) connection.Run(insert, row);
        }
        // After setval, the next nextval returns ultimo_valor + 1. Without a LOCALIZACAO row
        // nothing is set and the sequence starts at 1. A value below 1 lies outside the sequence
        // and fails the whole creation.
        connection.Run(QStringLiteral("SELECT setval('zepra_fro.sq_localizacao', ultimo_valor::bigint) FROM zepra_fro.sequencia WHERE nome = 'LOCALIZACAO'"));
        connection.Run(QStringLiteral("COMMIT"));
    } catch (...) {
        // A lost connection cannot take ROLLBACK, and the server discards the open transaction
        // itself. The original exception is rethrown either way.
        if (connection.Connected()) connection.Run(QStringLiteral("ROLLBACK"));
        throw;
    }
}

}  // namespace ZepraServer
