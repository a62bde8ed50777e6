# The plain script call-back wrappers come from viewcore/callbacks.tbl.
vl_generate(FAMILY callbacks TABLES callbacks.tbl
  OUTPUTS viewcore/callbacks.gen.h
          viewcore/vl_access.gen.cpp
          viewcore/vl_draw.gen.cpp
          viewcore/vl_log.gen.cpp
          viewcore/vl_message.gen.cpp
          viewcore/vl_property.gen.cpp)

# The view trees: node types and constructors of every view with a grammar
# table, the shared grammar and visit tables, and the element classes'
# builders and start methods, from the grammars and the model's table.
set(VIEWTREE_VIEWS dataBaseView fcDlg codeGen rootView webPageView globalFrameView
    navigationBarView metaInformation stylesheetView sspDlg webActionView)
set(VIEWTREE_FOLDERS viewcore views/root codegen)
set(VIEWTREE_OUTPUTS viewcore/grammar_tables.gen.cpp)
foreach(f IN LISTS VIEWTREE_FOLDERS)
  list(APPEND VIEWTREE_OUTPUTS ${f}/nodes.gen.h ${f}/constructors.gen.h ${f}/constructors.gen.cpp)
endforeach()
foreach(v IN LISTS VIEWTREE_VIEWS)
  list(APPEND VIEWTREE_OUTPUTS model/builders_${v}.gen.cpp)
endforeach()
vl_generate(FAMILY viewtree
  TABLES grammar.tbl ../model/model.tbl ../views/root/grammar.tbl ../codegen/grammar.tbl
  OUTPUTS ${VIEWTREE_OUTPUTS})
