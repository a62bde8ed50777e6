// The run's keys and the generator's properties (cleared at each run's
// start), and the one place where a file of the generated site is written.
#include "codegen/visit_support.h"

#include "codegen/indent.h"
#include "codegen/name_folding.h"
#include "codegen/object_pointer_list.h"
#include "codegen/zat_output.h"
#include "viewcore/callbacks/callbacks.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Every (key, id) the generator ever stored, each once (when its property
// was made: the table never removes one), so that a run can clear them.
std::vector<std::pair<DefTableKey, int>>& stored()
{
    static auto* s = new std::vector<std::pair<DefTableKey, int>>;
    return *s;
}

bool leavesDirectory(VLString const& name)
{
    char const* s = name.getTempCharPtr();
    if (s[0] == '~' || std::strcmp(s, "..") == 0)
        return true;
    // "/", "\" and Tcl's form of NUL, found by the C library's search for
    // any of a set of bytes.
    while ((s = std::strpbrk(s, "/\\\xC0"))) {
        if (*s != '\xC0' || s[1] == '\x80')
            return true;
        ++s;
    }
    return false;
}

}  // namespace

namespace cg {

DefTableKey Context::key(VLObjectPointer const& element)
{
    Tclinter_Object const* e = element.getValue();
    if (!e)
        return nullptr;
    auto [it, fresh] = keys.try_emplace(e, nullptr);
    if (fresh)
        it->second = vlKey(element);
    return it->second;
}

_SZAT0* property(Context& c, int id, VLObjectPointer const& element, _SZAT0* deflt)
{
    DefTableKey k = c.key(element);
    _SZAT0* node = GetZATNode(id, k, nullptr);
    return node ? node : deflt;
}

void setProperty(Context& c, int id, VLObjectPointer const& element, _SZAT0* node)
{
    setProperty(id, c.key(element), node);
}

void setProperty(int id, DefTableKey k, _SZAT0* node)
{
    assert(node && "a property holds a pattern node");
    if (!k)
        return;
    if (ResetZATNode(id, k, node))
        stored().emplace_back(k, id);
}

namespace {

std::string folded(VLString const& name) { return foldedFileName(name.getTempCharPtr()); }

// Refuses a name the run cannot write, before any file is: one that
// leaves the directory, or one too long for it.
void checkFileName(Context& c, VLString const& name)
{
    VLString const& dir = c.outputDirectory();
    if (isEmptyString(dir.getTempCharPtr()))
        return;
    if (leavesDirectory(name))
        throw VLString((std::string("file name '") + name.getTempCharPtr() + "' leaves the output directory").c_str());
    if (!ZATFileNameFits(dir.getTempCharPtr(), name.getTempCharPtr()))  // the path joined only then
        ZATCheckOutFileName(joinPath(dir, name).getTempCharPtr());
}

}  // namespace

char const* roleNames(VLString const& list)
{
    std::string names;
    char const* s = list.getTempCharPtr();
    while (*s) {
        while (*s == ' ')
            ++s;
        char const* end = s;
        while (*end && *end != ' ')
            ++end;
        if (end != s)
            names.append(names.empty() ? "" : " ").append(s, end);
        s = end;
    }
    return ZATStrdup(names.c_str());
}

_SZAT0* functionName(Context& c, char const* text)
{
    auto it = c.functionNames.find(text);
    if (it == c.functionNames.end())
        it = c.functionNames.emplace(ZATStrdup(text), ZATAsIs(phpFunctionName(text))).first;
    return it->second;
}

_SZAT0* submissionText(bool post)
{
    // Kept for the process, outside the pattern store.
    static _SZATText postText{{&_ZATPrText}, "$_POST", 6, true};
    static _SZATText requestText{{&_ZATPrText}, "$_REQUEST", 9, true};
    return post ? &postText : &requestText;
}

ProtectorTexts protectorTexts(Context& c, VLString const& errorLink, VLString const& roles)
{
    auto& last = c.protector;
    char const* const link = errorLink.getTempCharPtr();
    char const* const list = roles.getTempCharPtr();
    if (!last.rolesText || last.errorLink != link || last.roles != list) {
        last.errorLink = link;
        last.roles = list;
        last.rolesText = ZATPhpSingle(roleNames(roles));
        last.errorPageText = ZATPhpSingle(urlPath(VLString(errorLink, VL_WORD(".php")).getTempCharPtr()));
    }
    return {last.rolesText, last.errorPageText};
}

std::string FileOwner::text() const
{
    return kind ? std::string("the ") + kind + " '" + name.getTempCharPtr() + "'" : std::string();
}

bool useFileName(Context& c, VLString const& name, FileOwner const& owner)
{
    if (!c.files.emplace(folded(name), owner).second)
        return false;
    checkFileName(c, name);
    return true;
}

void claimFileName(Context& c, VLString const& name, FileOwner const& owner)
{
    checkFileName(c, name);
    auto [it, fresh] = c.files.emplace(folded(name), owner);
    if (fresh || isEmptyString(c.outputDirectory().getTempCharPtr()))  // no file is written at all
        return;
    std::string file = std::string("'") + name.getTempCharPtr() + "'";
    if (!it->second.kind)
        throw VLString((owner.text() + " would write the file " + file + ", which the site itself writes").c_str());
    throw VLString((it->second.text() + " and " + owner.text() + " would both write the file " + file).c_str());
}

void beginRun()
{
    curind = 0;
    for (auto const& [k, id] : stored())
        ResetZATNode(id, k, nullptr);
    // Nothing reaches the previous run's patterns and lists any more.
    ZATFree();
    FinlVLObjectPointerPtrList();
}

void writeFile(Context& c, VLString const& name, _SZAT0* code)
{
    checkFileName(c, name);
    writeTakenFile(c, name, code);
}

void writeTakenFile(Context& c, VLString const& name, _SZAT0* code)
{
    VLString const& dir = c.outputDirectory();
    if (isEmptyString(dir.getTempCharPtr()))
        return;
    VLString path = joinPath(dir, name);
    if (c.holdingFiles) {
        c.heldFiles.emplace_back(path, code);
        return;
    }
    curind = 0;  // every file starts at the left margin, whatever was printed before
    ZATOutFile(path.getTempCharPtr(), code);
}

void writeHeldFiles(Context& c)
{
    c.holdingFiles = false;
    for (auto const& [path, code] : c.heldFiles) {
        curind = 0;
        ZATOutFile(path.getTempCharPtr(), code);
    }
    c.heldFiles.clear();
}

}  // namespace cg
