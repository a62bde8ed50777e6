# The code generator's families: the templates, the folding list cells of
# the codeGen tree and the handle lists of form conditions.
vl_generate(FAMILY zat_templates TABLES templates.tbl
  OUTPUTS codegen/templates.gen.h codegen/templates.gen.cpp)
vl_generate(FAMILY list_folds TABLES codeGen_grammar.tbl codeGen_visits.tbl
  OUTPUTS codegen/list_folds.gen.cpp)
vl_generate(FAMILY ptrlist TABLES ptr_lists.tbl
  OUTPUTS codegen/object_pointer_list.gen.h)
