// The run's keys and the generator's properties (cleared at each run's
// start and end), and the one place where a file of the generated site is
// written.
#include "codegen/visit_support.h"

#include "codegen/indent.h"
#include "codegen/name_folding.h"
#include "codegen/object_pointer_list.h"
#include "codegen/quoted_text.h"
#include "codegen/standard_utf8.h"
#include "codegen/zat_output.h"
#include "viewcore/callbacks/callbacks.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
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
        if (*s != '\xC0' || isTclNul(s))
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

void refuseLeaving(VLString const& name)
{
    if (leavesDirectory(name))
        throw VLString(("file name " + quotedText(name.getTempCharPtr()) + " leaves the output directory").c_str());
}

// Refuses a name the run cannot write, before any file is: one that
// leaves the directory, or one too long for it.
void checkFileName(Context& c, VLString const& name)
{
    VLString const& dir = c.outputDirectory();
    if (isEmptyString(dir.getTempCharPtr()))
        return;
    refuseLeaving(name);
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

namespace {

// A text node of an ASCII literal, kept for the process, outside the
// pattern store.
template <std::size_t N>
_SZATText asciiText(char const (&text)[N])
{
    return {{&_ZATPrText}, text, N - 1, true};
}

}  // namespace

_SZAT0* submissionText(bool post)
{
    static _SZATText postText = asciiText("$_POST");
    static _SZATText requestText = asciiText("$_REQUEST");
    return post ? &postText : &requestText;
}

_SZAT0* phpErrorLog()
{
    static _SZATText text = asciiText("$errstr . ' in ' . $errfile . ':' . $errline");
    return ZATErrorLog(&text);
}

_SZAT0* dbErrorLog()
{
    static _SZATText text = asciiText("mysql_error($link)");
    return ZATErrorLog(&text);
}

_SZAT0* dbRefusedLog()
{
    static _SZATText text = asciiText("\"Kein Zugriff auf '$host'/'$databaseName' mit: '$user'\"");
    return ZATErrorLog(&text);
}

_SZAT0* modeReadLog()
{
    static _SZATText text = asciiText("'Abfrage des sql_mode der Sitzung fehlgeschlagen: ' . mysql_error($link)");
    return ZATErrorLog(&text);
}

_SZAT0* quotingModeLog()
{
    static _SZATText text = asciiText("'sql_mode der Sitzung liest Texte anders, als sie geschrieben sind: ' . $modes[0]");
    return ZATErrorLog(&text);
}

_SZAT0* formRefusedLog()
{
    static _SZATText text = asciiText(
        "'Formular der Seite ' . $form_script . ' abgewiesen: ' . $form_refusal[1]");
    return ZATErrorLog(&text);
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
    return kind ? std::string("the ") + kind + " " + quotedText(name.getTempCharPtr()) : std::string();
}

bool useFileName(Context& c, VLString const& name, FileOwner const& owner)
{
    if (!c.files.emplace(folded(name), owner).second)
        return false;
    checkFileName(c, name);
    return true;
}

namespace {

// Refuses owner's file name, which holder (the site itself when it has no
// kind) takes already.
[[noreturn]] void refuseTaken(FileOwner const& holder, std::string const& owner, VLString const& name)
{
    std::string const file = quotedText(name.getTempCharPtr());
    if (!holder.kind)
        throw VLString((owner + " would write the file " + file + ", which the site itself writes").c_str());
    throw VLString((holder.text() + " and " + owner + " would both write the file " + file).c_str());
}

}  // namespace

void claimFileName(Context& c, VLString const& name, FileOwner const& owner)
{
    checkFileName(c, name);
    auto [it, fresh] = c.files.emplace(folded(name), owner);
    if (fresh || isEmptyString(c.outputDirectory().getTempCharPtr()))  // no file is written at all
        return;
    refuseTaken(it->second, owner.text(), name);
}

namespace {

bool endsWith(std::string const& s, std::string_view end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Whether a folded name ends as a file that common web server set-ups run
// as PHP (".php", also with one digit, ".pht", ".phtml", ".phar", ".phps")
// or that the server or PHP obeys (".htaccess", ".user.ini"), or is the
// file a server obeys in its folder under that name alone ("web.config").
bool runOrObeyed(std::string const& key)
{
    for (std::string_view end : {".php", ".pht", ".phtml", ".phar", ".phps", ".htaccess", ".user.ini"})
        if (endsWith(key, end))
            return true;
    if (key == "web.config")
        return true;
    return key.size() > 4 && key.back() >= '0' && key.back() <= '9' && endsWith(key.substr(0, key.size() - 1), ".php");
}

// What a byte of a name in Tcl's internal form is to a request: a control
// character, one PHP folds to "_" (" ", ".", "["), or C0, the first of
// Tcl's two bytes of NUL; one table look-up a byte.
enum : unsigned char { ControlByte = 1, FoldedByte = 2, NulLead = 4 };
struct ByteKinds {
    unsigned char kind[256] = {};
    constexpr ByteKinds()
    {
        for (int b = 0; b < 0x20; ++b)
            kind[b] = ControlByte;
        kind[0x7F] = ControlByte;
        kind[0x20] = kind[0x2E] = kind[0x5B] = FoldedByte;  // " ", ".", "["
        kind[0xC0] = NulLead;
    }
};
constexpr ByteKinds BYTE_KINDS;

// ControlByte and FoldedByte for the text's bytes (NUL as ControlByte).
unsigned scanName(char const* text)
{
    unsigned seen = 0;
    for (auto const* p = reinterpret_cast<unsigned char const*>(text); *p; ++p)
        if (unsigned const k = BYTE_KINDS.kind[*p])
            seen |= k != NulLead ? k : p[1] == 0x80 ? ControlByte : 0;
    return seen;
}

// True for a text that holds a control character, U+0000 to U+001F or U+007F.
bool hasControlCharacter(char const* text) { return scanName(text) & ControlByte; }

// Refuses an image's name (see checkContentNames).
void checkImageName(Context& c, VLString const& name)
{
    refuseLeaving(name);
    auto owner = [&name] { return "the image " + quotedText(name.getTempCharPtr()); };
    if (std::strchr(name.getTempCharPtr(), ':'))
        throw VLString((owner() + " has ':' in its name, which a file system may read as a stream or a drive").c_str());
    if (hasControlCharacter(name.getTempCharPtr()))
        throw VLString(
            (owner() + " has a control character in its name, which a web server may match otherwise").c_str());
    std::string const key = foldedFileName(std::string(imageFileName(name.getTempCharPtr())).c_str());
    if (!isEmptyString(c.outputDirectory().getTempCharPtr())) {
        auto it = c.files.find(key);
        if (it != c.files.end())
            refuseTaken(it->second, owner(), name);
        checkFileName(c, name);
    }
    if (runOrObeyed(key))
        throw VLString(
            (owner() + " would write the file " + quotedText(name.getTempCharPtr()) + ", which a web server reads").c_str());
}

}  // namespace

std::string_view imageFileName(char const* name)
{
    std::string_view n(name);
    while (!n.empty() && (n.back() == '.' || n.back() == ' '))
        n.remove_suffix(1);
    return n;
}

RequestNameFault requestNameFault(char const* name)
{
    unsigned const seen = scanName(name);
    // A name without blank, "." or "[" is its own key, and no array.
    if (seen & FoldedByte && phpRequestArray(name))
        return {RequestNameFault::Array};
    if (seen & ControlByte)
        return {RequestNameFault::Control};
    char const* const key = seen & FoldedByte ? phpRequestKey(name) : name;
    if (*key == 'f' || *key == 'S')
        for (char const* own : {"form_name", "form_token", "form_id", "Submit"})
            if (std::strcmp(key, own) == 0)
                return {RequestNameFault::SiteName, own};
    return {};
}

std::string RequestNameFault::text() const
{
    switch (kind) {
    case Array:
        return "has a name that PHP reads as an array, not as one value";
    case Control:
        return "has a control character in its name, which a request does not carry as it stands";
    default:
        return std::string("has a name that PHP reads as '") + siteName + "', a name the site's forms send themselves";
    }
}

namespace {

// "the page 'home'" or "the global frame 'g'": what shows the form.
std::string placeText(LanguageObject* place)
{
    if (auto* page = memoDynamicCast<MEWebPage>(place))
        return FileOwner{"page", textOf(page->getAttr_name())}.text();
    auto* frame = memoDynamicCast<MEGlobalFrame>(place);
    assert(frame && "a form stands in a page or a global frame");
    return FileOwner{"global frame", textOf(frame->getAttr_name())}.text();
}

// The name of the field or parameter a variable expression names (by its
// own attribute: no script is asked), or none.
std::optional<std::string> variableTarget(MEWebNodeActualParam* param)
{
    std::optional<std::string> name;
    eachElement<MEWebNodeVariableExpression>(param->getAttr_expressions(), [&name](MEWebNodeVariableExpression* v) {
        Tclinter_Object* target = refOf(v->getAttr_content()).getValue();
        if (auto* field = memoDynamicCast<MEFormularElement>(target))
            name = textOf(field->getAttr_name()).getTempCharPtr();
        else if (auto* formal = memoDynamicCast<MEWebNodeFormalParam>(target))
            name = textOf(formal->getAttr_name()).getTempCharPtr();
    });
    return name;
}

// Calls f(element, place) for each element of the application's content
// (pages, global frames and all they hold, down to paragraphs' fragments
// and the members of forms' lists left out), place the page or global
// frame it stands in. The types entered are those whose lists can hold an
// image fragment, a form or a frame reference, as the model nests them
// (model/model.tbl); each member's type is told by its descriptor, one cast
// for the lists it holds.
template <class F>
void eachContent(MEWebApplication* app, F&& f)
{
    // The next member of each list being walked, the innermost last.
    std::vector<LanguageObject*> next;
    auto enter = [&next](AggregateRelation* list) {
        if (LanguageObject* first = list->firstMember())
            next.push_back(first);
    };
    enter(app->getAttr_frames());
    enter(app->getAttr_webZone());
    // The page or global frame met last: the walk ends the content of one
    // (its lists above all others on the stack) before it meets the next.
    LanguageObject* place = nullptr;
    while (!next.empty()) {
        LanguageObject* e = next.back();
        if (!(next.back() = e->nextInList()))
            next.pop_back();
        LanguageElementTypeDescriptor* const type = e->getTypeId();
        if (type == MEWebPage::TYPE_ID || type == MEGlobalFrame::TYPE_ID)
            place = e;
        f(e, type, place);
        if (type == MEParagraph::TYPE_ID)
            enter(memoDynamicCast<MEParagraph>(e)->getAttr_fragments());
        else if (type == MEWebPage::TYPE_ID)
            enter(memoDynamicCast<MEWebPage>(e)->getAttr_frame());
        else if (type == MEFrame::TYPE_ID)
            enter(memoDynamicCast<MEFrame>(e)->getAttr_components());
        else if (type == METable::TYPE_ID)
            enter(memoDynamicCast<METable>(e)->getAttr_rows());
        else if (type == METableRow::TYPE_ID)
            enter(memoDynamicCast<METableRow>(e)->getAttr_cells());
        else if (type == METableCell::TYPE_ID)
            enter(memoDynamicCast<METableCell>(e)->getAttr_content());
        else if (type == MESubWebZone::TYPE_ID)
            enter(memoDynamicCast<MESubWebZone>(e)->getAttr_webTargets());
        else if (type == MERootWebZone::TYPE_ID)
            enter(memoDynamicCast<MERootWebZone>(e)->getAttr_webTargets());
        else if (type == MEGlobalFrame::TYPE_ID)
            enter(memoDynamicCast<MEGlobalFrame>(e)->getAttr_components());
    }
}

// What the password check asks of the whole content, gathered by one walk
// the first time it is asked: the places that show each global frame (by
// a frame reference), and the request keys from which the forms sent to a
// page fill each of its parameters' variables.
class ContentIndex {
public:
    explicit ContentIndex(MEWebApplication* app) : app_(app) {}

    // The pages that show what stands in place: the page itself, or each
    // page that shows the global frame, directly or through other frames.
    std::vector<MEWebPage*> pagesShowing(LanguageObject* place)
    {
        gather();
        std::vector<MEWebPage*> pages;
        std::vector<LanguageObject*> seen{place};
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (auto* page = memoDynamicCast<MEWebPage>(seen[i])) {
                pages.push_back(page);
                continue;
            }
            for (auto const& [frame, shower] : shownBy_)
                if (frame == seen[i] && std::find(seen.begin(), seen.end(), shower) == seen.end())
                    seen.push_back(shower);
        }
        return pages;
    }
    // The keys besides its own name's from which a form fills the
    // variable of the page's parameter.
    std::vector<std::string> formKeys(MEWebPage* page, std::string const& variable)
    {
        gather();
        std::vector<std::string> keys;
        for (auto const& m : formFilled_)
            if (m.page == page && m.variable == variable)
                keys.push_back(m.key);
        return keys;
    }

private:
    struct Filled {
        MEWebPage* page;
        std::string variable, key;
    };
    void gather()
    {
        if (std::exchange(gathered_, true))
            return;
        eachContent(app_, [this](LanguageObject* e, LanguageElementTypeDescriptor* type, LanguageObject* place) {
            if (type == MEFrameRef::TYPE_ID) {
                if (auto* frame = refOf(memoDynamicCast<MEFrameRef>(e)->getAttr_frame()).getValue())
                    shownBy_.emplace_back(frame, place);
            } else if (type == MEFormular::TYPE_ID) {
                auto* form = memoDynamicCast<MEFormular>(e);
                auto* page = memoDynamicCast<MEWebPage>(refOf(form->getAttr_action()).getValue());
                if (!page)
                    return;
                eachElement<MEWebNodeActualParam>(form->getAttr_actualParams(), [&](MEWebNodeActualParam* param) {
                    auto* formal = memoDynamicCast<MEWebNodeFormalParam>(refOf(param->getAttr_formalParam()).getValue());
                    if (std::optional<std::string> const source = variableTarget(param); formal && source)
                        formFilled_.push_back({page, phpVariableName(textOf(formal->getAttr_name()).getTempCharPtr()),
                                               phpRequestKey(source->c_str())});
                });
            }
        });
    }

    MEWebApplication* app_;
    bool gathered_ = false;
    std::vector<std::pair<Tclinter_Object*, LanguageObject*>> shownBy_;  // a global frame, a place showing it
    std::vector<Filled> formFilled_;
};

// Refuses a password field of a form sent to an action whose success page
// receives a variable that holds the password: its redirect would carry
// the password in the page's address. Each variable the site fills from
// the field's request key holds it: the action's parameter that the form
// fills from the field, the field's own variable, and each parameter of a
// page showing the form (the page, or each page that shows its global
// frame) read from that key, by its name or by another form's mapping.
// The redirect takes the variable named by its expression; variables are
// compared as PHP names them.
void checkPasswordRedirect(MEFormular* form, LanguageObject* place, ContentIndex& index)
{
    auto* action = memoDynamicCast<MEWebAction>(refOf(form->getAttr_action()).getValue());
    if (!action)
        return;
    std::vector<std::pair<std::string, std::string>> passwords;  // the field's request key, its name
    eachElement<MEFormularPasswordElement>(form->getAttr_elements(), [&passwords](MEFormularPasswordElement* field) {
        VLString const name = textOf(field->getAttr_name());
        passwords.emplace_back(phpRequestKey(name.getTempCharPtr()), name.getTempCharPtr());
    });
    if (passwords.empty())
        return;
    // The redirects' variables, each with the page it goes to; most forms
    // are sent to actions that map none, which need nothing more.
    std::vector<std::pair<std::string, MEWebPage*>> redirected;
    eachElement<MEActionHandler>(action->getAttr_successpage(), [&](MEActionHandler* handler) {
        auto* page = memoDynamicCast<MEWebPage>(refOf(handler->getAttr_targetpage()).getValue());
        eachElement<MEWebNodeActualParam>(handler->getAttr_params(), [&](MEWebNodeActualParam* param) {
            if (std::optional<std::string> const source = variableTarget(param))
                redirected.emplace_back(phpVariableName(source->c_str()), page);
        });
    });
    if (redirected.empty())
        return;
    std::vector<std::pair<std::string, std::string>> holding;  // a variable holding a password, the field's name
    for (auto const& [key, field] : passwords)
        holding.emplace_back(phpVariableName(field.c_str()), field);
    eachElement<MEWebNodeActualParam>(form->getAttr_actualParams(), [&](MEWebNodeActualParam* param) {
        auto* formal = memoDynamicCast<MEWebNodeFormalParam>(refOf(param->getAttr_formalParam()).getValue());
        std::optional<std::string> const source = variableTarget(param);
        if (!formal || !source)
            return;
        std::string const key = phpRequestKey(source->c_str());
        for (auto const& [fieldKey, field] : passwords)
            if (fieldKey == key)
                holding.emplace_back(phpVariableName(textOf(formal->getAttr_name()).getTempCharPtr()), field);
    });
    for (MEWebPage* page : index.pagesShowing(place)) {
        eachElement<MEWebNodeFormalParam>(page->getAttr_formalParameter(), [&](MEWebNodeFormalParam* p) {
            VLString const name = textOf(p->getAttr_name());
            std::string const variable = phpVariableName(name.getTempCharPtr());
            std::vector<std::string> keys = index.formKeys(page, variable);
            keys.push_back(phpRequestKey(name.getTempCharPtr()));
            for (auto const& [fieldKey, field] : passwords)
                if (!fieldKey.empty() && std::find(keys.begin(), keys.end(), fieldKey) != keys.end())
                    holding.emplace_back(variable, field);
        });
    }
    for (auto const& [variable, page] : redirected)
        for (auto const& [held, field] : holding)
            if (held == variable)
                throw VLString(("a form of " + placeText(place) + " sends its password field " + quotedText(field.c_str()) + " to " +
                                FileOwner{"action", textOf(action->getAttr_name())}.text() + ", which maps it to " +
                                (page ? FileOwner{"page", textOf(page->getAttr_name())}.text() : "its success page") +
                                "; a password is not sent on to a page")
                                   .c_str());
}

// Refuses the name of each field of the form that requestNameFault finds,
// and a password field of a form sent to a page (which sends it by GET, in
// the next page's address) or on to its action's success page; place
// shows the form.
void checkFieldNames(MEFormular* form, LanguageObject* place, ContentIndex& index)
{
    eachElement<MEFormularElement>(form->getAttr_elements(), [form, place](MEFormularElement* field) {
        VLString const name = textOf(field->getAttr_name());
        if (RequestNameFault const fault = requestNameFault(name.getTempCharPtr())) {
            // An array's refusal names the field alone, as it always has.
            std::string owner = "the field " + quotedText(name.getTempCharPtr());
            if (fault.kind != RequestNameFault::Array)
                owner += " of " + placeText(place);
            throw VLString((owner + " " + fault.text()).c_str());
        }
        if (field->getTypeId() == MEFormularPasswordElement::TYPE_ID &&
            memoDynamicCast<MEWebPage>(refOf(form->getAttr_action()).getValue()))
            throw VLString(("a form of " + placeText(place) + " sends its password field " +
                            quotedText(name.getTempCharPtr()) + " to a page; a password is sent to an action")
                               .c_str());
    });
    checkPasswordRedirect(form, place, index);
}

}  // namespace

void checkContentNames(Context& c, MEWebApplication* app)
{
    ContentIndex index(app);
    eachContent(app, [&](LanguageObject* e, LanguageElementTypeDescriptor* type, LanguageObject* place) {
        if (type == MEImageFragment::TYPE_ID)
            checkImageName(c, textOf(memoDynamicCast<MEImageFragment>(e)->getAttr_imageName()));
        else if (type == MEFormular::TYPE_ID)
            checkFieldNames(memoDynamicCast<MEFormular>(e), place, index);
    });
}

namespace {

// The pattern store and the lists freed, with the templates' texts made for
// an indentation; the heap trimmed after a large file.
void freePatterns()
{
    ZATFree();
    FinlVLObjectPointerPtrList();
    ZATForgetIndentedTexts();
    ZATTrimAfterLargeTexts();
}

}  // namespace

void beginRun()
{
    curind = 0;
    freePatterns();  // what a printing outside a run left; a run's own go at its end
}

RunEnd::~RunEnd()
{
    // Nothing reaches the run's patterns and lists any more.
    for (auto const& [k, id] : stored())
        ResetZATNode(id, k, nullptr);
    freePatterns();
}

void writeFile(Context& c, VLString const& name, _SZAT0* code)
{
    checkFileName(c, name);
    c.files.emplace(folded(name), FileOwner{});  // the site's own file, which no image may take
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
