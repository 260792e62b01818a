# The web page (scripts/web.sh): watersort_web.{js,wasm,data} and index.html in one folder. The
# content and the interface font are preloaded into the page's file system; the font is cut down
# to the characters the game can show (pyftsubset, from Debian's fonttools).
set(WATERSORT_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is built")
set(WATERSORT_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The full interface font")
find_program(WATERSORT_PYFTSUBSET pyftsubset REQUIRED)
find_program(WATERSORT_PYTHON python3 REQUIRED)

file(GLOB_RECURSE WATERSORT_WEB_TEXT_FILES CONFIGURE_DEPENDS content/*.json src/*.cpp)
set(WATERSORT_WEB_GLYPHS ${CMAKE_BINARY_DIR}/web_glyphs.txt)
set(WATERSORT_WEB_FONT_CUT ${CMAKE_BINARY_DIR}/web_interface.ttf)
add_custom_command(OUTPUT ${WATERSORT_WEB_FONT_CUT}
  COMMAND ${WATERSORT_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web_glyphs.py ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/src
          > ${WATERSORT_WEB_GLYPHS}
  COMMAND ${WATERSORT_PYFTSUBSET} ${WATERSORT_WEB_FONT} --font-number=0 --text-file=${WATERSORT_WEB_GLYPHS}
          --output-file=${WATERSORT_WEB_FONT_CUT}
  DEPENDS ${WATERSORT_WEB_TEXT_FILES} ${CMAKE_SOURCE_DIR}/scripts/web_glyphs.py
  COMMENT "Cutting the interface font down to the characters the game shows")
add_custom_target(web_font DEPENDS ${WATERSORT_WEB_FONT_CUT})

set(WATERSORT_WEB_DIR ${CMAKE_SOURCE_DIR}/src/frontend/web)
add_executable(watersort_web apps/game/main.cpp)
target_link_libraries(watersort_web PRIVATE watersort_frontend)
add_dependencies(watersort_web web_font layer_checks)
set_target_properties(watersort_web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WATERSORT_WEB_OUTPUT_DIR}
  LINK_DEPENDS "${WATERSORT_WEB_DIR}/page.js;${WATERSORT_WEB_DIR}/library_funcs.txt;${WATERSORT_WEB_FONT_CUT}")
target_link_options(watersort_web PRIVATE
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js --pre-js ${WATERSORT_WEB_DIR}/page.js
  # SDL's audio calls these from JavaScript; read from a file so that no shell sees the $.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WATERSORT_WEB_DIR}/library_funcs.txt
  # SHELL: keeps the repeated flag (CMake drops repeated link options).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content" "SHELL:--exclude-file *README.md"
  "SHELL:--preload-file ${WATERSORT_WEB_FONT_CUT}@/fonts/interface.ttf")
add_custom_command(TARGET watersort_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${WATERSORT_WEB_DIR}/page.html ${WATERSORT_WEB_OUTPUT_DIR}/index.html)
