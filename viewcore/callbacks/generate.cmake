# The plain script call-back wrappers come from callbacks.tbl.
vl_generate(FAMILY callbacks TABLES callbacks.tbl
  OUTPUTS viewcore/callbacks/callbacks.gen.h
          viewcore/callbacks/vl_access.gen.cpp
          viewcore/callbacks/vl_draw.gen.cpp
          viewcore/callbacks/vl_log.gen.cpp
          viewcore/callbacks/vl_message.gen.cpp
          viewcore/callbacks/vl_property.gen.cpp
          viewcore/callbacks/vl_system.gen.cpp)
