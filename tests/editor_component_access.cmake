# Fails when code outside the editor's own folder reaches into the editor component: raw
# messages (SendScintilla, SCI_...) or the component's class. Everything else goes through
# SourceEditor's typed methods.
#   cmake -DSOURCE_DIR=<repository> -P editor_component_access.cmake
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cc")
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(editing/|build[^/]*/|\\.)")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" hits REGEX "SendScintilla|SCI_[A-Z]|EditorComponent")
  if(hits)
    list(APPEND offenders "${source}: ${hits}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "the editor component is reached from outside editing/:\n  ${listed}")
endif()
list(LENGTH sources read)
message(STATUS "only editing/ reaches the editor component (${read} files read)")
