# The code generator's families: the templates, the folding list cells of
# the codeGen tree, the handle lists of form conditions and the names that
# generated PHP functions must not take.
vl_generate(FAMILY zat_templates TABLES templates.tbl
  OUTPUTS codegen/templates.gen.h codegen/templates.gen.cpp)
vl_generate(FAMILY list_folds TABLES codeGen_grammar.tbl codeGen_visits.tbl
  OUTPUTS codegen/list_folds.gen.cpp)
vl_generate(FAMILY ptrlist TABLES ptr_lists.tbl
  OUTPUTS codegen/object_pointer_list.gen.h)
vl_generate(FAMILY php_names TABLES php_names.tbl
  OUTPUTS codegen/php_names.gen.cpp)
