#pragma once

// The schema of the chat database: seven tables and six indexes, versioned
// through SQLite's user version.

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

// The schema check of an opening: creates a new file's schema, rebuilds a
// file of another version (every row is lost), then issues the before-open
// step. The create or upgrade step and the version write run in one
// transaction, so a failed or interrupted check leaves the file as it was.
void runChatSchemaCheck(SQLite::Database &db);

} // namespace quorvi
