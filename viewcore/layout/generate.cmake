# The settings of the distributed list slots of the layout roles.
vl_generate(FAMILY distributed_lists TABLES distributed_lists.tbl
  OUTPUTS viewcore/layout/distributed_lists.gen.h
          viewcore/layout/distributed_lists.gen.cpp)
