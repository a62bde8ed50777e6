# The ::c command procedures: the generic commands of commands.tbl, then the
# per-type commands of the model's type table.
vl_generate(FAMILY commands
  TABLES commands.tbl ../model/model.tbl
  OUTPUTS tclinterface/commands.gen.cpp)
