# The view trees: node types and constructors of every view with a grammar
# table, the shared grammar and visit tables, and the element classes'
# builders and start methods, from the grammars, the views' visits tables
# and the model's table (the drawings' table for the names the rows give).
set(VIEWTREE_VIEWS dataBaseView fcDlg codeGen rootView webPageView globalFrameView
    navigationBarView metaInformation stylesheetView sspDlg webActionView)
# Each grammar as <folder>/<view>: its tables are <folder>/<view>_grammar.tbl
# and <folder>/<view>_visits.tbl (every view has one, so that adding rows
# never needs a new configure run).
set(VIEWTREE_GRAMMARS views/root/rootView codegen/codeGen views/action/webActionView
    views/database/dataBaseView views/style/stylesheetView views/style/sspDlg views/style/fcDlg
    views/style/metaInformation views/style/navigationBarView views/page/webPageView
    views/page/globalFrameView)
set(VIEWTREE_TABLES grammar.tbl ../../model/model.tbl ../layout/distributed_lists.tbl
    ../visits/column_types.tbl ../drawing/drawings.tbl)
set(VIEWTREE_SOURCES)
set(VIEWTREE_OUTPUTS viewcore/tree/grammar_tables.gen.cpp viewcore/tree/numbering.gen.h)
foreach(g IN ITEMS viewcore/tree/shared ${VIEWTREE_GRAMMARS})
  list(APPEND VIEWTREE_OUTPUTS ${g}_nodes.gen.h ${g}_constructors.gen.h ${g}_constructors.gen.cpp)
endforeach()
# The kit instances of each view come with its tree; the hand-written visits
# of the view folders are checked against the registrations.
foreach(g IN LISTS VIEWTREE_GRAMMARS)
  list(APPEND VIEWTREE_TABLES ../../${g}_grammar.tbl ../../${g}_visits.tbl)
  list(APPEND VIEWTREE_OUTPUTS ${g}_visits.gen.cpp ${g}_twin.gen.h)
  get_filename_component(folder ${g} DIRECTORY)
  file(GLOB folder_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND VIEWTREE_SOURCES ${folder_sources})
endforeach()
list(REMOVE_DUPLICATES VIEWTREE_SOURCES)
foreach(v IN LISTS VIEWTREE_VIEWS)
  list(APPEND VIEWTREE_OUTPUTS model/builders_${v}.gen.cpp)
endforeach()
vl_generate(FAMILY viewtree
  TABLES ${VIEWTREE_TABLES}
  OUTPUTS ${VIEWTREE_OUTPUTS}
  SOURCES ${VIEWTREE_SOURCES})
