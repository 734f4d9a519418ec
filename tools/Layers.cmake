# Checks that includes run one way: each folder of src/ and server/ includes only the folders that it builds on,
# as ARCHITECTURE.md's table gives them, and only src/engine/ includes SDL or libcurl. The test driver knows nothing
# of the game, and no test reaches into a parent folder with "../".
#
#   cmake -DROOT=<source tree> -P tools/Layers.cmake
#
# Prints one line for each include that breaks the rule and fails if there is any.

cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "Usage: cmake -DROOT=<source tree> -P Layers.cmake")
endif()

# What each folder may include besides itself. A folder builds on the whole of the folders it names.
set(screens account lobby newgame match social economy progress settings)
set(modes online bot tutorial)
set(uses_engine)
set(uses_rules)
set(uses_server rules)
set(uses_data rules)
set(uses_services engine rules)
set(uses_app engine rules data services)
foreach(screen IN LISTS screens)
  set(uses_${screen} ${uses_app} app)
endforeach()
foreach(mode IN LISTS modes)
  set(uses_${mode} ${uses_match} match)
endforeach()
set(uses_game ${uses_app} app server ${screens} ${modes})
set(uses_main ${uses_game} game)
set(folders engine rules server data services app ${screens} ${modes} game)

# The files of the test driver, which runs any application of the engine.
set(driver Driver Network Sight Timeline Speaker TemporaryDirectory PinnedDrivers)

set(faults 0)
function(refuse file text)
  message("${file}: ${text}")
  math(EXPR count "${faults} + 1")
  set(faults ${count} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/src/*.[ch]pp ${ROOT}/server/*.[ch]pp
     ${ROOT}/tests/*.[ch]pp)
foreach(file IN LISTS files)
  # The folder that the file belongs to, and the folders that it may include.
  string(REPLACE "/" ";" parts ${file})
  list(GET parts 0 top)
  list(LENGTH parts depth)
  set(owner)
  if(top STREQUAL "server")
    set(owner server)
  elseif(top STREQUAL "src" AND depth EQUAL 2)
    set(owner main)
  elseif(top STREQUAL "src")
    list(GET parts 1 owner)
  elseif(file MATCHES "^tests/support/([A-Za-z]+)\\.[ch]pp$" AND CMAKE_MATCH_1 IN_LIST driver)
    set(owner driver)
  endif()

  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(SDL|curl/)")
      if(NOT owner STREQUAL "engine" AND NOT top STREQUAL "tests")
        refuse(${file} "only src/engine/ includes SDL and libcurl: ${line}")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    if(name MATCHES "(^|/)\\.\\./")
      refuse(${file} "includes through a parent folder: ${name}")
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" target ${name})
    if(owner STREQUAL "driver")
      if(NOT name MATCHES "^(engine|support)/")
        refuse(${file} "the test driver knows nothing of the game: ${name}")
      endif()
    elseif(owner)
      if(NOT target IN_LIST folders OR target STREQUAL name)
        refuse(${file} "includes from the source root, folder first: ${name}")
      elseif(NOT target STREQUAL owner AND NOT target IN_LIST uses_${owner})
        refuse(${file} "${owner}/ may not include ${target}/: ${name}")
      endif()
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes run against the layers")
endif()
