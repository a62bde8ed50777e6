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
# Each grammar as <folder>/<view>: its table is <folder>/<view>_grammar.tbl.
set(VIEWTREE_GRAMMARS views/root/rootView codegen/codeGen views/action/webActionView
    views/database/dataBaseView views/style/stylesheetView views/style/sspDlg views/style/fcDlg
    views/style/metaInformation views/style/navigationBarView views/page/webPageView
    views/page/globalFrameView)
set(VIEWTREE_TABLES grammar.tbl ../model/model.tbl)
set(VIEWTREE_OUTPUTS viewcore/grammar_tables.gen.cpp)
foreach(g IN ITEMS viewcore/shared ${VIEWTREE_GRAMMARS})
  list(APPEND VIEWTREE_OUTPUTS ${g}_nodes.gen.h ${g}_constructors.gen.h ${g}_constructors.gen.cpp)
endforeach()
foreach(g IN LISTS VIEWTREE_GRAMMARS)
  list(APPEND VIEWTREE_TABLES ../${g}_grammar.tbl)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${g}_visits.tbl)
    list(APPEND VIEWTREE_TABLES ../${g}_visits.tbl)
  endif()
endforeach()
foreach(v IN LISTS VIEWTREE_VIEWS)
  list(APPEND VIEWTREE_OUTPUTS model/builders_${v}.gen.cpp)
endforeach()
vl_generate(FAMILY viewtree
  TABLES ${VIEWTREE_TABLES}
  OUTPUTS ${VIEWTREE_OUTPUTS})
include(${CMAKE_CURRENT_LIST_DIR}/drawings.cmake)
