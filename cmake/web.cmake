# The web build (emcmake cmake, scripts/web.sh): the C libraries come from the prefix that
# scripts/web_libs.sh builds with emcc; Debian's emscripten has libc++ 13, whose few gaps the
# shim headers fill.
set(WATERSORT_WEB_PREFIX "" CACHE PATH "Prefix of the emcc-built C libraries (scripts/web_libs.sh)")
if(NOT WATERSORT_WEB_PREFIX)
  message(FATAL_ERROR "WATERSORT_WEB_PREFIX is not set: build with scripts/web.sh")
endif()

# Exceptions for the readers, tail calls for the routines' symmetric transfer (musttail), and no
# other tail calls: clang 14's wasm backend copies a by-value struct argument (a Vec3) into the
# caller's stack frame, frees the frame and then tail-calls with a pointer into it, so the callee
# reads whatever the stack holds next (Tweens::move into transformVec3 read its end point as a
# stack address). -fno-optimize-sibling-calls keeps the coroutines' musttail transfers only.
add_compile_options(-I${CMAKE_SOURCE_DIR}/cmake/web/shim -fexceptions -mtail-call -fno-optimize-sibling-calls
                    # The shim leaves the coroutine traits where clang 14 finds them, on purpose.
                    -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${WATERSORT_WEB_PREFIX}/include)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${WATERSORT_WEB_PREFIX}/lib/libsqlite3.a
                                                INTERFACE_INCLUDE_DIRECTORIES ${WATERSORT_WEB_PREFIX}/include)
add_library(Threads::Threads INTERFACE IMPORTED)

# SDL2 and SDL2_ttf over freetype, under the name the desktop build's pkg-config gives them.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${WATERSORT_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${WATERSORT_WEB_PREFIX}/lib/libSDL2_ttf.a
                      ${WATERSORT_WEB_PREFIX}/lib/libfreetype.a ${WATERSORT_WEB_PREFIX}/lib/libSDL2.a)

add_library(GTest::gtest STATIC IMPORTED)
set_target_properties(GTest::gtest PROPERTIES IMPORTED_LOCATION ${WATERSORT_WEB_PREFIX}/lib/libgtest.a
                                             INTERFACE_INCLUDE_DIRECTORIES ${WATERSORT_WEB_PREFIX}/include)
add_library(GTest::gmock STATIC IMPORTED)
set_target_properties(GTest::gmock PROPERTIES IMPORTED_LOCATION ${WATERSORT_WEB_PREFIX}/lib/libgmock.a)
add_library(GTest::gtest_main STATIC IMPORTED)
set_target_properties(GTest::gtest_main PROPERTIES IMPORTED_LOCATION ${WATERSORT_WEB_PREFIX}/lib/libgtest_main.a)
target_link_libraries(GTest::gtest_main INTERFACE GTest::gtest)

# CMake 3.25 knows no whole-archive linking for emscripten; wasm-ld takes the GNU flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Programs run under node read and write the machine's files directly; node 20 takes no flags.
set(WATERSORT_NODE_LINK_OPTIONS -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/cmake/web/node_env.js")
# Tail calls are on by default from node 20; Debian 12's own node 18 needs them asked for.
execute_process(COMMAND node --version OUTPUT_VARIABLE WATERSORT_NODE_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE)
if(WATERSORT_NODE_VERSION MATCHES "^v(1[0-9])\\.")
  set(CMAKE_CROSSCOMPILING_EMULATOR node --experimental-wasm-return-call)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR node)
endif()

# Unit tests that need what a web page lacks, left out of the emcc-built suites:
#   fork, setrlimit or SIGKILL: Files.FailedWrite..., PlayerDataFile.EveryCommittedKey...,
#     AKillInside... and ProgressMerge.AKillAtAnyWrite... (a child process that runs out of room
#     or is killed mid-write);
#   files of another user (chown, a second uid): PlayerDataFile.LeftoverReadOnlyCompanionsOf...;
#   /proc/self/exe: ContentDir.TheInstalledFolder...;
#   stderr redirected by file descriptor (gtest's CaptureStderr): Log.TheQuietThreshold...;
#   SQLite's shared-memory index of a WAL file (mmap of -shm) for a second, read-only connection:
#     PlayerDataFile.LeftoverReadOnly....;
#   threads (the web build has none): LevelPipeline.ASmallBuild...;
#   the desktop's font through fontconfig (the page preloads its own): the text tests of
#     CanvasRenderer and TextRenderer;
#   pixel parity with SDL's x86 blitters, which the direct fills and copies follow: SDL built for
#     wasm blends through its plain C paths, which round differently (SurfaceCopy, SurfaceFill,
#     ImageCachePainting).
set(WATERSORT_WEB_SKIPPED_TESTS
  LevelPipeline.ASmallBuildIsRepeatableFairProvenAndNeverRepeatsABoard
  CanvasRenderer.ALongTextWrapsInsideItsWidth
  CanvasRenderer.TextsInkTheirRectOnly
  CanvasRenderer.TheGameplayPanelDraws
  TextRenderer.SpriteRunsAreDrawnInlineAtTextHeight
  TextRenderer.TexturesAreCachedPerStyleAndBoundedByUse
  TextRenderer.MeasuresKeptMatchTheFontFileAndStayBounded
  ImageCachePainting.ImagesFilledDirectlyMatchImagesPaintedThroughTheRenderer
  SurfaceCopy.BlendsAndCopiesExactlyAsSdlsSoftwareRendererDoes
  SurfaceFill.CoversAndBlendsTrianglesExactlyAsSdlsSoftwareRendererDoes
  Files.FailedWriteLeavesTheOldContentsAndNoTemporary
  PlayerDataFile.EveryCommittedKeySurvivesAKilledProcess
  PlayerDataFile.AKillInsideATransactionKeepsNoneOfItsWrites
  ContentDir.TheInstalledFolderIsFoundThroughTheProgramsOwnPath
  Log.TheQuietThresholdKeepsInfoOffStderrButNotOffSinks
  PlayerDataFile.LeftoverReadOnlyCompanionFilesDoNotStopLaterWrites
  PlayerDataFile.LeftoverReadOnlyCompanionsOfAnotherUserAreReplacedByWritableCopies
  ProgressMerge.AKillAtAnyWriteOfTheMergeKeepsAllOfItOrNone)
list(JOIN WATERSORT_WEB_SKIPPED_TESTS ":" WATERSORT_WEB_TEST_FILTER)
set(WATERSORT_WEB_TEST_FILTER "-${WATERSORT_WEB_TEST_FILTER}")
