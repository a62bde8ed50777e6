# The database view's visits made from its visits table.
vl_generate(FAMILY database_visits
  TABLES dataBaseView_grammar.tbl dataBaseView_visits.tbl
  OUTPUTS views/database/visits.gen.cpp)
