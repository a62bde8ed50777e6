# The code generator's families: the templates, the handle lists of form
# conditions, the names that generated PHP functions must not take and the
# letters file names are compared by for collisions, the characters
# refusals and the site's log show as escapes. Its
# visits and folding list cells come with its tree (codeGen_visits.tbl).
vl_generate(FAMILY zat_templates TABLES templates.tbl
  OUTPUTS codegen/templates.gen.h codegen/templates.gen.cpp)
vl_generate(FAMILY ptrlist TABLES ptr_lists.tbl
  OUTPUTS codegen/object_pointer_list.gen.h)
vl_generate(FAMILY php_names TABLES php_names.tbl
  OUTPUTS codegen/php_names.gen.cpp
  SOURCES codegen/templates.tbl share/php/mysql_compat.php)
vl_generate(FAMILY letter_forms TABLES letter_forms.tbl
  OUTPUTS codegen/letter_forms.gen.cpp)
vl_generate(FAMILY invisible_characters TABLES invisible_characters.tbl
  OUTPUTS codegen/invisible_characters.gen.cpp)
