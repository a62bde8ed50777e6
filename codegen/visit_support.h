// What every codeGen visit uses: its node's model element, attribute values
// as texts, the generator's properties, and writing a file of the site.
#ifndef WEBVL_CODEGEN_VISIT_SUPPORT_H
#define WEBVL_CODEGEN_VISIT_SUPPORT_H

#include "codegen/context.h"
#include "codegen/escape.h"
#include "codegen/templates.gen.h"
#include "model/elements.gen.h"
#include "runtime/memo_cast.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/node_binding.h"

#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cg {

using vt::bindElement;
using vt::bindHandle;
using vt::elementOf;

// Attribute values, converted as the attribute's type asks.
// Made of the attribute's object itself, with no value between (at 1 000
// pages plain 255.4M -> 254.4M instructions, with data 567.8M -> 564.8M).
inline VLString textOf(ObservedType* a) { return VLString(a->getValueObj()); }
inline VLObjectPointer refOf(ObservedType* a) { return VLObjectPointer(a->getValueObj()); }
inline int intOf(ObservedType* a) { return VLInt(a->getValueObj()); }
inline char const* text(VLString const& s) { return s.getTempCharPtr(); }
// The name of the element, asked of the scripts ("THIS.name.VALUE").
inline VLString nameOf(VLObjectPointer const& element) { return VLString(vlGet(element, VL_WORD("THIS.name.VALUE"))); }

// Calls f with every element of class ME in the model list, in order.
template <class ME, class F>
void eachElement(AggregateRelation* list, F f)
{
    for (VirtualLanguageObject* v = list->getFirst(); v && v->isLanguageObject(); v = v->getSuccessor())
        if (auto* e = memoDynamicCast<ME>(v))
            f(e);
}

// A form field's label as the key of its messages, and the value of the
// field name in the submission of the form being built (c.request), read
// by the key PHP files it under.
inline _SZAT0* fieldLabel(FormField const& f) { return ZATFieldName(ZATPhpDouble(f.label.getTempCharPtr())); }
inline _SZAT0* submitted(Context& c, char const* name)
{
    return ZATFieldValue(c.request, ZATPhpSingle(phpRequestKey(name)));
}

// A copy of the text that lives as long as the pattern nodes.
inline char* keep(VLString const& s) { return ZATStrdup(s.getTempCharPtr()); }
inline _SZAT0* asIs(VLString const& s) { return ZATAsIs(keep(s)); }

inline void visit(int k, NODEPTR n, Context& c) { vt::visit(k, n, &c); }

// A role list of the scripts (getRoleList) as the site writes it: the
// names between its blanks, empty ones dropped, each after one blank but
// the first (in the pattern store). A list of blanks only is empty.
char const* roleNames(VLString const& list);

// phpFunctionName of the text as a text node, made once per run for each
// text: the forms' checks, selects and list outputs name a few functions
// over and over (the name asked of the scripts every time; at 1 000 pages
// with data 628.0M -> 620.7M instructions, the node kept too 575.9M ->
// 573.7M).
_SZAT0* functionName(Context& c, char const* text);

// The two '...' literals of a role check (ZATWebPageProtector): the role
// list's names and the error page's file (errorLink, the scripts' answer,
// and ".php"), made anew only when the answers differ from those of the
// check made last; the pages of a zone all ask for the same (at 1 000
// pages 283.5M -> 276.8M instructions plain).
struct ProtectorTexts {
    _SZAT0* roles;
    _SZAT0* errorPage;
};
ProtectorTexts protectorTexts(Context& c, VLString const& errorLink, VLString const& roles);

// The generator's properties (ids 2 to 12) under an element's key: the node
// stored, else deflt (also for the null handle).
_SZAT0* property(Context& c, int id, VLObjectPointer const& element, _SZAT0* deflt);
// property of the element the reference names.
inline _SZAT0* property(Context& c, int id, ObservedRef* reference, _SZAT0* deflt)
{
    return property(c, id, refOf(reference), deflt);
}
void setProperty(Context& c, int id, VLObjectPointer const& element, _SZAT0* node);
// setProperty under the element's key, asked of c.key once for the
// properties an element sets together (at 1 000 pages plain 253.9M ->
// 253.3M instructions, with data 564.3M -> 563.6M).
void setProperty(int id, DefTableKey key, _SZAT0* node);

// A form's check library: the ConditionFunction of every distinct condition
// definition in definitions, each after a line break.
_SZAT0* GetConditionCode(VLObjectPointerPtrList definitions, Context& c);

// Takes name (a file of the site) as used by owner ("the page 'home'");
// false when it was used before. Names compare as a file system that folds
// case and composes letters sees them (codegen/name_folding.h). A name
// taken is checked as writeFile checks it.
bool useFileName(Context& c, VLString const& name, FileOwner const& owner);
// useFileName for a name the element cannot do without: throws "the page
// 'a' and the action 'a' would both write the file 'a.php'" (or "... would
// write the file 'connect.php', which the site itself writes") when it is
// taken and files are written, and what writeFile throws for the name.
// Runs before any file is written, so a refused model writes none.
void claimFileName(Context& c, VLString const& name, FileOwner const& owner);

// The site's log lines (ZATErrorLog of a PHP expression, its texts kept
// for the process and known to be ASCII): a PHP error's text, the
// database's error, connect.php's refused database, the failed query of
// its session's sql_mode (with the database's error) and a sql_mode that
// still reads texts otherwise, a form refused for its token or its id
// (the page's script and the reason, no value of the form).
_SZAT0* phpErrorLog();
_SZAT0* dbErrorLog();
_SZAT0* dbRefusedLog();
_SZAT0* modeReadLog();
_SZAT0* quotingModeLog();
_SZAT0* formRefusedLog();

// An image's name as a file system that drops trailing dots and blanks
// reads it ("start.php." as "start.php"); empty for the empty name and ".",
// which name the image folder itself, so that such an image is not copied.
std::string_view imageFileName(char const* name);

// Why a field or page parameter cannot be read back from a request under
// its name: PHP reads it as an array (phpRequestArray), so its value never
// arrives as one text; it holds a control character (a browser sends a
// TAB, LF or CR as a blank, PHP cuts a NUL); or phpRequestKey gives one of
// the names the site's forms send themselves, siteName (also for
// "form.token" or " form_token"). False for a name that can be. Its text
// is the rest of a refusal after the name's owner ("has a name that PHP
// reads as an array, not as one value", "... as 'form_token', a name the
// site's forms send themselves").
struct RequestNameFault {
    enum Kind { None, Array, Control, SiteName } kind = None;
    char const* siteName = nullptr;
    explicit operator bool() const { return kind != None; }
    std::string text() const;
};
RequestNameFault requestNameFault(char const* name);

// Refuses the name of every image and form field of the application's
// pages and global frames, in the order of the model (no stack frame per
// level of nesting), before any file is written or copied: a field's name
// as requestNameFault finds, "the field 'a[b]' has a name that PHP reads
// as an array, ..." and otherwise with its page ("the field 'Submit' of
// the page 'home' has a name ...", "... of the global frame 'g' ..."); a
// password field of a form sent to a page, "a form of the page 'home'
// sends its password field 'pw' to a page; a password is sent to an
// action", and one that fills a parameter of the form's action which the
// action maps on to its success page, "... sends its password field 'pw'
// to the action 'login', which maps it to the page 'done'; a password is
// not sent on to a page". An image is copied
// from the image folder into the output directory under its name (also
// when no directory was chosen): a name that leaves either folder throws
// what writeFile throws for it; one with ':' (a stream or a drive) "the
// image 'x:y' has ':' in its name, ..."; one with a control character
// (Apache 2.4.0-2.4.29 runs "x.php" and a line feed as PHP) "the image
// '...' has a control character in its name, ..."; one of a file a web
// server runs or obeys (".php" also with a digit, ".pht", ".phtml",
// ".phar", ".phps", ".htaccess", ".user.ini" at its end, or "web.config",
// compared as useFileName compares after imageFileName) "the image 'x.php'
// would write the file 'x.php', which a web server reads"; when files are
// written, one of a file the site writes (a name taken or written by
// writeFile, compared alike) what claimFileName throws for it, and one too
// long for the directory what writeFile throws.
void checkContentNames(Context& c, MEWebApplication* app);

// Starts a run from the same state as every other: indentation 0, none of
// the properties that earlier runs stored (each run's end cleared them),
// the patterns printed outside a run freed.
void beginRun();
// Ends the run it lives in, however it ends: its patterns, the properties
// that hold them, its lists and the templates' texts made for an
// indentation go, so that nothing of its printing stays after it (the
// pattern store keeps its first chunk, ZATFree).
struct RunEnd {
    RunEnd() = default;
    RunEnd(RunEnd const&) = delete;
    RunEnd& operator=(RunEnd const&) = delete;
    ~RunEnd();
};

// Writes code as the file name in the output directory; nothing when the
// directory is the empty text. Throws "file name '<name>' leaves the output
// directory" for a name that is absolute, holds "/", "\" or NUL, is ".."
// or begins with "~", what ZATCheckOutFileName throws for a name too long,
// the errors of ZATOutFile otherwise. While c.holdingFiles, the file is
// only checked and kept for writeHeldFiles. The name is the site's own from
// then on: no image takes it.
void writeFile(Context& c, VLString const& name, _SZAT0* code);
// writeFile for a name that claimFileName or useFileName took in this run,
// which checked it then: a page's, an action's or a global frame's file.
void writeTakenFile(Context& c, VLString const& name, _SZAT0* code);
// Writes the files kept while holding, in order, and ends holding.
void writeHeldFiles(Context& c);

// A column type's visit: its SQL type as the element's code, and how PHP
// makes a value of the type a number (intval, floatval; null for the
// others), for the parameters of query functions (instances from
// viewcore/visits/column_types.tbl).
template <class Node>
void sqlColumnType(NODEPTR node, void* ctx, char const* sql, char const* convert)
{
    bindHandle(static_cast<Node*>(node));
    ctxOf(ctx).out.code = ZATAsIs(sql);
    ctxOf(ctx).out.convert = convert;
}

}  // namespace cg

#endif
