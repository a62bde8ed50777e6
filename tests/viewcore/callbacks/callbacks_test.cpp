// The plain call-back wrappers: the exact list each one evaluates, the
// conversion of the scripts' answer, the null-handle forms that evaluate
// nothing, and failures of the scripts.
#include "viewcore/callbacks/callbacks.h"

#include "tests/viewcore/recorder_fixture.h"

#include <functional>
#include <vector>

namespace {

class CallbacksTest : public RecorderTest {
protected:
    Tclinter_Object a, b;
    VLObjectPointer A{&a};
    VLObjectPointer B{&b};
    VLObjectPointer none{static_cast<Tclinter_Object*>(nullptr)};

    // "%A" and "%B" stand for the handles of a and b.
    std::string subst(std::string text) const
    {
        for (auto const& [mark, obj] : {std::pair<char const*, Tclinter_Object const*>{"%A", &a}, {"%B", &b}})
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, 2, handle(obj));
        return text;
    }
};

struct Case {
    char const* name;
    char const* answer;    // the answered procedure and its body; "" for none
    std::function<std::string()> run;  // the result's text
    char const* calls;     // the recorded calls
    char const* result;
};

TEST_F(CallbacksTest, EachWrapperEvaluatesItsListAndWrapsTheAnswer)
{
    VLObjectPointer const& A = this->A;
    VLObjectPointer const& B = this->B;
    VLObjectPointer const& none = this->none;
    auto text = [](VLValue const& v) { return std::string(v.getStringRep()); };
    std::vector<Case> const cases = {
        // model access
        {"vlGetRootNode", "vlAccess::getRootNode {return root}", [&] { return text(vlGetRootNode()); },
         "vlAccess::getRootNode", "root"},
        {"vlGetValue", "c::getValue {return {1 2}}", [&] { return text(vlGetValue(A)); },
         "{c::getValue %A}", "1 2"},
        {"vlGetValue null", "", [&] { return text(vlGetValue(none)); }, "", ""},
        {"vlGetSubElement", "c::getSubElement {return %B}",
         [&] { return text(vlGetSubElement(A, "title")); }, "{c::getSubElement %A title}", "%B"},
        {"vlGetSubElement default", "", [&] { return text(vlGetSubElement(A, "title")); },
         "{c::getSubElement %A title}", "0x0"},
        {"vlGetSubElement null", "", [&] { return text(vlGetSubElement(none, "title")); }, "", "0x0"},
        {"vlGetAttr", "c::getAttr {return v}", [&] { return text(vlGetAttr(A, "name")); },
         "{c::getAttr %A name}", "v"},
        {"vlGetAttr null", "", [&] { return text(vlGetAttr(none, "name")); }, "", ""},
        {"vlGetAttr default unused", "c::getAttr {return v}", [&] { return text(vlGetAttr(A, "name", "d")); },
         "{c::getAttr %A name}", "v"},
        {"vlGetAttr default for empty", "", [&] { return text(vlGetAttr(A, "name", "d")); },
         "{c::getAttr %A name}", "d"},
        {"vlGetAttr default for null", "", [&] { return text(vlGetAttr(none, "name", "d")); }, "", "d"},
        {"vlBefore", "", [&] { return text(vlBefore(A)); }, "", "%A"},
        {"vlAfter", "c::getSuccessor {return %B}", [&] { return text(vlAfter(A)); },
         "{c::getSuccessor %A}", "%B"},
        {"vlSon", "c::getFirst {return %B}", [&] { return text(vlSon(A)); }, "{c::getFirst %A}", "%B"},
        {"vlGetSimpleName", "::vlDraw::getSimpleName {return s}", [&] { return text(vlGetSimpleName(A)); },
         "{::vlDraw::getSimpleName %A}", "s"},
        {"vlGetShortName", "::vlDraw::getShortName {return s}", [&] { return text(vlGetShortName(A)); },
         "{::vlDraw::getShortName %A}", "s"},
        {"vlGetFullName", "::vlDraw::getFullName {return {a::b c}}", [&] { return text(vlGetFullName(A)); },
         "{::vlDraw::getFullName %A}", "a::b c"},
        {"vlGetRelativeName", "::vlDraw::getRelativeName {return r}",
         [&] { return text(vlGetRelativeName(A, B)); }, "{::vlDraw::getRelativeName %A %B}", "r"},
        {"vlGetNamespace", "::vlDraw::getNamespace {return %B}", [&] { return text(vlGetNamespace(A)); },
         "{::vlDraw::getNamespace %A}", "%B"},
        {"vlGetNamespace default", "", [&] { return text(vlGetNamespace(A)); },
         "{::vlDraw::getNamespace %A}", "0x0"},
        {"vlGetList", "::treePath::eval {return {%A %B}}", [&] { return text(vlGetList(A, "a/b c")); },
         "{::treePath::eval %A {a/b c}}", "%A %B"},
        {"treePathEval", "::treePath::eval {return x}", [&] { return text(treePathEval(A, "p")); },
         "{::treePath::eval %A p}", "x"},
        {"vlGet", "::c::evalSimplePathExpression {return 7}", [&] { return text(vlGet(A, "x.y")); },
         "{::c::evalSimplePathExpression %A x.y}", "7"},
        {"vlGetRole", "::c::getRole {return title}", [&] { return text(vlGetRole(A)); },
         "{::c::getRole %A}", "title"},
        // drawing, measuring, configuration
        {"vlDisableSelectionBorder", "", [&] { vlDisableSelectionBorder(A); return std::string(); },
         "{::vlDraw::disableSelectionBorder %A}", ""},
        {"vlCreateObject", "",
         [&] { return text(vlCreateObject(A, "line", VLPointArray(1, 2, 3, 4), "-fill red", "-width 2")); },
         "{::vlDraw::createObject %A line {1 2 3 4} {-fill red} {-width 2}}", "1"},
        {"vlCreateObject without select", "",
         [&] { return text(vlCreateObject(A, "text", VLPointArray(1, 2), "-text {a b}")); },
         "{::vlDraw::createObject %A text {1 2} {-text {a b}} {}}", "1"},
        {"vlCreateDragHandle", "", [&] { vlCreateDragHandle(A, VLRegion(VLPoint(1, 2), VLPoint(3, 4))); return std::string(); },
         "{::vlDraw::createDragHandle %A {1 2 4 6}}", ""},
        {"vlCreateInsertionLine", "",
         [&] { vlCreateInsertionLine(A, VLPoint(10, 20), VLPoint(40, 20)); return std::string(); },
         "{::vlDraw::createInsertionLine %A {10 20 40 20}}", ""},
        {"vlCreateInsertionLinePS", "",
         [&] { vlCreateInsertionLinePS(A, VLPoint(10, 20), VLPoint(30, 0)); return std::string(); },
         "{::vlDraw::createInsertionLine %A {10 20 40 20}}", ""},
        {"vlCreateInsertionPoint", "",
         [&] { vlCreateInsertionPoint(A, VLRegion(VLPoint(5, 5), VLPoint(2, 2))); return std::string(); },
         "{::vlDraw::createInsertionPoint %A {5 5 7 7}}", ""},
        {"vlCreateObjectReposition", "",
         [&] { vlCreateObjectReposition(A, vlList(VLString("f"), B)); return std::string(); },
         "{::vlDraw::createObjectReposition %A {f %B}}", ""},
        {"vlCreateInsertionRegion", "",
         [&] { vlCreateInsertionRegion(A, VLPointArray(0, 0, 9, 9), "setPos x", VLPoint(3, 4)); return std::string(); },
         "{::vlDraw::createInsertionRegion %A {0 0 9 9} {setPos x} {3 4}}", ""},
        {"vlCreateResizer", "",
         [&] { vlCreateResizer(B, VLRegion(VLPoint(1, 2), VLPoint(10, 10)), "fkt"); return std::string(); },
         "{::vlDraw::createResizer %B {1 2 11 12} fkt}", ""},
        {"vlCreateResizer standard", "",
         [&] { vlCreateResizer(B, VLRegion(VLPoint(1, 2), VLPoint(10, 10))); return std::string(); },
         "{::vlDraw::createResizer %B {1 2 11 12} {vlDraw::setSizeFkt_std {1 2} %B}}", ""},
        {"vlCreateResizer null", "",
         [&] { vlCreateResizer(none, VLRegion(VLPoint(1, 2), VLPoint(10, 10)), "fkt"); return std::string(); }, "", ""},
        {"vlCreateResizer standard null", "",
         [&] { vlCreateResizer(none, VLRegion(VLPoint(1, 2), VLPoint(10, 10))); return std::string(); }, "", ""},
        {"vlCreateAttrReposition", "",
         [&] { vlCreateAttrReposition(B, VLPointArray(1, 1, 5, 5), "adjust 1", "-x y"); return std::string(); },
         "{::vlDraw::createAttrReposition %B {1 1 5 5} {adjust 1} {-x y}}", ""},
        {"vlMeasure", "", [&] { return text(vlMeasure("abc", "Helvetica 10")); },
         "{::vlDraw::measure abc {Helvetica 10}}", "21 14"},
        {"vlGetFont", "", [&] { return text(vlGetFont("title")); }, "{::font::get title}", "Helvetica 10"},
        {"vlMeasureImage", "", [&] { return text(vlMeasureImage("img::php")); },
         "{::vlDraw::measureImage img::php}", "16 16"},
        {"vlGetValidImage", "", [&] { return text(vlGetValidImage("img::Table")); },
         "{::vlDraw::getValidImage img::Table}", "img::Table"},
        {"vlGetCfg", "", [&] { return text(vlGetCfg("selectionColor")); },
         "{::vlDraw::getCfg selectionColor}", "#0000ff"},
        {"vlCreateKeyword", "::vlDraw::createKeyword {return {next 1}}",
         [&] { return text(vlCreateKeyword(A, "flow 0", "SELECT")); },
         "{::vlDraw::createKeyword %A {flow 0} SELECT}", "next 1"},
        {"vlCreateRefText", "::vlDraw::createRefText {return n}",
         [&] { return text(vlCreateRefText(A, "flow", "a b", "-o 1")); },
         "{::vlDraw::createRefText %A flow {a b} {-o 1}}", "n"},
        {"vlCreateText", "::vlDraw::createText {return n}",
         [&] { return text(vlCreateText(A, "flow", "t", "")); }, "{::vlDraw::createText %A flow t {}}", "n"},
        {"vlCreateSeparators", "::vlDraw::createSeparators {return n}",
         [&] { return text(vlCreateSeparators(A, "flow", ", ;")); },
         "{::vlDraw::createSeparators %A flow {, ;}}", "n"},
        {"vlGetTextRegion", "::vlDraw::getTextRegion {return {1 2 30 40}}",
         [&] { return text(vlGetTextRegion("f1", "f2")); }, "{::vlDraw::getTextRegion f1 f2}", "1 2 30 40"},
        {"vlGetTextRegion default", "",
         [&] { return text(vlGetTextRegion("10 20", "45 20")); }, "{::vlDraw::getTextRegion {10 20} {45 20}}",
         "10 20 45 34"},
        // logging, messages, properties
        {"vlError", "", [&] { vlError("it failed"); return std::string(); }, "{log::error {it failed}}", ""},
        {"vlLog", "", [&] { vlLog("debug", "m"); return std::string(); }, "{log::log debug m}", ""},
        {"vlMessage", "", [&] { vlMessage(A, VL_WARNING, "check this"); return std::string(); },
         "{vlMessage::add %A 1 {check this}}", ""},
        {"vlGetErrorLevel", "vlMessage::getErrorLevel {return 2}",
         [&] { return std::to_string(vlGetErrorLevel()); }, "vlMessage::getErrorLevel", "2"},
        {"vlGetErrorLevel no integer", "vlMessage::getErrorLevel {return high}",
         [&] { return std::to_string(vlGetErrorLevel()); }, "vlMessage::getErrorLevel", "0"},
        {"vlGetProp default", "", [&] { return text(vlGetProp(A, "colour", "blue")); },
         "{::vlProperty::get %A colour blue}", "blue"},
        {"vlSetProp then vlGetProp", "",
         [&] { vlSetProp(A, "colour", "red"); return text(vlGetProp(A, "colour", "blue")); },
         "{::vlProperty::set %A colour red} {::vlProperty::get %A colour blue}", "red"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        if (*c.answer) {
            ASSERT_EQ(run(subst(std::string("::rec::answer ") + c.answer)), "");
        }
        std::string result;
        try {
            result = c.run();
        } catch (VLString const& e) {
            ADD_FAILURE() << "threw " << e.getStringRep();
        }
        EXPECT_EQ(calls(), subst(c.calls));
        EXPECT_EQ(result, subst(c.result));
    }
}

TEST_F(CallbacksTest, ArgumentTextsReachTheScriptsAsOneWordEach)
{
    // Texts that a pasted command would run or split stay single words.
    char const* nasty = "a [exit 3] {b ; set ::pwned 1} $x \\";
    vlLog(nasty, VLString("two words"));
    EXPECT_EQ(eval("llength [lindex [::rec::calls] 0]"), "3");
    EXPECT_EQ(eval("lindex [lindex [::rec::calls] 0] 1"), nasty);
    EXPECT_EQ(eval("lindex [lindex [::rec::calls] 0] 2"), "two words");
    EXPECT_EQ(eval("info exists ::pwned"), "0");
}

TEST_F(CallbacksTest, FailingScriptThrowsItsError)
{
    eval("::rec::fail ::vlDraw::createObject {no canvas}");
    try {
        vlCreateObject(A, "line", VLPointArray(0, 0, 1, 1), VLList());
        FAIL() << "no exception";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getStringRep(), "Error while executing command: no canvas");
    }
}

TEST_F(CallbacksTest, MissingScriptProcedureThrows)
{
    eval("rename ::vlDraw::getSimpleName {}");
    try {
        vlGetSimpleName(A);
        FAIL() << "no exception";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getStringRep(),
                     "Error while executing command: invalid command name \"::vlDraw::getSimpleName\"");
    }
}

TEST_F(CallbacksTest, HandleResultsAreChecked)
{
    struct HandleCase {
        char const* answer;
        char const* message;
    };
    std::vector<HandleCase> const cases = {
        {"nonsense", "Invalid pointer value: nonsense"},
        {"0x10", "Not a valid object pointer: 0x10"},
    };
    for (HandleCase const& c : cases) {
        SCOPED_TRACE(c.answer);
        eval(std::string("::rec::answer c::getSubElement {return ") + c.answer + "}");
        eval(std::string("::rec::answer c::getSuccessor {return ") + c.answer + "}");
        for (auto const& wrapper : std::vector<std::function<void()>>{
                 [&] { vlGetSubElement(A, "x"); }, [&] { vlAfter(A); }}) {
            try {
                wrapper();
                ADD_FAILURE() << "no exception";
            } catch (VLString const& e) {
                EXPECT_STREQ(e.getStringRep(), c.message);
            }
        }
    }
}

}  // namespace
