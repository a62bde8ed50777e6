# The element classes, Model_Init and the table of element types come from
# model/model.tbl.
vl_generate(FAMILY model TABLES model.tbl
  OUTPUTS model/elements.gen.h
          model/elements_structure.gen.cpp
          model/elements_content.gen.cpp
          model/elements_form.gen.cpp
          model/elements_param.gen.cpp
          model/elements_database.gen.cpp
          model/elements_style.gen.cpp
          model/elements_action.gen.cpp
          model/element_types.gen.cpp
          model/view_builders.gen.h
          model/view_builders.gen.cpp)
