// Every template printed with marker arguments at indentation 0 and 3,
// through a string and through a file's buffer, compared with its listing,
// and the indentation each leaves behind.
#include "codegen/templates.gen.h"
#include "string_sink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Listed {
    int net;
    std::string text;
};

// The listing: "@@ NAME INDENT NET LENGTH", then LENGTH bytes and a line feed.
std::map<std::pair<std::string, int>, Listed> readListing()
{
    std::string path = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/templates_listing.txt";
    std::ifstream in(path, std::ios::binary);
    std::map<std::pair<std::string, int>, Listed> listing;
    std::string head;
    while (std::getline(in, head)) {
        std::istringstream h(head);
        std::string at, name;
        int indent = 0, net = 0;
        std::size_t length = 0;
        h >> at >> name >> indent >> net >> length;
        std::string text(length, '\0');
        in.read(&text[0], static_cast<std::streamsize>(length));
        in.get();
        listing[{name, indent}] = {net, text};
    }
    return listing;
}

// With WEBVL_WRITE_LISTING set to a path, the listing of the templates as
// they print now is written there (for review before it replaces the file).
void writeListing(char const* path, std::vector<ZatArg> (*argsOf)(ZatTemplateInfo const&, std::vector<std::string>&))
{
    std::ofstream out(path, std::ios::binary);
    for (int t = 0; t < ZAT_TEMPLATE_COUNT; ++t) {
        std::vector<std::string> markers;
        std::vector<ZatArg> args = argsOf(ZAT_TEMPLATES[t], markers);
        for (int indent : {0, 3}) {
            int after = 0;
            std::string text = printed(ZAT_TEMPLATES[t].make(args.data()), indent, &after);
            out << "@@ " << ZAT_TEMPLATES[t].name << ' ' << indent << ' ' << (after - indent) / 3 << ' ' << text.size()
                << '\n' << text << '\n';
        }
    }
}

std::vector<ZatArg> markerArgs(ZatTemplateInfo const& info, std::vector<std::string>& markers)
{
    std::vector<ZatArg> args(static_cast<std::size_t>(info.argc));
    markers.clear();
    markers.reserve(static_cast<std::size_t>(info.argc));
    for (int i = 0; i < info.argc; ++i)
        markers.push_back(std::string("<<") + info.argNames[i] + ">>");
    for (int i = 0; i < info.argc; ++i) {
        if (info.kinds[i] == 'p')
            args[i].p = ZATAsIs(ZATStrdup(markers[i].c_str()));
        else
            args[i].t = ZATStrdup(markers[i].c_str());
    }
    return args;
}

TEST(TemplateTest, EveryTemplatePrintsItsListing)
{
    if (char const* path = std::getenv("WEBVL_WRITE_LISTING"))
        writeListing(path, &markerArgs);
    auto listing = readListing();
    ASSERT_EQ(ZAT_TEMPLATE_COUNT, 83)
        << "codegen/templates.tbl has another count of templates: set it here and below, then renew the listing"
           " and the expected sites by scripts/renew-expected.sh and review them with git diff";
    ASSERT_EQ(listing.size(), 2u * 83)
        << "tests/codegen/templates_listing.txt lists other templates: scripts/renew-expected.sh renews it";
    for (int t = 0; t < ZAT_TEMPLATE_COUNT; ++t) {
        ZatTemplateInfo const& info = ZAT_TEMPLATES[t];
        std::vector<std::string> markers;
        std::vector<ZatArg> args(static_cast<std::size_t>(info.argc));
        for (int i = 0; i < info.argc; ++i)
            markers.push_back(std::string("<<") + info.argNames[i] + ">>");
        for (int i = 0; i < info.argc; ++i) {
            if (info.kinds[i] == 'p')
                args[i].p = ZATAsIs(markers[i].c_str());
            else
                args[i].t = markers[i].c_str();
        }
        for (int indent : {0, 3}) {
            auto it = listing.find({info.name, indent});
            ASSERT_NE(it, listing.end()) << info.name;
            int after = 0;
            EXPECT_EQ(printed(info.make(args.data()), indent, &after), it->second.text)
                << info.name << " at " << indent;
            EXPECT_EQ(after - indent, 3 * info.balance) << info.name;
            EXPECT_EQ(info.balance, it->second.net) << info.name;
        }
    }
}

// Into a file's buffer, the sink every site file is printed through, each
// template prints its listing too, also at an indentation met again.
TEST(TemplateTest, EveryTemplatePrintsItsListingIntoAFileBuffer)
{
    auto listing = readListing();
    for (int t = 0; t < ZAT_TEMPLATE_COUNT; ++t) {
        ZatTemplateInfo const& info = ZAT_TEMPLATES[t];
        std::vector<std::string> markers;
        std::vector<ZatArg> args = markerArgs(info, markers);
        for (int indent : {3, 0, 3}) {
            int after = 0;
            EXPECT_EQ(printedInMemory(info.make(args.data()), indent, &after), (listing[{info.name, indent}].text))
                << info.name << " at " << indent;
            EXPECT_EQ(after - indent, 3 * info.balance) << info.name;
        }
    }
}

// Each file starts at indentation 0; only the database files, which
// nothing follows, end elsewhere.
TEST(TemplateTest, OnlyTheDatabaseFilesMoveTheIndentation)
{
    std::map<std::string, int> const moving = {{"DBFrame", 2}, {"DBConnect", -1}};
    for (int t = 0; t < ZAT_TEMPLATE_COUNT; ++t) {
        auto it = moving.find(ZAT_TEMPLATES[t].name);
        EXPECT_EQ(ZAT_TEMPLATES[t].balance, it == moving.end() ? 0 : it->second) << ZAT_TEMPLATES[t].name;
    }
}

}  // namespace
