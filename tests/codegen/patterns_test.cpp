// The pattern layer: the basic patterns and their joins with the empty
// node, the escaping printers and escapers, indentation, and file output.
#include "codegen/escape.h"
#include "codegen/templates.gen.h"
#include "runtime/vl_value.h"
#include "string_sink.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

_SZAT0* s(char const* t) { return ZATAsIs(t); }

struct Case {
    char const* what;
    std::function<_SZAT0*()> make;
    std::string expected;
};

TEST(PatternTest, BasicPatternsPrint)
{
    Case const cases[] = {
        {"AsIs", [] { return s("a b"); }, "a b"},
        {"Numb", [] { return ZATNumb(-42); }, "-42"},
        {"Seq", [] { return ZATSeq(s("a"), s("b")); }, "ab"},
        {"Seq with empty", [] { return ZATSeq(_ZATNULL, s("b")); }, "b"},
        {"CommaSeq", [] { return ZATCommaSeq(s("a"), s("b")); }, "a, b"},
        {"CommaSeq, empty right", [] { return ZATCommaSeq(s("a"), _ZATNULL); }, "a"},
        {"CommaSeq, empty left", [] { return ZATCommaSeq(_ZATNULL, s("b")); }, "b"},
        {"CommaSeq tests identity, not text", [] { return ZATCommaSeq(s(""), s("b")); }, ", b"},
        {"CommaSeq of three, middle empty", [] { return ZATCommaSeq(s("a"), ZATCommaSeq(_ZATNULL, s("c"))); }, "a, c"},
        {"CString", [] { return ZATCString("a\"\\\t\303\251"); }, "\"a\\\"\\\\\\t\\303\\251\""},
        {"CString controls", [] { return ZATCString("\b\n\f\r\001\177"); }, "\"\\b\\n\\f\\r\\001\\177\""},
        {"CChar 0", [] { return ZATCChar(0); }, "''"},
        {"CChar quote", [] { return ZATCChar('\''); }, "'\\''"},
        {"CChar double quote", [] { return ZATCChar('"'); }, "'\"'"},
        {"PString", [] { return ZATPString("it's"); }, "'it''s'"},
        {"PString, ASCII only: each byte masked with 0x7f", [] { return ZATPString("\303\251"); }, "'C)'"},
        {"PString, ASCII only: 0x80 ends the text", [] { return ZATPString("a\200b"); }, "'a'"},
        {"AddNL ignores indentation", [] { return ZATAddNL(s("x")); }, "x\n"},
        {"HtmlString", [] { return ZATHtmlString("a<b & \"c\""); }, "a&lt;b &amp; &quot;c&quot;"},
        {"HtmlString keeps quote", [] { return ZATHtmlString("it's"); }, "it's"},
        {"HtmlString escapes entities again", [] { return ZATHtmlString("&amp;"); }, "&amp;amp;"},
        {"NewLine prints its break next to empty parts", [] { return ZATNewLine(_ZATNULL, _ZATNULL); }, "\n      "},
    };
    for (Case const& c : cases)
        EXPECT_EQ(printed(c.make(), 6), c.expected) << c.what;
}

TEST(PatternTest, EmptyJoinsAreTheEmptyNodeItself)
{
    EXPECT_EQ(ZATSeq(_ZATNULL, _ZATNULL), _ZATNULL);
    EXPECT_EQ(ZATCommaSeq(_ZATNULL, _ZATNULL), _ZATNULL);
    EXPECT_NE(ZATSeq(s("a"), _ZATNULL), _ZATNULL);
    EXPECT_NE(ZATHtmlString(""), _ZATNULL);
    EXPECT_EQ(printed(ZATHtmlString("")), "");
    EXPECT_EQ(printed(ZATCommaSeq(_ZATNULL, _ZATNULL)), "");
    EXPECT_EQ(ZATProcess(nullptr, nullptr), nullptr);
}

TEST(PatternTest, IndentationIsOneValueForEveryPrinting)
{
    // NL at 6; three steps out go below zero and print no blanks; two steps
    // in then count up from -3.
    _SZAT0* nl = ZATNewLine(s("a"), _ZATNULL);
    int after = 0;
    EXPECT_EQ(printed(nl, 6), "a\n      ");
    EXPECT_EQ(printed(nl, -3), "a\n");
    curind = -3;
    IndentIncr(nullptr);
    IndentIncr(nullptr);
    EXPECT_EQ(printed(nl, curind, &after), "a\n   ");
    EXPECT_EQ(after, 3);
}

// A template's fixed stretches print alike through any sink at any
// indentation, whatever indentation they printed at before: in, back, far
// (more blanks than one copy holds) and below zero.
TEST(PatternTest, StretchesFollowTheIndentationOfEachPrinting)
{
    _SZAT0* out = ZATOutputElement(s("v"));
    auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); };
    for (int depth : {6, 3, 6, 0, 70, -3, -6, 3}) {
        std::string const expected = "<?php\n" + blanks(depth + 3) +
                                     "echo xhtml_text($v ?? '');\n" +
                                     blanks(depth) + "?>\n" + blanks(depth);
        int after = 0;
        EXPECT_EQ(printedInMemory(out, depth, &after), expected) << depth;
        EXPECT_EQ(after, depth);
        EXPECT_EQ(printed(out, depth), expected) << depth;
    }
}

// A short stretch's texts, held within their strings, stay right where a
// deeper indentation makes room for more of them between two printings at
// one depth, and where two depths alternate.
TEST(PatternTest, ShortStretchesFollowTheIndentationOfEachPrinting)
{
    _SZAT0* p = ZATParagraph(s("c"), s("x"));
    for (int depth : {3, 6, 3, 30, 3, 30, 6, 60, 6, 3, 0, 3}) {
        std::string const expected = "<p class='c'>x</p>\n" + std::string(static_cast<std::size_t>(depth), ' ');
        EXPECT_EQ(printedInMemory(p, depth), expected) << depth;
        EXPECT_EQ(printed(p, depth), expected) << depth;
    }
}

TEST(PatternTest, OnceKeepsTheFirstDefinitionOfAPrinting)
{
    _SZAT0* f1 = ZATOnce("cheap", s("function cheap(){}"));
    _SZAT0* f2 = ZATOnce("Cheap", s("function Cheap(){ }"));
    _SZAT0* other = ZATOnce("dear", s("function dear(){}"));
    _SZAT0* all = ZATSeq(f1, ZATSeq(other, ZATSeq(f2, f1)));
    EXPECT_EQ(printed(all), "function cheap(){}function dear(){}");
    EXPECT_EQ(printed(f2), "function Cheap(){ }");  // a new printing starts afresh
    // A later meeting prints what stands in for the definition.
    _SZAT0* g = ZATOnce("h", s("function h(){}use h;"), s("use h;"));
    EXPECT_EQ(printed(ZATSeq(g, ZATSeq(g, g))), "function h(){}use h;use h;use h;");
}

// Many keys in one printing, among them the empty one, each met twice
// through copies of its own (the second in capitals), and the next printing,
// which meets them afresh.
TEST(PatternTest, OnceKeepsEveryKeyOfALargePrinting)
{
    auto text = [](std::string const& t) { return s(ZATStrdup(t.c_str())); };
    _SZAT0* all = _ZATNULL;
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        std::string const key = i == 0 ? "" : "f" + std::to_string(i);
        std::string const upper = i == 0 ? "" : "F" + std::to_string(i);
        _SZAT0* first = ZATOnce(key.c_str(), text("d" + key + ";"), text("u" + key + ";"));
        _SZAT0* again = ZATOnce(upper.c_str(), text("D" + key + ";"), text("U" + key + ";"));
        all = ZATSeq(all, ZATSeq(first, again));
        expected += "d" + key + ";U" + key + ";";
    }
    EXPECT_EQ(printed(all), expected);
    EXPECT_EQ(printed(all), expected);
}

TEST(PatternTest, StaticTemplatesAreOneNode)
{
    EXPECT_EQ(ZATWebPageHeader(), ZATWebPageHeader());
    EXPECT_EQ(ZATWebApplication(), ZATWebApplication());
}

TEST(PatternTest, TemplatesThatVanishOnEmptyArguments)
{
    EXPECT_EQ(ZATHrSeq(_ZATNULL, _ZATNULL), _ZATNULL);
    EXPECT_EQ(ZATBatchSeparator(_ZATNULL, _ZATNULL), _ZATNULL);
    EXPECT_EQ(ZATWebNodeVariableExpression2(_ZATNULL), _ZATNULL);
    Case const cases[] = {
        {"HrSeq, one side", [] { return ZATHrSeq(s("a"), _ZATNULL); }, "a"},
        {"HrSeq, both", [] { return ZATHrSeq(s("a"), s("b")); }, "a\n\n<hr>\n\nb"},
        {"BatchSeparator, one side", [] { return ZATBatchSeparator(_ZATNULL, s("b")); }, "b"},
        {"BatchSeparator of three", [] { return ZATBatchSeparator(s("a"), ZATBatchSeparator(s("b"), s("c"))); }, "a;b;c"},
        {"a text element without preset",
         [] { return ZATFormularTextElement(s("L"), s("n"), _ZATNULL, s("d")); },
         "<tr><td><label for='n'>L</label></td>\n<td><input id='n' type='text' name='n' value=''></input></td>\n"
         "<td>d</td></tr>\n"},
        {"a filter function without parameters",
         [] { return ZATDataSourceUpdate(s("SELECT 1"), _ZATNULL, _ZATNULL, "cheap", ZATErrorLog(s("mysql_error($link)"))); },
         "if (!function_exists('cheap')) {\nfunction cheap() {\nglobal $link;\n   $result = mysql_query(\"SELECT 1\",$link);\n"
         "   if (! $result) { error_log(log_text(mysql_error($link))); "
         "trigger_error('Datenbankfehler', E_USER_ERROR); }\n"
         "   return $result;\n}\n}"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(printed(c.make()), c.expected) << c.what;
}

TEST(EscapeTest, EachPlaceItsEscape)
{
    struct Row {
        char* (*escape)(char const*);
        char const* in;
        char const* out;
    } const rows[] = {
        {htmlText, "<a href='x'>&\"", "&lt;a href='x'&gt;&amp;&quot;"},
        {htmlAttr, "it's <b>", "it&#039;s &lt;b&gt;"},
        {phpSingle, "O'Neil \\ $x \"", "O\\'Neil \\\\ $x \""},
        {phpDouble, "a\"b\\c$d'e", "a\\\"b\\\\c\\$d'e"},
        {phpDoubleLine, "x?>y\nz", "x?\\x3ey\\nz"},
        {phpComment, "x?>y\nz", "x? >y z"},
        {phpVariableName, "total", "total"},
        {phpVariableName, "my var's", "{'my var\\'s'}"},
        {phpVariableName, "", "{''}"},
        {phpVariableName, "1st", "{'1st'}"},
        {phpVariableName, "this", "this_"},
        {phpVariableName, "GLOBALS", "GLOBALS_"},
        // Superglobals and the variables of the site's own code.
        {phpVariableName, "_SESSION", "_SESSION_"},
        {phpVariableName, "_REQUEST", "_REQUEST_"},
        {phpVariableName, "link", "link_"},
        {phpVariableName, "offset", "offset_"},
        {phpVariableName, "maxElements", "maxElements_"},
        {phpVariableName, "permission_list", "permission_list_"},
        {phpVariableName, "site_key", "site_key_"},
        {phpVariableName, "Link", "Link"},
        {cssComment, "a */ b /* c*/", "a * / b /* c* /"},
        {cssText, "Arial; } </style>\n{x}", "Arial\\3b  \\7d  \\3c \\2f style>\\a \\7b x\\7d "},
        // Nothing opens a comment, a string or an escape of its own.
        {cssText, "k/*", "k\\2f \\2a "},
        {cssText, "a\\", "a\\5c "},
        {cssText, "\"Times New Roman\", 'x'", "\\22 Times New Roman\\22 , \\27 x\\27 "},
        {cssText, "Arial, sans-serif", "Arial, sans-serif"},
        {urlPath, "list.php", "./list.php"},
        {urlPath, "javascript:alert(1).php", "./javascript%3Aalert%281%29.php"},
        {urlPath, "a b?#%/\xc3\xa4~-_.php", "./a%20b%3F%23%25%2F%C3%A4~-_.php"},
        {phpStringLiteral, "a\"\\\t\xc3\xa9", "\"a\\\"\\\\\\t\\303\\251\""},
        {phpStringLiteral, "$x\b\n\r\f\x01", "\"\\$x\\010\\n\\r\\f\\001\""},
        {phpStringLiteral, "", "\"\""},
        {phpName, "person list", "person_list"},
        {phpName, "9lives", "_9lives"},
        {phpName, "", "_"},
        {phpName, "a\xC0\x80" "b", "a_b"},
        {phpName, "\xC0\x80" "1", "_1"},
        {phpName, "7\xC0\x80", "_7_"},
        {phpName, "\xC3\xA4pfel-Saft", "\xC3\xA4pfel_Saft"},
        // Names that PHP has taken, in any case, get a "_" more.
        {phpFunctionName, "cheapArticles", "cheapArticles"},
        {phpFunctionName, "count", "count_"},
        {phpFunctionName, "Count", "Count_"},
        {phpFunctionName, "list", "list_"},
        {phpFunctionName, "_", "__"},
        {phpFunctionName, "connect", "connect_"},
        {phpFunctionName, "mysql_query", "mysql_query_"},
        {phpFunctionName, "XHTML_text", "XHTML_text_"},
        {phpFunctionName, "xhtml_Attr", "xhtml_Attr_"},
        {phpFunctionName, "xhtml_value", "xhtml_value_"},
        {phpFunctionName, "my page", "my_page"},
        {phpFunctionName, "MYSQL_QUERY", "MYSQL_QUERY_"},
        {phpFunctionName, "my query", "my_query"},
        {phpFunctionName, "\xC0\x80", "__"},
    };
    for (Row const& r : rows)
        EXPECT_STREQ(r.escape(r.in), r.out) << r.in;
}

TEST(EscapeTest, ParametersAreNamesOfTheirOwn)
{
    std::vector<std::string> names{"fieldName"};
    std::vector<std::string> got;
    for (char const* p : {"min", "min", "this", "a b", "fieldName", "", "GLOBALS", "_SESSION", "offset"})
        got.push_back(phpParameter(p, names));
    EXPECT_EQ(got, (std::vector<std::string>{"$min", "$min_", "$this_", "$a_b", "$fieldName_", "$_", "$GLOBALS_",
                                             "$_SESSION_", "$offset"}));
}

// The keys PHP 8 files request names under, as it answers them: leading
// blanks dropped; blanks, dots and an unmatched "[" as "_"; a name "["
// opens, or that is blank, dropped (the empty key); a "]" after the first
// "[" makes an array of the part before it.
TEST(EscapeTest, RequestNamesAsPhpFilesThem)
{
    struct Row {
        char const* name;
        char const* key;
        bool array;
    } const rows[] = {
        {"a b", "a_b", false},   {"  a b", "a_b", false}, {"c.d", "c_d", false},      {"e[f", "e_f", false},
        {"a[b.c d", "a_b_c_d", false}, {"a[b[c", "a_b_c", false}, {"x]", "x]", false}, {"a\tb", "a\tb", false},
        {"[x", "", false},       {" ", "", false},        {"", "", false},            {"e[f]", "e", true},
        {"e[f]g", "e", true},    {"a[]", "a", true},      {"a.b c[d]", "a_b_c", true}, {"[x]", "", true},
    };
    for (Row const& r : rows) {
        EXPECT_STREQ(phpRequestKey(r.name), r.key) << r.name;
        EXPECT_EQ(phpRequestArray(r.name), r.array) << r.name;
    }
}

// In SQL text a "$" names a parameter only where a parameter has that
// name (then as the variable it became); every other "$" stays a "$". A
// text parameter outside the text's literals becomes a literal itself,
// one between backquotes the identifier of its value; numbers and places
// inside literals stay as they are. The text is read as the server reads
// it: executable comments hold SQL, "--" and a space or control byte
// comment out the line, and a parameter in a skipped comment is comment
// text.
TEST(EscapeTest, SqlTextKeepsOnlyTheParametersDollars)
{
    std::vector<SqlParameter> const params{
        {"x", "x", nullptr, "x_name"}, {"this", "this_", "intval"}, {"a", "a", nullptr, "a_name"}};
    struct Row {
        char const* in;
        char const* out;
        bool identifier = false;  // x is used as an identifier
    } const rows[] = {
        {"a = '$x' and \"b\" \\", "a = '{$x}' and \\\"b\\\" \\\\"},
        {"$this > 1", "{$this_} > 1"},
        {"$xy $x[0] $x->y", "\\$xy '{$x}'[0] '{$x}'->y"},
        {"{${system('id')}} $ $1 $", "{\\${system('id')}} \\$ \\$1 \\$"},
        {"{$a}", "{'{$a}'}"},
        {"p <= $x and q = $this", "p <= '{$x}' and q = {$this_}"},
        {"\"$x\" `$x` '' $x", "\\\"{$x}\\\" `{$x_name}` '' '{$x}'", true},
        {"`a``$x` `$this` `\\$x`", "`a``{$x_name}` `{$this_}` `\\\\{$x_name}`", true},
        {"'it''s' $x 'a\\'b' $x", "'it''s' '{$x}' 'a\\\\'b' '{$x}'"},
        {"'\\\\' $x '\\$y'", "'\\\\\\\\' '{$x}' '\\\\\\$y'"},
        {"-- don't\n$x # it's\n$x /* it's */ $x", "-- don't\n'{$x}' # it's\n'{$x}' /* it's */ '{$x}'"},
        {"a--$x /*/ ' */ $x", "a--'{$x}' /*/ ' */ '{$x}'"},
        // Comments that the server skips: a parameter there is comment text.
        {"/* $x '$x' */ $x", "/* \\$x '\\$x' */ '{$x}'"},
        {"# $x\n-- $this\n$x", "# \\$x\n-- \\$this\n'{$x}'"},
        {"--\x01 '$x\n$x", "--\x01 '\\$x\n'{$x}'"},
        {"--\t$x\n--\x7f$x\n--\x80$x", "--\t\\$x\n--\x7f\\$x\n--\x80'{$x}'"},
        {"--", "--"},
        // Executable comments hold SQL, up to their "*/".
        {"/*! '$x' */ $x", "/*! '{$x}' */ '{$x}'"},
        {"/*M! $x */ /*! '*/' $x */ $x", "/*M! '{$x}' */ /*! '*/' '{$x}' */ '{$x}'"},
        {"/*!100100 /* x */ y */ '$x'", "/*!100100 /* x */ y */ '{$x}'"},
        {"/*!1234 $x */ /*M!9999 '$x' */", "/*!1234 '{$x}' */ /*M!9999 '{$x}' */"},
        {"/*!*/ $x */ $x", "/*!*/ '{$x}' */ '{$x}'"},
        {"/*m! '$x */ '", "/*m! '\\$x */ '"},
    };
    for (Row const& r : rows) {
        std::vector<SqlParameter> used = params;
        EXPECT_STREQ(phpDoubleSql(r.in, used), r.out) << r.in;
        EXPECT_EQ(used[0].asIdentifier, r.identifier) << r.in;
    }
}

// A parameter right after a backslash in a '...' or "..." literal would
// lose its first byte to the backslash: no text, and the parameter named.
TEST(EscapeTest, SqlTextRefusesAParameterAfterABackslash)
{
    std::vector<SqlParameter> const params{{"x", "x", nullptr, "x_name"}, {"n", "n", "intval"}};
    for (char const* in : {"'\\$x'", "\"a\\$n\"", "/*! '\\$x' */", "'\\\\\\$x'"}) {
        std::vector<SqlParameter> used = params;
        SqlRefusal refusal;
        EXPECT_EQ(phpDoubleSql(in, used, &refusal), nullptr) << in;
        EXPECT_EQ(refusal.reason, SqlRefusal::AfterBackslash) << in;
        EXPECT_TRUE(refusal.parameter == &used[0] || refusal.parameter == &used[1]) << in;
    }
    for (char const* in : {"`\\$x`", "\\$x", "'\\\\$x'", "/* '\\$x' */", "'\\$y'"}) {
        std::vector<SqlParameter> used = params;
        SqlRefusal refusal;
        EXPECT_NE(phpDoubleSql(in, used, &refusal), nullptr) << in;
        EXPECT_EQ(refusal.reason, SqlRefusal::None) << in;
    }
}

// A versioned comment runs on a server of its version or later and is
// skipped on the others: a text is refused where the readings of two
// versions place a parameter apart or end apart, and wherever a parameter
// stands inside a versioned comment; the parameter is named.
TEST(EscapeTest, SqlTextRefusesWhatServersOfTwoVersionsReadApart)
{
    std::vector<SqlParameter> const params{{"x", "x", nullptr, "x_name"}, {"n", "n", "intval"}};
    struct Row {
        char const* in;
        SqlRefusal::Reason reason;
        int parameter;  // the index of the parameter named, -1 for none
    } const rows[] = {
        // A quote that quotes only when the comment runs.
        {"a = 'none' /*!80000 it's */ or a = $x", SqlRefusal::PlacedApart, 0},
        {"/*!80000 ' */ a = '$x'", SqlRefusal::PlacedApart, 0},
        {"/*M!999999 ` */ $n", SqlRefusal::PlacedApart, 1},
        {"/*!50000 '*/' */ $x", SqlRefusal::PlacedApart, 0},
        {"/*!50000 -- */ $x\n */", SqlRefusal::PlacedApart, 0},
        // One "/*" inside a skipped comment holds it open for one "*/".
        {"/*!99999 /* */ $x */", SqlRefusal::InVersionedComment, 0},
        // Inside one, whatever the place there.
        {"/*!50000 a = $x */", SqlRefusal::InVersionedComment, 0},
        {"/*M!100100 a = '$x' */", SqlRefusal::InVersionedComment, 0},
        {"/*!50000 -- $x\n */", SqlRefusal::InVersionedComment, 0},
        {"/*! /*!50000 a = $n */", SqlRefusal::InVersionedComment, 1},
        {"/*!50000 /*!99999 */ $x */", SqlRefusal::InVersionedComment, 0},
        {"/*!123456 $x */", SqlRefusal::InVersionedComment, 0},
        // Each comment read both ways, whatever the numbers.
        {"/*!90000 ' */ /*!50000 ' */ $x", SqlRefusal::PlacedApart, 0},
        {"/*!90000 ' */ /*!90000 ' */ $x", SqlRefusal::PlacedApart, 0},
        // The states the texts end in.
        {"a = $x /*!50000 ' */", SqlRefusal::EndsApart, -1},
        {"/*!50000 a", SqlRefusal::EndsApart, -1},
        {"/*!99999 /* */", SqlRefusal::EndsApart, -1},
    };
    for (Row const& r : rows) {
        std::vector<SqlParameter> used = params;
        SqlRefusal refusal;
        EXPECT_EQ(phpDoubleSql(r.in, used, &refusal), nullptr) << r.in;
        EXPECT_EQ(refusal.reason, r.reason) << r.in;
        EXPECT_EQ(refusal.parameter, r.parameter < 0 ? nullptr : &used[static_cast<std::size_t>(r.parameter)]) << r.in;
    }
    // Read alike by every server: the comment's number outside the versioned
    // comment, a comment that converges, no number.
    for (char const* in : {"/*!50000 STRAIGHT_JOIN */ a = $x", "/*!90000 '' */ $x",
                           "/*!99999 /* */ x */ $x", "/*!99999 /* /* */ */ $x */", "/*! $x */ /*M! $n */", "/*!9999 $x */", "/*m!50000 $x */"}) {
        std::vector<SqlParameter> used = params;
        SqlRefusal refusal;
        EXPECT_NE(phpDoubleSql(in, used, &refusal), nullptr) << in;
        EXPECT_EQ(refusal.reason, SqlRefusal::None) << in;
    }
}

TEST(EscapeTest, TheTakenVariablesAreSorted)
{
    ASSERT_GT(PHP_TAKEN_VARIABLE_COUNT, 20);
    for (int i = 1; i < PHP_TAKEN_VARIABLE_COUNT; ++i)
        EXPECT_LT(std::string(PHP_TAKEN_VARIABLES[i - 1].name), std::string(PHP_TAKEN_VARIABLES[i].name));
}

TEST(EscapeTest, TheTakenNamesAreSortedAndLowerCase)
{
    ASSERT_GT(PHP_TAKEN_NAME_COUNT, 1000);
    for (int i = 1; i < PHP_TAKEN_NAME_COUNT; ++i)
        EXPECT_LT(std::string(PHP_TAKEN_NAMES[i - 1]), std::string(PHP_TAKEN_NAMES[i]));
    for (int i = 0; i < PHP_TAKEN_NAME_COUNT; ++i)
        for (char const* c = PHP_TAKEN_NAMES[i]; *c; ++c)
            EXPECT_FALSE(*c >= 'A' && *c <= 'Z') << PHP_TAKEN_NAMES[i];
}

std::string fileText(char const* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(OutputFileTest, WritesTheTreeAsTheWholeFile)
{
    std::string const dir = vltest::makeTempDir("cg-file");
    ASSERT_NE(dir, "");
    std::string path = dir + "/a.php";
    std::ofstream(path) << "older and longer content";
    ZATOutFile(path.c_str(), ZATNewLine(s("x"), s("y")));
    EXPECT_EQ(fileText(path.c_str()), "x\ny");
    ZATOutFile(path.c_str(), _ZATNULL);
    EXPECT_EQ(fileText(path.c_str()), "");
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

TEST(OutputFileTest, AFileThatCannotBeOpenedIsAnError)
{
    try {
        ZATOutFile("/nonexistent-dir/x.php", s("x"));
        FAIL() << "no error";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getTempCharPtr(), "output file '/nonexistent-dir/x.php' can't be opened.");
    }
}

// A device is no output file: it is refused before it is opened. (A write
// that fails in mid-file is tests/codegen/failed_write.test.tcl.)
TEST(OutputFileTest, ADeviceIsRefusedUnopened)
{
    try {
        ZATOutFile("/dev/full", ZATNewLine(s("x"), s("y")));
        FAIL() << "no error";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getTempCharPtr(), "output file '/dev/full' can't be opened.");
    }
}

}  // namespace
