# The root view's families: its read-only visits, from its grammar, the
# model's attribute table and the rows of family "readonly" of its visits.
vl_generate(FAMILY rootview_readonly
  TABLES rootView_grammar.tbl ../../model/model.tbl rootView_visits.tbl
  OUTPUTS views/root/readonly.gen.cpp)
