# Each layer compiles against an include root of its own: a folder in the build tree holding
# links to the source folders that layer may use. Includes keep their spelling
# ("engine/core/Scene.h"), but a folder a layer may not use is absent from its root, so a
# wrong-way include does not compile. tools/layers.txt states the same rules for the checker,
# which also covers system headers and relative paths.

# polytank_include_root(NAME FOLDER...) links each FOLDER (relative to the source tree) into
# ${CMAKE_BINARY_DIR}/include-roots/NAME and sets NAME_INCLUDE_ROOT to that directory.
function(polytank_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  # Laid anew at every configure, so a folder taken off the list leaves no link behind.
  file(REMOVE_RECURSE ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "include root ${name}: no folder ${folder} in the source tree")
    endif()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(${name}_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()
