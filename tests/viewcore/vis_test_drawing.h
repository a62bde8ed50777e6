// Drawings written by a test: a drawing whose draw() runs the given
// declarations, and the coordinate lists as text ("10 70").
#ifndef WEBVL_TESTS_VIEWCORE_VIS_TEST_DRAWING_H
#define WEBVL_TESTS_VIEWCORE_VIS_TEST_DRAWING_H

#include "viewcore/drawing/vis_vector_drawing.h"
#include "viewcore/drawing/vis_vector_drawing_trafo.h"

#include <functional>
#include <memory>
#include <string>

// Lets a test give a drawing its declarations as a function and compare coordinates as plain
// strings. TestDrawing keeps the function and runs it on itself at each draw().
class TestDrawing : public VisVectorDrawing {
public:
    explicit TestDrawing(std::function<void(VisVectorDrawing&)> declarations) : decl(std::move(declarations)) {}
    void draw() override { decl(*this); }

    // Ownership passes from one unique_ptr to the next through release(). The downcast is
    // unchecked, so getDrawingTrafo() must make a VisVectorDrawingTrafo.
    std::unique_ptr<VisVectorDrawingTrafo> trafo()
    {
        return std::unique_ptr<VisVectorDrawingTrafo>(static_cast<VisVectorDrawingTrafo*>(getDrawingTrafo().release()));
    }

private:
    std::function<void(VisVectorDrawing&)> decl;
};

inline std::string text(DynamicalArray<int> const& a)
{
    std::string s;
    // The blank goes before each number but the first, so an empty list gives an empty string.
    for (int i = 0; i < a.getSize(); ++i)
        s += (i ? " " : "") + std::to_string(a[i]);
    return s;
}

inline std::string text(VisIntVector v) { return std::to_string(v.x) + " " + std::to_string(v.y); }

inline VisContainerInterface2 leaf(int w, int h)
{
    return VisContainerInterface2(VisIntVector(w, h), VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)));
}

#endif
