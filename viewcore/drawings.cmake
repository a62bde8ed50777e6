# The drawing specifications of the diagram views (drawings.tbl) and the
# distributed list slots of their layout roles (distributed_lists.tbl).
vl_generate(FAMILY drawings TABLES drawings.tbl
  OUTPUTS viewcore/drawings.gen.h
          viewcore/drawings.gen.cpp)
vl_generate(FAMILY distributed_lists TABLES distributed_lists.tbl
  OUTPUTS viewcore/distributed_lists.gen.h
          viewcore/distributed_lists.gen.cpp)
