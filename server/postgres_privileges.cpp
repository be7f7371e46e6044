/*
 * Holds the workstation privilege script as one raw SQL literal and hands it out as a QString. The
 * script first makes the group role if it is missing, then creates the account-check routine. It
 * then switches four module routines to run with their owner's rights under a pinned search_path,
 * and finally grants the role schema usage and a fixed set of table rights. Its CREATE FUNCTION
 * has no OR REPLACE, so it runs once, after the owner's tables and routines exist.
 */
#include "server/postgres_privileges.h"

namespace ZepraServer {

namespace {

// The role is cluster-wide, so it may already exist or be created by another server at the same
// moment; both cases are swallowed. A caller without CREATEROLE gets a message naming the exact
// command to ask for. confere_conta matches the user name case-insensitively and the password
// exactly; because it runs as its owner, members can call it although conta_servidor is never
// granted to them.
const char kPrivileges[] = R"sql(
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zepra_usuario') THEN
    CREATE ROLE zepra_usuario NOLOGIN;
  END IF;
EXCEPTION
  WHEN duplicate_object OR unique_violation THEN NULL;   -- another server's set-up made it meanwhile
  WHEN insufficient_privilege THEN
    RAISE EXCEPTION USING MESSAGE = 'O papel zepra_usuario não existe e este usuário não pode criá-lo: peça ao administrador '
                                    'do PostgreSQL "CREATE ROLE zepra_usuario NOLOGIN" (ou o atributo CREATEROLE) e repita.';
END $$;

-- The account is checked by a routine of the owner's; nobody else reads it.
CREATE FUNCTION zepra.confere_conta(usuario text, senha text) RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp AS $f$
  SELECT EXISTS (SELECT 1 FROM zepra.conta_servidor c WHERE upper(c.usuario) = upper($1) AND c.senha = $2)
$f$;

-- Routines that write what a workstation may not touch itself run as the owner.
ALTER FUNCTION zepra_fro.ultima_localizacao() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION zepra_fis.pkg_inconsistencia_contabil__guarda_sessao(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION zepra_fis.pkg_inconsistencia_contabil__grava_inconsistencia() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION zepra_fis.pkg_inconsistencia_contabil__zera_inconsistencia() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;

GRANT USAGE ON SCHEMA zepra, zepra_fro, zepra_fis TO zepra_usuario;
GRANT SELECT, INSERT, UPDATE, DELETE ON zepra_fro.localizacao TO zepra_usuario;
GRANT SELECT ON zepra.dual, zepra.mensagem_erro, zepra.servidor_parametro, zepra_fis.empresa, zepra_fro.localizacao_contabil
  TO zepra_usuario;
GRANT SELECT, DELETE ON zepra_fis.inconsistencia_contabilizacao TO zepra_usuario;
-- the dictionary, which shows a workstation only what it may read
GRANT SELECT ON zepra.all_objects, zepra.all_tables, zepra.user_tables, zepra.all_tab_columns, zepra.user_tab_columns,
  zepra.all_users TO zepra_usuario;
)sql";

}  // namespace

// fromUtf8 keeps the accented characters of the Portuguese error text intact.
QString WorkstationPrivileges() { return QString::fromUtf8(kPrivileges); }

}  // namespace ZepraServer
