# The action view's visits made from the kit rows of its visits table
# (family visit_rows).
vl_generate(FAMILY visit_rows
  TABLES webActionView_grammar.tbl webActionView_visits.tbl
  OUTPUTS views/action/webActionView_visit_rows.gen.cpp)
