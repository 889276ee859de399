#include "chatschema.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace quorvi {

std::string chatCreateTableStatement(const ChatTable &table)
{
    std::string sql = std::string("CREATE TABLE IF NOT EXISTS \"") + table.name + "\" (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ChatColumn &c = table.columns[i];
        if (i > 0)
            sql += ", ";
        sql += std::string("\"") + c.name + "\" " + c.sqlType();
        if (*c.constraint)
            sql += std::string(" ") + c.constraint;
    }
    if (*table.tableConstraint)
        sql += std::string(", ") + table.tableConstraint;
    sql += ");";
    return sql;
}

const std::vector<std::string> &chatIndexStatements()
{
    static const std::vector<std::string> statements{
        "CREATE INDEX chatRecord_on_channelId ON chatRecord (channelId ASC)",
        "CREATE INDEX chatRecord_on_createTime ON chatRecord (createTime ASC)",
        "CREATE INDEX chatRecord_on_groupId ON chatRecord (groupId ASC)",
        "CREATE INDEX chatRecord_on_replyId ON chatRecord (replyId ASC)",
        "CREATE INDEX chatSnapInfo_on_createTime ON chatSnapInfo (createTime ASC)",
        "CREATE INDEX friendInfo_on_remark ON friendInfo (remark ASC)",
    };
    return statements;
}

const std::vector<std::string> &chatLookupIndexStatements()
{
    static const std::vector<std::string> statements{
        "CREATE INDEX IF NOT EXISTS chatRecord_on_serverId ON chatRecord (serverId ASC)",
        "CREATE INDEX IF NOT EXISTS chatRecord_on_channelId_createTime ON chatRecord (channelId ASC, createTime ASC)",
    };
    return statements;
}

void runChatSchemaCheck(SQLite::Database &db)
{
    SQLite::Transaction transaction(db);
    const int stored = db.execAndGet("PRAGMA user_version;").getInt();
    if (stored == 0) {
        // A new file: the seven tables, then the six indexes.
        for (const ChatTable *table : chatTables())
            db.exec(chatCreateTableStatement(*table));
        for (const std::string &index : chatIndexStatements())
            db.exec(index);
    } else if (stored != kChatSchemaVersion) {
        // An older version: rebuild every table; dropping a table has
        // dropped its indexes, so they are made again. (A newer file never
        // gets here: the connection moves it aside first.)
        for (const ChatTable *table : chatTables()) {
            db.exec(std::string("DROP TABLE IF EXISTS \"") + table->name + "\";");
            db.exec(chatCreateTableStatement(*table));
        }
        for (const std::string &index : chatIndexStatements())
            db.exec(index);
    }
    if (stored != kChatSchemaVersion)
        db.exec("PRAGMA user_version = " + std::to_string(kChatSchemaVersion) + ";");
    transaction.commit();

    // The before-open step, at every opening. The pragma has no effect
    // inside a transaction, hence after the commit. Building a lookup index
    // on a large history takes a while, once; each is one atomic statement,
    // so an interrupted opening builds the missing one next time.
    for (const std::string &index : chatLookupIndexStatements())
        db.exec(index);
    db.exec("PRAGMA foreign_keys = OFF");
}

} // namespace quorvi
