cmake_minimum_required(VERSION 3.25)
# The include half of the layer check: a file may include headers of its own layer and of the
# layers below it only (an inline function of a layer above would slip past the link check).
# Quoted includes must name a layer; <...> is checked when it names one of our layer folders, so
# system and library headers (<vector>, <SDL.h>, <nlohmann/json.hpp>) pass.
# Run as: cmake -DSRC=<src dir> -P check_layer_includes.cmake
set(below_platform "platform")
set(below_board "platform;board")
set(below_levels "platform;board;levels")
set(below_data "platform;board;data")
set(below_flow "platform;board;levels;data;flow")
set(below_economy "platform;board;levels;data;flow;economy")
set(below_assets "platform;board;levels;data;flow;economy;assets")
set(below_tools "platform;board;levels;data;flow;economy;assets;tools")
set(below_frontend "platform;board;levels;data;flow;economy;assets;frontend")
set(layer_folders "platform|board|levels|data|flow|economy|assets|tools|frontend")

# The preprocessor takes blanks before and after the '#'.
set(directive "^[ \t]*#[ \t]*include[ \t]*")

set(problems "")
file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp")
foreach(file ${files})
  file(RELATIVE_PATH rel "${SRC}" "${file}")
  string(REGEX MATCH "^[^/]+" layer "${rel}")
  if(NOT DEFINED below_${layer})
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX "${directive}[\"<]")
  foreach(line ${lines})
    if(line MATCHES "${directive}\"([^\"]*)\"")
      set(header "${CMAKE_MATCH_1}")
    elseif(line MATCHES "${directive}<((${layer_folders})/[^>]*)>")
      set(header "${CMAKE_MATCH_1}")
    else()
      continue()
    endif()
    string(REGEX MATCH "^[^/]*" target "${header}")
    if(NOT header MATCHES "/" OR NOT target IN_LIST below_${layer})
      string(APPEND problems "${rel}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(problems)
  # NOTICE prints the lines as they are; FATAL_ERROR would reflow them.
  message(NOTICE "Includes from a layer above (or beside):\n${problems}")
  message(FATAL_ERROR "A layer includes a header it may not; see src/README.md for who may include whom.")
endif()
