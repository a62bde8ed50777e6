// Helpers of the model tests: the registry ready, handles turned back into
// nodes, role lists and a Tcl trace variable for change handlers.
#ifndef WEBVL_TESTS_MODEL_MODEL_TEST_UTIL_H
#define WEBVL_TESTS_MODEL_MODEL_TEST_UTIL_H

#include "model/model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modeltest {

// The node named by element i of a handle list.
inline StructureObject* nodeAt(VLList const& handles, int i)
{
    VLObjectPointer p(handles.getIndex(i));
    return dynamic_cast<StructureObject*>(p.getValue());
}

inline std::vector<StructureObject*> nodes(VLList const& handles)
{
    std::vector<StructureObject*> result;
    for (int i = 0; i < handles.getLength(); ++i)
        result.push_back(nodeAt(handles, i));
    return result;
}

// The roles of an element's attribute objects, in getSubElements order.
inline std::vector<std::string> roles(StructureObject const* elem)
{
    std::vector<std::string> result;
    for (StructureObject* n : nodes(elem->getSubElements())) {
        RelationObject* r = dynamic_cast<RelationObject*>(n);
        result.push_back(r ? r->getRole() : "?");
    }
    return result;
}

// The type names of a descriptor handle list.
inline std::vector<std::string> typeNames(VLList const& handles)
{
    std::vector<std::string> result;
    for (int i = 0; i < handles.getLength(); ++i) {
        VLObjectPointer p(handles.getIndex(i));
        auto* d = dynamic_cast<LanguageElementTypeDescriptor*>(p.getValue());
        result.push_back(d ? d->getNameOfType() : "?");
    }
    return result;
}

inline std::string text(VLValue const& v) { return v.getStringRep(); }

// Runs f and returns the text of the VLString it throws ("" for none).
template <class F>
std::string thrown(F f)
{
    try {
        f();
    } catch (VLString const& e) {
        return e.getStringRep();
    }
    return "";
}

inline std::string tcl(char const* script)
{
    int code = Tcl_EvalEx(TclInterp, script, -1, TCL_EVAL_GLOBAL);
    std::string r = code == TCL_OK ? "" : "ERROR: ";
    return r + Tcl_GetStringResult(TclInterp);
}

// Base fixture: the registry exists and the trace variable ::trace is empty.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model_Init();
        tcl("set ::trace {}");
    }
    static std::string trace() { return tcl("set ::trace"); }
};

}  // namespace modeltest

#endif
