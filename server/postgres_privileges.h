#pragma once
#include <QString>

// What a workstation may do on a ZEPRA server in PostgreSQL, granted to the
// group role zepra_usuario (made when missing): the register, the search
// dialogs' reads, the code routine, the accounting review and its clearing,
// the routines the module calls, and checking the server's account through a
// routine. Nothing else: the account's password, MENSAGEM_ERRO and the server
// parameters stay the owner's to read or change, and no member may create,
// alter, drop or truncate anything. A workstation login is a member:
// CREATE ROLE ana LOGIN ...; GRANT zepra_usuario TO ana;
namespace ZepraServer {

inline constexpr char kWorkstationRole[] = "zepra_usuario";

// The script, run by the role that owns the server's objects.
QString WorkstationPrivileges();

}  // namespace ZepraServer
