# The project's one generation mechanism: a declarative table kept in the
# subsystem that owns a family is expanded by tools/vlgen at build time.
#
#   vl_generate(FAMILY <family> TABLES <table>... OUTPUTS <file>...
#               [SOURCES <file>...])
#
# runs `python3 tools/vlgen/vlgen.py <family> <outdir> <table>...
# [--sources <file>...]`, where the
# family is tools/vlgen/families/<family>.py. OUTPUTS are file names relative
# to ${VLGEN_OUTPUT_ROOT}; generated .cpp files are compiled into webvl_core,
# headers are included as "<subsystem>/<file>"; SOURCES (paths relative to
# the source root) are hand-written files the family checks against its
# tables. Nothing generated is committed.
set(VLGEN_OUTPUT_ROOT ${CMAKE_BINARY_DIR}/gen)
set(VLGEN_TOOL ${CMAKE_SOURCE_DIR}/tools/vlgen/vlgen.py)
file(GLOB VLGEN_TOOL_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tools/vlgen/*.py ${CMAKE_SOURCE_DIR}/tools/vlgen/families/*.py)

function(vl_generate)
  cmake_parse_arguments(G "" "FAMILY" "TABLES;OUTPUTS;SOURCES" ${ARGN})
  set(tables)
  foreach(t IN LISTS G_TABLES)
    list(APPEND tables ${CMAKE_CURRENT_LIST_DIR}/${t})
  endforeach()
  set(outputs)
  foreach(o IN LISTS G_OUTPUTS)
    list(APPEND outputs ${VLGEN_OUTPUT_ROOT}/${o})
  endforeach()
  set(sources)
  if(G_SOURCES)
    set(sources --sources)
    foreach(s IN LISTS G_SOURCES)
      list(APPEND sources ${CMAKE_SOURCE_DIR}/${s})
    endforeach()
  endif()
  set(source_deps ${sources})
  list(REMOVE_ITEM source_deps --sources)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${VLGEN_TOOL} ${G_FAMILY} ${VLGEN_OUTPUT_ROOT} ${tables} ${sources}
    DEPENDS ${tables} ${source_deps} ${VLGEN_TOOL_SOURCES}
    COMMENT "Generating ${G_FAMILY} from its table"
    VERBATIM)
  target_sources(webvl_core PRIVATE ${outputs})
endfunction()
