# The browser build: Debian's emscripten, the SDL2 family built by scripts/web.sh, and the page in
# web/. Included from the top-level CMakeLists.txt when the toolchain is emscripten.

# Where the page goes (index.html beside the program, its data and the page's files).
set(TOBBERLY_WEB_PAGE_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder the browser page is built into")

# Exceptions as the desktop has them; tail calls for the sequences' symmetric transfer.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# <coroutine> for a library that has only <experimental/coroutine>.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/web/compat")

# The engine's sources for the page: the browser's HTTP client and frame loop replace the
# desktop's.
function(tobberly_web_platform_sources out_var)
  set(sources ${${out_var}})
  list(FILTER sources EXCLUDE REGEX "/src/platform/HttpClient\\.cpp$")
  file(GLOB web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp")
  set(${out_var} ${sources} ${web_sources} PARENT_SCOPE)
endfunction()

# Links `target` as the page's program and puts the page beside it.
function(tobberly_web_page target)
  set(page_sources "${CMAKE_SOURCE_DIR}/web")
  set_target_properties(${target} PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${TOBBERLY_WEB_PAGE_DIR}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sFETCH=1
    -lidbfs.js
    -sFORCE_FILESYSTEM=1
    # Lists with '$' in them lose it on the way through CMake and make: read from files.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page_sources}/link/library-functions.json"
    "-sEXPORTED_RUNTIME_METHODS=@${page_sources}/link/runtime-methods.json"
    "SHELL:--pre-js ${page_sources}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${page_sources}/pre.js" "${page_sources}/link/library-functions.json" "${page_sources}/link/runtime-methods.json")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files})
  # The page's own files, and the service worker's list of what to keep for offline play;
  # written on every build (it takes a moment), so a changed page file is never missed.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(${target}_page ALL
    COMMAND Python3::Interpreter "${page_sources}/make_page.py" "${page_sources}" "${TOBBERLY_WEB_PAGE_DIR}"
    DEPENDS ${target}
    COMMENT "Writing the page into ${TOBBERLY_WEB_PAGE_DIR}")
endfunction()
