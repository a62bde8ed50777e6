# The plain script call-back wrappers come from viewcore/callbacks.tbl.
vl_generate(FAMILY callbacks TABLES callbacks.tbl
  OUTPUTS viewcore/callbacks.gen.h
          viewcore/vl_access.gen.cpp
          viewcore/vl_draw.gen.cpp
          viewcore/vl_log.gen.cpp
          viewcore/vl_message.gen.cpp
          viewcore/vl_property.gen.cpp)
