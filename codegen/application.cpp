// The web application's two passes, its part of the site's key, its roles
// (the array of globals.php, beside the function through which pages print
// values) and its external links.
#include "codegen/quoted_text.h"
#include "codegen/standard_utf8.h"
#include "codegen/visit_support.h"

#include <string>

namespace {

_TPpcodeGen_WebApplication_roles* rolesSlot(_TPpcodeGen_WebApplication* n)
{
    return static_cast<_TPpcodeGen_WebApplication_roles*>(n->slot_roles());
}

// The site keeps a visitor's roles and a page's roles as texts of names
// separated by blanks: a role whose name is empty or holds a blank would
// match the wrong roles, so such a model is refused before any file.
void checkRoleNames(MEWebApplication* app)
{
    cg::eachElement<MEWebRole>(app->getAttr_roles(), [](MEWebRole* role) {
        std::string name = cg::text(cg::textOf(role->getAttr_name()));
        if (name.empty())
            throw VLString("a role of the application has an empty name; role lists are names separated by blanks");
        if (name.find(' ') != std::string::npos)
            throw VLString(("the role " + quotedText(name.c_str()) +
                            " has a blank in its name; role lists are names separated by blanks")
                               .c_str());
    });
}

// The application's part of the site's key, what the model says of it: its
// name, and its database's name and host, each a netstring (its length in
// bytes as the files hold it, ':', the text, ','), so that no two models
// give one text.
std::string applicationKey(MEWebApplication* app)
{
    std::string key;
    auto part = [&key](ObservedType* a) {
        VLString value = cg::textOf(a);
        char const* text = cg::text(value);
        key += std::to_string(standardUtf8(text).size()) + ':' + text + ',';
    };
    part(app->getAttr_name());
    cg::eachElement<MEDataBase>(app->getAttr_database(), [&](MEDataBase* db) {
        part(db->getAttr_name());
        part(db->getAttr_hostName());
    });
    return key;
}

}  // namespace

// The first pass: role names checked, the files no content needs (the
// database's first), the style sheet's and meta file's names; the files it
// makes before the last of the site's names is checked wait until then.
void _VS1pcodeGen_WebApplication(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebApplication*>(node);
    MEWebApplication* e = cg::bindElement<MEWebApplication>(n);
    checkRoleNames(e);
    // Every page's and action's session start: the resend of a shown form
    // answered before anything else runs, its refusal page with it.
    c.sessionStart = ZATSessionStart(ZATPhpSingle(applicationKey(e).c_str()),
                                     ZATFormRefused(ZATPageQuery(), cg::formRefusedLog()));
    cg::Offer<_TPpcodeGen_WebApplication> app(c.app, n);
    c.holdingFiles = true;
    cg::visit(1, n->slot_webZone(), c);  // every target's file name and link properties
    // dbinit.php and connect.php first: their SQL texts are read (and may
    // be refused) before any file is written.
    cg::visit(1, n->slot_database(), c);
    cg::visit(1, n->slot_navigationBar(), c);  // navigationbar.php
    cg::visit(1, n->slot_styleSheet(), c);  // the style sheet's file and class names
    char const* styleSheetFile = c.out.fileName;
    cg::visit(1, n->slot_frames(), c);  // the global frames' file name
    cg::visit(1, n->slot_meta(), c);  // the meta information's file
    char const* metaFile = c.out.fileName;
    cg::checkContentNames(c, n->_ATobjPtr);  // before any file is written or image copied
    cg::writeHeldFiles(c);  // every name of the site checked: no refusal of a name follows
    cg::visit(1, n->slot_roles(), c);
    rolesSlot(n)->_ATrolesCode = c.list.code;
    cg::visit(1, n->slot_linksExtern(), c);  // external links
    // Pages link the style sheet as every file of the site, in an
    // attribute; the meta file's name stands in an include statement's literal.
    n->_ATstyleSheetFileName = ZATAsIs(*styleSheetFile ? htmlAttr(urlPath(styleSheetFile)) : "");
    n->_ATmetaFileName = ZATPhpSingle(metaFile);
    cg::setProperty(c, MetaFileName, n->_ATobjId, n->_ATmetaFileName);
    cg::setProperty(c, StyleSheetFileName, n->_ATobjId, n->_ATstyleSheetFileName);
}

// The second pass: contents and global frames, then the page and action files, then globals.php.
void _VS2pcodeGen_WebApplication(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebApplication*>(node);
    cg::Offer<_TPpcodeGen_WebApplication> app(c.app, n);
    n->_ATimagePath = cg::textOf(n->_ATobjPtr->getAttr_imagePath());
    cg::visit(2, n->slot_webZone(), c);  // page contents, images copied
    cg::visit(2, n->slot_frames(), c);  // global frames: their contents and files
    cg::visit(3, n->slot_webZone(), c);  // page and action files
    _SZAT0* code =
        ZATPHPGlobals(ZATSeq(ZATSeq(ZATIncludeOnly(), ZATXhtmlText()),
                             ZATPHPArray(ZATAsIs("WebRolle_Array"), rolesSlot(n)->_ATrolesCode)));
    cg::writeFile(c, VLString("globals.php"), code);
}

// A role: its name in a '...' literal, an entry of the roles array.
void _VS1pcodeGen_WebRole(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebRole*>(node);
    MEWebRole* e = cg::bindElement<MEWebRole>(n);
    VLString name = cg::textOf(e->getAttr_name());
    c.out.code = ZATApostroph(ZATPhpSingle(name.getTempCharPtr()));
}

// An external link: its URL, as an attribute, is the target's file name.
void _VS1pcodeGen_LinkTargetExtern(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_LinkTargetExtern*>(node);
    MELinkTargetExtern* e = cg::bindElement<MELinkTargetExtern>(n);
    VLString url = cg::textOf(e->getAttr_url());
    cg::setProperty(c, TargetFileName, n->_ATobjId, ZATHtmlAttr(url.getTempCharPtr()));
}
