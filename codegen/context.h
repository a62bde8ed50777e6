// The working values of one code-generator run: the nodes that offer values
// to the nodes below them, the results handed up, and the run's element keys.
#ifndef WEBVL_CODEGEN_CONTEXT_H
#define WEBVL_CODEGEN_CONTEXT_H

#include "codegen/codeGen_nodes.gen.h"
#include "codegen/escape.h"
#include "codegen/object_pointer_list.h"
#include "codegen/zat.h"
#include "runtime/deftable.h"
#include "viewcore/tree/scoped.h"

#include <memory_resource>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace cg {

// What an element's visit hands to the list cell or owner that ran it; the
// cell gives every element fresh results. Plain values only, so that
// resetting and copying them is a few stores.
struct ElementResult {
    _SZAT0* code = _ZATNULL;
    _SZAT0* code2 = _ZATNULL;   // a frame's content, a table's script, an expression's argument text
    bool code2IsValue = false;  // the argument text is a PHP value (a constant), not a variable's name
    char const* convert = nullptr;  // a column type's PHP conversion: intval, floatval, none for text
    _SZAT0* check = _ZATNULL;   // a form element's check call; a data-source option's query for the check
    VLObjectPointerPtrList defs = nullptr;  // a form element's condition definitions
    char const* fileName = "";  // the style sheet's and the meta information's file (in the pattern store)
    _SZAT0* redirect = _ZATNULL;  // a success page's parameter in its redirect: 'name' => value
    _SZAT0* received = _ZATNULL;  // ... and its (a handler: their) assignment from the request in the page
};

static_assert(std::is_trivially_copyable<ElementResult>::value, "element results are plain values");

// The results of the list visited last, valid until the next list visit.
struct ListResult {
    _SZAT0* code = _ZATNULL;
    _SZAT0* check = _ZATNULL;
    VLObjectPointerPtrList defs = nullptr;
    int count = 0;
};

// What a form element offers its condition: its label and name as the
// model holds them; the condition escapes each for its PHP literal.
struct FormField {
    VLString label;
    VLString name;
};

// Who writes a file of the site, named in a refusal: kind "page" and the
// page's name stand for "the page 'home'"; the site's own files have no
// kind. The text is made only for a refusal.
struct FileOwner {
    char const* kind = nullptr;
    VLString name;
    std::string text() const;
};

// The text of the superglobal a form's submission is read from: $_POST
// or $_REQUEST, one node each for the process.
_SZAT0* submissionText(bool post);

struct Context {
    // The run's tables of file names, element keys and the definitions a
    // form has met take their entries from here, freed with the context in
    // one piece: a site takes one entry of each for every page (at 1 000
    // pages, against the default resource, plain 255.7M -> 251.6M
    // instructions, with data 564.2M -> 558.1M).
    std::pmr::monotonic_buffer_resource arena;
    // The nearest enclosing nodes of their kind (null outside them).
    _TPpcodeGen_Root* root = nullptr;
    _TPpcodeGen_WebApplication* app = nullptr;
    _TPpcodeGen_WebPage* page = nullptr;
    _TPpcodeGen_FormularRadioGroupElement* radioGroup = nullptr;
    FormField* field = nullptr;
    // The superglobal a form's submission is read from: $_POST for a form
    // sent to an action, which runs operations; $_REQUEST otherwise.
    _SZAT0* request = submissionText(false);
    // The PHP variables that each page's mapping (its ParameterMapping)
    // assigns, so that the page reads its other parameters itself; while a
    // form's or a success page's parameters are visited, their variables go
    // to actualVariables.
    std::unordered_map<Tclinter_Object const*, std::vector<std::string>> mappedVariables;
    std::vector<std::string>* actualVariables = nullptr;
    // The parameter names of the function whose parameter list is walked.
    std::unordered_set<std::string>* parameters = nullptr;
    // The parameters of the query function whose parameter list is walked.
    std::vector<SqlParameter>* sqlParameters = nullptr;
    // The forms of the page whose content is built, and of all global frames.
    int pageForms = 0;
    int frameForms = 0;
    // The site's file names so far, folded (codegen/name_folding.h), each
    // with what writes it, so that no two elements write one file.
    std::pmr::unordered_map<std::string, FileOwner> files{&arena};
    // While the first pass checks every name, the files it makes wait
    // here (their paths and code), so that a refused model writes none.
    bool holdingFiles = false;
    std::vector<std::pair<VLString, _SZAT0*>> heldFiles;

    ElementResult out;
    ListResult list;
    // The results of the elements of the lists being folded, innermost last.
    std::vector<ElementResult> folding;
    // A form's distinct condition definitions (GetConditionCode), kept for
    // the run so that forms after the first take no memory for them.
    std::vector<VLObjectPointer const*> definitions;
    std::pmr::unordered_set<Tclinter_Object const*> definedObjects{&arena};
    int navigationEntries = 0;  // the navigation bar's entry counter
    // The session's start in every page and action file, with the
    // application's part of the site's key (made once per run).
    _SZAT0* sessionStart = _ZATNULL;
    // The PHP function names made of the elements' names in this run
    // (functionName): the keys' texts in the pattern store (at 1 000 pages
    // with data, against a name made for every use, 566.4M -> 558.1M
    // instructions).
    std::unordered_map<std::string_view, _SZAT0*> functionNames;
    // The role check's literals made last (protectorTexts), with the
    // scripts' answers they were made of.
    struct {
        std::string errorLink, roles;
        _SZAT0* rolesText = nullptr;
        _SZAT0* errorPageText = nullptr;
    } protector;

    // The definition-table key of an element, asked of the scripts once per
    // run; null for the null handle, which has no properties.
    DefTableKey key(VLObjectPointer const& element);
    VLString const& outputDirectory() const { return root->_AToutputDirectory; }

private:
    std::pmr::unordered_map<Tclinter_Object const*, DefTableKey> keys{&arena};
};

inline Context& ctxOf(void* c) { return *static_cast<Context*>(c); }

// Makes a node (or a value held by pointer) the nearest of its kind while
// it lives, then restores the previous one: the views' scoped guard on a
// pointer slot.
template <class T>
using Offer = vt::Scoped<T*>;

}  // namespace cg

#endif
