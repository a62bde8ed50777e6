# The untyped pointer list: the runtime's instance of the pointer-list template.
vl_generate(FAMILY ptrlist TABLES ptr_lists.tbl OUTPUTS runtime/void_ptr_list.gen.h)
