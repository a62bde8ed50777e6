// The database set-up files: dbinit.php with the tables' script, connect.php,
// and every table's query function as its DataSourceFunction property.
#include "codegen/visit_support.h"

// dbinit.php with the tables' script when there are tables, and connect.php (a stub without them).
void _VS1pcodeGen_DataBase(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_DataBase*>(node);
    MEDataBase* e = cg::bindElement<MEDataBase>(n);
    cg::visit(1, n->slot_dataSources(), c);  // the data sources: their functions, the tables' script
    int number = c.list.count;
    _SZAT0* script = c.list.code;
    cg::visit(1, n->slot_dataSourceModifications(), c);  // the modifications
    // Each text stands in a "..." literal and, but for the password, in a
    // comment of the file's head as well.
    auto both = [](ObservedType* a) { return ZATAsIs(phpDoubleLine(cg::text(cg::textOf(a)))); };
    _SZAT0* name = both(e->getAttr_name());
    _SZAT0* host = both(e->getAttr_hostName());
    _SZAT0* port = ZATNumb(cg::intOf(e->getAttr_port()));
    _SZAT0* type = ZATAsIs(phpComment(cg::text(cg::textOf(e->getAttr_dataBaseType()))));
    _SZAT0* user = both(e->getAttr_userName());
    _SZAT0* password = ZATPhpDouble(cg::text(cg::textOf(e->getAttr_userPassword())));
    if (number != 0)
        cg::writeFile(c, VLString("dbinit.php"), ZATDBFrame(name, host, port, type, user, password, script));
    // Without tables the file is a stub that only sends the headers of every answer.
    _SZAT0* connect = number == 0 ? ZATAsIs("<?php header('X-Content-Type-Options: nosniff'); "
                                            "header_remove('X-Powered-By'); // not used ?>")
                                  : ZATDBConnect(name, host, port, type, user, password, ZATIncludeOnly(),
                                                 cg::dbRefusedLog(), cg::dbErrorLog(), cg::modeReadLog(),
                                                 cg::quotingModeLog());
    cg::writeFile(c, VLString("connect.php"), connect);
}

// A table: its query function as its property, its DROP and CREATE script for dbinit.php.
void _VS1pcodeGen_DataSourceDB(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_DataSourceDB*>(node);
    MEDataSourceDB* e = cg::bindElement<MEDataSourceDB>(n);
    cg::visit(1, n->slot_columns(), c);
    _SZAT0* columns = c.list.code;
    // The table's name in SQL text is a PHP name, so that it fits in the
    // query function's literal; the function is named as all generated ones.
    VLString name = cg::textOf(e->getAttr_name());
    char* table = phpName(cg::text(name));
    char* function = phpFunctionName(cg::text(name));
    cg::setProperty(c, DataSourceFunction, n->_ATobjId, ZATOnce(function, ZATDataSourceDBFunction(function, table, cg::dbErrorLog())));
    c.out = cg::ElementResult{};
    c.out.code2 = ZATDataSourceDB(ZATAsIs(table), columns);
}

// A column: its name and its type's SQL text, a line of the table's script.
void _VS1pcodeGen_DBColumn(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_DBColumn*>(node);
    MEDBColumn* e = cg::bindElement<MEDBColumn>(n);
    cg::visit(1, n->slot_type(), c);  // the type's SQL text
    _SZAT0* type = c.out.code;
    VLString name = cg::textOf(e->getAttr_name());
    // Like the table's, the column's name in SQL text is a PHP name.
    c.out.code = ZATDBColumn(ZATAsIs(phpName(cg::text(name))), type);
}
