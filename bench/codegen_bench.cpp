// Generating the site of a model with 1 000 and 10 000 pages against the
// floor of that work in the same run: replaying the same script calls
// through the generator's call path and writing the same bytes by its
// file rule (a temporary file renamed over the file). Each page has a
// frame with a heading and a paragraph of two text fragments, one linked
// to the next page; every tenth page has a navigation-bar entry. In the site with data each page also
// has a form (a checked text field and a select from a table) that sends
// to one of a hundred actions, which insert through a modification, and a
// list output of a filter, every other one paged. The scripts are small
// Tcl stand-ins. Times are the thread's CPU time, the wall clock's beside
// them (wall_*); bench/instructions.sh counts the instructions of both.
#include "bench_support.h"
#include "fresh_words.h"
#include "instructions.h"
#include "model/model.h"
#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"
#include "test_interp.h"
#include "tests/viewcore/model_fixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using viewtest::add;

void setText(ObservedType* a, std::string const& text) { a->setValue(VLString(text.c_str())); }

// The database, the library, the forms, the actions and the list outputs
// of the site with data.
void addData(MERoot* root, MEDataBase* base, MERootWebZone* zone, std::vector<MEWebPage*> const& pages,
             std::vector<MEFrame*> const& frames)
{
    auto* table = add(base->getAttr_dataSources(), new MEDataSourceDB());
    setText(table->getAttr_name(), "person");
    auto* column = add(table->getAttr_columns(), new MEDBColumn());
    setText(column->getAttr_name(), "name");
    add(column->getAttr_type(), new MEDBString());
    auto* filter = add(base->getAttr_dataSources(), new MEDataSourceProjectionFilter());
    setText(filter->getAttr_name(), "byName");
    add(add(filter->getAttr_condition(), new MEConstantExpression())->getAttr_type(), new MEDBInteger());
    auto* formal = add(filter->getAttr_formalParameters(), new MEDataSourceFormalParam());
    setText(formal->getAttr_name(), "name");
    add(formal->getAttr_type(), new MEDBString());
    auto* insert = add(base->getAttr_dataSourceModifications(), new MEDataSourceInsert());
    setText(insert->getAttr_name(), "addPerson");
    auto* library = add(root->getAttr_library(), new MELibrary());
    auto* check = add(library->getAttr_formularconditions(), new MEFormularConditionDefinition());
    setText(check->getAttr_name(), "notEmpty");
    setText(check->getAttr_body(), "if ($fieldValue == '') { $error = 'leer'; }");
    auto* pager = add(library->getAttr_navigationElement(), new MENavigationElement());
    setText(pager->getAttr_code(), "echo $forward;");
    std::vector<MEWebAction*> actions;
    for (int i = 0; i < 100; ++i) {
        auto* action = add(zone->getAttr_webTargets(), new MEWebAction());
        setText(action->getAttr_name(), "action" + std::to_string(i));
        add(action->getAttr_successpage(), new MEActionHandler())
            ->getAttr_targetpage()
            ->setValue(VLObjectPointer(pages[i % pages.size()]));
        auto* op = add(action->getAttr_operations(), new MEDataBaseOperation());
        op->getAttr_filter()->setValue(VLObjectPointer(insert));
        actions.push_back(action);
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        MEFrame* frame = frames[i];
        auto* form = add(frame->getAttr_components(), new MEFormular());
        form->getAttr_action()->setValue(VLObjectPointer(actions[i % actions.size()]));
        auto* text = add(form->getAttr_elements(), new MEFormularTextElement());
        setText(text->getAttr_name(), "name");
        add(text->getAttr_condition(), new MEFormularCondition())->getAttr_condition()->setValue(VLObjectPointer(check));
        auto* select = add(form->getAttr_elements(), new MEFormularSelectElement());
        setText(select->getAttr_name(), "city");
        add(select->getAttr_condition(), new MEFormularCondition());
        add(select->getAttr_options(), new MEFormularDataSourceSelectOption())
            ->getAttr_values()
            ->setValue(VLObjectPointer(table));
        auto* list = add(frame->getAttr_components(), new MEListOutputElement());
        list->getAttr_dataSource()->setValue(VLObjectPointer(filter));
        list->getAttr_navigationElement()->setValue(VLObjectPointer(pager));
        auto* argument = add(list->getAttr_dataSourceActualParams(), new MEDataSourceActualParam());
        setText(add(argument->getAttr_expressions(), new MEWebNodeConstantExpression())->getAttr_value(), "Anna");
    }
}

MERoot* makeSite(long pages, bool data)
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
    auto* db = add(app->getAttr_database(), new MEDataBase());
    std::vector<MEWebPage*> all;
    for (long i = 0; i < pages; ++i) {
        auto* page = add(zone->getAttr_webTargets(), new MEWebPage());
        setText(page->getAttr_name(), "page" + std::to_string(i));
        setText(page->getAttr_title(), "Page <" + std::to_string(i) + ">");
        page->getAttr_styleSheetBlock()->setValue(VLObjectPointer(block));
        all.push_back(page);
    }
    std::vector<MEFrame*> frames;
    for (long i = 0; i < pages; ++i) {
        auto* frame = add(all[i]->getAttr_frame(), new MEFrame());
        frames.push_back(frame);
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
    if (data)
        addData(root, db, zone, all, frames);
    return root;
}

// The scripts: answers of constant cost, as cheap as the editor's. Each
// stand-in is a name, its parameters and its answer; ::cgbench::define 1
// makes them log each call with its words (and the file command too, which
// the generator joins every file's path with), ::cgbench::define 0 makes
// them answer only, with Tcl's own file command: so only the recording run
// pays for the log.
char const* const STAND_INS = R"(
namespace eval ::cgbench { variable log {}; variable dir {} }
namespace eval ::outputDirectory {}
namespace eval ::vlProperty {}
namespace eval ::c {}
set ::cgbench::standIns {
    ::outputDirectory::getOutputDirectory {} { return $::cgbench::dir }
    ::vlProperty::get {obj name default} {
        if {[info exists ::cgbench::p($obj,$name)]} { return $::cgbench::p($obj,$name) }
        return $default
    }
    ::vlProperty::set {obj name value} { ::set ::cgbench::p($obj,$name) $value }
    ::getErrorLink {x} { return login }
    ::getRoleList {x} { return {Admin Gast} }
    ::getStyleSheetBlock {x} { return nav }
    ::copyFile {a b} {}
    ::getSQLQuery {x} { return {select name from person where name = '$name'} }
    ::isLimitDataSource {x} { expr {[incr ::cgbench::lists] % 2} }
    ::getWebpageName {x} { return page0 }
    ::c::evalSimplePathExpression {obj path} { return $obj }
}
proc ::cgbench::define {logged} {
    foreach {name parameters answer} $::cgbench::standIns {
        set log "lappend ::cgbench::log \[list [list $name]"
        foreach p $parameters { append log " \$$p" }
        proc $name $parameters [expr {$logged ? "$log\]\n$answer" : $answer}]
    }
    if {$logged && [info commands ::cgbench::file] eq {}} {
        rename ::file ::cgbench::file
        proc ::file {args} { lappend ::cgbench::log [list ::file {*}$args]; ::cgbench::file {*}$args }
    } elseif {!$logged && [info commands ::cgbench::file] ne {}} {
        rename ::file {}
        rename ::cgbench::file ::file
    }
}
::cgbench::define 0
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

// How the generator takes a script's answer: held and dropped, read as a
// text, as a truth value, or as a pointer (an element's key).
enum class Take { held, text, truth, pointer };

// The answers not read as a text, by the stand-in's name.
struct TakenAs {
    char const* command;
    Take take;
};
TakenAs const TAKEN_AS[] = {
    {"::vlProperty::get", Take::pointer},    // the element's key (viewcore/callbacks/vl_key.cpp)
    {"::isLimitDataSource", Take::truth},    // codegen/list_outputs.cpp
    {"::vlProperty::set", Take::held},
    {"::copyFile", Take::held},
};

Take takeOf(Tcl_Obj* command)
{
    for (TakenAs const& t : TAKEN_AS)
        if (std::strcmp(Tcl_GetString(command), t.command) == 0)
            return t.take;
    return Take::text;
}

// Reads the interpreter's result as the generator's call layer and its
// caller do.
void takeAnswer(Take take)
{
    VLValue const answer(Tcl_GetObjResult(TclInterp));
    switch (take) {
    case Take::held:
        break;
    case Take::text:
        benchmark::DoNotOptimize(VLString(answer).getTempCharPtr());
        break;
    case Take::truth:
        benchmark::DoNotOptimize(VLBoolean(answer).getBoolean());
        break;
    case Take::pointer:
        benchmark::DoNotOptimize(VLVoidPointer(answer).getPtr());
        break;
    }
}

// A recorded script call: count words from first in its site's words, and
// how the generator takes its answer.
struct Call {
    std::size_t first;
    int count;
    Take take;
};

// A written file: its path, the length of the path's directory with its
// slash, and its bytes.
struct File {
    std::string path;
    std::size_t dir;
    std::string bytes;
};

struct Site {
    MERoot* root;
    std::string dir;
    std::vector<Tcl_Obj*> words;  // one warm run's script calls' words, a reference on each
    std::vector<Call> calls;      // those calls
    std::vector<File> files;      // and its files
    bench::FreshWords fresh;       // the words of those calls that the generator makes anew
};

std::size_t bytes(Site const& s)
{
    std::size_t n = 0;
    for (File const& file : s.files)
        n += file.bytes.size();
    return n;
}

void replay(Site const& s);
void freshen(Site& s);
void findFresh(Site& s);

// One run of the generator into the site's directory.
void generate(Site const& s)
{
    Tcl_SetVar2(TclInterp, "::cgbench::dir", nullptr, s.dir.c_str(), TCL_GLOBAL_ONLY);
    s.root->startProcessor_codeGen();
}

// Removes the sites' directories when the program ends.
struct Sites : std::map<std::pair<long, bool>, Site> {
    ~Sites()
    {
        for (auto const& [key, s] : *this) {
            for (File const& file : s.files)
                std::remove(file.path.c_str());
            rmdir(s.dir.c_str());
        }
    }
};

Site& site(long pages, bool data)
{
    static Sites sites;
    static bool standIns = (vltest::eval(STAND_INS), true);
    (void)standIns;
    auto it = sites.find({pages, data});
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
    Site s{makeSite(pages, data), dir, {}, {}, {}, {}};
    generate(s);  // the first run stores the elements' keys
    vltest::eval("set ::cgbench::log {}; ::cgbench::define 1");
    generate(s);
    Tcl_Obj* log = Tcl_GetVar2Ex(TclInterp, "::cgbench::log", nullptr, TCL_GLOBAL_ONLY);
    int n = 0;
    Tcl_Obj** items = nullptr;
    Tcl_ListObjGetElements(TclInterp, log, &n, &items);
    for (int i = 0; i < n; ++i) {
        int count = 0;
        Tcl_Obj** words = nullptr;
        Tcl_ListObjGetElements(TclInterp, items[i], &count, &words);
        s.calls.push_back(Call{s.words.size(), count, takeOf(words[0])});
        for (int w = 0; w < count; ++w) {
            Tcl_IncrRefCount(words[w]);
            s.words.push_back(words[w]);
        }
    }
    vltest::eval("::cgbench::define 0");
    vltest::eval("set ::cgbench::log {}");
    for (auto& [name, text] : filesOf(dir))
        s.files.push_back(File{s.dir + "/" + name, s.dir.size() + 1, std::move(text)});
    // One run of each uncounted: the recorded calls keep the recording
    // run's objects alive, so the next run would take fresh memory for its
    // own where later runs reuse what the run before them freed; the
    // replay's words find their commands, defined anew after the recording.
    generate(s);
    findFresh(s);
    freshen(s);
    replay(s);
    return sites.emplace(std::make_pair(pages, data), std::move(s)).first->second;
}

// Finds the words the generator makes anew for its run or its call (texts
// such as file names) among those it keeps from run to run (the objects of
// commands, constants, handles, answers kept by the stand-ins); a command's
// word is taken as kept: the generator's are kept for the process.
void findFresh(Site& s)
{
    std::vector<std::size_t> slots;
    for (Call const& call : s.calls)
        for (std::size_t slot = call.first + 1; slot < call.first + call.count; ++slot)
            slots.push_back(slot);
    s.fresh.find(s.words, slots);
}

// Fresh plain-text objects in the slots of the words the generator makes
// anew (bench::FreshWords::freshen).
void freshen(Site& s) { s.fresh.freshen(s.words); }

// The floor: the same script calls through the path the generator's call
// layer takes (Tcl_EvalObjv on the words, at global level: the words it
// keeps from run to run as those objects, those it makes anew as fresh
// plain texts, see freshen), each answer read as the generator reads it,
// then the same bytes into the same files by the generator's file rule: a
// private folder made in the directory for the run (under a umask that
// leaves the owner's bits), opened through the directory's descriptor,
// locked and found still there, its default ACL asked for, then for each
// file its permissions read and, where it is replaced, its access ACL, a
// temporary file made in the folder with them, one write, the permissions
// set where the umask took part of them (the umask read at most once per
// run, only when needed), closed and renamed over the file; the folder
// removed through the directory's descriptor at the end.
void replay(Site const& s)
{
    for (Call const& call : s.calls) {
        if (Tcl_EvalObjv(TclInterp, call.count, s.words.data() + call.first, TCL_EVAL_GLOBAL) != TCL_OK)
            std::abort();
        takeAnswer(call.take);
    }
    bool maskKnown = false;
    mode_t maskValue = 0;
    auto mask = [&] {
        if (!maskKnown) {
            maskValue = umask(0);
            umask(maskValue);
            maskKnown = true;
        }
        return maskValue;
    };
    if (s.files.empty())
        return;
    char folder[PATH_MAX];
    std::size_t const dir = s.files.front().dir;
    std::memcpy(folder, s.files.front().path.data(), dir);
    folder[dir] = '\0';
    int const dirFd = open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::memcpy(folder + dir, ".vltmp.XXXXXX", 14);
    mode_t const m = mask();
    if ((m & 0700) != 0)
        umask(m & 077);
    bool const made = dirFd >= 0 && mkdtemp(folder);
    if ((m & 0700) != 0)
        umask(m);
    if (!made)
        std::abort();
    int const folderFd = openat(dirFd, folder + dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat there {}, opened {};
    if (folderFd < 0 || flock(folderFd, LOCK_EX | LOCK_NB) != 0 ||
        fstatat(dirFd, folder + dir, &there, AT_SYMLINK_NOFOLLOW) != 0 || fstat(folderFd, &opened) != 0 ||
        there.st_ino != opened.st_ino)
        std::abort();
    bool const defaultAcl = fgetxattr(folderFd, "system.posix_acl_default", nullptr, 0) > 0;
    for (File const& file : s.files) {
        char const* const path = file.path.c_str();
        struct stat st {};
        bool const replacing = lstat(path, &st) == 0;
        if (defaultAcl || (replacing && lgetxattr(path, "system.posix_acl_access", nullptr, 0) > 0))
            std::abort();  // the sites' files have none
        mode_t const mode = replacing ? st.st_mode & 07777 : 0666;
        int const fd = openat(folderFd, "file", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (fd < 0 || write(fd, file.bytes.data(), file.bytes.size()) != static_cast<ssize_t>(file.bytes.size()))
            std::abort();
        if (replacing && ((mode & ~mode_t(0777)) != 0 || (mode & mask()) != 0) && fchmod(fd, mode) != 0)
            std::abort();
        if (close(fd) != 0 || renameat(folderFd, "file", AT_FDCWD, path) != 0)
            std::abort();
    }
    if (unlinkat(dirFd, folder + dir, AT_REMOVEDIR) != 0 || close(folderFd) != 0 || close(dirFd) != 0)
        std::abort();
}

// Seconds on both clocks: the thread's CPU time, which the machine's other
// work does not lengthen, and the wall clock.
struct Seconds {
    double cpu = 0;
    double wall = 0;
    Seconds& operator+=(Seconds const& o)
    {
        cpu += o.cpu;
        wall += o.wall;
        return *this;
    }
};

double threadCpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The seconds f takes on both clocks.
template <class F>
Seconds timed(F f)
{
    double const cpu = threadCpuNow();
    auto const wall = std::chrono::steady_clock::now();
    f();
    return {threadCpuNow() - cpu, bench::secondsSince(wall)};
}

void BM_CodeGenSite(benchmark::State& state)
{
    long const pages = state.range(0);
    bool const data = state.range(1) != 0;
    bench::lineNotToCross(state, data ? 2.35 : 2.05);
    Site& s = site(pages, data);
    Seconds gen, floor;
    long genFaults = 0, floorFaults = 0;
    for (auto _ : state) {
        long const f0 = bench::minorFaults();
        gen += timed([&] { bench::counted([&] { generate(s); }); });
        freshen(s);
        long const f1 = bench::minorFaults();
        floor += timed([&] { bench::countedFloor([&] { replay(s); }); });
        genFaults += f1 - f0;
        floorFaults += bench::minorFaults() - f1;
    }
    double n = static_cast<double>(state.iterations());
    // The thread's CPU time; the wall clock's figures as wall_*.
    state.counters["generate_ms"] = gen.cpu * 1e3 / n;
    state.counters["floor_ms"] = floor.cpu * 1e3 / n;
    state.counters["ratio"] = gen.cpu / floor.cpu;
    state.counters["wall_ratio"] = gen.wall / floor.wall;
    // Fresh memory pages first touched (minor faults) per run and per floor.
    state.counters["faults_per_run"] = static_cast<double>(genFaults) / n;
    state.counters["floor_faults_per_run"] = static_cast<double>(floorFaults) / n;
    state.counters["us_per_page"] = gen.cpu * 1e6 / n / static_cast<double>(pages);
    state.counters["script_calls"] = static_cast<double>(s.calls.size());
    state.counters["files"] = static_cast<double>(s.files.size());
    state.counters["MB"] = static_cast<double>(bytes(s)) / 1e6;
    state.counters["peak_MB"] = bench::peakResidentMB();
    state.counters["kB_per_page"] = static_cast<double>(bytes(s)) / 1e3 / static_cast<double>(pages);
}
// The second argument: 1 for the site with data, measured at 1 000, 2 000
// and 10 000 pages (the largest in fewer runs). Every file starts at
// indentation 0, so its bytes per page stay the same over the sizes.
BENCHMARK(BM_CodeGenSite)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeGenSite)->Args({10000, 1})->Iterations(2)->Unit(benchmark::kMillisecond);

// Seconds of all runs of the smaller site and of the larger, alternately.
std::pair<double, double> timeBoth(benchmark::State& state, Site const& small, Site const& large)
{
    double a = 0, b = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        generate(small);
        a += bench::secondsSince(t0);
        auto t1 = std::chrono::steady_clock::now();
        generate(large);
        b += bench::secondsSince(t1);
    }
    return {a, b};
}

// Time per page and per byte written of the larger site over those of the
// smaller: 10 000 and 1 000 pages, or with data (argument 1) 2 000 and 1 000.
void BM_CodeGenGrowth(benchmark::State& state)
{
    bool const data = state.range(0) != 0;
    long const smallPages = 1000, largePages = data ? 2000 : 10000;
    Site& small = site(smallPages, data);
    Site& large = site(largePages, data);
    auto [a, b] = timeBoth(state, small, large);
    state.counters["time_ratio_per_page"] = (b / largePages) / (a / smallPages);
    state.counters["time_ratio_per_byte"] =
        (b / static_cast<double>(bytes(large))) / (a / static_cast<double>(bytes(small)));
}
BENCHMARK(BM_CodeGenGrowth)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// The frame of the first page of a site that makeSite made.
MEFrame* firstFrame(MERoot* root)
{
    auto* app = dynamic_cast<MEWebApplication*>(root->getAttr_webApp()->getFirst());
    auto* zone = dynamic_cast<MERootWebZone*>(app->getAttr_webZone()->getFirst());
    auto* page = dynamic_cast<MEWebPage*>(zone->getAttr_webTargets()->getFirst());
    return dynamic_cast<MEFrame*>(page->getAttr_frame()->getFirst());
}

// A site of one page whose form has a text field per condition definition
// of the library, each checked by its own definition; it writes the files
// of the one-page site.
MERoot* makeConditionSite(long definitions)
{
    MERoot* root = makeSite(1, false);
    MEFrame* frame = firstFrame(root);
    auto* library = add(root->getAttr_library(), new MELibrary());
    auto* form = add(frame->getAttr_components(), new MEFormular());
    for (long i = 0; i < definitions; ++i) {
        auto* check = add(library->getAttr_formularconditions(), new MEFormularConditionDefinition());
        setText(check->getAttr_name(), "check" + std::to_string(i));
        setText(check->getAttr_body(), "if ($fieldValue == '') { $error = 'leer'; }");
        auto* text = add(form->getAttr_elements(), new MEFormularTextElement());
        setText(text->getAttr_name(), "field" + std::to_string(i));
        add(text->getAttr_condition(), new MEFormularCondition())->getAttr_condition()->setValue(VLObjectPointer(check));
    }
    return root;
}

// Times of two one-page sites of the sizes small and large made by make,
// run alternately after a first run each (which stores the elements'
// keys): the milliseconds of each, and the time per unit of the larger
// over that of the smaller as the counter named ratio.
template <class Make>
void timeGrowth(benchmark::State& state, Make make, long smallCount, long largeCount, char const* ratio)
{
    std::string const dir = site(1, false).dir;  // the scripts' stand-ins defined, and a directory
    Site small{make(smallCount), dir, {}, {}, {}, {}};
    Site large{make(largeCount), dir, {}, {}, {}, {}};
    generate(small);
    generate(large);
    auto [a, b] = timeBoth(state, small, large);
    double n = static_cast<double>(state.iterations());
    state.counters["small_ms"] = a * 1e3 / n;
    state.counters["large_ms"] = b * 1e3 / n;
    state.counters[ratio] = (b / static_cast<double>(largeCount)) / (a / static_cast<double>(smallCount));
}

// Time per condition definition of a form with 16 000 of them over that of
// one with 1 000 (every definition named once, so each form's check
// library holds them all).
void BM_CodeGenConditionGrowth(benchmark::State& state)
{
    timeGrowth(state, makeConditionSite, 1000, 16000, "time_ratio_per_definition");
}
BENCHMARK(BM_CodeGenConditionGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

// A site of one page whose paragraph holds n characters of one kind, as
// Tcl holds them: above U+FFFF (two surrogates each), NUL (C0 80), or
// bytes that are no UTF-8 (a lone FF each); each file is converted to
// standard UTF-8 as it is written.
MERoot* makeLongTextSite(long kind, long n)
{
    static char const* const units[] = {"\xED\xA0\xBD\xED\xB8\x80", "\xC0\x80", "\xFF"};
    MERoot* root = makeSite(1, false);
    MEFrame* frame = firstFrame(root);
    std::string text;
    for (long i = 0; i < n; ++i)
        text += units[kind];
    auto* para = add(frame->getAttr_components(), new MEParagraph());
    setText(add(para->getAttr_fragments(), new METextFragment())->getAttr_value(), text);
    return root;
}

// Time per character of a paragraph of 160 000 over that of one of 40 000,
// for each kind of makeLongTextSite (0, 1, 2): near 1 where the generator
// is linear in its texts.
void BM_CodeGenLongText(benchmark::State& state)
{
    long const kind = state.range(0);
    timeGrowth(state, [kind](long n) { return makeLongTextSite(kind, n); }, 40000, 160000, "time_ratio_per_char");
}
BENCHMARK(BM_CodeGenLongText)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
