# The families of the style sheet, navigation-bar, meta-information and
# dialog views: the dialogs' fields and the elements that hold them.
vl_generate(FAMILY dialog_fields
  TABLES ../../viewcore/tree/grammar.tbl sspDlg_grammar.tbl fcDlg_grammar.tbl sspDlg_visits.tbl fcDlg_visits.tbl dialog_fields.tbl
  OUTPUTS views/style/dialog_fields.gen.cpp)
