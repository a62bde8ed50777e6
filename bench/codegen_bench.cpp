// Generating the site of a model with 1 000 and 10 000 pages against the
// floor of that work: writing the same bytes and replaying the same script
// calls, in the same run. Each page has a frame with a heading and a
// paragraph of two text fragments, one linked to the next page; every tenth
// page has a navigation-bar entry. The scripts are small Tcl stand-ins.
#include "model/model.h"
#include "test_interp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

template <class T>
T* add(AggregateRelation* list, T* e)
{
    list->insertAtEnd(e);
    return e;
}

void setText(ObservedType* a, std::string const& text) { a->setValue(VLString(text.c_str())); }

MERoot* makeSite(long pages)
{
    auto* root = new MERoot();
    auto* app = add(root->getAttr_webApp(), new MEWebApplication());
    setText(app->getAttr_name(), "shop");
    for (char const* role : {"Admin", "Gast"})
        setText(add(app->getAttr_roles(), new MEWebRole())->getAttr_name(), role);
    auto* zone = add(app->getAttr_webZone(), new MERootWebZone());
    auto* bar = add(app->getAttr_navigationBar(), new MENavigationBar());
    auto* sheet = add(app->getAttr_styleSheet(), new MEStyleSheet());
    setText(sheet->getAttr_name(), "site");
    auto* block = add(sheet->getAttr_custom(), new MECustomStyleSheetBlock());
    setText(block->getAttr_name(), "main");
    setText(add(app->getAttr_meta(), new MEMetaInformation())->getAttr_name(), "meta");
    add(app->getAttr_database(), new MEDataBase());
    std::vector<MEWebPage*> all;
    for (long i = 0; i < pages; ++i) {
        auto* page = add(zone->getAttr_webTargets(), new MEWebPage());
        setText(page->getAttr_name(), "page" + std::to_string(i));
        setText(page->getAttr_title(), "Page <" + std::to_string(i) + ">");
        page->getAttr_styleSheetBlock()->setValue(VLObjectPointer(block));
        all.push_back(page);
    }
    for (long i = 0; i < pages; ++i) {
        auto* frame = add(all[i]->getAttr_frame(), new MEFrame());
        setText(add(frame->getAttr_components(), new MEHeading())->getAttr_text(), "Heading & more");
        auto* para = add(frame->getAttr_components(), new MEParagraph());
        setText(add(para->getAttr_fragments(), new METextFragment())->getAttr_value(), "Some text");
        auto* link = add(para->getAttr_fragments(), new METextFragment());
        setText(link->getAttr_value(), "next");
        link->getAttr_link()->setValue(VLObjectPointer(all[(i + 1) % pages]));
        if (i % 10 == 0)
            add(bar->getAttr_elements(), new MENavigationBarElement())
                ->getAttr_target()
                ->setValue(VLObjectPointer(all[i]));
    }
    return root;
}

// The scripts: answers of constant cost, optionally logging every call.
char const* const STAND_INS = R"(
namespace eval ::cgbench { variable log {}; variable recording 0; variable dir {} }
proc ::cgbench::call {args} { if {$::cgbench::recording} { lappend ::cgbench::log $args } }
namespace eval ::outputDirectory {}
proc ::outputDirectory::getOutputDirectory {} { ::cgbench::call ::outputDirectory::getOutputDirectory; return $::cgbench::dir }
namespace eval ::vlProperty {}
proc ::vlProperty::get {obj name default} {
    ::cgbench::call ::vlProperty::get $obj $name $default
    if {[info exists ::cgbench::p($obj,$name)]} { return $::cgbench::p($obj,$name) }
    return $default
}
proc ::vlProperty::set {obj name value} { ::cgbench::call ::vlProperty::set $obj $name $value; ::set ::cgbench::p($obj,$name) $value }
proc ::getErrorLink {x} { ::cgbench::call ::getErrorLink $x; return login }
proc ::getRoleList {x} { ::cgbench::call ::getRoleList $x; return {Admin Gast} }
proc ::getStyleSheetBlock {x} { ::cgbench::call ::getStyleSheetBlock $x; return nav }
proc ::copyFile {a b} { ::cgbench::call ::copyFile $a $b }
namespace eval ::c {}
proc ::c::evalSimplePathExpression {obj path} { ::cgbench::call ::c::evalSimplePathExpression $obj $path; return $obj }
# The generator joins every file's path with Tcl's file command.
rename ::file ::cgbench::file
proc ::file {args} { ::cgbench::call ::file {*}$args; ::cgbench::file {*}$args }
)";

std::string readFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> filesOf(std::string const& dir)
{
    std::map<std::string, std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                files[e->d_name] = readFile(dir + "/" + e->d_name);
        closedir(d);
    }
    return files;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Site {
    MERoot* root;
    std::string dir;
    std::vector<Tcl_Obj*> calls;             // one warm run's script calls
    std::map<std::string, std::string> files;  // and its files
};

// One run of the generator into the site's directory.
void generate(Site const& s)
{
    Tcl_SetVar2(TclInterp, "::cgbench::dir", nullptr, s.dir.c_str(), TCL_GLOBAL_ONLY);
    s.root->startProcessor_codeGen();
}

// Removes the sites' directories when the program ends.
struct Sites : std::map<long, Site> {
    ~Sites()
    {
        for (auto const& [pages, s] : *this) {
            for (auto const& [name, bytes] : s.files)
                std::remove((s.dir + "/" + name).c_str());
            rmdir(s.dir.c_str());
        }
    }
};

Site& site(long pages)
{
    static Sites sites;
    static bool standIns = (vltest::eval(STAND_INS), true);
    (void)standIns;
    auto it = sites.find(pages);
    if (it != sites.end())
        return it->second;
    // Memory-backed when the system has it: the file system's noise is not
    // the generator's.
    char dir[] = "/dev/shm/cg-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        std::snprintf(dir, sizeof dir, "%s", "/tmp/cg-bench-XXXXXX");
        if (!mkdtemp(dir))
            std::abort();
    }
    Site s{makeSite(pages), dir, {}, {}};
    generate(s);  // the first run stores the elements' keys
    vltest::eval("set ::cgbench::log {}; set ::cgbench::recording 1");
    generate(s);
    vltest::eval("set ::cgbench::recording 0");
    Tcl_Obj* log = Tcl_GetVar2Ex(TclInterp, "::cgbench::log", nullptr, TCL_GLOBAL_ONLY);
    int n = 0;
    Tcl_Obj** items = nullptr;
    Tcl_ListObjGetElements(TclInterp, log, &n, &items);
    for (int i = 0; i < n; ++i) {
        Tcl_IncrRefCount(items[i]);
        s.calls.push_back(items[i]);
    }
    s.files = filesOf(dir);
    return sites.emplace(pages, std::move(s)).first->second;
}

// The floor: the same script calls, then the same bytes into the same files.
void replay(Site const& s)
{
    for (Tcl_Obj* call : s.calls)
        Tcl_EvalObjEx(TclInterp, call, TCL_EVAL_GLOBAL);
    for (auto const& [name, bytes] : s.files) {
        std::FILE* f = std::fopen((s.dir + "/" + name).c_str(), "w");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void BM_CodeGenSite(benchmark::State& state)
{
    long const pages = state.range(0);
    Site& s = site(pages);
    double gen = 0, floor = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        generate(s);
        gen += seconds(t0);
        auto t1 = std::chrono::steady_clock::now();
        replay(s);
        floor += seconds(t1);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["generate_ms"] = gen * 1e3 / n;
    state.counters["floor_ms"] = floor * 1e3 / n;
    state.counters["ratio"] = gen / floor;
    state.counters["us_per_page"] = gen * 1e6 / n / static_cast<double>(pages);
    state.counters["script_calls"] = static_cast<double>(s.calls.size());
    state.counters["files"] = static_cast<double>(s.files.size());
}
BENCHMARK(BM_CodeGenSite)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

// Time per page of the 10 000-page site over that of the 1 000-page site.
void BM_CodeGenGrowth(benchmark::State& state)
{
    Site& small = site(1000);
    Site& large = site(10000);
    double a = 0, b = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        generate(small);
        a += seconds(t0) / 1000;
        auto t1 = std::chrono::steady_clock::now();
        generate(large);
        b += seconds(t1) / 10000;
    }
    state.counters["time_ratio_per_page"] = b / a;
}
BENCHMARK(BM_CodeGenGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
