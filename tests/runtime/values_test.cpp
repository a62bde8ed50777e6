// Value objects: sharing, copy-on-write, typed reads, lists, tables, eval.
#include "runtime/vl_value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// The tests use this count, or pointer equality, to tell shared objects from private copies. v
// must hold an object: for one without, getObj makes a new object on each call, and its count says
// nothing about sharing.
int refCount(VLValue const& v) { return v.getObj()->refCount; }

TEST(Values, TypedReadsNeverFail)
{
    // Text that does not fit the type reads as 0 instead of failing. "3.5" is no integer, so it
    // gives 0 and not 3, yet it is true as a nonzero number. Words such as "yes" and "OFF" count
    // for booleans alone, in either case of letters.
    struct Case { char const* text; int asInt; double asDouble; int asBool; };
    Case const cases[] = {
        {"42", 42, 42.0, 1},       {"3.5", 0, 3.5, 1},     {"12abc", 0, 0.0, 0},
        {"", 0, 0.0, 0},           {"yes", 0, 0.0, 1},     {"OFF", 0, 0.0, 0},
        {"abc", 0, 0.0, 0},        {"-7", -7, -7.0, 1},    {"True", 0, 0.0, 1},
    };
    for (Case const& c : cases) {
        VLString s(c.text);
        EXPECT_EQ(VLInt(s).getInt(), c.asInt) << c.text;
        EXPECT_EQ(VLDouble(s).getDouble(), c.asDouble) << c.text;
        EXPECT_EQ(VLBoolean(s).getBoolean(), c.asBool) << c.text;
    }
}

TEST(Values, EmptyValues)
{
    // A default integer is the empty text, which reads as 0, while a default boolean is the text
    // "0". isNull asks for empty text, so "0" and a blank are not null.
    VLInt i;
    EXPECT_STREQ(i.getStringRep(), "");
    EXPECT_EQ(i.getInt(), 0);
    EXPECT_TRUE(i.isNull());
    VLBoolean b;
    EXPECT_STREQ(b.getStringRep(), "0");
    EXPECT_FALSE(b.isNull());
    EXPECT_EQ(b.getBoolean(), 0);
    EXPECT_FALSE(VLString("0").isNull());
    EXPECT_FALSE(VLString(" ").isNull());
    EXPECT_TRUE(VLString("").isNull());

    VLString none;
    Tcl_Obj* a = none.getObj();
    Tcl_Obj* b2 = none.getObj();
    EXPECT_NE(a, b2);  // a new object each call, not kept
    EXPECT_TRUE(none.holds(nullptr));
    // A new Tcl object starts with a count of 0; taking one reference and dropping it frees it.
    Tcl_DecrRefCount((Tcl_IncrRefCount(a), a));
    Tcl_DecrRefCount((Tcl_IncrRefCount(b2), b2));
}

TEST(Values, BooleansShareTheirTruthsAndChangeAlone)
{
    // 7 is stored as plain truth, so both true values hold one common object.
    VLBoolean yes(1), alsoYes(7), no;
    EXPECT_TRUE(alsoYes.holds(yes.getObj()));
    EXPECT_FALSE(no.holds(yes.getObj()));
    // Must give yes another object instead of changing the common one. Otherwise alsoYes and each
    // later VLBoolean(1) would turn false.
    yes.setBoolean(0);
    EXPECT_EQ(yes.getBoolean(), 0);
    EXPECT_EQ(alsoYes.getBoolean(), 1);
    EXPECT_EQ(VLBoolean(1).getBoolean(), 1);
    EXPECT_STREQ(VLBoolean(1).getStringRep(), "1");
    EXPECT_EQ(VLBoolean().getBoolean(), 0);
}

TEST(Values, WordsOfConstantTextsAreKeptPerAddress)
{
    // Two named arrays have different addresses for certain, whereas equal literals might be
    // merged into one. The lookup goes by address, so the same text at another address gets
    // another word.
    static char const label[] = "label";
    static char const sameText[] = "label";
    VLString const& word = vlWordOf(label);
    EXPECT_STREQ(word.getStringRep(), "label");
    EXPECT_TRUE(vlWordOf(label).holds(word.getObj()));
    EXPECT_FALSE(vlWordOf(sameText).holds(word.getObj()));
    EXPECT_STREQ(vlWordOf(sameText).getStringRep(), "label");
    VLString changed = word;
    changed.append("s");  // a copy changes privately
    EXPECT_STREQ(vlWordOf(label).getStringRep(), "label");
}

TEST(Values, CopiesShareAndChangesArePrivate)
{
    VLString a("abc");
    VLString b = a;
    EXPECT_EQ(a.getObj(), b.getObj());
    EXPECT_EQ(refCount(a), 2);
    // Two values hold the object, so b takes a copy before it changes, and the count of a's object
    // falls back to 1.
    b.append("def");
    EXPECT_STREQ(a.getStringRep(), "abc");
    EXPECT_STREQ(b.getStringRep(), "abcdef");
    EXPECT_NE(a.getObj(), b.getObj());
    EXPECT_EQ(refCount(a), 1);

    Tcl_Obj* own = a.getObj();
    a.append("!");  // nobody else holds it: changed in place
    EXPECT_EQ(a.getObj(), own);
    EXPECT_STREQ(a.getStringRep(), "abc!");

    // The typed view takes over the object although "abc!" is no number; nothing is converted at
    // this point. With parentheses in place of the braces this would declare a function.
    VLInt i{VLValue(a)};
    EXPECT_EQ(i.getObj(), a.getObj());  // typed views share too
}

TEST(Values, AssignmentReleasesAndShares)
{
    VLString a("one"), b("two");
    Tcl_Obj* old = b.getObj();
    // The extra reference keeps the old object alive, so its count can still be read after b has
    // let go of it.
    Tcl_IncrRefCount(old);
    b = a;
    EXPECT_EQ(old->refCount, 1);  // only our extra reference is left
    Tcl_DecrRefCount(old);
    EXPECT_EQ(a.getObj(), b.getObj());
    VLString& same = b;  // a self-assignment, through a reference
    // The count must stay 2, one for each of a and b.
    b = same;
    EXPECT_EQ(refCount(a), 2);
}

TEST(Values, ListElementKeepsItsOldText)
{
    VLString s("before");
    VLList l;
    l.append(s);
    // Changing s must not reach into the list, whose element keeps the text it had when appended.
    s.setCharPtr("after");
    EXPECT_STREQ(l.getIndex(0).getStringRep(), "before");
    EXPECT_STREQ(s.getStringRep(), "after");
}

TEST(Values, ListIndexingAndAppending)
{
    VLList l;
    EXPECT_EQ(l.getLength(), 0);
    // append returns the list, so calls can be chained. Each argument becomes one element, also
    // with a blank in it or when empty.
    l.append(1).append("two words").append(VLString());
    EXPECT_EQ(l.getLength(), 3);
    EXPECT_STREQ(l.getIndex(1).getStringRep(), "two words");
    EXPECT_STREQ(l.getIndex(2).getStringRep(), "");
    // An index out of range gives a value without an object, unlike the empty third element, which
    // does exist.
    EXPECT_TRUE(l.getIndex(-1).holds(nullptr));
    EXPECT_TRUE(l.getIndex(3).holds(nullptr));

    // The unclosed brace makes this text no valid list. It reads as having no elements, and append
    // leaves it as it was.
    VLList broken("a {b");
    EXPECT_EQ(broken.getLength(), 0);
    EXPECT_TRUE(broken.getIndex(0).holds(nullptr));
    broken.append(5);
    EXPECT_STREQ(broken.getStringRep(), "a {b");

    VLList copy = l;
    // Appending nothing leaves the object shared with l; a private copy is made at the first real
    // change.
    copy.appendList(VLList());
    EXPECT_EQ(copy.getObj(), l.getObj());
    // The list is both source and target: its 3 elements are added once, giving 6, and l keeps its
    // 3.
    copy.appendList(copy);
    EXPECT_EQ(copy.getLength(), 6);
    EXPECT_EQ(l.getLength(), 3);

    VLList self("a b");
    self.append(self);  // the element is the list's old value
    EXPECT_STREQ(self.getStringRep(), "a b {a b}");

    // getAppend returns a new list of 3 + 2 elements and leaves l alone. In the constructor below,
    // the first argument becomes one element and the elements of the second follow it.
    VLList joined = l.getAppend(VLList("x y"));
    EXPECT_EQ(joined.getLength(), 5);
    EXPECT_EQ(l.getLength(), 3);
    VLList front(VLString("first"), VLList("x y"));
    EXPECT_STREQ(front.getStringRep(), "first x y");
}

TEST(Values, VlListKeepsEachArgumentOneWord)
{
    VLString middle("has blank");
    VLList call = vlList(VLString("cmd"), middle, VLInt(3));
    EXPECT_EQ(call.getLength(), 3);
    EXPECT_STREQ(call.getIndex(1).getStringRep(), "has blank");
    // The element is the argument's own object, not a copy of its text.
    EXPECT_EQ(call.getIndex(1).getObj(), middle.getObj());
    VLList twelve = vlList(VLString("a"), "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l");
    EXPECT_EQ(twelve.getLength(), 12);
    EXPECT_STREQ(twelve.getIndex(11).getStringRep(), "l");
    EXPECT_EQ(vlList().getLength(), 0);
}

TEST(Values, EvalRunsAtGlobalLevelAndThrowsOnError)
{
    Tcl_SetVar(TclInterp, "evalProbe", "global", TCL_GLOBAL_ONLY);
    Tcl_Eval(TclInterp, "proc evalCaller {} { set evalProbe local; return [::evalInner] }");
    Tcl_Eval(TclInterp, "proc evalInner {} { uplevel 1 {set evalProbe} }");
    // set with one argument reads the variable, and eval looks it up at global level.
    VLString r(vlList(VLString("set"), VLString("evalProbe")).eval());
    EXPECT_STREQ(r.getStringRep(), "global");

    try {
        // A Tcl error arrives as a thrown VLString, with the interpreter's message behind a fixed
        // prefix.
        vlList(VLString("error"), VLString("went wrong")).eval();
        FAIL() << "no exception";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getStringRep(), "Error while executing command: went wrong");
    }
    // Were the brackets substituted, exit would end the test program itself.
    VLString weird("[exit 3]");
    VLString echoed(vlList(VLString("list"), weird).eval());
    EXPECT_STREQ(echoed.getStringRep(), "{[exit 3]}");  // an argument is never run
}

TEST(Values, CallEvaluatesItsWordsAsOneCommandAtGlobalLevel)
{
    Tcl_SetVar(TclInterp, "callProbe", "global", TCL_GLOBAL_ONLY);
    VLString r(vlCall(VLString("set"), VLString("callProbe")));
    EXPECT_STREQ(r.getStringRep(), "global");
    // vlCall takes the words directly, without a list built first. A value without an object still
    // takes its place as an empty word, so later arguments do not shift.
    VLString echoed(vlCall(VLString("list"), VLString("[exit 3]"), VLValue(), VLString("a b")));
    EXPECT_STREQ(echoed.getStringRep(), "{[exit 3]} {} {a b}");  // one word each, none run
    try {
        vlCall(VLString("error"), VLString("went wrong"));
        FAIL() << "no exception";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getStringRep(), "Error while executing command: went wrong");
    }
    // As the list of the words: a break outside of any command is an error.
    for (bool asList : {false, true}) {
        try {
            // The command ends with the code for break, not with an error code. Both ways of
            // calling must turn that into the same exception.
            if (asList)
                vlList(VLString("return"), VLString("-code"), VLString("break")).eval();
            else
                vlCall(VLString("return"), VLString("-code"), VLString("break"));
            FAIL() << "no exception";
        } catch (VLString const& e) {
            EXPECT_STREQ(e.getStringRep(), "Error while executing command: invoked \"break\" outside of a loop");
        }
    }
}

TEST(Values, CallPassesEveryEmptyValueAsAnEmptyWord)
{
    // The empty word is one object for all calls: a command changing its
    // argument changes its own copy.
    ASSERT_EQ(Tcl_EvalEx(TclInterp, "proc ::emptyProbe {x} { append x more; return $x }", -1, TCL_EVAL_GLOBAL), TCL_OK);
    // Two rounds are needed: had the first call changed the common empty word, the second would
    // give "moremore".
    for (int i = 0; i < 2; ++i)
        EXPECT_STREQ(VLString(vlCall(VLString("::emptyProbe"), VLValue())).getStringRep(), "more");
    EXPECT_STREQ(VLString(vlCall(VLString("list"), VLValue(), VLString())).getStringRep(), "{} {}");
}

TEST(Values, StringsCountCharacters)
{
    VLString joined(VLString("ab"), VLString("cd"));
    EXPECT_STREQ(joined.getStringRep(), "abcd");
    // The arguments are a start counted from 0 and a number of characters: 1 and 2 take "bc" out
    // of "abcd".
    EXPECT_STREQ(joined.getSubstring(1, 2).getStringRep(), "bc");
    VLString umlauts("\xc3\xa4\xc3\xb6\xc3\xbc");  // three characters, six bytes
    EXPECT_EQ(umlauts.getLength(), 3);
    EXPECT_STREQ(umlauts.getSubstring(1, 1).getStringRep(), "\xc3\xb6");
    // A start right at the end is allowed with count 0, as 3 + 0 does not exceed the length of 3.
    EXPECT_STREQ(umlauts.getSubstring(3, 0).getStringRep(), "");
    // This copy belongs to the caller, who must release it with free; the pointer from
    // getTempCharPtr is not the caller's to free.
    char* copy = joined.getCharPtr();
    EXPECT_STREQ(copy, "abcd");
    EXPECT_NE(copy, joined.getTempCharPtr());
    std::free(copy);
    EXPECT_TRUE(VLString("x") == VLString("x"));
    EXPECT_FALSE(VLString("x") == VLString("x "));
    EXPECT_STREQ(VLString(-12).getStringRep(), "-12");
}

TEST(ValuesDeathTest, SubstringBeyondTheEndIsAnAssertion)
{
    // 2 + 2 is more than the length of 3. The process dies just in builds where assertions are
    // enabled.
    EXPECT_DEATH(VLString("abc").getSubstring(2, 2), "from\\+count <= getLength\\(\\)");
}

TEST(Values, HashtableSetAndSetMax)
{
    VLHashtable t;
    EXPECT_TRUE(t.get("k").holds(nullptr));
    VLString first("1");
    // The table holds a reference of its own, hence a count of 2. Setting the key again releases
    // it.
    t.set("k", first);
    EXPECT_EQ(refCount(first), 2);
    t.set("k", VLString("2"));
    EXPECT_EQ(refCount(first), 1);
    EXPECT_STREQ(t.get("k").getStringRep(), "2");

    VLString key("m");
    // A missing key counts as 0, so -5 does not win and the key still reads 0. Then 7 replaces it,
    // and the smaller 3 changes nothing.
    t.setMax(key, -5);
    EXPECT_EQ(VLInt(t.get(key)).getInt(), 0);
    t.setMax(key, 7);
    t.setMax(key, 3);
    EXPECT_EQ(VLInt(t.get(key)).getInt(), 7);
}

TEST(Values, ExitingReleasesNothing)
{
    Tcl_Obj* obj = Tcl_NewStringObj("kept", -1);
    Tcl_IncrRefCount(obj);
    {
        VLValue v(obj);
        EXPECT_EQ(obj->refCount, 2);
        // Set while v is alive, so its destructor finds the flag and leaves the count at 2.
        PROG_IS_EXITING = 1;
    }
    // Must be cleared again, or values in later tests would not release their objects.
    PROG_IS_EXITING = 0;
    EXPECT_EQ(obj->refCount, 2);
    // Two releases, one for the reference taken above and one for that of v, which its destructor
    // kept.
    Tcl_DecrRefCount(obj);
    Tcl_DecrRefCount(obj);
}

TEST(Values, SmallIntegerHelpers)
{
    EXPECT_EQ(vlAbs(-3), 3);
    EXPECT_EQ(vlMax(2, 5), 5);
    // A negative first argument negates the second; 0 counts as positive, so 4 stays 4.
    EXPECT_EQ(vlSign(-1, 4), -4);
    EXPECT_EQ(vlSign(0, 4), 4);
    // The positive counterpart of INT_MIN does not fit into an int, so the result stays INT_MIN. A
    // caller cannot rely on vlAbs being non-negative.
    EXPECT_EQ(vlAbs(INT_MIN), INT_MIN);  // defined, no overflow
    EXPECT_EQ(vlSign(-1, INT_MIN), INT_MIN);
    EXPECT_TRUE(isEmptyString(""));
    EXPECT_FALSE(isEmptyString(" "));
    char buf[16];
    EXPECT_STREQ(VLInt(-42).getValArgs(buf, sizeof buf), "-42");
}

}  // namespace
