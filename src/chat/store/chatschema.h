#pragma once

// The schema of the chat database: seven tables and six indexes, versioned
// through SQLite's user version, plus two lookup indexes that every opening
// adds when missing.

#include "chatrows.h"

#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace quorvi {

// The schema version of this program. A release that changes the schema
// raises it; the next opening of an older (or newer) file rebuilds every
// table, and the chat sync fills them again.
constexpr int kChatSchemaVersion = 1;

// "CREATE TABLE IF NOT EXISTS "name" ("col" TYPE CONSTRAINT, ...);"
std::string chatCreateTableStatement(const ChatTable &table);
// The six CREATE INDEX statements in schema order.
const std::vector<std::string> &chatIndexStatements();
// The lookup indexes of the message and conversation selects ("CREATE INDEX
// IF NOT EXISTS"): chatRecord by serverId (the reply join, a message by its
// server id) and by (channelId, createTime) (a conversation's newest
// messages and its latest one, read in time order without sorting). They
// are outside the versioned schema: a file without them is current, gets
// them at its next opening and keeps every row; older builds open a file
// that has them as before.
const std::vector<std::string> &chatLookupIndexStatements();

// The schema check of an opening: creates a new file's schema, rebuilds a
// file of an older version (every row is lost; a file of a newer version is
// moved aside by the connection before it gets here), then issues the
// before-open step, which also adds the lookup indexes that are missing. The create or upgrade step and the version write run in one
// transaction, so a failed or interrupted check leaves the file as it was.
void runChatSchemaCheck(SQLite::Database &db);

} // namespace quorvi
