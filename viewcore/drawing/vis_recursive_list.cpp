// Building and drawing the chain of a recursive list: elements go into the
// "listelement" containers, each level into its predecessor's "sublist".
#include "viewcore/drawing/vis_recursive_list.h"

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_container_position.h"

#include <cassert>

// Lays a list out as a chain of drawings in which one level holds the next as a sub-element.
// calcSize hands out the list and form elements, then expands from the end back to the root, so
// that a level's size is known before its predecessor needs it. draw runs the other way, because a
// level gets its place from the drawing before it. Both work on deriv, which calcSize fills by
// appending while it uses up listElements, so an object serves one layout.
VisRecursiveList::VisRecursiveList(VisDrawingTrafo* root, VisDrawing* rec, VisDrawingTrafo* term)
    : optRoot(root), optRec(rec), optTerm(term)
{
}

// made owns the transformation and deriv borrows the pointer, so the chain is valid only while
// made lives.
VisDrawingTrafo* VisRecursiveList::newRecursive()
{
    made.push_back(optRec->getDrawingTrafo());
    deriv.add(made.back().get());
    return made.back().get();
}

// Needs a non-empty list; calcSize tests listElements before each call.
VisContainerInterface2* VisRecursiveList::takeElement()
{
    VisContainerInterface2* e = HeadVisContainerInterface2PtrList(listElements);
    listElements = TailVisContainerInterface2PtrList(listElements);
    return e;
}

VisContainerInterface2* VisRecursiveList::calcSize()
{
    static char const* const element = "listelement";
    if (optRoot->containerExists(element)) {
        if (!listElements)
            vlError(VLString("FormList-Layout: RootDrawing has 'listelement' container, but the List is empty"));
        else
            optRoot->setSubElement(takeElement(), element);
    }
    deriv.add(optRoot);
    if (!listElements && optTerm->containerExists(element)) {
        vlError(VLString("FormList-Layout: Too few list elements to fill rootDrawing and termDrawing 'listelement' containers"));
    } else {
        // With four elements and "listelement" in both root and terminal, the root has taken the
        // first, the second and third get repeated drawings and the terminal takes the fourth.
        // Without that container in the terminal, the fourth gets a repeated drawing too.
        while (LengthVisContainerInterface2PtrList(listElements) > 1)
            newRecursive()->setSubElement(takeElement(), element);
        if (listElements) {
            VisDrawingTrafo* last = optTerm->containerExists(element) ? optTerm : newRecursive();
            last->setSubElement(takeElement(), element);
        }
    }
    deriv.add(optTerm);

    for (VisContainerPosition2PtrList l = formElements; l; l = TailVisContainerPosition2PtrList(l)) {
        VisContainerPosition2* p = HeadVisContainerPosition2PtrList(l);
        if (optRoot->containerExists(p->containerName)) {
            optRoot->setSubElement(p->element, p->containerName);
        } else {
            assert(optTerm->containerExists(p->containerName));
            optTerm->setSubElement(p->element, p->containerName);
        }
    }
    // Must precede the expansion: a tiled drawing copies nodePtr into its interface in expand().
    for (int i = 0; i < deriv.getSize(); ++i) {
        deriv[i]->nodePtr = nodePtr;
        deriv[i]->listRootNodePtr = listRootNodePtr;
    }

    for (int i = deriv.getSize() - 1; i >= 2; --i)
        deriv[i - 1]->setSubElement(deriv[i]->expand(), "sublist");
    if (optRoot->containerExists("sublist")) {
        optRoot->setSubElement(deriv[1]->expand(), "sublist");
    } else {
        // deriv[1] exists even for an empty list, since root and terminal are both in the chain.
        assert(optRoot->containerExists("default"));
        optRoot->setSubElement(deriv[1]->expand(), "default");
    }
    return optRoot->expand();
}

void VisRecursiveList::draw()
{
    for (int i = 0; i < deriv.getSize(); ++i)
        deriv[i]->draw(i == deriv.getSize() - 1 ? -1 : i, visNoNode());
}
