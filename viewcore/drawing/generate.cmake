# The drawing specifications of the diagram views (drawings.tbl) and the
# engine's pointer lists (ptr_lists.tbl).
vl_generate(FAMILY drawings TABLES drawings.tbl
  OUTPUTS viewcore/drawing/drawings.gen.h
          viewcore/drawing/drawings.gen.cpp)
vl_generate(FAMILY ptrlist TABLES ptr_lists.tbl OUTPUTS viewcore/drawing/vis_ptr_lists.gen.h)
